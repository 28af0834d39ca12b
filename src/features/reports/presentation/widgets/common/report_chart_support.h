#pragma once

// The chart canvas shared by the report charts: a Qt Charts view without
// frame, background, legend or margins, whose changes animate over 150 ms,
// linear (unless motion is reduced).

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QChart;
class QChartView;
class QFont;

namespace quorvi::report_chart {

/// A view of a new, bare chart, `height` tall when `height` is above 0.
[[nodiscard]] QChartView* makeView(int height, QWidget* parent);

/// The font of axis titles: the body family at `size`.
[[nodiscard]] QFont axisFont(double size);

/// The muted text colour of axis titles.
[[nodiscard]] QColor mutedColor();

/// Category labels of one axis must differ: equal texts get zero-width
/// spaces appended, which draw nothing.
[[nodiscard]] QString uniqueLabel(const QString& text, int index);

/// Lays `owner` out as one column holding either the empty state with
/// `emptyText`, centred in a box at least `height` tall (null returned), or
/// a new chart view `height` tall.
[[nodiscard]] QChartView* viewOrEmptyState(QWidget* owner, bool empty, QString emptyText, int height);

/// A bar 8 high with rounded ends, filled to `fill` (0..1) from the line's
/// start; colours are read when painting, so they follow the theme.
class FillBar final : public QWidget {
public:
  FillBar(double fill, std::function<QColor()> track, std::function<QColor()> bar, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double fill_;
  std::function<QColor()> track_;
  std::function<QColor()> bar_;
};

}  // namespace quorvi::report_chart
