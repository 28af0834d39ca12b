#pragma once

// The two charts the month report pages show, made from plain figures.
#include <QColor>
#include <QString>

#include <vector>

class QWidget;

namespace quorvi {

/// One share of the expenses donut, in legend order.
struct ReportPageSlice {
  QString label;
  double value = 0;
  QColor color;
  friend bool operator==(const ReportPageSlice&, const ReportPageSlice&) = default;
};

/// The figures of a collection card: base-currency sums and their rate.
struct ReportPageCollection {
  double rate = 0;
  qint64 required = 0;
  qint64 collected = 0;
  qint64 remaining = 0;
  QString currency;
  friend bool operator==(const ReportPageCollection&, const ReportPageCollection&) = default;
};

/// The donut with `total` and `currency` in its hole; `emptyText` when the
/// slices add up to nothing.
[[nodiscard]] QWidget* reportPageDonut(const std::vector<ReportPageSlice>& slices, qint64 total,
                                       const QString& currency, const QString& emptyText, QWidget* parent);
/// The collection card with the page's labels in the widget's language; a
/// card of another currency than the base one names it in its title.
[[nodiscard]] QWidget* reportPageCollectionCard(const ReportPageCollection& figures, bool english, QWidget* parent,
                                                bool namesCurrency = false);

}  // namespace quorvi
