/*
 * Drives the history cubit against a real account database and checks both its state and what is
 * left in the tables. Without a read worker a load finishes inside the call, so results are
 * checked on the next line. With a worker the lists arrive through the event loop, and the test
 * has to pump events before it looks. In both cases a load also marks the stored rows as read. The
 * last test covers the functions that turn a notification key into a category and a glyph.
 */
#include "features/notifications/presentation/bloc/notification_history_cubit.h"
#include "features/notifications/presentation/pages/notification_history_screen.h"

#include "core/database/daos/notification_dao.h"
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"

#include "../../core/database/schema_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// A larger number means a newer row, which is what the order checks build on.
QDateTime historyMinute(int minutes) {
  return QDateTime(QDate(2025, 3, 1), QTime(8, 0), QTimeZone::utc()).addSecs(minutes * 60);
}

class NotificationHistoryCubitTest : public testing::SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    db = open();
  }
  NotificationDao& dao() { return db->notificationDao(); }
  // Row i is titled "t" plus i and fires i minutes after 08:00, so newest first runs from
  // t(count-1) down to t0.
  void addHistory(int count) {
    for (int i = 0; i < count; ++i) {
      dao().insertHistory(NotificationHistoryCompanion::insert(u"lesson.started"_s, historyMinute(i),
                                                               u"t"_s + QString::number(i), u"b"_s));
    }
  }
  void addQueued(qint64 id) {
    NotificationQueueCompanion row = NotificationQueueCompanion::insert(u"lesson.started"_s, u"lesson"_s,
                                                                        u"high"_s, historyMinute(500), u"t"_s, u"b"_s);
    row.id = id;
    // The scheduled status is what makes the row appear in the cubit's scheduled list. Its time,
    // 500 minutes after 08:00, is 16:20.
    row.status = u"scheduled"_s;
    dao().upsertQueueEntry(row);
  }
  // Counts in the table itself, past the DAO's limit of 50, so rows that are not listed are
  // counted too.
  qint64 unread() {
    return qint64(db->connection().query("SELECT id FROM notification_history WHERE was_tapped = 0").size());
  }
  std::unique_ptr<AppDatabase> db;
};

TEST_F(NotificationHistoryCubitTest, LoadListsThe50NewestAndMarksEveryRowRead) {
  addHistory(60);
  addQueued(7);
  NotificationHistoryCubit cubit(dao());
  cubit.loadNotifications();
  const auto& s = cubit.state();
  EXPECT_FALSE(s.isLoading);
  // Of t0 to t59 the list holds t59 down to t10; the ten older rows are not shown but are marked
  // read as well.
  ASSERT_EQ(s.history.size(), 50u);
  EXPECT_EQ(s.history.front().title, u"t59"_s);
  EXPECT_EQ(s.history.back().title, u"t10"_s);
  // The state keeps the rows as they were read, before the mark was written, so it differs from
  // the table here.
  EXPECT_FALSE(s.history.front().wasTapped);  // shown as read
  ASSERT_EQ(s.scheduled.size(), 1u);
  EXPECT_EQ(unread(), 0);
}

TEST_F(NotificationHistoryCubitTest, SwipingDeletesOnlyThatRowAndShowsNo51st) {
  addHistory(52);
  NotificationHistoryCubit cubit(dao());
  cubit.loadNotifications();
  // Both ids are taken before the delete, because the positions shift once the row is gone.
  const qint64 second = cubit.state().history[1].id;
  const qint64 third = cubit.state().history[2].id;
  cubit.deleteHistoryItem(second);
  // The list shrinks from 50 to 49 and is not filled up from the two older rows.
  ASSERT_EQ(cubit.state().history.size(), 49u);
  EXPECT_EQ(cubit.state().history[1].id, third);
  // 51 rows remain in the table, and getHistory() returns at most 50 of them.
  EXPECT_EQ(dao().getHistory().size(), 50u);
}

TEST_F(NotificationHistoryCubitTest, ClearingKeepsTheQueue) {
  addHistory(3);
  addQueued(7);
  NotificationHistoryCubit cubit(dao());
  cubit.loadNotifications();
  cubit.clearAllHistory();
  EXPECT_TRUE(cubit.state().history.empty());
  EXPECT_EQ(cubit.state().scheduled.size(), 1u);
  EXPECT_TRUE(dao().getHistory().empty());
  EXPECT_EQ(dao().getScheduledNotifications().size(), 1u);
}

TEST_F(NotificationHistoryCubitTest, FailuresShowTheErrorOrReload) {
  addHistory(2);
  NotificationHistoryCubit cubit(dao());
  cubit.loadNotifications();
  // Without the table both the delete and the reload after it fail, which brings out the error
  // path.
  db->connection().execute("DROP TABLE notification_history");
  // A failed delete reloads, and the reload's failure is the page's error.
  cubit.deleteHistoryItem(cubit.state().history[0].id);
  ASSERT_TRUE(cubit.state().error);
  EXPECT_FALSE(cubit.state().isLoading);
  EXPECT_EQ(cubit.state().history.size(), 2u);  // the lists keep what they had
  cubit.clearAllHistory();
  EXPECT_TRUE(cubit.state().error);
}

TEST_F(NotificationHistoryCubitTest, AClosedCubitIgnoresResults) {
  addHistory(1);
  NotificationHistoryCubit cubit(dao());
  // Closed before the load, the cubit must leave its state as it was built.
  cubit.close();
  cubit.loadNotifications();
  EXPECT_TRUE(cubit.state().history.empty());
}

// On the read worker: loading until both lists land, the read mark written
// after they show; a failed read is the page's error, never an empty list.
TEST_F(NotificationHistoryCubitTest, OnTheReadWorkerTheListsLandThenTheRowsAreMarkedRead) {
  addHistory(3);
  addQueued(7);
  // The worker builds its own connection to the same account file instead of sharing the
  // fixture's. The path is copied into the lambdas because they run later, when the worker asks
  // for a connection.
  auto worker = std::make_shared<DatabaseReadWorker>([file = accountFile()] {
    DatabaseConnection::Setup setup;
    setup.resolveFile = [file] { return file; };
    setup.configure = configureAppDatabaseConnection;
    return std::make_unique<DatabaseConnection>(std::move(setup));
  });
  // Results are delivered through this thread's event loop, so waiting has to process events. It
  // gives up after ten seconds, and the last call of done() decides the result.
  auto waitFor = [](const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
  };
  NotificationHistoryCubit cubit(dao(), worker);
  cubit.loadNotifications();
  // Nothing has pumped events yet, so the lists cannot have landed and the three rows are still
  // unread.
  EXPECT_TRUE(cubit.state().isLoading);
  EXPECT_EQ(unread(), 3);
  ASSERT_TRUE(waitFor([&] { return !cubit.state().isLoading; }));
  EXPECT_FALSE(cubit.state().error);
  EXPECT_EQ(cubit.state().history.size(), 3u);
  EXPECT_EQ(cubit.state().scheduled.size(), 1u);
  EXPECT_EQ(unread(), 0);

  // The table is dropped through the fixture's connection, and the worker's next read of the same
  // file then fails.
  db->connection().execute("DROP TABLE notification_history");
  cubit.loadNotifications();
  ASSERT_TRUE(waitFor([&] { return !cubit.state().isLoading; }));
  ASSERT_TRUE(cubit.state().error);
  EXPECT_EQ(cubit.state().history.size(), 3u);  // the lists keep what they had

  // Closed with a read in flight: nothing lands.
  cubit.loadNotifications();
  cubit.close();
  testing::processEvents(10);
  // The load set isLoading before the close, and the late result is dropped, so the flag stays
  // true.
  EXPECT_TRUE(cubit.state().isLoading);
}

TEST(NotificationHistoryGlyphTest, CategoryAndGlyphOfAKey) {
  struct Case {
    QString key;
    QString category;
    QuorviGlyph glyph;
  };
  // The category is the part before the first dot, or the whole key when there is none, as with
  // "global". Finance gets the wallet and lesson the schedule glyph; the other three fall back to
  // the bell.
  for (const auto& c : {Case{u"finance.daily_summary"_s, u"finance"_s, QuorviGlyph::wallet},
                        Case{u"reports.weekly_summary"_s, u"reports"_s, QuorviGlyph::bell},
                        Case{u"student.long_absence"_s, u"student"_s, QuorviGlyph::bell},
                        Case{u"lesson.before_5min"_s, u"lesson"_s, QuorviGlyph::schedule},
                        Case{u"global"_s, u"global"_s, QuorviGlyph::bell}}) {
    EXPECT_EQ(notificationCategoryOf(c.key), c.category) << c.key.toStdString();
    EXPECT_EQ(notificationGlyphFor(c.key), c.glyph) << c.key.toStdString();
  }
}

}  // namespace
}  // namespace quorvi
