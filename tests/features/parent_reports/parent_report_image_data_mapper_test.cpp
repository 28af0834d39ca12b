/*
 * Checks how a stored report becomes the ready-made texts, counts and dates of a report image.
 * Each test takes its own copy of a delivery fixture, edits facts, presentation or configuration,
 * and maps it again. Daily reports draw on the facts of one session, period reports on the
 * aggregate inside the facts. A value with nothing to show is expected to be unset, not an empty
 * text.
 */
#include "features/parent_reports/domain/image/parent_report_image_data_mapper.h"

#include "parent_report_delivery_fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace image_mapper_test {

using namespace delivery_fixtures;
using S = ParentReportSection;

// Maps with English texts; the few Arabic checks call the mapper directly.
ParentReportImageData en(const ParentDailyReport& r) {
  return ParentReportImageDataMapper::fromCanonical(english(), u"en", r);
}

TEST(ParentReportImageDataMapperTest, DailyReport) {
  ParentDailyReport r = dailyReport();
  // Needed for the overdue line below, which is missing when arrears are 0.
  r.facts.finance->arrearsAmount = 150;
  const ParentReportImageData d = en(r);
  EXPECT_EQ(d.periodKind, ParentReportImagePeriodKind::daily);
  EXPECT_EQ(d.periodStart, r.reportDate);
  EXPECT_EQ(d.periodEnd, r.reportDate);
  // The student name passes through with its outer spaces, unlike an override label, which is
  // trimmed.
  EXPECT_EQ(d.studentName, u" Omar Hassan "_s);
  EXPECT_EQ(d.teacherName, u"Mr. Samir Adel"_s);
  EXPECT_EQ(d.teacherPhone, u"01001234567"_s);
  EXPECT_EQ(d.groupName, u"Dawn Group"_s);
  EXPECT_EQ(d.attendanceStatus, ParentReportImageAttendanceStatus::attended);
  // A daily report covers one session, so its status turns into a count of 1. The sessions count
  // stays unset and is filled for periods.
  EXPECT_EQ(d.presentCount, 1);
  EXPECT_EQ(d.sessionTime, at(2026, 3, 4, 17, 30));
  EXPECT_FALSE(d.sessionsCount);
  EXPECT_EQ(d.homeworkLabel, u"Completed"_s);
  EXPECT_EQ(d.recitationLabel, u"8/10"_s);
  EXPECT_EQ(d.performanceLabel, u"Very good"_s);
  ASSERT_EQ(d.exams.size(), 1u);
  EXPECT_EQ(d.exams[0].scoreText, u"17.5/20"_s);
  // 17.5 of 20 is 0.875.
  EXPECT_DOUBLE_EQ(*d.exams[0].progress, 0.875);
  EXPECT_EQ(d.customFields, (std::vector<ParentReportImageCustomField>{{u"Behaviour"_s, u"Calm"_s}}));
  // What is still open, not the gross amount.
  EXPECT_EQ(d.financeDueLine, u"Due now: 300 EGP"_s);
  EXPECT_EQ(d.financeArrearsLine, u"Overdue: 150 EGP"_s);
  EXPECT_EQ(d.teacherNote, u"Keep it up"_s);
  EXPECT_EQ(d.teacherNoteDate, at(2026, 3, 4, 17, 30));
  EXPECT_EQ(d.nextSessionAt, at(2026, 3, 6, 17, 30));
  EXPECT_TRUE(d.summaryStats.empty());
  EXPECT_EQ(d.signOffName, u"Mr. Samir Adel"_s);
  // With a configuration present the accent is the default colour; without one it is unset, as the
  // last test shows.
  EXPECT_EQ(d.accentColorValue, kParentReportDefaultAccentColor);
}

TEST(ParentReportImageDataMapperTest, AttendanceMoneyAndOverrides) {
  ParentDailyReport r = dailyReport();
  r.facts.attendance = ReportAttendance::excused;
  // With this index the money line changes from "Due now: 300 EGP" to "Upcoming (next cycle): 500
  // EGP".
  r.facts.finance->cycleIndex = 4;
  // The flag puts the override in charge, even when its text is blank. Two spaces therefore remove
  // the homework label instead of bringing back "Completed", and " Great " is trimmed.
  r.presentation.overrideHomeworkLabel = true;
  r.presentation.homeworkLabel = u"  "_s;
  r.presentation.overrideRecitationLabel = true;
  r.presentation.recitationLabel = u" Great "_s;
  // 7 has no wording of its own, so the number itself is shown, in the digits of the report's
  // language.
  r.facts.performanceScore = 7;
  ParentReportImageData d = en(r);
  EXPECT_EQ(d.attendanceStatus, ParentReportImageAttendanceStatus::excused);
  EXPECT_EQ(d.absentCount, 1);
  // Counts are not negative, so a sum of 0 proves that both are 0.
  EXPECT_EQ(d.presentCount + d.lateCount, 0);
  EXPECT_EQ(d.financeDueLine, u"Upcoming (next cycle): 500 EGP"_s);
  EXPECT_FALSE(d.financeArrearsLine);  // arrears 0
  EXPECT_FALSE(d.homeworkLabel);       // a blank override removes it
  EXPECT_EQ(d.recitationLabel, u"Great"_s);
  EXPECT_EQ(d.performanceLabel, u"7"_s);
  EXPECT_EQ(ParentReportImageDataMapper::fromCanonical(arabic(), u"ar", r).performanceLabel, u"٧"_s);

  // Exams: not taken, a maximum of 0, a score above the maximum.
  r.facts.examEntries = {{u"a"_s, at(2026, 3, 4), u"A"_s, 20, std::nullopt, true},
                         {u"a"_s, at(2026, 3, 4), u"B"_s, 0, 3.0, false},
                         {u"a"_s, at(2026, 3, 4), u"C"_s, 10, 12.0, false}};
  // A missed exam has no progress. A maximum of 0 keeps its text "3/0" but has no progress either,
  // since there is nothing to divide by. 12 of 10 would be 1.2 and is capped at 1.0.
  d = en(r);
  ASSERT_EQ(d.exams.size(), 3u);
  EXPECT_EQ(d.exams[0].scoreText, u"Not taken"_s);
  EXPECT_FALSE(d.exams[0].progress);
  EXPECT_EQ(d.exams[1].scoreText, u"3/0"_s);
  EXPECT_FALSE(d.exams[1].progress);
  EXPECT_EQ(d.exams[2].progress, 1.0);
  // Grades alone still carries the exams; neither hides them.
  r.presentation.visibleSections = {S::grades};
  EXPECT_EQ(en(r).exams.size(), 3u);
  r.presentation.visibleSections = {S::attendance};
  EXPECT_TRUE(en(r).exams.empty());
}

TEST(ParentReportImageDataMapperTest, PeriodReports) {
  ParentDailyReport r = weeklyReport();
  r.presentation.overrideHomeworkLabel = true;  // ignored for a period
  ParentReportImageData d = en(r);
  EXPECT_EQ(d.periodKind, ParentReportImagePeriodKind::weekly);
  EXPECT_EQ(d.periodStart, at(2026, 3, 2));
  // An excused absence counts as absent here, so 3 of the 7 sessions are absences.
  EXPECT_EQ(d.absentCount, 3);  // excused included
  EXPECT_EQ(d.sessionsCount, 7);
  EXPECT_EQ(d.homeworkLabel, u"3 of 4 done"_s);
  EXPECT_EQ(ParentReportImageDataMapper::fromCanonical(arabic(), u"ar", r).homeworkLabel, u"تم 3 من 4"_s);
  EXPECT_EQ(d.recitationLabel, u"85%"_s);
  EXPECT_EQ(d.performanceLabel, u"Very good"_s);
  // A select field lists its options with their counts, a text field shows one value. The report's
  // own words and the Arabic comma between options stay as they are under English labels.
  EXPECT_EQ(d.customFields, (std::vector<ParentReportImageCustomField>{{u"Behaviour"_s, u"ممتاز (3)، جيد (1)"_s},
                                                                        {u"Remark"_s, u"Focused"_s}}));
  // 57% is 4 of 7 sessions rounded down from 57.1, which fits the 3 absences above; 75% is 3 of 4
  // homeworks.
  EXPECT_EQ(d.summaryStats, (std::vector<ParentReportImageStat>{{u"Sessions"_s, u"7"_s},
                                                                {u"Attendance rate"_s, u"57%"_s},
                                                                {u"Homework done"_s, u"75%"_s}}));
  EXPECT_EQ(d.teacherNoteDate, at(2026, 3, 5, 17, 30));

  // All counts 0: a sessions stat of 0 and no rate.
  ParentReportPeriodAggregate& a = *r.facts.periodAggregate;
  a.sessionsCount = a.presentCount = a.lateCount = a.absentCount = a.excusedCount = 0;
  a.homeworkEvaluatedCount = a.homeworkDoneCount = 0;
  // With nothing to divide by, the two rates are left out instead of reading 0%.
  EXPECT_EQ(en(r).summaryStats, (std::vector<ParentReportImageStat>{{u"Sessions"_s, u"0"_s}}));

  // The image has no kind of its own for these two period types, so they fall back to daily
  // although the report holds an aggregate.
  for (const ParentReportPeriodType type : {ParentReportPeriodType::last30Days, ParentReportPeriodType::custom}) {
    a.type = type;
    EXPECT_EQ(en(r).periodKind, ParentReportImagePeriodKind::daily);
  }
  a.type = ParentReportPeriodType::thisMonth;
  EXPECT_EQ(en(r).periodKind, ParentReportImagePeriodKind::monthly);
}

TEST(ParentReportImageDataMapperTest, WithoutConfigurationOrName) {
  ParentDailyReport r = dailyReport();
  // Without a configuration there is no identity to read: the teacher fields stay unset, the
  // sign-off becomes a localized title, and template and branding take their defaults.
  r.resolvedConfig.reset();
  ParentReportImageData d = en(r);
  EXPECT_FALSE(d.teacherName);
  EXPECT_FALSE(d.teacherPhone);
  EXPECT_FALSE(d.signaturePath);
  EXPECT_FALSE(d.accentColorValue);
  EXPECT_EQ(d.signOffName, u"Quorvi Daily Report"_s);
  EXPECT_EQ(ParentReportImageDataMapper::fromCanonical(arabic(), u"ar", r).signOffName, u"تقرير Quorvi اليومي"_s);
  EXPECT_EQ(d.reportTemplate, ParentReportTemplate::cleanModern);
  EXPECT_TRUE(d.showBranding);

  // Starts again from the fixture, because the configuration was removed above.
  r = dailyReport();
  // A name of spaces counts as no name.
  r.resolvedConfig->identity.name = u"  "_s;
  r.resolvedConfig->identity.signaturePath = u"/tmp/sig.png"_s;
  EXPECT_FALSE(en(r).teacherName);
  EXPECT_EQ(en(r).signaturePath, u"/tmp/sig.png"_s);
  // The path is still set; the flag alone hides the signature.
  r.resolvedConfig->includeSignature = false;
  EXPECT_FALSE(en(r).signaturePath);
}

}  // namespace image_mapper_test
}  // namespace quorvi
