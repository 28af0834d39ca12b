#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/ledger_tables.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// The markers finance resets leave behind, and the rule by which a
/// "fullLedger" marker keeps the billing engine from creating dues of its
/// scope dated at or before the reset.
class FinanceResetMarkerDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// Inserts the marker and returns its stored id.
  QString insertMarker(const FinanceResetMarkersCompanion& marker);
  /// Every marker; no order.
  [[nodiscard]] std::vector<FinanceResetMarkerRow> getAllMarkers();
  /// Whether a stored marker covers a due billed at `billingDate` for the
  /// student (and the group, none for a private student). Reads every
  /// marker on each call.
  [[nodiscard]] bool isSuppressed(const QDateTime& billingDate, const std::optional<QString>& groupId,
                                  const QString& studentId);
  /// The same rule over markers read once, first match wins.
  [[nodiscard]] static bool isSuppressedByMarkers(const std::vector<FinanceResetMarkerRow>& markers,
                                                  const QDateTime& billingDate,
                                                  const std::optional<QString>& groupId, const QString& studentId);
  /// Stamps the marker's repair time (again, if it has one); rows changed.
  int markLegacyRepaired(const QString& markerId);
  /// Legacy markers not yet repaired; no order.
  [[nodiscard]] std::vector<FinanceResetMarkerRow> getUnrepairedLegacyMarkers();

private:
  [[nodiscard]] static bool matches(const FinanceResetMarkerRow& marker, const QDateTime& billingDate,
                                    const std::optional<QString>& groupId, const QString& studentId);
};

}  // namespace quorvi
