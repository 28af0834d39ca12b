#pragma once

#include "features/attendance/domain/attendance_record.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace quorvi {

/// One row of a log tab: the status strip, a day header or a record.
struct AttendanceLogRow {
  enum class Kind { strip, day, record };
  Kind kind = Kind::record;
  QDate day;
  /// Index into the tab's records (record rows only).
  int record = -1;
};

/// The counts of the strip: attended, absent, late, excused.
using AttendanceLogCounts = std::array<int, 4>;

/// A log tab's records sorted newest first with their lower-cased names and
/// the rows without a query, built once per load (off the UI thread for the
/// full log) so that showing the tab copies and each keystroke only scans.
class AttendanceLogIndex {
public:
  /// `none`: rows without the strip of counts (a part of a log).
  enum class Strip { counts, none };

  AttendanceLogIndex() = default;
  explicit AttendanceLogIndex(std::vector<AttendanceRecord> records, Strip strip = Strip::counts);

  [[nodiscard]] const std::vector<AttendanceRecord>& records() const { return records_; }

  /// The rows for `query` (already trimmed): the strip (unless made
  /// without), then each day's
  /// header before its records; no rows at all when nothing passes. A
  /// record without a name never passes a non-empty query.
  [[nodiscard]] std::vector<AttendanceLogRow> rows(const QString& query, AttendanceLogCounts* counts = nullptr) const;

private:
  [[nodiscard]] std::vector<AttendanceLogRow> filteredRows(const QString& needle, AttendanceLogCounts* counts) const;

  std::vector<AttendanceRecord> records_;
  Strip strip_ = Strip::counts;
  std::vector<QString> lowerNames_;
  std::vector<bool> named_;
  std::vector<AttendanceLogRow> unfiltered_;
  AttendanceLogCounts unfilteredCounts_{0, 0, 0, 0};
};

}  // namespace quorvi
