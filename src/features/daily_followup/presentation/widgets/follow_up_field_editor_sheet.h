#pragma once

#include "features/daily_followup/domain/follow_up_field_config.h"

#include <QFuture>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class StyledText;

/// What the field editor answers on confirm.
struct FollowUpFieldEditorResult {
  /// Trimmed.
  QString name;
  FollowUpFieldValueType valueType = FollowUpFieldValueType::select;
  /// The options with a label, in order, labels trimmed.
  std::vector<FollowUpFieldOption> options;

  friend bool operator==(const FollowUpFieldEditorResult&, const FollowUpFieldEditorResult&) = default;
};

/// Adds a custom follow-up field or edits one: its name, for a new field
/// its kind, and the options of a choice list.
class FollowUpFieldEditorSheet final : public QWidget {
  Q_OBJECT
public:
  explicit FollowUpFieldEditorSheet(std::optional<FollowUpFieldConfig> existing = std::nullopt,
                                    QWidget* parent = nullptr);

  /// Opens the editor over the window of `context`; the result on confirm,
  /// none when dismissed.
  static QFuture<std::optional<FollowUpFieldEditorResult>> show(
      QWidget* context, const std::optional<FollowUpFieldConfig>& existing = std::nullopt);
  /// The editor shown last (tests).
  [[nodiscard]] static FollowUpFieldEditorSheet* lastShown();

  /// The number after the highest "opt_N" among `values`; 1 when none.
  [[nodiscard]] static int nextOptionNumber(const std::vector<FollowUpFieldOption>& options);

  [[nodiscard]] bool isEditing() const { return existing_.has_value(); }
  [[nodiscard]] FollowUpFieldValueType valueType() const { return valueType_; }
  void setValueType(FollowUpFieldValueType type);
  void addOption();
  void removeOption(int index);
  [[nodiscard]] bool canConfirm() const;
  [[nodiscard]] FollowUpFieldEditorResult result() const;

  [[nodiscard]] StyledText* titleText() const { return title_; }
  [[nodiscard]] QLineEdit* nameField() const { return name_; }
  /// Null while editing (the kind is fixed then).
  [[nodiscard]] QAbstractButton* selectTypeButton() const { return selectType_; }
  [[nodiscard]] QAbstractButton* textTypeButton() const { return textType_; }
  [[nodiscard]] QList<QLineEdit*> optionFields() const;
  [[nodiscard]] QStringList optionValues() const;
  [[nodiscard]] AppButton* addOptionButton() const { return addOption_; }
  [[nodiscard]] AppButton* confirmButton() const { return confirm_; }

  /// The whole form's height and the footer's; the sheet caps it and
  /// scrolls the form, never the footer with Confirm.
  [[nodiscard]] QSize sizeHint() const override;

private:
  struct OptionDraft {
    QString value;
    QWidget* row = nullptr;
    QLineEdit* label = nullptr;
  };

  void appendOption(const QString& value, const QString& label);
  void refresh();

  std::optional<FollowUpFieldConfig> existing_;
  FollowUpFieldValueType valueType_ = FollowUpFieldValueType::select;
  std::vector<OptionDraft> drafts_;
  int nextNumber_ = 1;

  QWidget* body_ = nullptr;
  QWidget* footer_ = nullptr;
  StyledText* title_ = nullptr;
  QLineEdit* name_ = nullptr;
  QAbstractButton* selectType_ = nullptr;
  QAbstractButton* textType_ = nullptr;
  QWidget* optionsSection_ = nullptr;
  QVBoxLayout* optionRows_ = nullptr;
  AppButton* addOption_ = nullptr;
  AppButton* confirm_ = nullptr;
};

}  // namespace quorvi
