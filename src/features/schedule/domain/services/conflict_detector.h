#pragma once

#include "features/schedule/domain/entities/session_conflict.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class DatabaseConnection;

/// Tells whether a planned lesson overlaps a stored lesson or an occurrence
/// of an active weekly slot. Reads only and keeps no state; database errors
/// reach the caller. Windows are half-open: lessons that only touch do not
/// overlap.
class ConflictDetector final {
public:
  struct Dependencies {
    DatabaseConnection* db = nullptr;
    /// The account's teacher ("teacher_id", "1" when absent); "1" when unset.
    std::function<QString()> teacherId;
  };

  /// The optional parts of a stored-lesson check.
  struct SessionQuery {
    /// Only lessons of this teacher.
    std::optional<QString> teacherId;
    /// A lesson to ignore (the one being edited); empty ignores none.
    std::optional<QString> excludingSessionId;
    /// Lessons generated from these slots are ignored.
    QSet<QString> excludingRecurringScheduleIds;
  };

  explicit ConflictDetector(Dependencies deps);

  /// Stored lessons overlapping the planned window, earliest first. The
  /// duration is cut to whole minutes; zero or less counts as 60.
  [[nodiscard]] std::vector<SessionConflict> findSessionConflicts(std::chrono::seconds plannedDuration,
                                                                  const QDateTime& plannedStart,
                                                                  const SessionQuery& query = {}) const;

  /// The first occurrence of the teacher's active slots (in the database's
  /// order) overlapping the planned window; the duration is taken as it is.
  [[nodiscard]] std::optional<SessionConflict> findRecurringScheduleConflict(
      std::chrono::seconds plannedDuration, const QSet<QString>& ignoredScheduleIds, const QDateTime& plannedStart,
      const QString& teacherId) const;

  /// A stored-lesson conflict of the account's teacher first, else a
  /// weekly-slot one.
  [[nodiscard]] std::optional<SessionConflict> checkForConflict(int durationMinutes,
                                                                const QDateTime& plannedStart) const;

  /// A weekly slot's start on `day` from its "H:M..." text: the first two
  /// parts as whole numbers (no range check; minutes past the day carry into
  /// the next days); none when they are not numbers.
  [[nodiscard]] static std::optional<QDateTime> slotStartOn(const QDate& day, const QString& startTime);

  /// The account's teacher id as the checks use it.
  [[nodiscard]] QString accountTeacherId() const;

private:
  /// The ids among `studentIds` that have a live student row.
  [[nodiscard]] QSet<QString> liveStudentIds(const QSet<QString>& studentIds) const;
  /// A student makes it private, else a group makes it a group's; without
  /// either the source stays as given.
  void nameOwner(SessionConflict& conflict, const std::optional<QString>& studentId,
                 const std::optional<QString>& groupId) const;
  [[nodiscard]] QString studentName(const QString& id) const;
  [[nodiscard]] QString groupName(const QString& id) const;

  Dependencies deps_;
};

}  // namespace quorvi
