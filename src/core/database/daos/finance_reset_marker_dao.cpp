/*
 * Stores reset markers and decides whether a billing date falls under one of them. isSuppressed
 * loads the table and passes it to isSuppressedByMarkers, which asks matches about one marker at a
 * time. To check many dues, load the markers once and call the static method, which does not touch
 * the database.
 */
#include "core/database/daos/finance_reset_marker_dao.h"

#include <QDate>

#include <algorithm>

namespace quorvi {

QString FinanceResetMarkerDao::insertMarker(const FinanceResetMarkersCompanion& marker) {
  const qint64 rowid = db().insert(FinanceResetMarkersTable::instance(), marker);
  // insert gives back the rowid, so the text id is looked up through it; the row was just written,
  // so the result is dereferenced directly.
  return db().scalar("SELECT id FROM finance_reset_markers WHERE rowid = ?", {rowid})->toText();
}

std::vector<FinanceResetMarkerRow> FinanceResetMarkerDao::getAllMarkers() {
  return db().select(FinanceResetMarkersTable::instance(), "SELECT * FROM finance_reset_markers");
}

bool FinanceResetMarkerDao::isSuppressed(const QDateTime& billingDate, const std::optional<QString>& groupId,
                                         const QString& studentId) {
  return isSuppressedByMarkers(getAllMarkers(), billingDate, groupId, studentId);
}

bool FinanceResetMarkerDao::isSuppressedByMarkers(const std::vector<FinanceResetMarkerRow>& markers,
                                                  const QDateTime& billingDate,
                                                  const std::optional<QString>& groupId, const QString& studentId) {
  return std::any_of(markers.cbegin(), markers.cend(), [&](const FinanceResetMarkerRow& marker) {
    return matches(marker, billingDate, groupId, studentId);
  });
}

// A marker must pass the mode, cutoff, scope and month tests in turn; an unknown scope covers
// nothing.
bool FinanceResetMarkerDao::matches(const FinanceResetMarkerRow& marker, const QDateTime& billingDate,
                                    const std::optional<QString>& groupId, const QString& studentId) {
  if (marker.resetMode != u"fullLedger") return false;
  // A date equal to the cutoff is still covered.
  if (billingDate > marker.cutoffAt) return false;
  const QString& scope = marker.scopeType;
  if (scope == u"student" || scope == u"student_month") {
    if (marker.studentId != std::optional<QString>(studentId)) return false;
  } else if (scope == u"group" || scope == u"group_month") {
    // Two empty optionals compare equal, so without the groupId test a due with no group would
    // match a group marker that has none.
    if (!groupId || marker.groupId != groupId) return false;
  } else if (scope != u"all" && scope != u"month") {
    return false;
  }
  if (!marker.periodYear || !marker.periodMonth) return true;
  // The month is taken in local time: at UTC+3, 31 January 22:30 UTC is already 1 February and
  // matches month 2.
  const QDate day = billingDate.toLocalTime().date();
  return day.year() == *marker.periodYear && day.month() == *marker.periodMonth;
}

int FinanceResetMarkerDao::markLegacyRepaired(const QString& markerId) {
  return static_cast<int>(db().execute("UPDATE finance_reset_markers SET legacy_repaired_at = ? WHERE id = ?",
                                       {QDateTime::currentDateTime(), markerId}));
}

std::vector<FinanceResetMarkerRow> FinanceResetMarkerDao::getUnrepairedLegacyMarkers() {
  return db().select(FinanceResetMarkersTable::instance(),
                     "SELECT * FROM finance_reset_markers WHERE is_legacy = 1 AND legacy_repaired_at IS NULL");
}

}  // namespace quorvi
