/*
 * Turns a tab's records into the flat rows of the log list. The constructor sorts the records,
 * prepares the names for searching and builds the unfiltered rows; rows() then returns a copy of
 * those or scans again for a query. The names, flags and row positions all follow the sorted
 * order, so the records must not be reordered afterwards.
 */
#include "features/attendance/presentation/widgets/attendance_log_rows.h"

#include "core/utils/search_text.h"

#include <algorithm>

namespace quorvi {

AttendanceLogIndex::AttendanceLogIndex(std::vector<AttendanceRecord> records, Strip strip)
    : records_(std::move(records)), strip_(strip) {
  // Stable, so records with equal times keep the order they came in.
  std::stable_sort(records_.begin(), records_.end(), [](const AttendanceRecord& a, const AttendanceRecord& b) {
    return a.recordedAt > b.recordedAt;
  });
  lowerNames_.reserve(records_.size());
  named_.reserve(records_.size());
  for (const AttendanceRecord& r : records_) {
    named_.push_back(r.studentName.has_value());
    lowerNames_.push_back(r.studentName ? SearchText::normalize(*r.studentName) : QString());
  }
  unfiltered_ = filteredRows(QString(), &unfilteredCounts_);
}

std::vector<AttendanceLogRow> AttendanceLogIndex::rows(const QString& query, AttendanceLogCounts* counts) const {
  // A query that normalizes to nothing counts as no query.
  const QString needle = SearchText::normalize(query);
  if (needle.isEmpty()) {
    if (counts) *counts = unfilteredCounts_;
    return unfiltered_;
  }
  return filteredRows(needle, counts);
}

std::vector<AttendanceLogRow> AttendanceLogIndex::filteredRows(const QString& needle, AttendanceLogCounts* counts) const {
  std::vector<AttendanceLogRow> out;
  AttendanceLogCounts tally{0, 0, 0, 0};
  QDate lastDay;
  bool any = false;
  for (size_t i = 0; i < records_.size(); ++i) {
    if (!needle.isEmpty() && (!named_[i] || !lowerNames_[i].contains(needle))) continue;
    const bool first = !any;
    if (!any) {
      if (strip_ == Strip::counts) out.push_back({AttendanceLogRow::Kind::strip, {}, -1});
      any = true;
    }
    const AttendanceRecord& r = records_[i];
    const QDate day = r.recordedAt.date();
    // The check on first gives the first record a header even if its date is invalid and so equals
    // the initial lastDay.
    if (day != lastDay || first) {
      out.push_back({AttendanceLogRow::Kind::day, day, -1});
      lastDay = day;
    }
    out.push_back({AttendanceLogRow::Kind::record, day, int(i)});
    const QString& s = r.status;
    // A record with another status still gets its row but adds to no count.
    if (s == u"attended") ++tally[0];
    else if (s == u"absent") ++tally[1];
    else if (s == u"late") ++tally[2];
    else if (s == u"excused") ++tally[3];
  }
  if (counts) *counts = tally;
  return out;
}

}  // namespace quorvi
