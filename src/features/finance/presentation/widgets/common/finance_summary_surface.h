/*
 * Declares a panel that holds its metrics as plain values and lays their cells out again when its
 * width changes the column count. The breakpoint and gaps are public constants, and columnsFor is
 * static, so a layout can be worked out without an instance.
 */
#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;

namespace quorvi {

class MoneyText;

struct FinanceSummaryMetricData {
  QString label;
  qint64 amount = 0;
  QString currency;
  bool emphasized = false;
  // Compares all four fields, so two metrics that differ just in emphasized are unequal.
  friend bool operator==(const FinanceSummaryMetricData&, const FinanceSummaryMetricData&) = default;
};

/// A titled panel of labelled amounts: one row of metrics from 720 px on,
/// two to a row below.
class FinanceSummarySurface : public QWidget {
  Q_OBJECT
public:
  FinanceSummarySurface(const QString& title, std::vector<FinanceSummaryMetricData> metrics,
                        QWidget* parent = nullptr);

  static constexpr int kWideBreakpoint = 720;
  static constexpr int kColumnGap = 20;
  static constexpr int kRowGap = 16;

  /// Metric columns at `width`.
  [[nodiscard]] static int columnsFor(int width, int metricCount);
  // Returns the stored count, which starts at 0, and computes nothing from the current width.
  [[nodiscard]] int columns() const { return columns_; }
  [[nodiscard]] const std::vector<FinanceSummaryMetricData>& metrics() const { return metrics_; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void relayout();

  std::vector<FinanceSummaryMetricData> metrics_;
  QLabel* title_ = nullptr;
  std::vector<QWidget*> cells_;
  int columns_ = 0;
};

}  // namespace quorvi
