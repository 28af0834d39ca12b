#pragma once

#include "core/database/tables/ledger_tables.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class AutomaticObligationMaterializer;
class DatabaseConnection;
class FinanceResetMarkerDao;

/// Repairs the resets written before the reset mode existed: re-runs the
/// billing engine's due creation over each legacy marker's scope, once,
/// then stamps the marker as repaired.
class FinanceResetRepairService final {
 public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    FinanceResetMarkerDao* markers = nullptr;
    AutomaticObligationMaterializer* materializer = nullptr;
    /// Local "now"; the system clock when empty.
    std::function<QDateTime()> now;
  };

  explicit FinanceResetRepairService(Dependencies dependencies);

  /// Repairs every unrepaired legacy marker; answers how many were found.
  /// An error ends the run and reaches the caller; the marker under repair
  /// stays unrepaired.
  int repairLegacyResets();

  /// A month walk of the monthly dues: the group, from the month of
  /// `start`, for the student or every member.
  struct MonthlyTarget {
    QString groupId;
    QDateTime start;
    std::optional<QString> studentId;
    friend bool operator==(const MonthlyTarget&, const MonthlyTarget&) = default;
  };

 private:
  void repairMarker(const FinanceResetMarkerRow& marker);
  [[nodiscard]] QStringList sessionsInScope(const FinanceResetMarkerRow& marker);
  [[nodiscard]] std::vector<MonthlyTarget> monthlyTargets(const FinanceResetMarkerRow& marker);
  [[nodiscard]] QDateTime now() const;

  Dependencies deps_;
};

}  // namespace quorvi
