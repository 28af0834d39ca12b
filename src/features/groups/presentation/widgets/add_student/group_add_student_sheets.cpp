/*
 * Opens the two add-student sheets and turns each closing into a future. Both functions start a
 * promise, show their body in an AppBottomSheet, and complete the promise from the sheet's
 * finished signal, so a dismissed sheet also delivers a result, an empty one. The choice travels
 * as the signal's value, while the batch result is read from the view itself.
 */
#include "features/groups/presentation/widgets/add_student/group_add_student_sheets.h"

#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/groups/presentation/widgets/add_student/group_add_student_choice_sheet.h"
#include "features/groups/presentation/widgets/add_student/group_add_student_modal.h"

#include <QFuture>
#include <QPointer>
#include <QPromise>

namespace quorvi {

QFuture<std::optional<GroupAddStudentAction>> GroupAddStudentChoiceSheet::show(QWidget* context) {
  // QPromise can be moved but not copied; the shared pointer lets the connected lambda keep it
  // alive after this function returns.
  auto promise = std::make_shared<QPromise<std::optional<GroupAddStudentAction>>>();
  promise->start();
  QFuture<std::optional<GroupAddStudentAction>> future = promise->future();
  auto* sheet = AppBottomSheet::show(context, new GroupAddStudentChoiceBody, {.showDragHandle = true});
  QObject::connect(sheet, &AppBottomSheet::finished, sheet, [promise](const QVariant& result) {
    std::optional<GroupAddStudentAction> choice;
    bool ok = false;
    const int value = result.toInt(&ok);
    // The upper bound relies on bulkImport staying the last enumerator: 1 becomes selectExisting,
    // while 3, a negative number or a value that is no integer leaves the choice empty.
    if (result.isValid() && ok && value >= 0 && value <= int(GroupAddStudentAction::bulkImport)) {
      choice = GroupAddStudentAction(value);
    }
    promise->addResult(choice);
    promise->finish();
  });
  return future;
}

QFuture<std::optional<GroupMembershipBatchResult>> GroupAddStudentModal::show(QWidget* context,
                                                                              const StudentGroup& group,
                                                                              std::shared_ptr<StudentsCubit> students,
                                                                              std::shared_ptr<GroupsCubit> groups) {
  auto promise = std::make_shared<QPromise<std::optional<GroupMembershipBatchResult>>>();
  promise->start();
  QFuture<std::optional<GroupMembershipBatchResult>> future = promise->future();
  auto* view = new GroupAddStudentModalView(group, std::move(students), std::move(groups), {});
  // The lambda runs later, when the view may already be destroyed; the guarded pointer is then
  // null and the future gets an empty result.
  QPointer<GroupAddStudentModalView> guarded(view);
  auto* sheet = AppBottomSheet::show(context, view,
                                     {.showDragHandle = true,
                                      .maxHeightFactor = GroupAddStudentModalView::kMaxFactor});
  QObject::connect(sheet, &AppBottomSheet::finished, sheet, [promise, guarded](const QVariant&) {
    // Only a successful add leaves a result; the close button and a drag
    // down leave none.
    promise->addResult(guarded ? guarded->result() : std::nullopt);
    promise->finish();
  });
  return future;
}

}  // namespace quorvi
