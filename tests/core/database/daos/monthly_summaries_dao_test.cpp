// The month-summary and centre-commission tables that nothing writes: their
// defaults, the one-row-per-month key and the deletions that reach them.
#include "core/database/daos/monthly_summaries_dao.h"
#include "core/database/services/entity_purge_service.h"

#include "../schema_fixture.h"

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

class MonthlySummariesDaoTest : public testing::SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    db = open();
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali'), ('s2', '1', 'Badr')");
  }

  DatabaseConnection& c() { return db->connection(); }
  qint64 count(const char* sql) { return c().scalar(sql)->toInt64(); }

  std::unique_ptr<AppDatabase> db;
};

TEST_F(MonthlySummariesDaoTest, ADatabaseHoldsBothTablesEmpty) {
  // Comparing addresses shows that the accessor hands out one kept DAO and not a new one per call.
  EXPECT_EQ(&db->monthlySummariesDao(), &db->monthlySummariesDao());
  EXPECT_EQ(count("SELECT count(*) FROM monthly_summaries"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM center_commissions"), 0);

  // No figure is given, so the values read back next are the table's own defaults.
  c().execute("INSERT INTO monthly_summaries (id, teacher_id, month, year) VALUES ('m1', '1', 3, 2026)");
  // A real 0 prints like an integer 0, so typeof is read as well to tell them apart. The time of
  // calculation differs from run to run and is therefore only tested for being above 0.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT total_revenue, total_collected, total_pending, total_expenses, net_profit, "
                        "profit_margin, typeof(profit_margin), base_currency, calculated_at > 0 FROM monthly_summaries"_s),
            QStringList{u"0|0|0|0|0|0|real|EGP|1"_s});
  EXPECT_THROW(
      c().execute("INSERT INTO monthly_summaries (id, teacher_id, month, year) VALUES ('m2', '1', 3, 2026)"),
      SqliteException);
  // m2 had an unused id but repeated m1's teacher, month and year, so its refusal came from the
  // month key. The same teacher with month 4 is accepted.
  c().execute("INSERT INTO monthly_summaries (id, teacher_id, month, year) VALUES ('m3', '1', 4, 2026)");

  c().execute("INSERT INTO center_commissions (id, teacher_id, percentage) VALUES ('c1', '1', 10.0)");
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT student_id, fixed_amount, type, is_deleted, deleted_at, is_synced "
                        "FROM center_commissions"_s),
            QStringList{u"∅|0|percentage|0|∅|0"_s});
}

TEST_F(MonthlySummariesDaoTest, PurgeAndWipeRemoveTheRows) {
  c().execute("INSERT INTO monthly_summaries (id, teacher_id, month, year) VALUES ('m1', '1', 3, 2026)");
  // One commission belongs to the student to be purged, one to another student and one to nobody,
  // so the purge has to remove c1 and leave both c2 and the NULL row c3.
  c().execute("INSERT INTO center_commissions (id, teacher_id, student_id, percentage) VALUES "
              "('c1', '1', 's1', 10.0), ('c2', '1', 's2', 5.0), ('c3', '1', NULL, 2.5)");
  EntityPurgeService(c()).purgeStudent(u"s1"_s);
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT id FROM center_commissions ORDER BY id"_s), (QStringList{u"c2"_s, u"c3"_s}));

  // Unlike the purge, this also has to reach rows that hang on no student: c3 and the summary m1.
  db->clearAllUserData();
  EXPECT_EQ(count("SELECT count(*) FROM monthly_summaries"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM center_commissions"), 0);
}

}  // namespace
}  // namespace quorvi
