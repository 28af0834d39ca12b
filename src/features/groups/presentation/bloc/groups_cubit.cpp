/*
 * Turns group list loads, filter choices and writes into a stream of GroupsState values. A
 * finished read, from this thread or the worker, goes through showGroups, which joins the fresh
 * groups to the filters on show. Create, update and delete capture the list and filters first,
 * emit loading, call the repository and, on success, emit a success state with the captured list
 * until a delayed reload replaces it. A change in the student roster's enrolments also reloads a
 * list on show. After close, loads do nothing.
 */
#include "features/groups/presentation/bloc/groups_cubit.h"

#include "core/database/database_read_worker.h"
#include "core/di/async_support.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/utils/calendar_date.h"
#include "features/groups/domain/groups_repository.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QSettings>
#include <QUuid>


namespace quorvi {

namespace {

const QString kGroupCreatedText = QStringLiteral("تم إنشاء المجموعة بنجاح");
const QString kGroupEditedText = QStringLiteral("تم تعديل المجموعة بنجاح");
const QString kGroupDeletedText = QStringLiteral("تم حذف المجموعة بنجاح");
const QString kGroupSchedulesFailedPrefix = QStringLiteral("تم إنشاء المجموعة ولكن حدث خطأ في الجداول: ");
const QString kGroupsUnexpectedPrefix = QStringLiteral("حدث خطأ غير متوقع: ");

}  // namespace

GroupsCubit::GroupsCubit(Dependencies deps) : SafeEmitMixin(GroupsInitial{}), deps_(std::move(deps)) {
  // A caller may leave these two empty; reloadAfterWait and the write methods call them unchecked.
  if (!deps_.delay) deps_.delay = qtDelayScheduler();
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  if (deps_.readWorker) channel_ = std::make_unique<DatabaseReadChannel>(deps_.readWorker);
  // A student added, moved or removed on another page changes the members
  // the groups count.
  if (deps_.students != nullptr) {
    roster_ = deps_.students->listen(
        [this](const StudentsState& students) { followRoster(loadedStudentsOf(students)); });
    // The state already reached is followed too, so a roster loaded before this point becomes the
    // baseline for later comparisons.
    followRoster(loadedStudentsOf(deps_.students->state()));
  }
}

GroupsCubit::~GroupsCubit() = default;

void GroupsCubit::close() {
  roster_.cancel();
  if (channel_) channel_->cancel();
  // The cancelled read no longer reaches the callback that clears this flag.
  readingElsewhere_ = false;
  SafeEmitMixin::close();
}

QString GroupsCubit::teacherId() const {
  if (deps_.settings == nullptr) return QStringLiteral("1");
  return storedTeacherId(*deps_.settings);
}

GroupsLoaded GroupsCubit::currentFilters() const {
  GroupsLoaded filters;
  if (const GroupsLoaded* loaded = loadedGroupsOf(state())) {
    filters.searchQuery = loaded->searchQuery;
    filters.filterPaymentType = loaded->filterPaymentType;
    filters.filterGrade = loaded->filterGrade;
    filters.filterType = loaded->filterType;
  }
  return filters;
}

GroupsLoaded GroupsCubit::capturedFilters() const {
  GroupsLoaded captured = currentFilters();
  if (const GroupsLoaded* loaded = loadedGroupsOf(state())) captured.groups = loaded->groups;
  // A write clears the group-type filter and keeps the others.
  captured.filterType = kGroupsFilterAll.toString();
  return captured;
}

// Leaves id, currency, icon, active flag and timestamps to the caller, since create and update
// fill them differently: create makes a new id and trims the currency, update takes both as given.
StudentGroup GroupsCubit::groupOfForm(const CreateGroupArgs& args) const {
  StudentGroup group;
  group.teacherId = teacherId();
  group.name = args.name;
  group.grade = args.grade;
  group.color = args.color;
  group.whatsappGroupLink = args.whatsappGroupLink;
  group.groupType = args.groupType;
  group.paymentType = args.paymentType;
  group.sessionPrice = args.sessionPrice;
  group.firstMonthBillingMode = args.firstMonthBillingMode;
  group.customFirstMonthAmount = args.customFirstMonthAmount;
  group.sessionCycleCollectionTiming = args.sessionCycleCollectionTiming;
  group.autoRenewSessionCycle = args.autoRenewSessionCycle;
  group.groupStartDate = CalendarDate::dateOnly(args.groupStartDate);
  // For any other payment type the field keeps its StudentGroup default, even if the form sent a
  // number.
  if (args.paymentType == u"specific_sessions") group.sessionsPerBillingCycle = args.sessionsPerBillingCycle;
  group.studentCount = 0;
  return group;
}

void GroupsCubit::failUnexpectedly() {
  emit(GroupsError{kGroupsUnexpectedPrefix + errorText(std::current_exception()), std::nullopt});
  loadGroups(false);
}

void GroupsCubit::emitSuccess(const GroupsLoaded& captured, const QString& message, int backfilled,
                              bool duesNotRepriced) {
  GroupOperationSuccess success{captured};
  success.message = message;
  success.backfilledSessions = backfilled;
  success.duesNotRepriced = duesNotRepriced;
  emit(std::move(success));
}

void GroupsCubit::reloadAfterWait() {
  // Each write gets its own entry, so two writes within the 100 ms wait keep two reloads; a single
  // stored Subscription would be overwritten by the second.
  const int id = nextReload_++;
  pendingReloads_.emplace(id, deps_.delay(kReloadDelay, [this, id] {
    pendingReloads_.erase(id);
    loadGroups(false);
  }));
}

void GroupsCubit::loadGroups(bool showLoading) {
  // A closed state holder reads nothing: its account scope is going away.
  if (isClosed()) return;
  // This read is newer than any still on the worker.
  if (channel_) channel_->cancel();
  readingElsewhere_ = false;
  // With a list on show the loading state is skipped, because emitting it would drop the filters
  // that showGroups takes from the current state.
  if (showLoading && loadedGroupsOf(state()) == nullptr) emit(GroupsLoading{});
  try {
    showGroups(deps_.repository->getGroups(teacherId()));
  } catch (...) {
    emit(GroupsError{kGroupsUnexpectedPrefix + errorText(std::current_exception()), std::nullopt});
  }
}

void GroupsCubit::loadGroupsOnWorker(bool showLoading) {
  if (isClosed()) return;
  // Stays empty without a channel, when the repository offers no such read or when asking for it
  // throws; each case falls back to loadGroups, which does its own error reporting.
  std::function<Result<std::vector<StudentGroup>>(DatabaseConnection&)> read;
  try {
    if (channel_) read = deps_.repository->groupsReadElsewhere(teacherId());
  } catch (...) {
    read = nullptr;
  }
  if (!read) return loadGroups(showLoading);
  if (showLoading && loadedGroupsOf(state()) == nullptr) emit(GroupsLoading{});
  readingElsewhere_ = true;
  channel_->read<std::vector<StudentGroup>>(std::move(read), [this](Result<std::vector<StudentGroup>> groups) {
    readingElsewhere_ = false;
    if (!isClosed()) showGroups(std::move(groups));
  });
}

void GroupsCubit::showGroups(Result<std::vector<StudentGroup>> groups) {
  if (!groups) {
    emit(GroupsError{groups.error().message(), std::nullopt});
    return;
  }
  // The filters as they are now, not when the read was asked for.
  GroupsLoaded next = currentFilters();
  next.groups = std::move(*groups);
  emit(std::move(next));
}

void GroupsCubit::followRoster(const StudentsLoaded* roster) {
  // A roster without loaded data leaves the baseline alone, so a passing loading or error state
  // doesn't count as everyone leaving.
  if (roster == nullptr || isClosed()) return;
  // Entries are compared in roster order. With A in g1 and B in no group the list is [(A, [g1])];
  // renaming A leaves it equal, while putting B in g1 adds (B, [g1]) and leads to a reload.
  std::vector<std::pair<QString, QStringList>> enrolments;
  for (const Student& student : roster->students)
    if (!student.groupIds.isEmpty()) enrolments.emplace_back(student.id, student.groupIds);
  // Searches, filters and figures leave the enrolments as they were.
  if (enrolments_ == enrolments) return;
  const bool first = !enrolments_.has_value();
  enrolments_ = std::move(enrolments);
  // The first roster seen tells nothing new; a list not loaded yet is read
  // fresh when a page asks for it.
  if (first || loadedGroupsOf(state()) == nullptr) return;
  loadGroupsOnWorker(false);
}

// Runs in two stages with separate handlers: storing the group, then laying its schedules. A
// failure in the first is reported as a failed creation, one in the second as a created group with
// schedule trouble.
void GroupsCubit::createGroup(const CreateGroupArgs& args) {
  // Captured before the loading state, which carries neither list nor filters.
  const GroupsLoaded captured = capturedFilters();
  emit(GroupsLoading{});
  StudentGroup stored;
  StudentGroup group;
  try {
    const QDateTime now = deps_.clock();
    group = groupOfForm(args);
    group.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString currency = args.currency.trimmed();
    // A currency of blanks only becomes EGP, while " USD " is stored as USD.
    group.currency = currency.isEmpty() ? QStringLiteral("EGP") : currency;
    group.icon = QStringLiteral("class");
    group.isActive = true;
    group.createdAt = now;
    group.updatedAt = now;

    Result<StudentGroup> created = deps_.repository->createGroup(group, {});
    if (!created) {
      emit(GroupsError{created.error().message(), created.error()});
      loadGroups(false);
      return;
    }
    stored = std::move(*created);
  } catch (...) {
    failUnexpectedly();
    return;
  }

  try {
    int backfilled = 0;
    // Without slots there is nothing to lay or back-fill, so the count stays 0.
    if (!args.schedules.empty()) {
      const QDate startDate = group.groupStartDate.date();
      // Schedules come first: the back-fill and the month's generation are given no slots of their
      // own.
      deps_.createInitialSchedules(group.currency, stored.id, startDate, group.sessionPrice, args.schedules,
                                   group.teacherId);
      backfilled = deps_.backfillGroup(startDate, stored.id);
      deps_.generateSessionsForMonth();
    }
    emitSuccess(captured, kGroupCreatedText, backfilled);
    reloadAfterWait();
  } catch (...) {
    // The group stays created; only its schedules are missing.
    emit(GroupsError{kGroupSchedulesFailedPrefix + errorText(std::current_exception()), std::nullopt});
    loadGroups(false);
  }
}

void GroupsCubit::updateGroup(const UpdateGroupArgs& args) {
  const GroupsLoaded captured = capturedFilters();
  emit(GroupsLoading{});
  try {
    // The earlier version supplies what the form lacks: the creation time, the old start date for
    // the reconciler and the old renewal setting for the round service. The repository is asked
    // only when the captured list doesn't hold the group.
    std::optional<StudentGroup> previous;
    for (const StudentGroup& g : captured.groups) {
      if (g.id == args.id) {
        previous = g;
        break;
      }
    }
    if (!previous) {
      Result<StudentGroup> read = deps_.repository->getGroupById(args.id);
      if (!read) {
        emit(GroupsError{read.error().message(), std::nullopt});
        return;
      }
      previous = std::move(*read);
    }

    StudentGroup group = groupOfForm(args);
    group.id = args.id;
    group.subjectId = args.subjectId;
    group.icon = args.icon;
    group.isActive = args.isActive;
    group.currency = args.currency;
    group.createdAt = previous->createdAt;
    group.updatedAt = deps_.clock();

    Result<GroupUpdate> updated = deps_.repository->updateGroup(group);
    if (!updated) {
      emit(GroupsError{updated.error().message(), updated.error()});
    } else {
      // The schedule steps run even without slots: removing every day
      // retires the group's schedules.
      const QDate newStart = group.groupStartDate.date();
      deps_.reconcileSchedules(group.currency, group.id, newStart, previous->groupStartDate.date(),
                               group.sessionPrice, args.schedules, group.teacherId);
      const int backfilled = deps_.backfillGroup(newStart, group.id);
      deps_.generateSessionsForMonth();
      deps_.roundSettingsSaved(previous->autoRenewSessionCycle, group.id);
      // A repricing failure doesn't undo the edit: the success state carries it as a flag, and
      // retryRepricing can be called afterwards.
      emitSuccess(captured, kGroupEditedText, backfilled, updated->repricingFailure.has_value());
    }
    // Runs after a refused update too, so the error state gives way to the list once the reload
    // succeeds.
    reloadAfterWait();
  } catch (...) {
    failUnexpectedly();
  }
}

// Emits no error state: a failure goes back to the caller and the list on show stays as it is,
// while success returns nullopt and schedules a reload.
std::optional<QString> GroupsCubit::retryRepricing(const QString& groupId) {
  try {
    const Result<Unit> repriced = deps_.repository->repriceUpcomingDues(groupId);
    if (!repriced) return repriced.error().message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  reloadAfterWait();
  return std::nullopt;
}

void GroupsCubit::deleteGroup(const QString& groupId) {
  const GroupsLoaded captured = capturedFilters();
  emit(GroupsLoading{});
  try {
    Result<Unit> deleted = deps_.repository->deleteGroup(groupId);
    if (!deleted) {
      emit(GroupsError{deleted.error().message(), std::nullopt});
    } else {
      // The captured list still holds the group until the reload replaces it.
      emitSuccess(captured, kGroupDeletedText, 0);
    }
    reloadAfterWait();
  } catch (...) {
    failUnexpectedly();
  }
}

// Unlike the other writes, this emits no loading state of its own and reloads before returning, so
// the caller gets the batch result when the list has already been read again.
std::optional<GroupMembershipBatchResult> GroupsCubit::addStudentsToGroup(const QString& groupId,
                                                                         const QStringList& studentIds,
                                                                         const GroupEnrollment& enrollment) {
  // A refused call returns before the reset below, so the message of an earlier failure stays
  // readable.
  if (_isAddingMembers || studentIds.isEmpty() || isClosed()) return std::nullopt;
  _isAddingMembers = true;
  _lastMembershipError.reset();
  std::optional<GroupMembershipBatchResult> held;
  try {
    Result<GroupMembershipBatchResult> added = deps_.repository->addStudentsToGroup(groupId, studentIds, enrollment);
    if (added) {
      held = *added;
    } else {
      _lastMembershipError = added.error().message();
    }
    // The flag is still up during this reload, so a listener that reacts to the new list by adding
    // members gets nullopt.
    if (!isClosed()) loadGroups(false);
  } catch (...) {
    _lastMembershipError = errorText(std::current_exception());
    held.reset();
  }
  _isAddingMembers = false;
  return held;
}

// Does nothing without a list on show. From a success state copyWith yields a plain GroupsLoaded,
// so the message and back-fill count are gone as soon as a filter changes.
void GroupsCubit::applyFilters(const GroupsLoadedChanges& changes) {
  if (const GroupsLoaded* loaded = loadedGroupsOf(state())) emit(loaded->copyWith(changes));
}

void GroupsCubit::search(const QString& query) { applyFilters({.searchQuery = query}); }

void GroupsCubit::filterByGrade(const std::optional<QString>& grade) {
  // An absent grade alone would tell copyWith to keep the old one, so clearing needs the flag.
  applyFilters({.filterGrade = grade, .clearGrade = !grade || *grade == kGroupsGradeAll});
}

void GroupsCubit::filterByType(const QString& groupType) { applyFilters({.filterType = groupType}); }

void GroupsCubit::filterByPaymentType(const QString& paymentType) {
  applyFilters({.filterPaymentType = paymentType});
}

}  // namespace quorvi
