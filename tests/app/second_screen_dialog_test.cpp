// The window of the second screen, offscreen: its links, and a QR code that an outside decoder
// (zbarimg of the ZBar tools) reads back as the first link.
#include "app/qt/second_screen_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/temp_folder.h"

namespace tachlyn {
namespace {

class SecondScreenDialogTest : public ::testing::Test {
 protected:
  // The platform is chosen when QApplication is constructed. This runs before the first fixture
  // object exists, so the member below already finds the variable.
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }

  // What zbarimg reads in the picture, without its "QR-Code:" prefix.
  [[nodiscard]] std::string Decoded(const QPixmap& pixmap) const {
    const QString path = QString::fromStdString(folder.Path("code.png"));
    EXPECT_TRUE(pixmap.save(path));
    QProcess zbar;
    // All kinds of code are disabled first and QR codes alone enabled again, so no other kind can
    // be read by mistake.
    zbar.start("zbarimg", {"--quiet", "--raw", "-Sdisable", "-Sqrcode.enable", path});
    // The wait also fails when the program cannot be started, for example when it is not
    // installed.
    EXPECT_TRUE(zbar.waitForFinished(10000)) << "zbarimg of the ZBar tools is needed";
    return zbar.readAllStandardOutput().trimmed().toStdString();
  }

  // QApplication refers to argc and argv for as long as it lives, so they are declared first.
  int argc_ = 1;
  std::array<char, 32> name_{"second_screen_dialog_test"};
  std::array<char*, 2> argv_{name_.data(), nullptr};
  QApplication application_{argc_, argv_.data()};
  testing::TempFolder folder;
};

TEST_F(SecondScreenDialogTest, ShowsTheLinksAndAReadableCodeOfTheFirst) {
  const std::vector<std::string> links = {
      "http://192.168.1.20:61080/?token=00112233445566778899aabbccddeeff",
      "http://10.0.0.5:61080/?token=00112233445566778899aabbccddeeff"};
  auto* dialog = new SecondScreenDialog(nullptr, "Open one of these addresses:", links);
  // The labels are found by object name, so renaming one in the dialog gives null here.
  const auto* shown = dialog->findChild<QLabel*>("links");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text().toStdString(), links[0] + "\n" + links[1]);
  const auto* code = dialog->findChild<QLabel*>("qrCode");
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(Decoded(code->pixmap()), links[0]);
  dialog->close();
}

TEST_F(SecondScreenDialogTest, CodeIsDarkOnWhiteWithAQuietZoneOfFourModules) {
  const QrModules modules("http://127.0.0.1:61080/?token=000102030405060708090a0b0c0d0e0f");
  constexpr int kPixels = 3;
  const QImage image = QrPixmap(modules, kPixels).toImage();
  ASSERT_EQ(image.width(), modules.Size() * kPixels);
  // Counts the dark pixels, since an entirely white picture would pass the checks inside the loop.
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // Each module is a square of 3 by 3 pixels: pixels 0 to 2 belong to module 0, pixels 12 to
      // 14 to module 4.
      const bool module_dark = modules.Dark(x / kPixels, y / kPixels);
      ASSERT_EQ(pixel, module_dark ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x << "," << y;
      const int module_x = x / kPixels;
      const int module_y = y / kPixels;
      // The smallest distance to one of the four edges. Size() includes the quiet zone, so with a
      // zone of 4 the modules 0 to 3 and the last four are in it.
      const bool in_quiet_zone = std::min({module_x, module_y, modules.Size() - 1 - module_x,
                                           modules.Size() - 1 - module_y}) < QrModules::kQuietZone;
      if (in_quiet_zone) {
        ASSERT_FALSE(module_dark) << module_x << "," << module_y;
      }
      dark += module_dark ? 1 : 0;
    }
  }
  EXPECT_GT(dark, 0);
  EXPECT_EQ(Decoded(QrPixmap(modules, kPixels)),
            "http://127.0.0.1:61080/?token=000102030405060708090a0b0c0d0e0f");
}

}  // namespace
}  // namespace tachlyn
