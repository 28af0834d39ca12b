/*
 * Checks loading and saving of a lesson's follow-up drafts against a real account database. A test
 * loads drafts, edits the returned map, saves it, and then reads the stored rows, custom field
 * values, queued outbox rows and number of sync starts through the fixture. The save compares a
 * draft with the values it was loaded with, so the order load, edit, save matters. Further cases
 * swap the permission gate, break the outbox table, or kill a child process during a save to show
 * that it is stored whole or not at all.
 */
#include "features/daily_followup/data/daily_follow_up_draft_loader_impl.h"

#include "core/database/daos/daily_follow_up_dao.h"
#include "core/database/daos/follow_up_field_dao.h"
#include "core/database/identity/deterministic_uuid.h"
#include "core/database/identity/session_child_identity.h"
#include "features/daily_followup/data/daily_follow_up_report_service_impl.h"

#include "../groups/group_attendance_test_support.h"

#include "crash_harness.h"

#include "core/platform/app_directories.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Group "g" (Ali s1, Badr s2, Camil s3) with lesson L1 of workspace ws1 and
// the private lesson P1 of Ali, saved through the real report service,
// outbox and follow-up tables at a fixed clock.
class DailyFollowUpDraftLoaderTest : public AttendanceAccountFixture {
protected:
  void SetUp() override {
    AttendanceAccountFixture::SetUp();
    c().dao<DailyFollowUpDao>().setClock(clock.fn());
    custom = c().dao<FollowUpFieldDao>().addCustomField(u"custom_abcdefgh"_s, u"Tajweed"_s, {}, u"text"_s);
  }

  // Gate and outbox are parameters so that a test can change who may write while the other
  // dependencies stay the same. Both are raw pointers held by the caller and must outlive the
  // loader.
  std::unique_ptr<DailyFollowUpDraftLoaderImpl> makeLoader(const WorkspaceSessionService* gate,
                                                           WorkspaceOutboxDao* outbox) {
    return std::make_unique<DailyFollowUpDraftLoaderImpl>(DailyFollowUpDraftLoaderImpl::Dependencies{
        .database = db.get(),
        .reports = std::make_shared<DailyFollowUpReportServiceImpl>(*db),
        .outbox = outbox,
        .sessionsSync = lessonSync.get(),
        .gate = gate});
  }
  DailyFollowUpDraftLoaderImpl& loader() {
    if (!loader_) loader_ = makeLoader(&session, &db->workspaceOutboxDao());
    return *loader_;
  }
  QMap<QString, DailyFollowUpDraft> drafts(const QString& sessionId) {
    const auto bundle = loader().load(sessionId);
    EXPECT_TRUE(bundle.has_value()) << (bundle ? "" : bundle.error().message().toStdString());
    return bundle ? bundle->drafts : QMap<QString, DailyFollowUpDraft>();
  }
  QString row(const QString& studentId, const QString& sessionId = u"L1"_s) {
    const auto rows = c().query(
        "SELECT id, coalesce(memorization, '-'), coalesce(homework, '-'), coalesce(interaction, '-'), "
        "coalesce(note, '-'), is_deleted FROM daily_follow_ups WHERE session_id = ? AND student_id = ?",
        {sessionId, studentId});
    if (rows.empty()) return u"<none>"_s;
    QStringList parts;
    for (int i = 0; i < 6; ++i) parts << rows.front().at(i).toText();
    return parts.join(u'|');
  }
  qint64 count(const char* sql) { return c().scalar(sql)->toInt64(); }
  // Text expected from outboxRows() for one queued follow-up: id old gives
  // daily_follow_ups:old:{"w":"ws1","f":null}. The workspace argument must bring its own JSON
  // quotes.
  static QString queued(const QString& id, const char* workspace = "\"ws1\"") {
    return u"daily_follow_ups:"_s + id + u":{\"w\":"_s + QString::fromLatin1(workspace) + u",\"f\":null}"_s;
  }

  QString custom;
  std::unique_ptr<DailyFollowUpDraftLoaderImpl> loader_;
};

TEST_F(DailyFollowUpDraftLoaderTest, LoadGivesFieldsReportsAndUnchangedDraftsForEveryStudent) {
  const auto bundle = loader().load(u"L1"_s);
  ASSERT_TRUE(bundle.has_value());
  EXPECT_EQ(bundle->reports.size(), 3u);
  EXPECT_EQ(bundle->drafts.keys(), (QStringList{u"s1"_s, u"s2"_s, u"s3"_s}));
  EXPECT_EQ(bundle->fields.back().id, custom);
  for (const auto& d : bundle->drafts) EXPECT_FALSE(d.isChanged());
  EXPECT_FALSE(loader().load(u"nope"_s).has_value());
}

// The custom value lives in its own table, but what is queued is the follow-up row, so a save with
// no column edited still needs that row to exist, here with its four content columns NULL.
TEST_F(DailyFollowUpDraftLoaderTest, ACustomOnlyChangeWritesTheValueAndAnEmptyRowAndQueuesIt) {
  auto d = drafts(u"L1"_s);
  d[u"s2"_s].customValues[custom] = u"clear"_s;
  ASSERT_TRUE(loader().save(u"L1"_s, d).has_value());
  const QString id = SessionChildIdentity::followUpId(u"L1"_s, u"s2"_s);
  EXPECT_EQ(row(u"s2"_s), id + u"|-|-|-|-|0"_s);
  EXPECT_EQ(c().scalar("SELECT value FROM follow_up_field_values WHERE student_id = 's2'")->toText(), u"clear"_s);
  EXPECT_EQ(outboxRows(), (QStringList{queued(id)}));
  EXPECT_EQ(lessonSync->started, 1);
  // The map passed to save also held unchanged drafts for s1 and s3; one row in total shows that
  // they were skipped.
  EXPECT_EQ(count("SELECT count(*) FROM daily_follow_ups"), 1);
}

// The row loads as excellent, done, weak, kept, then homework becomes partial behind the draft's
// back. Writing back the full draft would restore done; writing the edited column alone gives
// old|-|partial|weak|kept|0. The existing id old also stays in use for the outbox instead of a
// name-based one.
TEST_F(DailyFollowUpDraftLoaderTest, OnlyTheChangedColumnsAreWritten) {
  c().execute("INSERT INTO daily_follow_ups (id, session_id, student_id, memorization, homework, interaction, note) "
              "VALUES ('old', 'L1', 's1', 'excellent', 'done', 'weak', 'kept')");
  auto d = drafts(u"L1"_s);
  ASSERT_EQ(d[u"s1"_s].memorization, MemorizationLevel::excellent);
  d[u"s1"_s].memorization.reset();
  // Someone else's write since the load stays where it is not edited.
  c().execute("UPDATE daily_follow_ups SET homework = 'partial' WHERE id = 'old'");
  ASSERT_TRUE(loader().save(u"L1"_s, d).has_value());
  EXPECT_EQ(row(u"s1"_s), u"old|-|partial|weak|kept|0"_s);
  EXPECT_EQ(outboxRows(), (QStringList{queued(u"old"_s)}));
}

TEST_F(DailyFollowUpDraftLoaderTest, TheFirstSaveUsesTheNameBasedIdForRowAndOutbox) {
  auto d = drafts(u"L1"_s);
  d[u"s1"_s].homework = HomeworkStatus::notDone;
  d[u"s3"_s].interaction = InteractionLevel::average;
  ASSERT_TRUE(loader().save(u"L1"_s, d).has_value());
  const QString s1 = SessionChildIdentity::followUpId(u"L1"_s, u"s1"_s);
  const QString s3 = SessionChildIdentity::followUpId(u"L1"_s, u"s3"_s);
  // Pins the name the id is hashed from. A version 5 UUID depends on its input alone, so changing
  // this text would give the same lesson and student a different id from the one already stored.
  EXPECT_EQ(s1, uuidV5InUrlNamespace(u"quorvi.followup:L1:s1"_s));
  EXPECT_EQ(row(u"s1"_s), s1 + u"|-|notDone|-|-|0"_s);
  EXPECT_EQ(row(u"s3"_s), s3 + u"|-|-|average|-|0"_s);
  EXPECT_EQ(outboxRows(), (QStringList{queued(s1), queued(s3)}));
  EXPECT_EQ(lessonSync->started, 1);
}

// The new updated_at is the later of now and the previous time plus one second, so it rises even
// when the stored time is ahead of the clock: a row at now + 50 s goes to now + 51 s, one from an
// hour ago goes to now.
TEST_F(DailyFollowUpDraftLoaderTest, UpdatedAtMovesToNowOrASecondPastThePreviousAndATombstoneRevives) {
  const QDateTime now = clock.now();
  const struct {
    const char* label;
    QDateTime previous;
    QDateTime expected;
  } cases[] = {{"earlier", now.addSecs(-3600), now},
               {"this second", now, now.addSecs(1)},
               {"ahead of the clock", now.addSecs(50), now.addSecs(51)}};
  for (const auto& item : cases) {
    SCOPED_TRACE(item.label);
    c().execute("DELETE FROM daily_follow_ups");
    c().execute("INSERT INTO daily_follow_ups (id, session_id, student_id, note, created_at, updated_at, is_deleted, "
                "deleted_at) VALUES ('old', 'L1', 's1', 'gone', ?, ?, 1, ?)",
                {at(2024, 1, 5), item.previous, item.previous});
    auto d = drafts(u"L1"_s);
    // A tombstone is no follow-up: the draft starts empty.
    ASSERT_EQ(d[u"s1"_s].note, std::nullopt);
    d[u"s1"_s].note = u"back"_s;
    ASSERT_TRUE(loader().save(u"L1"_s, d).has_value());
    // Revival reuses the tombstone: the id and created_at stay, is_deleted goes back to 0 and
    // deleted_at is cleared.
    EXPECT_EQ(row(u"s1"_s), u"old|-|-|-|back|0"_s);
    const auto stored = c().dao<DailyFollowUpDao>().getFollowUpsForSession(u"L1"_s);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].updatedAt, item.expected);
    EXPECT_EQ(stored[0].createdAt, at(2024, 1, 5));
    EXPECT_EQ(stored[0].deletedAt, std::nullopt);
  }
}

// The attendance note fills both the draft's note and its loaded note, so saving it untouched is
// no change and does not copy it into a follow-up. Once edited, the text is stored in the
// follow-up, while a new load still gives the attendance note, which takes precedence.
TEST_F(DailyFollowUpDraftLoaderTest, AttendanceNotesStartTheDraftNoteAndAnEditGoesToTheFollowUp) {
  addAttendance(u"L1"_s, u"s2"_s);
  c().execute("UPDATE group_session_attendance SET notes = 'from attendance' WHERE student_id = 's2'");
  auto d = drafts(u"L1"_s);
  EXPECT_EQ(d[u"s2"_s].note, u"from attendance"_s);
  ASSERT_TRUE(loader().save(u"L1"_s, d).has_value());
  EXPECT_EQ(count("SELECT count(*) FROM daily_follow_ups"), 0);
  EXPECT_TRUE(outboxRows().isEmpty());
  EXPECT_EQ(lessonSync->started, 0);

  d[u"s2"_s].note = u"edited"_s;
  ASSERT_TRUE(loader().save(u"L1"_s, d).has_value());
  EXPECT_TRUE(row(u"s2"_s).endsWith(u"|edited|0"_s));
  EXPECT_EQ(drafts(u"L1"_s)[u"s2"_s].note, u"from attendance"_s);
}

TEST_F(DailyFollowUpDraftLoaderTest, NothingChangedWritesNothing) {
  ASSERT_TRUE(loader().save(u"L1"_s, {}).has_value());
  ASSERT_TRUE(loader().save(u"L1"_s, drafts(u"L1"_s)).has_value());
  EXPECT_EQ(count("SELECT count(*) FROM daily_follow_ups") + count("SELECT count(*) FROM follow_up_field_values"), 0);
  EXPECT_TRUE(outboxRows().isEmpty());
  EXPECT_EQ(lessonSync->started, 0);
}

// With workspace_id NULL there is no workspace to queue for, yet the row is stored and the sync is
// still started. P1 is private, so its drafts hold Ali alone.
TEST_F(DailyFollowUpDraftLoaderTest, ALessonWithoutAWorkspaceQueuesNothingButSyncs) {
  c().execute("UPDATE sessions SET workspace_id = NULL WHERE id = 'P1'");
  auto d = drafts(u"P1"_s);
  ASSERT_EQ(d.keys(), QStringList{u"s1"_s});
  d[u"s1"_s].memorization = MemorizationLevel::fair;
  ASSERT_TRUE(loader().save(u"P1"_s, d).has_value());
  EXPECT_TRUE(row(u"s1"_s, u"P1"_s).contains(u"|fair|"_s));
  EXPECT_TRUE(outboxRows().isEmpty());
  EXPECT_EQ(lessonSync->started, 1);
}

TEST_F(DailyFollowUpDraftLoaderTest, AnOutboxFailureStoresNoRowNoValueAndReachesTheCaller) {
  auto d = drafts(u"L1"_s);
  d[u"s1"_s].homework = HomeworkStatus::done;
  d[u"s1"_s].customValues[custom] = u"v"_s;
  // Renaming the table makes the queue insert fail inside the save. The row and the custom value
  // must be undone along with it, so neither may remain afterwards.
  c().execute("ALTER TABLE sync_queue RENAME TO sync_queue_away");
  const Result<Unit> saved = loader().save(u"L1"_s, d);
  const Result<Unit> homework = loader().saveHomeworkStatus(u"L1"_s, HomeworkStatus::partial, u"s2"_s);
  // The table is put back before the first ASSERT, since a failing ASSERT leaves the test at once
  // and would keep it renamed. The results are held in variables until then.
  c().execute("ALTER TABLE sync_queue_away RENAME TO sync_queue");
  ASSERT_FALSE(saved.has_value());
  ASSERT_FALSE(homework.has_value());
  EXPECT_EQ(saved.error().kind(), FailureKind::Database);
  EXPECT_EQ(count("SELECT count(*) FROM daily_follow_ups"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM follow_up_field_values"), 0);
  EXPECT_EQ(lessonSync->started, 0);
}

// Takes both paths: s1 has a row, whose memorization and note must survive, and s2 has none and
// gets one under the name-based id. Two separate calls, hence two sync starts.
TEST_F(DailyFollowUpDraftLoaderTest, HomeworkStatusWritesOnlyHomeworkAndQueuesTheRow) {
  c().execute("INSERT INTO daily_follow_ups (id, session_id, student_id, memorization, note) "
              "VALUES ('old', 'L1', 's1', 'good', 'kept')");
  ASSERT_TRUE(loader().saveHomeworkStatus(u"L1"_s, HomeworkStatus::notDone, u"s1"_s).has_value());
  ASSERT_TRUE(loader().saveHomeworkStatus(u"L1"_s, HomeworkStatus::done, u"s2"_s).has_value());
  const QString s2 = SessionChildIdentity::followUpId(u"L1"_s, u"s2"_s);
  EXPECT_EQ(row(u"s1"_s), u"old|good|notDone|-|kept|0"_s);
  EXPECT_EQ(row(u"s2"_s), s2 + u"|-|done|-|-|0"_s);
  EXPECT_EQ(outboxRows(), (QStringList{queued(u"old"_s), queued(s2)}));
  EXPECT_EQ(lessonSync->started, 2);
}

class FollowUpGateCases : public DailyFollowUpDraftLoaderTest,
                          public ::testing::WithParamInterface<AttendanceGateCase> {};

TEST_P(FollowUpGateCases, OnlyAnAccountWithoutWorkspaceOrWithTheRightMayWrite) {
  SCOPED_TRACE(GetParam().name);
  const std::unique_ptr<WorkspaceSessionService> gate = GetParam().gate();
  auto gated = makeLoader(gate.get(), &db->workspaceOutboxDao());
  auto d = drafts(u"L1"_s);
  d[u"s1"_s].note = u"n"_s;
  const Result<Unit> saved = gated->save(u"L1"_s, d);
  const Result<Unit> homework = gated->saveHomeworkStatus(u"L1"_s, HomeworkStatus::done, u"s2"_s);
  ASSERT_EQ(saved.has_value(), GetParam().allowed);
  ASSERT_EQ(homework.has_value(), GetParam().allowed);
  if (GetParam().allowed) return;
  EXPECT_EQ(saved.error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(homework.error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(count("SELECT count(*) FROM daily_follow_ups"), 0);
  EXPECT_TRUE(outboxRows().isEmpty());
}

// googletest accepts letters, digits and underscores in parameter names, so the cases are numbered
// (case0, case1) and the readable name is shown through SCOPED_TRACE.
INSTANTIATE_TEST_SUITE_P(DailyFollowUpDraftLoaderTest, FollowUpGateCases, ::testing::ValuesIn(attendanceGateCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A null gate counts as no permission rather than as no check, so a loader wired without one
// cannot write.
TEST_F(DailyFollowUpDraftLoaderTest, NoGateRefusesEveryWrite) {
  auto bare = makeLoader(nullptr, &db->workspaceOutboxDao());
  auto d = drafts(u"L1"_s);
  d[u"s1"_s].note = u"n"_s;
  EXPECT_EQ(bare->save(u"L1"_s, d).error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(bare->saveHomeworkStatus(u"L1"_s, HomeworkStatus::done, u"s1"_s).error(),
            WorkspacePermissionFailure::instance());
  EXPECT_EQ(count("SELECT count(*) FROM daily_follow_ups"), 0);
}

// ---- crash safety ------------------------------------------------------------

// A save of three students' follow-ups (a custom value among them) killed
// at random points: the account opens whole and the save is all there,
// rows, outbox rows and values, or not there at all.
class DailyFollowUpDraftLoaderCrashTest : public DailyFollowUpDraftLoaderTest {
protected:
  // The edits of the save, over drafts loaded from `loader`.
  QMap<QString, DailyFollowUpDraft> crashEdits(DailyFollowUpDraftLoaderImpl& over) {
    auto loaded = over.load(u"L1"_s);
    EXPECT_TRUE(loaded.has_value());
    QMap<QString, DailyFollowUpDraft> d = loaded ? loaded->drafts : QMap<QString, DailyFollowUpDraft>();
    // Edits for three students give 3 rows and 3 outbox entries, and s2's custom field adds 1
    // value. The test that inspects the killed copies expects these same numbers.
    d[u"s1"_s].memorization = MemorizationLevel::excellent;
    d[u"s2"_s].homework = HomeworkStatus::notDone;
    d[u"s2"_s].customValues[customId()] = u"clear"_s;
    d[u"s3"_s].note = u"Read well"_s;
    return d;
  }
  QString customId() {
    return c().scalar("SELECT id FROM follow_up_field_definitions WHERE key = 'custom_abcdefgh'")->toText();
  }
  // The account in `folder` with its own loader, as the app would open it.
  struct CrashAccount {
    // Declared before the loader so that it is destroyed after it; the loader holds plain pointers
    // into this database.
    std::unique_ptr<AppDatabase> database;
    std::unique_ptr<DailyFollowUpDraftLoaderImpl> loader;
  };
  CrashAccount openCrashAccount(const QString& folder) {
    // The override is global to the process and decides where open() looks, so it is set first and
    // stays until it is set again.
    AppDirectories::setDocumentsPathOverride(folder);
    CrashAccount a;
    a.database = open();
    a.loader = std::make_unique<DailyFollowUpDraftLoaderImpl>(DailyFollowUpDraftLoaderImpl::Dependencies{
        .database = a.database.get(),
        .reports = std::make_shared<DailyFollowUpReportServiceImpl>(*a.database),
        .outbox = &a.database->workspaceOutboxDao(),
        .sessionsSync = lessonSync.get(),
        .gate = &session});
    return a;
  }
};

// Runs in a child process started by the test below; the DISABLED_ prefix keeps it out of an
// ordinary run, and without a kill point it skips itself.
TEST_F(DailyFollowUpDraftLoaderCrashTest, DISABLED_CrashChild) {
  const std::optional<long long> killAt = crashChildKillAt();
  if (!killAt) GTEST_SKIP() << "run by KilledAtRandomPointsTheSaveIsWholeOrAbsent";
  CrashAccount a = openCrashAccount(crashChildDir());
  const QMap<QString, DailyFollowUpDraft> edits = crashEdits(*a.loader);
  // Armed after loading and editing, so the counted steps are those of the save, matching how the
  // dry run counts them.
  armCrashKill(a.database->connection().handle(), *killAt);
  (void)a.loader->save(u"L1"_s, edits);
  crashChildNotKilled();
}

TEST_F(DailyFollowUpDraftLoaderCrashTest, KilledAtRandomPointsTheSaveIsWholeOrAbsent) {
  const QString pristine = dir.filePath(u"pristine"_s);
  QDir().mkpath(pristine);
  // Only the main database file is copied below, so the write-ahead log is folded into it first;
  // otherwise recent rows could be absent from the copy.
  c().execute("PRAGMA wal_checkpoint(TRUNCATE)");
  ASSERT_TRUE(QFile::copy(accountFile(), QDir(pristine).filePath(QFileInfo(accountFile()).fileName())));
  long long steps = 0;
  {
    // The dry run saves into a copy of its own, leaving pristine without the edits for the child
    // runs. Its step count is what the kill points are measured against.
    const QString dry = dir.filePath(u"dry"_s);
    QDir().mkpath(dry);
    QFile::copy(accountFile(), QDir(dry).filePath(QFileInfo(accountFile()).fileName()));
    CrashAccount a = openCrashAccount(dry);
    const QMap<QString, DailyFollowUpDraft> edits = crashEdits(*a.loader);
    steps = countCrashSteps(a.database->connection().handle(), [&] { ASSERT_TRUE(a.loader->save(u"L1"_s, edits)); });
  }
  ASSERT_GT(steps, 0);
  const std::vector<CrashChildRun> runs = runCrashChildren(
      u"DailyFollowUpDraftLoaderCrashTest.DISABLED_CrashChild"_s, pristine, dir.filePath(u"kills"_s), steps, 50, 107);
  for (const CrashChildRun& run : runs) {
    SCOPED_TRACE("killed at step " + std::to_string(run.killAt) + " of " + std::to_string(steps));
    // A child that ended by itself would leave a complete save and say nothing about a crash, so
    // it counts as a failure.
    EXPECT_TRUE(run.killed) << run.output.toStdString();
    AppDirectories::setDocumentsPathOverride(run.dir);
    std::unique_ptr<AppDatabase> after = open();
    DatabaseConnection& k = after->connection();
    EXPECT_EQ(k.scalar("PRAGMA integrity_check")->toText(), u"ok"_s);
    const qint64 rows = k.scalar("SELECT count(*) FROM daily_follow_ups WHERE session_id = 'L1'")->toInt64();
    const qint64 queued =
        k.scalar("SELECT count(*) FROM sync_queue WHERE target_table = 'daily_follow_ups'")->toInt64();
    const qint64 values = k.scalar("SELECT count(*) FROM follow_up_field_values WHERE session_id = 'L1'")->toInt64();
    // Any other mix fails, for example 3 rows with 2 outbox entries, where a change would be
    // stored but not queued.
    const bool all = rows == 3 && queued == 3 && values == 1;
    const bool none = rows == 0 && queued == 0 && values == 0;
    EXPECT_TRUE(all || none) << "rows " << rows << ", outbox rows " << queued << ", values " << values;
  }
  AppDirectories::setDocumentsPathOverride(dir.path());
}

}  // namespace
}  // namespace quorvi::testing
