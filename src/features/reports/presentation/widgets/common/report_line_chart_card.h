#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>

class QChartView;

namespace quorvi {

/// One line of a line chart; the chart itself does not draw the name.
struct ReportLineSeries {
  QString name;
  QColor color;
  /// The y value at each point index 0, 1, 2, ...
  QList<double> values;
  /// A dashed line without area fill.
  bool dashed = false;
};

/// What a line chart shows, computed from its inputs alone.
struct ReportLineChartModel {
  struct Line {
    QColor color;
    bool dashed = false;
    /// (index, value) of each point, in order.
    QList<QPointF> points;
    bool operator==(const Line&) const = default;
  };

  /// No labels, or no value of any series differs from 0.
  bool empty = true;
  /// The y axis runs from 0 to this.
  double axisTop = 1.2;
  /// Grid lines and left titles every quarter of the top.
  double gridInterval = 0.3;
  /// The left titles from 0 to the top, bottom first.
  QStringList leftTitles;
  /// The title under each whole x of the drawn range; empty past the labels.
  QStringList bottomTitles;
  QList<Line> lines;

  [[nodiscard]] static ReportLineChartModel of(const QStringList& labels, const QList<ReportLineSeries>& series);
};

/// One or more curved lines over the same labels, with compact axis
/// numbers. It draws no card around itself.
class ReportLineChartCard final : public QWidget {
  Q_OBJECT
public:
  ReportLineChartCard(QStringList labels, QList<ReportLineSeries> series, QString emptyText, int height,
                      QWidget* parent = nullptr);

  [[nodiscard]] const ReportLineChartModel& model() const { return model_; }
  /// Null while the empty state is shown.
  [[nodiscard]] QChartView* chartView() const { return view_; }

  /// The text of a y-axis value: thousands as a whole number and "K"
  /// (1500 gives "2K"), else the whole number; always Western digits.
  [[nodiscard]] static QString compactNumber(double value);

  /// Points of the curve through `points` with the given smoothness,
  /// `perSegment` samples per segment: each segment is a cubic whose
  /// control points follow the neighbours' slope.
  [[nodiscard]] static QList<QPointF> curve(const QList<QPointF>& points, double smoothness, int perSegment = 12);

  static constexpr double kSmoothness = 0.25;
  static constexpr qreal kLineWidth = 2.5;
  /// The dot of a series with a single point.
  static constexpr qreal kSinglePointSize = 10;

private:
  void restyle();

  ReportLineChartModel model_;
  QChartView* view_ = nullptr;
};

}  // namespace quorvi
