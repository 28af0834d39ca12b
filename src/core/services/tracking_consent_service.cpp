#include "core/services/tracking_consent_service.h"

namespace quorvi {

QFuture<bool> TrackingConsentService::ensureRequested() {
  // The desktop has no tracking-consent prompt; the answer is yes at once.
  static const QFuture<bool> request = QtFuture::makeReadyFuture(true);
  return request;
}

}  // namespace quorvi
