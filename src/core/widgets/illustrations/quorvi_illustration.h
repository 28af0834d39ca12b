#pragma once

#include "core/theme/app_color_scheme.h"
#include "core/widgets/illustrations/quorvi_illustration_scenes.h"

#include <QPixmap>
#include <QWidget>

namespace quorvi {

/// Shows one illustration scene, `width` logical pixels wide and three
/// quarters of that high, in the palette of the theme's brightness. A
/// decoration: left out of accessibility.
class QuorviIllustration final : public QWidget {
  Q_OBJECT

public:
  QuorviIllustration(QuorviScene scene, qreal width, QWidget* parent = nullptr);

  [[nodiscard]] QuorviScene scene() const { return scene_; }
  [[nodiscard]] QSize sizeHint() const override;

  /// The scene's resolved document for a brightness, built once per pair and
  /// kept for the life of the process (the returned reference stays valid).
  [[nodiscard]] static const QString& svgFor(QuorviScene scene, AppBrightness brightness);
  /// How many resolved documents the cache holds.
  [[nodiscard]] static int cachedDocumentCount();

  /// Paints the scene scaled uniformly to fit `rect`, centred in it.
  static void paintScene(QPainter& painter, const QRectF& rect, QuorviScene scene,
                         AppBrightness brightness);

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QuorviScene scene_;
  qreal width_;
  // The picture as last drawn, so repaints do not render the vectors again.
  QPixmap picture_;
  AppBrightness pictureBrightness_ = AppBrightness::light;
};

}  // namespace quorvi
