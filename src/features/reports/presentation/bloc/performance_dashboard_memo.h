#pragma once

#include "core/database/database_connection.h"
#include "features/performance/domain/performance_dashboard.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <deque>
#include <map>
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

  /// The computation of the key over `stamp` that a page of the account is
  /// running, if any: a later page waits for it rather than starting its own.
  [[nodiscard]] std::optional<QFuture<void>> running(const QString& key, const std::optional<Stamp>& stamp) const;
  /// Enters a computation of the key over `stamp`; `done` finishes after
  /// its dashboard was kept (or it failed). Returns its id.
  int began(const QString& key, const Stamp& stamp, QFuture<void> done);
  /// Removes the key's computation while it is still the one of `id`.
  void ended(const QString& key, int id);

  /// A long period's dashboard is large: a few periods are kept.
  static constexpr size_t kCapacity = 6;

private:
  struct Entry {
    QString key;
    Stamp stamp;
    QDateTime askedAt;
    Dashboard dashboard;
  };
  struct Running {
    int id = 0;
    Stamp stamp;
    QFuture<void> done;
  };
  std::deque<Entry> entries_;
  std::map<QString, Running> running_;
  int nextId_ = 0;
};

}  // namespace quorvi
