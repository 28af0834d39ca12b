#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QObject>
#include <QPointer>

class QWidget;
class QVariantAnimation;

namespace quorvi {

/// The sliding gradient of a shimmer: a shape painted with it shows a base
/// colour with a brighter band sweeping across from left to right (in both
/// languages) once every 1.5 s, without end, while the widget is shown.
/// With reduce-motion on, the band stands still in the middle.
///
/// The target widget paints its shape with `brush(rect)`; the shimmer
/// repaints the widget as the band moves.
class Shimmer final : public QObject {
  Q_OBJECT
public:
  Shimmer(QWidget* target, QColor base, QColor highlight);

  void setColors(QColor base, QColor highlight);
  [[nodiscard]] QColor base() const { return base_; }
  [[nodiscard]] QColor highlight() const { return highlight_; }

  /// The gradient for a shape whose box is `rect`, at the current phase.
  [[nodiscard]] QLinearGradient gradient(const QRectF& rect) const;
  /// The gradient at phase `t` in [0, 1] (0: band just before the left edge,
  /// 1: just past the right edge).
  [[nodiscard]] static QLinearGradient gradientAt(const QRectF& rect, qreal t, QColor base,
                                                  QColor highlight);

  [[nodiscard]] qreal phase() const { return phase_; }
  [[nodiscard]] bool isRunning() const;

  static constexpr int kPeriodMs = 1500;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void start();
  void stop();

  QPointer<QWidget> target_;
  QColor base_;
  QColor highlight_;
  qreal phase_ = 0.5;
  QVariantAnimation* sweep_ = nullptr;
};

}  // namespace quorvi
