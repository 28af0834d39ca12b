#include "features/notifications/presentation/bloc/notification_settings_cubit.h"

#include "core/database/daos/notification_dao.h"
#include "features/notifications/domain/notification_setting_keys.h"

#include <exception>

namespace quorvi {

namespace keys = NotificationSettingKeys;

namespace {

QString notificationSettingsErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

NotificationSettingsState NotificationSettingsState::copyWith(
    std::optional<bool> loading, std::optional<std::map<QString, NotificationSetting>> rows,
    std::optional<QString> failure) const {
  NotificationSettingsState next;
  next.isLoading = loading.value_or(isLoading);
  next.settings = rows ? std::move(*rows) : settings;
  next.error = std::move(failure);
  return next;
}

bool NotificationSettingsState::isEnabled(const QString& key) const {
  const auto it = settings.find(key);
  return it == settings.end() || it->second.enabled;
}

std::optional<QString> NotificationSettingsState::timeOf(const QString& key) const {
  const auto it = settings.find(key);
  if (it == settings.end()) return std::nullopt;
  return it->second.customTime;
}

bool NotificationSettingsState::isGlobalEnabled() const { return isEnabled(keys::kGlobal); }
bool NotificationSettingsState::isGlobalSoundEnabled() const {
  const auto it = settings.find(keys::kGlobal);
  return it == settings.end() || it->second.soundEnabled;
}
bool NotificationSettingsState::isGlobalVibrationEnabled() const {
  const auto it = settings.find(keys::kGlobal);
  return it == settings.end() || it->second.vibrationEnabled;
}
bool NotificationSettingsState::isTodayScheduleEnabled() const { return isEnabled(keys::kLessonTodayFirst); }
std::optional<QString> NotificationSettingsState::todayScheduleTime() const { return timeOf(keys::kLessonTodayFirst); }
bool NotificationSettingsState::isTomorrowPreviewEnabled() const { return isEnabled(keys::kLessonTomorrowPreview); }
std::optional<QString> NotificationSettingsState::tomorrowPreviewTime() const {
  return timeOf(keys::kLessonTomorrowPreview);
}
bool NotificationSettingsState::isDailyFinanceEnabled() const { return isEnabled(keys::kFinanceDailySummary); }
std::optional<QString> NotificationSettingsState::dailyFinanceTime() const {
  return timeOf(keys::kFinanceDailySummary);
}
bool NotificationSettingsState::isWeeklySummaryEnabled() const { return isEnabled(keys::kReportsWeeklySummary); }
std::optional<QString> NotificationSettingsState::weeklySummaryTime() const {
  return timeOf(keys::kReportsWeeklySummary);
}
bool NotificationSettingsState::isParentReportsReminderEnabled() const {
  return isEnabled(keys::kReportsParentWeeklyReminder);
}
std::optional<QString> NotificationSettingsState::parentReportsReminderTime() const {
  return timeOf(keys::kReportsParentWeeklyReminder);
}
bool NotificationSettingsState::isLesson5MinEnabled() const { return isEnabled(keys::kLessonBefore5Min); }
int NotificationSettingsState::lesson5MinOffset() const {
  const auto it = settings.find(keys::kLessonBefore5Min);
  if (it == settings.end() || !it->second.customOffsetMinutes) return 5;
  return int(*it->second.customOffsetMinutes);
}
bool NotificationSettingsState::isLessonStartedEnabled() const { return isEnabled(keys::kLessonStarted); }
bool NotificationSettingsState::isLessonUnrecordedEnabled() const { return isEnabled(keys::kLessonUnrecorded); }
bool NotificationSettingsState::isFinanceEnabled() const { return isEnabled(keys::kFinanceMissedPayment); }
bool NotificationSettingsState::isLongAbsenceEnabled() const { return isEnabled(keys::kStudentLongAbsence); }

NotificationSettingsCubit::NotificationSettingsCubit(Dependencies deps)
    : SafeEmitMixin(NotificationSettingsState{}), deps_(std::move(deps)) {}

void NotificationSettingsCubit::loadSettings() {
  emit(state().copyWith(true));
  try {
    std::map<QString, NotificationSetting> rows;
    for (auto& row : deps_.dao->getAllSettings()) rows.insert_or_assign(row.key, row);
    emit(state().copyWith(false, std::move(rows)));
  } catch (const std::exception& e) {
    emit(state().copyWith(false, std::nullopt, notificationSettingsErrorText(e)));
  }
}

void NotificationSettingsCubit::toggleSetting(const QString& key, bool value) {
  NotificationSettingsCompanion row = NotificationSettingsCompanion::insert(key);
  row.enabled = value;
  change(row, value ? std::nullopt : std::optional<QString>(key));
}

void NotificationSettingsCubit::updateOffset(int minutes) {
  NotificationSettingsCompanion row = NotificationSettingsCompanion::insert(keys::kLessonBefore5Min);
  row.enabled = state().isEnabled(keys::kLessonBefore5Min);
  row.customOffsetMinutes = std::optional<qint64>(minutes);
  change(row);
}

void NotificationSettingsCubit::updateTime(const QString& key, const QString& time) {
  NotificationSettingsCompanion row = NotificationSettingsCompanion::insert(key);
  row.enabled = state().isEnabled(key);
  row.customTime = std::optional<QString>(time);
  change(row);
}

void NotificationSettingsCubit::updateGlobalFlags(std::optional<bool> soundEnabled,
                                                  std::optional<bool> vibrationEnabled) {
  NotificationSettingsCompanion row = NotificationSettingsCompanion::insert(keys::kGlobal);
  row.enabled = state().isGlobalEnabled();
  row.soundEnabled = soundEnabled.value_or(state().isGlobalSoundEnabled());
  row.vibrationEnabled = vibrationEnabled.value_or(state().isGlobalVibrationEnabled());
  change(row);
}

void NotificationSettingsCubit::change(const NotificationSettingsCompanion& row,
                                       const std::optional<QString>& switchedOff) {
  try {
    deps_.dao->upsertSetting(row);
  } catch (const std::exception& e) {
    emit(state().copyWith(std::nullopt, std::nullopt, notificationSettingsErrorText(e)));
    return;
  }
  loadSettings();
  try {
    resync(switchedOff);
  } catch (const std::exception& e) {
    emit(state().copyWith(std::nullopt, std::nullopt, notificationSettingsErrorText(e)));
  }
}

void NotificationSettingsCubit::resync(const std::optional<QString>& switchedOff) {
  // Re-planning schedules nothing for a key that is off, but what was
  // planned before would still fire: cancel it first.
  if (switchedOff && deps_.switchOff) deps_.switchOff(*switchedOff);
  if (deps_.registerFixedDailyNotifications) deps_.registerFixedDailyNotifications();
  if (deps_.recoverAfterBoot) deps_.recoverAfterBoot();
}

}  // namespace quorvi
