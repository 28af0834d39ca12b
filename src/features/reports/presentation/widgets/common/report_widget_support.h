#pragma once

// Small shared pieces of the report components: the language of a widget,
// fonts and colours of the current theme, and a tappable area.

#include "core/theme/app_theme.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/auto_quorvi_icon.h"
#include "core/widgets/illustrations/auto_quorvi_material_icon.h"

#include <QAbstractButton>

#include <QColor>
#include <QWidget>

#include <functional>

namespace quorvi::report_ui {

/// English when the widget shows the English localisations.
[[nodiscard]] bool isEnglish(const QWidget* widget);
/// "ar" or "en".
[[nodiscard]] QString languageCode(const QWidget* widget);
[[nodiscard]] inline const AppColorScheme& scheme() { return AppTheme::current().scheme; }
[[nodiscard]] inline QColor alpha(QColor color, double a) {
  color.setAlphaF(float(a));
  return color;
}

/// A Material icon (or the brand glyph standing for it) in `color`, which is
/// asked for again after every theme switch.
[[nodiscard]] AutoQuorviMaterialIcon* materialIcon(const MaterialIcon& icon, qreal size, StyledText::ColorFn color,
                                                   QWidget* parent = nullptr);
/// As materialIcon(), for a Huge icon.
[[nodiscard]] AutoQuorviIcon* hugeIcon(const HugeIcon& icon, StyledText::ColorFn color, qreal size,
                                       QWidget* parent = nullptr);

/// A one-line (or `maxLines`) text in the body family at `size` and `weight`.
[[nodiscard]] StyledText* text(const QString& value, double size, int weight, StyledText::ColorFn color,
                               int maxLines = 1, QWidget* parent = nullptr);

/// A container that calls `onTap` on a left click inside it and paints a
/// pressed and hovered wash with `radius` corners. Without an action it
/// ignores the pointer.
class TapArea : public QWidget {
  Q_OBJECT
public:
  explicit TapArea(qreal radius, QWidget* parent = nullptr);
  void setOnTap(std::function<void()> onTap);
  [[nodiscard]] bool isTappable() const { return static_cast<bool>(onTap_); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  qreal radius_;
  std::function<void()> onTap_;
  bool hovered_ = false;
  bool pressed_ = false;
};

/// A chevron button of the navigators: 18 across in the primary colour, or
/// in the on-surface colour at 0.3 and ignoring taps while disabled.
class NavButton : public QAbstractButton {
  Q_OBJECT
public:
  NavButton(const MaterialIcon& icon, std::function<void()> onTap, QWidget* parent = nullptr);
  [[nodiscard]] QColor iconColor() const;
  [[nodiscard]] const MaterialIcon& icon() const { return icon_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  MaterialIcon icon_;
};

/// The framed strip of the navigators and the period selector: the card
/// surface, an outline-variant border at 0.5 and 12 corners.
class ControlFrame : public QWidget {
  Q_OBJECT
public:
  explicit ControlFrame(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quorvi::report_ui
