/*
 * Drives the quick path from a student to a sent report: a build, then either a preview sheet or a
 * PDF shared at once. The holder under test is the real one, set over in-memory stores, and each
 * hook handed to the flow writes what it saw into the fixture's lists. The tests act on the opened
 * sheet and read those lists. The future of the sheet flow finishes only once the sheet is
 * dismissed, so a test has to close the sheet before it waits for the end.
 */
#include "features/parent_reports/presentation/services/parent_report_fast_send.h"

#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "features/parent_reports/domain/parent_report_config_resolver.h"

#include "parent_report_holder_fakes.h"
#include "report_screens_test_support.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace fast_send_test {

using namespace holder_fakes;
using report_screens::student;

// The service hooks capture this or point at members, so a flow must finish before its fixture
// goes away. The two PDF flags are read when a hook runs, not when services() is called.
class ParentReportFastSendTest : public report_screens::ReportScreensTest {
protected:
  ParentReportFastSendServices services() {
    ParentReportFastSendServices s;
    // The extra shared_ptr kept in holders lets a test ask isClosed() after the flow has let go of
    // its own reference.
    s.makeHolder = [this] {
      // Writes are never refused, the clock stands still and ids count up from attempt-1. The
      // counter belongs to the fixture, so two holders in one test do not get the same attempt id.
      auto holder = std::make_shared<ParentDailyReportCubit>(useCases.dependencies({
          .share = &share,
          .teachers = nullptr,
          .configuration = &configuration,
          .resolver = &resolver,
          .portal = &portal,
          .writeRefusal = [](WorkspacePermission) -> std::optional<Failure> { return std::nullopt; },
          .clock = [] { return QDateTime(QDate(2026, 3, 4), QTime(18, 0), Qt::UTC); },
          .newId = [this] { return u"attempt-%1"_s.arg(++ids); }}));
      holders.push_back(holder);
      return holder;
    };
    // The flow picks the report period from this instant. It is separate from the holder's own
    // clock, which stands at 18:00 UTC on the same date.
    s.now = [] { return at(2026, 3, 4, 19, 30); };
    // The lifecycle is noted before the failure check, so a render that fails is still listed. The
    // failure travels inside the future and is not thrown at the caller.
    s.renderPdf = [this](const AppLocalizations&, QStringView, const ParentDailyReport& report) {
      renderedLifecycles.push_back(report.lifecycle);
      if (pdfFailure) return failedFuture<QByteArray>(std::make_exception_ptr(std::runtime_error("font missing")));
      return readyFuture(QByteArray("%PDF-1.4 report"));
    };
    // The name is noted whatever the outcome: a cancelled save leaves one entry, whereas a failed
    // render leaves none because this hook is not reached. The byte check shows that the rendered
    // document arrives unchanged.
    s.sharePdf = [this](const QByteArray& bytes, const QString& name) {
      sharedPdfs << name;
      EXPECT_EQ(bytes, QByteArray("%PDF-1.4 report"));
      return pdfSaved ? ReportShareResult::ok() : ReportShareResult::failed();
    };
    s.sheet.share = &share;
    s.sheet.loadStudents = [] { return Result<std::vector<Student>>(std::vector<Student>{}); };
    // These pointers do not own the sheets. Once a sheet is dismissed its entry must not be used
    // again.
    s.sheetOpened = [this](ReportPreviewSheet* sheet) { sheets.push_back(sheet); };
    return s;
  }
  // Dismisses the newest sheet through the bottom sheet around it. The ASSERT leaves only this
  // helper, not the calling test, so a test should have seen a sheet open before it calls this.
  void closeSheet() {
    ASSERT_FALSE(sheets.empty());
    AppBottomSheet::enclosing(sheets.back())->dismiss();
  }

  MemoryReportRepository repository;
  MemoryConfiguration configuration;
  ParentReportConfigResolver resolver;
  ControlledPortal portal;
  ReportShareService share{u"t.me"_s};
  // Has to stay below repository: members are initialised in the order of declaration, and this
  // one is built from it.
  HolderUseCases useCases{repository};
  std::vector<std::shared_ptr<ParentDailyReportCubit>> holders;
  std::vector<ReportPreviewSheet*> sheets;
  std::vector<ParentDailyReportLifecycle> renderedLifecycles;
  QStringList sharedPdfs;
  bool pdfFailure = false;
  bool pdfSaved = true;
  int ids = 0;
};

TEST_F(ParentReportFastSendTest, ReportsInTheGivenOrFirstGroupAndClosesTheHolderAfterTheSheet) {
  uikit::useTheme(true, false);
  struct Case {
    const char* what;
    QStringList groupIds;
    std::optional<QString> given;
    std::optional<QString> group;
  };
  // The second case lists g2 before g1 so that "first" can only mean the student's own order; a
  // sorted choice would give g1. The third shows that a given group wins over that order.
  const Case cases[] = {
      {"private student", {}, std::nullopt, std::nullopt},
      {"first of several groups", {u"g2"_s, u"g1"_s}, std::nullopt, u"g2"_s},
      {"the group given", {u"g2"_s, u"g1"_s}, u"g1"_s, u"g1"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the wait below would be satisfied at once by the previous case's sheet, and
    // sheets.back() would be one already dismissed.
    sheets.clear();
    const Student s = student(u"s1"_s, u"Omar Hassan"_s, u"01012345678"_s, c.groupIds);
    QFuture<void> done =
        openParentReportFastSend(window, s, c.given, ParentReportPeriodType::thisWeek, services());
    ASSERT_TRUE(uikit::waitUntil([&] { return !sheets.empty(); }));
    ASSERT_FALSE(repository.requests.empty());
    // Requests pile up over the cases, so the last one belongs to this case.
    const ParentDailyReportBuildRequest& request = repository.requests.back();
    EXPECT_EQ(request.groupId, c.group);
    EXPECT_EQ(request.studentId, u"s1"_s);
    EXPECT_EQ(request.period,
              ParentReportPeriodResolver::resolve(ParentReportPeriodType::thisWeek, at(2026, 3, 4, 19, 30)));
    // Saved as a draft before the preview opened.
    EXPECT_EQ(repository.stored.count(u"report-1"_s), 1u);
    ReportPreviewSheet* sheet = sheets.back();
    EXPECT_EQ(sheet->inputs().title, u"Omar Hassan"_s);
    EXPECT_EQ(sheet->inputs().studentId, u"s1"_s);
    EXPECT_EQ(sheet->parentPhone(), u"01012345678"_s);
    EXPECT_FALSE(sheet->inputs().reportText.isEmpty());
    EXPECT_TRUE(sheet->inputs().imageData.has_value());
    EXPECT_EQ(sheet->typeChips().size(), 3);
    // The progress ring went before the sheet came.
    EXPECT_EQ(window->findChild<QWidget*>(u"parentReportBuildProgress"_s), nullptr);
    // The holder stays open while the sheet shows.
    EXPECT_FALSE(holders.back()->isClosed());
    // The open sheet is what holds the future back; the holder may be closed only after the sheet
    // has gone, since the sheet still sends through it.
    EXPECT_FALSE(done.isFinished());
    closeSheet();
    ASSERT_TRUE(uikit::waitUntil([&] { return done.isFinished(); }));
    EXPECT_TRUE(holders.back()->isClosed());
  }
}

// The user gets a general notice, not the text of the ValidationFailure. The future still finishes
// normally, and the holder is closed on this path too.
TEST_F(ParentReportFastSendTest, AFailedBuildSaysSoOpensNothingAndClosesTheHolder) {
  uikit::useTheme(true, false);
  repository.buildFailure = ValidationFailure(u"Student does not exist or is deleted: s1"_s);
  QFuture<void> done = openParentReportFastSend(window, student(u"s1"_s, u"Omar"_s, std::nullopt), std::nullopt,
                                                ParentReportPeriodType::today, services());
  ASSERT_TRUE(uikit::waitUntil([&] { return done.isFinished(); }));
  EXPECT_TRUE(sheets.empty());
  EXPECT_EQ(noticeText(), u"Could not generate the report"_s);
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_TRUE(holders.back()->isClosed());
  EXPECT_TRUE(repository.stored.empty());
  EXPECT_EQ(window->findChild<QWidget*>(u"parentReportBuildProgress"_s), nullptr);
}

TEST_F(ParentReportFastSendTest, TheSheetSendsRecordsAndBuildsThePdfThroughTheHolder) {
  uikit::useTheme(true, false);
  QFuture<void> done = openParentReportFastSend(window, student(u"s1"_s, u"Omar"_s, u"01012345678"_s, {u"g1"_s}),
                                                std::nullopt, ParentReportPeriodType::today, services());
  ASSERT_TRUE(uikit::waitUntil([&] { return !sheets.empty(); }));
  ReportPreviewSheet* sheet = sheets.back();
  // The text goes out through the holder, which records the attempt.
  sheet->tapChannel(ReportShareChannel::telegram);
  // Read without a wait: the attempt must already be recorded when tapChannel() returns for a
  // text.
  ASSERT_EQ(repository.attempts.size(), 1u);
  EXPECT_EQ(repository.attempts[0].channel, ParentReportDeliveryChannel::telegram);

  // Published on the portal, a PDF is made from the published revision.
  sheet->togglePortal(true);
  ASSERT_TRUE(uikit::waitUntil([&] { return !sheet->isPortalBusy(); }));
  EXPECT_TRUE(sheet->isPortalOn());
  sheet->setReportType(ReportPreviewSheet::ReportType::pdf);
  sheet->tapChannel(ReportShareChannel::systemShare);
  // Waits for both signs: the saved name shows that the file came out, and the idle sheet shows
  // that the work around it has ended.
  ASSERT_TRUE(uikit::waitUntil([&] { return !sheet->isBusy() && !savedNames().isEmpty(); }));
  // Exactly one entry, so sending the text did not render a PDF.
  EXPECT_EQ(renderedLifecycles, std::vector{ParentDailyReportLifecycle::published});
  // The student passed in is called just Omar, so the full name comes from the built report. Its
  // space becomes an underscore, and the date part is the year and month.
  EXPECT_EQ(savedNames(), QStringList{u"Quorvi_Daily_Report_Omar_Hassan_2026-03.pdf"_s});
  const ParentReportDeliveryAttempt& pdf = repository.attempts.back();
  // The attempt is filed under pdf although the tapped channel was systemShare; the chosen report
  // type decides.
  EXPECT_EQ(pdf.channel, ParentReportDeliveryChannel::pdf);
  EXPECT_EQ(pdf.status, ParentReportDeliveryStatus::shareInitiated);
  EXPECT_EQ(pdf.recipient, u"01012345678"_s);
  closeSheet();
  ASSERT_TRUE(uikit::waitUntil([&] { return done.isFinished(); }));
}

TEST_F(ParentReportFastSendTest, APdfStraightAwayIsSharedAndRecorded) {
  uikit::useTheme(true, false);
  struct Case {
    const char* what;
    bool renderFails;
    bool saved;
    ParentReportDeliveryStatus status;
    bool hasError;
    QString notice;
  };
  // Both unhappy cases are recorded as failed, but they differ: a cancelled save carries no error
  // and shows no notice, while a failed render has both. In the last case saved is true, which
  // changes nothing because sharing is never reached.
  const Case cases[] = {
      {"saved", false, true, ParentReportDeliveryStatus::shareInitiated, false, {}},
      {"save cancelled", false, false, ParentReportDeliveryStatus::failed, false, {}},
      {"render failed", true, true, ParentReportDeliveryStatus::failed, true, u"Could not open the app"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pdfFailure = c.renderFails;
    pdfSaved = c.saved;
    repository.attempts.clear();
    sharedPdfs.clear();
    // Notices outlive the flow that showed them, so an old one is hidden and waited out before
    // this case reads noticeText().
    AppSnackBarHost::of(window).hideCurrent();
    ASSERT_TRUE(uikit::waitUntil([&] { return notice() == nullptr; }));
    QFuture<void> done = generateAndSharePdf(window, ParentReportPeriodType::thisMonth,
                                             student(u"s1"_s, u"Omar"_s, u"01012345678"_s), std::nullopt, services());
    ASSERT_TRUE(uikit::waitUntil([&] { return done.isFinished(); }));
    EXPECT_TRUE(sheets.empty());
    EXPECT_EQ(sharedPdfs, c.renderFails ? QStringList() : QStringList{u"Quorvi_Daily_Report_Omar_Hassan_2026-03.pdf"_s});
    ASSERT_EQ(repository.attempts.size(), 1u);
    EXPECT_EQ(repository.attempts[0].channel, ParentReportDeliveryChannel::pdf);
    EXPECT_EQ(repository.attempts[0].status, c.status);
    EXPECT_EQ(repository.attempts[0].error.has_value(), c.hasError);
    EXPECT_EQ(noticeText(), c.notice);
    EXPECT_TRUE(holders.back()->isClosed());
  }
}

// No report was built in this holder, so both calls must return futures that are already finished.
TEST_F(ParentReportFastSendTest, AHolderWithoutAReportOpensNothing) {
  std::shared_ptr<ParentDailyReportCubit> holder = services().makeHolder();
  QFuture<void> done = openCanonicalReportPreviewSheet(window, *holder, u"01012345678"_s, u"s1"_s, u"Omar"_s,
                                                       services());
  EXPECT_TRUE(done.isFinished());
  QFuture<void> pdf = shareReportAsPdf(window, *holder, u"01012345678"_s, services());
  EXPECT_TRUE(pdf.isFinished());
  // Gives deferred work a chance to run, so that a sheet or an attempt arriving late would still
  // be caught below.
  settle();
  EXPECT_TRUE(sheets.empty());
  EXPECT_TRUE(repository.attempts.empty());
  // The two calls got the holder by reference and did not close it; here that is left to the test.
  holder->close();
}

}  // namespace fast_send_test
}  // namespace quorvi
