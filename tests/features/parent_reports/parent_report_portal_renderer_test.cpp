/*
 * Checks the JSON document that the renderer builds from a report, first as exact text and then
 * field by field. The tests change copies of the shared fixtures and render again, which separates
 * the effect of the facts, the presentation and the resolved configuration. Hidden single values
 * become null while their keys stay in the document.
 */
#include "features/parent_reports/domain/portal/parent_report_portal_renderer.h"

#include "parent_report_delivery_fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace portal_renderer_test {

using namespace delivery_fixtures;
using S = ParentReportSection;

// The text comparison fixes key order and number format too. Spaces around names are kept as they
// are in the fixture, and the balance is 500 - 200 = 300.
TEST(ParentReportPortalRendererTest, DailyDocumentInItsKeyOrder) {
  const ParentReportJson doc = ParentReportPortalRenderer::render(dailyReport());
  EXPECT_EQ(
      doc.dump(),
      R"({"reportId":"report-1","reportRevision":1,"reportLifecycle":"draft","reportCreatedAt":"2026-03-04T20:00:00.000Z",)"
      R"("studentName":" Omar Hassan ","grade":"Grade 3","groupName":" Dawn Group ","groupNames":[" Dawn Group "],)"
      R"("teacherName":"Samir Adel ","teacherPhone":"01001234567","totalAbsences":0,"totalSessions":1,)"
      R"("totalDue":500,"totalPaid":200,"balance":300,"currency":"EGP","notes":"Please revise lesson 2",)"
      R"("recentSessions":[{"date":"2026-03-04T17:30:00.000","status":"present","performance":4,)"
      R"("notes":"Please revise lesson 2","homework":true,"recitationScore":8,"recitationMaxScore":10}],)"
      R"("exams":[{"sessionDate":"2026-03-04T17:30:00.000","examName":"Quiz 1","maxScore":20,"score":17.5,"notTaken":false}]})");
}

TEST(ParentReportPortalRendererTest, FieldSettingsHideWhatThePresentationDoesNot) {
  ParentDailyReport r = dailyReport();
  r.facts.attendance = ReportAttendance::notRecorded;
  EXPECT_TRUE(ParentReportPortalRenderer::render(r)["recentSessions"][0]["status"].is_null());
  // The report stays absent from here on, so the copies made below start with one absence.
  r.facts.attendance = ReportAttendance::absent;
  EXPECT_EQ(ParentReportPortalRenderer::render(r)["totalAbsences"], 1);

  // Taken out of the presentation only: money goes, attendance stays.
  ParentDailyReport chosen = r;
  // The presentation's section list controls the money fields but not attendance: the absence is
  // still counted and the status still says "absent".
  std::erase(chosen.presentation.visibleSections, S::finance);
  std::erase(chosen.presentation.visibleSections, S::attendance);
  ParentReportJson doc = ParentReportPortalRenderer::render(chosen);
  for (const char* key : {"totalDue", "totalPaid", "balance", "currency"}) EXPECT_TRUE(doc[key].is_null()) << key;
  EXPECT_EQ(doc["totalAbsences"], 1);
  EXPECT_EQ(doc["recentSessions"][0]["status"], "absent");

  // Hidden by the field settings.
  ParentDailyReport hidden = r;
  // Hiding through the facts is stronger: the count falls from 1 to 0 although the student is
  // absent, and exams become an empty array instead of null.
  hidden.facts.hiddenSections = {S::attendance, S::exams, S::recitation, S::homework, S::performance};
  doc = ParentReportPortalRenderer::render(hidden);
  EXPECT_EQ(doc["totalAbsences"], 0);
  EXPECT_EQ(doc["exams"], ParentReportJson::array());
  for (const char* key : {"status", "performance", "homework", "recitationScore", "recitationMaxScore"}) {
    EXPECT_TRUE(doc["recentSessions"][0][key].is_null()) << key;
  }

  ParentDailyReport noPhone = r;
  noPhone.resolvedConfig->includeTeacherPhone = false;
  EXPECT_TRUE(ParentReportPortalRenderer::render(noPhone)["teacherPhone"].is_null());
  // Without a resolved configuration even the teacher's name is null, not just the phone switched
  // off above.
  noPhone.resolvedConfig.reset();
  EXPECT_TRUE(ParentReportPortalRenderer::render(noPhone)["teacherName"].is_null());
}

TEST(ParentReportPortalRendererTest, PeriodDocumentTakesTheAggregate) {
  const ParentReportJson doc = ParentReportPortalRenderer::render(weeklyReport());
  // The total is 7 although only two sessions are listed below, so it cannot be a count of that
  // list.
  EXPECT_EQ(doc["totalSessions"], 7);
  EXPECT_EQ(doc["totalAbsences"], 1);
  ASSERT_EQ(doc["recentSessions"].size(), 2u);
  EXPECT_EQ(doc["recentSessions"][0]["notes"], "Fine");
  EXPECT_EQ(doc["recentSessions"][1]["status"], "absent");
  EXPECT_TRUE(doc["recentSessions"][1]["homework"].is_null());
  ASSERT_EQ(doc["exams"].size(), 2u);
  // Dumped because a JSON comparison with a number would accept 8 as well as 8.0.
  EXPECT_EQ(doc["exams"][0]["score"].dump(), "8.0");
  EXPECT_EQ(doc["exams"][1]["notTaken"], true);
}

}  // namespace portal_renderer_test
}  // namespace quorvi
