/*
 * Checks how saving a teacher inserts or updates, and what a save leaves alone. Each test saves
 * through the DAO and reads the row back through it, with raw SQL setting up states such as an
 * empty table or a soft-deleted row. The edit and name tests need one row in place when they
 * start, with id 1, which comes with the fixture.
 */
#include "core/database/daos/teacher_dao.h"
#include "core/database/database_exceptions.h"

#include "core_dao_fixture.h"

namespace quorvi::testing {
namespace {

class TeacherDaoTest : public CoreDaoFixture {
protected:
  TeacherDao& dao() { return db->teacherDao(); }
};

TEST_F(TeacherDaoTest, EmptyTableInsertsWithDefaults) {
  c().execute("DELETE FROM teachers");
  EXPECT_FALSE(dao().getTeacher());
  TeachersCompanion t;
  t.name = QStringLiteral("Mona");
  dao().saveOrUpdateTeacher(t);
  const auto row = dao().getTeacher();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->id.size(), 36);
  // In UUID text the version digit follows 8 + 1 + 4 + 1 = 14 characters, so a '4' here means a
  // random id.
  EXPECT_EQ(row->id.at(14), u'4');
  EXPECT_EQ(row->defaultSessionPrice, 0);
  EXPECT_EQ(row->defaultSessionDuration, 60);
  EXPECT_EQ(row->currency, u"EGP");
  EXPECT_EQ(row->language, u"ar");
  EXPECT_FALSE(row->darkMode);
  EXPECT_FALSE(row->isDeleted);
  EXPECT_FALSE(row->isSynced);
  EXPECT_LE(qAbs(row->createdAt.secsTo(QDateTime::currentDateTime())), 5);
  EXPECT_EQ(row->createdAt, row->updatedAt);
}

TEST_F(TeacherDaoTest, EditKeepsAbsentColumnsAndTouchesSoftDeletedRow) {
  c().execute("UPDATE teachers SET default_session_price = 150, currency = 'USD', is_deleted = 1, updated_at = 1000");
  TeachersCompanion t;
  t.name = QStringLiteral("Hala");
  t.phone = std::optional<QString>(QStringLiteral("0100"));
  dao().saveOrUpdateTeacher(t);
  const auto row = dao().getTeacher();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->id, u"1");
  EXPECT_EQ(row->name, u"Hala");
  EXPECT_EQ(row->phone, u"0100");
  EXPECT_EQ(row->defaultSessionPrice, 150);
  EXPECT_EQ(row->currency, u"USD");
  EXPECT_TRUE(row->isDeleted);
  // The companion carried no updatedAt, and the save does not stamp one itself.
  EXPECT_EQ(row->updatedAt.toSecsSinceEpoch(), 1000);
  EXPECT_EQ(rows(QStringLiteral("teachers")), 1);
}

TEST_F(TeacherDaoTest, NameLengthIsCheckedBeforeWriting) {
  struct Case {
    int length;
    bool accepted;
  };
  // Both limits are inclusive. The letter is one UTF-16 unit but two UTF-8 bytes, so 100 of them
  // pass only when characters are counted, not bytes.
  for (const Case& k : {Case{1, false}, Case{2, true}, Case{100, true}, Case{101, false}}) {
    // Resets the name, so a rejected save is not compared with what the preceding case stored.
    c().execute("UPDATE teachers SET name = 'before'");
    TeachersCompanion t;
    t.name = QString(k.length, u'ع');
    if (k.accepted) {
      dao().saveOrUpdateTeacher(t);
      EXPECT_EQ(dao().getTeacher()->name.size(), k.length);
    } else {
      EXPECT_THROW(dao().saveOrUpdateTeacher(t), InvalidDataException) << k.length;
      EXPECT_EQ(dao().getTeacher()->name, u"before");
    }
  }
}

TEST_F(TeacherDaoTest, NothingPresentChangesNothing) {
  const auto before = dao().getTeacher();
  dao().saveOrUpdateTeacher(TeachersCompanion{});
  EXPECT_EQ(dao().getTeacher(), before);
}

}  // namespace
}  // namespace quorvi::testing
