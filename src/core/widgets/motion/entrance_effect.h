#pragma once

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QPointer>

#include <functional>

class QWidget;

namespace quorvi {

/// How a view enters: a fade from transparent and a growth from `fromScale`
/// to full size around its centre, each with its own duration and curve.
struct EntranceSpec {
  int fadeMs = 180;
  QEasingCurve fadeCurve = QEasingCurve::Linear;
  int scaleMs = 260;
  double fromScale = 0.94;
  QEasingCurve scaleCurve = QEasingCurve::OutCubic;
};

/// Plays an entrance on a widget and its children by drawing them through a
/// graphics effect; the effect removes itself at the end. With reduce-motion
/// on, nothing is played and the widget shows at once.
class EntranceEffect final : public QGraphicsEffect {
  Q_OBJECT
public:
  /// Starts the entrance on `target`; null when none was started (reduce
  /// motion). `onDone` runs when it ends (at once when none was started).
  static EntranceEffect* play(QWidget* target, const EntranceSpec& spec,
                              std::function<void()> onDone = {});

  [[nodiscard]] qreal opacity() const { return opacity_; }
  [[nodiscard]] qreal scale() const { return scale_; }

  /// Opacity and scale of a spec `elapsedMs` after the start (pure).
  [[nodiscard]] static qreal opacityAt(const EntranceSpec& spec, int elapsedMs);
  [[nodiscard]] static qreal scaleAt(const EntranceSpec& spec, int elapsedMs);

protected:
  void draw(QPainter* painter) override;

private:
  explicit EntranceEffect(QObject* parent) : QGraphicsEffect(parent) {}
  void setValues(qreal opacity, qreal scale);

  qreal opacity_ = 0.0;
  qreal scale_ = 1.0;
};

}  // namespace quorvi
