#pragma once

// Offered for reuse by other features.

#include "core/widgets/illustrations/quorvi_icon.h"

#include <QColor>
#include <QString>
#include <QAbstractButton>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace quorvi {

struct HugeIcon;

/// One shortcut card: the wide desktop card (icon square beside the label)
/// or the compact tile (icon square above a centred label). It is one
/// button for accessibility, named by its label. A press shrinks the card;
/// releasing over it runs the action, releasing elsewhere does not.
class QuickActionCard final : public QAbstractButton {
  Q_OBJECT

public:
  /// The card's configuration; immutable once the card is built.
  struct Config {
    /// Finds the brand glyph, or is drawn itself when none stands for it.
    const HugeIcon* icon = nullptr;
    QString label;
    std::function<void()> action;
    /// 0: shown at once; above 0: fades and slides in after this delay.
    int entryDelayMs = 0;
    QColor accentColor;
    /// Overrides the glyph found from the icon.
    std::optional<QuorviGlyph> glyph;
    bool desktopStyle = false;
    /// The card's width in logical pixels (the desktop style gets one).
    std::optional<qreal> width;
  };

  static constexpr qreal kPressedScale = 0.96;
  static constexpr int kPressMs = 160;
  static constexpr int kHoverMs = 180;
  static constexpr int kEntryMs = 360;
  /// Room on each side of the card, inside the widget, for its shadow.
  static constexpr qreal kShadowRoom = 8;

  explicit QuickActionCard(Config config, QWidget* parent = nullptr);
  ~QuickActionCard() override;

  [[nodiscard]] const Config& config() const { return config_; }
  [[nodiscard]] bool isHovered() const { return hovered_; }
  [[nodiscard]] bool isPressed() const { return isDown(); }
  /// The glyph drawn in the icon square, or none when the icon is drawn.
  [[nodiscard]] std::optional<QuorviGlyph> drawnGlyph() const;
  /// The current drawing scale (1 at rest, 0.96 pressed, animated between).
  [[nodiscard]] qreal currentScale() const { return scale_; }
  /// The entry animation's progress (0 invisible, 1 in place).
  [[nodiscard]] qreal entryProgress() const { return entry_; }
  /// The hover emphasis (0 at rest, 1 hovered, animated between).
  [[nodiscard]] qreal hoverProgress() const { return hover_; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  [[nodiscard]] bool hitButton(const QPoint& pos) const override;

private:
  [[nodiscard]] QRectF cardBox() const;
  void animatePress(bool pressed);
  void startEntry();
  void setHovered(bool hovered);
  void paintDesktopCard(QPainter& painter, const QRectF& box);
  void paintCompactTile(QPainter& painter, const QRectF& box);
  void paintIconSquare(QPainter& painter, const QRectF& square, qreal glyphSize);

  Config config_;
  bool hovered_ = false;
  qreal scale_ = 1.0;
  qreal hover_ = 0.0;
  qreal entry_ = 1.0;
  QVariantAnimation* scaleAnimation_ = nullptr;
  QVariantAnimation* hoverAnimation_ = nullptr;
  QVariantAnimation* entryAnimation_ = nullptr;
};

}  // namespace quorvi
