#pragma once

#include "core/database/database_connection.h"
#include "features/performance/domain/performance_dashboard.h"

#include <QDateTime>
#include <QString>

#include <deque>
#include <memory>
#include <optional>

namespace quorvi {

/// The account's last computed performance dashboards, shared by every
/// reports page of the account, so that reopening the reports does not
/// compute a period again while nothing it reads has changed. An entry is
/// given back only while the account's file holds what it held when the
/// computation was asked for (its content stamp) and before the dashboard's
/// own validity ends. Used on the account's UI thread.
class PerformanceDashboardMemo final {
public:
  using Dashboard = std::shared_ptr<const PerformanceDashboard>;
  using Stamp = DatabaseConnection::ContentStamp;

  /// The dashboard of the period's key, computed over `stamp`, that still
  /// holds at `now` (no earlier than when it was asked for: a clock set back
  /// could make lessons it counted not yet held); null otherwise, and always
  /// without a stamp.
  [[nodiscard]] Dashboard find(const QString& key, const std::optional<Stamp>& stamp, const QDateTime& now) const;
  /// Keeps the dashboard asked for at `askedAt` and computed over `stamp`
  /// (both taken before its reads started); without a stamp nothing is
  /// kept. The oldest entries go first.
  void keep(const QString& key, const std::optional<Stamp>& stamp, const QDateTime& askedAt, Dashboard dashboard);

  /// A long period's dashboard is large: a few periods are kept.
  static constexpr size_t kCapacity = 6;

private:
  struct Entry {
    QString key;
    Stamp stamp;
    QDateTime askedAt;
    Dashboard dashboard;
  };
  std::deque<Entry> entries_;
};

}  // namespace quorvi
