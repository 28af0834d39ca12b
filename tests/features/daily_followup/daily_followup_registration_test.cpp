// The account scope's follow-up entries: the report service, the draft
// loader and the home service, and the two writes that reach the follow-up
// table through them (a lesson's drafts and a scanned homework status), each
// under its name-based id with one outbox row.
#include "core/database/app_database.h"
#include "core/database/identity/session_child_identity.h"
#include "core/di/service_locator.h"
#include "features/attendance/domain/attendance_use_cases.h"
#include "features/daily_followup/data/daily_follow_up_home_service.h"
#include "features/daily_followup/domain/daily_follow_up_draft_loader.h"
#include "features/daily_followup/domain/daily_follow_up_group_options.h"
#include "features/daily_followup/domain/follow_up_projection_reader.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_cubit.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_home_cubit.h"
#include "features/daily_followup/presentation/bloc/follow_up_field_settings_cubit.h"
#include "features/daily_followup/presentation/daily_parent_report_launcher.h"

#include "../../core/di/di_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Opens an account scope and checks that the follow-up services it registers work together on one
// database. Each test calls open first, since the locator's entries and the connection come from
// that scope, and those that need lessons then call seed. Writes go in through the draft loader
// and the homework use case, and are read back with plain SQL from the follow-up table and the
// sync queue. Shared services are compared by address, while the page state holders must be
// separate objects.
class DailyFollowUpRegistrationTest : public testing::DiFixture {
protected:
  void seed() {
    DatabaseConnection& c = sl().get<AppDatabase>().connection();
    // Times are relative to now: both students joined thirty days ago and the lesson began an hour
    // ago, so they are members at its time and it is a recent one whenever the test runs.
    const QDateTime started = QDateTime::currentDateTime().addDays(-30);
    c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali'), ('s2', '1', 'Badr')");
    c.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at) "
              "VALUES ('g', '1', 'Alpha', ?, ?)",
              {started, started});
    c.execute("INSERT INTO group_members (group_id, student_id, joined_at) VALUES ('g', 's1', ?), ('g', 's2', ?)",
              {started, started});
    c.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status, workspace_id) "
              "VALUES ('L1', '1', 'g', ?, 'attended', 'ws1')",
              {QDateTime::currentDateTime().addSecs(-3600)});
  }
  // Returns the queue in insertion order as "table:record id", so a test can check both what was
  // queued and in which order.
  QStringList outbox() {
    QStringList rows;
    for (const SqlRow& r : sl().get<AppDatabase>().connection().query(
             "SELECT target_table || ':' || record_id FROM sync_queue ORDER BY rowid"))
      rows << r.at(0).toText();
    return rows;
  }
  // The row has to exist: the scalar result is dereferenced without a check, so call this only
  // after a write that is known to have succeeded.
  QString storedId(const QString& student) {
    return sl().get<AppDatabase>()
        .connection()
        .scalar("SELECT id FROM daily_follow_ups WHERE session_id = 'L1' AND student_id = ?", {student})
        ->toText();
  }
};

TEST_F(DailyFollowUpRegistrationTest, TheScopeRegistersTheServicesAndBuildsRealReports) {
  open(u"u1"_s);
  seed();
  ServiceLocator& locator = sl();
  ASSERT_TRUE(locator.isRegistered<DailyFollowUpReportService>());
  ASSERT_TRUE(locator.isRegistered<DailyFollowUpDraftLoader>());
  ASSERT_TRUE(locator.isRegistered<DailyFollowUpHomeService>());
  // The same address twice means one shared instance, in contrast to the holders made with create
  // further down.
  EXPECT_EQ(&locator.get<DailyFollowUpDraftLoader>(), &locator.get<DailyFollowUpDraftLoader>());
  const auto report = locator.get<DailyFollowUpReportService>().buildGroupReport(u"L1"_s);
  ASSERT_TRUE(report.has_value()) << report.error().message().toStdString();
  EXPECT_EQ(report->groupName, u"Alpha"_s);
  // Neither student has a follow-up row yet, and both still appear: the report takes its students
  // from the group and not from stored follow-ups.
  EXPECT_EQ(report->students.size(), 2u);
  const auto recent = locator.get<DailyFollowUpHomeService>().loadRecentSessions();
  ASSERT_TRUE(recent.has_value());
  ASSERT_EQ(recent->size(), 1u);
  EXPECT_EQ(recent->front().studentCount, 2);
  // Other features reach the same home service, and the lessons' projections, by their domain names.
  EXPECT_EQ(&locator.get<DailyFollowUpGroupOptions>(),
            static_cast<DailyFollowUpGroupOptions*>(&locator.get<DailyFollowUpHomeService>()));
  const auto options = locator.get<DailyFollowUpGroupOptions>().loadGroupOptions();
  ASSERT_TRUE(options.has_value());
  ASSERT_EQ(options->size(), 1u);
  EXPECT_EQ(options->front().second, u"Alpha"_s);
  // The reader is handed the connection by its caller instead of being asked to find one, and
  // resolves a single student of the lesson.
  const auto projections =
      locator.get<FollowUpProjectionReader>().resolveProjection(sl().get<AppDatabase>().connection(), u"L1"_s, u"s2"_s);
  ASSERT_TRUE(projections.has_value());
  EXPECT_EQ(projections->studentName, u"Badr"_s);
}

TEST_F(DailyFollowUpRegistrationTest, DraftsAndAScannedHomeworkLandUnderTheirIdsWithOneOutboxRowEach) {
  open(u"u1"_s);
  seed();
  DailyFollowUpDraftLoader& loader = sl().get<DailyFollowUpDraftLoader>();
  auto bundle = loader.load(u"L1"_s);
  ASSERT_TRUE(bundle.has_value());
  // Only s1's draft is edited, yet the whole map goes back to save. s2's row is left to the
  // homework call, so each of the two write paths produces one row.
  bundle->drafts[u"s1"_s].memorization = MemorizationLevel::good;
  const Result<Unit> saved = loader.save(u"L1"_s, bundle->drafts);
  ASSERT_TRUE(saved.has_value()) << saved.error().message().toStdString();
  const Result<Unit> homework =
      sl().get<RecordSessionHomeworkUseCase>().call(u"L1"_s, u"s2"_s, HomeworkStatus::partial);
  ASSERT_TRUE(homework.has_value()) << homework.error().message().toStdString();

  // The expected ids are computed here from lesson and student, independently of the writes, so
  // both paths must derive the same id for the same pair.
  const QString s1 = SessionChildIdentity::followUpId(u"L1"_s, u"s1"_s);
  const QString s2 = SessionChildIdentity::followUpId(u"L1"_s, u"s2"_s);
  EXPECT_EQ(storedId(u"s1"_s), s1);
  EXPECT_EQ(storedId(u"s2"_s), s2);
  QStringList followUps;
  // Rows queued for other tables are passed over. Exact list equality then rules out a second
  // entry for either student and fixes the order, s1's save before s2's scan.
  for (const QString& row : outbox())
    if (row.startsWith(u"daily_follow_ups:"_s)) followUps << row;
  EXPECT_EQ(followUps, (QStringList{u"daily_follow_ups:"_s + s1, u"daily_follow_ups:"_s + s2}));
}

TEST_F(DailyFollowUpRegistrationTest, EveryPageGetsFreshFollowUpStateHolders) {
  open(u"u1"_s);
  seed();
  ServiceLocator& locator = sl();
  ASSERT_TRUE(locator.isRegistered<DailyFollowUpCubit>());
  ASSERT_TRUE(locator.isRegistered<DailyFollowUpHomeCubit>());
  std::unique_ptr<DailyFollowUpCubit> a = locator.create<DailyFollowUpCubit>();
  std::unique_ptr<DailyFollowUpCubit> b = locator.create<DailyFollowUpCubit>();
  EXPECT_NE(a.get(), b.get());
  // This load finishes before it returns, so the state can be checked at once. The other holder
  // must remain at initial, which shows that the two share no state.
  a->load(u"L1"_s);
  EXPECT_EQ(a->state().status, DailyFollowUpStatus::ready);
  EXPECT_EQ(a->state().students.size(), 2u);
  EXPECT_EQ(b->state().status, DailyFollowUpStatus::initial);
  std::unique_ptr<DailyFollowUpHomeCubit> home = locator.create<DailyFollowUpHomeCubit>();
  home->load();
  // Its lessons are read on the account's read worker.
  EXPECT_EQ(home->state().status, DailyFollowUpHomeStatus::loading);
  QElapsedTimer waited;
  waited.start();
  // The result arrives through this thread's event loop, so events have to be processed while
  // waiting. After ten seconds the loop gives up, and the status check below fails with the state
  // still at loading.
  while (home->state().status == DailyFollowUpHomeStatus::loading && waited.elapsed() < 10'000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(home->state().status, DailyFollowUpHomeStatus::ready);
  EXPECT_EQ(home->state().sessions.size(), 1u);
  // Reading queues nothing for the workspace.
  EXPECT_TRUE(outbox().isEmpty());
}

// The attendance page's send buttons and the settings route find theirs.
TEST_F(DailyFollowUpRegistrationTest, TheScopeRegistersTheLauncherAndAFieldSettingsFactory) {
  open(u"u1"_s);
  // Nothing is seeded in this test, so the seven fields checked below do not depend on any
  // student, group or lesson.
  ServiceLocator& locator = sl();
  ASSERT_TRUE(locator.isRegistered<DailyParentReportLauncher>());
  EXPECT_EQ(&locator.get<DailyParentReportLauncher>(), &locator.get<DailyParentReportLauncher>());
  ASSERT_TRUE(locator.isRegistered<FollowUpFieldSettingsCubit>());
  std::unique_ptr<FollowUpFieldSettingsCubit> first = locator.create<FollowUpFieldSettingsCubit>();
  std::unique_ptr<FollowUpFieldSettingsCubit> second = locator.create<FollowUpFieldSettingsCubit>();
  EXPECT_NE(first.get(), second.get());
  first->load();
  EXPECT_EQ(first->state().status, FollowUpFieldSettingsStatus::ready);
  EXPECT_EQ(first->state().fields.size(), 7u);
  first->close();
  second->close();
}

}  // namespace
}  // namespace quorvi
