/*
 * Checks how a Student becomes a set of database columns, is rebuilt from a stored row, copied
 * with changes, compared and mapped to a route. Most tests start from the same fully filled
 * student, so a field lost on the way shows up as a difference. The column test looks at the
 * companion alone, while the round trip writes it through the DAO and builds the model from the
 * row that comes back. The table tests keep input and expected result side by side and print the
 * failing row's label. The last test needs no schema: it builds a location from an id and sends it
 * through the route matcher.
 */
#include "features/students/data/student_model.h"

#include "core/database/daos/student_dao.h"
#include "features/students/domain/bulk_student_add_result.h"
#include "features/students/presentation/navigation/student_destination.h"
#include "core/router/route_segment.h"
#include "core/router/route_table.h"

#include "../../core/database/schema_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Local time on a whole hour. Without an hour it is midnight: studentModelTime(2026, 1, 10) is 10
// January 2026, 00:00.
QDateTime studentModelTime(int y, int mo, int d, int h = 0) { return QDateTime(QDate(y, mo, d), QTime(h, 0)); }

/// A student with every field set to a value other than its default.
Student fullyFilledStudent() {
  Student s;
  s.id = u"s9"_s;
  s.teacherId = u"1"_s;
  s.code = u"C-17"_s;
  s.name = u"منى أحمد"_s;
  s.phone = u"0100"_s;
  s.parentName = u"Ahmed"_s;
  s.parentPhone = u"0111"_s;
  s.grade = u"Grade 9"_s;
  s.subjectId = std::nullopt;  // a subject row would be needed by the foreign key
  s.sessionPrice = 350;
  s.sessionDuration = 90;
  s.educationType = u"online"_s;
  s.platform = u"Meet"_s;
  s.address = u"Cairo"_s;
  s.avatarPath = u"/a.png"_s;
  s.status = u"paused"_s;
  s.paymentType = u"specific_sessions"_s;
  s.sessionsPerBillingCycle = 8;
  s.sessionCycleCollectionTiming = SessionCycleCollectionTiming::before;
  s.billingConfigEffectiveAt = studentModelTime(2026, 2, 1, 9);
  s.autoRenewSessionCycle = false;
  s.currency = u"USD"_s;
  s.notes = u"quiet"_s;
  s.startDate = studentModelTime(2026, 1, 10);
  s.enrollmentType = u"individual"_s;
  s.billingAdjustment = u"discount"_s;
  s.discountType = u"percentage"_s;
  s.discountValue = 15;
  s.billingAdjustmentReason = u"siblings"_s;
  return s;
}

// Keyed by column name so that an absent column can be told from one written as null: the first
// has no key, the second has a key whose value is null. The write tests depend on that difference.
std::map<QString, SqlValue> studentCompanionColumns(const StudentsCompanion& c) {
  std::map<QString, SqlValue> columns;
  for (auto& [name, value] : StudentsTable::instance().toColumns(c)) columns.emplace(name, value);
  return columns;
}

// Only the round-trip test opens a database through the fixture; the others work on values in
// memory.
class StudentModelTest : public testing::SchemaFixture {};

TEST_F(StudentModelTest, CompanionWritesTheOwnedColumnsAndLeavesTheRestAbsent) {
  const QDateTime now = studentModelTime(2026, 3, 15, 10);
  StudentModel model(fullyFilledStudent());
  // Two groups go in, but the row has a single group_id, so the table below expects g2.
  model.groupIds = {u"g1"_s, u"g2"_s};
  const auto columns = studentCompanionColumns(model.toDrift(now));

  // An invalid QVariant stands for a column that has to be present but whose value the loop does
  // not compare, such as subject_id or start_date. Booleans are listed as the stored 0.
  const std::map<QString, QVariant> expected{
      {u"id"_s, u"s9"_s}, {u"teacher_id"_s, u"1"_s}, {u"code"_s, u"C-17"_s}, {u"name"_s, u"منى أحمد"_s},
      {u"phone"_s, u"0100"_s}, {u"parent_name"_s, u"Ahmed"_s}, {u"parent_phone"_s, u"0111"_s},
      {u"grade"_s, u"Grade 9"_s}, {u"subject_id"_s, QVariant()}, {u"session_price"_s, 350},
      {u"session_duration"_s, 90}, {u"currency"_s, u"USD"_s}, {u"education_type"_s, u"online"_s},
      {u"platform"_s, u"Meet"_s}, {u"address"_s, u"Cairo"_s}, {u"avatar_path"_s, u"/a.png"_s},
      {u"status"_s, u"paused"_s}, {u"payment_type"_s, u"specific_sessions"_s},
      {u"sessions_per_billing_cycle"_s, 8}, {u"session_cycle_collection_timing"_s, u"before"_s},
      {u"billing_config_effective_at"_s, QVariant()}, {u"auto_renew_session_cycle"_s, 0},
      {u"notes"_s, u"quiet"_s}, {u"start_date"_s, QVariant()}, {u"enrollment_type"_s, u"individual"_s},
      {u"billing_adjustment"_s, u"discount"_s}, {u"discount_type"_s, u"percentage"_s},
      {u"discount_value"_s, 15}, {u"billing_adjustment_reason"_s, u"siblings"_s},
      // One group only: the last one listed.
      {u"group_id"_s, u"g2"_s}, {u"updated_at"_s, QVariant()}, {u"is_synced"_s, 0}};
  for (const auto& [column, value] : expected) {
    // Has to stop the test here, because at() below throws for a missing key.
    ASSERT_TRUE(columns.contains(column)) << column.toStdString();
    if (!value.isValid()) continue;  // dates and nulls are checked below
    // Both sides are compared as text, so the number 350 in the table is matched as "350" and the
    // storage type plays no part.
    EXPECT_EQ(columns.at(column).toText(), value.toString()) << column.toStdString();
  }
  EXPECT_TRUE(columns.at(u"subject_id"_s).isNull());
  // Every expected name was found above, so equal sizes rule out an extra column.
  EXPECT_EQ(columns.size(), expected.size()) << "no other column may be written";
  // The size check only tells that something extra was written; this loop names the column.
  for (const char* absent : {"created_at", "is_deleted", "deleted_at", "workspace_id", "last_modified_by_user_id",
                             "session_cycle_round_starts_at"}) {
    EXPECT_FALSE(columns.contains(QString::fromLatin1(absent))) << absent;
  }

  // An empty id is left to the table; no group leaves group_id unwritten.
  StudentModel bare(fullyFilledStudent());
  // The filled student has no groups either, so this one companion covers both the missing id and
  // the missing group.
  bare.id.clear();
  const auto bareColumns = studentCompanionColumns(bare.toDrift(now));
  EXPECT_FALSE(bareColumns.contains(u"id"_s));
  EXPECT_FALSE(bareColumns.contains(u"group_id"_s));
}

TEST_F(StudentModelTest, ARowReadsBackAsTheStudentItWasWrittenFrom) {
  auto db = open();
  const QDateTime now = studentModelTime(2026, 3, 15, 10);
  const Student written = fullyFilledStudent();
  // The student is written without groups. The g1 seen later reaches the model only through the
  // arguments of fromDrift.
  db->connection().dao<StudentDao>().insertStudent(StudentModel(written).toDrift(now), u"u1"_s, {}, {}, u"ws"_s);
  const std::optional<StudentData> row = db->connection().dao<StudentDao>().getStudentById(u"s9"_s);
  ASSERT_TRUE(row.has_value());

  const QMap<QString, GroupEnrollment> enrollments{
      {u"g1"_s, GroupEnrollment{u"g1"_s, studentModelTime(2026, 1, 5), HistoricalBillingChoice::reportsOnly}}};
  const StudentModel read = StudentModel::fromDrift(*row, {u"g1"_s}, enrollments);
  // Starts from the student that was written and replaces only what the row or the membership
  // arguments supply. createdAt has to come from the row because the companion leaves created_at
  // absent; updatedAt is the moment handed to toDrift.
  Student expected = written;
  expected.createdAt = row->createdAt;
  expected.updatedAt = now;
  expected.groupIds = {u"g1"_s};
  expected.groupEnrollments = enrollments;
  // The cast makes this a comparison of Student fields, since the expected value is a plain
  // Student.
  EXPECT_EQ(static_cast<const Student&>(read), expected);

  // Without membership arguments: an empty list and map.
  const StudentModel alone = StudentModel::fromDrift(*row);
  EXPECT_TRUE(alone.groupIds.isEmpty());
  EXPECT_TRUE(alone.groupEnrollments.isEmpty());
}

TEST_F(StudentModelTest, TimingRuleFollowsTheStoredWordElseThePaymentType) {
  struct Case {
    std::optional<QString> stored;
    QString paymentType;
    SessionCycleCollectionTiming expected;
  };
  using T = SessionCycleCollectionTiming;
  // A stored "before" or "after" wins over the payment type. With null, an empty text or an
  // unknown word the payment type decides, and of the types listed only prepaid_session_package
  // gives before. So "sometimes" with that type gives before, while "after" with the same type
  // stays after.
  const Case cases[] = {
      {std::nullopt, u"prepaid_session_package"_s, T::before},
      {std::nullopt, u"postpaid_session_cycle"_s, T::after},
      {std::nullopt, u"specific_sessions"_s, T::after},
      {std::nullopt, u"monthly"_s, T::after},
      {std::nullopt, u"per_session"_s, T::after},
      {u"before"_s, u"monthly"_s, T::before},
      {u"before"_s, u"postpaid_session_cycle"_s, T::before},
      {u"after"_s, u"prepaid_session_package"_s, T::after},
      {u"sometimes"_s, u"prepaid_session_package"_s, T::before},
      {u""_s, u"specific_sessions"_s, T::after},
  };
  for (const Case& tc : cases) {
    EXPECT_EQ(StudentModel::resolveSessionCycleCollectionTiming(tc.stored, tc.paymentType), tc.expected)
        << tc.stored.value_or(u"<null>"_s).toStdString() << " / " << tc.paymentType.toStdString();
  }
}

TEST_F(StudentModelTest, CopyWithTellsAbsentFromNull) {
  Student base = fullyFilledStudent();
  base.updatedAt = studentModelTime(2026, 3, 1);
  base.groupIds = {u"g1"_s};

  // Nothing given: the same student, notes, effective date and update moment included.
  EXPECT_EQ(copyWith(base), base);

  // The expect function makes the same change by hand on a copy of base. Comparing whole students
  // then also catches a copy that alters some other field.
  struct Case {
    const char* label;
    StudentCopyWith changes;
    std::function<void(Student&)> expect;
  };
  const QDateTime later = studentModelTime(2026, 4, 1);
  // A given value counts even when it looks empty: price 0 is stored as 0 and an empty list
  // removes the groups. Notes are cleared by an empty text, the effective date by a given empty
  // optional; leaving either out keeps the old value.
  const Case cases[] = {
      {"name", {.name = u"Mona"_s}, [](Student& s) { s.name = u"Mona"_s; }},
      {"phone", {.phone = u"0122"_s}, [](Student& s) { s.phone = u"0122"_s; }},
      {"price", {.sessionPrice = 0}, [](Student& s) { s.sessionPrice = 0; }},
      {"status", {.status = u"stopped"_s}, [](Student& s) { s.status = u"stopped"_s; }},
      {"notes replaced", {.notes = u"new"_s}, [](Student& s) { s.notes = u"new"_s; }},
      {"notes cleared by an empty text", {.notes = u""_s}, [](Student& s) { s.notes = std::nullopt; }},
      {"groups", {.groupIds = QStringList{u"g2"_s, u"g3"_s}}, [](Student& s) { s.groupIds = {u"g2"_s, u"g3"_s}; }},
      {"groups emptied", {.groupIds = QStringList{}}, [](Student& s) { s.groupIds.clear(); }},
      {"effective date replaced", {.billingConfigEffectiveAt = std::optional<QDateTime>(later)},
       [&](Student& s) { s.billingConfigEffectiveAt = later; }},
      {"effective date cleared by a given null", {.billingConfigEffectiveAt = std::optional<QDateTime>()},
       [](Student& s) { s.billingConfigEffectiveAt = std::nullopt; }},
  };
  for (const Case& tc : cases) {
    Student expected = base;
    tc.expect(expected);
    EXPECT_EQ(copyWith(base, tc.changes), expected) << tc.label;
  }
}

TEST_F(StudentModelTest, EqualityComparesEveryFieldAndGroupOrder) {
  Student a = fullyFilledStudent();
  a.groupIds = {u"g1"_s, u"g2"_s};
  Student b = a;
  EXPECT_EQ(a, b);
  // Same groups in another order: the list is compared by position, not as a set.
  b.groupIds = {u"g2"_s, u"g1"_s};
  EXPECT_NE(a, b);
  // Reset to a before each change, so that each inequality rests on one field alone.
  b = a;
  b.createdAt = studentModelTime(2026, 1, 1);
  EXPECT_NE(a, b);
  b = a;
  // groupIds stay equal here; the enrollment map by itself makes the students differ.
  b.groupEnrollments.insert(u"g1"_s, GroupEnrollment{u"g1"_s, studentModelTime(2026, 1, 1)});
  EXPECT_NE(a, b);

  EXPECT_EQ(StudentParams{a}, StudentParams{a});
  // b still carries the extra enrollment from above, which is what sets the two parameters apart.
  EXPECT_NE(StudentParams{a}, StudentParams{b});
  EXPECT_EQ((BulkStudentAddResult{1, 0, 2}), (BulkStudentAddResult{1, 0, 2}));
  // The same three numbers with the last two swapped, so comparing only a total would not be
  // enough.
  EXPECT_NE((BulkStudentAddResult{1, 0, 2}), (BulkStudentAddResult{1, 2, 0}));
}

TEST_F(StudentModelTest, EnrollmentFlagsAndDestination) {
  struct Case {
    QString enrollmentType;
    QStringList groups;
    bool privateLessons, inGroups, hybrid;
    QString route;
  };
  // Private lessons follow from the enrollment type, group membership from the list, and hybrid
  // needs both. An individual student in g1 is hybrid and still opens the private page; a "group"
  // student without groups has none of the flags and opens the plain one.
  const Case cases[] = {
      {u"individual"_s, {}, true, false, false, u"/students/s9/private"_s},
      {u"individual"_s, {u"g1"_s}, true, true, true, u"/students/s9/private"_s},
      {u"group"_s, {u"g1"_s}, false, true, false, u"/students/s9"_s},
      {u"group"_s, {}, false, false, false, u"/students/s9"_s},
  };
  for (const Case& tc : cases) {
    Student s = fullyFilledStudent();
    s.enrollmentType = tc.enrollmentType;
    s.groupIds = tc.groups;
    const std::string label = (tc.enrollmentType + u' ' + tc.groups.join(u',')).toStdString();
    EXPECT_EQ(hasPrivateEnrollment(s), tc.privateLessons) << label;
    EXPECT_EQ(hasGroupEnrollment(s), tc.inGroups) << label;
    EXPECT_EQ(isHybrid(s), tc.hybrid) << label;
    EXPECT_EQ(studentDestination(s), tc.route) << label;
  }
}

// An id from stored data is one path segment whatever it holds, and the
// router hands the same id back.
TEST(StudentDestinationTest, AnIdWithPathCharactersStaysOneSegment) {
  RouteTable table;
  // The child pattern is relative to its parent, so a match on it is reported as
  // "/students/:id/private".
  table.routes.push_back(RouteEntry{.pattern = u"/students/:id"_s, .children = {RouteEntry{.pattern = u"private"_s}}});
  struct Case {
    QString id;
    QString enrollmentType;
    QString pattern;
  };
  // Each id holds something a location would otherwise interpret: a slash splits segments, a
  // question mark starts the query, a hash starts the fragment and a percent sign starts an
  // escape. Unencoded, "a/b" would be two segments.
  const Case cases[] = {
      {u"a/b"_s, u"group"_s, u"/students/:id"_s},
      {u"x?tab=1#top"_s, u"individual"_s, u"/students/:id/private"_s},
      {u"50%off"_s, u"group"_s, u"/students/:id"_s},
      {u"ط ١/٢"_s, u"individual"_s, u"/students/:id/private"_s},
      // A leading zero-width no-break space is part of the id, not a byte order mark.
      {u"\uFEFFs1"_s, u"group"_s, u"/students/:id"_s},
  };
  for (const Case& tc : cases) {
    Student s;
    s.id = tc.id;
    s.enrollmentType = tc.enrollmentType;
    const QString location = studentDestination(s);
    // Getting the whole location back means that no part of the id was taken for a query or
    // fragment.
    EXPECT_EQ(locationPath(location), location) << location.toStdString();
    const auto match = matchRoute(table, normalizedLocation(location));
    ASSERT_TRUE(match) << location.toStdString();
    // The last pattern is the deepest route matched, which tells the private page from its parent.
    EXPECT_EQ(match->patterns.back(), tc.pattern) << location.toStdString();
    EXPECT_EQ(match->pathParameters.value(u"id"_s), tc.id) << location.toStdString();
  }
  // A query value goes through the same encoding and comes back whole.
  const QString query = u"sessionId="_s + routeSegment(u"a&b=c+d"_s);
  // Unencoded, the ampersand would end the value after "a" and start a second item named "b".
  EXPECT_EQ(QUrlQuery(query).queryItemValue(u"sessionId"_s, QUrl::FullyDecoded), u"a&b=c+d"_s);
}

}  // namespace
}  // namespace quorvi
