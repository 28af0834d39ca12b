#pragma once

#include "core/bloc/cubit.h"
#include "features/groups/domain/group_enrollment.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/students/presentation/widgets/form/student_form_pickers.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace quorvi {

class GroupsCubit;
class AddStudentInputContainer;
class GroupEnrollmentStartEditor;

/// The group picker (the groups of the selected grade as chips) and, for
/// every selected loaded group, its start editor. It follows the groups
/// state holder and reports the whole new selection or a changed start.
class AddStudentGroupSection final : public QWidget {
  Q_OBJECT
public:
  struct Values {
    std::optional<QString> selectedGrade;
    /// In selection order.
    QList<QString> selectedGroupIds;
    QHash<QString, GroupEnrollment> enrollments;
    bool operator==(const Values&) const = default;
  };

  /// Follows `groups` when given; otherwise shows what `setGroupsState`
  /// passes.
  AddStudentGroupSection(GroupsCubit* groups, Values values, StudentFormClock clock,
                         StudentFormDatePicker pickDate = defaultStudentFormDatePicker(),
                         QWidget* parent = nullptr);

  void setValues(const Values& values);
  void setGroupsState(const GroupsState& state);
  [[nodiscard]] const Values& values() const { return values_; }

  /// The loaded groups offered for a grade, in list order: all of them
  /// without a grade or for "الكل", else those of exactly that grade.
  [[nodiscard]] static std::vector<StudentGroup> groupsForGrade(const std::vector<StudentGroup>& groups,
                                                               const std::optional<QString>& grade);

  /// The chip of a group id, or null when it has none.
  [[nodiscard]] QAbstractButton* chip(const QString& groupId) const;
  [[nodiscard]] QList<QAbstractButton*> chips() const;
  [[nodiscard]] QList<GroupEnrollmentStartEditor*> editors() const;
  /// Null unless the groups are loading.
  [[nodiscard]] QWidget* loadingIndicator() const;
  /// Null unless the loaded list has no group for the grade.
  [[nodiscard]] QLabel* emptyLabel() const;

Q_SIGNALS:
  void selectionChanged(const QList<QString>& groupIds);
  void enrollmentChanged(const GroupEnrollment& enrollment);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  void toggle(const QString& groupId, bool selected);

  Values values_;
  GroupsState state_;
  StudentFormClock clock_;
  StudentFormDatePicker pickDate_;
  Subscription subscription_;
  AddStudentInputContainer* pickerBox_ = nullptr;
  QVBoxLayout* pickerColumn_ = nullptr;
  QWidget* picker_ = nullptr;
  QVBoxLayout* editorsColumn_ = nullptr;
};

}  // namespace quorvi
