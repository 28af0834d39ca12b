/*
 * Checks how the attendance log goes from a read to the rows on screen. A load moves the cubit
 * from initial to loading and then to loaded or error, either directly from a repository or
 * through reads posted to a database worker. With a worker, the loaded state also brings prepared
 * rows and totals, and a quick first view can come before the full log. The worker tests must run
 * the event loop to receive results, and they wait for the worker to settle before they claim that
 * nothing more arrived. The last test covers the index alone, which sorts records into day
 * headers, record rows and a strip of counts.
 */
#include "features/attendance/presentation/bloc/attendance_log_cubit.h"
#include "features/attendance/presentation/widgets/attendance_log_rows.h"

#include "attendance_log_test_support.h"
#include "read_worker_lanes.h"

#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"

#include <QScopeGuard>
#include <QTest>

#include <atomic>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::FixedAttendanceLogRepository;
using testing::logRecord;

// Noon leaves room on both sides: the offsets of a minute or two used below stay on the same day,
// and only addDays changes the date.
const QDateTime kLogNoon(QDate(2026, 3, 9), QTime(12, 0));

TEST(AttendanceLogCubitTest, StartsInitialThenLoadsBothListsThroughLoading) {
  auto repo = std::make_shared<FixedAttendanceLogRepository>();
  const auto today = logRecord("a", kLogNoon, "attended", "Ali");
  const auto older = logRecord("b", kLogNoon.addDays(-3), "absent", "Badr");
  repo->today = std::vector{today};
  repo->all = std::vector{today, older};
  AttendanceLogCubit cubit(repo);
  EXPECT_TRUE(std::holds_alternative<AttendanceLogInitial>(cubit.state()));
  std::vector<int> seen;
  // The position in the state variant is recorded: 1 is loading, 2 is loaded and 3 is error.
  auto sub = cubit.listen([&](const AttendanceLogState& s) { seen.push_back(int(s.index())); });
  cubit.loadLogs();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  const auto& loaded = std::get<AttendanceLogLoaded>(cubit.state());
  EXPECT_EQ(loaded.todayRecords(), std::vector{today});
  EXPECT_EQ(loaded.allRecords(), (std::vector{today, older}));
  // One load reads each of the two lists once.
  EXPECT_EQ(repo->reads, 2);
}

TEST(AttendanceLogCubitTest, AFailedReadShowsItsMessageTheFullLogsFirst) {
  const Failure allFailed(FailureKind::Database, "Failed to load attendance log: disk");
  const Failure todayFailed(FailureKind::Database, "Failed to load today attendance: busy");
  struct Case {
    bool allFails;
    bool todayFails;
    QString message;
  };
  // When both reads fail, only the message of the full log is shown; today's message appears when
  // it is the only failure.
  const Case cases[] = {{true, true, allFailed.message()},
                        {false, true, todayFailed.message()},
                        {true, false, allFailed.message()}};
  for (const Case& c : cases) {
    auto repo = std::make_shared<FixedAttendanceLogRepository>();
    if (c.allFails) repo->all = std::unexpected(allFailed);
    if (c.todayFails) repo->today = std::unexpected(todayFailed);
    AttendanceLogCubit cubit(repo);
    cubit.loadLogs();
    ASSERT_TRUE(std::holds_alternative<AttendanceLogError>(cubit.state()));
    EXPECT_EQ(std::get<AttendanceLogError>(cubit.state()).message, c.message);
  }
}

TEST(AttendanceLogCubitTest, NothingIsEmittedAfterClose) {
  auto repo = std::make_shared<FixedAttendanceLogRepository>();
  AttendanceLogCubit cubit(repo);
  cubit.close();
  cubit.loadLogs();
  // Not even the loading state appears: a load after close does nothing visible.
  EXPECT_TRUE(std::holds_alternative<AttendanceLogInitial>(cubit.state()));
}

// Read on the database's worker: the loading state at once, the lists (or
// the failure) once the read lands; a newer load or a close drops it.
TEST(AttendanceLogCubitTest, OnTheReadWorkerShowsLoadingThenWhatTheReadGave) {
  auto worker = std::make_shared<DatabaseReadWorker>([] { return DatabaseConnection::inMemory(); });
  const testing::ReadWorkerLanes lanes(*worker);
  ASSERT_TRUE(lanes.found());
  const auto today = logRecord("a", kLogNoon, "attended", "Ali");
  const auto older = logRecord("b", kLogNoon.addDays(-3), "absent", "Badr", QStringLiteral("Math"));
  // The lists are captured by value because this function runs on the worker, apart from the
  // test's own variables.
  auto lists = [=](DatabaseConnection&) -> Result<AttendanceLogLists> {
    return AttendanceLogLists{std::vector{today}, std::vector{today, older}};
  };
  AttendanceLogCubit cubit(worker, lists);
  std::vector<int> seen;
  auto sub = cubit.listen([&](const AttendanceLogState& s) { seen.push_back(int(s.index())); });
  cubit.loadLogs();
  // Checked before qWaitFor runs the event loop: the loading state comes from the call itself, and
  // the result only later.
  EXPECT_EQ(seen, std::vector<int>{1});
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<AttendanceLogLoaded>(cubit.state()); }));
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  // Prepared where the read ran: the rows and the totals by group arrive
  // with the lists.
  const auto& loaded = std::get<AttendanceLogLoaded>(cubit.state());
  EXPECT_EQ(loaded.allRecords(), (std::vector{today, older}));
  // Two records on two days make five rows: one strip, two day headers and two records.
  EXPECT_EQ(loaded.all->rows(QString()).size(), 5u);
  ASSERT_NE(loaded.totals, nullptr);
  // Only Badr's record has a group, so Math is the only one to choose from and holds one student.
  EXPECT_EQ(loaded.totals->groups(), (std::vector<AttendanceGroupOption>{{"g-Math", "Math"}}));
  EXPECT_EQ(loaded.totals->forGroup("g-Math", AttendanceTotalsSort::name).size(), 1u);

  const Failure failed(FailureKind::Database, "Failed to load attendance log: disk");
  AttendanceLogCubit failing(worker, [=](DatabaseConnection&) -> Result<AttendanceLogLists> { return std::unexpected(failed); });
  failing.loadLogs();
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<AttendanceLogError>(failing.state()); }));
  EXPECT_EQ(std::get<AttendanceLogError>(failing.state()).message, failed.message());

  // Closed while the read is in flight: nothing more is shown.
  AttendanceLogCubit closing(worker, lists);
  closing.loadLogs();
  closing.close();
  // Settling comes first; without it, the loading state below might only mean that the read had
  // not finished yet.
  EXPECT_TRUE(lanes.settle()) << "the read in flight landed or was dropped";
  // The loading state was emitted before the close and stays, as the dropped read puts nothing in
  // its place.
  EXPECT_TRUE(std::holds_alternative<AttendanceLogLoading>(closing.state()));
}

// With a first-view read: today's list and the newest records at once,
// the full log (strip, totals) when its read lands; a failed first view
// waits for the full read, whose answer is the one shown.
TEST(AttendanceLogCubitTest, OnTheReadWorkerTheFirstViewShowsBeforeTheFullLog) {
  auto worker = std::make_shared<DatabaseReadWorker>([] { return DatabaseConnection::inMemory(); });
  const testing::ReadWorkerLanes lanes(*worker);
  ASSERT_TRUE(lanes.found());
  const auto today = logRecord("a", kLogNoon, "attended", "Ali", QStringLiteral("Math"));
  const auto older = logRecord("b", kLogNoon.addDays(-3), "absent", "Badr", QStringLiteral("Math"));
  std::atomic<bool> release = false;
  const auto letGo = [&] {
    // The flag is set before the notify, because a woken waiter looks at the value again and would
    // go back to sleep on false.
    release = true;
    release.notify_all();
  };
  // The held read goes on however the test ends, so the worker can stop.
  const auto unhold = qScopeGuard(letGo);
  auto full = [&](DatabaseConnection&) -> Result<AttendanceLogLists> {
    // Blocks only while the flag is false; once released, any later call passes straight through.
    release.wait(false);
    return AttendanceLogLists{std::vector{today}, std::vector{today, older}};
  };
  auto firstView = [=](DatabaseConnection&) -> Result<AttendanceLogLists> {
    return AttendanceLogLists{std::vector{today}, std::vector{today}};
  };
  AttendanceLogCubit cubit(worker, full, firstView);
  cubit.loadLogs();
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<AttendanceLogLoaded>(cubit.state()); }));
  {
    // The reference lives in a block of its own because the full log will replace this state.
    const auto& first = std::get<AttendanceLogLoaded>(cubit.state());
    EXPECT_FALSE(first.complete);
    EXPECT_EQ(first.todayRecords(), std::vector{today});
    EXPECT_EQ(first.allRecords(), std::vector{today});
    // Counts over part of the log would mislead: no strip until it is all in.
    ASSERT_EQ(first.all->rows(QString()).size(), 2u);
    EXPECT_EQ(first.all->rows(QString())[0].kind, AttendanceLogRow::Kind::day);
    EXPECT_EQ(first.totals, nullptr);
    // Today's list is already whole in the first view, so its counts are right and its strip is
    // shown.
    EXPECT_EQ(first.today->rows(QString())[0].kind, AttendanceLogRow::Kind::strip);
  }
  letGo();
  // The state has to stay loaded while the full log is awaited; std::get would throw if it went
  // back to loading.
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::get<AttendanceLogLoaded>(cubit.state()).complete; }));
  const auto& whole = std::get<AttendanceLogLoaded>(cubit.state());
  EXPECT_EQ(whole.allRecords(), (std::vector{today, older}));
  EXPECT_EQ(whole.all->rows(QString())[0].kind, AttendanceLogRow::Kind::strip);
  ASSERT_NE(whole.totals, nullptr);
  EXPECT_EQ(whole.totals->groups().size(), 1u);

  // A page that shows only the first view asks for it alone: the whole log
  // is never read.
  std::atomic<int> fullReads = 0;
  AttendanceLogCubit firstOnly(
      worker,
      [&](DatabaseConnection&) -> Result<AttendanceLogLists> {
        ++fullReads;
        return AttendanceLogLists{std::vector{today}, std::vector{today, older}};
      },
      firstView);
  firstOnly.loadLogs(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<AttendanceLogLoaded>(firstOnly.state()); }));
  // A count of zero proves something only after the worker has settled; before that, a full read
  // might still be waiting its turn.
  EXPECT_TRUE(lanes.settle()) << "every read posted has landed";
  EXPECT_FALSE(std::get<AttendanceLogLoaded>(firstOnly.state()).complete);
  EXPECT_EQ(fullReads.load(), 0);

  struct Case {
    const char* what;
    bool fullFails;
  } cases[] = {{"the full log reads", false}, {"the full log fails too", true}};
  for (const Case& c : cases) {
    const Failure failed(FailureKind::Database, "Failed to load attendance log: disk");
    std::vector<int> seen;
    AttendanceLogCubit failing(
        worker,
        [&](DatabaseConnection&) -> Result<AttendanceLogLists> {
          if (c.fullFails) return std::unexpected(failed);
          return AttendanceLogLists{std::vector{today}, std::vector{today, older}};
        },
        [=](DatabaseConnection&) -> Result<AttendanceLogLists> { return std::unexpected(failed); });
    auto sub = failing.listen([&](const AttendanceLogState& s) { seen.push_back(int(s.index())); });
    failing.loadLogs();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 2; })) << c.what;
    // Two states may already be in, but a third could still follow. Settling first lets the
    // comparison below cover the complete sequence.
    EXPECT_TRUE(lanes.settle()) << c.what << ": every read posted has landed";
    // The failed first view emits nothing of its own: loading is followed directly by the answer
    // of the full read, loaded (2) or error (3).
    EXPECT_EQ(seen, (std::vector<int>{1, c.fullFails ? 3 : 2})) << c.what;
  }
}

TEST(AttendanceLogIndexTest, NewestFirstOneHeaderPerDayAndOneStripOverAllShownRecords) {
  // The records are given out of order, with the oldest first, so the order of the rows has to
  // come from the index.
  const AttendanceLogIndex index({
      logRecord("old", kLogNoon.addDays(-1), "late", "Ali"),
      logRecord("new", kLogNoon, "attended", "Badr"),
      logRecord("odd", kLogNoon.addSecs(-60), "holiday", "ALIA"),
      logRecord("anon", kLogNoon.addSecs(-120), "absent", std::nullopt),
  });
  AttendanceLogCounts counts{};
  const auto rows = index.rows(QString(), &counts);
  using K = AttendanceLogRow::Kind;
  // One strip, two day headers and four records. The first day holds 12:00, 11:59 and 11:58 in
  // rows 2 to 4, and the day before follows in rows 5 and 6.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0].kind, K::strip);
  EXPECT_EQ(rows[1].kind, K::day);
  EXPECT_EQ(rows[1].day, kLogNoon.date());
  // The number in a row is a position in the index's own sorted records, not in the list handed to
  // the constructor.
  EXPECT_EQ(index.records()[size_t(rows[2].record)].id, "new");
  EXPECT_EQ(rows[5].kind, K::day);
  EXPECT_EQ(rows[5].day, kLogNoon.date().addDays(-1));
  EXPECT_EQ(index.records()[size_t(rows[6].record)].id, "old");
  // attended, absent, late, excused; "holiday" counts nowhere.
  EXPECT_EQ(counts, (AttendanceLogCounts{1, 1, 1, 0}));

  // Case-insensitive; a record without a name never passes a query.
  const auto ali = index.rows(QStringLiteral("ali"), &counts);
  QStringList ids;
  for (const auto& r : ali)
    if (r.kind == K::record) ids << index.records()[size_t(r.record)].id;
  // "ali" is found in both "ALIA" and "Ali"; the record from the 9th comes before the one from the
  // 8th.
  EXPECT_EQ(ids, (QStringList{"odd", "old"}));
  // The same variable is passed again and holds only the new result: "late" from the older record,
  // while the matching "holiday" still counts nowhere.
  EXPECT_EQ(counts, (AttendanceLogCounts{0, 0, 1, 0}));
  // Without a hit there is no lone strip and no day header, so an empty result means an empty
  // list.
  EXPECT_TRUE(index.rows(QStringLiteral("nobody")).empty());

  // Made without the strip (a part of a log): the same rows without it.
  const AttendanceLogIndex part(index.records(), AttendanceLogIndex::Strip::none);
  const auto partRows = part.rows(QString());
  ASSERT_EQ(partRows.size(), rows.size() - 1);
  EXPECT_EQ(partRows[0].kind, K::day);
  // The query gives a strip, two day headers and two records, five rows in all; without the strip,
  // four remain.
  EXPECT_EQ(part.rows(QStringLiteral("ali")).size(), ali.size() - 1);
}

}  // namespace
}  // namespace quorvi
