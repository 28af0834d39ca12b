/*
 * Answers each request with a log entry and opens nothing; both questions get false, while
 * requestReview returns nothing, so its log entry is the call's sole trace.
 */
#include "core/services/in_app_review.h"

#include "core/utils/log.h"

namespace quorvi {

bool DesktopInAppReview::isAvailable() {
  logEvent(u"InAppReview", {{u"available", QStringLiteral("false")}, {u"reason", QStringLiteral("noStoreOnPlatform")}});
  return false;
}

void DesktopInAppReview::requestReview() {
  logEvent(u"InAppReview", {{u"state", QStringLiteral("requestIgnored")}});
}

bool DesktopInAppReview::openStoreListing(const QString& appStoreId) {
  logEvent(u"InAppReview", {{u"state", QStringLiteral("noStoreHandler")}, {u"appStoreId", appStoreId}});
  return false;
}

}  // namespace quorvi
