#pragma once

#include "features/performance/domain/performance_dashboard.h"

#include <QFuture>
#include <QString>

#include <map>
#include <memory>

namespace quorvi {

/// The finished performance dashboards of a reports state holder by period
/// key (never trimmed), and the computations running for a key: at most
/// one per key, which later callers of that key wait for.
class PerformanceReportCache final {
public:
  using Dashboard = std::shared_ptr<const PerformanceDashboard>;

  /// The cached dashboard of the key, or null.
  [[nodiscard]] Dashboard cached(const QString& key) const;
  void store(const QString& key, Dashboard dashboard);

  /// The computation running for the key, if any.
  [[nodiscard]] const QFuture<void>* inFlight(const QString& key) const;
  /// Enters a computation for the key; returns its id.
  int begin(const QString& key, QFuture<void> done);
  /// Removes the key's entry when it is still the computation `id`.
  void end(const QString& key, int id);

private:
  struct Running {
    int id = 0;
    QFuture<void> done;
  };
  std::map<QString, Dashboard> dashboards_;
  std::map<QString, Running> running_;
  int nextId_ = 0;
};

}  // namespace quorvi
