#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>
#include <vector>

class QVariantAnimation;

namespace quorvi {

class AppButton;
class KitFlowLayout;
class StyledText;
enum class ParentReportTemplateToken;

/// One token of the picker: a plus sign and the token's label.
class ParentReportTemplateTokenChip final : public QAbstractButton {
  Q_OBJECT
public:
  ParentReportTemplateTokenChip(ParentReportTemplateToken token, QWidget* parent = nullptr);

  [[nodiscard]] ParentReportTemplateToken token() const { return token_; }
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

  static constexpr int kHeight = 32;
  static constexpr int kIconSize = 15;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void retranslate();
  [[nodiscard]] QFont labelFont() const;

  ParentReportTemplateToken token_;
  bool hovered_ = false;
};

/// "Add automatic data": the token chips that insert a token at the cursor.
/// Seven common tokens at first; "More fields" shows all of them.
class ParentReportTemplateTokenPicker final : public QWidget {
  Q_OBJECT
public:
  explicit ParentReportTemplateTokenPicker(std::function<void(ParentReportTemplateToken)> insertToken,
                                           QWidget* parent = nullptr);

  /// The seven tokens shown while collapsed.
  [[nodiscard]] static const std::vector<ParentReportTemplateToken>& collapsedTokens();

  [[nodiscard]] bool isExpanded() const { return expanded_; }
  void setExpanded(bool expanded);
  [[nodiscard]] const QList<ParentReportTemplateTokenChip*>& chips() const { return chips_; }
  [[nodiscard]] AppButton* toggleButton() const { return toggle_; }
  [[nodiscard]] QString title() const;

  static constexpr int kResizeMs = 220;

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuildChips();
  void retranslate();

  std::function<void(ParentReportTemplateToken)> insertToken_;
  bool expanded_ = false;
  StyledText* title_ = nullptr;
  StyledText* hint_ = nullptr;
  QWidget* chipsBox_ = nullptr;
  KitFlowLayout* flow_ = nullptr;
  QList<ParentReportTemplateTokenChip*> chips_;
  AppButton* toggle_ = nullptr;
  QVariantAnimation* resize_ = nullptr;
};

}  // namespace quorvi
