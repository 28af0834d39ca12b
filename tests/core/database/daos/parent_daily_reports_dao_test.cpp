/*
 * Exercises ParentDailyReportsDao with report snapshots and delivery attempts built by two
 * helpers. Snapshots are inserted as companions, then read back and replaced as whole rows, and
 * the raw table is compared where a failed write must change nothing. Attempts are stored apart
 * from the reports and name them by id. The query for delivered students brings the two together:
 * a student counts once some attempt for a report of that group and period did not fail.
 */
#include "core/database/daos/parent_daily_reports_dao.h"

#include "core/database/daos/parent_report_logs_dao.h"
#include "core/database/database_exceptions.h"
#include "core/database/tables/support_tables.h"

#include "core_dao_fixture.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

QDateTime at(qint64 secs) { return QDateTime::fromSecsSinceEpoch(secs); }

class ParentDailyReportsDaoTest : public testing::CoreDaoFixture {
protected:
  ParentDailyReportsDao& dao() { return db->parentDailyReportsDao(); }

  // Without a logical id the report gets one made from its own id, such as L-r1 for r1, so reports
  // with different ids do not collide by accident. The updated argument fills both closing time
  // stamps.
  static ParentDailyReportSnapshotsCompanion report(const QString& id, const QString& student,
                                                    const std::optional<QString>& group, qint64 date,
                                                    const QString& lifecycle = u"draft"_s, qint64 updated = 1000,
                                                    qint64 revision = 1, const QString& logical = {}) {
    auto c = ParentDailyReportSnapshotsCompanion::insert(id, logical.isEmpty() ? u"L-"_s + id : logical, revision,
                                                         student, at(date), lifecycle, 1, uR"({"id":")"_s + id + u"\"}"_s,
                                                         at(updated), at(updated));
    c.groupId = group;
    c.sessionId = std::optional<QString>();
    c.reviewedAt = std::optional<QDateTime>();
    c.publishedAt = std::optional<QDateTime>();
    return c;
  }
  // No id is set, so the DAO has to supply one. The report itself need not be stored, and one test
  // below relies on that.
  void attempt(const QString& reportId, const QString& status) {
    auto a = ParentReportDeliveryAttemptsCompanion::insert(reportId, u"whatsapp"_s, at(5000), status);
    dao().insertDeliveryAttempt(a);
  }
};

TEST_F(ParentDailyReportsDaoTest, InsertKeepsBothKeys) {
  dao().insertSnapshot(report(u"r1"_s, u"s1"_s, u"g"_s, 100, u"draft"_s, 1000, 1, u"L"_s));
  struct Case {
    const char* name;
    ParentDailyReportSnapshotsCompanion row;
    // SQLite's extended code tells which key refused the row: 1555 is a primary key violation and
    // 2067 a violation of another unique constraint.
    int extendedCode;  // 0: stored
  };
  // Each refused row breaks one key alone: the first repeats the id with a new logical id and
  // revision, the second repeats the logical id and revision under a new id.
  const std::vector<Case> cases = {
      {"same id", report(u"r1"_s, u"s1"_s, u"g"_s, 100, u"draft"_s, 1000, 5, u"other"_s), 1555},
      {"same logical id and revision", report(u"r2"_s, u"s1"_s, u"g"_s, 100, u"draft"_s, 1000, 1, u"L"_s), 2067},
      {"same logical id, revision 2", report(u"r3"_s, u"s1"_s, u"g"_s, 100, u"draft"_s, 1000, 2, u"L"_s), 0},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    try {
      dao().insertSnapshot(tc.row);
      // Reached when the insert did not throw, so a case that expected a refusal fails here.
      EXPECT_EQ(tc.extendedCode, 0);
    } catch (const SqliteException& e) {
      EXPECT_EQ(e.extendedCode(), tc.extendedCode);
    }
  }
  // r1 and r3 are stored; both refused rows left nothing behind.
  EXPECT_EQ(rows(u"parent_daily_report_snapshots"_s), 2);

  // With just the id set, the required values are absent, and the DAO reports that as invalid
  // data.
  ParentDailyReportSnapshotsCompanion missing;
  missing.id = u"r9"_s;
  EXPECT_THROW(dao().insertSnapshot(missing), InvalidDataException);
}

TEST_F(ParentDailyReportsDaoTest, DraftOnlyWhileTheLifecycleIsDraft) {
  for (const char* lifecycle : {"draft", "reviewed", "published"}) {
    SCOPED_TRACE(lifecycle);
    // Each round stores its report under the same id, so the previous one has to go first.
    c().execute("DELETE FROM parent_daily_report_snapshots");
    dao().insertSnapshot(report(u"r"_s, u"s"_s, std::nullopt, 100, QString::fromLatin1(lifecycle)));
    ASSERT_TRUE(dao().getSnapshot(u"r"_s));
    EXPECT_EQ(dao().getSnapshot(u"r"_s)->lifecycle, QString::fromLatin1(lifecycle));
    // The string_view makes this a comparison of text; two char pointers would be compared by
    // address.
    EXPECT_EQ(dao().getDraft(u"r"_s).has_value(), std::string_view(lifecycle) == "draft");
  }
  EXPECT_EQ(dao().getSnapshot(u"missing"_s), std::nullopt);
  EXPECT_EQ(dao().getDraft(u"missing"_s), std::nullopt);
}

TEST_F(ParentDailyReportsDaoTest, ReplaceOverwritesEveryColumnButTheId) {
  // Starts with both a group and a session, so that replacing them by nothing can be seen to clear
  // the columns.
  auto first = report(u"r"_s, u"s"_s, u"g"_s, 100);
  first.sessionId = std::optional<QString>(u"lesson"_s);
  dao().insertSnapshot(first);
  // A bystander with the same student, group and date, to show that the replacement goes by id.
  dao().insertSnapshot(report(u"other"_s, u"s"_s, u"g"_s, 100));

  ParentDailyReportSnapshotRow row = *dao().getSnapshot(u"r"_s);
  row.lifecycle = u"reviewed"_s;
  row.reviewedAt = at(2000);
  row.updatedAt = at(2000);
  row.snapshotJson = uR"({"lifecycle":"reviewed"})"_s;
  row.groupId = std::nullopt;   // written as NULL
  row.sessionId = std::nullopt;
  EXPECT_TRUE(dao().replaceSnapshot(row));
  EXPECT_EQ(dao().getSnapshot(u"r"_s), row);
  EXPECT_EQ(dao().getSnapshot(u"other"_s)->lifecycle, u"draft"_s);

  // For an unknown id the replacement has to return false and must not insert the row, so all
  // columns of the table are compared before and after.
  const QStringList before = testing::rowsOf(c(), u"SELECT * FROM parent_daily_report_snapshots ORDER BY id"_s);
  row.id = u"not-stored"_s;
  EXPECT_FALSE(dao().replaceSnapshot(row));
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT * FROM parent_daily_report_snapshots ORDER BY id"_s), before);
}

TEST_F(ParentDailyReportsDaoTest, RecentIsTheTwentyLatestThenHigherRevision) {
  EXPECT_TRUE(dao().getRecent().empty());
  // r0 to r24 get update times 1000 to 1024, so a higher number means a later report.
  for (int i = 0; i < 25; ++i) {
    dao().insertSnapshot(report(u"r%1"_s.arg(i), u"s"_s, std::nullopt, 100, u"draft"_s, 1000 + i));
  }
  // Same update time as r24: the higher revision comes first.
  dao().insertSnapshot(report(u"rev3"_s, u"s"_s, std::nullopt, 100, u"published"_s, 1024, 3));
  // Of the 26 rows, rev3 and r24 share the latest time, 1024. rev3 takes one place and r24 down to
  // r6 the other 19, which makes r6 the last of the 20.
  const auto recent = dao().getRecent();
  ASSERT_EQ(recent.size(), 20u);
  EXPECT_EQ(recent[0].id, u"rev3"_s);
  EXPECT_EQ(recent[1].id, u"r24"_s);
  EXPECT_EQ(recent.back().id, u"r6"_s);
}

TEST_F(ParentDailyReportsDaoTest, DeliveredStudentsOfAGroupInAPeriod) {
  const qint64 start = 10'000;
  const qint64 end = 20'000;
  struct Case {
    const char* student;
    std::optional<QString> group;
    qint64 date;
    QStringList statuses;
    const char* lifecycle;
  };
  // The students are named after what they test. Both ends of the period count, and one second
  // outside either does not. A report without a group does not match g, the lifecycle makes no
  // difference, even for a draft, and a student with two delivered reports appears once.
  const std::vector<Case> cases = {
      {"onlyFailed", u"g"_s, 15'000, {u"failed"_s, u"failed"_s}, "published"},
      {"oneSuccessAmongFailed", u"g"_s, 15'000, {u"failed"_s, u"appOpened"_s}, "published"},
      {"atStart", u"g"_s, start, {u"shareInitiated"_s}, "published"},
      {"atEnd", u"g"_s, end, {u"shareInitiated"_s}, "reviewed"},
      {"beforeStart", u"g"_s, start - 1, {u"appOpened"_s}, "published"},
      {"afterEnd", u"g"_s, end + 1, {u"appOpened"_s}, "published"},
      {"otherGroup", u"g2"_s, 15'000, {u"appOpened"_s}, "published"},
      {"private", std::nullopt, 15'000, {u"appOpened"_s}, "published"},
      {"noAttempt", u"g"_s, 15'000, {}, "published"},
      {"sharedDraft", u"g"_s, 15'000, {u"shareInitiated"_s}, "draft"},
      {"twice", u"g"_s, 12'000, {u"appOpened"_s}, "published"},
      {"twice", u"g"_s, 13'000, {u"appOpened"_s}, "published"},
  };
  int n = 0;
  for (const auto& tc : cases) {
    // Ids come from a counter because a student can have several reports, as twice does.
    const QString id = u"rep%1"_s.arg(n++);
    dao().insertSnapshot(report(id, QString::fromLatin1(tc.student), tc.group, tc.date,
                                QString::fromLatin1(tc.lifecycle)));
    for (const QString& status : tc.statuses) attempt(id, status);
  }
  // The caller's period ends at 23:59:59.999: whole seconds decide.
  const auto ids = dao().getDeliveredStudentIds(u"g"_s, at(start), at(end).addMSecs(999));
  EXPECT_EQ(ids, (QSet<QString>{u"oneSuccessAmongFailed"_s, u"atStart"_s, u"atEnd"_s, u"sharedDraft"_s, u"twice"_s}));
  EXPECT_TRUE(dao().getDeliveredStudentIds(u"none"_s, at(start), at(end)).isEmpty());
}

TEST_F(ParentDailyReportsDaoTest, AttemptWithoutIdGetsARandomUuid) {
  attempt(u"r"_s, u"failed"_s);
  auto given = ParentReportDeliveryAttemptsCompanion::insert(u"r"_s, u"pdf"_s, at(1), u"shareInitiated"_s);
  given.id = u"mine"_s;
  given.error = std::optional<QString>();
  dao().insertDeliveryAttempt(given);
  // Inserting the same row again is refused, which shows that a given id is kept and not replaced
  // by a random one.
  EXPECT_THROW(dao().insertDeliveryAttempt(given), SqliteException);

  const QStringList ids = testing::rowsOf(c(), u"SELECT id FROM parent_report_delivery_attempts WHERE id <> 'mine'"_s);
  ASSERT_EQ(ids.size(), 1);
  const QUuid uuid(ids[0]);
  EXPECT_EQ(uuid.version(), QUuid::Random);
  // QUuid also accepts other spellings, such as one with braces, so turning it back into text
  // checks that the stored id has the plain form without them.
  EXPECT_EQ(ids[0], uuid.toString(QUuid::WithoutBraces));
}

TEST(ParentReportLogsDaoTest, DeclaresItsTable) {
  // An in-memory connection is enough, because the test asks for the table's name and reads no
  // rows.
  auto conn = DatabaseConnection::inMemory();
  EXPECT_EQ(conn->dao<ParentReportLogsDao>().parentReportLogs().sqlName(), u"parent_report_logs"_s);
}

}  // namespace
}  // namespace quorvi
