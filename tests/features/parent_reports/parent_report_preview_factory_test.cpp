/*
 * Checks the sample report that the factory builds from a preset, the settings and a period type.
 * Each test goes through one helper that gives the factory a fixed clock, so every date can be
 * compared exactly. The tests follow the sections from the preset through the resolved
 * configuration into the facts: a section that is left out must leave its fact empty, not merely
 * hidden. For a period type other than today the figures move from the session fields into a
 * period aggregate.
 */
#include "features/parent_reports/domain/parent_report_preview_factory.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using S = ParentReportSection;

// Mid-month on purpose of the period cases: the month starts 17 days earlier, on the 1st, and the
// seven-day span starts on the 12th, so the two starts cannot be confused.
const QDateTime kPreviewNow(QDate(2026, 3, 18), QTime(20, 15));

// The finance flag is separate from the S::finance section; the tests set them apart to see which
// one decides. The period tests leave the kind at daily too, so there the period type alone
// selects period figures.
ParentReportPreset previewPreset(std::vector<S> sections, bool finance = false,
                                 ParentReportKind kind = ParentReportKind::daily) {
  ParentReportPreset preset;
  preset.id = u"custom-1"_s;
  preset.name = u"Mine"_s;
  preset.kind = kind;
  preset.sections = std::move(sections);
  preset.includeFinance = finance;
  return preset;
}

// Builds a new factory for each call, so no state passes between samples. Note the order:
// buildSample takes the settings before the type, this helper the other way round.
ParentDailyReport previewSample(const ParentReportPreset& preset,
                                ParentReportPeriodType type = ParentReportPeriodType::today,
                                const ParentReportSettings& settings = {}) {
  return ParentReportPreviewFactory([] { return kPreviewNow; }).buildSample(preset, settings, type);
}

TEST(ParentReportPreviewFactoryTest, ADailySampleHoldsOnlyWhatItsSectionsInclude) {
  // The list has no S::finance, yet finance facts are expected below: the flag passed as true is
  // enough to bring them in.
  const ParentDailyReport full = previewSample(previewPreset(
      {S::attendance, S::homework, S::recitation, S::performance, S::exams, S::nextSession, S::teacherNote,
       S::parentNote},
      true));
  const CanonicalFacts& facts = full.facts;
  ASSERT_TRUE(facts.session);
  EXPECT_EQ(*facts.session,
            (ParentReportSessionSnapshot{u"preview-sample-session"_s, kPreviewNow, u"completed"_s, std::nullopt}));
  EXPECT_EQ(facts.attendance, ReportAttendance::attended);
  EXPECT_EQ(facts.performanceScore, 5);
  EXPECT_EQ(facts.homeworkCompleted, true);
  EXPECT_EQ(facts.recitationScore, 9);
  EXPECT_EQ(facts.recitationMaxScore, 10);
  // The exam carries the same id and time as the sample session, so the two belong together.
  EXPECT_EQ(facts.examEntries, (std::vector<PeriodExamEntry>{{u"preview-sample-session"_s, kPreviewNow,
                                                              u"اختبار الوحدة الأولى"_s, 20, 18.0, false}}));
  EXPECT_FALSE(facts.periodAggregate);
  ASSERT_TRUE(facts.finance);
  EXPECT_EQ(*facts.finance, (ParentReportFinanceSnapshot{u"EGP"_s, 500, 0, 500, 0, u"preview-sample-group"_s, {}}));
  ASSERT_TRUE(facts.nextSession);
  // One week after the fixed clock: 25 March 2026 at 20:15.
  EXPECT_EQ(*facts.nextSession,
            (ParentReportNextSessionSnapshot{u"preview-sample-next-session"_s, kPreviewNow.addDays(7)}));
  EXPECT_EQ(facts.student.id, u"preview-sample-student"_s);
  EXPECT_EQ(facts.student.name, u"أحمد محمد"_s);
  EXPECT_FALSE(facts.student.parentPhone);
  EXPECT_EQ(facts.context, (ParentReportContextSnapshot{ParentReportContextType::group, u"preview-sample-group"_s,
                                                        u"preview-sample-group"_s, u"الصف الثالث الثانوي"_s}));
  EXPECT_FALSE(facts.dailyPerformance);
  EXPECT_FALSE(facts.periodPerformance);
  EXPECT_FALSE(facts.sessionNote);
  EXPECT_TRUE(facts.customFieldEntries.empty());
  EXPECT_TRUE(facts.hiddenSections.empty());
  EXPECT_EQ(full.presentation.teacherNote, u"أداء ممتاز اليوم، استمر على هذا المستوى."_s);
  EXPECT_EQ(full.presentation.parentNote, u"برجاء متابعة مراجعة الدرس في البيت."_s);
  // Compared with the resolved list, not the preset's own, because resolving can change it: the
  // bare sample below loses its finance section that way.
  EXPECT_EQ(full.presentation.visibleSections, full.resolvedConfig->sections);
  EXPECT_EQ(full.presentation.layoutPreference, ParentReportLayoutPreference::compact);
  EXPECT_EQ(full.id, u"preview-sample-report"_s);
  EXPECT_EQ(full.logicalReportId, u"preview-sample-logical"_s);
  EXPECT_EQ(full.lifecycle, ParentDailyReportLifecycle::draft);
  EXPECT_EQ(full.revision, 1);
  EXPECT_EQ(full.reportDate, kPreviewNow);
  EXPECT_EQ(full.createdAt, kPreviewNow);
  EXPECT_FALSE(full.reviewedAt);

  // Left out by the preset: left out of the facts too.
  const ParentDailyReport bare = previewSample(previewPreset({S::attendance, S::finance}, false));
  // The reverse of the full sample: the section is listed but the flag is false, so neither the
  // facts nor the visible sections have finance.
  EXPECT_FALSE(bare.facts.finance);
  EXPECT_FALSE(bare.facts.nextSession);
  EXPECT_FALSE(bare.facts.performanceScore);
  EXPECT_FALSE(bare.facts.homeworkCompleted);
  EXPECT_FALSE(bare.facts.recitationScore);
  EXPECT_TRUE(bare.facts.examEntries.empty());
  EXPECT_FALSE(bare.presentation.teacherNote);
  EXPECT_EQ(bare.presentation.visibleSections, (std::vector<S>{S::attendance}));

  // Grades alone still bring the one exam.
  EXPECT_EQ(previewSample(previewPreset({S::grades})).facts.examEntries.size(), 1u);
}

TEST(ParentReportPreviewFactoryTest, PeriodSamplesCoverTheMonthOrTheLastSevenDays) {
  struct Case {
    ParentReportPeriodType type;
    QDateTime from;
  };
  // With the clock at 18 March 20:15, the month starts at midnight on the 1st. The other two types
  // start on 12 March at 20:15, which makes seven days counting today; a sample for the last 30
  // days is expected to use this short span as well.
  const std::vector<Case> cases = {
      {ParentReportPeriodType::thisMonth, QDate(2026, 3, 1).startOfDay()},
      {ParentReportPeriodType::thisWeek, kPreviewNow.addDays(-6)},
      {ParentReportPeriodType::last30Days, kPreviewNow.addDays(-6)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(parentReportPeriodTypeName(k.type).toStdString());
    const ParentDailyReport sample = previewSample(previewPreset({S::performance, S::attendance}), k.type);
    EXPECT_FALSE(sample.facts.session);
    // Attendance is an enum and not an optional, so "no single session" reads as notRecorded, even
    // though the preset lists S::attendance.
    EXPECT_EQ(sample.facts.attendance, ReportAttendance::notRecorded);
    EXPECT_FALSE(sample.facts.performanceScore);
    EXPECT_TRUE(sample.facts.examEntries.empty());
    ASSERT_TRUE(sample.facts.periodAggregate);
    const ParentReportPeriodAggregate& a = *sample.facts.periodAggregate;
    EXPECT_EQ(a.type, k.type);
    EXPECT_EQ(a.from, k.from);
    EXPECT_EQ(a.to, kPreviewNow);
    // One comparison for eight counts, in the order listed. The 4 sessions split into 3 present
    // and 1 late, with none absent or excused. The homework counts, 3 done of 4 evaluated, are
    // expected although the preset has no homework section.
    EXPECT_EQ((std::vector<int>{a.sessionsCount, a.presentCount, a.lateCount, a.absentCount, a.excusedCount,
                                a.homeworkDoneCount, a.homeworkEvaluatedCount, a.notesCount}),
              (std::vector<int>{4, 3, 1, 0, 0, 3, 4, 0}));
    EXPECT_EQ(a.averagePerformanceScore, 5);
    // The same share as the daily sample's 9 out of 10, and it is also there without a recitation
    // section.
    EXPECT_EQ(a.recitationAverageRatio, 0.9);
    EXPECT_TRUE(a.examEntries.empty());
    EXPECT_TRUE(a.customFieldSummaries.empty());
    EXPECT_TRUE(a.sessionEntries.empty());
    EXPECT_FALSE(a.mostRecentNote);
  }
  // Without performance no average; with exams the aggregate carries the exam.
  const auto monthly = previewSample(previewPreset({S::exams}), ParentReportPeriodType::thisMonth);
  EXPECT_FALSE(monthly.facts.periodAggregate->averagePerformanceScore);
  EXPECT_EQ(monthly.facts.periodAggregate->examEntries.size(), 1u);
}

TEST(ParentReportPreviewFactoryTest, TakesSectionsAndLayoutFromTheResolvedConfiguration) {
  ParentReportSettings settings;
  // Both settings must reach the sample through the resolver: this one turns the layout to full,
  // the next brings in finance.
  settings.whatsappCompactByDefault = false;
  settings.includeFinanceByDefault = true;
  const ParentReportPreset& builtIn = ParentReportPreset::builtIns().front();
  const ParentDailyReport sample = previewSample(builtIn, ParentReportPeriodType::today, settings);
  ASSERT_TRUE(sample.resolvedConfig);
  // The expected value comes from the same resolver, so this shows that the factory uses its
  // result unchanged; it does not pin down the resolver's own rules.
  EXPECT_EQ(*sample.resolvedConfig, ParentReportConfigResolver().resolve(settings, builtIn));
  EXPECT_TRUE(sample.resolvedConfig->includes(S::finance));
  EXPECT_TRUE(sample.facts.finance);
  EXPECT_EQ(sample.presentation.layoutPreference, ParentReportLayoutPreference::full);
  EXPECT_EQ(sample.presentation.visibleSections, sample.resolvedConfig->sections);
  // The sample is a complete report: it writes and reads back as itself.
  EXPECT_EQ(ParentDailyReport::fromJson(sample.toJson()), sample);
}

}  // namespace
}  // namespace quorvi
