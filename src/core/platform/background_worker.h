#pragma once

#include <QFuture>
#include <QString>

#include <stdexcept>

namespace quorvi {

/// Raised by a platform operation this build has no implementation of.
class UnimplementedError : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

/// The periodic background task service. This desktop build has none, so
/// both operations fail with UnimplementedError; callers log it and go on.
class BackgroundWorker {
public:
  BackgroundWorker() = default;

  /// Initialises the periodic-task service.
  [[nodiscard]] QFuture<void> init();
  /// Registers the periodic scan of due reminders.
  [[nodiscard]] QFuture<void> registerPeriodicScan();
};

}  // namespace quorvi
