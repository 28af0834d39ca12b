#pragma once

// The chart canvas shared by the report charts: a Qt Charts view without
// frame, background, legend or margins, whose changes animate over 150 ms,
// linear (unless motion is reduced).

#include <QColor>
#include <QString>
#include <QWidget>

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

/// A box at least `height` tall holding `child` centred.
[[nodiscard]] QWidget* centredBox(QWidget* child, int height, QWidget* parent);

}  // namespace quorvi::report_chart
