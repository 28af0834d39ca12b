#pragma once

#include "features/groups/domain/student_group.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QTime>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace quorvi {

class AppButton;
class StyledText;
class AppLocalizations;

/// The last step: the lesson's summary, then its price (with quick chips),
/// homework and notes, and the save button. The text fields are the form's
/// own; the step only lays them out.
class SessionDetailsStep final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    bool isGroupSession = true;
    std::optional<StudentGroup> selectedGroup;
    std::optional<Student> selectedStudent;
    QDateTime selectedDate;
    std::optional<QTime> selectedTime;
    int durationMinutes = 60;
    QLineEdit* priceController = nullptr;
    QPlainTextEdit* notesController = nullptr;
    QPlainTextEdit* homeworkController = nullptr;
    std::function<void(int)> onAdjustPrice;
    std::function<void()> onSave;
    bool isEditing = false;
    std::optional<QString> targetName;
    QWidget* extraContent = nullptr;
    /// False while the lesson is being written: the button shows it is busy.
    bool saveEnabled = true;
  };

  explicit SessionDetailsStep(Inputs inputs, QWidget* parent = nullptr);

  [[nodiscard]] AppButton* saveButton() const { return save_; }
  /// The value of a summary row: 0 beneficiary, 1 date, 2 time, 3 duration.
  [[nodiscard]] QString summaryValue(int row) const;
  /// The title above the price field, naming its currency.
  [[nodiscard]] QString priceLabel() const;
  /// The price chip that adjusts by `delta` (-999 free, 0 default, 10, 20, -10).
  [[nodiscard]] QWidget* priceChip(int delta) const;

  /// The beneficiary shown by the details and date-time steps.
  [[nodiscard]] static QString beneficiaryName(const AppLocalizations& texts, bool isGroupSession,
                                               const std::optional<StudentGroup>& group,
                                               const std::optional<Student>& student,
                                               const std::optional<QString>& targetName);

private:
  AppButton* save_ = nullptr;
  QList<QWidget*> summaryValues_;
  StyledText* priceLabel_ = nullptr;
};

}  // namespace quorvi
