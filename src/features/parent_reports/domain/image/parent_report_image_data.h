/*
 * Holds the content of one report image as plain values that can be compared as a whole. Daily and
 * period reports share ParentReportImageData: the mapper fills attendanceStatus and sessionTime
 * for a daily report, and sessionsCount and summaryStats for one with a period aggregate.
 */
#pragma once

#include "features/parent_reports/domain/parent_report_enums.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace quorvi {

enum class ParentReportImagePeriodKind { daily, weekly, monthly };

enum class ParentReportImageAttendanceStatus { attended, late, absent, excused, notRecorded };

struct ParentReportImageExamEntry {
  QString name;
  // Score and maximum such as "8/10", or the localized wording for an exam that was not taken.
  QString scoreText;
  /// 0 to 1; none when not taken or without a usable maximum.
  std::optional<double> progress;
  friend bool operator==(const ParentReportImageExamEntry&, const ParentReportImageExamEntry&) = default;
};

struct ParentReportImageCustomField {
  QString label;
  QString value;
  friend bool operator==(const ParentReportImageCustomField&, const ParentReportImageCustomField&) = default;
};

struct ParentReportImageStat {
  QString label;
  QString value;
  friend bool operator==(const ParentReportImageStat&, const ParentReportImageStat&) = default;
};

/// The display-ready content of the designed report image: what each card
/// says, already worded in the current language. An absent field is not
/// drawn.
struct ParentReportImageData {
  ParentReportImagePeriodKind periodKind = ParentReportImagePeriodKind::daily;
  QDateTime periodStart;
  QDateTime periodEnd;
  QString studentName;
  std::optional<QString> title;
  std::optional<QString> teacherName;
  std::optional<QString> teacherPhone;
  std::optional<QString> centerName;
  std::optional<QString> subject;
  std::optional<QString> groupName;
  bool showAttendance = false;
  // Stays empty for a period report, which is described by the counts below.
  std::optional<ParentReportImageAttendanceStatus> attendanceStatus;
  // Totals for a period report. For a daily report at most one of the three counts is 1 and the
  // others are 0.
  int presentCount = 0;
  int lateCount = 0;
  /// Excused absences included.
  int absentCount = 0;
  std::optional<int> sessionsCount;
  std::optional<QDateTime> sessionTime;
  /// 0 to 100.
  std::optional<double> overallScore;
  std::optional<QString> homeworkLabel;
  std::optional<QString> recitationLabel;
  std::optional<QString> performanceLabel;
  std::vector<ParentReportImageExamEntry> exams;
  std::vector<ParentReportImageCustomField> customFields;
  std::optional<QString> financeDueLine;
  std::optional<QString> financeArrearsLine;
  std::optional<QDateTime> nextSessionAt;
  std::optional<QString> teacherNote;
  // Filled only when teacherNote is present.
  std::optional<QDateTime> teacherNoteDate;
  std::optional<QString> parentNote;
  // Not optional: without a teacher name the mapper puts a localized default here.
  QString signOffName;
  /// The visible sections; the order of the image's cards.
  std::vector<ParentReportSection> sections;
  std::vector<ParentReportImageStat> summaryStats;
  std::optional<QString> customFooter;
  /// 32-bit ARGB.
  std::optional<qint64> accentColorValue;
  // This default and showBranding apply when the report has no resolved configuration.
  ParentReportTemplate reportTemplate = ParentReportTemplate::cleanModern;
  bool showBranding = true;
  std::optional<QString> signaturePath;

  friend bool operator==(const ParentReportImageData&, const ParentReportImageData&) = default;
};

}  // namespace quorvi
