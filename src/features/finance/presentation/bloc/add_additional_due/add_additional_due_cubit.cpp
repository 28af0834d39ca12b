/*
 * Holds the form for issuing an additional due and moves it through editing, group resolving,
 * submitting, success and error states. Each state carries the form, so edits copy the current one
 * with a change and emit it again. Choosing a group starts a read of its students, and confirm
 * sends a snapshot of the form to the issue callback. Answers to both are tied to `context_`,
 * which close() destroys, and one operation id serves every submit of the cubit.
 */
#include "features/finance/presentation/bloc/add_additional_due/add_additional_due_cubit.h"

#include "core/error/failures.h"
#include "core/platform/future_support.h"
#include "features/finance/domain/usecases/issue_additional_due_by_name.h"
#include "features/finance/presentation/bloc/add_additional_due/group_students_read.h"
#include "features/groups/domain/get_active_student_ids_for_group.h"

#include <QPromise>
#include <QUuid>

namespace quorvi {

// Compiles only while every state alternative has a `form` member. The reference points into
// `state`, so it must not be used after that state is replaced or destroyed.
const AddAdditionalDueForm& formOf(const AddAdditionalDueState& state) {
  return std::visit([](const auto& s) -> const AddAdditionalDueForm& { return s.form; }, state);
}

// The use cases run to their end inside the call; the ready future only fits their answer to the
// asynchronous interface. newId and now stay unset for the constructor to fill.
AddAdditionalDueCubit::Dependencies AddAdditionalDueCubit::fromUseCases(
    std::shared_ptr<IssueAdditionalDueByName> issue, std::shared_ptr<GetActiveStudentIdsForGroup> groupStudents,
    std::function<QString()> baseCurrency) {
  Dependencies d;
  d.issue = [issue](const IssueAdditionalDueByNameParams& p) { return QtFuture::makeReadyFuture(issue->call(p)); };
  d.readGroupStudents = [groupStudents](const QString& groupId) {
    return QtFuture::makeReadyFuture(groupStudents->call(groupId));
  };
  d.baseCurrency = std::move(baseCurrency);
  return d;
}

AddAdditionalDueCubit::AddAdditionalDueCubit(Dependencies deps, std::optional<QString> preselectedStudentId,
                                             std::optional<QString> preselectedGroupId)
    : SafeEmitMixin(AddAdditionalDueEditing{}),
      deps_(std::move(deps)),
      preselectedStudentId_(std::move(preselectedStudentId)),
      preselectedGroupId_(std::move(preselectedGroupId)),
      context_(std::make_unique<QObject>()) {
  if (!deps_.newId) deps_.newId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
  if (!deps_.now) deps_.now = [] { return QDateTime::currentDateTime(); };
  // Made once and never renewed, so a confirm repeated after an error sends the same issueId as
  // the first try.
  operationId_ = deps_.newId();
  AddAdditionalDueForm initial;
  if (preselectedStudentId_) {
    initial.selection = AssignAdditionalDueSelection::picked(AdditionalDueTargetMode::single, {*preselectedStudentId_});
  }
  emit(AddAdditionalDueEditing{initial});
  // Runs after the student preselection has been emitted, so when both are given the group
  // replaces the student.
  if (preselectedGroupId_) (void)selectGroup(*preselectedGroupId_);
}

AddAdditionalDueCubit::~AddAdditionalDueCubit() = default;

QString AddAdditionalDueCubit::currency() const {
  // Asked on each call, so a changed base currency counts from the next submit; a missing callback
  // or an empty answer falls back to EGP.
  const QString base = deps_.baseCurrency ? deps_.baseCurrency() : QString();
  return base.isEmpty() ? QStringLiteral("EGP") : base;
}

void AddAdditionalDueCubit::close() {
  // Answers still on their way find no context and are dropped.
  context_.reset();
  SafeEmitMixin::close();
}

void AddAdditionalDueCubit::emitEditing(const AddAdditionalDueForm& form) { emit(AddAdditionalDueEditing{form}); }

QFuture<void> AddAdditionalDueCubit::selectGroup(const QString& groupId) {
  const AssignAdditionalDueSelection& current = form().selection;
  if (current.targetMode == AdditionalDueTargetMode::group && current.groupId == groupId && current.isGroupResolved) {
    return QtFuture::makeReadyFuture();
  }
  // A read for this group is already on its way. The future returned here is ready at once and
  // does not wait for that read.
  if (resolvingGroupId_ == groupId) return QtFuture::makeReadyFuture();
  if (isClosed() || !context_) return QtFuture::makeReadyFuture();

  AssignAdditionalDueSelection pending;
  pending.targetMode = AdditionalDueTargetMode::group;
  pending.groupId = groupId;
  resolvingGroupId_ = groupId;
  // In copyWith, nullopt keeps the amount, name or selection as it is; only the selection changes
  // here.
  emit(AddAdditionalDueResolvingGroup{form().copyWith(std::nullopt, false, std::nullopt, pending)});

  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> done = promise->future();
  QFuture<Result<QStringList>> read = startGroupStudentsRead(deps_.readGroupStudents, groupId);
  onFinished(read, context_.get(), [this, groupId, promise](const QFuture<Result<QStringList>>& f) {
    // The user may have moved on during the read. If A is chosen and then B, A's answer finds B in
    // `resolvingGroupId_` and leaves it alone, then finds B in the form and is dropped. The
    // promise is finished in either case.
    if (resolvingGroupId_ == groupId) resolvingGroupId_.reset();
    const AssignAdditionalDueSelection& now = form().selection;
    const bool stillThisGroup = now.targetMode == AdditionalDueTargetMode::group && now.groupId == groupId;
    if (stillThisGroup) {
      Result<QStringList> answer = groupStudentsReadAnswer(f);
      if (answer) {
        AssignAdditionalDueSelection resolved = now;
        resolved.groupStudentIds = *answer;
        resolved.isGroupResolved = true;
        emitEditing(form().copyWith(std::nullopt, false, std::nullopt, resolved));
      } else {
        // The form keeps the unresolved group, and `resolvingGroupId_` is already cleared, so
        // choosing the same group again starts a new read.
        emit(AddAdditionalDueError{answer.error().message(), form()});
      }
    }
    promise->finish();
  });
  return done;
}

void AddAdditionalDueCubit::selectSingleStudentMode() {
  const QStringList& picked = form().selection.selectedStudentIds;
  // Going back to one student keeps the first pick: a, b, c becomes a. The empty case is split off
  // because first() needs a non-empty list.
  emitEditing(form().copyWith(std::nullopt, false, std::nullopt,
                              AssignAdditionalDueSelection::picked(
                                  AdditionalDueTargetMode::single,
                                  picked.isEmpty() ? QStringList{} : QStringList{picked.first()})));
}

void AddAdditionalDueCubit::selectMultipleStudentsMode() {
  emitEditing(form().copyWith(
      std::nullopt, false, std::nullopt,
      AssignAdditionalDueSelection::picked(AdditionalDueTargetMode::multiple, form().selection.selectedStudentIds)));
}

void AddAdditionalDueCubit::setSelectedStudents(const QStringList& ids) {
  const AdditionalDueTargetMode mode = form().selection.targetMode;
  // In group mode the students come from the group read, so a manual pick is ignored.
  if (mode == AdditionalDueTargetMode::group) return;
  emitEditing(form().copyWith(std::nullopt, false, std::nullopt, AssignAdditionalDueSelection::picked(mode, ids)));
}

void AddAdditionalDueCubit::setAmount(std::optional<qint64> amount) {
  // nullopt alone would mean "keep the amount", so clearing it needs the separate flag.
  emitEditing(amount ? form().copyWith(amount) : form().copyWith(std::nullopt, true));
}

void AddAdditionalDueCubit::setName(const QString& text) { emitEditing(form().copyWith(std::nullopt, false, text)); }

QFuture<void> AddAdditionalDueCubit::confirm(std::optional<QDateTime> dueDate, std::optional<QString> notes) {
  if (std::holds_alternative<AddAdditionalDueSubmitting>(state())) return QtFuture::makeReadyFuture();
  if (isClosed() || !context_) return QtFuture::makeReadyFuture();
  // A copy, so that the success and error states carry exactly the form that was sent.
  const AddAdditionalDueForm submitted = form();
  if (!submitted.canSubmit() || !submitted.checkedTotalAmount()) return QtFuture::makeReadyFuture();
  emit(AddAdditionalDueSubmitting{submitted});

  IssueAdditionalDueByNameParams p;
  p.issueId = operationId_;
  p.name = submitted.name;
  p.amount = *submitted.amount;
  p.currency = currency();
  p.notes = std::move(notes);
  p.dueDate = std::move(dueDate);
  p.targetMode = storageValue(submitted.selection.targetMode);
  if (submitted.selection.targetMode == AdditionalDueTargetMode::group) p.groupId = submitted.selection.groupId;
  p.issuedAt = deps_.now();
  p.studentIds = submitted.selection.effectiveStudentIds();

  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> done = promise->future();
  QFuture<Result<AdditionalDuesIssueResult>> write;
  // A callback that throws before returning a future is turned into a failed answer, so it ends in
  // the error state like any other failure instead of leaving the form submitting.
  try {
    write = deps_.issue(p);
  } catch (const std::exception& e) {
    write = QtFuture::makeReadyFuture(failed<AdditionalDuesIssueResult>(DatabaseFailure(QString::fromUtf8(e.what()))));
  }
  onFinished(write, context_.get(), [this, submitted, promise](const QFuture<Result<AdditionalDuesIssueResult>>& f) {
    // The exception is checked first because result() would rethrow it inside the handler.
    Result<AdditionalDuesIssueResult> answer =
        futureException(f) ? failed<AdditionalDuesIssueResult>(DatabaseFailure(QStringLiteral("Unexpected error")))
                           : f.result();
    if (answer) {
      emit(AddAdditionalDueSuccess{*answer, submitted});
    } else {
      emit(AddAdditionalDueError{answer.error().message(), submitted});
    }
    promise->finish();
  });
  return done;
}

}  // namespace quorvi
