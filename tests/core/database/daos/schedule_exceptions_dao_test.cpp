/*
 * Checks that the exception dates of many recurring slots are read in blocks of ids rather than
 * with one query per slot, and that the blocks are merged into one set of dates per slot. A
 * counter hooked into SQLite's statement trace supplies the number of queries, while the returned
 * map is checked for repeated, deleted and unpadded dates.
 */
#include "core/database/daos/schedule_exceptions_dao.h"

#include "lesson_fixture.h"

#include <sqlite3.h>

#include <cstring>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

using ScheduleExceptionsDaoTest = LessonFixture;

// Counts the statements that read schedule_exceptions while it lives.
class ExceptionQueryCounter {
public:
  // SQLite keeps one trace callback per connection, so a second counter on the same connection
  // would replace this one. The callback gets this object's address, which is why copying is
  // disabled.
  explicit ExceptionQueryCounter(DatabaseConnection& db) : handle_(db.handle()) {
    sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &ExceptionQueryCounter::onStatement, this);
  }
  // Must switch the trace off, or the next statement would call back into a destroyed object.
  ~ExceptionQueryCounter() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
  ExceptionQueryCounter(const ExceptionQueryCounter&) = delete;
  ExceptionQueryCounter& operator=(const ExceptionQueryCounter&) = delete;
  [[nodiscard]] int count() const { return count_; }

private:
  static int onStatement(unsigned, void* self, void* stmt, void*) {
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
    // Matches on the FROM clause, so inserts into the table are not counted.
    if (sql && std::strstr(sql, "FROM schedule_exceptions")) ++static_cast<ExceptionQueryCounter*>(self)->count_;
    return 0;
  }
  sqlite3* handle_;
  int count_ = 0;
};

TEST_F(ScheduleExceptionsDaoTest, ReadsLiveDatesOfManySlotsInBlocksOf500) {
  c().execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('g', '1', 'G')");
  QStringList ids;
  // One transaction for all the inserts, so that SQLite does not commit a thousand times.
  c().transaction([&] {
    for (int i = 0; i < 1001; ++i) {
      ids << u"slot%1"_s.arg(i);
      // Inactive, so the unique owner-slot index lets them share a time.
      c().execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, day_of_week, start_time, starts_on, "
                  "is_active) VALUES (?, '1', 'g', 1, '10:00', 0, 0)",
                  {ids.back()});
    }
    const auto addException = [&](const QString& slot, const QString& date, bool deleted) {
      c().execute("INSERT INTO schedule_exceptions (id, recurring_schedule_id, exception_date, is_deleted) "
                  "VALUES (lower(hex(randomblob(16))), ?, ?, ?)",
                  {slot, date, deleted});
    };
    // The dates are spread over the blocks: slot0 in the first, slot700 and slot999 in the second,
    // slot1000 in the third.
    addException(u"slot0"_s, u"2025-03-09"_s, false);
    addException(u"slot0"_s, u"2025-03-09"_s, false);
    addException(u"slot0"_s, u"2025-3-16"_s, false);
    addException(u"slot0"_s, u"2025-03-23"_s, true);
    addException(u"slot700"_s, u"2025-04-01"_s, false);
    addException(u"slot1000"_s, u"2025-05-01"_s, false);
    addException(u"slot999"_s, u"2025-05-02"_s, true);
  });

  auto& dao = c().dao<ScheduleExceptionsDao>();
  ExceptionQueryCounter queries(c());
  // slot0 is asked for again at the end, which puts it in the first and the last block. Its dates
  // must still come out as one set.
  const auto dates = dao.getExceptionDatesForSchedules(ids + QStringList{u"slot0"_s});
  EXPECT_EQ(queries.count(), 3) << "500 + 500 + 2 ids";
  EXPECT_EQ(dates.size(), 3);
  EXPECT_EQ(dates.value(u"slot0"_s), (QSet<QString>{u"2025-03-09"_s, u"2025-3-16"_s}))
      << "a repeated date once, a deleted one not, an unpadded one as stored";
  EXPECT_EQ(dates.value(u"slot700"_s), QSet<QString>{u"2025-04-01"_s});
  EXPECT_EQ(dates.value(u"slot1000"_s), QSet<QString>{u"2025-05-01"_s});
  EXPECT_FALSE(dates.contains(u"slot999"_s)) << "only deleted exceptions: no entry";

  EXPECT_TRUE(dao.getExceptionDatesForSchedules({}).isEmpty());
  EXPECT_EQ(queries.count(), 3) << "an empty list runs no query";
}

}  // namespace
}  // namespace quorvi::testing
