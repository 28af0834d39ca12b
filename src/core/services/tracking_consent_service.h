#pragma once

#include <QFuture>

namespace quorvi {

/// Asks for tracking consent once per process. There is no consent prompt on
/// the desktop, so the request answers true at once.
class TrackingConsentService {
public:
  TrackingConsentService() = delete;

  /// The one memoised request of the process.
  [[nodiscard]] static QFuture<bool> ensureRequested();
};

}  // namespace quorvi
