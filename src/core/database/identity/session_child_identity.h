#pragma once

#include <QString>

namespace quorvi {

/// The ids of a session's per-student rows: the same session and student
/// give the same id on every device. Parent ids are joined as given.
class SessionChildIdentity {
public:
  SessionChildIdentity() = delete;

  /// UUID v5 of "quorvi.attendance:<session>:<student>".
  [[nodiscard]] static QString attendanceId(const QString& sessionId, const QString& studentId);
  /// UUID v5 of "quorvi.roster:<session>:<student>".
  [[nodiscard]] static QString rosterId(const QString& sessionId, const QString& studentId);
  /// UUID v5 of "quorvi.followup:<session>:<student>".
  [[nodiscard]] static QString followUpId(const QString& sessionId, const QString& studentId);
};

}  // namespace quorvi
