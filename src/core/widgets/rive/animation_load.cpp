/*
 * Loads an animation asset from a zero-delay timer, so the call returns before loading begins and
 * `onReady` runs later from the event loop; a QPointer tells whether the owner still exists by
 * then.
 */
#include "core/widgets/rive/animation_load.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace quorvi {

void startAnimationLoad(QWidget* owner, const QString& bundlePath, const QString& stateMachine,
                        std::function<void(std::unique_ptr<VectorAnimationController>)> onReady) {
  QPointer<QWidget> guard(owner);
  // The context is the application and not the owner, so a failed load is still logged after the
  // owner has gone.
  QTimer::singleShot(0, QCoreApplication::instance(), [guard, bundlePath, stateMachine, onReady = std::move(onReady)] {
    const QString fileName = QFileInfo(bundlePath).fileName();
    const auto fail = [&](const QString& error) {
      qDebug().noquote() << QStringLiteral("Failed to load %1: %2").arg(fileName, error);
    };
    try {
      auto file = VectorAnimationRuntime::instance().loadAsset(bundlePath);
      if (!file) {
        fail(file.error());
        return;
      }
      if (!guard || !*file) return;  // removed meanwhile, or bytes that do not decode
      auto controller = VectorAnimationRuntime::instance().makeController(**file, stateMachine);
      if (!controller) {
        fail(controller.error());
        return;
      }
      // This runs inside the try block, so a std::exception thrown by the callback is logged as a
      // failed load too.
      onReady(std::move(*controller));
    } catch (const std::exception& e) {
      fail(QString::fromUtf8(e.what()));
    }
  });
}

}  // namespace quorvi
