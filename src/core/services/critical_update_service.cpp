/*
 * Answers whether an update must block the app, treating a failed or cancelled check as "no". The
 * first call starts the check, through the injected function if there is one, and later calls
 * share its future.
 */
#include "core/services/critical_update_service.h"

#include "core/platform/future_support.h"
#include "core/utils/log.h"

namespace quorvi {

namespace {

QFuture<bool> noUpdateKnown(const QString& reason) {
  logEvent(u"CriticalUpdate", {{u"state", QStringLiteral("noUpdateKnown")}, {u"reason", reason}});
  return QtFuture::makeReadyFuture(false);
}

}  // namespace

CriticalUpdateService::CriticalUpdateService(std::shared_ptr<StoreVersionChecker> checker,
                                             BlockingUpdateCheck blockingUpdateCheck)
    : checker_(checker ? std::move(checker) : std::make_shared<DesktopStoreVersionChecker>(QStringLiteral("ar"))),
      blockingUpdateCheck_(std::move(blockingUpdateCheck)) {}

// A false that came from a failure is kept like a real answer, so calling again does not retry.
QFuture<bool> CriticalUpdateService::hasBlockingUpdate() {
  // Stored before it completes, so concurrent first callers share one run.
  if (!blocking_) blocking_ = evaluateBlockingUpdate();
  return *blocking_;
}

QFuture<bool> CriticalUpdateService::evaluateBlockingUpdate() {
  QFuture<bool> answer;
  try {
    if (blockingUpdateCheck_) {
      answer = blockingUpdateCheck_();
    } else {
      answer = checker_->check().then([](const StoreVersionStatus& status) { return status.blocked; });
    }
  } catch (...) {
    // A throw here leaves no future for the handlers below to act on.
    return noUpdateKnown(describeException(std::current_exception()));
  }
  return answer.onFailed([](const std::exception& error) {
                 logEvent(u"CriticalUpdate",
                          {{u"state", QStringLiteral("noUpdateKnown")}, {u"reason", QString::fromUtf8(error.what())}});
                 return false;
               })
      .onFailed([] {
        // Reached for exceptions not derived from std::exception, which carry no message to log.
        logEvent(u"CriticalUpdate", {{u"state", QStringLiteral("noUpdateKnown")}});
        return false;
      })
      .onCanceled([] { return false; });
}

}  // namespace quorvi
