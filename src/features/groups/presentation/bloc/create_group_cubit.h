#pragma once

#include "core/bloc/cubit.h"
#include "core/startup/delay_scheduler.h"
#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/bloc/create_group_form_state.h"
#include "features/sessions/domain/session.h"

#include <QDateTime>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class GroupsCubit;
class RecurringSchedulesDao;

/// The texts `CreateGroupCubit::validate` answers with, in the current
/// language.
struct CreateGroupValidationMessages {
  QString nameMissing;
  QString negativePrice;
  QString invalidPrice;
  QString invalidCycleSize;
  QString invalidLink;
  /// The message for a selected day (by its name) without a start time.
  std::function<QString(const QString& dayName)> dayWithoutTime;
};

/// Holds the create and edit group form: starts from defaults or from the
/// group being edited, loads the group's weekly schedules, applies the
/// form's changes, checks the form and hands it to `GroupsCubit`.
class CreateGroupCubit final : public SafeEmitMixin<Cubit<CreateGroupFormState>> {
public:
  /// A weekday number (0 Sunday .. 6 Saturday) to the day's display name.
  using DayNameOf = std::function<QString(int weekday)>;
  /// A day's display name to its weekday number.
  using WeekdayOf = std::function<int(const QString& dayName)>;

  /// `defer` runs the schedule load after `init` returns (a zero timer by
  /// default); `clock` gives the present moment.
  CreateGroupCubit(GroupsCubit& groups, RecurringSchedulesDao& schedules,
                   std::function<QDateTime()> clock = {}, DelayScheduler defer = {});
  ~CreateGroupCubit() override;

  /// Called once, right after construction, with the group to edit (none
  /// for a new one). A new group's price starts at `defaultPrice` (the
  /// teacher's default lesson price) when it is above 0.
  void init(const std::optional<StudentGroup>& group, DayNameOf dayNameOf, qint64 defaultPrice = 0);

  void updateName(const QString& name);
  void updateGrade(const QString& grade);
  void updateGroupType(const QString& groupType);
  void updateWhatsappLink(const QString& link);
  void updatePrice(const QString& price);
  void updateCurrency(const QString& currency);
  void updatePaymentType(const QString& paymentType);
  void updateSessionsPerBillingCycle(const QString& count);
  void updateSessionCycleCollectionTiming(SessionCycleCollectionTiming timing);
  void updateAutoRenewSessionCycle(bool autoRenew);
  void updateFirstMonthBillingMode(FirstMonthBillingMode mode);
  void updateCustomFirstMonthAmount(const QString& amount);
  void updateDuration(int minutes);
  void updateGroupStartDatePreset(GroupStartDatePreset preset);
  void updateCustomGroupStartDate(const QDate& date);

  /// Selecting puts the day in without a time (an already selected day
  /// loses its time); clearing removes it.
  void toggleDay(const QString& dayName, bool selected);
  /// Only for a selected day.
  void updateStartTime(const QString& dayName, const QTime& time);

  /// One slot per selected day with a time, in selection order, each
  /// followed by the day's further loaded slots.
  [[nodiscard]] std::vector<WeeklyScheduleSlot> buildScheduleSlots(const WeekdayOf& weekdayOf) const;
  /// The first rule the form breaks, or none when it may be saved.
  [[nodiscard]] std::optional<QString> validate(const CreateGroupValidationMessages& messages) const;
  /// Hands the parsed form to `GroupsCubit`; only after `validate` passed.
  void saveValidated(const std::optional<StudentGroup>& editing, const std::vector<WeeklyScheduleSlot>& slots);

  /// "HH:mm".
  [[nodiscard]] static QString formatTimeOfDay(const QTime& time);

private:
  void loadExistingSchedules(const std::optional<QString>& groupId, const DayNameOf& dayNameOf);
  void finishLoadingSchedules(const std::optional<QString>& groupId, const DayNameOf& dayNameOf);
  [[nodiscard]] GroupStartDatePreset presetFor(const QDate& date) const;
  [[nodiscard]] QDate today() const { return clock_().date(); }
  void change(const CreateGroupFormChanges& changes) { emit(state().copyWith(changes)); }

  GroupsCubit& groups_;
  RecurringSchedulesDao& schedules_;
  std::function<QDateTime()> clock_;
  DelayScheduler defer_;
  Subscription pendingLoad_;
  /// The form-wide duration the load showed; another one is the teacher's.
  std::optional<int> loadedDuration_;
};

}  // namespace quorvi
