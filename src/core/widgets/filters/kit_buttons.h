#pragma once

#include "core/theme/app_text_style.h"
#include "core/widgets/filters/kit_icon.h"

#include <QAbstractButton>

#include <functional>

namespace quorvi {

class AppTheme;

/// A painted button with the hover and press layers of the theme; the base
/// of the kit's small buttons. Without an action it is disabled.
class KitPressable : public QAbstractButton {
  Q_OBJECT
public:
  explicit KitPressable(QWidget* parent = nullptr);

  /// The action run on every click; an empty one disables the button.
  void setOnTap(std::function<void()> onTap);
  [[nodiscard]] bool hasOnTap() const { return static_cast<bool>(onTap_); }

protected:
  /// 0 at rest, 0.08 hovered or focused, 0.12 pressed: the opacity of the
  /// state layer in the content colour.
  [[nodiscard]] double stateLayerOpacity() const;
  void changeEvent(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  std::function<void()> onTap_;
  bool hovered_ = false;
};

/// A text button drawn in one colour role (the reset and clear-all actions
/// of the filter kit).
class KitTextButton final : public KitPressable {
  Q_OBJECT
public:
  using ColorOf = std::function<QColor(const AppTheme&)>;
  using StyleOf = std::function<AppTextStyle(const AppTheme&)>;

  KitTextButton(const QString& label, ColorOf color, StyleOf style, QSize minimum,
                int horizontalPadding, QWidget* parent = nullptr);

  void setLabel(const QString& label);
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QFont labelFont() const;

  ColorOf color_;
  StyleOf style_;
  QSize minimum_;
  int padding_;
};

/// A round icon button (a close cross, a clear mark) with a tooltip.
class KitIconButton final : public KitPressable {
  Q_OBJECT
public:
  using ColorOf = std::function<QColor(const AppTheme&)>;

  KitIconButton(KitIcon icon, qreal iconSize, ColorOf color, int extent, QWidget* parent = nullptr);

  [[nodiscard]] QSize sizeHint() const override { return {extent_, extent_}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  KitIcon icon_;
  qreal iconSize_;
  ColorOf color_;
  int extent_;
};

/// The toolkit's localised tooltips of the standard close and delete
/// buttons.
[[nodiscard]] QString kitCloseTooltip();
[[nodiscard]] QString kitDeleteTooltip();

}  // namespace quorvi
