#include "road_dialogs.h"

#include "road.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace quorvi::e2e {

namespace {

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

DialogAnswers& DialogAnswers::saveAs(const QString& path) {
  return then({QStringLiteral("the save dialog (%1)").arg(path), [] { return static_cast<QWidget*>(shownFileDialog()); },
               [this, path](QWidget* w) {
                 auto* dialog = static_cast<QFileDialog*>(w);
                 auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                 if (name == nullptr) return;
                 road_.type(name, path);
                 // The name field's completer may have opened its list;
                 // Escape closes that list, not the dialog.
                 if (QCompleter* c = name->completer(); c && c->popup() && c->popup()->isVisible())
                   road_.key(c->popup(), Qt::Key_Escape);
                 auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                 if (buttons == nullptr) return;
                 for (QAbstractButton* b : buttons->buttons())
                   if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) {
                     road_.click(b);
                     return;
                   }
               }});
}

DialogAnswers& DialogAnswers::press(int standardButton) {
  return then({QStringLiteral("a message box"), [] { return static_cast<QWidget*>(shownMessageBox()); },
               [this, standardButton](QWidget* w) {
                 auto* box = static_cast<QMessageBox*>(w);
                 road_.click(box->button(static_cast<QMessageBox::StandardButton>(standardButton)));
               }});
}

void DialogAnswers::start() { timer_.start(); }

void DialogAnswers::poll() {
  // A nested event loop inside an answer must not start the next one.
  if (acting_ || done()) return;
  const Answer& answer = answers_[next_];
  QWidget* dialog = answer.find();
  if (dialog == nullptr) return;
  acting_ = true;
  ++next_;
  answer.act(dialog);
  acting_ = false;
  if (done()) timer_.stop();
}

bool DialogAnswers::waitDone(int ms) {
  // The last dialog has closed once no modal window is left.
  return road_.waitUntil([this] { return done() && QApplication::activeModalWidget() == nullptr; }, ms);
}

QString DialogAnswers::pending() const {
  QStringList out;
  for (std::size_t i = next_; i < answers_.size(); ++i) out.append(answers_[i].what);
  return out.join(QStringLiteral(", "));
}

OpenedFiles::OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }

OpenedFiles::~OpenedFiles() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

void OpenedFiles::open(const QUrl& url) { paths_.append(url.toLocalFile()); }

}  // namespace quorvi::e2e
