#pragma once

#include "core/widgets/cards/styled_text.h"
#include "core/widgets/icons/material_icon.h"

#include <QWidget>

#include <functional>

namespace quorvi {

struct AppColorScheme;
struct AppTextStyle;
struct AppTextTheme;

/// A Material icon drawn at a fixed size in a colour of the current theme.
class SessionFormIcon final : public QWidget {
  Q_OBJECT
public:
  SessionFormIcon(const MaterialIcon& icon, int size, StyledText::ColorFn color, QWidget* parent = nullptr);

  [[nodiscard]] const MaterialIcon& icon() const { return icon_; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  MaterialIcon icon_;
  int size_;
  StyledText::ColorFn color_;
};

/// A rounded box of the stepper's pages: fill and border from the theme,
/// the content in its own layout; with `onTap` the whole box reacts to a
/// click, Enter or Space.
class SessionFormTile final : public QWidget {
  Q_OBJECT
public:
  struct Look {
    StyledText::ColorFn fill;
    StyledText::ColorFn border;
    double borderWidth = 1;
    double radius = 14;
  };

  SessionFormTile(Look look, std::function<void()> onTap = {}, QWidget* parent = nullptr);

  [[nodiscard]] bool isTappable() const { return static_cast<bool>(onTap_); }
  /// Runs the tap action, as a click would.
  void tap();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

private:
  Look look_;
  std::function<void()> onTap_;
  bool keyboardFocus_ = false;
};

/// A text in a role of the text theme and a colour of the scheme; wraps
/// unless `maxLines` says otherwise.
[[nodiscard]] StyledText* sessionFormText(const QString& text, AppTextStyle AppTextTheme::*role,
                                          QColor AppColorScheme::*color, int weight = 0, int maxLines = 0);

/// A choice card's look: `selectedFill` with a 2-unit primary border when
/// selected, else the lowest surface with a 1-unit outline at 50 %.
[[nodiscard]] SessionFormTile::Look sessionFormChoiceLook(bool selected, StyledText::ColorFn selectedFill);

/// A 1-pixel line in the outline-variant colour.
[[nodiscard]] QWidget* sessionFormDivider(QWidget* parent);

/// `row` (a line of chips) in a strip that scrolls sideways.
[[nodiscard]] QWidget* sessionFormChipStrip(QWidget* row, QWidget* parent);

}  // namespace quorvi
