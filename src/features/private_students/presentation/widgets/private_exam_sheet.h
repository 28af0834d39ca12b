#pragma once

#include "core/database/daos/exams_dao.h"
#include "features/sessions/presentation/widgets/add_edit_session/session_date_time_step.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;

namespace quorvi {

class AppBottomSheet;
class AppButton;
class PrivateExams;
class StyledText;

/// The sheet in which the teacher adds or edits one private exam: name,
/// total mark, date, the student's score or absence; and deletes it.
class PrivateExamSheet final : public QWidget {
public:
  struct Dependencies {
    PrivateExams* service = nullptr;
    SessionDatePicker pickDate = openSessionDatePicker;
    /// Asks before deleting; answers yes or no.
    std::function<void(QWidget* context, std::function<void(bool)> answer)> confirmDelete;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    /// The account's service and the standard confirmation.
    [[nodiscard]] static Dependencies fromContainer();
  };

  PrivateExamSheet(Student student, std::optional<StudentExamResult> existing, Dependencies dependencies,
                   QWidget* parent = nullptr);

  /// Opens the sheet; `done` gets true after a save or a delete, false when
  /// it was cancelled or dismissed.
  static AppBottomSheet* show(QWidget* context, const Student& student, std::optional<StudentExamResult> existing,
                              std::function<void(bool)> done, Dependencies dependencies = Dependencies::fromContainer());

  [[nodiscard]] bool isSaving() const { return saving_; }
  [[nodiscard]] const QDateTime& date() const { return date_; }
  /// The message shown under an input, empty when it is valid.
  [[nodiscard]] QString nameError() const;
  [[nodiscard]] QString totalError() const;
  [[nodiscard]] QString scoreError() const;

  void save();
  void deleteExam();
  void pickDate();

private:
  bool validate();
  void refreshScoreSuffix();
  void finish(bool result);

  Student student_;
  std::optional<StudentExamResult> existing_;
  Dependencies deps_;
  QDateTime date_;
  bool saving_ = false;
  bool finished_ = false;
  QLineEdit* name_ = nullptr;
  QLineEdit* max_ = nullptr;
  QLineEdit* score_ = nullptr;
  QCheckBox* absent_ = nullptr;
  AppButton* saveButton_ = nullptr;
  AppButton* deleteButton_ = nullptr;
  AppButton* dateButton_ = nullptr;
  StyledText* nameError_ = nullptr;
  StyledText* totalError_ = nullptr;
  StyledText* scoreError_ = nullptr;
  StyledText* scoreSuffix_ = nullptr;
};

}  // namespace quorvi
