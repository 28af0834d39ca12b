/*
 * Decides when to ask for a rating, shows the prompt and acts on the answer. Usage is counted in
 * the preferences, and those counts together with earlier answers gate the prompt. While a dialog
 * is open a flag blocks a second one; the answer is recorded first, and a review follows only a
 * rate answer, once the dialog has closed. Store and review failures are caught here rather than
 * passed on.
 */
#include "core/services/app_rating_service.h"

#include "core/services/analytics_service.h"
#include "core/services/app_preference_store.h"
#include "core/services/app_rating_dialog.h"
#include "core/services/in_app_review.h"
#include "core/utils/log.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"

#include <QCoreApplication>
#include <QPromise>

namespace quorvi {

namespace {

QString ratingKey(const char* name) { return QString::fromLatin1(name); }

}  // namespace

// The preferences and analytics are held by reference and must outlive the service.
AppRatingService::AppRatingService(AppPreferenceStore& preferences, AnalyticsService& analytics,
                                   std::shared_ptr<InAppReview> review, Clock now)
    : preferences_(preferences),
      analytics_(analytics),
      review_(review ? std::move(review) : std::make_shared<DesktopInAppReview>()),
      now_(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); })) {}

void AppRatingService::store(const char* name, const QString& value) noexcept {
  try {
    preferences_.setString(ratingKey(name), value);
  } catch (...) {
    // A lost answer is only logged, so the prompt may come up again later.
    logEvent(u"AppRating", {{u"state", QStringLiteral("storeFailed")}, {u"key", ratingKey(name)}});
  }
}

void AppRatingService::increment(const char* name) noexcept {
  try {
    // Missing or unreadable text counts as 0, so the next stored value is 1.
    const qint64 count = prefvalues::count(preferences_.getString(ratingKey(name)));
    preferences_.setString(ratingKey(name), QString::number(count + 1));
  } catch (...) {
    logEvent(u"AppRating", {{u"state", QStringLiteral("countFailed")}, {u"key", ratingKey(name)}});
  }
}

void AppRatingService::recordAppOpen() noexcept {
  try {
    const std::optional<QString> first = preferences_.getString(ratingKey(kFirstUseDateKey));
    // Written once: later opens must not move the date, or the three-day wait would restart.
    if (!first || first->isEmpty()) {
      preferences_.setString(ratingKey(kFirstUseDateKey), prefvalues::formatDateTime(now_()));
    }
  } catch (...) {
    logEvent(u"AppRating", {{u"state", QStringLiteral("countFailed")}, {u"key", ratingKey(kFirstUseDateKey)}});
    // An open is not counted when the first-use date could not be read or saved.
    return;
  }
  increment(kAppOpenCountKey);
}

void AppRatingService::recordMeaningfulAction() noexcept { increment(kActionCountKey); }

bool AppRatingService::shouldShowPrompt() noexcept {
  try {
    if (prefvalues::flag(preferences_.getString(ratingKey(kHasRatedKey)))) return false;
    if (prefvalues::flag(preferences_.getString(ratingKey(kHasDeclinedKey)))) return false;
    const std::optional<QDateTime> firstUse = prefvalues::dateTime(preferences_.getString(ratingKey(kFirstUseDateKey)));
    if (!firstUse) return false;
    const QDateTime now = now_();
    // Exactly 259200 seconds is enough, one less is not; a clock set back before the first use
    // gives a negative span and also refuses.
    if (firstUse->secsTo(now) < kMinSecondsSinceFirstUse) return false;
    if (prefvalues::count(preferences_.getString(ratingKey(kAppOpenCountKey))) < kMinAppOpens) return false;
    if (prefvalues::count(preferences_.getString(ratingKey(kActionCountKey))) < kMinMeaningfulActions) return false;
    const std::optional<QDateTime> later = prefvalues::dateTime(preferences_.getString(ratingKey(kLastPromptDateKey)));
    // Applies only once a later answer is stored; it then blocks for 604800 seconds.
    if (later && later->secsTo(now) < kMinSecondsSinceLater) return false;
    return true;
  } catch (...) {
    return false;
  }
}

QFuture<void> AppRatingService::tryShowRatingDialog(QWidget* context) {
  if (showing_ || context == nullptr || !shouldShowPrompt()) return QtFuture::makeReadyFuture();
  // Set before the dialog is shown, so a call made meanwhile returns at once.
  showing_ = true;
  analytics_.logEvent(QStringLiteral("rating_prompt_shown"));
  // Shared because QPromise cannot be copied and must live until the handler finishes it.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> closed = promise->future();
  AppDialogOverlay* overlay = AppDialog::show(context, new AppRatingDialog(*this), /*barrierDismissible=*/false);
  const std::weak_ptr<int> alive = life_;
  QObject::connect(overlay, &AppDialogOverlay::finished, overlay, [this, alive, promise](const QVariant& result) {
    // The service may be gone by now: the waiting future is still finished, but no member is
    // touched.
    if (alive.expired()) return promise->finish();
    showing_ = false;
    // The review is asked for only once the dialog is gone.
    if (result.toString() == QStringView(AppRatingDialog::kRateResult)) requestReview();
    promise->finish();
  });
  return closed;
}

void AppRatingService::recordRate() noexcept {
  analytics_.logEvent(QStringLiteral("rating_prompt_rate_clicked"));
  // Stored before any review is tried, so a failed review does not bring the prompt back.
  store(kHasRatedKey, QStringLiteral("true"));
}

void AppRatingService::requestReview() noexcept {
  bool reviewed = false;
  try {
    if (review_->isAvailable()) {
      analytics_.logEvent(QStringLiteral("rating_native_review_requested"));
      review_->requestReview();
      // Set only after the call returns, so a throwing review falls through to the store page.
      reviewed = true;
    }
  } catch (...) {
    reviewed = false;
  }
  if (reviewed) return;
  try {
    review_->openStoreListing(QStringLiteral("id") + QCoreApplication::applicationName());
  } catch (...) {
    // No store page is fine: the answer is recorded.
  }
}

void AppRatingService::recordLater() noexcept {
  analytics_.logEvent(QStringLiteral("rating_prompt_later_clicked"));
  store(kLastPromptDateKey, prefvalues::formatDateTime(now_()));
}

void AppRatingService::recordNever() noexcept {
  analytics_.logEvent(QStringLiteral("rating_prompt_never_clicked"));
  store(kHasDeclinedKey, QStringLiteral("true"));
}

}  // namespace quorvi
