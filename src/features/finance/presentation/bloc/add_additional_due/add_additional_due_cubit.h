/*
 * Declares the holder behind a sheet that issues a due under a typed name, with the five states it
 * can show. Each state carries the whole form, and the holder has no form field of its own: form()
 * reads it out of the current state through formOf. Issuing, reading a group's students, the
 * currency, ids and the clock come in as functions through Dependencies. The first two answer with
 * futures, and selectGroup and confirm return futures as well, while the other edits return
 * nothing.
 */
#pragma once

#include "core/bloc/cubit.h"
#include "core/usecases/usecase.h"
#include "features/finance/domain/entities/additional_due_entities.h"
#include "features/finance/presentation/bloc/add_additional_due/add_additional_due_form.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>

#include <functional>
#include <memory>
#include <variant>

namespace quorvi {

// Forward declarations are enough here, because this header uses these types only behind
// shared_ptr and const references.
class IssueAdditionalDueByName;
class GetActiveStudentIdsForGroup;
struct IssueAdditionalDueByNameParams;

struct AddAdditionalDueEditing {
  AddAdditionalDueForm form;
  friend bool operator==(const AddAdditionalDueEditing&, const AddAdditionalDueEditing&) = default;
};
// Holds the same data as the editing state, yet the two never compare equal: std::variant compares
// the alternative before the content.
struct AddAdditionalDueResolvingGroup {
  AddAdditionalDueForm form;
  friend bool operator==(const AddAdditionalDueResolvingGroup&, const AddAdditionalDueResolvingGroup&) = default;
};
struct AddAdditionalDueSubmitting {
  AddAdditionalDueForm form;
  friend bool operator==(const AddAdditionalDueSubmitting&, const AddAdditionalDueSubmitting&) = default;
};
struct AddAdditionalDueSuccess {
  AdditionalDuesIssueResult result;
  AddAdditionalDueForm form;
  friend bool operator==(const AddAdditionalDueSuccess&, const AddAdditionalDueSuccess&) = default;
};
struct AddAdditionalDueError {
  QString message;
  AddAdditionalDueForm form;
  friend bool operator==(const AddAdditionalDueError&, const AddAdditionalDueError&) = default;
};

using AddAdditionalDueState = std::variant<AddAdditionalDueEditing, AddAdditionalDueResolvingGroup,
                                           AddAdditionalDueSubmitting, AddAdditionalDueSuccess, AddAdditionalDueError>;

// Answers a reference, not a copy, so copy the form before anything that replaces the state.
[[nodiscard]] const AddAdditionalDueForm& formOf(const AddAdditionalDueState& state);

/// The state holder of one add-due sheet: a new one per sheet, closed with
/// it. Every confirmation carries the holder's one issue id, so a retry
/// never issues twice.
class AddAdditionalDueCubit final : public SafeEmitMixin<Cubit<AddAdditionalDueState>> {
public:
  struct Dependencies {
    std::function<QFuture<Result<AdditionalDuesIssueResult>>(const IssueAdditionalDueByNameParams&)> issue;
    std::function<QFuture<Result<QStringList>>(const QString& groupId)> readGroupStudents;
    /// The teacher's currency, in which a typed name is issued.
    std::function<QString()> baseCurrency;
    // Unlike the two reads above, newId and now answer directly, without a future or a Result.
    std::function<QString()> newId;
    std::function<QDateTime()> now;
  };

  /// Wires the use cases with ready futures, a random id and the clock.
  [[nodiscard]] static Dependencies fromUseCases(std::shared_ptr<IssueAdditionalDueByName> issue,
                                                 std::shared_ptr<GetActiveStudentIdsForGroup> groupStudents,
                                                 std::function<QString()> baseCurrency);

  AddAdditionalDueCubit(Dependencies deps, std::optional<QString> preselectedStudentId,
                        std::optional<QString> preselectedGroupId);
  ~AddAdditionalDueCubit() override;

  [[nodiscard]] const QString& operationId() const { return operationId_; }
  [[nodiscard]] const std::optional<QString>& preselectedStudentId() const { return preselectedStudentId_; }
  [[nodiscard]] const std::optional<QString>& preselectedGroupId() const { return preselectedGroupId_; }
  [[nodiscard]] QString currency() const;
  [[nodiscard]] const AddAdditionalDueForm& form() const { return formOf(state()); }

  QFuture<void> selectGroup(const QString& groupId);
  void selectSingleStudentMode();
  void selectMultipleStudentsMode();
  void setSelectedStudents(const QStringList& ids);
  // An empty optional means no amount, which the form's validation reports as invalidAmount.
  void setAmount(std::optional<qint64> amount);
  void setName(const QString& text);
  QFuture<void> confirm(std::optional<QDateTime> dueDate = std::nullopt, std::optional<QString> notes = std::nullopt);

  void close() override;

private:
  void emitEditing(const AddAdditionalDueForm& form);

  Dependencies deps_;
  QString operationId_;
  std::optional<QString> preselectedStudentId_;
  std::optional<QString> preselectedGroupId_;
  // Kept outside the form, so it takes no part when states are compared.
  std::optional<QString> resolvingGroupId_;
  // Declared last and so destroyed first, while the members above it still exist.
  std::unique_ptr<QObject> context_;
};

}  // namespace quorvi
