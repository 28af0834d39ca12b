#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

class DatabaseConnection;

enum class OccurrenceMisalignment {
  /// One calendar day early at the slot's clock time, with the occurrence id
  /// of that wrong time: the generator's daylight-saving error.
  dstShiftedByGenerator,
  /// Any other mismatch (moved by hand, slot edited); never repaired.
  unverified,
};

/// A generated lesson whose start does not match its weekly slot.
struct MisalignedOccurrence {
  QString sessionId;
  QString scheduleId;
  QDateTime scheduledAt;
  /// The same clock time one calendar day later, for the generator's error.
  std::optional<QDateTime> expectedAt;
  QString status;
  OccurrenceMisalignment misalignment = OccurrenceMisalignment::unverified;
  /// Attendance or a roster row refers to it.
  bool hasAttendanceRefs = false;
  /// Money refers to it, or it is the origin of a make-up.
  bool hasFinanceRefs = false;
  /// Follow-ups, field values, attachments, exams or report snapshots refer to it.
  bool hasContentRefs = false;

  [[nodiscard]] bool safeToRepair() const;
  friend bool operator==(const MisalignedOccurrence&, const MisalignedOccurrence&) = default;
};

struct OccurrenceDiagnosticReport {
  /// Earliest first.
  std::vector<MisalignedOccurrence> occurrences;
  /// The generator's errors that carry data or are no longer "scheduled".
  [[nodiscard]] int protectedTotal() const;
  friend bool operator==(const OccurrenceDiagnosticReport&, const OccurrenceDiagnosticReport&) = default;
};

/// Finds the live generated lessons whose start does not match their weekly
/// slot (weekday and clock time; a start the engine moved forward over a
/// daylight-saving gap counts as matching) and what refers to them. Reads only.
class ScheduleOccurrenceDiagnostics final {
public:
  explicit ScheduleOccurrenceDiagnostics(DatabaseConnection& db) : db_(db) {}

  [[nodiscard]] OccurrenceDiagnosticReport run();

private:
  DatabaseConnection& db_;
};

}  // namespace quorvi
