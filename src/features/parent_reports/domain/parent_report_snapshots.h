#pragma once

#include "features/parent_reports/domain/parent_report_enums.h"
#include "features/parent_reports/domain/parent_report_json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

// The frozen pieces of a report's facts, each with its document form.

/// The student as named when the report was built.
struct ParentReportStudentSnapshot {
  QString id;
  QString name;
  std::optional<QString> code;
  std::optional<QString> parentName;
  std::optional<QString> grade;
  std::optional<QString> parentPhone;

  [[nodiscard]] ParentReportJson toJson() const;
  [[nodiscard]] static ParentReportStudentSnapshot fromJson(const ParentReportJson& json);
  friend bool operator==(const ParentReportStudentSnapshot&, const ParentReportStudentSnapshot&) = default;
};

/// Group or private lesson context.
struct ParentReportContextSnapshot {
  ParentReportContextType type = ParentReportContextType::privateLesson;
  /// "group:" + group id, or "private:" + student id.
  QString sourceId;
  std::optional<QString> groupId;
  std::optional<QString> groupName;

  [[nodiscard]] static QString groupSourceId(const QString& groupId) { return QStringLiteral("group:") + groupId; }
  [[nodiscard]] static QString privateSourceId(const QString& studentId) {
    return QStringLiteral("private:") + studentId;
  }

  [[nodiscard]] ParentReportJson toJson() const;
  [[nodiscard]] static ParentReportContextSnapshot fromJson(const ParentReportJson& json);
  friend bool operator==(const ParentReportContextSnapshot&, const ParentReportContextSnapshot&) = default;
};

/// The lesson a daily report is about.
struct ParentReportSessionSnapshot {
  QString id;
  QDateTime scheduledAt;
  /// The lesson's stored status word.
  QString status;
  std::optional<int> durationMinutes;

  [[nodiscard]] ParentReportJson toJson() const;
  [[nodiscard]] static ParentReportSessionSnapshot fromJson(const ParentReportJson& json);
  friend bool operator==(const ParentReportSessionSnapshot&, const ParentReportSessionSnapshot&) = default;
};

/// Money facts, whole units of `currency`.
struct ParentReportFinanceSnapshot {
  /// Three-letter code.
  QString currency;
  qint64 dueAmount = 0;
  qint64 paidAmount = 0;
  qint64 remainingAmount = 0;
  qint64 arrearsAmount = 0;
  /// The billing source the figures belong to.
  QString sourceId;
  /// The session-cycle index when the source bills by cycles.
  std::optional<int> cycleIndex;

  [[nodiscard]] ParentReportJson toJson() const;
  [[nodiscard]] static ParentReportFinanceSnapshot fromJson(const ParentReportJson& json);
  friend bool operator==(const ParentReportFinanceSnapshot&, const ParentReportFinanceSnapshot&) = default;
};

struct ParentReportNextSessionSnapshot {
  QString id;
  QDateTime scheduledAt;

  [[nodiscard]] ParentReportJson toJson() const;
  [[nodiscard]] static ParentReportNextSessionSnapshot fromJson(const ParentReportJson& json);
  friend bool operator==(const ParentReportNextSessionSnapshot&, const ParentReportNextSessionSnapshot&) = default;
};

/// One exam in a report (of the lesson, or of the period inside the aggregate).
struct PeriodExamEntry {
  QString sessionId;
  QDateTime sessionDate;
  QString examName;
  int maxScore = 0;
  /// Any stored number reads as a real.
  std::optional<double> score;
  /// The student did not sit the exam.
  bool notTaken = false;

  [[nodiscard]] ParentReportJson toJson() const;
  [[nodiscard]] static PeriodExamEntry fromJson(const ParentReportJson& json);
  friend bool operator==(const PeriodExamEntry&, const PeriodExamEntry&) = default;
};

/// A custom follow-up field of the lesson, already resolved to display text.
struct ResolvedCustomFieldEntry {
  QString fieldId;
  QString fieldLabel;
  QString value;

  [[nodiscard]] ParentReportJson toJson() const;
  [[nodiscard]] static ResolvedCustomFieldEntry fromJson(const ParentReportJson& json);
  friend bool operator==(const ResolvedCustomFieldEntry&, const ResolvedCustomFieldEntry&) = default;
};

/// Reads an array of records with `Record::fromJson`; none gives an empty list.
template <class Record>
[[nodiscard]] std::vector<Record> readParentReportRecords(const ParentReportJson* array) {
  std::vector<Record> records;
  if (!array) return records;
  records.reserve(array->size());
  for (const ParentReportJson& item : *array) records.push_back(Record::fromJson(item));
  return records;
}

template <class Record>
[[nodiscard]] ParentReportJson writeParentReportRecords(const std::vector<Record>& records) {
  ParentReportJson array = ParentReportJson::array();
  for (const Record& record : records) array.push_back(record.toJson());
  return array;
}

}  // namespace quorvi
