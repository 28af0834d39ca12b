/*
 * Returns at once; the event loop is left only after the future from disposeUserScope() has
 * finished.
 */
#include "core/platform/app_exit.h"

#include "core/di/injection_container.h"

#include <QCoreApplication>
#include <QFutureWatcher>

namespace quorvi {

void ProcessAppExit::exit(int code) {
  auto* app = QCoreApplication::instance();
  if (!app) return;
  auto* watcher = new QFutureWatcher<void>(app);
  QObject::connect(watcher, &QFutureWatcher<void>::finished, app, [watcher, code] {
    watcher->deleteLater();
    QCoreApplication::exit(code);
  });
  // Set after connecting, so that the finished signal cannot be missed.
  watcher->setFuture(disposeUserScope());
}

}  // namespace quorvi
