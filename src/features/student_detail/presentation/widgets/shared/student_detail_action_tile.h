#pragma once

#include "core/widgets/illustrations/quorvi_icon.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

namespace quorvi {

class StyledText;

/// A tappable tile tinted and outlined with the glyph's tone: the glyph in a
/// small box of the card surface, the title (one line) and, when given, the
/// subtitle under it. A tap (mouse, Enter or Space) calls the action.
class StudentDetailActionTile final : public QWidget {
  Q_OBJECT
public:
  StudentDetailActionTile(QuorviGlyph glyph, const QString& title, const QString& subtitle,
                          std::function<void()> onTap, QWidget* parent = nullptr);

  [[nodiscard]] QuorviGlyph glyph() const { return glyph_; }
  [[nodiscard]] StyledText* titleText() const { return title_; }
  /// Null when no subtitle is shown.
  [[nodiscard]] StyledText* subtitleText() const { return subtitle_; }
  /// Calls the action, as a tap does.
  void activate();

  /// The title's colour: the tone in light mode, on-surface in dark mode.
  [[nodiscard]] static QColor titleColorFor(QuorviGlyph glyph, const AppColorScheme& scheme);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QuorviGlyph glyph_;
  std::function<void()> onTap_;
  StyledText* title_ = nullptr;
  StyledText* subtitle_ = nullptr;
  bool pressed_ = false;
};

}  // namespace quorvi
