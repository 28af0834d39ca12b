#include "engine_host_window.h"

#include "app/engine_host.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLibrary>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace quorvi::runner {

EngineProject EngineProject::fromFolder(const QString& folder) {
  EngineProject p;
  p.applicationLibrary = folder + QStringLiteral("/app.so");
  return p;
}

EngineHostWindow::EngineHostWindow(EngineProject project)
    : QWidget(nullptr), project_(std::move(project)) {
  setObjectName(QStringLiteral("EngineHostWindow"));
}

EngineHostWindow::~EngineHostWindow() {
  shutDownApplication();
  // Widgets of the library must go before the library itself is unloaded.
  if (view_ != nullptr) view_->removeEventFilter(this);
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  // The library stays loaded until the process ends: Qt keeps metadata of
  // its classes, so unloading it early is unsafe.
}

void EngineHostWindow::shutDownApplication() {
  if (exit_ == nullptr) return;
  const engine_host::EntryPoint exit = std::exchange(exit_, nullptr);
  exit();
}

bool EngineHostWindow::create(const QString& title, QPoint origin, QSize size) {
  setWindowTitle(title);
  setGeometry(QRect(origin, size));
  return onCreate();
}

bool EngineHostWindow::onCreate() {
  const QString path = project_.applicationLibrary;
  if (!QFileInfo::exists(path)) {
    error_ = QStringLiteral("application library not found: %1").arg(path);
    return false;
  }
  library_ = new QLibrary(path, this);
  if (!library_->load()) {
    error_ = QStringLiteral("application library could not be loaded: %1").arg(library_->errorString());
    return false;
  }
  auto entry = reinterpret_cast<engine_host::EntryPoint>(
      library_->resolve(engine_host::kEntryPointSymbol));
  if (entry == nullptr) {
    error_ = QStringLiteral("application library has no entry point '%1': %2")
                 .arg(QLatin1String(engine_host::kEntryPointSymbol), path);
    return false;
  }

  exit_ = reinterpret_cast<engine_host::EntryPoint>(library_->resolve(engine_host::kExitPointSymbol));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  qApp->setProperty(engine_host::kHostProperty, QVariant::fromValue<QObject*>(this));
  qApp->setProperty(engine_host::kArgumentsProperty, QVariant::fromValue(project_.entryArguments));
  entry();

  const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  if (children.isEmpty()) {
    error_ = QStringLiteral("the application did not create its view");
    return false;
  }
  view_ = children.first();
  view_->installEventFilter(this);
  // Nothing paints while the window is hidden, so ask for one frame now;
  // the window is shown once that frame has been produced.
  QTimer::singleShot(0, this, [this] {
    if (!frameSeen_ && view_ != nullptr) {
      view_->resize(size());
      (void)view_->grab();
    }
  });
  return true;
}

bool EngineHostWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::Paint && !frameSeen_) {
    frameSeen_ = true;
    QMetaObject::invokeMethod(this, &EngineHostWindow::onFirstFrame, Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

void EngineHostWindow::onFirstFrame() {
  show();
  // A window manager gives a new window the keyboard; on a bare X server
  // nothing does, and the shell's shortcuts would wait for a first click.
  activateWindow();
  Q_EMIT firstFrameShown();
}

}  // namespace quorvi::runner
