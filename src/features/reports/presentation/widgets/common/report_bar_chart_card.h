#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QBarSeries;
class QChartView;

namespace quorvi {

/// What a bar chart shows, computed from its inputs alone.
struct ReportBarChartModel {
  struct Bar {
    double value = 0;
    bool highlighted = false;
    /// Empty when the bar has no label.
    QString label;
    bool operator==(const Bar&) const = default;
  };

  /// No values, or every value 0: the empty state instead of a chart.
  bool empty = true;
  /// The top of the value axis.
  double axisTop = 1;
  QList<Bar> bars;

  [[nodiscard]] static ReportBarChartModel of(const QStringList& labels, const QList<double>& values,
                                              int highlightIndex);
};

/// One bar per period, the bar at `highlightIndex` in the primary colour and
/// the others in its faint tint, with the period labels under the bars. It
/// draws no card around itself.
class ReportBarChartCard final : public QWidget {
  Q_OBJECT
public:
  ReportBarChartCard(QStringList labels, QList<double> values, int highlightIndex, QString emptyText,
                     int height = 160, QWidget* parent = nullptr);

  [[nodiscard]] const ReportBarChartModel& model() const { return model_; }
  /// Null while the empty state is shown.
  [[nodiscard]] QChartView* chartView() const { return view_; }

  /// The fill of a bar: the primary colour when highlighted, else its tint.
  [[nodiscard]] static QColor barColor(const ReportBarChartModel::Bar& bar);

  static constexpr qreal kBarWidth = 18;
  static constexpr qreal kBarRadius = 4;

private:
  void restyle();

  ReportBarChartModel model_;
  QChartView* view_ = nullptr;
  QBarSeries* series_ = nullptr;
};

}  // namespace quorvi
