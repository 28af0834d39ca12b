/*
 * Checks the DAOs behind syncing, preferences and notifications against a real schema. One fixture
 * opens a database for each test, and aliases of it give each DAO its own suite name. The outbox
 * tests follow a record from enqueue through getPending to recordPushFailure or markPushSucceeded,
 * comparing the exact JSON payload to see which fields were folded in. Raw SQL on the same
 * connection plants states and counts rows. Stream results need the event loop to run before they
 * are read, and worker threads must be joined before their results are.
 */
#include "core/database/daos/app_preferences_dao.h"
#include "core/database/daos/notification_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/daos/workspace_server_revision_dao.h"

#include "../schema_fixture.h"

#include <QCoreApplication>

#include <thread>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using testing::SchemaFixture;

class SupportDaoFixture : public SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    db = open();
  }
  [[nodiscard]] QString payloadOf(const QString& table, const QString& record) {
    const auto v = db->connection().scalar("SELECT payload FROM sync_queue WHERE target_table = ? AND record_id = ?",
                                           {table, record});
    return v ? v->toText() : u"<none>"_s;
  }
  // The query must yield a row, as COUNT(*) does, because the result is dereferenced unchecked.
  [[nodiscard]] qint64 count(const char* sql) { return db->connection().scalar(sql)->toInt64(); }

  // Owns the database. The DAO references that tests take from it are valid only while this
  // pointer holds it.
  std::unique_ptr<AppDatabase> db;
};

using WorkspaceOutboxDaoTest = SupportDaoFixture;

TEST_F(WorkspaceOutboxDaoTest, EnqueueSequencesFoldIntoOneRow) {
  using Fields = std::optional<QStringList>;
  struct Case {
    const char* name;
    // Each call is a workspace id and the changed fields. Fields of nullopt mean all fields and
    // are stored as null, which differs from an empty list, meaning that no field has been named
    // yet.
    std::vector<std::pair<std::optional<QString>, Fields>> calls;
    QString payload;  // "<none>" when no row
  };
  // Fields keep the order in which they first appeared. In the second merge case a is stored, then
  // b and a arrive; a is already known, so only b is appended and the result is a, b. Once a row
  // means all fields, naming single ones cannot narrow it.
  const std::vector<Case> cases = {
      {"no workspace", {{std::nullopt, QStringList{u"a"_s}}}, u"<none>"_s},
      {"new row, all fields", {{u"w1"_s, std::nullopt}}, uR"({"w":"w1","f":null})"_s},
      {"a then b", {{u"w1"_s, QStringList{u"a"_s}}, {u"w1"_s, QStringList{u"b"_s, u"a"_s}}},
       uR"({"w":"w1","f":["a","b"]})"_s},
      {"a, all, c stays all",
       {{u"w1"_s, QStringList{u"a"_s}}, {u"w1"_s, std::nullopt}, {u"w1"_s, QStringList{u"c"_s}}},
       uR"({"w":"w1","f":null})"_s},
      {"new workspace replaces w", {{u"w1"_s, QStringList{u"a"_s}}, {u"w2"_s, QStringList{u"c"_s}}},
       uR"({"w":"w2","f":["a","c"]})"_s},
      {"empty set then a", {{u"w1"_s, QStringList{}}, {u"w1"_s, QStringList{u"a"_s}}},
       uR"({"w":"w1","f":["a"]})"_s},
      {"duplicates in one call", {{u"w1"_s, QStringList{u"a"_s, u"a"_s}}}, uR"({"w":"w1","f":["a"]})"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases reuse record r1, so a leftover row would be merged into the next case.
    db->connection().execute("DELETE FROM sync_queue");
    for (const auto& [w, f] : c.calls) db->workspaceOutboxDao().enqueue(u"r1"_s, u"sessions"_s, w, f);
    EXPECT_EQ(payloadOf(u"sessions"_s, u"r1"_s), c.payload);
    // The limit is at most one, not exactly one, because a call without a workspace queues
    // nothing.
    EXPECT_LE(count("SELECT COUNT(*) FROM sync_queue"), 1);
  }
}

TEST_F(WorkspaceOutboxDaoTest, MergeKeepsQueuePlaceAndPushBookkeeping) {
  auto& dao = db->workspaceOutboxDao();
  dao.enqueue(u"r1"_s, u"exams"_s, u"w"_s, QStringList{u"a"_s});
  // Values that a fresh row would not have are planted here, so that a merge which recreated the
  // row or reset its retry state would show up.
  db->connection().execute("UPDATE sync_queue SET created_at = 100, retry_count = 5, last_error = 'boom'");
  const auto before = dao.getPending(u"exams"_s).at(0);
  EXPECT_EQ(before.operation, u"upsert"_s);
  EXPECT_EQ(before.id.size(), 36);

  dao.enqueue(u"r1"_s, u"exams"_s, u"w"_s, QStringList{u"a"_s});  // unchanged: no write
  EXPECT_EQ(dao.getPending(u"exams"_s).at(0), before);
  dao.enqueue(u"r1"_s, u"exams"_s, u"w"_s, QStringList{u"b"_s});
  const auto after = dao.getPending(u"exams"_s).at(0);
  EXPECT_EQ(after.id, before.id);
  EXPECT_EQ(toUnixSeconds(after.createdAt), 100);
  EXPECT_EQ(after.retryCount, 5);
  EXPECT_EQ(after.lastError, u"boom"_s);
  EXPECT_EQ(after.payload, uR"({"w":"w","f":["a","b"]})"_s);

  // The retry count is stored as given: the row held 5 and must now read 6, not 11. The call for
  // an unknown id must pass without throwing and leave this row alone.
  dao.recordPushFailure(after.id, 6, u"stale_conflict"_s);
  dao.recordPushFailure(u"missing"_s, 1, u"x"_s);
  EXPECT_EQ(dao.getPending(u"exams"_s).at(0).retryCount, 6);
  EXPECT_EQ(dao.getPending(u"exams"_s).at(0).lastError, u"stale_conflict"_s);
}

TEST_F(WorkspaceOutboxDaoTest, RowsArePerTable) {
  auto& dao = db->workspaceOutboxDao();
  // Rows are keyed by table and record together, so the same record id under two tables gives two
  // rows. Leaving out the fields argument is allowed.
  dao.enqueue(u"r1"_s, u"exams"_s, u"w"_s);
  dao.enqueue(u"r1"_s, u"sessions"_s, u"w"_s);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue"), 2);
  EXPECT_TRUE(dao.hasPendingPush(u"r1"_s, u"exams"_s));
  EXPECT_FALSE(dao.hasPendingPush(u"r1"_s, u"students"_s));
  EXPECT_EQ(dao.getPending(u"sessions"_s).size(), 1u);
}

// Anything other than an array under f decodes to nullopt, which stands for all fields, so damaged
// data widens a push instead of losing a change. An empty array stays an empty list, and numbers
// inside an array become their text.
TEST_F(WorkspaceOutboxDaoTest, DecodeFields) {
  using F = std::optional<QStringList>;
  const std::vector<std::pair<QString, F>> cases = {
      {uR"({"w":"x","f":["a","b"]})"_s, QStringList{u"a"_s, u"b"_s}},
      {uR"({"w":"x","f":[1,"a",2.5]})"_s, QStringList{u"1"_s, u"a"_s, u"2.5"_s}},
      {uR"({"w":"x","f":[]})"_s, QStringList{}},
      {uR"({"w":"x","f":null})"_s, std::nullopt},
      {uR"({"w":"x"})"_s, std::nullopt},
      {uR"({"f":"a"})"_s, std::nullopt},
      {uR"(["a"])"_s, std::nullopt},
      {u"not json"_s, std::nullopt},
  };
  for (const auto& [payload, expected] : cases) {
    SCOPED_TRACE(payload.toStdString());
    EXPECT_EQ(WorkspaceOutboxDao::decodeFields(payload), expected);
  }
  // The text is compared exactly, so w has to come before f, although QJsonObject would sort the
  // keys the other way round. Letters outside ASCII are written as they are, not as escapes.
  EXPECT_EQ(WorkspaceOutboxDao::encodePayload(u"و"_s, QStringList{u"x"_s}), uR"({"w":"و","f":["x"]})"_s);
}

TEST_F(WorkspaceOutboxDaoTest, UnreadablePayloadMergesToAllFields) {
  db->connection().execute(
      "INSERT INTO sync_queue (id, target_table, record_id, operation, payload) VALUES ('q', 'exams', 'r', "
      "'upsert', 'garbage')");
  // What the damaged row had queued cannot be known, so listing only a could drop earlier changes.
  // The merge therefore falls back to all fields.
  db->workspaceOutboxDao().enqueue(u"r"_s, u"exams"_s, u"w"_s, QStringList{u"a"_s});
  EXPECT_EQ(payloadOf(u"exams"_s, u"r"_s), uR"({"w":"w","f":null})"_s);
}

TEST_F(WorkspaceOutboxDaoTest, DuplicateRowsAreMergedIntoTheOldest) {
  auto& c = db->connection();
  // The duplicates are planted by SQL because enqueue itself folds into one row. The table accepts
  // two rows for the same record, so the DAO has to cope with them.
  c.execute(
      "INSERT INTO sync_queue (id, target_table, record_id, operation, payload, created_at) VALUES "
      "('old', 'exams', 'r', 'upsert', '{\"w\":\"w\",\"f\":[\"a\"]}', 10), "
      "('new', 'exams', 'r', 'upsert', '{\"w\":\"w\",\"f\":[\"b\"]}', 20)");
  db->workspaceOutboxDao().enqueue(u"r"_s, u"exams"_s, u"w"_s, QStringList{u"c"_s});
  const auto rows = db->workspaceOutboxDao().getPending(u"exams"_s);
  ASSERT_EQ(rows.size(), 1u);
  // The row with the lowest created_at survives, and fields are gathered by age: a from the old
  // row, b from the newer one, then c from the call.
  EXPECT_EQ(rows[0].id, u"old"_s);
  EXPECT_EQ(rows[0].payload, uR"({"w":"w","f":["a","b","c"]})"_s);
}

TEST_F(WorkspaceOutboxDaoTest, OverlappingEnqueuesFromTwoConnectionsLeaveOneRow) {
  db->connection().execute("SELECT 1");
  // Each thread gets its own connection, made here and used only there.
  auto connA = db->openWorkerConnection();
  auto connB = db->openWorkerConnection();
  // Each thread writes to its own slot. The vector has its full size before the threads start, so
  // the pointers passed to them stay valid.
  std::vector<std::string> errors(2);
  // Exceptions are turned into text here, since one that escapes a thread function would end the
  // whole process.
  auto run = [](DatabaseConnection* conn, QString field, std::string* error) {
    try {
      // Every name is different, a0 to a14 and b0 to b14. If both threads read the same payload
      // and then each wrote its own version, one name would be lost.
      for (int i = 0; i < 15; ++i) {
        conn->dao<WorkspaceOutboxDao>().enqueue(u"r"_s, u"sessions"_s, u"w"_s, QStringList{field + QString::number(i)});
      }
      conn->close();
    } catch (const std::exception& e) {
      *error = e.what();
    }
  };
  std::thread a(run, connA.get(), u"a"_s, &errors[0]);
  std::thread b(run, connB.get(), u"b"_s, &errors[1]);
  // Both threads must have finished before the error slots and the final row are read.
  a.join();
  b.join();
  EXPECT_EQ(errors[0], "");
  EXPECT_EQ(errors[1], "");
  const auto rows = db->workspaceOutboxDao().getPending(u"sessions"_s);
  ASSERT_EQ(rows.size(), 1u);
  // Two threads with 15 names each must add up to 30, so a single lost merge makes this fail.
  EXPECT_EQ(WorkspaceOutboxDao::decodeFields(rows[0].payload)->size(), 30);
}

TEST_F(WorkspaceOutboxDaoTest, MarkPushSucceeded) {
  auto& dao = db->workspaceOutboxDao();
  dao.enqueue(u"r"_s, u"exams"_s, u"w"_s, QStringList{u"a"_s});
  // This is a copy of the row as it was when the push began, and later merges do not change it.
  const auto pushed = dao.getPending(u"exams"_s).at(0);

  // A change merged in while the push was in flight stays queued.
  dao.enqueue(u"r"_s, u"exams"_s, u"w"_s, QStringList{u"b"_s});
  // The id still matches, but the stored payload now lists a and b while the copy lists only a.
  // The row must stay, or the change to b would never be pushed.
  EXPECT_FALSE(dao.markPushSucceeded(pushed));
  ASSERT_TRUE(dao.hasPendingPush(u"r"_s, u"exams"_s));

  // A newly read copy matches the stored row, so this time the row is removed.
  EXPECT_TRUE(dao.markPushSucceeded(dao.getPending(u"exams"_s).at(0)));
  EXPECT_FALSE(dao.hasPendingPush(u"r"_s, u"exams"_s));

  // By id alone: a vanished id deletes nothing and reports the other row.
  dao.enqueue(u"r"_s, u"exams"_s, u"w"_s);
  EXPECT_FALSE(dao.markPushSucceeded(u"gone"_s, u"r"_s, u"exams"_s));
  // True means that nothing is left to push for the record, while the false above reported that a
  // row was still waiting.
  EXPECT_TRUE(dao.markPushSucceeded(dao.getPending(u"exams"_s).at(0).id, u"r"_s, u"exams"_s));
}

using WorkspaceServerRevisionDaoTest = SupportDaoFixture;

TEST_F(WorkspaceServerRevisionDaoTest, PutAndGet) {
  auto& dao = db->workspaceServerRevisionDao();
  EXPECT_EQ(dao.get(u"r"_s, u"sessions"_s), std::nullopt);
  dao.put(u"r"_s, u"2024-01-01T00:00:00.123456+00:00"_s, u"sessions"_s);
  // The second put for the same record and table replaces the first. The value comes back with its
  // spaces, so revisions are kept as plain text, neither trimmed nor parsed as dates.
  dao.put(u"r"_s, u" v2 "_s, u"sessions"_s);
  dao.put(u"r"_s, u"other"_s, u"exams"_s);
  EXPECT_EQ(dao.get(u"r"_s, u"sessions"_s), u" v2 "_s);
  EXPECT_EQ(dao.get(u"r"_s, u"exams"_s), u"other"_s);
  // Three puts cover two pairs of record and table, which leaves two rows.
  EXPECT_EQ(count("SELECT COUNT(*) FROM workspace_server_revisions"), 2);
}

using AppPreferencesDaoTest = SupportDaoFixture;

TEST_F(AppPreferencesDaoTest, Getters) {
  AppPreferencesDao prefs(*db);
  struct Case {
    std::optional<QString> stored;
    bool asBool;
    qint64 asInt;
  };
  // Only the exact lower-case text true counts as true. An integer must fill the whole text in
  // decimal form and fit in 64 bits, so 12abc, 0x10 and the twenty-digit number all read as 0,
  // just like a missing key.
  const std::vector<Case> cases = {
      {std::nullopt, false, 0}, {u"true"_s, true, 0},   {u"True"_s, false, 0}, {u" true"_s, false, 0},
      {u"12"_s, false, 12},     {u"-3"_s, false, -3},   {u"abc"_s, false, 0},  {u"12abc"_s, false, 0},
      {u""_s, false, 0},        {u"0x10"_s, false, 0},  {u"99999999999999999999"_s, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or(u"<missing>"_s).toStdString());
    // Clearing the table makes the first case a truly missing key and keeps values from leaking
    // between cases.
    db->connection().execute("DELETE FROM app_preferences");
    if (c.stored) prefs.setString(u"k"_s, *c.stored);
    EXPECT_EQ(prefs.getString(u"k"_s), c.stored);
    EXPECT_EQ(prefs.getBool(u"k"_s), c.asBool);
    EXPECT_EQ(prefs.getInt(u"k"_s), c.asInt);
  }
}

TEST_F(AppPreferencesDaoTest, SettersReplace) {
  AppPreferencesDao prefs(*db);
  prefs.setString(u"k"_s, u"a"_s);
  prefs.setString(u"k"_s, u"b"_s);
  // Leaving out the value stores true.
  prefs.setBool(u"flag"_s);
  prefs.setInt(u"n"_s, 41);
  prefs.setInt(u"n"_s, 42);
  EXPECT_EQ(prefs.getString(u"k"_s), u"b"_s);
  EXPECT_TRUE(prefs.getBool(u"flag"_s));
  // Integers are stored as text, so the string getter can read them too.
  EXPECT_EQ(prefs.getString(u"n"_s), u"42"_s);
  EXPECT_EQ(count("SELECT COUNT(*) FROM app_preferences"), 3);
}

using NotificationDaoTest = SupportDaoFixture;

// Builds a queue entry with a fixed id, so that queueing the same id again must update that row
// and not add another.
NotificationQueueCompanion planned(qint64 id, const QString& category, qint64 source, const QDateTime& at) {
  NotificationQueueCompanion c;
  c.id = id;
  // Every category other than lesson gets the summary key.
  c.notificationKey = category == u"lesson"_s ? u"lesson.started"_s : u"finance.daily_summary"_s;
  c.category = category;
  c.priority = u"high"_s;
  c.sourceId = std::optional<qint64>(source);
  c.scheduledFor = at;
  c.title = u"t"_s;
  c.body = u"b"_s;
  c.status = u"scheduled"_s;
  return c;
}

TEST_F(NotificationDaoTest, QueueOperations) {
  auto& dao = db->notificationDao();
  const QDateTime t = QDateTime::fromSecsSinceEpoch(1'700'000'000);
  EXPECT_EQ(dao.upsertQueueEntry(planned(7, u"lesson"_s, 99, t)), 7);
  dao.upsertQueueEntry(planned(8, u"summary"_s, 0, t));
  // A creation time far in the past makes it visible if a later upsert rewrites it.
  db->connection().execute("UPDATE notification_queue SET created_at = 5 WHERE id = 7");
  EXPECT_EQ(dao.markAsFired(7), 1);
  EXPECT_EQ(dao.markAsFired(70), 0);
  // Entry 7 has fired and drops out of the list, which leaves only entry 8.
  EXPECT_EQ(dao.getScheduledNotifications().size(), 1u);

  // Queueing a fired entry again puts it back to scheduled, because the companion carries a
  // status, while its creation time is kept.
  auto again = planned(7, u"lesson"_s, 99, t.addSecs(60));
  again.title = u"new"_s;
  dao.upsertQueueEntry(again);
  const auto row = dao.getQueueEntryById(7);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->status, u"scheduled"_s);
  EXPECT_EQ(row->title, u"new"_s);
  EXPECT_EQ(toUnixSeconds(row->createdAt), 5);
  EXPECT_EQ(dao.getQueueEntryById(70), std::nullopt);

  // Entry 8 does have source 0, yet nothing is deleted: zero stands for no particular source, and
  // matching on it would remove the summaries.
  EXPECT_EQ(dao.deleteQueueEntriesBySourceId(0), 0);  // summaries stay
  EXPECT_EQ(dao.deleteQueueEntriesBySourceId(99), 1);

  // Neither an id nor a status is given, so the returned value is the only way to find the row,
  // and the status must fall back to pending.
  const auto bare = dao.upsertQueueEntry(NotificationQueueCompanion::insert(u"k"_s, u"lesson"_s, u"high"_s, t,
                                                                           u"t"_s, u"b"_s));
  const auto inserted = dao.getQueueEntryById(bare);
  ASSERT_TRUE(inserted);
  EXPECT_EQ(inserted->status, u"pending"_s);
  // A few seconds of difference are allowed, as the clock moves on between the insert and this
  // check.
  EXPECT_LE(std::abs(inserted->createdAt.secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(NotificationDaoTest, HistoryAndUnreadStream) {
  auto& dao = db->notificationDao();
  std::vector<qint64> counts;
  auto sub = dao.watchUnreadHistoryCount().listen([&](const qint64& n) { counts.push_back(n); });
  // Running the event loop now delivers the initial count of 0 before the first insert.
  QCoreApplication::processEvents();
  for (int i = 0; i < 60; ++i) {
    auto h = NotificationHistoryCompanion::insert(u"k"_s, QDateTime::fromSecsSinceEpoch(1000 + i), u"t"_s, u"b"_s);
    // The first insert is delivered alone so that a count of 1 is sure to be seen. The other 59
    // may be reported together, so no values in between are expected.
    if (i == 0) {
      dao.insertHistory(h);
      QCoreApplication::processEvents();
    } else {
      dao.insertHistory(h);
    }
  }
  QCoreApplication::processEvents();
  const auto history = dao.getHistory();
  // History comes newest first and stops at 50. Of the times 1000 to 1059 that leaves 1059 down to
  // 1010.
  ASSERT_EQ(history.size(), 50u);
  EXPECT_EQ(toUnixSeconds(history.front().firedAt), 1059);
  EXPECT_EQ(toUnixSeconds(history.back().firedAt), 1010);

  // All 60 are marked, including the ten that getHistory leaves out. A second call changes 0,
  // because only unread rows count.
  EXPECT_EQ(dao.markAllHistoryAsRead(), 60);
  QCoreApplication::processEvents();
  EXPECT_EQ(dao.markAllHistoryAsRead(), 0);
  // At least the counts 0, 1, 60 and 0 must have arrived. The assertion also protects the index
  // size minus 2 below.
  ASSERT_GE(counts.size(), 4u);
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[1], 1);
  EXPECT_EQ(counts[counts.size() - 2], 60);
  EXPECT_EQ(counts.back(), 0);

  // This queue row is planted to prove that clearing the history leaves the queue alone. One of
  // the 60 history rows is deleted singly, so 59 remain to be cleared.
  dao.upsertQueueEntry(planned(1, u"summary"_s, 0, QDateTime::fromSecsSinceEpoch(5)));
  EXPECT_EQ(dao.deleteHistoryEntryById(history.front().id), 1);
  EXPECT_EQ(dao.deleteHistoryEntryById(history.front().id), 0);
  EXPECT_EQ(dao.clearHistory(), 59);
  EXPECT_EQ(count("SELECT COUNT(*) FROM notification_queue"), 1);
}

TEST_F(NotificationDaoTest, SettingsAndDeviceState) {
  auto& dao = db->notificationDao();
  auto off = NotificationSettingsCompanion::insert(u"lesson.started"_s);
  off.enabled = false;
  dao.upsertSetting(off);
  // The second companion names only the offset, so the disabled flag from the first upsert must
  // survive it.
  auto offset = NotificationSettingsCompanion::insert(u"lesson.started"_s);
  offset.customOffsetMinutes = std::optional<qint64>(15);
  dao.upsertSetting(offset);
  const auto s = dao.getSetting(u"lesson.started"_s);
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->enabled);
  EXPECT_TRUE(s->soundEnabled);
  EXPECT_TRUE(s->vibrationEnabled);
  EXPECT_EQ(s->customOffsetMinutes, 15);
  EXPECT_EQ(s->customTime, std::nullopt);
  // A key without a row gives nullopt, not a setting filled with defaults.
  EXPECT_EQ(dao.getSetting(u"global"_s), std::nullopt);
  EXPECT_EQ(dao.getAllSettings().size(), 1u);

  EXPECT_EQ(dao.getDeviceState(), std::nullopt);
  NotificationDeviceStateCompanion boot;
  boot.lastBootRecoveryAt = std::optional(QDateTime::fromSecsSinceEpoch(500));
  dao.upsertDeviceState(boot);
  // The device state is a single row with id 1. The two upserts each set one column, and both
  // values must be present afterwards.
  NotificationDeviceStateCompanion zone;
  zone.lastKnownTimezone = std::optional(u"Africa/Cairo"_s);
  dao.upsertDeviceState(zone);
  const auto state = dao.getDeviceState();
  ASSERT_TRUE(state);
  EXPECT_EQ(state->id, 1);
  EXPECT_EQ(state->schemaNotificationVersion, 1);
  EXPECT_EQ(toUnixSeconds(*state->lastBootRecoveryAt), 500);
  EXPECT_EQ(state->lastKnownTimezone, u"Africa/Cairo"_s);
  EXPECT_EQ(count("SELECT COUNT(*) FROM notification_device_state"), 1);
}

TEST_F(NotificationDaoTest, MissedPaymentsOncePerEpisode) {
  auto& dao = db->notificationDao();
  const QDateTime due = QDateTime::fromSecsSinceEpoch(1'000'000);
  // The due date passed in identifies the episode, and the remaining values are the same for every
  // notice.
  auto notice = [&](const QDateTime& d) {
    auto c = MissedPaymentsCompanion::insert(u"s1"_s, 1500, d, 30);
    c.notified = true;
    return c;
  };
  EXPECT_TRUE(dao.recordMissedPaymentNotice(notice(due)));
  // Repeated scans of an unchanged episode must all return false, so the student is reported once
  // and not on each scan.
  for (int scan = 0; scan < 5; ++scan) EXPECT_FALSE(dao.recordMissedPaymentNotice(notice(due)));
  EXPECT_TRUE(dao.wasNotifiedForEpisode(u"s1"_s, due));
  EXPECT_EQ(count("SELECT COUNT(*) FROM missed_payments"), 1);

  // A new episode (another oldest due) notifies again and replaces the old row.
  EXPECT_TRUE(dao.recordMissedPaymentNotice(notice(due.addDays(40))));
  EXPECT_EQ(count("SELECT COUNT(*) FROM missed_payments"), 1);
  EXPECT_FALSE(dao.wasNotifiedForEpisode(u"s1"_s, due));

  const auto since = dao.getMissedPaymentsSince(due.addDays(40));
  EXPECT_TRUE(since.empty());  // strictly later only
  // The stored due date is now 40 days after this bound, so the row is found, and only the newer
  // episode is left.
  const auto all = dao.getMissedPaymentsSince(due);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_DOUBLE_EQ(all[0].amountDue, 1500.0);
}

}  // namespace
}  // namespace quorvi
