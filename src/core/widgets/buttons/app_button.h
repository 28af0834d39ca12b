#pragma once

#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/icons/material_icon.h"

#include <QColor>
#include <QPushButton>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace quorvi {

class Shimmer;

enum class AppButtonVariant { primary, outlined, text, danger };
enum class AppButtonSize { sm, md, lg };

/// The icon of a button: a Material icon-font glyph or a stroke icon drawn
/// from vector path data.
class AppButtonIcon {
public:
  AppButtonIcon() = default;
  AppButtonIcon(const MaterialIcon& icon) : material_(icon) {}  // NOLINT: implicit on purpose
  AppButtonIcon(const HugeIcon& icon) : huge_(&icon) {}         // NOLINT: implicit on purpose

  [[nodiscard]] bool isNull() const { return !material_ && huge_ == nullptr; }
  [[nodiscard]] const std::optional<MaterialIcon>& material() const { return material_; }
  [[nodiscard]] const HugeIcon* huge() const { return huge_; }

  /// Paints the icon centred in `rect` at `size` px in `color`.
  void paint(QPainter& painter, const QRectF& rect, qreal size, const QColor& color,
             Qt::LayoutDirection direction) const;

private:
  std::optional<MaterialIcon> material_;
  const HugeIcon* huge_ = nullptr;
};

/// The standard button of every screen: four variants, three sizes, an
/// optional icon before the label and a busy state in which the label
/// shimmers. It is disabled while loading or without an `onPressed`
/// callback; a disabled button ignores presses and keys.
///
/// A QPushButton, so it takes focus, answers Space / Enter, can be a dialog's
/// default button and reports `clicked`; `onPressed` runs on every click.
class AppButton : public QPushButton {
  Q_OBJECT
public:
  explicit AppButton(const QString& label = {}, AppButtonVariant variant = AppButtonVariant::primary,
                     AppButtonSize size = AppButtonSize::md, QWidget* parent = nullptr);
  ~AppButton() override;

  [[nodiscard]] QString label() const { return text(); }
  void setLabel(const QString& label);

  [[nodiscard]] AppButtonVariant variant() const { return variant_; }
  void setVariant(AppButtonVariant variant);

  [[nodiscard]] AppButtonSize buttonSize() const { return size_; }
  void setButtonSize(AppButtonSize size);

  /// Absent (empty function) makes the button disabled.
  void setOnPressed(std::function<void()> onPressed);
  [[nodiscard]] bool hasOnPressed() const { return static_cast<bool>(onPressed_); }

  [[nodiscard]] bool isLoading() const { return loading_; }
  void setLoading(bool loading);

  [[nodiscard]] const AppButtonIcon& buttonIcon() const { return icon_; }
  void setButtonIcon(const AppButtonIcon& icon);

  [[nodiscard]] bool isFullWidth() const { return fullWidth_; }
  void setFullWidth(bool fullWidth);

  /// The label's colour of an outlined or text button (invalid: the theme's
  /// primary), as a refusal drawn in the error colour.
  void setAccent(const QColor& accent);

  /// True when neither loading nor without a callback.
  [[nodiscard]] bool isInteractive() const { return !loading_ && onPressed_; }
  /// Without a callback and not loading: drawn in the neutral disabled look
  /// (a loading button keeps its colours and shimmers instead).
  [[nodiscard]] bool looksDisabled() const { return !loading_ && !onPressed_; }

  // The measures of each size.
  [[nodiscard]] static int heightFor(AppButtonSize size);
  [[nodiscard]] static int iconSizeFor(AppButtonSize size);
  [[nodiscard]] static int horizontalPaddingFor(AppButtonSize size);
  /// "bodyMedium", "bodyLarge" or "titleMedium".
  [[nodiscard]] static const char* textRoleFor(AppButtonSize size);

  /// The colours the button paints now (for tests and the gallery); the
  /// label's also paints the icon.
  [[nodiscard]] QColor backgroundColor() const;
  [[nodiscard]] QColor labelColor() const;
  /// Invalid when the variant has no border.
  [[nodiscard]] QColor borderColor() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr int kRadius = 12;
  static constexpr int kIconGap = 8;
  static constexpr int kLabelWeight = 600;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void updateEnabled();
  void updateSizePolicy();
  [[nodiscard]] QFont labelFont() const;

  AppButtonVariant variant_;
  AppButtonSize size_;
  std::function<void()> onPressed_;
  bool loading_ = false;
  AppButtonIcon icon_;
  bool fullWidth_ = false;
  QColor accent_;
  bool hovered_ = false;
  Shimmer* shimmer_ = nullptr;
};

}  // namespace quorvi
