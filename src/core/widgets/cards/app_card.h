#pragma once

#include "core/theme/app_color_scheme.h"
#include "core/widgets/cards/box_shadow.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;
class QVariantAnimation;

namespace quorvi {

/// The standard card: the card surface, a 1 px outline-variant border, radius
/// 16 and the resting shadow; the content sits within `padding`. With an
/// `onTap` the whole card is a tap target (mouse, Enter or Space) that shows
/// a ripple; without one it does not react.
class AppCard : public QWidget {
  Q_OBJECT
public:
  explicit AppCard(QWidget* child = nullptr, QMargins padding = QMargins(16, 16, 16, 16),
                   std::function<void()> onTap = {}, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* child() const { return child_; }
  /// Replaces the content (the old one is deleted).
  void setChild(QWidget* child);
  [[nodiscard]] QMargins padding() const;
  void setPadding(QMargins padding);
  void setOnTap(std::function<void()> onTap);
  [[nodiscard]] bool isTappable() const { return static_cast<bool>(onTap_); }

  /// The standard shadow of every card-like surface.
  [[nodiscard]] static BoxShadows restingShadow(const AppColorScheme& scheme);

  static constexpr int kRadius = 16;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void startRipple(QPointF center);

  QPointer<QWidget> child_;
  QVBoxLayout* layout_;
  std::function<void()> onTap_;
  bool pressed_ = false;
  QPointF rippleCenter_;
  qreal rippleProgress_ = 0.0;
  qreal rippleOpacity_ = 0.0;
  QVariantAnimation* ripple_ = nullptr;
};

/// The lighter shadow of the ID-card sheet thumbnails.
struct AppCardShadow {
  [[nodiscard]] static BoxShadows of(const AppColorScheme& scheme);
};

}  // namespace quorvi
