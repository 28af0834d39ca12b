#pragma once

#include "core/bloc/cubit.h"

#include <QAbstractButton>

namespace quorvi {

class StudentsCubit;

/// The form's full-width save button: "إضافة الطالب" or "حفظ التعديلات",
/// disabled with a progress ring while the screen is busy or the students
/// list is loading.
class AddStudentSaveButton final : public QAbstractButton {
  Q_OBJECT
public:
  /// Follows `students` when given.
  AddStudentSaveButton(bool isEditing, bool busy, StudentsCubit* students, QWidget* parent = nullptr);

  void setBusy(bool busy);
  void setStudentsLoading(bool loading);
  /// Busy from either source: disabled and showing the ring.
  [[nodiscard]] bool isBusy() const { return busy_ || studentsLoading_; }
  [[nodiscard]] QString label() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr int kHeight = 52;

Q_SIGNALS:
  /// Pressed while not busy.
  void saveRequested();

protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

private:
  void refresh();

  bool editing_;
  bool busy_;
  bool studentsLoading_ = false;
  Subscription subscription_;
  int spinTimer_ = 0;
  int spinAngle_ = 0;
};

}  // namespace quorvi
