/*
 * Runs the additional dues repository and its use cases against a real database from the ledger
 * fixture. Writes go through the repository, which checks the session's permission, marks the
 * backup and publishes a finance change; both signals land in one shared list, so tests can check
 * their number and order. Results are read back with plain SQL or through the use cases that join
 * dues with balances from the billing repository. A test makes a type first and keeps its id in
 * bookType, because issue() builds its requests from it.
 */
#include "features/finance/data/repositories/additional_dues_repository_impl.h"

#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "features/finance/data/repositories/billing_repository_impl.h"
#include "features/finance/domain/usecases/get_all_additional_dues.h"
#include "features/finance/domain/usecases/get_group_additional_dues.h"
#include "features/finance/domain/usecases/get_student_additional_dues.h"
#include "features/finance/domain/usecases/issue_additional_due.h"
#include "features/finance/domain/usecases/issue_additional_due_by_name.h"
#include "core/access/workspace_session_service.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// Stands in for the cloud backup and notes just the dirty mark. The entry goes into the same list
// as the published changes, which makes their order visible.
struct AdditionalDueSideEffects final : MaintenanceCloudBackup {
  QStringList events;
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  void markDirty() override { events << QStringLiteral("backup"); }
};

class AdditionalDuesRepositoryImplTest : public testing::LedgerFixture {
protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s3', '1', 'Camila')");
    // Writes a change as "publish:student:group", with "-" for a part that is not set. A change
    // for s1 without a group reads "publish:s1:-".
    subscription = feed.listen([this](const FinanceChange& change) {
      effects.events << QStringLiteral("publish:") + change.studentId.value_or("-") + u':' +
                            change.groupId.value_or("-");
    });
    // The repository is handed addresses of fixture members. They are declared before it, so they
    // are destroyed after it.
    repository = std::make_unique<AdditionalDuesRepositoryImpl>(AdditionalDuesRepositoryImpl::Dependencies{
        .database = &c(), .session = &session, .cloudBackup = &effects, .revisions = &feed});
    billingRepository = std::make_unique<BillingRepositoryImpl>(c());
  }

  // Returns the id of the new type. The result is dereferenced unchecked, so this is for sessions
  // that may write.
  QString makeType(const QString& name, qint64 amount = 150, bool active = true) {
    AdditionalDueType type{.name = name, .defaultAmount = amount, .isActive = active};
    type.createdAt = type.updatedAt = clock.now();
    return *repository->createType(type);
  }
  // Builds a request without sending it, taking the type from bookType at the time of the call.
  // The due date, 10 March, lies ten days before the fixture's clock, so a due with nothing paid
  // on it counts as overdue. The issue id is chosen by the caller, which is what lets a test send
  // the same issue twice.
  AdditionalDueIssueRequest issue(const QString& issueId, QStringList students, qint64 amount = 150,
                                 const QString& mode = QStringLiteral("multiple"),
                                 std::optional<QString> group = std::nullopt) {
    AdditionalDueIssueRequest p;
    p.issueId = issueId;
    p.dueTypeId = bookType;
    p.nameSnapshot = QStringLiteral("كتاب الترم");
    p.amountSnapshot = amount;
    p.currencySnapshot = QStringLiteral("EGP");
    p.targetMode = mode;
    p.groupId = std::move(group);
    p.issuedAt = QDateTime(QDate(2026, 3, 3), QTime(10, 0));
    p.dueDate = QDateTime(QDate(2026, 3, 10), QTime(0, 0));
    p.studentIds = std::move(students);
    return p;
  }
  Result<AdditionalDuesIssueResult> issueAs(const AdditionalDueIssueRequest& p) { return IssueAdditionalDue(*repository).call(p); }
  // Finds the obligation behind one student's share of an issue, for tests that pay or change it
  // directly. The row must exist, as the scalar is dereferenced at once.
  QString dueOf(const QString& issueId, const QString& student) {
    return c().scalar("SELECT obligation_id FROM additional_due_assignments WHERE issue_id = ? AND student_id = ?",
                      {issueId, student})
        ->toText();
  }
  qint64 count(const char* table) {
    // A table name cannot be bound as an SQL parameter, so it is put into the text; callers pass
    // literals.
    return c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1StringView(table)))->toInt64();
  }

  // Seventeen days after the issue date and ten after the due date that issue() sets.
  testing::FixedClock clock{QDateTime(QDate(2026, 3, 20), QTime(12, 0))};
  FinanceRevisionService feed;
  Subscription subscription;
  WorkspaceSessionService session;
  AdditionalDueSideEffects effects;
  std::unique_ptr<AdditionalDuesRepositoryImpl> repository;
  std::unique_ptr<BillingRepositoryImpl> billingRepository;
  QString bookType;
};

TEST_F(AdditionalDuesRepositoryImplTest, IssuingCountsWhoAlreadyHoldsTheIssueAndPublishesOnceAfterACommitThatCreated) {
  bookType = makeType(QStringLiteral("Book"));
  EXPECT_TRUE(effects.events.isEmpty());  // type edits mark and publish nothing

  ASSERT_TRUE(issueAs(issue("issue-1", {"s1"})).has_value());
  // The backup is marked before the change is published. With one due created, the change names
  // its student.
  EXPECT_EQ(effects.events, (QStringList{"backup", "publish:s1:-"}));

  const auto three = issueAs(issue("issue-1", {"s1", "s2", "s3"}));
  ASSERT_TRUE(three.has_value());
  // s1 already holds the issue from the first call, so two dues are new. The total covers all
  // three students, 3 x 150 = 450, and not just the two new ones.
  EXPECT_EQ(*three, (AdditionalDuesIssueResult{.issueId = "issue-1", .createdCount = 2, .alreadyAssignedCount = 1,
                                               .totalAmount = 450}));
  // Two new dues still make one change, and it names no student because it concerns more than one.
  EXPECT_EQ(effects.events.mid(2), (QStringList{"backup", "publish:-:-"}));

  // The same call again, with another amount: nothing changes or is told.
  const auto again = issueAs(issue("issue-1", {"s1", "s2", "s3"}, 999));
  EXPECT_EQ(again->createdCount, 0);
  EXPECT_EQ(again->alreadyAssignedCount, 3);
  // The amount stored with the issue wins over the 999 in the request: 3 x 150 = 450, not 2997.
  EXPECT_EQ(again->totalAmount, 450);
  EXPECT_EQ(c().scalar("SELECT amount_snapshot FROM additional_due_issues WHERE id = 'issue-1'")->toInt64(), 150);
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM billing_obligations WHERE adjusted_amount = 150 AND "
                       "source_type = 'additional_due'")->toInt64(), 3);
  EXPECT_EQ(effects.events.size(), 4);

  // Issued inside a caller's transaction that rolls back: nothing is told.
  EXPECT_THROW(c().transaction([&] {
    // The call itself succeeds, but it is part of the caller's transaction. Backup mark and change
    // wait for that to commit, and the exception prevents it.
    ASSERT_TRUE(issueAs(issue("issue-2", {"s2"})).has_value());
    throw std::runtime_error("caller gave up");
  }),
               std::runtime_error);
  EXPECT_EQ(effects.events.size(), 4);
  // The rows went with the rollback, so the issue id is free again.
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM additional_due_issues WHERE id = 'issue-2'")->toInt64(), 0);
}

TEST_F(AdditionalDuesRepositoryImplTest, AnEmptyStudentListIsADatabaseFailureAndWritesNothing) {
  bookType = makeType(QStringLiteral("Book"));
  // The refusal comes back as a failure in the result rather than as an exception.
  const auto result = issueAs(issue("issue-1", {}));
  ASSERT_FALSE(result.has_value());
  EXPECT_TRUE(result.error().is<DatabaseFailure>());
  EXPECT_TRUE(result.error().message().contains(u"Must not be empty.")) << result.error().message().toStdString();
  // The issue's own row needs no student, yet it is not left behind either.
  EXPECT_EQ(count("additional_due_issues"), 0);
  EXPECT_TRUE(effects.events.isEmpty());
}

TEST_F(AdditionalDuesRepositoryImplTest, OnlyAGroupIssueTiesItsDuesToTheGroup) {
  bookType = makeType(QStringLiteral("Trip"));
  ASSERT_TRUE(issueAs(issue("group-issue", {"s1", "s2"}, 200, "group", "g1")).has_value());
  // Names g1 as well, but with the mode "single". It is the mode that decides, so the group is
  // dropped both from the due and from the published change.
  ASSERT_TRUE(issueAs(issue("single-issue", {"s3"}, 200, "single", "g1")).has_value());
  // The sixth column compares source_id with the issue and student ids joined by a colon and
  // yields 1 when they match, as in "group-issue:s1". Month and year come out as March 2026, in
  // which both the issue date and the due date lie.
  EXPECT_EQ(testing::rowsOf(c(), "SELECT a.issue_id, a.student_id, COALESCE(o.group_id, '-'), o.category, "
                                 "o.source_type, o.source_id = a.issue_id || ':' || a.student_id, o.target_month, "
                                 "o.target_year FROM additional_due_assignments a JOIN billing_obligations o ON "
                                 "o.id = a.obligation_id ORDER BY a.issue_id, a.student_id"),
            (QStringList{"group-issue|s1|g1|other|additional_due|1|3|2026",
                         "group-issue|s2|g1|other|additional_due|1|3|2026",
                         "single-issue|s3|-|other|additional_due|1|3|2026"}));
  EXPECT_EQ(effects.events.last(), "publish:s3:-");
  // The first issue's entries are 0 and 1. It created two dues, so no student is named, but the
  // group they share is.
  EXPECT_EQ(effects.events[1], "publish:-:g1");

  GetGroupAdditionalDues group(*repository, *billingRepository, clock.fn());
  // s3 is missing although its request named g1, because the due was not tied to the group. The
  // call for all dues below still counts it.
  const auto views = group.call("g1");
  ASSERT_TRUE(views.has_value());
  QStringList students;
  for (const auto& v : *views) students << v.assignment.studentId;
  students.sort();
  EXPECT_EQ(students, (QStringList{"s1", "s2"}));
  EXPECT_EQ(GetAllAdditionalDues(*repository, *billingRepository, clock.fn()).call({})->size(), 3u);
}

TEST_F(AdditionalDuesRepositoryImplTest, IssuingByNameReusesATypeOfTheSameNameAndStoresTheNameAsTyped) {
  const QString book = makeType(QStringLiteral("Book"), 150, false);  // inactive types are still found
  // The name differs from the stored "Book" in case and in the spaces around it. Both are ignored
  // in the search for a type, so no second type is made.
  IssueAdditionalDueByNameParams p{.issueId = "by-name",
                                   .name = "  book  ",
                                   .amount = 80,
                                   .currency = "USD",
                                   .targetMode = "single",
                                   .issuedAt = QDateTime(QDate(2026, 3, 3), QTime(10, 0)),
                                   .studentIds = {"s1"}};
  ASSERT_TRUE(IssueAdditionalDueByName(*repository).call(p).has_value());
  // The issue points to the old type but keeps its own name, amount and currency. "book" has lost
  // its outer spaces and kept its lower case, and the 80 USD replace the type's default of 150.
  EXPECT_EQ(testing::rowsOf(c(), "SELECT due_type_id, name_snapshot, amount_snapshot, currency_snapshot FROM "
                                 "additional_due_issues"),
            QStringList{book + "|book|80|USD"});
  EXPECT_EQ(testing::rowsOf(c(), "SELECT description, adjusted_amount, currency FROM billing_obligations"),
            QStringList{"book|80|USD"});

  // The other fields of p are used again, so the new type takes its default amount from the same
  // 80.
  p.issueId = "new-name";
  p.name = " Exam fee ";
  ASSERT_TRUE(IssueAdditionalDueByName(*repository).call(p).has_value());
  // Reuse left the old type as it was: still "Book", 150 and inactive. A type made on the way is
  // active.
  EXPECT_EQ(testing::rowsOf(c(), "SELECT name, default_amount, is_active FROM additional_due_types ORDER BY name"),
            (QStringList{"Book|150|0", "Exam fee|80|1"}));
  EXPECT_EQ(repository->getActiveTypes()->size(), 1u);
  EXPECT_EQ(repository->getAllTypes()->size(), 2u);
}

TEST_F(AdditionalDuesRepositoryImplTest, TypeOperationsAnswerFalseForUnknownOrUsedTypes) {
  bookType = makeType(QStringLiteral("Book"));
  const QString spare = makeType(QStringLiteral("Spare"));
  EXPECT_EQ(spare.size(), 36);  // the table's own UUID
  // Puts the Book type to use, which is what later keeps it from being deleted.
  ASSERT_TRUE(issueAs(issue("issue-1", {"s1"})).has_value());

  AdditionalDueType edited = repository->getAllTypes()->front();
  edited.name = QStringLiteral("Book (2nd term)");
  edited.notes = QStringLiteral("Printed");
  EXPECT_EQ(repository->updateType(edited), Result<bool>(true));
  // The type read back equals the edited copy as a whole, so the name and the notes were both
  // stored.
  EXPECT_EQ(repository->getAllTypes()->front(), edited);
  edited.id = QStringLiteral("missing");
  // An id that matches no row is a successful call with the answer false, not a failure. The same
  // goes for setTypeActive() and deleteTypeIfUnused().
  EXPECT_EQ(repository->updateType(edited), Result<bool>(false));
  EXPECT_EQ(repository->setTypeActive("missing", false), Result<bool>(false));
  EXPECT_EQ(repository->setTypeActive(spare, false), Result<bool>(true));

  EXPECT_EQ(repository->deleteTypeIfUnused(bookType), Result<bool>(false));
  EXPECT_EQ(repository->deleteTypeIfUnused("missing"), Result<bool>(false));
  // Switched off a moment ago, but being inactive does not matter here: what counts is that no
  // issue uses it.
  EXPECT_EQ(repository->deleteTypeIfUnused(spare), Result<bool>(true));
  EXPECT_EQ(count("additional_due_types"), 1);
  EXPECT_EQ(effects.events.size(), 2);  // the issuing only
}

TEST_F(AdditionalDuesRepositoryImplTest, WritesNeedTheManageFinancePermissionAndARefusalWritesNothing) {
  // Made before the member context is set, while the session still lets the fixture write.
  bookType = makeType(QStringLiteral("Book"));
  // An active member who may add payments, which is close to managing finances but not enough for
  // any of the writes below.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     {WorkspacePermission::addPayments}));
  const Failure refused = WorkspacePermissionFailure::instance();
  EXPECT_EQ(issueAs(issue("issue-1", {"s1"})).error(), refused);
  EXPECT_EQ(repository->createType(AdditionalDueType{.name = "Trip"}).error(), refused);
  EXPECT_EQ(repository->updateType(AdditionalDueType{.id = bookType, .name = "Trip"}).error(), refused);
  EXPECT_EQ(repository->setTypeActive(bookType, false).error(), refused);
  EXPECT_EQ(repository->deleteTypeIfUnused(bookType).error(), refused);
  // Refused as well, so a missing permission cannot be got round by issuing under a new name.
  EXPECT_EQ(repository->resolveOrCreateTypeByName(10, "EGP", "Trip").error(), refused);
  // Name and state are as they were, so the refused update and switch-off left no trace, and no
  // "Trip" was added.
  EXPECT_EQ(testing::rowsOf(c(), "SELECT name, is_active FROM additional_due_types"), QStringList{"Book|1"});
  // Neither count can be negative, so a sum of zero means that both tables are empty.
  EXPECT_EQ(count("additional_due_issues") + count("billing_obligations"), 0);
  EXPECT_TRUE(effects.events.isEmpty());
  EXPECT_EQ(repository->getAllTypes()->size(), 1u);  // reads stay open

  // The same role and status with the other permission: the permission alone makes the difference.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     {WorkspacePermission::manageFinance}));
  EXPECT_TRUE(issueAs(issue("issue-1", {"s1"})).has_value());
}

TEST_F(AdditionalDuesRepositoryImplTest, BalancesCountLiveAllocationsNetOfReversals) {
  bookType = makeType(QStringLiteral("Book"));
  ASSERT_TRUE(issueAs(issue("partly-paid", {"s1"}, 300)).has_value());
  ASSERT_TRUE(issueAs(issue("exempt", {"s1"}, 100)).has_value());
  ASSERT_TRUE(issueAs(issue("free", {"s1"}, 0)).has_value());
  ASSERT_TRUE(issueAs(issue("deleted-payment", {"s1"}, 50)).has_value());
  const QString partly = dueOf("partly-paid", "s1");
  // The exemption is set directly on the obligation, as the request has no field for it here.
  c().execute("UPDATE billing_obligations SET exemption_snapshot = 1 WHERE id = ?", {dueOf("exempt", "s1")});

  // Pays 200 of the 300. With the 50 taken back below, 200 - 50 = 150 counts as paid and 150
  // remains.
  pay("p1", 200, {{partly, 200}});
  reverseAllocation(allocationId("p1", partly), 50, "r1");  // a refund taken back from the due
  pay("p2", 50, {{dueOf("deleted-payment", "s1"), 50}});
  // The payment's allocation stays in place and just the payment is marked deleted. The due has to
  // look as if the 50 had not been paid.
  c().execute("UPDATE payments SET is_deleted = 1 WHERE id = 'p2'");

  const auto result = GetStudentAdditionalDues(*repository, *billingRepository, clock.fn()).call("s1");
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->currency, "EGP");
  ASSERT_EQ(result->dues.size(), 4u);
  QStringList balances;
  for (const auto& view : result->dues) {
    const ObligationBalance& b = view.balance;
    // The balances come from another repository than the assignments, so this checks that each one
    // was joined to its own due.
    EXPECT_EQ(b.obligationId, view.assignment.obligationId);
    balances << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(view.assignment.issueId)
                    .arg(b.amount)
                    .arg(b.paid)
                    .arg(b.remaining)
                    .arg(static_cast<int>(b.status));
  }
  // Sorted by text, which puts the rows in the order of their issue ids, whatever order the query
  // gave.
  balances.sort();
  const auto status = [](PaymentStatus s) { return QString::number(static_cast<int>(s)); };
  // Both due dates have passed, yet the partly paid due stays partial and the one with nothing
  // paid is overdue. The exempt due keeps its amount of 100 but has nothing remaining, and a due
  // of 0 counts as no due at all.
  EXPECT_EQ(balances, (QStringList{"deleted-payment|50|0|50|" + status(PaymentStatus::overdue),
                                   "exempt|100|0|0|" + status(PaymentStatus::exempt),
                                   "free|0|0|0|" + status(PaymentStatus::noDue),
                                   "partly-paid|300|150|150|" + status(PaymentStatus::partial)}));
  // The deleted payment's allocation is left out. The reversed one stays, with the 50 beside it
  // rather than taken off.
  ASSERT_EQ(result->allocations.size(), 1u);
  EXPECT_EQ(result->allocations.front().reversedAmount, 50);

  const auto none = GetStudentAdditionalDues(*repository, *billingRepository, clock.fn()).call("s2");
  // A student without dues gets an empty result with default values, not a failure.
  EXPECT_EQ(*none, StudentAdditionalDuesResult{});
}

}  // namespace
}  // namespace quorvi
