#include "road_dialogs.h"

#include "road.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace quorvi::e2e {

namespace {

constexpr qint64 kGiveUpMs = 20000;

QFileDialog* shownFileDialog() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QFileDialog*>(top); d && d->isVisible()) return d;
  return nullptr;
}

QMessageBox* shownMessageBox() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMessageBox*>(top); m && m->isVisible()) return m;
  return nullptr;
}

}  // namespace

DialogAnswers::DialogAnswers(Road& road) : road_(road) {
  timer_.setInterval(20);
  connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
}

DialogAnswers::~DialogAnswers() = default;

DialogAnswers& DialogAnswers::then(Answer answer) {
  answers_.push_back(std::move(answer));
  return *this;
}

DialogAnswers& DialogAnswers::printToFile(const QString& path) {
  const auto shownPrintDialog = []() -> QWidget* {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->inherits("QPrintDialog") && top->isVisible()) return top;
    return nullptr;
  };
  return then({QStringLiteral("the print dialog (%1)").arg(path), shownPrintDialog, [this, path](QWidget* dialog) {
                 auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
                 // Qt's own text, in the app's language.
                 const QString toFileText = QCoreApplication::translate("QPrintDialog", "Print to File (PDF)");
                 const int toFile = printers ? printers->findText(toFileText) : -1;
                 if (toFile < 0) {
                   notes_.append(QStringLiteral("the print dialog offers no \"Print to File (PDF)\""));
                   return;
                 }
                 printers->setCurrentIndex(toFile);
                 // What the dialog waits to do stays busy behind it.
                 road_.settle(Road::Stillness::exceptBusy);
                 auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
                 if (name == nullptr || !name->isEnabled()) {
                   notes_.append(QStringLiteral("the print dialog has no file name field"));
                   return;
                 }
                 road_.type(name, path);
                 auto* buttons = dialog->findChild<QDialogButtonBox*>();
                 QAbstractButton* print = nullptr;
                 for (QAbstractButton* b : buttons ? buttons->buttons() : QList<QAbstractButton*>())
                   if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) print = b;
                 if (print == nullptr || !road_.click(print))
                   notes_.append(QStringLiteral("the print button could not be clicked (file name: %1)").arg(name->text()));
               }});
}

DialogAnswers& DialogAnswers::saveAs(const QString& path) {
  return then({QStringLiteral("the save dialog (%1)").arg(path), [] { return static_cast<QWidget*>(shownFileDialog()); },
               [this, path](QWidget* w) {
                 auto* dialog = static_cast<QFileDialog*>(w);
                 auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                 if (name == nullptr) {
                   notes_.append(QStringLiteral("the save dialog has no file name field"));
                   return;
                 }
                 // Pasted whole: typed key by key, the name field's completer
                 // reads each folder of the path while the keys arrive, and in
                 // a large folder (a busy /tmp) it takes some of them.
                 name->setFocus(Qt::MouseFocusReason);
                 name->selectAll();
                 name->insert(path);
                 road_.settle(Road::Stillness::exceptBusy);
                 auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                 QAbstractButton* save = nullptr;
                 for (QAbstractButton* b : buttons ? buttons->buttons() : QList<QAbstractButton*>())
                   if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) save = b;
                 if (save == nullptr) {
                   notes_.append(QStringLiteral("the save dialog has no save button"));
                   return;
                 }
                 // The name field's completer opens its list once the folder
                 // is read; a click while it is open only closes it, so the
                 // list is closed first (Escape closes the list, not the
                 // dialog), and the click is tried again while the dialog stays.
                 for (int attempt = 0; attempt < 3 && dialog->isVisible(); ++attempt) {
                   road_.settle(Road::Stillness::exceptBusy);
                   if (QCompleter* c = name->completer(); c && c->popup() && c->popup()->isVisible())
                     road_.key(c->popup(), Qt::Key_Escape);
                   if (!road_.click(save))
                     notes_.append(QStringLiteral("the save button could not be clicked (name field: %1)").arg(name->text()));
                 }
                 if (dialog->isVisible()) notes_.append(QStringLiteral("the save dialog stayed open (name field: %1)").arg(name->text()));
               }});
}

DialogAnswers& DialogAnswers::press(int standardButton) {
  return then({QStringLiteral("a message box"), [] { return static_cast<QWidget*>(shownMessageBox()); },
               [this, standardButton](QWidget* w) {
                 auto* box = static_cast<QMessageBox*>(w);
                 road_.click(box->button(static_cast<QMessageBox::StandardButton>(standardButton)));
               }});
}

void DialogAnswers::start() {
  since_.start();
  timer_.start();
}

void DialogAnswers::poll() {
  // A nested event loop inside an answer must not start the next one.
  if (acting_) return;
  // A dialog that stays open would hold the click that opened it, and the
  // road with it, for ever: after a while it is closed, and that is a
  // failure of the step.
  if (since_.elapsed() > kGiveUpMs * kRoadWaitScale) {
    gaveUp_ = true;
    road_.shot(QStringLiteral("dialog_left_open"));
    timer_.stop();
    for (int i = 0; i < 5; ++i) {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) break;
      if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
      else modal->close();
    }
    return;
  }
  if (done()) {
    if (QApplication::activeModalWidget() == nullptr) timer_.stop();
    return;
  }
  const Answer& answer = answers_[next_];
  QWidget* dialog = answer.find();
  if (dialog == nullptr) return;
  acting_ = true;
  ++next_;
  answer.act(dialog);
  acting_ = false;
  since_.restart();
}

bool DialogAnswers::waitDone(int ms) {
  // The last dialog has closed once no modal window is left.
  return road_.waitUntil([this] { return done() && QApplication::activeModalWidget() == nullptr; }, ms) && !gaveUp_;
}

QString DialogAnswers::pending() const {
  QStringList out;
  for (std::size_t i = next_; i < answers_.size(); ++i) out.append(answers_[i].what);
  if (gaveUp_) out.append(QStringLiteral("a dialog was left open and closed"));
  return (out + notes_).join(QStringLiteral(", "));
}

OpenedFiles::OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }

OpenedFiles::~OpenedFiles() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

void OpenedFiles::open(const QUrl& url) { paths_.append(url.toLocalFile()); }

}  // namespace quorvi::e2e
