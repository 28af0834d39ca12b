/*
 * Gates the invitation on an in-memory flag and three stored values: a permanent hide, a count of
 * checks and the last-shown date. checkEligibility reads them and raises the count, while the two
 * answers write the date or the hide value that later checks obey. Exceptions are caught inside
 * the methods that touch the store.
 */
#include "core/services/nuvaris_promo_service.h"

#include "core/services/app_preference_store.h"
#include "core/utils/log.h"

#include <QDesktopServices>

namespace quorvi {

namespace {

QString promoKey(const char* name) { return QString::fromLatin1(name); }

}  // namespace

NuvarisPromoService::NuvarisPromoService(AppPreferenceStore& preferences, QUrl downloadPage, Clock now,
                                         UrlOpener opener)
    : preferences_(preferences),
      downloadPage_(std::move(downloadPage)),
      now_(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); })),
      opener_(opener ? std::move(opener) : UrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); })) {}

bool NuvarisPromoService::checkEligibility() noexcept {
  // A check made while the invitation is on screen is not counted, nor is one after the permanent
  // hide.
  if (showing_) return false;
  try {
    if (prefvalues::flag(preferences_.getString(promoKey(kPermanentHideKey)))) return false;
    const qint64 count = prefvalues::count(preferences_.getString(promoKey(kAppOpenCountKey))) + 1;
    preferences_.setString(promoKey(kAppOpenCountKey), QString::number(count));
    // A stored 3 becomes 4 and answers no; a stored 4 becomes 5 and goes on to the date.
    if (count < kMinChecks) return false;
    // Without a date there is no waiting time. After 20 days and 23 hours, 1810800 / 86400 gives
    // 20, still too few.
    const std::optional<QDateTime> last = prefvalues::dateTime(preferences_.getString(promoKey(kLastShownDateKey)));
    // Whole days, rounded down.
    if (last && last->secsTo(now_()) / (24 * 3600) < kMinDaysBetween) return false;
    return true;
  } catch (...) {
    logEvent(u"NuvarisPromo", {{u"state", QStringLiteral("checkFailed")}});
    return false;
  }
}

void NuvarisPromoService::onMaybeLater() noexcept {
  // Cleared before the write, so a failing store cannot leave the flag set.
  showing_ = false;
  try {
    preferences_.setString(promoKey(kLastShownDateKey), prefvalues::formatDateTime(now_()));
  } catch (...) {
    logEvent(u"NuvarisPromo", {{u"state", QStringLiteral("storeFailed")}, {u"key", promoKey(kLastShownDateKey)}});
  }
}

void NuvarisPromoService::onTryApp() noexcept {
  showing_ = false;
  try {
    preferences_.setString(promoKey(kPermanentHideKey), QStringLiteral("true"));
  } catch (...) {
    logEvent(u"NuvarisPromo", {{u"state", QStringLiteral("storeFailed")}, {u"key", promoKey(kPermanentHideKey)}});
  }
  // Outside the try, so the page opens even if the hide value could not be stored.
  openAppStore();
}

bool NuvarisPromoService::openAppStore() noexcept {
  if (!downloadPage_.isValid() || downloadPage_.scheme() != u"https" || downloadPage_.host().isEmpty()) {
    logEvent(u"NuvarisPromo", {{u"state", QStringLiteral("noDownloadPage")}});
    return false;
  }
  try {
    return opener_(downloadPage_);
  } catch (...) {
    return false;
  }
}

}  // namespace quorvi
