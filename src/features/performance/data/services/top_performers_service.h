#pragma once

#include "features/performance/domain/performance_results.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace quorvi {

class PerformancePeriodDataSource;

/// One student of the top-performers list.
struct TopPerformerEntry {
  QString studentId;
  StudentPerformanceResult result;

  friend bool operator==(const TopPerformerEntry&, const TopPerformerEntry&) = default;
};

/// The five best rankable students of a date range.
class TopPerformersService final {
public:
  explicit TopPerformersService(const PerformancePeriodDataSource& source) : source_(source) {}

  /// Best first; students without enough rated lessons are never listed.
  /// Errors of the reads pass unchanged.
  [[nodiscard]] std::vector<TopPerformerEntry> compute(const QDateTime& from, const QStringList& studentIds,
                                                       const QDateTime& to) const;

private:
  const PerformancePeriodDataSource& source_;
};

}  // namespace quorvi
