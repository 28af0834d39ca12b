/*
 * Converts attendance statuses and performance ratings to and from their stored forms, and
 * implements the copying and score checks of one student's entry. The conversions come in pairs
 * that must stay in step, because what one writes the other reads back. Reading never reports an
 * error: unexpected input ends as a fallback value.
 */
#include "features/groups/domain/attendance/group_attendance_entry.h"

namespace quorvi {

QString groupAttendanceStatusText(GroupAttendanceStatus status) {
  switch (status) {
    case GroupAttendanceStatus::present: return QStringLiteral("attended");
    case GroupAttendanceStatus::absent: return QStringLiteral("absent");
    case GroupAttendanceStatus::excused: return QStringLiteral("excused");
    case GroupAttendanceStatus::late: return QStringLiteral("late");
  }
  // Reached only by a value outside the four names, such as one made by a cast; it agrees with the
  // reader's fallback.
  return QStringLiteral("absent");
}

GroupAttendanceStatus groupAttendanceStatusFromText(const QString& text) {
  if (text == u"attended") return GroupAttendanceStatus::present;
  if (text == u"excused") return GroupAttendanceStatus::excused;
  if (text == u"late") return GroupAttendanceStatus::late;
  return GroupAttendanceStatus::absent;
}

// The enum's order is part of the stored format: needsImprovement is 1 and excellent is 5, so
// reordering the names would change what stored scores mean.
int studentPerformanceScore(StudentPerformance performance) { return static_cast<int>(performance) + 1; }

std::optional<StudentPerformance> studentPerformanceFromScore(const std::optional<qint64>& score) {
  // The range check comes before the cast, which would otherwise turn 6 into position 5, a value
  // without a name.
  if (!score || *score < 1 || *score > 5) return std::nullopt;
  return static_cast<StudentPerformance>(*score - 1);
}

GroupAttendanceEntry GroupAttendanceEntry::copyWith(const GroupAttendanceEntryChanges& changes) const {
  GroupAttendanceEntry copy = *this;
  if (changes.status) copy.status = *changes.status;
  copy.recitationScore = changes.recitationScore.applyTo(recitationScore);
  copy.recitationMaxScore = changes.recitationMaxScore.applyTo(recitationMaxScore);
  copy.performance = changes.performance.applyTo(performance);
  copy.note = changes.note.applyTo(note);
  copy.isHomeworkDone = changes.isHomeworkDone.applyTo(isHomeworkDone);
  copy.examScore = changes.examScore.applyTo(examScore);
  if (changes.examNotTaken) copy.examNotTaken = *changes.examNotTaken;
  return copy;
}

bool GroupAttendanceEntry::hasValidRecitation() const {
  if (!recitationScore && !recitationMaxScore) return true;
  // One part without the other is refused, so both can be dereferenced below.
  if (!recitationScore || !recitationMaxScore) return false;
  return *recitationScore >= 0 && *recitationMaxScore > 0 && *recitationScore <= *recitationMaxScore;
}

bool GroupAttendanceEntry::hasValidExamScore(int maxScore) const {
  return !examScore || (*examScore >= 0.0 && *examScore <= static_cast<double>(maxScore));
}

}  // namespace quorvi
