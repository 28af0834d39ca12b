#pragma once

#include "core/database/tables/scheduling_tables.h"
#include "features/billing/domain/session_cycle_collection_timing.h"
#include "features/groups/domain/student_group.h"
#include "features/sessions/domain/session.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

/// One selected lesson day of the group form.
struct DaySchedule {
  /// None for a day that was just selected.
  std::optional<QTime> startTime;
  /// The day's other schedules as loaded, beyond the one the form shows;
  /// saved again unchanged until the user changes or removes the day.
  std::vector<WeeklyScheduleSlot> furtherLoadedSlots;
  /// The stored minutes of the loaded slot the form shows; it keeps them
  /// unless the form-wide duration is changed. None for a day picked here.
  std::optional<int> ownDuration;

  friend bool operator==(const DaySchedule&, const DaySchedule&) = default;
};

/// The selected days by display name, in the order they were selected.
using DayScheduleMap = std::vector<std::pair<QString, DaySchedule>>;

/// Which start-date choice of the group form is selected.
enum class GroupStartDatePreset {
  /// The first day of the current month.
  startOfMonth,
  today,
  /// The date the user picked.
  custom,
};

struct CreateGroupFormChanges;

/// Everything the create and edit group form shows. Text fields hold the
/// raw text as typed; only validation and saving parse them.
struct CreateGroupFormState {
  static constexpr quint32 kDefaultColor = 0xFF254F9D;

  QString name;
  QString whatsappLink;
  QString price = QStringLiteral("0");
  std::optional<QString> selectedGrade;
  bool isActive = true;
  QString paymentType = QStringLiteral("monthly");
  QString currency = QStringLiteral("EGP");
  QString groupType = QStringLiteral("center");
  QString sessionsPerBillingCycle;
  SessionCycleCollectionTiming sessionCycleCollectionTiming = SessionCycleCollectionTiming::after;
  FirstMonthBillingMode firstMonthBillingMode = FirstMonthBillingMode::remainingSessions;
  QString customFirstMonthAmount;
  bool autoRenewSessionCycle = false;
  DayScheduleMap selectedDaySchedules;
  /// Minutes, the same for every day.
  int groupDuration = 60;
  /// Every active schedule of the account, of any owner.
  std::vector<RecurringScheduleData> existingSchedules;
  bool isLoadingSchedules = false;
  /// 32-bit ARGB; the form has no control for it and stores it back.
  quint32 selectedColor = kDefaultColor;
  /// A local calendar date.
  QDate groupStartDate;
  GroupStartDatePreset groupStartDatePreset = GroupStartDatePreset::startOfMonth;

  /// The given fields replaced, the others kept; nothing is set back to
  /// absent through it.
  [[nodiscard]] CreateGroupFormState copyWith(const CreateGroupFormChanges& changes) const;

  friend bool operator==(const CreateGroupFormState&, const CreateGroupFormState&) = default;
};

struct CreateGroupFormChanges {
  std::optional<QString> name;
  std::optional<QString> whatsappLink;
  std::optional<QString> price;
  std::optional<QString> selectedGrade;
  std::optional<bool> isActive;
  std::optional<QString> paymentType;
  std::optional<QString> currency;
  std::optional<QString> groupType;
  std::optional<QString> sessionsPerBillingCycle;
  std::optional<SessionCycleCollectionTiming> sessionCycleCollectionTiming;
  std::optional<FirstMonthBillingMode> firstMonthBillingMode;
  std::optional<QString> customFirstMonthAmount;
  std::optional<bool> autoRenewSessionCycle;
  std::optional<DayScheduleMap> selectedDaySchedules;
  std::optional<int> groupDuration;
  std::optional<std::vector<RecurringScheduleData>> existingSchedules;
  std::optional<bool> isLoadingSchedules;
  std::optional<quint32> selectedColor;
  std::optional<QDate> groupStartDate;
  std::optional<GroupStartDatePreset> groupStartDatePreset;
};

}  // namespace quorvi
