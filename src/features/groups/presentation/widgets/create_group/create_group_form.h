#pragma once

// Offered for reuse by other features.

#include "core/startup/delay_scheduler.h"
#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/widgets/group_form_pickers.h"
#include "features/schedule/domain/entities/recurring_conflict_check_result.h"
#include "features/sessions/domain/session.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace quorvi {

class CreateGroupActions;
class CreateGroupBasicInfo;
class CreateGroupBilling;
class CreateGroupCubit;
class CreateGroupSchedule;
class CreateGroupStartDateSection;
class CreateGroupWhatsappSection;
class FormHeroCard;
class FormSaveBar;
class FormStepCard;
class GroupsCubit;
class RecurringSchedulesDao;
struct CreateGroupFormState;

/// What the group form asks of the rest of the app. Tests give their own.
struct CreateGroupServices {
  /// The account's schedules, for the form's state holder.
  RecurringSchedulesDao* schedules = nullptr;
  /// The recurring conflict check of planned slots over a window; may throw.
  std::function<RecurringConflictCheckResult(const QDateTime& from, const std::vector<WeeklyScheduleSlot>& slots,
                                             const QDateTime& to, const QString& teacherId,
                                             const QSet<QString>& excludingScheduleIds)>
      checkConflicts;
  /// Asks whether to create the lessons despite the conflicts; answers once.
  std::function<void(QWidget* context, const RecurringConflictCheckResult& result, std::function<void(bool)> answer)>
      askConflicts;
  /// The settings store's "teacher_id"; by default the groups state holder's.
  std::function<QString()> teacherId;
  /// The teacher's default lesson price, a new group's first price; none: 0.
  std::function<qint64()> defaultSessionPrice;
  GroupFormPickers pickers;
  std::function<QDateTime()> clock;
  /// When the schedule load runs after opening; a zero timer by default.
  DelayScheduler defer;
};

/// The body of the create and edit group page: the summary card, the four
/// numbered steps and the save bar, and the save procedure.
class CreateGroupForm final : public QWidget {
  Q_OBJECT
public:
  CreateGroupForm(GroupsCubit& groups, CreateGroupCubit& cubit, std::optional<StudentGroup> group,
                  CreateGroupServices services, std::function<void()> onCancel, QWidget* parent = nullptr);
  ~CreateGroupForm() override;

  /// The weekday (0 Sunday .. 6 Saturday) of a day name of either language;
  /// 1 for a name that is neither.
  [[nodiscard]] static int dayToInt(const QString& dayName);
  /// The day name of a weekday in a language; Monday for any other number.
  [[nodiscard]] static QString dayName(QStringView languageCode, int weekday);
  /// The price summary: none below 1 or when the price is not a whole number.
  [[nodiscard]] static std::optional<QString> priceSummary(QStringView languageCode, const CreateGroupFormState& state);
  /// The group type's label.
  [[nodiscard]] static QString groupTypeLabel(QStringView languageCode, const QString& groupType);
  /// The conflict window of a save: from the later of the start date and
  /// now, to the last day of the following month at 23:59:59.
  [[nodiscard]] static std::pair<QDateTime, QDateTime> conflictWindow(const QDate& startDate, const QDateTime& now);

  /// Runs the save procedure; does nothing while a save is under way.
  void saveGroup();
  /// True from a save press until that save has ended.
  [[nodiscard]] bool isSaving() const { return saving_; }
  /// Whether this form has handed a save to the groups state holder.
  [[nodiscard]] bool handedOverSave() const { return handedOver_; }

  [[nodiscard]] FormHeroCard* hero() const { return hero_; }
  [[nodiscard]] FormStepCard* step(int number) const { return steps_.at(std::size_t(number - 1)); }
  [[nodiscard]] FormSaveBar* saveBar() const { return saveBar_; }
  [[nodiscard]] QString saveBarHint() const;
  [[nodiscard]] CreateGroupActions* actions() const { return actions_; }
  [[nodiscard]] CreateGroupBasicInfo* basicInfo() const { return basicInfo_; }
  [[nodiscard]] CreateGroupSchedule* schedule() const { return schedule_; }
  [[nodiscard]] CreateGroupStartDateSection* startDate() const { return startDate_; }
  [[nodiscard]] CreateGroupBilling* billing() const { return billing_; }
  [[nodiscard]] CreateGroupWhatsappSection* whatsapp() const { return whatsapp_; }
  [[nodiscard]] QLineEdit* nameController() const { return name_; }
  [[nodiscard]] QLineEdit* priceController() const { return price_; }
  [[nodiscard]] QLineEdit* cycleController() const { return cycle_; }
  [[nodiscard]] QLineEdit* firstMonthAmountController() const { return firstAmount_; }
  [[nodiscard]] QLineEdit* linkController() const { return link_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void buildSteps();
  void refresh();
  void refreshButtons();
  void commit(const std::vector<WeeklyScheduleSlot>& slots);
  void finishSaving();
  [[nodiscard]] bool nextCycleNotice() const;

  GroupsCubit& groups_;
  CreateGroupCubit& cubit_;
  std::optional<StudentGroup> group_;
  CreateGroupServices services_;
  std::function<void()> onCancel_;
  bool saving_ = false;
  bool handedOver_ = false;

  QLineEdit* name_ = nullptr;
  QLineEdit* price_ = nullptr;
  QLineEdit* cycle_ = nullptr;
  QLineEdit* firstAmount_ = nullptr;
  QLineEdit* link_ = nullptr;

  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  FormHeroCard* hero_ = nullptr;
  QStringList heroKey_;
  std::vector<FormStepCard*> steps_;
  CreateGroupBasicInfo* basicInfo_ = nullptr;
  QWidget* scheduleStep_ = nullptr;
  CreateGroupSchedule* schedule_ = nullptr;
  CreateGroupStartDateSection* startDate_ = nullptr;
  CreateGroupBilling* billing_ = nullptr;
  CreateGroupWhatsappSection* whatsapp_ = nullptr;
  FormSaveBar* saveBar_ = nullptr;
  CreateGroupActions* actions_ = nullptr;
};

}  // namespace quorvi
