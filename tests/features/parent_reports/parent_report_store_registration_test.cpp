// The account scope's parent report build and store: a private student's
// monthly report with money built, saved, reviewed, published and sent
// through the registered use cases, and found again among the recent ones.
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "features/parent_reports/domain/parent_reports_overview_repository.h"
#include "features/parent_reports/domain/usecases/build_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/get_parent_daily_report_history.h"
#include "features/parent_reports/domain/usecases/publish_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/record_parent_report_delivery_attempt.h"
#include "features/parent_reports/domain/usecases/reopen_parent_daily_report_draft.h"
#include "features/parent_reports/domain/usecases/review_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/save_parent_daily_report_draft.h"
#include "features/parent_reports/domain/usecases/update_parent_daily_report_presentation.h"

#include "../../core/di/di_fixture.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

class ParentReportStoreRegistrationTest : public testing::DiFixture {};

TEST_F(ParentReportStoreRegistrationTest, TheScopeBuildsStoresAndSendsAReport) {
  open(u"u1"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  // The lesson lies an hour in the past, so it has already taken place when the report is built.
  // The billing month is taken from the lesson and not from now: at 00:30 on 1 May the lesson
  // falls at 23:30 on 30 April, and the month becomes 1 April, in step with the period resolved
  // below.
  const QDateTime lesson = QDateTime::currentDateTime().addSecs(-3600);
  const QDate month(lesson.date().year(), lesson.date().month(), 1);
  // An individual student with monthly payment and no group: the finance facts must therefore come
  // from the student's own bill.
  c.execute("INSERT INTO students (id, teacher_id, name, enrollment_type, payment_type) "
            "VALUES ('s1', '1', 'Ali', 'individual', 'monthly')");
  c.execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, status) VALUES ('L1', '1', 's1', ?, "
            "'attended')",
            {lesson});
  // Original and adjusted amount are both 400 and no payment is inserted, so the whole 400 must
  // come back as the remaining amount.
  c.execute("INSERT INTO billing_obligations (id, student_id, category, billing_mode, source_type, description,"
            " original_amount, adjusted_amount, currency, target_month, target_year, due_date, created_at, updated_at)"
            " VALUES ('d1', 's1', 'tuition', 'monthly', 'monthly_period', 'finance.monthlyTuition', 400, 400, 'EGP',"
            " ?, ?, ?, ?, ?)",
            {month.month(), month.year(), month.startOfDay(), month.startOfDay(), month.startOfDay()});

  ServiceLocator& locator = sl();
  ASSERT_TRUE(locator.isRegistered<BuildParentDailyReport>());
  // Equal addresses mean that the scope hands out one shared instance instead of a new one for
  // each request.
  EXPECT_EQ(&locator.get<BuildParentDailyReport>(), &locator.get<BuildParentDailyReport>());
  ParentDailyReportBuildRequest request;
  request.studentId = u"s1"_s;
  // Resolved around the lesson's time, so lesson, bill and period share one month even when the
  // test runs just after midnight on the first.
  request.period = ParentReportPeriodResolver::resolve(ParentReportPeriodType::thisMonth, lesson);
  request.reportDate = request.period.periodTo;
  ResolvedParentReportConfig config;
  // Both the attendance and the finance facts are checked below, so both sections are requested
  // here.
  config.sections = {ParentReportSection::attendance, ParentReportSection::finance};
  request.config = config;
  const auto built = locator.get<BuildParentDailyReport>().call(request);
  ASSERT_TRUE(built.has_value()) << built.error().message().toStdString();
  ASSERT_TRUE(built->facts.periodAggregate);
  EXPECT_EQ(built->facts.periodAggregate->sessionsCount, 1);
  ASSERT_TRUE(built->facts.finance);
  EXPECT_EQ(built->facts.finance->remainingAmount, 400);
  // The source id is formed from the word private and the student's id, which tells this bill from
  // one that comes through a group.
  EXPECT_EQ(built->facts.finance->sourceId, u"private:s1"_s);

  // Saving comes first because the steps after it receive the report's id and work on the stored
  // draft.
  const auto saved = locator.get<SaveParentDailyReportDraft>().call(*built);
  ASSERT_TRUE(saved.has_value()) << saved.error().message().toStdString();
  const auto reopened = locator.get<ReopenParentDailyReportDraft>().call(built->id);
  // There are two layers to check: the call succeeded, and it found a report under that id.
  ASSERT_TRUE(reopened.has_value() && reopened->has_value());
  PresentationOverrides presentation = built->presentation;
  // The title is changed through its own use case, and publishing gets just the id. Finding the
  // new title in the published report shows that it was read back from the store.
  presentation.title = u"تقرير الشهر"_s;
  ASSERT_TRUE(locator.get<UpdateParentDailyReportPresentation>().call({built->id, presentation}).has_value());
  // The draft is reviewed before it is published, in the order the report moves through its
  // states.
  ASSERT_TRUE(locator.get<ReviewParentDailyReport>().call(built->id).has_value());
  const auto published = locator.get<PublishParentDailyReport>().call(built->id);
  ASSERT_TRUE(published.has_value()) << published.error().message().toStdString();
  EXPECT_EQ(published->presentation.title, u"تقرير الشهر"_s);
  const ParentReportDeliveryAttempt attempt{u"a1"_s, built->id, ParentReportDeliveryChannel::parentPortal, std::nullopt,
                                            QDateTime::currentDateTimeUtc(), ParentReportDeliveryStatus::shareInitiated,
                                            std::nullopt};
  ASSERT_TRUE(locator.get<RecordParentReportDeliveryAttempt>().call(attempt).has_value());

  const auto history = locator.get<GetParentDailyReportHistory>().call(NoParams{});
  ASSERT_TRUE(history.has_value());
  ASSERT_EQ(history->size(), 1u);
  // The history is read after the delivery attempt was recorded, so full equality also shows that
  // recording left the published report unchanged.
  EXPECT_EQ(history->front(), *published);
  EXPECT_EQ(locator.get<ParentReportsOverviewRepository>().loadRecent(), *history);
  // The attempt is kept in a table of its own, tied to the report by its id.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM parent_report_delivery_attempts WHERE report_id = ?", {built->id})->toInt64(),
            1);
}

}  // namespace
}  // namespace quorvi
