// Saved due types, the repeatable issuing of an additional due with its due
// rows, and the assignment reads.
#include "core/database/daos/additional_dues_dao.h"
#include "core/database/database_exceptions.h"
#include "core/database/services/entity_purge_service.h"

#include "../../utils/tz_guard.h"
#include "ledger_fixture.h"

#include <QDate>
#include <QTime>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Runs AdditionalDuesDao against the fixture's database and checks both the returned values and
// the stored rows. A test usually builds an issue with request(), passes it to issueDue() and then
// reads three linked tables: the issue, one assignment per student and the billing obligation that
// assignment points to. The issue id ties these together, since a due's source id is the issue id,
// a colon and the student id, and a repeated call is recognised by it. The remaining tests cover
// the due types an issue refers to, including when a type may be deleted.
class AdditionalDuesDaoTest : public testing::LedgerFixture {
protected:
  // The Books type has to exist before a test issues anything, because request() puts typeId into
  // the issue. Students s3 and s4 serve the tests that need more than s1 and s2.
  void SetUp() override {
    LedgerFixture::SetUp();
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s3', '1', 'Camil'), ('s4', '1', 'Dina')");
    typeId = dues().createType(typeRow(u"Books"_s));
  }

  AdditionalDuesDao& dues() { return c().dao<AdditionalDuesDao>(); }

  // The default of 50 differs on purpose from the 100 in request(): a stored due of 100 shows that
  // the amount came from the issue and not from its type.
  static AdditionalDueTypesCompanion typeRow(const QString& name, qint64 amount = 50) {
    auto t = AdditionalDueTypesCompanion::insert(name, amount);
    t.currency = u"EGP"_s;
    return t;
  }

  // The defaults describe an issue to hand-picked students without a group. Issued on 10 May 2026,
  // its dues get target month 5 and year 2026. Tests change single fields of the returned copy to
  // reach other cases.
  AdditionalDuesDao::IssueDueRequest request(const QString& issueId, QStringList students, qint64 amount = 100) const {
    return {.amountSnapshot = amount,
            .currencySnapshot = u"EGP"_s,
            .dueDate = QDateTime(QDate(2026, 5, 20), QTime(12, 0)),
            .dueTypeId = typeId,
            .groupId = std::nullopt,
            .issueId = issueId,
            .issuedAt = QDateTime(QDate(2026, 5, 10), QTime(9, 0)),
            .nameSnapshot = u"Books"_s,
            .notes = std::nullopt,
            .studentIds = std::move(students),
            .targetMode = u"multiple"_s};
  }

  // The result is dereferenced unchecked, which holds for count(*) queries because they return one
  // row even on an empty table.
  qint64 count(const char* sql) { return c().scalar(sql)->toInt64(); }

  // Sorting frees the expectations from the order in which the reads return rows. Duplicates stay,
  // so a student holding two issues appears twice.
  static QStringList students(const std::vector<AdditionalDueAssignmentDetails>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.assignment.studentId;
    out.sort();
    return out;
  }

  QString typeId;
};

TEST_F(AdditionalDuesDaoTest, IssuingWritesOneDuePerStudentAndRepeatsSafely) {
  // The result holds the issue id, the dues newly made, those already there and the total amount:
  // three new dues of 100 give 300.
  EXPECT_EQ(dues().issueDue(request(u"i1"_s, {u"s1"_s, u"s2"_s, u"s3"_s})),
            (AdditionalDuesIssueResult{u"i1"_s, 3, 0, 300}));
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT student_id, group_id, category, source_type, source_id, description, "
                        "original_amount, adjusted_amount, currency, target_month, target_year, lifecycle, "
                        "exemption_snapshot, is_deleted, billing_mode, session_id FROM billing_obligations "
                        "ORDER BY student_id"_s),
            (QStringList{u"s1|∅|other|additional_due|i1:s1|Books|100|100|EGP|5|2026|due|0|0|∅|∅"_s,
                         u"s2|∅|other|additional_due|i1:s2|Books|100|100|EGP|5|2026|due|0|0|∅|∅"_s,
                         u"s3|∅|other|additional_due|i1:s3|Books|100|100|EGP|5|2026|due|0|0|∅|∅"_s}));
  // The due is reached through the assignment's obligation_id, so this also proves that the link
  // leads to a real row.
  const auto due = billing().getObligationById(
      c().scalar("SELECT obligation_id FROM additional_due_assignments WHERE student_id = 's1'")->toText());
  ASSERT_TRUE(due);
  EXPECT_EQ(due->dueDate, QDateTime(QDate(2026, 5, 20), QTime(12, 0)));
  // The join counts an assignment only if its due exists and carries the matching source id, such
  // as i1:s1. A link to another student's due would lower the count below 3.
  EXPECT_EQ(count("SELECT count(*) FROM additional_due_assignments a JOIN billing_obligations o ON "
                  "o.id = a.obligation_id AND o.source_id = a.issue_id || ':' || a.student_id"),
            3);

  // The same call again writes nothing.
  EXPECT_EQ(dues().issueDue(request(u"i1"_s, {u"s1"_s, u"s2"_s, u"s3"_s})),
            (AdditionalDuesIssueResult{u"i1"_s, 0, 3, 300}));
  EXPECT_EQ(count("SELECT count(*) FROM billing_obligations"), 3);

  // A repeat with other values adds the new student from the stored issue.
  auto changed = request(u"i1"_s, {u"s1"_s, u"s2"_s, u"s3"_s, u"s4"_s}, 999);
  // Amount, name and due date all differ from the first call, so any value taken from the repeat
  // would be visible in the new due.
  changed.nameSnapshot = u"Other name"_s;
  changed.dueDate = std::nullopt;
  // Student s4 is new and the other three are found. The total is 4 times the stored 100, not 4
  // times the 999 passed here.
  EXPECT_EQ(dues().issueDue(changed), (AdditionalDuesIssueResult{u"i1"_s, 1, 3, 400}));
  // The due for s4 has a due date although the repeat passed none, and it keeps the first name and
  // amount.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT description, adjusted_amount, due_date IS NOT NULL FROM billing_obligations "
                        "WHERE student_id = 's4'"_s),
            QStringList{u"Books|100|1"_s});
  EXPECT_EQ(count("SELECT count(*) FROM additional_due_issues"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM additional_due_assignments"), 4);
}

TEST_F(AdditionalDuesDaoTest, AStudentNamedTwiceHoldsTheIssueOnce) {
  // The second s1 is dropped before counting: it adds neither a due nor an existing hit, and the
  // total stays 2 times 100.
  EXPECT_EQ(dues().issueDue(request(u"i1"_s, {u"s1"_s, u"s2"_s, u"s1"_s})),
            (AdditionalDuesIssueResult{u"i1"_s, 2, 0, 200}));
  EXPECT_EQ(count("SELECT count(*) FROM billing_obligations"), 2);
  // Counts and total cover only the distinct students named in this call. So s2 counts once with
  // 100, and s1, who also holds the issue, is left out.
  EXPECT_EQ(dues().issueDue(request(u"i1"_s, {u"s2"_s, u"s2"_s})), (AdditionalDuesIssueResult{u"i1"_s, 0, 1, 100}));
}

TEST_F(AdditionalDuesDaoTest, ADueRowLeftWithoutAssignmentIsReused) {
  dues().issueDue(request(u"i1"_s, {u"s1"_s}));
  // This due is written by hand with the source id that issuing would give s2, but without an
  // assignment. Its own id makes it recognisable afterwards.
  auto orphan = BillingObligationsCompanion::insert(u"s2"_s, u"other"_s, u"additional_due"_s, u"Books"_s, 100, 100);
  orphan.id = u"orphan"_s;
  orphan.sourceId = std::optional<QString>(u"i1:s2"_s);
  c().insert(BillingObligationsTable::instance(), orphan);

  // The reused due counts as already there, not as new, even though its assignment is only written
  // now. The total includes it: 2 times 100.
  EXPECT_EQ(dues().issueDue(request(u"i1"_s, {u"s1"_s, u"s2"_s})), (AdditionalDuesIssueResult{u"i1"_s, 0, 2, 200}));
  EXPECT_EQ(c().scalar("SELECT obligation_id FROM additional_due_assignments WHERE student_id = 's2'")->toText(),
            u"orphan"_s);
  EXPECT_EQ(count("SELECT count(*) FROM billing_obligations"), 2);
}

TEST_F(AdditionalDuesDaoTest, AFailedIssuingLeavesNothing) {
  // A plain EXPECT_THROW would check only the type, so the exception is caught here to compare the
  // argument name and the message as well.
  try {
    dues().issueDue(request(u"i1"_s, {}));
    FAIL() << "an empty list must be refused";
  } catch (const InvalidArgumentException& e) {
    EXPECT_EQ(e.name(), u"studentIds"_s);
    EXPECT_EQ(e.message(), u"Must not be empty."_s);
  }
  // The valid s1 stands before the unknown student, so work already done for s1 has to be undone
  // when the call fails.
  EXPECT_THROW(dues().issueDue(request(u"i2"_s, {u"s1"_s, u"ghost"_s})), SqliteException);
  auto badType = request(u"i3"_s, {u"s1"_s});
  badType.dueTypeId = u"no-such-type"_s;
  EXPECT_THROW(dues().issueDue(badType), SqliteException);
  // These counts cover all three refused calls together: no issue row may remain, not even one
  // without dues.
  EXPECT_EQ(count("SELECT count(*) FROM additional_due_issues"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM additional_due_assignments"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM billing_obligations"), 0);
}

TEST_F(AdditionalDuesDaoTest, TargetMonthIsTheLocalMonthOfIssuing) {
  testing::TzGuard tz("Europe/Berlin");
  // Half past midnight on 1 April in Berlin is 22:30 UTC on 31 March. If the zone were not in
  // force the cases below would prove nothing, so the test stops here.
  ASSERT_EQ(QDateTime(QDate(2026, 4, 1), QTime(0, 30)).toUTC().date(), QDate(2026, 3, 31)) << "zone not applied";
  struct Case {
    QDateTime issuedAt;
    qint64 month;
    qint64 year;
  };
  const Case cases[] = {
      // 2026-03-31 23:30 in summer time is 21:30 UTC.
      {QDateTime(QDate(2026, 3, 31), QTime(23, 30)), 3, 2026},
      // 2026-04-01 00:30 in summer time is still 31 March in UTC.
      {QDateTime(QDate(2026, 4, 1), QTime(0, 30)), 4, 2026},
      // New year's first half hour is the old year in UTC.
      {QDateTime(QDate(2027, 1, 1), QTime(0, 30)), 1, 2027},
      {QDateTime(QDate(2026, 12, 31), QTime(23, 59)), 12, 2026},
  };
  int n = 0;
  for (const Case& k : cases) {
    // Each case needs its own issue id, because a repeated id would be answered from the stored
    // issue and keep the first case's month.
    auto r = request(u"tz"_s + QString::number(n++), {u"s1"_s});
    // The moment is handed over in UTC, so the month must come from converting back to local time.
    // For the second case, 22:30 UTC on 31 March has to give month 4.
    r.issuedAt = k.issuedAt.toUTC();
    dues().issueDue(r);
    const auto row = c().query("SELECT target_month, target_year FROM billing_obligations WHERE source_id = ?",
                               {r.issueId + u":s1"_s});
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].at(0).toInt64(), k.month) << k.issuedAt.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(row[0].at(1).toInt64(), k.year) << k.issuedAt.toString(Qt::ISODate).toStdString();
  }
}

TEST_F(AdditionalDuesDaoTest, GroupTargetAndTheDetailReads) {
  auto group = request(u"ig"_s, {u"s1"_s, u"s2"_s});
  group.targetMode = u"group"_s;
  group.groupId = u"g1"_s;
  dues().issueDue(group);
  auto chosen = request(u"im"_s, {u"s1"_s, u"s3"_s});
  chosen.groupId = u"g1"_s;  // kept on the issue, ignored for the dues
  dues().issueDue(chosen);

  EXPECT_EQ(testing::rowsOf(c(), u"SELECT source_id, group_id FROM billing_obligations ORDER BY source_id"_s),
            (QStringList{u"ig:s1|g1"_s, u"ig:s2|g1"_s, u"im:s1|∅"_s, u"im:s3|∅"_s}));
  EXPECT_EQ(dues().getIssueById(u"im"_s)->groupId, std::optional<QString>(u"g1"_s));
  EXPECT_FALSE(dues().getIssueById(u"none"_s));

  // Both issues name g1, but only the one with target mode "group" is returned here.
  const auto forGroup = dues().getAssignmentsForGroup(u"g1"_s);
  EXPECT_EQ(students(forGroup), (QStringList{u"s1"_s, u"s2"_s}));
  // The three parts of a detail row must belong together: the due is the one the assignment points
  // to, and its source id is built from this issue and this student.
  for (const auto& d : forGroup) {
    EXPECT_EQ(d.issue.id, u"ig"_s);
    EXPECT_EQ(d.obligation.id, d.assignment.obligationId);
    EXPECT_EQ(d.obligation.sourceId, std::optional<QString>(u"ig:"_s + d.assignment.studentId));
  }
  // Student s1 holds one due from each of the two issues, hence the name twice. Two students per
  // issue make the four assignments below.
  EXPECT_EQ(students(dues().getAssignmentsForStudent(u"s1"_s)), (QStringList{u"s1"_s, u"s1"_s}));
  EXPECT_EQ(dues().getAllAssignments().size(), 4u);

  // Due rows come back whatever their state; a deleted student or group hides its rows.
  c().execute("UPDATE billing_obligations SET is_deleted = 1, lifecycle = 'cancelled' WHERE source_id = 'im:s3'");
  EXPECT_EQ(dues().getAssignmentsForStudent(u"s3"_s).size(), 1u);
  EXPECT_TRUE(dues().getAssignmentsForStudent(u"s3"_s)[0].obligation.isDeleted);
  c().execute("UPDATE students SET is_deleted = 1 WHERE id = 's2'");
  EXPECT_EQ(students(dues().getAssignmentsForGroup(u"g1"_s)), QStringList{u"s1"_s});
  EXPECT_TRUE(dues().getAssignmentsForStudent(u"s2"_s).empty());
  // Students s1 and s3 are still present, so the empty reads that follow come from the group
  // alone.
  c().execute("UPDATE student_groups SET is_deleted = 1 WHERE id = 'g1'");
  EXPECT_TRUE(dues().getAssignmentsForGroup(u"g1"_s).empty());
  EXPECT_TRUE(dues().getAllAssignments().empty());  // both issues name the deleted group
}

TEST_F(AdditionalDuesDaoTest, TypesAreListedEditedAndDeletedWhileUnused) {
  const QString zeta = dues().createType(typeRow(u"Zeta"_s));
  const QString alpha = dues().createType(typeRow(u"Alpha"_s));
  const QString gone = dues().createType(typeRow(u"Gone"_s));
  // 36 characters is the length of a UUID written with hyphens.
  EXPECT_EQ(alpha.size(), 36);
  c().execute("UPDATE additional_due_types SET is_deleted = 1 WHERE id = ?", {gone});
  // The old time is set before setTypeActive() runs, so the later check can tell that the switch
  // renewed updated_at without waiting for the clock to move on.
  c().execute("UPDATE additional_due_types SET updated_at = 5 WHERE id = ?", {zeta});

  // The answer tells whether a row was found: true for an existing type, false for an unknown id.
  EXPECT_TRUE(dues().setTypeActive(zeta, false));
  EXPECT_FALSE(dues().setTypeActive(u"missing"_s, false));
  EXPECT_FALSE(dues().updateType(u"missing"_s, typeRow(u"X"_s)));
  const auto names = [](const std::vector<AdditionalDueTypeRow>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.name;
    return out;
  };
  // The active list leaves out Zeta, now switched off, and Gone, marked deleted. The full list
  // brings back Zeta but still hides Gone. Both come sorted by name.
  EXPECT_EQ(names(dues().getActiveTypes()), (QStringList{u"Alpha"_s, u"Books"_s}));
  EXPECT_EQ(names(dues().getAllTypes()), (QStringList{u"Alpha"_s, u"Books"_s, u"Zeta"_s}));
  const auto zetaRow = c().selectFirst(AdditionalDueTypesTable::instance(),
                                       "SELECT * FROM additional_due_types WHERE id = ?", {zeta});
  EXPECT_FALSE(zetaRow->isActive);
  EXPECT_GT(zetaRow->updatedAt.toSecsSinceEpoch(), 5);

  // Only the two fields set here are meant to change; the companion leaves the others unset.
  AdditionalDueTypesCompanion edit;
  edit.name = u"Alpha two"_s;
  edit.defaultAmount = 75;
  EXPECT_TRUE(dues().updateType(alpha, edit));
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT name, default_amount FROM additional_due_types WHERE id = '"_s + alpha + u"'"_s),
            QStringList{u"Alpha two|75"_s});

  // The issue is aimed at the group so that purging g1 further down takes the issue away and frees
  // the type.
  auto groupIssue = request(u"i1"_s, {u"s1"_s});
  groupIssue.targetMode = u"group"_s;
  groupIssue.groupId = u"g1"_s;
  dues().issueDue(groupIssue);
  EXPECT_TRUE(dues().hasIssuesForType(typeId));
  EXPECT_FALSE(dues().hasIssuesForType(alpha));
  // False means that nothing was deleted, either because an issue still uses the type or, as in
  // the next call, because there is no such type.
  EXPECT_FALSE(dues().deleteTypeIfUnused(typeId));
  EXPECT_FALSE(dues().deleteTypeIfUnused(u"missing"_s));
  EXPECT_TRUE(dues().deleteTypeIfUnused(alpha));
  // The row itself must be gone; a type merely marked as deleted would still return its id here.
  EXPECT_FALSE(c().scalar("SELECT id FROM additional_due_types WHERE id = ?", {alpha}));

  // Once the issue is gone with its group's purge, the type can go.
  EntityPurgeService(c()).purgeGroup(u"g1"_s);
  EXPECT_TRUE(dues().deleteTypeIfUnused(typeId));
  EXPECT_FALSE(dues().hasIssuesForType(typeId));
}

TEST_F(AdditionalDuesDaoTest, ResolvingATypeByName) {
  const QString inactive = dues().createType(typeRow(u"Trip"_s, 30));
  dues().setTypeActive(inactive, false);
  const QString deleted = dues().createType(typeRow(u"Uniform"_s));
  c().execute("UPDATE additional_due_types SET is_deleted = 1 WHERE id = ?", {deleted});

  // Blanks around the name and its case are ignored, so "  bOOKS " finds Books. The amount 999
  // would matter only for a new type.
  EXPECT_EQ(dues().resolveOrCreateTypeByName(999, u"  bOOKS "_s), typeId);
  EXPECT_EQ(dues().resolveOrCreateTypeByName(999, u"TRIP"_s), inactive);
  // Finding the inactive Trip by name neither switches it back on nor changes its 30 to 999.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT default_amount, is_active FROM additional_due_types WHERE id = '"_s + inactive +
                            u"'"_s),
            QStringList{u"30|0"_s});

  // A new type takes the teacher's currency, the trimmed name with its case.
  c().execute("UPDATE teachers SET currency = 'SAR'");
  const QString made = dues().resolveOrCreateTypeByName(40, u" Uniform "_s);
  // The deleted type of the same name is passed over and not revived, so a new row with its own id
  // is made.
  EXPECT_NE(made, deleted);
  const auto row = *c().selectFirst(AdditionalDueTypesTable::instance(),
                                    "SELECT * FROM additional_due_types WHERE id = ?", {made});
  EXPECT_EQ(row.name, u"Uniform"_s);
  EXPECT_EQ(row.defaultAmount, 40);
  EXPECT_EQ(row.currency, u"SAR"_s);
  EXPECT_TRUE(row.isActive);
  EXPECT_FALSE(row.isDeleted);
  EXPECT_EQ(row.createdAt, row.updatedAt);
  // Two rows now bear this name, and the lookup must settle on the one that is not deleted.
  EXPECT_EQ(dues().resolveOrCreateTypeByName(1, u"uniform"_s), made);

  // Without a teacher row the base currency is the default one.
  c().execute("DELETE FROM teachers");
  // The currency was SAR a moment ago, so getting EGP shows that the value is read from the
  // teacher row at each creation and not remembered.
  const QString fallback = dues().resolveOrCreateTypeByName(5, u"Lab"_s);
  EXPECT_EQ(c().scalar("SELECT currency FROM additional_due_types WHERE id = ?", {fallback})->toText(), u"EGP"_s);
}

}  // namespace
}  // namespace quorvi
