#pragma once

#include <QFuture>
#include <QString>

namespace quorvi {

/// What the start-up coordinator needs of the initializer.
class StartupInitializer {
public:
  virtual ~StartupInitializer() = default;

  /// Runs the start-up steps; the future gives the first route path, or
  /// holds the exception of the first failing step.
  [[nodiscard]] virtual QFuture<QString> initialize() = 0;

  /// Starts the work that must not delay the first screen. Never fails.
  virtual void onApplicationShown(const QString& destination) = 0;
};

}  // namespace quorvi
