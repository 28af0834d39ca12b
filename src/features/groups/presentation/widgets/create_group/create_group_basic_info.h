#pragma once

#include <QAbstractButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;

namespace quorvi {

class CreateGroupTextField;
class FormChoiceGrid;
class FormChoiceTile;
class FormFieldLabel;
class QuorviIcon;

/// The first section of the group form: the name, the grade picked from a
/// fixed list by school stage, and the group type. It shows what it is
/// given and reports every choice through its two callbacks.
class CreateGroupBasicInfo final : public QWidget {
  Q_OBJECT
public:
  CreateGroupBasicInfo(QLineEdit* nameController, std::optional<QString> selectedGrade,
                       std::function<void(const QString&)> onGradeChanged, QString selectedType,
                       std::function<void(const std::optional<QString>&)> onTypeChanged, QWidget* parent = nullptr);

  /// Shows new values (the form's state changed).
  void setValues(const std::optional<QString>& selectedGrade, const QString& selectedType);

  /// The school stages in order, each with its grades (Arabic in both
  /// languages; the grade is also the stored value).
  struct GradeStage {
    QString title;
    QStringList grades;
  };
  [[nodiscard]] static const std::vector<GradeStage>& gradeStages();
  /// The type values in the order offered.
  [[nodiscard]] static const QStringList& groupTypeValues();

  [[nodiscard]] CreateGroupTextField* nameField() const { return nameField_; }
  [[nodiscard]] QAbstractButton* gradeField() const { return gradeField_; }
  [[nodiscard]] FormChoiceGrid* typeGrid() const { return typeGrid_; }
  /// The tile of a type value, or null.
  [[nodiscard]] FormChoiceTile* typeTile(const QString& value) const;
  /// What the grade field shows: the grade, or the placeholder.
  [[nodiscard]] QString gradeFieldText() const;

  /// Opens the grade picker sheet.
  void showGradePicker();

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void showGrade();

  std::optional<QString> selectedGrade_;
  std::function<void(const QString&)> onGradeChanged_;
  QString selectedType_;
  std::function<void(const std::optional<QString>&)> onTypeChanged_;
  CreateGroupTextField* nameField_ = nullptr;
  QAbstractButton* gradeField_ = nullptr;
  FormFieldLabel* typeLabel_ = nullptr;
  FormChoiceGrid* typeGrid_ = nullptr;
  std::vector<FormChoiceTile*> typeTiles_;
};

/// The content of the grade picker sheet: a header with a close button, then
/// the stages with their grade rows; the selected grade is highlighted.
class CreateGroupGradePicker final : public QWidget {
  Q_OBJECT
public:
  CreateGroupGradePicker(std::optional<QString> selectedGrade, std::function<void(const QString&)> onPicked,
                         QWidget* parent = nullptr);

  /// The row of a grade, or null.
  [[nodiscard]] QAbstractButton* row(const QString& grade) const;
  /// The grades whose rows are highlighted.
  [[nodiscard]] QStringList highlighted() const;
  [[nodiscard]] QAbstractButton* closeButton() const { return close_; }

private:
  QAbstractButton* close_ = nullptr;
  std::vector<QAbstractButton*> rows_;
};

}  // namespace quorvi
