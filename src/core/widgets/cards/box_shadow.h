#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <functional>

class QPainter;
class QWidget;

namespace quorvi {

/// One blurred shadow below a rounded box.
struct BoxShadow {
  QColor color;
  QPointF offset;
  qreal blur = 0;
  bool operator==(const BoxShadow&) const = default;
};

using BoxShadows = QList<BoxShadow>;

/// Paints box shadows (a rounded rectangle in the shadow colour, moved by the
/// offset and blurred by the blur radius). Blurred pictures are cached by
/// size, radius, blur and colour.
class BoxShadowPainter final {
public:
  BoxShadowPainter() = delete;
  static void paint(QPainter& painter, const QRectF& box, qreal radius, const BoxShadows& shadows);
  /// How far a shadow reaches beyond the box on each side.
  [[nodiscard]] static qreal reach(const BoxShadow& shadow);
};

/// Draws a widget's shadows onto its parent, under the widget and outside
/// its bounds, as a toolkit shadow would: the widget keeps its size, and the
/// shadow shows in the space around it. The parent must not paint an opaque
/// background of its own over its children's area in its paint event.
class BoxShadowCaster final : public QObject {
  Q_OBJECT
public:
  /// `shadows` is asked at every paint, so theme changes follow at once.
  /// `box` gives the shadowed box in the widget's coordinates (the whole
  /// widget when empty).
  BoxShadowCaster(QWidget* target, qreal radius, std::function<BoxShadows()> shadows,
                  std::function<QRectF()> box = {});

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void attachTo(QWidget* parent);
  void repaintAround(const QRect& geometry);
  [[nodiscard]] QRectF boxInParent() const;

  QPointer<QWidget> target_;
  QPointer<QWidget> parent_;
  qreal radius_;
  std::function<BoxShadows()> shadows_;
  std::function<QRectF()> box_;
};

}  // namespace quorvi
