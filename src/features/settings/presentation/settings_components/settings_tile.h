#pragma once

#include "core/widgets/illustrations/quorvi_icon.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace quorvi {

struct HugeIcon;
class StyledText;

/// One row of a settings card: a leading picture (a brand glyph, or the
/// icon on a tinted rounded square), the title with an optional subtitle,
/// and at the end edge the trailing element or, without one, a chevron
/// pointing to the end edge. The whole row is the tap target.
class SettingsTile final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    /// Required; an icon of the general icon set.
    const HugeIcon* icon = nullptr;
    QString title;
    /// Empty for none.
    QString subtitle;
    /// Replaces the chevron; the tile takes it.
    QWidget* trailing = nullptr;
    std::function<void()> onTap;
    /// Colours the icon and the title; without it the icon is primary and
    /// the title on-surface.
    std::optional<QColor> color;
    /// Drawn in place of the icon.
    std::optional<QuorviGlyph> glyph;
  };

  static constexpr int kLeadingSize = 34;
  static constexpr int kIconSize = 19;
  static constexpr int kBoxRadius = 10;

  explicit SettingsTile(Config config, QWidget* parent = nullptr);

  /// The brand glyph a tile shows: `glyph` when given; otherwise, only
  /// without an accent colour, the glyph paired with `icon`; else none.
  [[nodiscard]] static std::optional<QuorviGlyph> leadingGlyphFor(const HugeIcon& icon,
                                                                  const std::optional<QColor>& color,
                                                                  const std::optional<QuorviGlyph>& glyph);

  [[nodiscard]] const HugeIcon& icon() const { return *config_.icon; }
  [[nodiscard]] std::optional<QuorviGlyph> leadingGlyph() const;
  [[nodiscard]] QString title() const;
  [[nodiscard]] QString subtitle() const;
  /// The icon's colour (accent or primary) and the title's.
  [[nodiscard]] QColor accentColor() const;
  [[nodiscard]] QColor titleColor() const;
  [[nodiscard]] QWidget* trailing() const { return trailing_; }
  /// Null when a trailing element is shown.
  [[nodiscard]] QWidget* chevron() const { return chevron_; }
  /// The chevron points to the end edge: left under right to left.
  [[nodiscard]] bool chevronPointsLeft() const { return chevron_ != nullptr && layoutDirection() == Qt::RightToLeft; }
  [[nodiscard]] bool isTappable() const { return static_cast<bool>(config_.onTap); }

  void setIcon(const HugeIcon& icon);
  void setTitle(const QString& title);
  void setSubtitle(const QString& subtitle);
  /// Replaces the trailing element (the old one is deleted); null brings
  /// the chevron back.
  void setTrailing(QWidget* trailing);
  void setOnTap(std::function<void()> onTap);
  void setColor(std::optional<QColor> color);

  /// What a tap does.
  void tap();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void nameTrailing();
  void placeTrailing();

  Config config_;
  QHBoxLayout* row_;
  QWidget* leading_;
  StyledText* title_;
  StyledText* subtitle_;
  QPointer<QWidget> trailing_;
  QPointer<QWidget> chevron_;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace quorvi
