#pragma once

#include "core/widgets/dialogs/app_dialog.h"
#include "features/groups/domain/student_group.h"
#include "features/students/domain/student.h"

#include <QFuture>
#include <QString>

#include <memory>

namespace quorvi {

class AppButton;
class StudentsCubit;

/// Takes one student out of a group without deleting the student (texts in
/// Arabic in both languages). "حذف" saves the student without this group
/// through the students state holder, which stays open, and closes with
/// true; the notice then follows that holder's outcome: the success text
/// after its success, its error message after an error.
class RemoveStudentDialog final : public AppDialog {
  Q_OBJECT
public:
  RemoveStudentDialog(Student student, StudentGroup group, std::shared_ptr<StudentsCubit> students,
                      QWidget* parent = nullptr);

  [[nodiscard]] AppButton* cancelButton() const { return cancel_; }
  [[nodiscard]] AppButton* removeButton() const { return remove_; }

  /// The student as saved by "حذف": the group ids without this group.
  [[nodiscard]] static Student withoutGroup(const Student& student, const QString& groupId);
  [[nodiscard]] static QString messageFor(const QString& studentName);
  [[nodiscard]] static QString successText();

private:
  void removeFromGroup();

  Student student_;
  StudentGroup group_;
  std::shared_ptr<StudentsCubit> students_;
  AppButton* cancel_ = nullptr;
  AppButton* remove_ = nullptr;
};

/// Opens the remove dialog over `context`'s window. True after "حذف";
/// false when cancelled or dismissed.
QFuture<bool> showRemoveStudentDialog(QWidget* context, const Student& student, const StudentGroup& group,
                                      std::shared_ptr<StudentsCubit> students);

}  // namespace quorvi
