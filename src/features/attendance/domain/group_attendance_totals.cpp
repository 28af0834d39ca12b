/*
 * Reduces attendance records already in memory to counts per student for one group. Repeated
 * records of a student and lesson are collapsed first, then the remaining statuses are summarized
 * per student, and the rows are sorted last. The index splits the records by group once and runs
 * the same counting on one group's share. For a listed group both routes agree, since the split
 * keeps the records in their input order.
 */
#include "features/attendance/domain/group_attendance_totals.h"

#include "core/policies/attendance_status_values.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace quorvi {

std::vector<AttendanceGroupOption> GroupAttendanceTotals::groups(const std::vector<AttendanceRecord>& records) {
  std::vector<AttendanceGroupOption> options;
  QHash<QString, bool> seen;
  for (const AttendanceRecord& r : records) {
    // The first record settles the name even when it has none and a later record of the group
    // does.
    if (r.groupId.isEmpty() || seen.contains(r.groupId)) continue;
    seen.insert(r.groupId, true);
    options.push_back({r.groupId, r.groupName.value_or(QString())});
  }
  // QString's operator< compares code units, with no locale collation.
  std::stable_sort(options.begin(), options.end(),
                   [](const AttendanceGroupOption& a, const AttendanceGroupOption& b) { return a.groupName < b.groupName; });
  return options;
}

std::vector<StudentAttendanceTotals> GroupAttendanceTotals::forGroup(const std::vector<AttendanceRecord>& records,
                                                                     const QString& groupId,
                                                                     AttendanceTotalsSort sort) {
  // One record per student and lesson: a strictly later one replaces it.
  std::vector<const AttendanceRecord*> kept;
  // Maps a student and lesson to a position in kept. Replacing in place leaves the first record's
  // position unchanged, and with it the order of students.
  QHash<QString, qsizetype> pairIndex;
  for (const AttendanceRecord& r : records) {
    if (r.groupId != groupId) continue;
    // The separator keeps different pairs apart: without it, student "a1" in lesson "2" and
    // student "a" in lesson "12" would share the key "a12".
    const QString key = r.studentId + QChar(0x1f) + r.sessionId;
    const auto it = pairIndex.constFind(key);
    if (it == pairIndex.cend()) {
      pairIndex.insert(key, qsizetype(kept.size()));
      kept.push_back(&r);
    } else if (r.recordedAt > kept[size_t(*it)]->recordedAt) {
      // Of records at 10:00, 10:05 and 10:05, the first of the two at 10:05 remains.
      kept[size_t(*it)] = &r;
    }
  }
  // Students in the order their first pair was seen.
  std::vector<QString> order;
  QHash<QString, std::pair<QString, QList<QString>>> byStudent;
  for (const AttendanceRecord* r : kept) {
    auto it = byStudent.find(r->studentId);
    if (it == byStudent.end()) {
      order.push_back(r->studentId);
      // The name comes from the student's first kept record; a missing one becomes empty and sorts
      // first among ties.
      it = byStudent.insert(r->studentId, {r->studentName.value_or(QString()), {}});
    }
    it->second.append(r->status);
  }
  std::vector<StudentAttendanceTotals> totals;
  totals.reserve(order.size());
  for (const QString& id : order) {
    const auto& [name, statuses] = byStudent[id];
    const AttendanceSummary s = AttendanceStatusValues::summarize(statuses);
    // The total is the sum of the four counts, not the number of statuses, so a status counted in
    // none of them does not lower the rate.
    totals.push_back({name, s.attended + s.late + s.absent + s.excused, s.attended, s.late, s.absent, s.excused});
  }
  return sorted(std::move(totals), sort);
}

std::vector<StudentAttendanceTotals> GroupAttendanceTotals::sorted(std::vector<StudentAttendanceTotals> totals,
                                                                   AttendanceTotalsSort sort) {
  // Descending orders swap the arguments: for rates 75 and 50, rateDesc calls cmp(50, 75), gets -1
  // and puts 75 first. Sorting by name returns 0, which leaves every pair to the name comparison
  // below.
  auto primary = [sort](const StudentAttendanceTotals& a, const StudentAttendanceTotals& b) -> int {
    auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (sort) {
      case AttendanceTotalsSort::name: return 0;
      case AttendanceTotalsSort::rateDesc: return cmp(b.rate(), a.rate());
      case AttendanceTotalsSort::rateAsc: return cmp(a.rate(), b.rate());
      case AttendanceTotalsSort::presentDesc: return cmp(b.present(), a.present());
      case AttendanceTotalsSort::absentDesc: return cmp(b.absent, a.absent);
    }
    return 0;
  };
  std::stable_sort(totals.begin(), totals.end(), [&](const StudentAttendanceTotals& a, const StudentAttendanceTotals& b) {
    if (const int c = primary(a, b); c != 0) return c < 0;
    return a.studentName < b.studentName;
  });
  return totals;
}

GroupAttendanceTotalsIndex::GroupAttendanceTotalsIndex(const std::vector<AttendanceRecord>& records)
    : groups_(GroupAttendanceTotals::groups(records)) {
  QHash<QString, qsizetype> slot;
  slot.reserve(qsizetype(groups_.size()));
  // A slot is a position in groups_ and also in recordsByGroup_, so the two vectors must keep the
  // same size and order.
  for (qsizetype i = 0; i < qsizetype(groups_.size()); ++i) slot.insert(groups_[size_t(i)].groupId, i);
  recordsByGroup_.resize(groups_.size());
  for (const AttendanceRecord& r : records) {
    if (r.groupId.isEmpty()) continue;
    const auto it = slot.constFind(r.groupId);
    if (it != slot.cend()) recordsByGroup_[size_t(*it)].push_back(r);
  }
}

std::vector<StudentAttendanceTotals> GroupAttendanceTotalsIndex::forGroup(const QString& groupId,
                                                                          AttendanceTotalsSort sort) const {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].groupId == groupId) return GroupAttendanceTotals::forGroup(recordsByGroup_[i], groupId, sort);
  // An id that is not among the groups, including an empty one, gives no rows.
  return {};
}

// 1 present of 8 is 12.5 and becomes 13; 2 of 3 is about 66.67 and becomes 67.
int GroupAttendanceTotals::roundedRate(double rate) { return int(std::round(rate)); }

}  // namespace quorvi
