// The 21 tools over a migrated temporary account and its real use cases,
// with the clock fixed in Cairo: the result maps (key order, local ISO
// times, caps, due placement), the argument rules and the member's rights.
#include "features/ai_assistant/domain/tools/tool_registry.h"

#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "core/database/tables/attendance_tables.h"
#include "core/database/tables/ledger_tables.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "features/ai_assistant/ai_assistant_wiring.h"
#include "features/finance/domain/entities/billing_obligation.h"
#include "features/finance/domain/repositories/billing_repository.h"

#include "account_scope_test_support.h"
#include "workspace_test_support.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;

/// TZ for the test's lifetime.
class RegistryTimeZone {
public:
  // The old value is copied into a string before setenv runs, because the pointer from getenv may
  // not survive a change to the environment.
  explicit RegistryTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    had_ = std::getenv("TZ") != nullptr;
    setenv("TZ", zone, 1);
    // Makes the C library read TZ again; without it, local time conversions could keep using the
    // former zone.
    tzset();
  }
  // Puts the environment back as it was found, removing TZ if it had not been set, so that later
  // tests in the same process do not inherit this zone.
  ~RegistryTimeZone() {
    if (had_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

private:
  std::string old_;
  // Tells an unset TZ apart from one set to an empty string, which old_ alone cannot do.
  bool had_ = false;
};

// The refusal for a missing right. The rights test compares it in full, so a change of wording in
// the tools has to be made here too.
const QString kNoRight = u"ليس لديك صلاحية للقيام بهذا الإجراء."_s;

// Opens a temporary account for each test and runs tools against the account's own dependencies,
// replacing just the clock and the id source so that ids and dates can be written out in the
// expected JSON. Tests go through run() or map(), and reach into the database directly for set-up
// the tools do not offer and for row counts.
class ToolRegistryTest : public ::testing::Test {
protected:
  ToolRegistryTest() {
    ToolRegistry::Dependencies deps = accountToolRegistryDependencies();
    // Reads the fixture's field on each call, so changing now in a test would take effect at once.
    // The captured pointer stays valid because the registry is a member of the same fixture.
    deps.clock = [this] { return now; };
    // Ids count up from "id-1" in the order the tools ask for them, so expected ids in the tests
    // depend on the order of the calls.
    deps.newId = [this] { return u"id-"_s + QString::number(++ids); };
    registry = std::make_unique<ToolRegistry>(std::move(deps));
  }

  // The arguments must be valid JSON, since parse throws on broken text before the registry is
  // reached. The call id matters where a test checks the echo or repeats a payment; elsewhere the
  // default will do.
  ToolResult run(const char* name, const char* args = "{}", const QString& callId = u"call-1"_s) {
    return registry->execute(QString::fromLatin1(name), Json::parse(args), callId);
  }
  /// The result map as compact JSON text.
  std::string map(const char* name, const char* args = "{}", const QString& callId = u"call-1"_s) {
    // Json is the ordered variant, so the text also pins the order of the keys.
    return run(name, args, callId).result.dump();
  }
  // Adds a student through the tool and returns the new id. It uses EXPECT because the ASSERT
  // macros return without a value and cannot be used in a function returning QString; after a
  // failure the id is an empty string.
  QString addStudent(const char* args) {
    const ToolResult r = run("add_student", args);
    EXPECT_FALSE(r.isError) << r.result.dump();
    return QString::fromStdString(r.result.value("student_id", std::string()));
  }
  // Swaps the session's member for an active assistant holding exactly these rights. The registry
  // is not rebuilt, so its tools have to look up the current rights on each call.
  void actAs(WorkspacePermissionSet rights) {
    sl().get<WorkspaceSessionService>().setCurrentContext(
        testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, std::move(rights)));
  }
  // Meant for COUNT queries, which return one row even when nothing matches, so there is a value
  // to dereference.
  qint64 count(const char* sql) {
    return sl().get<AppDatabase>().connection().scalar(sql)->toInt64();
  }
  // Inserts a monthly due straight into the table, bypassing the tools. The due date is the first
  // of the target month in local time: month 12 of 2025 becomes 2025-12-01.
  void addDue(const QString& id, const QString& student, qint64 amount, int month, int year,
              const QString& description = u"رسوم شهر"_s) {
    // The amount is passed twice and no payment is attached, so a fresh due of 300 is reported
    // with 300 remaining.
    auto row = BillingObligationsCompanion::insert(student, u"monthly_fee"_s, u"monthly_period"_s, description,
                                                   amount, amount);
    row.id = id;
    row.currency = u"EGP"_s;
    row.lifecycle = u"due"_s;
    row.billingMode = std::optional<QString>(u"monthly"_s);
    row.targetMonth = std::optional<qint64>(month);
    row.targetYear = std::optional<qint64>(year);
    row.dueDate = std::optional<QDateTime>(QDate(year, month, 1).startOfDay());
    sl().get<AppDatabase>().connection().insert(BillingObligationsTable::instance(), row);
  }

  // The order of these members matters. The zone is set before the account is opened and before
  // now is built as a local time; on the way out the registry goes first, then the account, and
  // the zone is restored last.
  RegistryTimeZone cairo{"Africa/Cairo"};
  testing::OpenedAccountScope scope{u"uid-tools"_s};
  // "Today" for the tools is 5 January 2026. Dues for January therefore belong to the current
  // month, and the sessions of 6 January lie one day ahead.
  QDateTime now{QDate(2026, 1, 5), QTime(10, 0)};
  int ids = 0;
  std::unique_ptr<ToolRegistry> registry;
};

// Two kinds of failure are kept apart here: a call that could not be carried out sets isError,
// while a look-up that finds no student is a normal result whose map holds an "error" text.
TEST_F(ToolRegistryTest, UnknownToolsBadArgumentsAndUnknownStudentsBecomeResults) {
  const ToolResult unknown = run("format_disk", "{}", u"x-9"_s);
  EXPECT_TRUE(unknown.isError);
  EXPECT_EQ(unknown.result.dump(), R"({"error":"الأداة المطلوبة غير موجودة"})");
  // Even for a tool that does not exist, the call id and the name come back unchanged, so the
  // answer can be matched to its request.
  EXPECT_EQ(unknown.toolCallId, u"x-9"_s);
  EXPECT_EQ(unknown.toolName, u"format_disk"_s);

  // A required text argument that is missing, null or of another type fails in the same way, with
  // a fixed prefix followed by the detail. Only the prefix is compared.
  for (const char* args : {R"({})", R"({"student_id":null})", R"({"student_id":7})"}) {
    const ToolResult r = run("get_student_details", args);
    EXPECT_TRUE(r.isError) << args;
    EXPECT_TRUE(QString::fromStdString(r.result["error"].get<std::string>()).startsWith(u"حدث خطأ غير متوقع: "_s));
  }
  const ToolResult missing = run("get_student_details", R"({"student_id":"nobody"})");
  // Not an error in the sense of the flag: the arguments were fine and the look-up ran, it just
  // found nobody.
  EXPECT_FALSE(missing.isError);
  EXPECT_EQ(missing.result.dump(), R"({"error":"مش لاقي طالب بالمعرف ده"})");
  // An integer argument must be a JSON integer.
  for (const char* args : {R"({"name":"a","session_price":"100"})", R"({"name":"a","session_price":10.5})"})
    EXPECT_TRUE(run("add_student", args).isError) << args;
  // Both refused add_student calls had a valid name, so this shows that nothing is written before
  // all the arguments have been read.
  EXPECT_EQ(count("SELECT COUNT(*) FROM students WHERE is_deleted = 0"), 0);
  EXPECT_EQ(ToolRegistry::formatDate(QDate(2026, 1, 5)), u"2026-01-05"_s);
}

TEST_F(ToolRegistryTest, StudentsAreAddedReadSearchedAndUpdated) {
  // The first id handed out in this test, so it is "id-1"; the rest of the test refers to Mona by
  // it.
  EXPECT_EQ(map("add_student", R"({"name":"Mona Adel"})"), R"({"status":"success","student_id":"id-1","name":"Mona Adel"})");
  // Only a name was given. Optional texts come back as null instead of being left out, and the
  // price, status, enrolment, payment type and currency take their defaults.
  EXPECT_EQ(map("get_student_details", R"({"student_id":"id-1"})"),
            R"({"id":"id-1","name":"Mona Adel","phone":null,"parent_phone":null,"grade":null,"session_price":0,)"
            R"("status":"active","enrollment_type":"individual","group_ids":[],"payment_type":"per_session","currency":"EGP"})");
  // Both %1 markers take the same two-digit number, from 00 to 10, so the fourth student has the
  // phone 010000003. With Mona that makes 12 students, two more than the search lists.
  for (int i = 0; i < 11; ++i)
    addStudent(QString(uR"({"name":"طالب %1","phone":"0100000%1","session_price":50})"_s).arg(i, 2, 10, QChar(u'0')).toUtf8());
  const Json all = run("search_student", R"({"query":""})").result;
  // The count is the full number of matches, 12, while the list below stops at 10, so the caller
  // can tell that the list was cut.
  EXPECT_EQ(all["count"], 12);
  EXPECT_EQ(all["students"].size(), 10u);
  // Upper case finds "Mona Adel", so matching ignores case.
  const Json byName = run("search_student", R"({"query":"MONA"})").result;
  EXPECT_EQ(byName.dump(), R"({"count":1,"students":[{"id":"id-1","name":"Mona Adel","phone":null,"grade":null,"status":"active"}]})");
  // The query is matched against the phone as well as the name, and only student 03 has these
  // digits.
  EXPECT_EQ(run("search_student", R"({"query":"010000003"})").result["count"], 1);
  // Folded: the alef forms, ى and ي, Arabic-Indic digits.
  addStudent(R"({"name":"أحمد على"})");
  // The stored name has a hamza on its alef and the query has none. The next two searches do the
  // same for the final letter and for the digits of a phone number.
  EXPECT_EQ(run("search_student", R"({"query":"احمد"})").result["count"], 1);
  EXPECT_EQ(run("search_student", R"({"query":"علي"})").result["count"], 1);
  EXPECT_EQ(run("search_student", R"({"query":"٠١٠٠٠٠٠٠٣"})").result["count"], 1);

  // The word passed to the tool and the word read back. Only "inactive" differs: it is accepted as
  // another name for "stopped".
  struct StatusCase {
    const char* given;
    const char* stored;
  };
  // Each case starts from the status the previous one left. Going through paused and active before
  // the last row means "stopped" is a real change there, not a leftover from the first.
  for (const StatusCase c : {StatusCase{"inactive", "stopped"}, StatusCase{"paused", "paused"},
                             StatusCase{"active", "active"}, StatusCase{"stopped", "stopped"}}) {
    EXPECT_EQ(map("update_student", QString(uR"({"student_id":"id-1","status":"%1"})"_s).arg(QLatin1String(c.given)).toUtf8()),
              R"({"status":"success","student_id":"id-1"})");
    const Json s = run("get_student_details", R"({"student_id":"id-1"})").result;
    EXPECT_EQ(s["status"], c.stored) << c.given;
    // The update named only the status, so fields that were not sent must keep their values.
    EXPECT_EQ(s["name"], "Mona Adel");
    EXPECT_EQ(s["session_price"], 0);
  }
  // A status outside the list is refused and nothing changes.
  EXPECT_TRUE(run("update_student", R"({"student_id":"id-1","status":"gone","name":"X"})").isError);
  // The refused call also carried a valid name. An update is applied as a whole or not at all, so
  // that name must not have been stored.
  EXPECT_EQ(run("get_student_details", R"({"student_id":"id-1"})").result["name"], "Mona Adel");
  EXPECT_EQ(map("update_student", R"({"student_id":"nobody","name":"X"})"), R"({"error":"مش لاقي طالب بالمعرف ده"})");
}

TEST_F(ToolRegistryTest, GroupsAreCreatedListedAndJoined) {
  // The group takes "id-1" here, since ids come from one counter shared by groups and students;
  // the student added next gets "id-2".
  EXPECT_EQ(map("create_group", R"({"name":"الأول الثانوي","session_price":300,"grade":"1"})"),
            R"({"status":"success","group_id":"id-1","name":"الأول الثانوي"})");
  const QString student = addStudent(R"({"name":"سارة"})");
  EXPECT_EQ(map("add_student_to_group", QString(uR"({"student_id":"%1","group_id":"id-1"})"_s).arg(student).toUtf8()),
            QString(uR"({"status":"success","student_id":"%1","group_id":"id-1"})"_s).arg(student).toStdString());
  // Joining twice is refused with the error flag and a message of its own, instead of being passed
  // over as already done.
  const ToolResult again = run("add_student_to_group", QString(uR"({"student_id":"%1","group_id":"id-1"})"_s).arg(student).toUtf8());
  EXPECT_TRUE(again.isError);
  EXPECT_EQ(again.result["error"], "الطالب موجود بالفعل في هذه المجموعة");
  // The count is still 1 after the refused second join.
  EXPECT_EQ(map("get_all_groups"),
            R"({"count":1,"groups":[{"id":"id-1","name":"الأول الثانوي","student_count":1,"grade":"1","session_price":300}]})");
  // The payment type, the currency and the active flag were not given at creation, so these are
  // the defaults for a group. A group defaults to monthly payment, a student to per_session.
  EXPECT_EQ(map("get_group_details", R"({"group_id":"id-1"})"),
            R"({"id":"id-1","name":"الأول الثانوي","student_count":1,"grade":"1","session_price":300,)"
            R"("payment_type":"monthly","currency":"EGP","is_active":true})");
  EXPECT_EQ(map("get_group_details", R"({"group_id":"nope"})"), R"({"error":"مش لاقي مجموعة بالمعرف ده"})");
  // A student for an unknown group is not written.
  const qint64 before = count("SELECT COUNT(*) FROM students");
  // The group is looked up before the student is stored. The count before and after has no
  // is_deleted filter, so a row written and then marked as deleted would show up too.
  EXPECT_EQ(map("add_student", R"({"name":"x","group_id":"nope"})"), R"({"error":"مش لاقي مجموعة بالمعرف ده"})");
  EXPECT_EQ(count("SELECT COUNT(*) FROM students"), before);
  // Adding a student with a group does the joining in the same call: the details then show the
  // enrolment as "group" and list the group's id.
  const Json grouped = run("add_student", R"({"name":"في مجموعة","group_id":"id-1"})").result;
  const Json details = run("get_student_details", QString(uR"({"student_id":"%1"})"_s)
                                                      .arg(QString::fromStdString(grouped["student_id"].get<std::string>()))
                                                      .toUtf8())
                           .result;
  EXPECT_EQ(details["enrollment_type"], "group");
  EXPECT_EQ(details["group_ids"].dump(), R"(["id-1"])");
}

TEST_F(ToolRegistryTest, DatesAndTimesOutsideTheirRangeAreRefused) {
  // One fault per row: a day that February lacks, months 13 and 0, hour 24, minute 60, a word for
  // the time, slashes in the date and a time without minutes. The other argument is well formed in
  // each row, so the refusal can be traced to one cause.
  for (const auto& [date, time] : std::vector<std::pair<const char*, const char*>>{
           {"2025-02-30", "10:00"}, {"2025-13-01", "10:00"}, {"2025-00-10", "10:00"}, {"2026-01-06", "24:30"},
           {"2026-01-06", "9:60"}, {"2026-01-06", "ten"}, {"2026/01/06", "10:00"}, {"2026-01-06", "10"}}) {
    const ToolResult r = run("check_schedule_conflicts", QString(uR"({"date":"%1","time":"%2"})"_s)
                                                             .arg(QLatin1String(date), QLatin1String(time))
                                                             .toUtf8());
    EXPECT_TRUE(r.isError) << date << ' ' << time;
    EXPECT_TRUE(QString::fromStdString(r.result["error"].get<std::string>()).startsWith(u"حدث خطأ غير متوقع: "_s));
  }
  // Single digits are accepted, so "9:5" is a valid time. This also shows that "9:60" above is
  // refused for its range and not for its short hour.
  EXPECT_EQ(map("check_schedule_conflicts", R"({"date":"2026-01-06","time":"9:5"})"),
            R"({"has_conflict":false,"message":"مفيش تعارض — الموعد متاح"})");
  // Months run from 1 to 12, so the values just outside both ends are tried, and a quoted "12" is
  // refused because an integer argument is not converted from text.
  for (const char* m : {R"({"month":0,"year":2025})", R"({"month":13,"year":2025})", R"({"month":"12","year":2025})"})
    EXPECT_TRUE(run("get_financial_summary", m).isError) << m;
}

// Follows one lesson from creation to cancellation. The steps build on each other: the times used
// for the clashes assume the 90 minutes given at creation and the move to 16:30 made on the way.
TEST_F(ToolRegistryTest, SessionsAreCreatedCheckedMovedAndCancelled) {
  const QString student = addStudent(R"({"name":"خالد"})");
  const QString other = addStudent(R"({"name":"ياسر"})");
  // Exactly one owner, and one the member can see.
  EXPECT_TRUE(run("create_session", R"({"date":"2026-01-06","time":"16:00"})").isError);
  // A student and a group together are refused just as neither is, even though the student exists.
  EXPECT_TRUE(run("create_session", QString(uR"({"date":"2026-01-06","time":"16:00","student_id":"%1","group_id":"g"})"_s)
                                        .arg(student).toUtf8()).isError);
  EXPECT_EQ(map("create_session", R"({"date":"2026-01-06","time":"16:00","student_id":"ghost"})"),
            R"({"error":"مش لاقي طالب بالمعرف ده"})");

  // The lesson runs from 16:00 to 17:30, long enough to reach into the 17:00 slot tried below.
  const Json created = run("create_session", QString(uR"({"date":"2026-01-06","time":"16:00","student_id":"%1","duration_minutes":90})"_s)
                                                 .arg(student).toUtf8()).result;
  ASSERT_EQ(created["status"], "success") << created.dump();
  // Times are written as local time with milliseconds and no zone suffix, so the hour is the one
  // that was asked for.
  EXPECT_EQ(created["scheduled_at"], "2026-01-06T16:00:00.000");
  const QString sessionId = QString::fromStdString(created["session_id"].get<std::string>());

  const Json day = run("get_sessions_by_date", R"({"date":"2026-01-06"})").result;
  // Passing both values to one arg() call fills the markers in a single pass, so text in the first
  // value cannot be taken for a marker when the second is filled in.
  EXPECT_EQ(day.dump(), QString(uR"({"date":"2026-01-06","count":1,"sessions":[{"id":"%1","scheduled_at":"2026-01-06T16:00:00.000",)"
                                 uR"("duration_minutes":90,"status":"scheduled","group_id":null,"student_id":"%2"}]})"_s)
                            .arg(sessionId, student).toStdString());
  // The date comes from the fixed clock and not from the machine's.
  EXPECT_EQ(run("get_today_sessions").result["date"], "2026-01-05");

  // Another lesson at 17:00 overlaps the 90-minute one.
  const Json clash = run("create_session", QString(uR"({"date":"2026-01-06","time":"17:00","student_id":"%1"})"_s)
                                               .arg(other).toUtf8()).result;
  // The two lessons belong to different students, yet they clash, so the check covers the whole
  // schedule and not one student's lessons.
  EXPECT_EQ(clash["status"], "conflict");
  EXPECT_EQ(clash["message"], "فيه تعارض مع خالد — مش هقدر أنشئ الحصة.");
  // The start of the lesson already there, 16:00, not the 17:00 that was asked for.
  EXPECT_EQ(clash["conflict_time"], "2026-01-06T16:00:00.000");
  EXPECT_EQ(run("get_sessions_by_date", R"({"date":"2026-01-06"})").result["count"], 1);

  // Moving a lesson to a time that overlaps only itself is allowed.
  EXPECT_EQ(map("reschedule_session", QString(uR"({"session_id":"%1","new_date":"2026-01-06","new_time":"16:30"})"_s)
                                          .arg(sessionId).toUtf8()),
            QString(uR"({"status":"success","session_id":"%1","new_scheduled_at":"2026-01-06T16:30:00.000"})"_s)
                .arg(sessionId).toStdString());
  // Its own 90 minutes count: a lesson at 18:30 blocks a move to 17:30.
  ASSERT_EQ(run("create_session", QString(uR"({"date":"2026-01-06","time":"18:30","student_id":"%1"})"_s).arg(other).toUtf8())
                .result["status"], "success");
  // The lesson now runs from 16:30 to 18:00. Moved to 17:30 it would last until 19:00 and run into
  // the one at 18:30; checking it as a 60-minute lesson would have it end right at 18:30 and hide
  // the clash.
  EXPECT_EQ(run("reschedule_session", QString(uR"({"session_id":"%1","new_date":"2026-01-06","new_time":"17:30"})"_s)
                                          .arg(sessionId).toUtf8()).result["status"], "conflict");
  const ToolResult ghost = run("reschedule_session", R"({"session_id":"ghost","new_date":"2026-01-07","new_time":"10:00"})");
  EXPECT_TRUE(ghost.isError);
  // Searched for inside the text, because the message may have other words around it.
  EXPECT_NE(ghost.result["error"].get<std::string>().find("الحصة غير موجودة: ghost"), std::string::npos);

  EXPECT_EQ(map("cancel_session", QString(uR"({"session_id":"%1"})"_s).arg(sessionId).toUtf8()),
            QString(uR"({"status":"success","session_id":"%1"})"_s).arg(sessionId).toStdString());
  // Without a reason the notes stay NULL, not an empty string.
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE status = 'cancelled' AND notes IS NULL"), 1);
  // Cancelling a lesson that is already cancelled is accepted, and the reason given this time is
  // stored on the same row.
  ASSERT_FALSE(run("cancel_session", QString(uR"({"session_id":"%1","reason":"سفر"})"_s).arg(sessionId).toUtf8()).isError);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE status = 'cancelled' AND notes = 'سفر'"), 1);

  // A lesson whose attendance is recorded is not moved.
  sl().get<AppDatabase>().connection().execute(
      QString(u"UPDATE sessions SET status = 'attended' WHERE id = '%1'"_s).arg(sessionId).toStdString());
  // The status was set by SQL just above, replacing "cancelled". The new slot is on a day with no
  // lessons, so the refusal can only come from the recorded attendance, not from a clash.
  const ToolResult recorded = run("reschedule_session", QString(uR"({"session_id":"%1","new_date":"2026-01-08","new_time":"10:00"})"_s)
                                                            .arg(sessionId).toUtf8());
  EXPECT_TRUE(recorded.isError);
  EXPECT_EQ(recorded.result["error"], "الحصة دي اتسجل حضورها، مش هقدر أأجلها.");
}

// Attendance for a group is kept in rows per student. The session's own status is not touched
// here, so a check of that status alone would let the move through.
TEST_F(ToolRegistryTest, AGroupLessonWithAttendanceRowsIsNotMoved) {
  const QString group = QString::fromStdString(run("create_group", R"({"name":"مجموعة الأحد"})").result["group_id"].get<std::string>());
  const QString student = addStudent(QString(uR"({"name":"سلمى","group_id":"%1"})"_s).arg(group).toUtf8());
  const Json lesson = run("create_session", QString(uR"({"date":"2026-01-08","time":"10:00","group_id":"%1"})"_s)
                                                .arg(group).toUtf8()).result;
  ASSERT_EQ(lesson["status"], "success") << lesson.dump();
  const QString id = QString::fromStdString(lesson["session_id"].get<std::string>());
  const QByteArray move = QString(uR"({"session_id":"%1","new_date":"2026-01-09","new_time":"10:00"})"_s).arg(id).toUtf8();
  // One row for one student is enough to pin the lesson to its time.
  sl().get<AppDatabase>().connection().insert(GroupSessionAttendanceTable::instance(),
                                              GroupSessionAttendanceCompanion::insert(id, student));
  const ToolResult refused = run("reschedule_session", move);
  EXPECT_TRUE(refused.isError);
  EXPECT_EQ(refused.result["error"], "الحصة دي اتسجل حضورها، مش هقدر أأجلها.");
  // The lesson is still on its old day, so the refusal came before any change.
  EXPECT_EQ(run("get_sessions_by_date", R"({"date":"2026-01-08"})").result["count"], 1);
}

// The tool and the sessions table use different words for the same thing. "attended" is what gets
// stored, but as an argument it is refused, and matching is case-sensitive, so "PRESENT" is
// refused too.
TEST_F(ToolRegistryTest, AttendanceStatusesAreCheckedAndPresentReachesTheRecorderAsAttended) {
  const QString student = addStudent(R"({"name":"نور"})");
  for (const char* bad : {"late", "attended", "PRESENT"}) {
    const ToolResult r = run("mark_attendance", QString(uR"({"student_id":"%1","status":"%2"})"_s)
                                                    .arg(student, QLatin1String(bad)).toUtf8());
    EXPECT_TRUE(r.isError) << bad;
    EXPECT_TRUE(QString::fromStdString(r.result["error"].get<std::string>()).startsWith(u"حدث خطأ غير متوقع: "_s));
  }
  // Without a lesson now, the recorder's own answer comes back, not a
  // refusal of the word "present".
  const ToolResult present = run("mark_attendance", QString(uR"({"student_id":"%1","status":"present"})"_s).arg(student).toUtf8());
  EXPECT_TRUE(present.isError);
  // The recorder's message is passed on as it is, without the prefix that bad arguments get.
  EXPECT_EQ(present.result["error"], "No recordable session was found.");
  EXPECT_EQ(map("mark_attendance", R"({"student_id":"ghost","status":"absent"})"), R"({"error":"مش لاقي طالب بالمعرف ده"})");

  // The report: today's log without a date, the asked day with one.
  EXPECT_EQ(map("get_attendance_report"), R"({"count":0,"records":[]})");
  EXPECT_EQ(map("get_attendance_report", R"({"date":"2025-12-01"})"), R"({"count":0,"records":[]})");
  // A date that cannot be read does not fall back to today's log.
  EXPECT_TRUE(run("get_attendance_report", R"({"date":"first of may"})").isError);
}

TEST_F(ToolRegistryTest, PresentIsRecordedAsAttendedAndTheReportKeepsToTheAskedDay) {
  // The recorder and the log go by the wall clock: a lesson that began
  // five minutes ago can be recorded now.
  const QDateTime began = QDateTime::currentDateTime().addSecs(-300);
  // Shortly after midnight the lesson's start would fall on the previous day and the counts per
  // day below would no longer hold, so the test is skipped instead of failing.
  if (began.date() != QDate::currentDate()) GTEST_SKIP() << "too close to midnight";
  const QString student = addStudent(R"({"name":"ليلى"})");
  // HH:mm drops the seconds, so the stored start can be up to a minute earlier than began, about
  // five to six minutes ago.
  const Json created = run("create_session", QString(uR"({"date":"%1","time":"%2","student_id":"%3"})"_s)
                                                 .arg(began.date().toString(Qt::ISODate), began.time().toString(u"HH:mm"_s), student)
                                                 .toUtf8()).result;
  ASSERT_EQ(created["status"], "success") << created.dump();
  const Json marked = run("mark_attendance", QString(uR"({"student_id":"%1","status":"present"})"_s).arg(student).toUtf8()).result;
  // The answer repeats the word the caller used, while the row counted next holds "attended".
  EXPECT_EQ(marked.dump(), R"({"status":"success","student_name":"ليلى","attendance_status":"present"})");
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE status = 'attended'"), 1);

  const Json today = run("get_attendance_report").result;
  EXPECT_EQ(today["count"], 1) << today.dump();
  const QString day = began.date().toString(Qt::ISODate);
  EXPECT_EQ(run("get_attendance_report", QString(uR"({"date":"%1"})"_s).arg(day).toUtf8()).result["count"], 1);
  const QString before = began.date().addDays(-1).toString(Qt::ISODate);
  // The same record must not appear under the day before; without this case, a report that ignored
  // its date would pass.
  EXPECT_EQ(run("get_attendance_report", QString(uR"({"date":"%1"})"_s).arg(before).toUtf8()).result["count"], 0);
  EXPECT_EQ(run("get_attendance_report", R"({"group_id":"ghost"})").result.dump(), R"({"error":"مش لاقي مجموعة بالمعرف ده"})");
}

// Dues are placed by their month against the fixed clock of January 2026: December and January are
// outstanding, February is upcoming.
TEST_F(ToolRegistryTest, PaymentStatusPlacesDuesAndAPaymentIsRecordedOnce) {
  const QString student = addStudent(R"({"name":"عمر"})");
  addDue(u"due-past"_s, student, 200, 12, 2025);
  addDue(u"due-now"_s, student, 300, 1, 2026);
  addDue(u"due-next"_s, student, 300, 2, 2026);
  const Json status = run("get_student_payment_status", QString(uR"({"student_id":"%1"})"_s).arg(student).toUtf8()).result;
  ASSERT_FALSE(status.contains("error")) << status.dump();
  std::vector<std::string> keys;
  for (const auto& [k, v] : status.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"student_id", "expected", "paid", "remaining", "credit", "legacy_unallocated",
                                            "outstanding_obligations", "upcoming_obligations"}));
  // 200 for December plus 300 for January. February's 300 is left out of both totals until its
  // month comes.
  EXPECT_EQ(status["expected"], 500);
  EXPECT_EQ(status["remaining"], 500);
  EXPECT_EQ(status["outstanding_obligations"].size(), 2u);
  ASSERT_EQ(status["upcoming_obligations"].size(), 1u);
  // The category reads "tuition", although the row was inserted as "monthly_fee", so the map does
  // not show the stored word.
  EXPECT_EQ(status["upcoming_obligations"][0].dump(),
            R"({"obligation_id":"due-next","description":"رسوم شهر","category":"tuition","remaining":300,"currency":"EGP"})");

  // Amounts are whole numbers in the result, so 199.5 is recorded as 200, which is exactly what
  // December's due needs to be settled.
  const QByteArray pay = QString(uR"({"student_id":"%1","obligation_id":"due-past","amount":199.5,"method":"cash"})"_s).arg(student).toUtf8();
  const ToolResult first = run("mark_payment", pay, u"tc-77"_s);
  ASSERT_FALSE(first.isError) << first.result.dump();
  EXPECT_EQ(first.result["status"], "recorded");
  EXPECT_EQ(first.result["amount"], 200);
  EXPECT_EQ(first.result["currency"], "EGP");
  // No paid_at was sent, so the time is that of the fixed clock.
  EXPECT_EQ(first.result["paid_at"], "2026-01-05T10:00:00.000");
  // The same tool call again finds its payment: one row, the same id.
  const ToolResult replay = run("mark_payment", pay, u"tc-77"_s);
  ASSERT_FALSE(replay.isError) << replay.result.dump();
  // The call id is what ties the two calls together. A repeated call is answered as a success with
  // the first payment's id, so a retry does not charge the student twice.
  EXPECT_EQ(replay.result["payment_id"], first.result["payment_id"]);
  EXPECT_EQ(count("SELECT COUNT(*) FROM payments WHERE is_deleted = 0"), 1);
  // The fully paid past due still counts and is no longer listed.
  const Json after = run("get_student_payment_status", QString(uR"({"student_id":"%1"})"_s).arg(student).toUtf8()).result;
  EXPECT_EQ(after["paid"], 200);
  // Only January's due is left in the list, although the 200 paid for December still counts in the
  // total above.
  EXPECT_EQ(after["outstanding_obligations"].size(), 1u);

  // A date that cannot be read is an error, not today.
  const ToolResult yesterday = run("mark_payment", QString(uR"({"student_id":"%1","obligation_id":"due-now","amount":10,"paid_at":"yesterday"})"_s)
                                                       .arg(student).toUtf8(), u"tc-78"_s);
  EXPECT_TRUE(yesterday.isError);
  EXPECT_EQ(count("SELECT COUNT(*) FROM payments WHERE is_deleted = 0"), 1);
  EXPECT_EQ(map("mark_payment", R"({"student_id":"ghost","obligation_id":"due-now","amount":10})", u"tc-79"_s),
            R"({"error":"مش لاقي طالب بالمعرف ده"})");

  const Json summary = run("get_financial_summary", R"({"month":12,"year":2025})").result;
  keys.clear();
  for (const auto& [k, v] : summary.items()) keys.push_back(k);
  // Only the names and the order of the keys are checked for the summary, not its amounts.
  EXPECT_EQ(keys, (std::vector<std::string>{"month", "year", "expected_revenue", "collected_revenue", "outstanding",
                                            "overdue_count", "total_expenses", "net_income"}));
  const Json overdue = run("get_overdue_payments").result;
  EXPECT_TRUE(overdue.contains("count") && overdue["students"].is_array()) << overdue.dump();
}

/// Dues that cannot be read (a broken file, a locked database).
class UnreadableDues final : public BillingRepository {
public:
  // Fails each time with a database error, standing in for a read that broke off.
  Result<std::vector<BillingObligation>> getStudentObligations(const QString&) override {
    return std::unexpected(Failure(DatabaseFailure(u"database is locked"_s)));
  }
  // Succeeds with an empty list, so the failure the test sees can only come from reading the dues.
  Result<std::vector<PaymentAllocation>> getAllocationsForObligations(const QStringList&) override { return {}; }
};

// An empty list of dues would tell the user that the student owes nothing, so a failed read has to
// surface as an error instead.
TEST_F(ToolRegistryTest, AFailedReadOfTheDuesIsAnErrorNeverNoDues) {
  const QString student = addStudent(R"({"name":"مازن"})");
  ToolRegistry::Dependencies deps = accountToolRegistryDependencies();
  // Just this one dependency is replaced. The student was added through the fixture's registry
  // into the same account, so the look-up of the student succeeds and the call gets as far as the
  // dues.
  deps.billing = std::make_shared<UnreadableDues>();
  ToolRegistry failing(std::move(deps));
  const ToolResult r = failing.execute(u"get_student_payment_status"_s,
                                       Json::parse(QString(uR"({"student_id":"%1"})"_s).arg(student).toStdString()), u"c"_s);
  EXPECT_TRUE(r.isError);
  // The failure's own message is the whole answer, with no totals beside it.
  EXPECT_EQ(r.result.dump(), R"({"error":"database is locked"})");
}

TEST_F(ToolRegistryTest, EachToolAsksForItsRightFirstAndWritesNothingWithout) {
  const QString student = addStudent(R"({"name":"هدى"})");
  // The group gets "id-2", after the student's "id-1"; the add_student_to_group case below relies
  // on that.
  const ToolResult group = run("create_group", R"({"name":"جمع"})");
  ASSERT_FALSE(group.isError) << group.result.dump();
  // The arguments are held by value, because many are built from the student's id and a plain
  // pointer would outlive the temporary it came from.
  struct RightCase {
    const char* tool;
    QByteArray args;
  };
  // Student and group ids are real, so those calls would get past the look-up. The session "s" and
  // the due "d" do not exist, so getting the refusal for them shows that the right is checked
  // before anything is looked up.
  const std::vector<RightCase> cases = {
      {"search_student", R"({"query":""})"},
      {"get_student_details", QString(uR"({"student_id":"%1"})"_s).arg(student).toUtf8()},
      {"add_student", R"({"name":"جديد"})"},
      {"update_student", QString(uR"({"student_id":"%1","name":"تغيير"})"_s).arg(student).toUtf8()},
      {"delete_student", QString(uR"({"student_id":"%1"})"_s).arg(student).toUtf8()},
      {"get_all_groups", "{}"},
      {"create_group", R"({"name":"ممنوع"})"},
      {"add_student_to_group", QString(uR"({"student_id":"%1","group_id":"id-2"})"_s).arg(student).toUtf8()},
      {"get_today_sessions", "{}"},
      {"check_schedule_conflicts", R"({"date":"2026-01-06","time":"10:00"})"},
      {"create_session", QString(uR"({"date":"2026-01-06","time":"10:00","student_id":"%1"})"_s).arg(student).toUtf8()},
      {"cancel_session", R"({"session_id":"s"})"},
      {"get_attendance_report", "{}"},
      {"mark_attendance", QString(uR"({"student_id":"%1","status":"absent"})"_s).arg(student).toUtf8()},
      {"get_student_payment_status", QString(uR"({"student_id":"%1"})"_s).arg(student).toUtf8()},
      {"get_financial_summary", R"({"month":1,"year":2026})"},
      {"get_overdue_payments", "{}"},
      {"mark_payment", QString(uR"({"student_id":"%1","obligation_id":"d","amount":5})"_s).arg(student).toUtf8()},
  };
  // A member with no rights at all.
  actAs({});
  for (const RightCase& c : cases) {
    const ToolResult r = run(c.tool, c.args);
    EXPECT_TRUE(r.isError) << c.tool;
    // Reading with a default means a map without an "error" key fails the comparison, naming the
    // tool, instead of throwing.
    EXPECT_EQ(QString::fromStdString(r.result.value("error", std::string())), kNoRight) << c.tool;
  }
  // These are the one student and the one group from the set-up. The refused calls included ones
  // that would add, delete or create, and none left a trace.
  EXPECT_EQ(count("SELECT COUNT(*) FROM students WHERE is_deleted = 0"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM student_groups WHERE is_deleted = 0"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions"), 0);

  // Deleting needs its own right; without the right to see students the
  // student is hidden and stays.
  actAs({WorkspacePermission::deleteStudents});
  // The right to delete is there, so the call gets past that check, but the look-up does not show
  // the student to this member and answers as for an unknown id.
  EXPECT_EQ(map("delete_student", QString(uR"({"student_id":"%1"})"_s).arg(student).toUtf8()),
            R"({"error":"مش لاقي طالب بالمعرف ده"})");
  EXPECT_EQ(count("SELECT COUNT(*) FROM students WHERE is_deleted = 0"), 1);
  actAs({WorkspacePermission::viewStudents});
  // The opposite case: the student can be seen, but the answer is the missing right. Only both
  // rights together let the next call succeed.
  EXPECT_EQ(run("delete_student", QString(uR"({"student_id":"%1"})"_s).arg(student).toUtf8()).result["error"], kNoRight.toStdString());
  actAs({WorkspacePermission::viewStudents, WorkspacePermission::deleteStudents});
  EXPECT_EQ(run("delete_student", QString(uR"({"student_id":"%1"})"_s).arg(student).toUtf8()).result["status"], "success");
  EXPECT_EQ(count("SELECT COUNT(*) FROM students WHERE is_deleted = 0"), 0);
}

TEST_F(ToolRegistryTest, TheSheetSeesNamesInsteadOfIds) {
  const QString student = addStudent(R"({"name":"ريم"})");
  addDue(u"due-r"_s, student, 250, 1, 2026);
  // The due comes before the group in the arguments but after it in the answer, so the order is
  // fixed by the method and not by the input. An id that matches nothing is still listed, with a
  // "not found" text, and "amount" is skipped because it is not a reference.
  const auto described = registry->describeReferences(
      Json::parse(QString(uR"({"student_id":"%1","obligation_id":"due-r","group_id":"ghost","amount":5})"_s).arg(student).toStdString()));
  const std::vector<std::pair<QString, QString>> expected = {
      {u"student_id"_s, u"ريم"_s}, {u"group_id"_s, u"غير موجود"_s}, {u"obligation_id"_s, u"رسوم شهر — المتبقي 250 EGP"_s}};
  EXPECT_EQ(described, expected);

  const Json lesson = run("create_session", QString(uR"({"date":"2026-01-07","time":"10:00","student_id":"%1"})"_s)
                                                .arg(student).toUtf8()).result;
  ASSERT_EQ(lesson["status"], "success") << lesson.dump();
  Json ref = Json::object();
  ref["session_id"] = lesson["session_id"];
  // A lesson has no name of its own, so it is shown by its local date and time and the name of its
  // student.
  EXPECT_EQ(registry->describeReferences(ref),
            (std::vector<std::pair<QString, QString>>{{u"session_id"_s, u"2026/01/07 10:00 — ريم"_s}}));
  // A member who may not see students reads no names.
  actAs({WorkspacePermission::deleteStudents});
  // The text is the same as for an id that does not exist, so the answer does not reveal that the
  // student is there.
  EXPECT_EQ(registry->describeReferences(Json::parse(QString(uR"({"student_id":"%1"})"_s).arg(student).toStdString())),
            (std::vector<std::pair<QString, QString>>{{u"student_id"_s, u"غير موجود"_s}}));
}

TEST_F(ToolRegistryTest, TheSheetNamesAGeneratedMonthlyDueAsThePaymentScreensDo) {
  // Generated dues keep a text key as their description, never shown as such.
  const QString student = addStudent(R"({"name":"ريم"})");
  // The description is the key itself, which must be turned into a text using the due's target
  // month, here December 2026.
  addDue(u"due-gen"_s, student, 300, 12, 2026, obligation_description_key::monthlyTuition);
  const auto described = registry->describeReferences(
      Json::parse(QString(uR"({"student_id":"%1","obligation_id":"due-gen"})"_s).arg(student).toStdString()));
  // The month's name and the year in Arabic-Indic digits come from the due's period, while the
  // remaining amount keeps Latin digits.
  const std::vector<std::pair<QString, QString>> expected = {
      {u"student_id"_s, u"ريم"_s}, {u"obligation_id"_s, u"اشتراك شهر ديسمبر ٢٠٢٦ — المتبقي 300 EGP"_s}};
  EXPECT_EQ(described, expected);
}

}  // namespace
}  // namespace quorvi
