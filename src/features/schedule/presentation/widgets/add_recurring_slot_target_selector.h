/*
 * Declares the widget that picks a slot's owner from two observed lists. It holds references to
 * the state holders and its own copy of the choice, which the private fill methods use to restore
 * the selection after a list changes.
 */
#pragma once

#include "core/bloc/cubit.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/students/presentation/bloc/students_state.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QRadioButton;

namespace quorvi {

class AppLoadingIndicator;

/// The owner of a new weekly slot: "Group" or "Individual", then the group
/// or the student from the loaded lists, in their order. While a list is
/// loading the loading indicator stands in its place.
class AddRecurringSlotTargetSelector final : public QWidget {
  Q_OBJECT
public:
  // The ids and the kind are starting values only; later changes reach the caller through the
  // callbacks, which may be empty functions.
  AddRecurringSlotTargetSelector(Cubit<GroupsState>& groups, Cubit<StudentsState>& students, bool isGroup,
                                 std::function<void(bool isGroup)> onKindChanged,
                                 const std::optional<QString>& groupId,
                                 std::function<void(const QString&)> onGroupChosen,
                                 const std::optional<QString>& studentId,
                                 std::function<void(const QString&)> onStudentChosen, QWidget* parent = nullptr);

  [[nodiscard]] QRadioButton* groupChoice() const { return groupChoice_; }
  [[nodiscard]] QRadioButton* individualChoice() const { return individualChoice_; }
  [[nodiscard]] QComboBox* groupDropdown() const { return groupDropdown_; }
  [[nodiscard]] QComboBox* studentDropdown() const { return studentDropdown_; }
  [[nodiscard]] bool isGroup() const { return isGroup_; }

private:
  // The fill methods decide between dropdown and indicator inside a box, while showKind decides
  // which box is seen, so the two can run in either order.
  void fillGroups();
  void fillStudents();
  void showKind();

  // Not owned; both must outlive the widget.
  Cubit<GroupsState>& groups_;
  Cubit<StudentsState>& students_;
  bool isGroup_;
  // Both ids are kept side by side, so changing the kind does not lose the other choice. No value
  // means nothing was chosen yet.
  std::optional<QString> groupId_;
  std::optional<QString> studentId_;
  QRadioButton* groupChoice_ = nullptr;
  QRadioButton* individualChoice_ = nullptr;
  QWidget* groupBox_ = nullptr;
  QWidget* studentBox_ = nullptr;
  QComboBox* groupDropdown_ = nullptr;
  QComboBox* studentDropdown_ = nullptr;
  AppLoadingIndicator* groupsLoading_ = nullptr;
  AppLoadingIndicator* studentsLoading_ = nullptr;
};

}  // namespace quorvi
