#pragma once

#include "features/sessions/domain/session.h"

#include <QPointF>
#include <QWidget>

#include <vector>

class QVariantAnimation;

namespace quorvi {

/// The line of a private student's lesson scores over one month, drawn with
/// QPainter: y from 0 to 5 with dashed lines at every whole value, one point
/// per scored lesson with time in the reading direction (the oldest at the
/// right end in right-to-left layout). Takes no space below two points.
class PrivateScoreChart final : public QWidget {
  Q_OBJECT
public:
  explicit PrivateScoreChart(std::vector<Session> lessons, QWidget* parent = nullptr);

  /// The lessons with a performance score, oldest first.
  [[nodiscard]] static std::vector<Session> scored(const std::vector<Session>& lessons);

  void setLessons(std::vector<Session> lessons);
  [[nodiscard]] const std::vector<Session>& points() const { return points_; }
  /// "4/5, 5/5, …" in time order, digits localised.
  [[nodiscard]] QString accessibleValue() const;
  /// Where each point is drawn in the chart's own coordinates, oldest first.
  [[nodiscard]] std::vector<QPointF> pointPositions() const;
  /// The plot's rectangle (inside the axis labels).
  [[nodiscard]] QRectF plotRect() const;
  /// True when the y labels stand on the right (right-to-left layout).
  [[nodiscard]] bool yLabelsOnRight() const { return layoutDirection() == Qt::RightToLeft; }

  [[nodiscard]] QSize sizeHint() const override { return {320, 230}; }
  [[nodiscard]] QSize minimumSizeHint() const override { return {160, 230}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void refresh();
  [[nodiscard]] QString lang() const;

  std::vector<Session> points_;
  std::vector<double> from_;
  double progress_ = 1.0;
  QVariantAnimation* animation_ = nullptr;
  QString title_;
};

}  // namespace quorvi
