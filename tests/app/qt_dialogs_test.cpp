#include "app/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/temp_folder.h"

namespace tachlyn {
namespace {

using testing::TempFolder;

class QtDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }

  // Opens the dialog as the start-up does and hands it to `act` once it shows.
  std::optional<std::string> OpenFile(const std::function<void(QFileDialog&)>& act) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        poll.stop();
        act(*dialog);
      }
    });
    poll.start(10);
    return dialogs.OpenFile("Please search your lfs.exe!", "exe",
                            {"Live For Speed (LFS.exe)", "LFS.exe"});
  }

  int argc_ = 1;
  std::array<char, 16> name_{"qt_dialogs_test"};
  std::array<char*, 2> argv_{name_.data(), nullptr};
  QApplication application_{argc_, argv_.data()};
  QtDialogs dialogs;
  TempFolder folder;
};

// The names the dialog lists in `path`, once its model has read the folder.
std::vector<std::string> Listed(QFileDialog& dialog, const QString& path) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  EXPECT_NE(model, nullptr);
  const QModelIndex root = model->index(path);
  for (int i = 0; i < 200 && model->rowCount(root) == 0; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  std::vector<std::string> names;
  for (int row = 0; row < model->rowCount(root); ++row) {
    const QModelIndex index = model->index(row, 0, root);
    if (model->flags(index) & Qt::ItemIsEnabled)
      names.push_back(model->fileName(index).toStdString());
  }
  std::ranges::sort(names);
  return names;
}

TEST_F(QtDialogsTest, FileDialogListsOnlyLfsExeAndReturnsTheChosenPath) {
  const std::string exe = folder.Write("LFS.exe", "MZ");
  folder.Write("lfs.exe", "MZ");  // as on Windows, without regard to case
  folder.Write("other.exe", "MZ");
  folder.Write("LFS.exe.txt", "");
  const QString path = QString::fromStdString(folder.Path(""));
  const auto chosen = OpenFile([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Please search your lfs.exe!");
    EXPECT_EQ(dialog.defaultSuffix(), "exe");
    dialog.setDirectory(path);
    EXPECT_EQ(Listed(dialog, QDir(path).absolutePath()),
              (std::vector<std::string>{"LFS.exe", "lfs.exe"}));
    // Typed into the name field, as a user would.
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText("LFS.exe");
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  EXPECT_EQ(chosen, exe);
}

TEST_F(QtDialogsTest, CancelledFileDialogGivesNothing) {
  EXPECT_EQ(OpenFile([](QFileDialog& dialog) { dialog.reject(); }), std::nullopt);
}

// The error boxes on screen, by text.
std::vector<std::string> ErrorBoxesShown() {
  std::vector<std::string> texts;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
      texts.push_back(box->text().toStdString());
  }
  std::ranges::sort(texts);
  return texts;
}

TEST_F(QtDialogsTest, AnErrorStillOnScreenIsNotShownAgain) {
  constexpr std::string_view kSlots = "Fehler bei FahrerSlot suche!";
  QWidget window;  // owns the boxes, as the strip does
  dialogs.SetParent(&window);
  for (int i = 0; i < 500; ++i)
    dialogs.ReportError(kSlots);  // returns at once: the boxes are not modal
  dialogs.ReportError("cannot listen");
  EXPECT_EQ(ErrorBoxesShown(),
            (std::vector<std::string>{"Fehler bei FahrerSlot suche!", "cannot listen"}));

  // The user closes the first box; the next report of its text opens a new one.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box != nullptr && box->text() == QString::fromUtf8(kSlots))
      box->button(QMessageBox::Ok)->click();
  }
  EXPECT_EQ(ErrorBoxesShown(), (std::vector<std::string>{"cannot listen"}));
  dialogs.ReportError(kSlots);
  dialogs.ReportError(kSlots);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed box is deleted
  dialogs.ReportError(kSlots);
  EXPECT_EQ(ErrorBoxesShown(),
            (std::vector<std::string>{"Fehler bei FahrerSlot suche!", "cannot listen"}));
}

// A termination signal within the start-up: the box open then closes as cancelled, and every
// later box and dialog answers at once without showing.
TEST_F(QtDialogsTest, CancelAllClosesTheOpenBoxAndAnswersEveryLaterOneAtOnce) {
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget() != nullptr) dialogs.CancelAll();
  });
  poll.start(10);
  EXPECT_EQ(dialogs.Inform("first start?", Buttons::YesNo), Answer::Closed);
  poll.stop();

  QTimer shown;
  bool anything_shown = false;
  QObject::connect(&shown, &QTimer::timeout,
                   [&] { anything_shown |= QApplication::activeModalWidget() != nullptr; });
  shown.start(0);
  EXPECT_EQ(dialogs.Inform("path needed", Buttons::Ok), Answer::Closed);
  EXPECT_EQ(dialogs.OpenFile("Please search your lfs.exe!", "exe",
                             {"Live For Speed (LFS.exe)", "LFS.exe"}),
            std::nullopt);
  QApplication::processEvents();
  EXPECT_FALSE(anything_shown);
}

}  // namespace
}  // namespace tachlyn
