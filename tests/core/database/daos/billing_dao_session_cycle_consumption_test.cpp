// Lessons counted against session cycles, the anomalies met while counting,
// and the reads of a student's or a group's cycles.
#include "core/database/identity/deterministic_uuid.h"

#include "ledger_fixture.h"

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::rowsOf;

// Each test starts from lessons l1 to l3 in group g1 and two cycles of student s1 there, c1 due
// and c2 cancelled. Lessons and cycles are written straight to their tables, while consumptions
// and anomalies go through the DAO whose answers are under test.
class BillingDaoSessionCycleReadsTest : public testing::LedgerFixture {
protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    // The lessons have to be in place before a test counts one, because a consumption that names
    // an unknown lesson is an error.
    for (const char* id : {"l1", "l2", "l3"})
      c().execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status) VALUES (?, '1', 'g1', ?,"
                  " 'completed')",
                  {id, QDateTime::fromSecsSinceEpoch(1'710'000'000)});
    // The pair differs in lifecycle so that the reads can show that a cancelled cycle is still
    // listed.
    cycle(u"c1"_s, 1, u"due"_s);
    cycle(u"c2"_s, 2, u"cancelled"_s);
  }
  // Inserting the row directly lets a test put a cycle in whatever lifecycle it needs. The index
  // is passed in because two cycles of one student in one group carry different numbers here.
  void cycle(const QString& id, qint64 index, const QString& lifecycle, const QString& student = u"s1"_s) {
    auto row = BillingObligationsCompanion::insert(student, u"tuition"_s, u"cycle"_s, u"Cycle"_s, 400, 400);
    row.id = id;
    row.groupId = std::optional<QString>(u"g1"_s);
    row.sourceId = std::optional<QString>(u"group:g1"_s);
    row.billingCycleIndex = std::optional<qint64>(index);
    row.billingMode = std::optional<QString>(u"postpaid_session_cycle"_s);
    row.unitCountSnapshot = std::optional<qint64>(4);
    row.lifecycle = lifecycle;
    c().insert(BillingObligationsTable::instance(), row);
  }
  // Sets neither an id nor units. Tests that need the id read it back from the table, and the
  // stored units are expected to be 1.
  static ObligationConsumptionsCompanion consumption(const QString& cycle, const QString& lesson) {
    return ObligationConsumptionsCompanion::insert(cycle, lesson, QDateTime::fromSecsSinceEpoch(1'710'003'600));
  }
  // Adds up units instead of counting rows. Soft-deleted consumptions add nothing, because the
  // read behind it leaves them out.
  qint64 progress(const QString& cycle) {
    qint64 units = 0;
    for (const auto& row : billing().getSessionCycleConsumptions({cycle})) units += row.units;
    return units;
  }
  // Sorted so that the comparisons do not depend on the order in which a read returns its rows.
  static QStringList idsOf(const std::vector<BillingObligationRow>& rows) {
    QStringList ids;
    for (const auto& r : rows) ids << r.id;
    ids.sort();
    return ids;
  }
};

TEST_F(BillingDaoSessionCycleReadsTest, OneLiveConsumptionPerCycleAndLesson) {
  EXPECT_TRUE(billing().insertConsumption(consumption(u"c1"_s, u"l1"_s)));
  // A repeat of a live pair is answered with false, not an exception, so a caller can count the
  // same lesson twice without harm. Progress below stays at 2, one each for l1 and l2.
  EXPECT_FALSE(billing().insertConsumption(consumption(u"c1"_s, u"l1"_s)));
  EXPECT_TRUE(billing().insertConsumption(consumption(u"c1"_s, u"l2"_s)));
  EXPECT_EQ(progress(u"c1"_s), 2);
  EXPECT_EQ(rowsOf(c(), u"SELECT DISTINCT units FROM obligation_consumptions"_s), QStringList{u"1"_s});

  // Soft-deleted rows count 0 and may stand beside a live one.
  const QString first =
      c().scalar("SELECT id FROM obligation_consumptions WHERE session_id = 'l1'")->toText();
  EXPECT_TRUE(billing().setConsumptionDeleted(first, true));
  // The result tells whether the flag changed: deleting a row that is already deleted returns
  // false.
  EXPECT_FALSE(billing().setConsumptionDeleted(first, true));
  EXPECT_EQ(progress(u"c1"_s), 1);
  // Lesson l1 now has two rows, the deleted first one and this live one. That is allowed because
  // uniqueness covers live rows alone.
  EXPECT_TRUE(billing().insertConsumption(consumption(u"c1"_s, u"l1"_s)));
  EXPECT_EQ(progress(u"c1"_s), 2);
  // Reviving the old row beside the new live one breaks the unique index.
  EXPECT_THROW(billing().setConsumptionDeleted(first, false), std::exception);

  // A missing due or lesson is an error, not an ignored row.
  EXPECT_THROW(billing().insertConsumption(consumption(u"nope"_s, u"l3"_s)), std::exception);
  EXPECT_THROW(billing().insertConsumption(consumption(u"c1"_s, u"nope"_s)), std::exception);
}

TEST_F(BillingDaoSessionCycleReadsTest, ReadsOfCyclesAndTheirConsumptions) {
  // Shares the student and group of c1 but bills by month, so both cycle reads must leave it out.
  addDue(Due{.id = u"monthly"_s, .group = u"g1"_s, .billingMode = u"monthly"_s});
  cycle(u"c3"_s, 3, u"upcoming"_s);
  c().execute("UPDATE billing_obligations SET is_deleted = 1 WHERE id = 'c3'");
  // Has the same index and group as c1 but another student, so it belongs in the group's list and
  // not in that of s1.
  cycle(u"other"_s, 1, u"due"_s, u"s2"_s);
  EXPECT_EQ(idsOf(billing().getStudentSessionCycles(u"s1"_s)), (QStringList{u"c1"_s, u"c2"_s}));
  EXPECT_EQ(idsOf(billing().getGroupSessionCycles(u"g1"_s)), (QStringList{u"c1"_s, u"c2"_s, u"other"_s}));
  // Still listed after the student is soft-deleted.
  c().execute("UPDATE students SET is_deleted = 1 WHERE id = 's1'");
  EXPECT_EQ(idsOf(billing().getStudentSessionCycles(u"s1"_s)), (QStringList{u"c1"_s, u"c2"_s}));

  billing().insertConsumption(consumption(u"c1"_s, u"l1"_s));
  billing().insertConsumption(consumption(u"c2"_s, u"l2"_s));
  billing().insertConsumption(consumption(u"c2"_s, u"l3"_s));
  c().execute("UPDATE obligation_consumptions SET is_deleted = 1 WHERE session_id = 'l3'");
  QStringList got;
  // Three kinds of absence meet here: l3 was counted but soft-deleted, and the unknown cycle id
  // adds no row and raises no error. What remains is one live row for each real cycle.
  for (const auto& row : billing().getSessionCycleConsumptions({u"c1"_s, u"c2"_s, u"missing"_s}))
    got << row.obligationId + u':' + row.sessionId;
  got.sort();
  EXPECT_EQ(got, (QStringList{u"c1:l1"_s, u"c2:l2"_s}));
  db->close();  // an empty list runs no statement
  EXPECT_TRUE(billing().getSessionCycleConsumptions({}).empty());
}

TEST_F(BillingDaoSessionCycleReadsTest, AnomaliesKeepTheirFirstRowAndOutliveTheirLesson) {
  const QString reason = u"original_and_makeup_both_countable"_s;
  const QString id = BillingDao::sessionCycleAnomalyId(u"c1"_s, reason, u"l2"_s);
  // Writing the name out pins the derivation. Another order or separator would give the same
  // anomaly a new id, and rows stored under the old id would no longer match it.
  EXPECT_EQ(id, uuidV5InUrlNamespace(u"quorvi.finance.session-cycle:anomaly:c1:"_s + reason + u":l2"_s));
  // Both calls build the same row except for its creation time, so the stored time shows which of
  // them was kept.
  auto anomaly = [&](qint64 createdAt) {
    auto row = SessionCycleAnomaliesCompanion::insert(id, u"c1"_s, u"s1"_s, u"group:g1"_s, reason);
    row.sessionId = std::optional<QString>(u"l2"_s);
    row.createdAt = QDateTime::fromSecsSinceEpoch(createdAt);
    return row;
  };
  EXPECT_TRUE(billing().recordSessionCycleAnomaly(anomaly(1'710'000'000)));
  // The repeat is dropped, not merged: the stored time stays 1710000000 instead of moving to
  // 1720000000.
  EXPECT_FALSE(billing().recordSessionCycleAnomaly(anomaly(1'720'000'000)));
  EXPECT_EQ(rowsOf(c(), u"SELECT created_at, session_id FROM session_cycle_anomalies"_s),
            QStringList{u"1710000000|l2"_s});

  // Deleting the lesson clears the anomaly's link but is refused while a
  // consumption names it.
  billing().insertConsumption(consumption(u"c1"_s, u"l1"_s));
  EXPECT_THROW(c().execute("DELETE FROM sessions WHERE id = 'l1'"), std::exception);
  // Nothing has counted l2 in this test, so its deletion goes through and the anomaly stays behind
  // with an empty lesson link.
  c().execute("DELETE FROM sessions WHERE id = 'l2'");
  EXPECT_EQ(rowsOf(c(), u"SELECT session_id FROM session_cycle_anomalies"_s), QStringList{u"∅"_s});
}

TEST_F(BillingDaoSessionCycleReadsTest, RecountReplacesTheCyclesRows) {
  billing().insertConsumption(consumption(u"c1"_s, u"l1"_s));
  billing().insertConsumption(consumption(u"c1"_s, u"l2"_s));
  // Leaves c1 with l1 live and l2 soft-deleted, so the recount meets both kinds of row.
  billing().setConsumptionDeleted(
      c().scalar("SELECT id FROM obligation_consumptions WHERE session_id = 'l2'")->toText(), true);
  // Belongs to a cycle outside the recount and must survive it. Lesson l3 is then counted in c1 as
  // well, which is allowed because a lesson is unique per cycle and not across cycles.
  billing().insertConsumption(consumption(u"c2"_s, u"l3"_s));
  billing().recordSessionCycleAnomaly(SessionCycleAnomaliesCompanion::insert(u"a1"_s, u"c1"_s, u"s1"_s,
                                                                             u"group:g1"_s, u"x"_s));

  // The first list names the cycles to clear, the second the rows to write. The old l2 row is
  // removed outright and not merely flagged, since the query below also shows deleted rows and
  // finds a single l2 for c1.
  billing().rebuildCycleConsumptions({u"c1"_s}, {consumption(u"c1"_s, u"l2"_s), consumption(u"c1"_s, u"l3"_s)});
  EXPECT_EQ(rowsOf(c(), u"SELECT obligation_id, session_id, is_deleted FROM obligation_consumptions"
                         " ORDER BY obligation_id, session_id"_s),
            (QStringList{u"c1|l2|0"_s, u"c1|l3|0"_s, u"c2|l3|0"_s}));
  // The anomaly recorded for c1 goes with its old consumptions.
  EXPECT_EQ(rowsOf(c(), u"SELECT COUNT(*) FROM session_cycle_anomalies"_s), QStringList{u"0"_s});

  // A failing insert rolls the whole recount back.
  const QStringList before = rowsOf(c(), u"SELECT id FROM obligation_consumptions ORDER BY id"_s);
  EXPECT_THROW(billing().rebuildCycleConsumptions({u"c1"_s}, {consumption(u"c1"_s, u"nope"_s)}), std::exception);
  // Comparing ids, not cycle and lesson pairs, would also catch rows that were removed and written
  // again under new ids.
  EXPECT_EQ(rowsOf(c(), u"SELECT id FROM obligation_consumptions ORDER BY id"_s), before);
}

}  // namespace
}  // namespace quorvi
