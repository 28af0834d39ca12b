/*
 * Leads the issue of one saved due type from choosing recipients to the stored result. The holder
 * edits selection_ and emits a copy of it in a state after each change. A group's students are
 * read asynchronously and must arrive before confirm accepts the group. Confirm then builds a
 * request from the type and the selection, and the answer becomes a success or error state. Both
 * asynchronous steps tie their handlers to context_, which close() destroys.
 */
#include "features/finance/presentation/bloc/additional_due_types/assign_additional_due_cubit.h"

#include "core/error/failures.h"
#include "core/platform/future_support.h"
#include "features/finance/domain/usecases/issue_additional_due.h"
#include "features/finance/presentation/bloc/add_additional_due/group_students_read.h"
#include "features/groups/domain/get_active_student_ids_for_group.h"

#include <QPromise>
#include <QUuid>

namespace quorvi {

AssignAdditionalDueSelection selectionOf(const AssignAdditionalDueState& state) {
  return std::visit(
      [](const auto& s) -> AssignAdditionalDueSelection {
        // The success state has no selection member, so this branch has to be chosen at compile
        // time for the visitor to build.
        if constexpr (std::is_same_v<std::decay_t<decltype(s)>, AssignAdditionalDueSuccess>) {
          return {};
        } else {
          return s.selection;
        }
      },
      state);
}

// Each use case runs to its end inside the call, and the future only wraps the finished answer.
// newId and now stay empty here; the constructor fills them.
AssignAdditionalDueCubit::Dependencies AssignAdditionalDueCubit::fromUseCases(
    std::shared_ptr<IssueAdditionalDue> issue, std::shared_ptr<GetActiveStudentIdsForGroup> groupStudents) {
  Dependencies d;
  d.issue = [issue](const AdditionalDueIssueRequest& r) { return QtFuture::makeReadyFuture(issue->call(r)); };
  d.readGroupStudents = [groupStudents](const QString& groupId) {
    return QtFuture::makeReadyFuture(groupStudents->call(groupId));
  };
  return d;
}

AssignAdditionalDueCubit::AssignAdditionalDueCubit(Dependencies deps, AdditionalDueType type,
                                                   std::optional<QString> preselectedStudentId)
    : SafeEmitMixin(AssignAdditionalDueSelecting{}),
      deps_(std::move(deps)),
      type_(std::move(type)),
      context_(std::make_unique<QObject>()) {
  if (!deps_.newId) deps_.newId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
  if (!deps_.now) deps_.now = [] { return QDateTime::currentDateTime(); };
  // Must follow the two defaults above, since calling an empty std::function throws. The id is
  // drawn once and reused by each confirm.
  operationId_ = deps_.newId();
  if (preselectedStudentId) {
    selection_ = AssignAdditionalDueSelection::picked(AdditionalDueTargetMode::single, {*preselectedStudentId});
  }
  emitSelecting();
}

AssignAdditionalDueCubit::~AssignAdditionalDueCubit() = default;

void AssignAdditionalDueCubit::close() {
  // Answers still on their way find no context and are dropped.
  context_.reset();
  SafeEmitMixin::close();
}

QFuture<void> AssignAdditionalDueCubit::selectGroup(const QString& groupId) {
  // A group already read is not read again, even when it turned out to be empty.
  if (selection_.targetMode == AdditionalDueTargetMode::group && selection_.groupId == groupId &&
      selection_.isGroupResolved) {
    return QtFuture::makeReadyFuture();
  }
  // For a group whose read is still running, the returned future is already finished and does not
  // wait for that read.
  if (resolvingGroupId_ == groupId || isClosed() || !context_) return QtFuture::makeReadyFuture();
  // A fresh selection drops hand-picked students and those of the previous group. It starts
  // unresolved, so confirm refuses it until the read has answered.
  AssignAdditionalDueSelection pending;
  pending.targetMode = AdditionalDueTargetMode::group;
  pending.groupId = groupId;
  selection_ = pending;
  resolvingGroupId_ = groupId;
  emit(AssignAdditionalDueResolvingGroup{selection_});

  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> done = promise->future();
  QFuture<Result<QStringList>> read = startGroupStudentsRead(deps_.readGroupStudents, groupId);
  onFinished(read, context_.get(), [this, groupId, promise](const QFuture<Result<QStringList>>& f) {
    // Choosing group B while A is being read sets this to B, and the late answer for A must not
    // clear it.
    if (resolvingGroupId_ == groupId) resolvingGroupId_.reset();
    // An answer counts only if its group is still the chosen one. After a switch from A to B, or
    // to hand-picked students, the answer for A changes nothing.
    const bool stillThisGroup =
        selection_.targetMode == AdditionalDueTargetMode::group && selection_.groupId == groupId;
    if (stillThisGroup) {
      Result<QStringList> answer = groupStudentsReadAnswer(f);
      if (answer) {
        selection_.groupStudentIds = *answer;
        selection_.isGroupResolved = true;
        if (answer->isEmpty()) {
          emit(AssignAdditionalDueValidationFailed{selection_, AdditionalDueSelectionValidation::emptyGroup});
        } else {
          emitSelecting();
        }
      } else {
        // The selection stays unresolved, so choosing the same group again starts a new read.
        emit(AssignAdditionalDueError{answer.error().message(), selection_});
      }
    }
    // Reached for outdated answers too, so a caller waiting on the future is released in either
    // case.
    promise->finish();
  });
  return done;
}

// Keeps only the first pick: c, a, b becomes c. Coming from group mode there are no picks, so the
// selection starts empty.
void AssignAdditionalDueCubit::selectSingleStudentMode() {
  const QStringList& picked = selection_.selectedStudentIds;
  selection_ = AssignAdditionalDueSelection::picked(AdditionalDueTargetMode::single,
                                                    picked.isEmpty() ? QStringList{} : QStringList{picked.first()});
  emitSelecting();
}

void AssignAdditionalDueCubit::selectMultipleStudentsMode() {
  selection_ = AssignAdditionalDueSelection::picked(AdditionalDueTargetMode::multiple, selection_.selectedStudentIds);
  emitSelecting();
}

// In group mode the ids are ignored, because the recipients come from the group read; the
// unchanged selection is still emitted.
void AssignAdditionalDueCubit::setSelectedStudents(const QStringList& ids) {
  if (selection_.targetMode != AdditionalDueTargetMode::group) {
    selection_ = AssignAdditionalDueSelection::picked(selection_.targetMode, ids);
  }
  emitSelecting();
}

// Counts distinct recipients, as the request does: 4000 for 3 students gives a total of 12000.
AssignAdditionalDuePreview AssignAdditionalDueCubit::preview() const {
  AssignAdditionalDuePreview p;
  p.studentCount = int(selection_.effectiveStudentIds().size());
  p.amountPerStudent = type_.defaultAmount;
  qint64 total = 0;
  // A product past the integer range shows as zero rather than wrapping.
  p.totalAmount = __builtin_mul_overflow(p.amountPerStudent, qint64(p.studentCount), &total) ? 0 : total;
  p.currency = type_.currency;
  return p;
}

QFuture<void> AssignAdditionalDueCubit::confirm(std::optional<QDateTime> dueDate, std::optional<QString> notes) {
  if (std::holds_alternative<AssignAdditionalDueSubmitting>(state())) return QtFuture::makeReadyFuture();
  if (isClosed() || !context_) return QtFuture::makeReadyFuture();
  // Checked here as well as in canConfirm(), so a view that skips that test still cannot issue
  // without recipients.
  const AdditionalDueSelectionValidation validation = selection_.validation();
  if (validation != AdditionalDueSelectionValidation::valid) {
    emit(AssignAdditionalDueValidationFailed{selection_, validation});
    return QtFuture::makeReadyFuture();
  }
  // Emitted before the write starts, so a second confirm meets the submitting state and returns at
  // once.
  emit(AssignAdditionalDueSubmitting{selection_});

  AdditionalDueIssueRequest r;
  // A retry after an error sends this same id again.
  r.issueId = operationId_;
  r.dueTypeId = type_.id;
  r.nameSnapshot = type_.name;
  r.amountSnapshot = type_.defaultAmount;
  r.currencySnapshot = type_.currency;
  r.notes = std::move(notes);
  r.dueDate = std::move(dueDate);
  r.targetMode = storageValue(selection_.targetMode);
  // The group id goes along only in group mode, while the student ids below are sent in every
  // mode.
  if (selection_.targetMode == AdditionalDueTargetMode::group) r.groupId = selection_.groupId;
  r.issuedAt = deps_.now();
  r.studentIds = selection_.effectiveStudentIds();

  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> done = promise->future();
  QFuture<Result<AdditionalDuesIssueResult>> write;
  try {
    write = deps_.issue(r);
  } catch (const std::exception& e) {
    write = QtFuture::makeReadyFuture(failed<AdditionalDuesIssueResult>(DatabaseFailure(QString::fromUtf8(e.what()))));
  }
  onFinished(write, context_.get(), [this, promise](const QFuture<Result<AdditionalDuesIssueResult>>& f) {
    Result<AdditionalDuesIssueResult> answer =
        futureException(f) ? failed<AdditionalDuesIssueResult>(DatabaseFailure(QStringLiteral("Unexpected error")))
                           : f.result();
    if (answer) {
      emit(AssignAdditionalDueSuccess{*answer});
    } else {
      emit(AssignAdditionalDueError{answer.error().message(), selection_});
    }
    promise->finish();
  });
  return done;
}

}  // namespace quorvi
