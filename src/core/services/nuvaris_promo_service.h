#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace quorvi {

class AppPreferenceStore;

/// Decides when the dashboard may invite the teacher to try Nuvaris, the
/// developer's other app, and records the answer in the account's app
/// preferences.
class NuvarisPromoService {
public:
  using Clock = std::function<QDateTime()>;
  /// Opens a link in an outside application; false when it could not.
  using UrlOpener = std::function<bool(const QUrl&)>;

  static constexpr const char* kAppOpenCountKey = "nuvaris_promo_app_open_count";
  static constexpr const char* kLastShownDateKey = "nuvaris_promo_last_shown_date";
  static constexpr const char* kPermanentHideKey = "nuvaris_promo_permanent_hide";

  static constexpr qint64 kMinChecks = 5;
  static constexpr qint64 kMinDaysBetween = 21;

  /// Without an opener, the desktop's default handler opens the page.
  NuvarisPromoService(AppPreferenceStore& preferences, QUrl downloadPage, Clock now = {}, UrlOpener opener = {});

  /// Counts this check (one per dashboard set-up) and answers whether the
  /// invitation may be shown now. A store failure answers no.
  [[nodiscard]] bool checkEligibility() noexcept;

  /// Set right before the dialog is shown; cleared by either answer.
  void markShowing() { showing_ = true; }
  [[nodiscard]] bool isShowing() const { return showing_; }

  /// Clears the on-screen flag and stores now as the last-shown date.
  void onMaybeLater() noexcept;
  /// Clears the flag, hides the invitation for good, then opens the page.
  void onTryApp() noexcept;
  /// Opens the download page when it is a valid https link the platform can
  /// open; every failure is ignored. True when it was opened.
  bool openAppStore() noexcept;

  [[nodiscard]] std::weak_ptr<int> lifetime() const { return life_; }

private:
  AppPreferenceStore& preferences_;
  QUrl downloadPage_;
  Clock now_;
  UrlOpener opener_;
  bool showing_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace quorvi
