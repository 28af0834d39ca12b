/*
 * Declares the holder that issues a saved due type to chosen recipients, and the states a view
 * draws from. The selection lives in the holder, and the states carry copies of it. A selection
 * moves from selecting, through resolving for a group, to submitting, and ends in success or
 * error; a refused one shows a validation failure. Since outside work comes in through
 * Dependencies, the holder itself knows no storage.
 */
#pragma once

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "features/finance/domain/entities/additional_due_entities.h"
#include "features/finance/presentation/bloc/add_additional_due/additional_due_selection.h"
#include "features/finance/presentation/bloc/additional_due_types/assign_additional_due_preview.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace quorvi {

class GetActiveStudentIdsForGroup;
class IssueAdditionalDue;

struct AssignAdditionalDueSelecting {
  AssignAdditionalDueSelection selection;
  friend bool operator==(const AssignAdditionalDueSelecting&, const AssignAdditionalDueSelecting&) = default;
};
struct AssignAdditionalDueResolvingGroup {
  AssignAdditionalDueSelection selection;
  friend bool operator==(const AssignAdditionalDueResolvingGroup&, const AssignAdditionalDueResolvingGroup&) = default;
};
// Carries the reason for the refusal: a confirm with an incomplete selection, or a group read that
// found no students.
struct AssignAdditionalDueValidationFailed {
  AssignAdditionalDueSelection selection;
  AdditionalDueSelectionValidation validation = AdditionalDueSelectionValidation::valid;
  friend bool operator==(const AssignAdditionalDueValidationFailed&, const AssignAdditionalDueValidationFailed&) = default;
};
struct AssignAdditionalDueSubmitting {
  AssignAdditionalDueSelection selection;
  friend bool operator==(const AssignAdditionalDueSubmitting&, const AssignAdditionalDueSubmitting&) = default;
};
// Has no selection, but the holder keeps its own, so selection() still answers the recipients
// after a success.
struct AssignAdditionalDueSuccess {
  AdditionalDuesIssueResult result;
  friend bool operator==(const AssignAdditionalDueSuccess&, const AssignAdditionalDueSuccess&) = default;
};
// Follows a failed group read or a failed issue. After a failed read the selection in it is still
// unresolved.
struct AssignAdditionalDueError {
  QString message;
  AssignAdditionalDueSelection selection;
  friend bool operator==(const AssignAdditionalDueError&, const AssignAdditionalDueError&) = default;
};

using AssignAdditionalDueState =
    std::variant<AssignAdditionalDueSelecting, AssignAdditionalDueResolvingGroup, AssignAdditionalDueValidationFailed,
                 AssignAdditionalDueSubmitting, AssignAdditionalDueSuccess, AssignAdditionalDueError>;

/// The selection a state shows; the default one after a success.
[[nodiscard]] AssignAdditionalDueSelection selectionOf(const AssignAdditionalDueState& state);

/// Issues one saved type to the chosen recipients at its default amount and
/// in its currency. One issue id per holder, so a retry never issues twice.
class AssignAdditionalDueCubit final : public SafeEmitMixin<Cubit<AssignAdditionalDueState>> {
public:
  // newId and now may be left empty and get defaults. The other two get none: calling one that is
  // empty throws, which ends in the error state.
  struct Dependencies {
    std::function<QFuture<Result<AdditionalDuesIssueResult>>(const AdditionalDueIssueRequest&)> issue;
    std::function<QFuture<Result<QStringList>>(const QString& groupId)> readGroupStudents;
    std::function<QString()> newId;
    std::function<QDateTime()> now;
  };

  [[nodiscard]] static Dependencies fromUseCases(std::shared_ptr<IssueAdditionalDue> issue,
                                                 std::shared_ptr<GetActiveStudentIdsForGroup> groupStudents);

  AssignAdditionalDueCubit(Dependencies deps, AdditionalDueType type,
                           std::optional<QString> preselectedStudentId = std::nullopt);
  ~AssignAdditionalDueCubit() override;

  [[nodiscard]] const AdditionalDueType& dueType() const { return type_; }
  [[nodiscard]] const QString& operationId() const { return operationId_; }
  // The holder's current selection, which stays available in every state.
  [[nodiscard]] const AssignAdditionalDueSelection& selection() const { return selection_; }

  // The future carries no outcome; look at the state for it. It can also finish because the answer
  // was outdated and dropped.
  QFuture<void> selectGroup(const QString& groupId);
  void selectSingleStudentMode();
  void selectMultipleStudentsMode();
  void setSelectedStudents(const QStringList& ids);
  // Computed anew on each call. A group still being read counts 0 students and so a total of 0.
  [[nodiscard]] AssignAdditionalDuePreview preview() const;
  // Looks at the recipients only, so it stays true while an issue is being submitted.
  [[nodiscard]] bool canConfirm() const { return selection_.canConfirm(); }
  QFuture<void> confirm(std::optional<QDateTime> dueDate = std::nullopt, std::optional<QString> notes = std::nullopt);

  void close() override;

private:
  // Call it after changing selection_, or the view keeps showing the copy in the previous state.
  void emitSelecting() { emit(AssignAdditionalDueSelecting{selection_}); }

  Dependencies deps_;
  AdditionalDueType type_;
  QString operationId_;
  // The selection that validation, preview and the request are built from.
  AssignAdditionalDueSelection selection_;
  // The group whose read was started last and has not answered yet; empty when there is none.
  std::optional<QString> resolvingGroupId_;
  // Owns the lifetime of the pending handlers. As the last member it is destroyed first, before
  // the fields those handlers use.
  std::unique_ptr<QObject> context_;
};

}  // namespace quorvi
