#pragma once

#include <QString>

#include <vector>

namespace quorvi {

/// One slot as printed: whose it is, what kind of owner, and its start and
/// length already formatted.
struct WeeklySchedulePrintEntry {
  QString ownerName;
  QString typeLabel;
  QString timeText;
  QString durationText;
  friend bool operator==(const WeeklySchedulePrintEntry&, const WeeklySchedulePrintEntry&) = default;
};

/// One column of the printed week: the day's heading and its slots in
/// display order.
struct WeeklySchedulePrintDay {
  QString dayName;
  std::vector<WeeklySchedulePrintEntry> entries;
  friend bool operator==(const WeeklySchedulePrintDay&, const WeeklySchedulePrintDay&) = default;
};

/// Everything the printed weekly timetable shows, in the caller's language.
struct WeeklySchedulePrintData {
  QString title;
  QString summary;
  QString generatedOn;
  QString teacherLabel;
  QString emptyDayText;
  /// The print job's name.
  QString documentName;
  /// In reading order, Sunday first.
  std::vector<WeeklySchedulePrintDay> days;
  /// Columns laid out right to left.
  bool isRtl = false;
  friend bool operator==(const WeeklySchedulePrintData&, const WeeklySchedulePrintData&) = default;
};

}  // namespace quorvi
