#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "core/startup/delay_scheduler.h"
#include "features/groups/domain/group_enrollment.h"
#include "features/groups/domain/group_membership_batch_result.h"
#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/sessions/domain/session.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QSettings;

namespace quorvi {

class DatabaseReadChannel;
class DatabaseReadWorker;
class GroupsRepository;
class StudentsCubit;
struct StudentsLoaded;

/// The one state holder of the account's groups: lists and filters them,
/// and stores the create and edit form through the repository, then lays
/// the group's weekly schedule, back-fills its past lessons and
/// materialises the coming ones. Closed with the account scope.
class GroupsCubit final : public SafeEmitMixin<Cubit<GroupsState>> {
public:
  /// What a stored group asks of the schedule engine, in the order the
  /// services are given (the round service, the reconciler, the back-fill,
  /// the settings store, the repository, the engine). The schedule services
  /// are concrete or live below this layer, so they come in as functions;
  /// each may throw, which the write reports.
  struct Dependencies {
    /// The round service's `onSettingsSaved` for a group.
    std::function<void(bool previousAutoRenew, const QString& groupId)> roundSettingsSaved;
    /// The reconciler's `createInitial`.
    std::function<void(const QString& currency, const QString& groupId, const QDate& startDate, qint64 sessionPrice,
                       const std::vector<WeeklyScheduleSlot>& slots, const QString& teacherId)>
        createInitialSchedules;
    /// The reconciler's `reconcile`.
    std::function<void(const QString& currency, const QString& groupId, const QDate& newStartDate,
                       const QDate& previousStartDate, qint64 sessionPrice,
                       const std::vector<WeeklyScheduleSlot>& slots, const QString& teacherId)>
        reconcileSchedules;
    /// The back-fill of a group's past lessons: how many it created.
    std::function<int(const QDate& startDate, const QString& groupId)> backfillGroup;
    /// Where "teacher_id" is read; without one the teacher is "1".
    QSettings* settings = nullptr;
    std::shared_ptr<GroupsRepository> repository;
    /// The engine's `generateSessionsForMonth`.
    std::function<void()> generateSessionsForMonth;
    /// The wait before the list reloads after a write; QTimer by default.
    DelayScheduler delay;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    /// Where loadGroupsOnWorker reads; none reads on this thread.
    std::shared_ptr<DatabaseReadWorker> readWorker;
    /// The account's roster: a list shown reloads when the roster's
    /// enrolments change, from whichever page changed them.
    StudentsCubit* students = nullptr;
  };

  /// The values of the create form, named by the group fields they fill.
  struct CreateGroupArgs {
    bool autoRenewSessionCycle = false;
    std::optional<QString> color;
    QString currency;
    std::optional<qint64> customFirstMonthAmount;
    FirstMonthBillingMode firstMonthBillingMode = FirstMonthBillingMode::fullMonth;
    std::optional<QString> grade;
    QDateTime groupStartDate;
    QString groupType;
    QString name;
    QString paymentType;
    std::vector<WeeklyScheduleSlot> schedules;
    SessionCycleCollectionTiming sessionCycleCollectionTiming = SessionCycleCollectionTiming::after;
    qint64 sessionPrice = 0;
    std::optional<qint64> sessionsPerBillingCycle;
    std::optional<QString> whatsappGroupLink;
  };

  /// The edit form's values: the create form's and the group's own.
  struct UpdateGroupArgs : CreateGroupArgs {
    std::optional<QString> icon;
    QString id;
    bool isActive = true;
    std::optional<QString> subjectId;
  };

  static constexpr std::chrono::milliseconds kReloadDelay{100};

  explicit GroupsCubit(Dependencies deps);
  ~GroupsCubit() override;

  /// Reloads the teacher's groups keeping the filters; a reload over a
  /// loaded list never shows the loading state.
  void loadGroups(bool showLoading = true);
  /// The same load read on the read worker (the list shown stays until the
  /// new one lands; a first load shows the loading state). A later load of
  /// either kind, or the close, drops it. Without a worker, or where the
  /// repository cannot read elsewhere, it is loadGroups.
  void loadGroupsOnWorker(bool showLoading = true);
  /// True while a read on the worker is in flight (tests wait on it).
  [[nodiscard]] bool isReadingElsewhere() const { return readingElsewhere_; }
  void close() override;
  void createGroup(const CreateGroupArgs& args);
  void updateGroup(const UpdateGroupArgs& args);
  void deleteGroup(const QString& groupId);
  /// Re-prices the group's coming monthly dues again after an edit whose
  /// re-pricing failed; the failure's message when it fails again.
  [[nodiscard]] std::optional<QString> retryRepricing(const QString& groupId);
  /// None while another addition runs, for no ids, once closed, or after a
  /// failure (its message then in `lastMembershipError`).
  std::optional<GroupMembershipBatchResult> addStudentsToGroup(const QString& groupId, const QStringList& studentIds,
                                                               const GroupEnrollment& enrollment);

  void search(const QString& query);
  /// None or "الكل" clears the grade filter.
  void filterByGrade(const std::optional<QString>& grade);
  void filterByType(const QString& groupType);
  void filterByPaymentType(const QString& paymentType);

  /// The message of the last failed member addition.
  [[nodiscard]] const std::optional<QString>& lastMembershipError() const { return _lastMembershipError; }
  /// The settings store's "teacher_id", "1" when it is unset.
  [[nodiscard]] QString teacherId() const;

private:
  /// The filters of the list shown, without its groups; none shown: no filter.
  [[nodiscard]] GroupsLoaded currentFilters() const;
  /// The list and the filters a write's success state carries.
  [[nodiscard]] GroupsLoaded capturedFilters() const;
  /// The group fields the create and edit forms fill alike.
  [[nodiscard]] StudentGroup groupOfForm(const CreateGroupArgs& args) const;
  /// Inside a catch: reports the error as unexpected and reloads at once.
  void failUnexpectedly();
  void emitSuccess(const GroupsLoaded& captured, const QString& message, int backfilled,
                   bool duesNotRepriced = false);
  void reloadAfterWait();
  void applyFilters(const GroupsLoadedChanges& changes);
  void showGroups(Result<std::vector<StudentGroup>> groups);
  void followRoster(const StudentsLoaded* roster);

  Dependencies deps_;
  std::unique_ptr<DatabaseReadChannel> channel_;
  Subscription roster_;
  // Each enrolled student's groups, as the roster last showed them.
  std::optional<std::vector<std::pair<QString, QStringList>>> enrolments_;
  bool readingElsewhere_ = false;
  std::optional<QString> _lastMembershipError;
  bool _isAddingMembers = false;
  // Each write's reload, until it runs; cancelled with the state holder.
  std::map<int, Subscription> pendingReloads_;
  int nextReload_ = 0;
};

}  // namespace quorvi
