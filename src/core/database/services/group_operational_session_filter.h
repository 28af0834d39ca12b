#pragma once

#include "core/database/tables/scheduling_tables.h"

#include <QSet>
#include <QString>

#include <set>
#include <vector>

namespace quorvi {

class DatabaseConnection;

/// A session and a student whose attendance entry is asked about.
struct AttendancePairIn {
  SessionData session;
  QString studentId;
};

/// A (session, student) pair that may carry an attendance entry.
struct AttendancePair {
  QString sessionId;
  QString studentId;
  friend bool operator==(const AttendancePair&, const AttendancePair&) = default;
  friend bool operator<(const AttendancePair& a, const AttendancePair& b) {
    return a.sessionId != b.sessionId ? a.sessionId < b.sessionId : a.studentId < b.studentId;
  }
};

/// The operational window of group lessons: a group lesson counts from the
/// group's start day on, and for a student only inside one of their
/// membership periods. Holds no cache; every call reads what it needs, with
/// one query per table however many sessions it is given. Days are local
/// calendar days.
class GroupOperationalSessionFilter final {
public:
  explicit GroupOperationalSessionFilter(DatabaseConnection& db) : db_(db) {}

  /// Private lessons always kept; group lessons on or after their group's
  /// start day; a lesson of an unknown group is dropped.
  [[nodiscard]] std::vector<SessionData> groupEligible(const std::vector<SessionData>& sessions) const;
  [[nodiscard]] bool allowsGroupSession(const SessionData& session) const;

  /// The sessions that count for the student: their own private lessons and
  /// group lessons covered by one of their membership rows.
  [[nodiscard]] std::vector<SessionData> studentEligible(const std::vector<SessionData>& sessions,
                                                         const QString& studentId) const;
  /// The sessions on which an attendance entry of the student may be written:
  /// a member must not have left on or before the lesson's day; a student
  /// with no membership row in the group is allowed.
  [[nodiscard]] std::vector<SessionData> studentEligibleForEntry(const std::vector<SessionData>& sessions,
                                                                 const QString& studentId) const;
  [[nodiscard]] bool allowsStudentAttendanceEntry(const SessionData& session, const QString& studentId) const;

  /// Recorded sessions inside their group window, then the others that count
  /// for the student; not re-sorted.
  [[nodiscard]] std::vector<SessionData> studentEligibleOrHistorical(const std::vector<SessionData>& sessions,
                                                                     const QString& studentId,
                                                                     const QSet<QString>& recordedSessionIds) const;

  /// The pairs of group lessons inside their group window; private lessons
  /// never give a pair.
  [[nodiscard]] std::set<AttendancePair> eligibleAttendancePairs(const std::vector<AttendancePairIn>& pairs) const;

private:
  DatabaseConnection& db_;
};

}  // namespace quorvi
