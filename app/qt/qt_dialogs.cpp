#include "app/qt/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <algorithm>

namespace tachlyn {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A closed box is hidden at once and deleted a little later.
bool IsOnScreen(const QPointer<QMessageBox>& box) { return box && box->isVisible(); }

}  // namespace

Answer QtDialogs::Inform(std::string_view text, Buttons buttons) {
  if (cancelled_) return Answer::Closed;
  const QString title = QApplication::applicationDisplayName();
  if (buttons == Buttons::Ok) {
    QMessageBox::information(parent_, title, FromUtf8(text), QMessageBox::Ok);
    return Answer::Ok;
  }
  const auto button =
      QMessageBox::information(parent_, title, FromUtf8(text), QMessageBox::Yes | QMessageBox::No);
  if (button == QMessageBox::Yes) return Answer::Yes;
  return button == QMessageBox::No ? Answer::No : Answer::Closed;
}

std::optional<std::string> QtDialogs::OpenFile(std::string_view title, std::string_view default_ext,
                                               FileFilter filter) {
  if (cancelled_) return std::nullopt;
  QFileDialog dialog(parent_, FromUtf8(title));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setDefaultSuffix(FromUtf8(default_ext));
  // One filter that lists only files of exactly this name. The pattern goes in parentheses after
  // the name, where Qt looks for it; only the name is shown. As on Windows, the name is matched
  // without regard to case.
  dialog.setNameFilter(FromUtf8(filter.name) + " (" + FromUtf8(filter.pattern) + ")");
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(dialog.selectedFiles().constFirst()).toStdString();
}

void QtDialogs::CancelAll() {
  cancelled_ = true;
  // The start-up's boxes and dialog are modal: the one open is the active modal window.
  if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
}

void QtDialogs::ShowError(std::string_view text) {
  std::erase_if(error_boxes_, [](const ErrorBox& shown) { return !IsOnScreen(shown.box); });
  // Not modal: the datagram handler that reports it must not run a nested event loop.
  auto* box = new QMessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(),
                              FromUtf8(text), QMessageBox::Ok, parent_);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
  error_boxes_.push_back({std::string(text), box});
}

// Asked for every repetition of an error, from the datagram handler: compares the texts kept
// beside the boxes, so it allocates nothing.
bool QtDialogs::ErrorShown(std::string_view text) const {
  return std::ranges::any_of(error_boxes_, [text](const ErrorBox& shown) {
    return shown.text == text && IsOnScreen(shown.box);
  });
}

}  // namespace tachlyn
