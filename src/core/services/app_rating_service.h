#pragma once

#include <QDateTime>
#include <QFuture>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace quorvi {

class AnalyticsService;
class AppPreferenceStore;
class InAppReview;

/// Keeps the account's usage counters and asks, once the teacher has used the
/// app for a while and done real work in it, for a rating. The counters live
/// in the account's app preferences, so each account counts on its own.
class AppRatingService {
public:
  using Clock = std::function<QDateTime()>;

  static constexpr const char* kFirstUseDateKey = "rating_first_use_date";
  static constexpr const char* kAppOpenCountKey = "rating_app_open_count";
  static constexpr const char* kActionCountKey = "rating_action_count";
  static constexpr const char* kLastPromptDateKey = "rating_last_prompt_date";
  static constexpr const char* kHasRatedKey = "rating_has_rated";
  static constexpr const char* kHasDeclinedKey = "rating_has_declined";

  static constexpr qint64 kMinSecondsSinceFirstUse = 3 * 24 * 3600;
  static constexpr qint64 kMinAppOpens = 5;
  static constexpr qint64 kMinMeaningfulActions = 3;
  static constexpr qint64 kMinSecondsSinceLater = 7 * 24 * 3600;

  /// Without a review facility, the platform's stand-in is used.
  AppRatingService(AppPreferenceStore& preferences, AnalyticsService& analytics,
                   std::shared_ptr<InAppReview> review = {}, Clock now = {});

  /// Stores the first-use date when there is none, then counts one open.
  /// Called each time the dashboard is set up. Never throws.
  void recordAppOpen() noexcept;
  /// Counts one meaningful action (a student marked present by a scan).
  /// Never throws.
  void recordMeaningfulAction() noexcept;

  /// Whether the rules allow asking now; false on any store failure.
  [[nodiscard]] bool shouldShowPrompt() noexcept;

  /// Shows the rating dialog over `context`'s window when the rules allow it
  /// and no prompt is showing; the future finishes when the dialog has closed,
  /// or at once when it is not shown.
  QFuture<void> tryShowRatingDialog(QWidget* context);
  [[nodiscard]] bool isPromptShowing() const { return showing_; }
  /// Expires when the service goes; views that outlive it check it first.
  [[nodiscard]] std::weak_ptr<int> lifetime() const { return life_; }

  // The dialog's answers.
  /// Records the rating answer; the dialog closes after it.
  void recordRate() noexcept;
  /// After the dialog has closed: the in-app review when the platform has
  /// one, else the store page; failures are ignored.
  void requestReview() noexcept;
  void recordLater() noexcept;
  void recordNever() noexcept;

private:
  void store(const char* key, const QString& value) noexcept;
  void increment(const char* key) noexcept;

  AppPreferenceStore& preferences_;
  AnalyticsService& analytics_;
  std::shared_ptr<InAppReview> review_;
  Clock now_;
  bool showing_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace quorvi
