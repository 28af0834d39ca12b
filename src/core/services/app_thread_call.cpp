/*
 * Hands work to the application object's thread and blocks until it has run.
 */
#include "core/services/app_thread_call.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>

namespace quorvi {

void callOnAppThread(const std::function<void()>& work) {
  QCoreApplication* app = QCoreApplication::instance();
  // A blocking queued call to the caller's own thread would deadlock, so the work runs directly
  // here.
  if (!app || QThread::currentThread() == app->thread()) {
    work();
    return;
  }
  std::exception_ptr error;
  QMetaObject::invokeMethod(
      app,
      [&] {
        // An exception must not travel through the event loop, so it is carried to the waiting
        // thread.
        try {
          work();
        } catch (...) {
          error = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (error) std::rethrow_exception(error);
}

}  // namespace quorvi
