#pragma once

#include "features/schedule/domain/entities/private_schedule_draft.h"
#include "features/students/domain/student.h"

#include <QStringList>
#include <QWidget>

#include <memory>

namespace quorvi {

class AppButton;
class PrivateStudentActions;
class StudentScheduleSetupCubit;

/// "Lesson schedule": the student's fixed weekly lesson times, from the
/// page's schedule set-up state holder, with the way to add or edit them in
/// the student form (the times are read again after a save).
class PrivateStudentFixedScheduleSection final : public QWidget {
  Q_OBJECT
public:
  PrivateStudentFixedScheduleSection(Student student, StudentScheduleSetupCubit* setup,
                                     std::shared_ptr<const PrivateStudentActions> actions, QWidget* parent = nullptr);

  void setStudent(const Student& student);

  enum class Shows { loading, failed, empty, slots };
  [[nodiscard]] Shows shows() const { return shows_; }
  /// "weekday | time | pill" of each row.
  [[nodiscard]] const QStringList& rowTexts() const { return rows_; }
  /// "Add schedule" or "Edit schedule"; null while loading.
  [[nodiscard]] AppButton* editButton() const { return edit_; }

  /// The weekday name of 0 (Sunday) to 6 (Saturday); empty outside.
  [[nodiscard]] static QString weekdayName(int dayOfWeek, bool english);
  /// The start time in the language's clock; a missing or bad part is 0.
  [[nodiscard]] static QString startTimeText(const QString& startTime, QStringView languageCode);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  void openForm();

  Student student_;
  StudentScheduleSetupCubit* setup_ = nullptr;
  std::shared_ptr<const PrivateStudentActions> actions_;
  Shows shows_ = Shows::loading;
  QStringList rows_;
  AppButton* edit_ = nullptr;
};

}  // namespace quorvi
