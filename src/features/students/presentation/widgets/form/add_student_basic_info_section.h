#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace quorvi {

class AddStudentTextField;

/// The name and the grade of the student. The name is the screen's
/// controller (it becomes a child of the section); the grade is shown as
/// given and a choice is reported.
class AddStudentBasicInfoSection final : public QWidget {
  Q_OBJECT
public:
  AddStudentBasicInfoSection(QLineEdit* nameController, std::optional<QString> selectedGrade,
                             QWidget* parent = nullptr);

  void setSelectedGrade(const std::optional<QString>& grade);
  [[nodiscard]] const std::optional<QString>& selectedGrade() const { return selectedGrade_; }

  /// Runs the name's validator and shows its message; true when it passes.
  bool validate();
  /// The message under the name, empty when none.
  [[nodiscard]] QString nameError() const;

  /// The fifteen grades offered, in order (the stored values).
  [[nodiscard]] static const QStringList& grades();
  /// The grade when it is one of `grades()`, else none.
  [[nodiscard]] static std::optional<QString> validGrade(const std::optional<QString>& grade);
  /// The name validator: the message for `text`, empty when it passes.
  [[nodiscard]] static QString validateName(const QString& text);

  [[nodiscard]] QLineEdit* nameField() const { return name_; }
  [[nodiscard]] QComboBox* gradeBox() const { return grade_; }

Q_SIGNALS:
  void gradeChosen(const QString& grade);

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void showGrade();

  QLineEdit* name_;
  std::optional<QString> selectedGrade_;
  AddStudentTextField* nameField_ = nullptr;
  QLabel* gradeLabel_ = nullptr;
  QComboBox* grade_ = nullptr;
};

}  // namespace quorvi
