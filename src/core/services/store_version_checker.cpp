/*
 * Answers each check with an already failed future carrying StoreListingUnavailable, so callers
 * take their failure path without waiting; logged_ limits the log entry to the first call.
 */
#include "core/services/store_version_checker.h"

#include "core/utils/log.h"

#include <QCoreApplication>

namespace quorvi {

QFuture<StoreVersionStatus> DesktopStoreVersionChecker::check() {
  if (!logged_) {
    logged_ = true;
    logEvent(u"StoreVersion", {{u"state", QStringLiteral("noStoreListing")},
                               {u"installed", QCoreApplication::applicationVersion()}});
  }
  return QtFuture::makeExceptionalFuture<StoreVersionStatus>(
      std::make_exception_ptr(StoreListingUnavailable("no store listing on this platform")));
}

}  // namespace quorvi
