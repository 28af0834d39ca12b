// The repairs of every opening, on a file whose older tables still allow
// NULLs: rows written with NULLs and blanks get their defaults, rows that
// are complete are left alone.
#include "core/database/migration/opening_steps.h"
#include "core/database/tables/table_registry.h"

#include "schema_fixture.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <SQLiteCpp/Database.h>

#include <cstdlib>
#include <ctime>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::rowsOf;

/// Sets the process's local time zone (POSIX TZ) for as long as it lives.
class ScopedTimeZone {
public:
  explicit ScopedTimeZone(const char* tz) {
    // The value is copied before setenv, which may invalidate the pointer that getenv returned.
    // The flag below keeps a variable that was not set apart from one set to an empty text, so the
    // destructor can restore either.
    if (const char* old = std::getenv("TZ")) old_ = old;
    hadOld_ = std::getenv("TZ") != nullptr;
    setenv("TZ", tz, 1);
    // Makes the C library read the changed variable again.
    tzset();
  }
  ~ScopedTimeZone() {
    if (hadOld_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  // A copy would restore the zone a second time, possibly in the middle of another scope.
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
  std::string old_;
  bool hadOld_ = false;
};

qint64 utc(int y, int m, int d, int h, int min) {
  return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc()).toSecsSinceEpoch();
}

class RepairMissingValuesTest : public testing::SchemaFixture {
protected:
  /// Makes a current file, then re-creates the repaired tables the way an
  /// old file may have them: every column nullable and without a default.
  void writeOldStyleFile() {
    (void)open();
    // Goes straight to the file and past the opening, whose repairs would otherwise run. This way
    // the rows stay as written until a test calls open().
    SQLite::Database raw(accountFile().toStdString(), SQLite::OPEN_READWRITE);
    for (const TableInfo* t : allTables()) {
      if (!repaired.contains(t->sqlName())) continue;
      QString sql = t->createTableSql();
      sql.replace(u" NOT NULL"_s, QString());
      // Takes out three forms of default: an expression in parentheses up to three levels deep, a
      // quoted text, and a bare word or number that ends at a space, comma or bracket. " DEFAULT
      // 0" goes by the last form. The check below catches any default that none of the forms
      // matched.
      sql.replace(QRegularExpression(uR"( DEFAULT (\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\)|'[^']*'|[^ ,)]+))"_s), QString());
      EXPECT_FALSE(sql.contains(u"DEFAULT"_s)) << sql.toStdString();
      // Dropping the table also removes its rows and indexes, so the repaired tables start out
      // empty.
      raw.exec("DROP TABLE " + t->sqlName().toStdString());
      raw.exec(sql.toStdString());
    }
  }

  const QStringList repaired{u"payments"_s,    u"expenses"_s,           u"sessions"_s,       u"students"_s,
                             u"teachers"_s,    u"recurring_schedules"_s, u"student_groups"_s, u"billing_obligations"_s};
};

TEST_F(RepairMissingValuesTest, NullsAndBlanksGetTheirDefaults) {
  writeOldStyleFile();
  {
    SQLite::Database raw(accountFile().toStdString(), SQLite::OPEN_READWRITE);
    raw.exec("INSERT INTO teachers (id, name) VALUES ('1', 'Sara')");
    // These four differ in billing_adjustment alone: null, padded on both sides, empty, and padded
    // on the right. Null and empty must become standard, and the padded ones must just be trimmed.
    // Their other columns are left null.
    raw.exec("INSERT INTO students (id, teacher_id, name, billing_adjustment) VALUES "
             "('s1', '1', 'Ali', NULL), ('s2', '1', 'Badr', ' standard '), ('s3', '1', 'Camal', ''),"
             "('s4', '1', 'Dina', 'monthly_discount ')");
    // The complete row. Most of its values differ from the defaults, so a repair that overwrote
    // existing values would show.
    raw.exec("INSERT INTO students (id, teacher_id, name, session_price, session_duration, currency, education_type, "
             "status, payment_type, enrollment_type, billing_adjustment, discount_value, is_deleted, is_synced) VALUES "
             "('s5', '1', 'Eman', 90, 45, 'USD', 'center', 'paused', 'monthly', 'group', 'custom', 5, 0, 1)");
    // group_start_date is left out and is expected to come from created_at, 1000 and 2000. The
    // second group mixes padded values, which are trimmed, with a blank group_type, which counts
    // as missing.
    raw.exec("INSERT INTO student_groups (id, teacher_id, name, created_at, payment_type, currency, group_type) VALUES "
             "('g1', '1', 'G1', 1000, NULL, NULL, NULL), ('g2', '1', 'G2', 2000, ' monthly ', ' USD', '  ')");
    // Neither time of change is given; both are expected to take scheduled_at, so l1 ends with
    // 5000 twice.
    raw.exec("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, session_type) VALUES "
             "('l1', '1', 's1', 5000, NULL), ('l2', '1', 's1', 6000, ' makeup '), ('l3', '1', 's1', 7000, '')");
    raw.exec("INSERT INTO recurring_schedules (id, teacher_id, student_id, day_of_week, start_time, starts_on, "
             "currency) VALUES ('r1', '1', 's1', 1, '10:00', 0, NULL), ('r2', '1', 's1', 2, '10:00', 0, ' SAR ')");
    // With no rate and no base amount, p1 is expected to get the rate 1, the base amount 500 from
    // its own amount, and both times from paid_at. p2 below has all of these and must keep them.
    raw.exec("INSERT INTO payments (id, student_id, amount, paid_at) VALUES ('p1', 's1', 500, 8000)");
    raw.exec("INSERT INTO payments (id, student_id, amount, paid_at, category, exchange_rate_source, "
             "exchange_rate_used, amount_in_base_currency, currency, is_deleted, is_synced, created_at, updated_at) "
             "VALUES ('p2', 's1', 10, 8000, 'other', 'manual', 50.0, 500, 'USD', 1, 1, 1, 2)");
    raw.exec("INSERT INTO expenses (id, teacher_id, category, description, amount, paid_at, month, year) VALUES "
             "('e1', '1', 'rent', 'Rent', 300, 9000, 1, 2025)");
  }

  auto db = open();
  DatabaseConnection& c = db->connection();
  EXPECT_EQ(rowsOf(c, u"SELECT id, session_price, session_duration, currency, education_type, status, payment_type, "
                      u"enrollment_type, billing_adjustment, discount_value, is_deleted, is_synced FROM students "
                      u"ORDER BY id"_s),
            (QStringList{u"s1|0|60|EGP|online|active|per_session|individual|standard|0|0|0"_s,
                         u"s2|0|60|EGP|online|active|per_session|individual|standard|0|0|0"_s,
                         u"s3|0|60|EGP|online|active|per_session|individual|standard|0|0|0"_s,
                         u"s4|0|60|EGP|online|active|per_session|individual|monthly_discount|0|0|0"_s,
                         u"s5|90|45|USD|center|paused|monthly|group|custom|5|0|1"_s}));
  EXPECT_EQ(rowsOf(c, u"SELECT id, payment_type, session_price, currency, group_type, group_start_date "
                      u"FROM student_groups ORDER BY id"_s),
            (QStringList{u"g1|per_session|0|EGP|center|1000"_s, u"g2|monthly|0|USD|center|2000"_s}));
  EXPECT_EQ(rowsOf(c, u"SELECT id, status, currency, is_recurring, is_makeup, session_type, is_deleted, is_synced, "
                      u"created_at, updated_at FROM sessions ORDER BY id"_s),
            (QStringList{u"l1|scheduled|EGP|0|0|regular|0|0|5000|5000"_s, u"l2|scheduled|EGP|0|0|makeup|0|0|6000|6000"_s,
                         u"l3|scheduled|EGP|0|0|regular|0|0|7000|7000"_s}));
  EXPECT_EQ(rowsOf(c, u"SELECT id, duration_minutes, session_price, currency, is_active, is_deleted, is_synced "
                      u"FROM recurring_schedules ORDER BY id"_s),
            (QStringList{u"r1|60|0|EGP|1|0|0"_s, u"r2|60|0|SAR|1|0|0"_s}));
  // The rate prints as 1 whether it is stored as an integer or as a real, so its type is asked for
  // as well.
  EXPECT_EQ(rowsOf(c, u"SELECT id, category, exchange_rate_source, typeof(exchange_rate_used), exchange_rate_used, amount_in_base_currency, "
                      u"currency, is_deleted, is_synced, created_at, updated_at FROM payments ORDER BY id"_s),
            (QStringList{u"p1|monthly_fee|api|real|1|500|EGP|0|0|8000|8000"_s,
                         u"p2|other|manual|real|50|500|USD|1|1|1|2"_s}));
  EXPECT_EQ(rowsOf(c, u"SELECT id, exchange_rate_source, exchange_rate_used, amount_in_base_currency, currency, "
                      u"is_deleted, is_synced, created_at, updated_at FROM expenses"_s),
            QStringList{u"e1|api|1|300|EGP|0|0|9000|9000"_s});
  EXPECT_EQ(rowsOf(c, u"SELECT id, default_session_price, default_session_duration, currency, language, dark_mode, "
                      u"is_deleted, is_synced FROM teachers"_s),
            QStringList{u"1|0|60|EGP|ar|0|0|0"_s});

  // Nothing is left for a second opening to change.
  const QStringList before = testing::dumpDatabase(c);
  // Closes the first connection, so the next open() is a full opening of its own. The whole
  // database is compared, so a repair that touched complete rows again would be caught by any
  // value it changed.
  db.reset();
  auto again = open();
  EXPECT_EQ(testing::dumpDatabase(again->connection()), before);
}

// An additional due's billing period is the month of its date on the
// device's clock: 00:30 on the 1st of March in UTC+2 is still February in UTC.
TEST_F(RepairMissingValuesTest, AdditionalDuesTakeTheirPeriodInLocalTime) {
  // POSIX counts the offset the other way round, so -2 means two hours ahead of UTC. The zone has
  // to be set before open(), because the repair works out the month in local time.
  ScopedTimeZone zone("EET-2");  // a fixed UTC+2, no daylight saving
  writeOldStyleFile();
  // 22:30 UTC plus two hours is 00:30 on 1 March, as 2025 is not a leap year. A month taken in UTC
  // would be 2 instead of the expected 3.
  const qint64 firstOfMarchLocal = utc(2025, 2, 28, 22, 30);
  const qint64 midMarch = utc(2025, 3, 14, 12, 0);
  const qint64 lastOfJanuaryLate = utc(2025, 1, 31, 23, 0);  // 1 February 01:00 local
  {
    SQLite::Database raw(accountFile().toStdString(), SQLite::OPEN_READWRITE);
    raw.exec("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
    SQLite::Statement insert(raw,
                             "INSERT INTO billing_obligations (id, student_id, category, source_type, description, "
                             "original_amount, adjusted_amount, due_date, created_at, target_month, target_year) "
                             "VALUES (?, 's1', 'additional', ?, 'd', 1, 1, ?, ?, ?, ?)");
    struct Row {
      const char* id;
      const char* sourceType;
      std::optional<qint64> dueDate;
      qint64 createdAt;
      std::optional<int> month;
      std::optional<int> year;
    };
    // a3 has no due date and falls back to created_at. The other rows have created_at 1, in
    // January 1970, so using it for them by mistake would give a different period.
    const Row rows[] = {
        {"a1", "additional_due", firstOfMarchLocal, 1, std::nullopt, std::nullopt},
        {"a2", "additional_due", midMarch, 1, std::nullopt, std::nullopt},
        {"a3", "additional_due", std::nullopt, lastOfJanuaryLate, std::nullopt, std::nullopt},
        {"a4", "additional_due", firstOfMarchLocal, 1, 7, 2024},               // already set: kept
        {"m1", "monthly_period", firstOfMarchLocal, 1, std::nullopt, std::nullopt},  // not an additional due
    };
    for (const Row& r : rows) {
      // SQLite does not accept new bindings on a statement that has run until it is reset. A reset
      // keeps the old bindings, so the missing values below are bound as null explicitly;
      // otherwise a row would inherit those of the row before.
      insert.reset();
      insert.bind(1, r.id);
      insert.bind(2, r.sourceType);
      r.dueDate ? insert.bind(3, static_cast<int64_t>(*r.dueDate)) : insert.bind(3);
      insert.bind(4, static_cast<int64_t>(r.createdAt));
      r.month ? insert.bind(5, *r.month) : insert.bind(5);
      r.year ? insert.bind(6, *r.year) : insert.bind(6);
      insert.exec();
    }
  }
  auto db = open();
  // The type is checked because a month stored as text would print the same. m1 shares the
  // category additional with the others and stays null because of its source type.
  EXPECT_EQ(rowsOf(db->connection(), u"SELECT id, target_month, typeof(target_month), target_year FROM "
                                     u"billing_obligations ORDER BY id"_s),
            (QStringList{u"a1|3|integer|2025"_s, u"a2|3|integer|2025"_s, u"a3|2|integer|2025"_s,
                         u"a4|7|integer|2024"_s, u"m1|∅|null|∅"_s}));
}

TEST_F(RepairMissingValuesTest, ARepairThatCannotRunIsSkippedAndTheOthersStillRun) {
  writeOldStyleFile();
  {
    SQLite::Database raw(accountFile().toStdString(), SQLite::OPEN_READWRITE);
    // An expenses table from before is_synced and the times; its repair fails.
    raw.exec("DROP TABLE expenses");
    // The table lacks is_synced, created_at and updated_at but has the other columns that a repair
    // fills, such as currency and is_deleted.
    raw.exec("CREATE TABLE expenses (id TEXT PRIMARY KEY, teacher_id TEXT, category TEXT, description TEXT, "
             "amount INTEGER, currency TEXT, amount_in_base_currency INTEGER, exchange_rate_used REAL, "
             "exchange_rate_source TEXT, recurrence TEXT, paid_at INTEGER, month INTEGER, year INTEGER, "
             "is_deleted INTEGER, deleted_at INTEGER, workspace_id TEXT, last_modified_by_user_id TEXT)");
    raw.exec("INSERT INTO expenses (id, amount, paid_at) VALUES ('e1', 5, 10)");
    raw.exec("INSERT INTO teachers (id, name) VALUES ('1', 'Sara')");
    raw.exec("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
  }
  // The opening must succeed although one of its repairs fails.
  auto db = open();
  EXPECT_EQ(rowsOf(db->connection(), u"SELECT currency, language FROM teachers"_s), QStringList{u"EGP|ar"_s});
  EXPECT_EQ(rowsOf(db->connection(), u"SELECT currency, status FROM students"_s), QStringList{u"EGP|active"_s});
  // Both columns exist and could have been filled, yet they stay null: the failing repair leaves
  // its table as it was and does not fill a part of it.
  EXPECT_EQ(rowsOf(db->connection(), u"SELECT currency, is_deleted FROM expenses"_s), QStringList{u"∅|∅"_s});
}

}  // namespace
}  // namespace quorvi
