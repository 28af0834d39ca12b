#pragma once

#include <QString>

namespace quorvi {

/// Deterministic ids of generated dues: two devices, or two runs, that make
/// "the same" due make the same row. Years and months are plain decimals
/// (month 1 to 12, no leading zero).
namespace billing_obligation_id {

/// UUID v5 (URL namespace) of "quorvi.finance:" + `name`.
[[nodiscard]] QString fromName(const QString& name);
/// The monthly due of a group member.
[[nodiscard]] QString monthlyGroup(const QString& studentId, const QString& groupId, int year, int month);
/// The monthly due of a private student, whichever path creates it.
[[nodiscard]] QString monthlyPrivate(const QString& studentId, int year, int month);
/// The due of one lesson billed per session.
[[nodiscard]] QString session(const QString& studentId, const QString& sessionId);

/// UUID v5 (URL namespace) of "quorvi.finance.session-cycle:" + `key`.
/// Anomaly ids are BillingDao::sessionCycleAnomalyId.
[[nodiscard]] QString sessionCycleFromKey(const QString& key);
/// The cycle key: source id ":" student id ":" index.
[[nodiscard]] QString sessionCycle(const QString& sourceId, const QString& studentId, qint64 index);

}  // namespace billing_obligation_id

}  // namespace quorvi
