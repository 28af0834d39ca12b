#pragma once

#include "core/database/daos/chat_message.h"
#include "features/ai_assistant/presentation/bloc/chat_state.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace quorvi {

class AppButton;

/// Asks the user before a tool call changes data: which operation, with
/// which values (ids shown as what they name), and two buttons. Fixed
/// Arabic, right to left.
class ToolConfirmationSheet final : public QWidget {
  Q_OBJECT
public:
  ToolConfirmationSheet(ToolCall toolCall, std::vector<ToolArgumentDisplay> details, std::function<void()> onConfirm,
                        std::function<void()> onCancel, QWidget* parent = nullptr);

  /// "حذف طالب" for delete_student; any other name as it is.
  [[nodiscard]] static QString toolDisplayName(const QString& toolName);
  /// "الاسم" for name; any other argument name as it is.
  [[nodiscard]] static QString argumentDisplayName(const QString& argument);

  [[nodiscard]] QString titleText() const;
  /// Each row as "label value", in order (the operation first).
  [[nodiscard]] QStringList rowTexts() const;
  [[nodiscard]] AppButton* confirmButton() const { return confirm_; }
  [[nodiscard]] AppButton* cancelButton() const { return cancel_; }
  [[nodiscard]] bool isDestructive() const { return toolCall_.riskLevel == ToolRiskLevel::destructive; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void restyle();

  ToolCall toolCall_;
  QStringList rows_;
  QLabel* title_ = nullptr;
  QWidget* badge_ = nullptr;
  QWidget* details_ = nullptr;
  QList<QLabel*> labels_;
  QList<QLabel*> values_;
  AppButton* confirm_ = nullptr;
  AppButton* cancel_ = nullptr;
};

}  // namespace quorvi
