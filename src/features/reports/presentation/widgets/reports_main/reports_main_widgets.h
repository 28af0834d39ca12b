#pragma once

// Pieces shared by the financial and daily tally tabs.

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace quorvi {

struct HugeIcon;

namespace reports_main {

/// One figure card of a metric grid.
struct Metric {
  QString label;
  QString value;
  const HugeIcon* icon = nullptr;
  QColor color;
};

/// Compact metric cards in a grid of up to 4 columns from 900 of width, 3
/// from 600, otherwise 2, with no more columns than fill the rows best (six
/// cards are 3 + 3), every card as wide as its column.
[[nodiscard]] QWidget* metricWrap(const std::vector<Metric>& metrics, QWidget* parent = nullptr);

/// A grid whose items all take the width of a column; `columnsFor` gives
/// the number of columns for the available width.
[[nodiscard]] QWidget* columnGrid(const std::vector<QWidget*>& items, std::function<int(int width)> columnsFor,
                                  int gap, QWidget* parent = nullptr);

/// `child` on the standard card surface.
[[nodiscard]] QWidget* chartCard(QWidget* child, QWidget* parent = nullptr);

/// A scrolling column for a tab: returns the column's layout; the scroll
/// area is added to `host`'s layout.
[[nodiscard]] QVBoxLayout* scrollingColumn(QWidget* host, QWidget** scrollArea = nullptr);

/// The green of money received.
[[nodiscard]] QColor green();
/// The amber of warnings.
[[nodiscard]] QColor amber();
/// The tertiary colour, the secondary one when the theme has none.
[[nodiscard]] QColor tertiaryOrSecondary();

}  // namespace reports_main
}  // namespace quorvi
