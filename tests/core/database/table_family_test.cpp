// The table family on the two declared tables: SQL of creation, the
// companion's integrity check, the row mapping and the rows' value forms.
#include "core/database/database_connection.h"
#include "core/database/migration/migrator.h"
#include "core/database/tables/core_tables.h"
#include "core/database/tables/finance_tables.h"
#include "core/database/tables/table_registry.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Exercises the shared table machinery on two tables of different make: teachers, with many
// defaults, nullable columns and a length rule, and currencies, with four required text columns
// and a key the writer chooses. Each fixture test gets a new in-memory database holding only these
// two tables, writes through companions or raw SQL and reads back through the row mapping. The
// thread through the tests is the three states of a companion slot: absent, present with null, and
// present with a value. A separate test at the end needs no database and checks the registry's
// order.
class TableFamilyTest : public ::testing::Test {
protected:
  void SetUp() override {
    Migrator m(*db);
    m.createTable(TeachersTable::instance());
    m.createTable(CurrenciesTable::instance());
  }
  // Joins the name into the SQL as it stands, because a table name cannot be a bound parameter.
  // Callers pass literals.
  [[nodiscard]] qint64 count(const char* table) { return db->scalar(std::string("SELECT count(*) FROM ") + table)->toInt64(); }

  const TeachersTable& teachers = TeachersTable::instance();
  const CurrenciesTable& currencies = CurrenciesTable::instance();
  std::unique_ptr<DatabaseConnection> db = DatabaseConnection::inMemory();
};

// The full statement is written out by hand, without helpers, so that a change in how columns are
// spelled or ordered cannot alter both sides at once.
TEST_F(TableFamilyTest, TeachersCreateStatementSpellsEveryColumn) {
  // Shared by created_at and updated_at. The surrounding text ends in NOT NULL and a space, so
  // this part starts directly with DEFAULT.
  const QString now = u"DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))"_s;
  const QString expected =
      uR"(CREATE TABLE IF NOT EXISTS "teachers" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "phone" TEXT, )"_s
      uR"("email" TEXT, "avatar_path" TEXT, "default_session_price" INTEGER NOT NULL DEFAULT 0, )"_s
      uR"("default_session_duration" INTEGER NOT NULL DEFAULT 60, "currency" TEXT NOT NULL DEFAULT 'EGP', )"_s
      uR"("dark_mode" INTEGER NOT NULL DEFAULT 0 CHECK ("dark_mode" IN (0, 1)), "language" TEXT NOT NULL DEFAULT 'ar', )"_s
      uR"("created_at" INTEGER NOT NULL )"_s + now + uR"(, "updated_at" INTEGER NOT NULL )"_s + now +
      uR"(, "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("is_deleted" IN (0, 1)), "deleted_at" INTEGER, )"_s
      uR"("is_synced" INTEGER NOT NULL DEFAULT 0 CHECK ("is_synced" IN (0, 1)), "specialization" TEXT, )"_s
      uR"("education_level" TEXT, "bio" TEXT, "years_of_experience" INTEGER, "center_name" TEXT, "address" TEXT, )"_s
      uR"(PRIMARY KEY ("id")))"_s;
  EXPECT_EQ(teachers.createTableSql(), expected);
  EXPECT_EQ(currencies.createTableSql(),
            uR"(CREATE TABLE IF NOT EXISTS "currencies" ("code" TEXT NOT NULL, "name" TEXT NOT NULL, )"
            uR"("symbol" TEXT NOT NULL, "flag" TEXT NOT NULL, PRIMARY KEY ("code")))"_s);
  // Adds the same definition that the CREATE statement uses. The column is nullable, which matters
  // here: SQLite refuses to add a NOT NULL column that has no non-null default.
  EXPECT_EQ(teachers.addColumnSql(u"center_name"), uR"(ALTER TABLE "teachers" ADD COLUMN "center_name" TEXT)"_s);
}

TEST_F(TableFamilyTest, RequiredOnInsertFollowsDefaultsAndNullability) {
  QStringList required;
  for (const auto& c : teachers.columns()) {
    if (c.requiredOnInsert()) required << c.fieldName;
  }
  // The id is NOT NULL and has no DEFAULT clause, yet it is not required, because it is generated
  // on insert. That leaves name as the only value a writer must give.
  EXPECT_EQ(required, QStringList{u"name"_s});
  required.clear();
  for (const auto& c : currencies.columns()) {
    if (c.requiredOnInsert()) required << c.sqlName;
  }
  EXPECT_EQ(required, (QStringList{u"code"_s, u"name"_s, u"symbol"_s, u"flag"_s}));
  EXPECT_EQ(teachers.primaryKey(), QStringList{u"id"_s});
  // The key is text, so the rowid is separate from it and the companion keeps a slot for it.
  EXPECT_TRUE(teachers.hasRowidSlot());
}

// One given value, with the rest filled from generated values, column defaults or NULL.
TEST_F(TableFamilyTest, InsertWithOnlyTheNameTakesEveryDefault) {
  // Lower end of a window in whole seconds, the resolution of the column. The upper end is read
  // after the row comes back.
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  db->insert(teachers, TeachersCompanion::insert(u"Sara"_s));
  const auto row = db->selectFirst(teachers, "SELECT * FROM teachers");
  ASSERT_TRUE(row);
  EXPECT_TRUE(QRegularExpression(u"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s)
                  .match(row->id)
                  .hasMatch())
      << row->id.toStdString();
  EXPECT_EQ(row->name, u"Sara"_s);
  EXPECT_EQ(row->defaultSessionPrice, 0);
  EXPECT_EQ(row->defaultSessionDuration, 60);
  EXPECT_EQ(row->currency, u"EGP"_s);
  EXPECT_EQ(row->language, u"ar"_s);
  EXPECT_FALSE(row->darkMode);
  EXPECT_FALSE(row->isDeleted);
  EXPECT_FALSE(row->isSynced);
  EXPECT_EQ(row->phone, std::nullopt);
  EXPECT_EQ(row->deletedAt, std::nullopt);
  EXPECT_GE(row->createdAt.toSecsSinceEpoch(), before);
  EXPECT_LE(row->createdAt.toSecsSinceEpoch(), QDateTime::currentSecsSinceEpoch());
  // Both defaults are evaluated in the same statement, where SQLite keeps the current time fixed.
  EXPECT_EQ(row->updatedAt, row->createdAt);
  EXPECT_EQ(row->createdAt.timeSpec(), Qt::LocalTime);
}

TEST_F(TableFamilyTest, InsertWithoutARequiredColumnIsRefusedBeforeAnySql) {
  TeachersCompanion c;
  c.phone = u"0100"_s;
  try {
    db->insert(teachers, c);
    FAIL() << "no error";
  } catch (const InvalidDataException& e) {
    // The companion's own text is part of the message, so it is built from c instead of being
    // spelled out here.
    EXPECT_EQ(e.message(), u"Sorry, "_s + c.toString() +
                               u" cannot be used for that because: \n• name: This value was required, but isn't present\n"_s);
  }
  // The check runs before the statement, so no partial row can remain.
  EXPECT_EQ(count("teachers"), 0);

  // All four currency columns are required; the message names each, in order.
  CurrenciesCompanion partial;
  partial.code = u"EGP"_s;
  try {
    db->insert(currencies, partial);
    FAIL() << "no error";
  } catch (const InvalidDataException& e) {
    EXPECT_TRUE(e.message().endsWith(u"because: \n• name: This value was required, but isn't present\n"
                                     u"• symbol: This value was required, but isn't present\n"
                                     u"• flag: This value was required, but isn't present\n"_s))
        << e.message().toStdString();
  }
}

// Tries the last refused and first accepted length at both ends, 1 and 2, then 100 and 101, on
// both write paths, since an update could otherwise let through a name that an insert refuses.
TEST_F(TableFamilyTest, NameLengthIsCheckedOnInsertAndUpdate) {
  struct Case {
    int length;
    const char16_t* failure;  // null: accepted
  };
  const Case cases[] = {
      {1, u"• name: Must at least be 2 characters long.\n"},
      {2, nullptr},
      {100, nullptr},
      {101, u"• name: Must at most be 100 characters long.\n"},
  };
  // The target row for the update pass. Its own name must satisfy the rule as well.
  db->insert(teachers, TeachersCompanion{.id = u"1"_s, .name = u"Stored"_s});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.length);
    // An Arabic letter takes two bytes in UTF-8, so 100 of them make 200 bytes. The accepted case
    // therefore fails if the limit counts bytes instead of characters.
    const QString name(k.length, u'س');
    for (const bool inserting : {true, false}) {
      auto write = [&] {
        if (inserting) {
          TeachersCompanion c = TeachersCompanion::insert(name);
          c.id = u"new"_s;
          db->insert(teachers, c);
        } else {
          TeachersCompanion c;
          c.name = name;
          db->update(teachers, c, "id = ?", {u"1"_s});
        }
      };
      if (k.failure == nullptr) {
        EXPECT_NO_THROW(write());
      } else {
        try {
          write();
          // Records the failure without leaving the test, so the remaining lengths and write paths
          // still run.
          ADD_FAILURE() << "accepted";
        } catch (const InvalidDataException& e) {
          EXPECT_TRUE(e.message().endsWith(QString::fromUtf16(k.failure))) << e.message().toStdString();
        }
      }
      // Frees the id for the next accepted insert: lengths 2 and 100 both use it. After an update
      // or a refused insert it deletes nothing.
      db->execute("DELETE FROM teachers WHERE id = 'new'");
    }
  }
  // The refused update left the stored name as the last accepted one.
  EXPECT_EQ(db->scalar("SELECT name FROM teachers WHERE id = '1'")->toText(), QString(100, u'س'));
}

// Clearing a value and leaving it alone must be different requests, or an edit of one field would
// wipe the others.
TEST_F(TableFamilyTest, UpdateWritesOnlyPresentSlotsAndTellsNullFromAbsent) {
  db->insert(teachers, TeachersCompanion{.id = u"1"_s, .name = u"Sara"_s, .phone = u"0100"_s, .email = u"s@x.eg"_s,
                                         .defaultSessionPrice = 150});
  TeachersCompanion edit;
  edit.phone = std::nullopt;  // present null
  edit.bio = u"Maths"_s;
  // The result is the number of rows changed.
  EXPECT_EQ(db->update(teachers, edit, "id = ?", {u"1"_s}), 1);
  const auto row = db->selectFirst(teachers, "SELECT * FROM teachers WHERE id = ?", {u"1"_s});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->phone, std::nullopt);
  EXPECT_EQ(row->email, u"s@x.eg"_s);  // absent: unchanged
  EXPECT_EQ(row->bio, u"Maths"_s);
  EXPECT_EQ(row->defaultSessionPrice, 150);
  EXPECT_EQ(row->name, u"Sara"_s);

  // Nothing present: no statement at all.
  EXPECT_EQ(db->update(teachers, TeachersCompanion{}, "id = ?", {u"1"_s}), 0);
}

TEST_F(TableFamilyTest, DateTimesAreWholeSecondsReadBackAsLocalTime) {
  // 987 milliseconds are given so that cutting off and rounding differ: rounding would store a
  // value one second higher.
  const QDateTime withMillis = QDateTime::fromMSecsSinceEpoch(1'700'000'000'987, Qt::UTC);
  db->insert(teachers, TeachersCompanion{.id = u"1"_s, .name = u"Sara"_s, .createdAt = withMillis,
                                         .deletedAt = withMillis});
  EXPECT_EQ(db->scalar("SELECT created_at FROM teachers")->toInt64(), 1'700'000'000);
  const auto row = db->selectFirst(teachers, "SELECT * FROM teachers");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->createdAt.toMSecsSinceEpoch(), 1'700'000'000'000);
  EXPECT_EQ(row->createdAt.timeSpec(), Qt::LocalTime);
  // The nullable date goes through the same conversion as the required one.
  ASSERT_TRUE(row->deletedAt);
  EXPECT_EQ(row->deletedAt->toMSecsSinceEpoch(), 1'700'000'000'000);
}

TEST_F(TableFamilyTest, BooleansAreCheckedZeroOrOneAndReadAsNonZero) {
  // Refused by the column's CHECK, so the id 1 is still free for the insert that follows.
  EXPECT_THROW(db->execute("INSERT INTO teachers (id, name, dark_mode) VALUES ('1', 'Sara', 2)"), SqliteException);
  db->execute("INSERT INTO teachers (id, name, is_synced) VALUES ('1', 'Sara', 1)");
  EXPECT_TRUE(db->selectFirst(teachers, "SELECT * FROM teachers")->isSynced);
  // Integers stored as reals are truncated when read.
  db->execute("UPDATE teachers SET default_session_price = 12.9");
  // An INTEGER column in SQLite keeps 12.9 as a real, since converting it would lose the fraction.
  // The reader cuts it to 12 and does not round to 13.
  EXPECT_EQ(db->selectFirst(teachers, "SELECT * FROM teachers")->defaultSessionPrice, 12);
}

TEST_F(TableFamilyTest, MappingNeedsEveryNotNullColumn) {
  db->insert(teachers, TeachersCompanion{.id = u"1"_s, .name = u"Sara"_s});
  // A missing nullable column maps to none; a missing NOT NULL column fails.
  const auto partial = db->select(teachers,
                                  "SELECT id, name, default_session_price, default_session_duration, currency, "
                                  "dark_mode, language, created_at, updated_at, is_deleted, is_synced FROM teachers");
  ASSERT_EQ(partial.size(), 1u);
  EXPECT_EQ(partial[0].phone, std::nullopt);
  EXPECT_THROW((void)db->select(teachers, "SELECT id FROM teachers"), DatabaseException);
  // Here name is in the result but holds NULL, which must fail as well and not turn into some
  // default name.
  EXPECT_THROW((void)db->select(teachers, "SELECT *, NULL AS x FROM (SELECT id, NULL AS name FROM teachers)"),
               DatabaseException);
}

TEST_F(TableFamilyTest, PrefixedMappingReadsJoinedRows) {
  db->insert(teachers, TeachersCompanion{.id = u"1"_s, .name = u"Sara"_s, .currency = u"USD"_s});
  db->insert(currencies, CurrenciesCompanion::insert(u"USD"_s, u"دولار أمريكي"_s, u"$"_s, u"🇺🇸"_s));
  int rows = 0;
  // Both tables have a column called name, so the teacher's columns are given prefixed aliases
  // while those of the currency keep their plain names.
  db->forEachRow(R"(SELECT t.id AS "t.id", t.name AS "t.name", t.default_session_price AS "t.default_session_price",
                        t.default_session_duration AS "t.default_session_duration", t.currency AS "t.currency",
                        t.dark_mode AS "t.dark_mode", t.language AS "t.language", t.created_at AS "t.created_at",
                        t.updated_at AS "t.updated_at", t.is_deleted AS "t.is_deleted", t.is_synced AS "t.is_synced",
                        c.* FROM teachers t JOIN currencies c ON c.code = t.currency)",
                 {}, [&](const RowReader& r) {
                   // The prefix t makes the mapping look up t.name instead of name. Without it,
                   // the currency's name would be read as the teacher's.
                   const TeacherData t = teachers.map(r, u"t");
                   const Currency c = currencies.map(r);
                   EXPECT_EQ(t.name, u"Sara"_s);
                   EXPECT_EQ(c.symbol, u"$"_s);
                   ++rows;
                 });
  // The expectations inside the callback would pass silently if the join gave no rows, so the
  // number of calls is checked too.
  EXPECT_EQ(rows, 1);
}

TEST_F(TableFamilyTest, RowValueFormsFollowTheFamily) {
  const Currency egp{u"EGP"_s, u"جنيه مصري"_s, u"ج"_s, u"🇪🇬"_s};
  EXPECT_EQ(egp.toString(), u"Currency(code: EGP, name: جنيه مصري, symbol: ج, flag: 🇪🇬)"_s);
  // The keys come in field order, and the text stays as UTF-8 without escapes.
  EXPECT_EQ(egp.toJson().dump(), R"({"code":"EGP","name":"جنيه مصري","symbol":"ج","flag":"🇪🇬"})");
  Currency other = egp;
  EXPECT_EQ(other, egp);
  EXPECT_EQ(qHash(other), qHash(egp));
  other.symbol = u"£"_s;
  EXPECT_NE(other, egp);
  // Unequal values may share a hash in general. This check holds for this pair and shows that
  // symbol takes part in the hash.
  EXPECT_NE(qHash(other), qHash(egp));

  TeacherData t;
  t.id = u"1"_s;
  t.name = u"Sara"_s;
  t.createdAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
  t.darkMode = true;
  const auto json = t.toJson();
  // JSON carries milliseconds, while the database column holds seconds for the same instant.
  EXPECT_EQ(json["createdAt"], 1'700'000'000'000);
  EXPECT_EQ(json["darkMode"], true);
  EXPECT_TRUE(json["phone"].is_null());
  // Field order again: sorted keys, as in nlohmann's default object, would put address before id.
  EXPECT_EQ(json.begin().key(), "id");
  // The column map leaves out NULLs of nullable columns.
  const ColumnMap map = t.toColumns();
  EXPECT_EQ(map.front().first, u"id"_s);
  EXPECT_FALSE(std::any_of(map.begin(), map.end(), [](const auto& p) { return p.first == u"phone"; }));
  // In the column map the flag is the integer 1, the form the CHECK accepts, although JSON keeps
  // it as a boolean.
  EXPECT_TRUE(std::any_of(map.begin(), map.end(), [](const auto& p) { return p.first == u"dark_mode" && p.second == SqlValue(1); }));

  const auto c = CurrenciesCompanion::insert(u"EGP"_s, u"x"_s, u"y"_s, u"z"_s);
  EXPECT_EQ(c.toString(),
            u"CurrenciesCompanion(code: Value(EGP), name: Value(x), symbol: Value(y), flag: Value(z), rowid: Value.absent())"_s);
  TeachersCompanion tc;
  tc.phone = std::nullopt;
  EXPECT_TRUE(tc.toString().contains(u"phone: Value(null), email: Value.absent()"_s));
  // A companion keeps a present null as a column to be written, unlike a row's column map, which
  // leaves it out. An update relies on this to clear a value.
  EXPECT_EQ(tc.toColumns().size(), 1u);
}

// The second EGP insert meets the existing key and overwrites that row, so two rows remain and USD
// is untouched.
TEST_F(TableFamilyTest, UpsertOnTheKeyReplacesThePresentColumns) {
  db->insert(currencies, CurrenciesCompanion::insert(u"EGP"_s, u"old"_s, u"o"_s, u"-"_s));
  db->insert(currencies, CurrenciesCompanion::insert(u"USD"_s, u"dollar"_s, u"$"_s, u"-"_s));
  db->insertOnConflictUpdate(currencies, CurrenciesCompanion::insert(u"EGP"_s, u"جنيه مصري"_s, u"ج"_s, u"🇪🇬"_s));
  const auto rows = db->select(currencies, "SELECT * FROM currencies ORDER BY code");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (Currency{u"EGP"_s, u"جنيه مصري"_s, u"ج"_s, u"🇪🇬"_s}));
  EXPECT_EQ(rows[1].name, u"dollar"_s);
  // A plain insert of an existing key is SQLite's primary-key violation.
  try {
    db->insert(currencies, CurrenciesCompanion::insert(u"USD"_s, u"a"_s, u"b"_s, u"c"_s));
    FAIL() << "no error";
  } catch (const SqliteException& e) {
    // 1555 is the extended code for a repeated primary key, 6 * 256 + 19. SQLite's message says
    // UNIQUE for this case too, so the code is what tells the two apart.
    EXPECT_EQ(e.extendedCode(), 1555);
    EXPECT_STREQ(e.what(), "SqliteException(1555): UNIQUE constraint failed: currencies.code (code 1555)");
  }
}

TEST(TableRegistryTest, DeclaredTablesFollowTheFixedOrder) {
  const QStringList& order = accountTableOrder();
  ASSERT_EQ(order.size(), 58);
  // A set drops repeats, so an equal size proves that no name is listed twice.
  EXPECT_EQ(QSet<QString>(order.begin(), order.end()).size(), 58);
  EXPECT_EQ(allTables(), allSchemaEntities());
  // One below the first index, so a table at position 0 passes.
  qsizetype last = -1;
  for (const TableInfo* table : allTables()) {
    const qsizetype at = order.indexOf(table->sqlName());
    // Strictly greater, so a table registered twice fails as well, while gaps are allowed:
    // positions 0, 3, 7 pass. indexOf gives -1 for an unknown name, which can never exceed last.
    EXPECT_GT(at, last) << table->sqlName().toStdString() << " is out of order or unknown";
    last = at;
  }
}

}  // namespace
}  // namespace quorvi
