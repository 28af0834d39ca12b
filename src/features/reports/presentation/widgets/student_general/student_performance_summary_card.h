#pragma once

#include "features/performance/domain/performance_results.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;

namespace quorvi {

/// The general report's performance card: the score of all time or of one
/// month out of 100 with its category and trend, the components behind it,
/// and a picker of the period. A missing result shows a progress ring, or,
/// when its computation failed (`unavailable`), the not-enough-data sentence.
class StudentPerformanceSummaryCard final : public QWidget {
  Q_OBJECT
public:
  StudentPerformanceSummaryCard(std::optional<StudentPerformanceResult> result,
                                std::optional<QDateTime> selectedMonth, std::vector<QDateTime> months,
                                std::function<void(std::optional<QDateTime>)> onChanged, bool unavailable = false,
                                QWidget* parent = nullptr);

  [[nodiscard]] QComboBox* periodPicker() const { return picker_; }
  [[nodiscard]] bool isWaiting() const { return waiting_; }
  /// "↑ 12%", "↓ 12%", or empty for a flat or missing trend.
  [[nodiscard]] static QString trendText(const std::optional<PerformanceTrend>& trend, QStringView languageCode);

private:
  QComboBox* picker_ = nullptr;
  bool waiting_ = false;
};

}  // namespace quorvi
