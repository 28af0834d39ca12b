#pragma once

#include "core/bloc/cubit.h"
#include "core/database/tables/notification_tables.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace quorvi {

class NotificationDao;

/// The stored notification settings as the settings page shows them. A key
/// without a row counts as switched on with the defaults.
struct NotificationSettingsState {
  bool isLoading = false;
  std::map<QString, NotificationSetting> settings;
  std::optional<QString> error;

  /// `error` always takes the given value: a copy without one clears it.
  [[nodiscard]] NotificationSettingsState copyWith(std::optional<bool> loading = std::nullopt,
                                                   std::optional<std::map<QString, NotificationSetting>> rows =
                                                       std::nullopt,
                                                   std::optional<QString> failure = std::nullopt) const;

  /// The key's `enabled`, true without a row.
  [[nodiscard]] bool isEnabled(const QString& key) const;
  /// The key's `custom_time`; none without a row or time.
  [[nodiscard]] std::optional<QString> timeOf(const QString& key) const;

  [[nodiscard]] bool isGlobalEnabled() const;
  [[nodiscard]] bool isGlobalSoundEnabled() const;
  [[nodiscard]] bool isGlobalVibrationEnabled() const;
  [[nodiscard]] bool isTodayScheduleEnabled() const;
  [[nodiscard]] std::optional<QString> todayScheduleTime() const;
  [[nodiscard]] bool isTomorrowPreviewEnabled() const;
  [[nodiscard]] std::optional<QString> tomorrowPreviewTime() const;
  [[nodiscard]] bool isDailyFinanceEnabled() const;
  [[nodiscard]] std::optional<QString> dailyFinanceTime() const;
  [[nodiscard]] bool isWeeklySummaryEnabled() const;
  [[nodiscard]] std::optional<QString> weeklySummaryTime() const;
  [[nodiscard]] bool isParentReportsReminderEnabled() const;
  [[nodiscard]] std::optional<QString> parentReportsReminderTime() const;
  [[nodiscard]] bool isLesson5MinEnabled() const;
  /// 5 without a row or without a stored offset.
  [[nodiscard]] int lesson5MinOffset() const;
  [[nodiscard]] bool isLessonStartedEnabled() const;
  [[nodiscard]] bool isLessonUnrecordedEnabled() const;
  [[nodiscard]] bool isFinanceEnabled() const;
  [[nodiscard]] bool isLongAbsenceEnabled() const;

  friend bool operator==(const NotificationSettingsState&, const NotificationSettingsState&) = default;
};

/// The settings page's state holder: every change writes one row, reads the
/// settings back and has the notification engine plan again from them (the
/// engine's steps are given as functions; a failed step throws its error).
class NotificationSettingsCubit final : public SafeEmitMixin<Cubit<NotificationSettingsState>> {
public:
  struct Dependencies {
    NotificationDao* dao = nullptr;
    /// Cancels the planned notices of a key (every one for `global`) and
    /// deletes their queue rows.
    std::function<void(const QString& key)> switchOff;
    std::function<void()> registerFixedDailyNotifications;
    std::function<void()> recoverAfterBoot;
  };

  explicit NotificationSettingsCubit(Dependencies deps);

  void loadSettings();
  void toggleSetting(const QString& key, bool value);
  void updateOffset(int minutes);
  void updateTime(const QString& key, const QString& time);
  void updateGlobalFlags(std::optional<bool> soundEnabled = std::nullopt,
                         std::optional<bool> vibrationEnabled = std::nullopt);

private:
  /// Write, reload, then re-plan; `switchedOff` names a key turned off.
  void change(const NotificationSettingsCompanion& row, const std::optional<QString>& switchedOff = std::nullopt);
  void resync(const std::optional<QString>& switchedOff);

  Dependencies deps_;
};

}  // namespace quorvi
