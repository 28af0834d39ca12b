/*
 * Builds every report by value on each call, so a test can change its copy without touching
 * another test's. The daily report is filled field by field with the teacher's configuration
 * attached; the weekly one starts from it, clears the facts of the single lesson and adds an
 * aggregate for the period. Both localizations are shared constants, and times made by at() are in
 * the machine's local zone.
 */
#pragma once

// Reports for the delivery tests: a daily report of one lesson and a
// period report, both small enough to read at a glance.

#include "features/parent_reports/domain/parent_daily_report.h"
#include "l10n/app_localizations_ar.h"
#include "l10n/app_localizations_en.h"
#include "text_printers.h"

#include <QDateTime>
#include <QTimeZone>

namespace quorvi::delivery_fixtures {

// A local static is built on first use and lives to the end of the program, so the returned
// reference stays valid.
inline const AppLocalizations& english() {
  static const AppLocalizationsEn en;
  return en;
}
inline const AppLocalizations& arabic() {
  static const AppLocalizationsAr ar;
  return ar;
}

// Leaving out the time gives midnight. No zone is named, so expected values should be built with
// this function too.
inline QDateTime at(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms));
}

// Finance stays out because dailyReport appends it itself, while the configuration from
// teacherConfig starts without it.
inline std::vector<ParentReportSection> allSectionsButFinance() {
  using S = ParentReportSection;
  return {S::summary,     S::attendance,  S::homework,    S::recitation, S::exams,     S::grades,
          S::performance, S::nextSession, S::teacherNote, S::parentNote};
}

inline ResolvedParentReportConfig teacherConfig() {
  ResolvedParentReportConfig config;
  // The blanks around prefix, name and subject make the renderers trim: " Mr. " and "Samir Adel "
  // have to join as "Mr. Samir Adel".
  config.identity.prefix = QStringLiteral(" Mr. ");
  config.identity.name = QStringLiteral("Samir Adel ");
  config.identity.subject = QStringLiteral(" Math ");
  config.identity.centerName = QStringLiteral("Nile Center");
  config.identity.phone = QStringLiteral("01001234567");
  config.presetId = QStringLiteral("built_in_daily");
  config.sections = allSectionsButFinance();
  return config;
}

/// A lesson on 4 March 2026 at 17:30, attended, rated 4, homework done,
/// recitation 8 of 10, one exam 17.5 of 20, money 300 EGP of 500 still open.
inline ParentDailyReport dailyReport() {
  using S = ParentReportSection;
  ParentDailyReport r;
  r.id = QStringLiteral("report-1");
  r.logicalReportId = QStringLiteral("logical-1");
  // The last millisecond of the day, not the lesson's 17:30, so a test can tell which of the two
  // times a text was made from.
  r.reportDate = at(2026, 3, 4, 23, 59, 59, 999);
  CanonicalFacts& f = r.facts;
  f.student = {QStringLiteral("s1"), QStringLiteral(" Omar Hassan "), std::nullopt, std::nullopt,
               QStringLiteral("Grade 3"), QStringLiteral("01001112223")};
  f.context = {ParentReportContextType::group, QStringLiteral("group:g1"), QStringLiteral("g1"),
               QStringLiteral(" Dawn Group ")};
  f.session = ParentReportSessionSnapshot{QStringLiteral("ses1"), at(2026, 3, 4, 17, 30), QStringLiteral("completed"), 60};
  f.attendance = ReportAttendance::attended;
  f.performanceScore = 4;
  f.homeworkCompleted = true;
  f.recitationScore = 8;
  f.recitationMaxScore = 10;
  // The amounts fit together: 500 less 200 leaves 300 open, and the arrears are 0. A test that
  // changes one of them changes only that one; nothing is recalculated.
  f.finance = ParentReportFinanceSnapshot{QStringLiteral("EGP"), 500, 200, 300, 0, QStringLiteral("group:g1"),
                                          std::nullopt};
  f.nextSession = ParentReportNextSessionSnapshot{QStringLiteral("ses2"), at(2026, 3, 6, 17, 30)};
  f.examEntries = {{QStringLiteral("ses1"), at(2026, 3, 4, 17, 30), QStringLiteral("Quiz 1"), 20, 17.5, false}};
  f.customFieldEntries = {{QStringLiteral("f1"), QStringLiteral("Behaviour"), QStringLiteral("Calm")}};
  r.presentation.visibleSections = allSectionsButFinance();
  r.presentation.visibleSections.push_back(S::finance);
  r.presentation.layoutPreference = ParentReportLayoutPreference::full;
  r.presentation.teacherNote = QStringLiteral(" Keep it up ");
  r.presentation.parentNote = QStringLiteral("Please revise lesson 2");
  r.lifecycle = ParentDailyReportLifecycle::draft;
  r.createdAt = QDateTime(QDate(2026, 3, 4), QTime(20, 0), Qt::UTC);
  r.updatedAt = r.createdAt;
  r.resolvedConfig = teacherConfig();
  // Brings the configuration in line with the visible sections, finance included, since
  // teacherConfig lists them without it.
  r.resolvedConfig->sections = r.presentation.visibleSections;
  return r;
}

/// A week (2 to 8 March 2026) of five lessons: 3 present, 1 late, 1 absent,
/// 2 excused; homework 3 of 4; rating 4 on average; recitation 0.85.
inline ParentDailyReport weeklyReport() {
  // Student, group, finance, next session and presentation carry over from the daily report.
  // Whatever describes one lesson has to be cleared, or the period report would mix both.
  ParentDailyReport r = dailyReport();
  CanonicalFacts& f = r.facts;
  f.session.reset();
  f.attendance = ReportAttendance::notRecorded;
  f.performanceScore.reset();
  f.homeworkCompleted.reset();
  f.recitationScore.reset();
  f.recitationMaxScore.reset();
  f.examEntries.clear();
  f.customFieldEntries.clear();
  ParentReportPeriodAggregate a;
  a.type = ParentReportPeriodType::thisWeek;
  a.from = at(2026, 3, 2);
  a.to = at(2026, 3, 8, 23, 59, 59, 999);
  // Equals the sum of the four counts below: 3 + 1 + 1 + 2. These are typed in, not computed, so
  // changing one means changing the others by hand.
  a.sessionsCount = 7;
  a.presentCount = 3;
  a.lateCount = 1;
  a.absentCount = 1;
  a.excusedCount = 2;
  a.homeworkEvaluatedCount = 4;
  a.homeworkDoneCount = 3;
  a.averagePerformanceScore = 4;
  a.recitationAverageRatio = 0.85;
  // The first exam scores 8 of 10; the second has no score and its last flag set, to cover an exam
  // without a result.
  a.examEntries = {{QStringLiteral("ses3"), at(2026, 3, 3, 17, 30), QStringLiteral("Quiz 2"), 10, 8.0, false},
                   {QStringLiteral("ses4"), at(2026, 3, 5, 17, 30), QStringLiteral("Oral"), 10, std::nullopt, true}};
  PeriodCustomFieldSummary behaviour;
  behaviour.fieldId = QStringLiteral("f1");
  behaviour.fieldLabel = QStringLiteral("Behaviour");
  behaviour.isSelect = true;
  behaviour.optionCounts = {{QStringLiteral("ممتاز"), 3}, {QStringLiteral("جيد"), 1}};
  // Not marked as a select field, so it carries its latest value where the other summary carries
  // counts per option.
  PeriodCustomFieldSummary remark;
  remark.fieldId = QStringLiteral("f2");
  remark.fieldLabel = QStringLiteral("Remark");
  remark.mostRecentValue = QStringLiteral("Focused");
  a.customFieldSummaries = {behaviour, remark};
  a.notesCount = 2;
  a.mostRecentNote = QStringLiteral("Good week");
  a.mostRecentNoteDate = at(2026, 3, 5, 17, 30);
  // Two entries stand for seven sessions, so the totals above cannot be worked out from this list.
  // The second leaves every value after the attendance empty.
  a.sessionEntries = {
      {QStringLiteral("ses3"), at(2026, 3, 3, 17, 30), SessionFollowUpAttendance::attended, true, 7, 10, 4,
       QStringLiteral("Fine")},
      {QStringLiteral("ses4"), at(2026, 3, 5, 17, 30), SessionFollowUpAttendance::absent, std::nullopt,
       std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
  // Stores a copy, so the aggregate must be complete by this point.
  f.periodAggregate = a;
  // Moves the report day from 4 March to the end of the period, 8 March, which is the date the
  // message shows.
  r.reportDate = a.to;
  return r;
}

}  // namespace quorvi::delivery_fixtures
