/*
 * Checks how students, their finance lines, open dues and credits are combined into the cards of
 * the teacher's payment screen, and how open dues become quick payment drafts. Cards are split by
 * student and currency, drafts by group and currency, so amounts in different currencies are not
 * added together. The helpers build dues, credits and lines with matching ids, since the builders
 * join these records by student and currency. Both builders also accept a null workspace snapshot.
 */
#include "features/finance/presentation/bloc/quick_payment_group_draft_builder.h"
#include "features/finance/presentation/bloc/teacher_payment_student.h"

#include "features/finance/domain/entities/finance_workspace_snapshot.h"
#include "features/groups/domain/student_group.h"
#include "payments_core_fakes.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// Every due targets March 2025 and has a session id made from its own id, such as "session-a-one".
// The draft tests use this to see whether a draft still points to a single due.
WorkspaceObligation paymentStudentsDue(const QString& id, const QString& student, const QString& currency,
                                       qint64 remaining, FinanceCategory category = FinanceCategory::tuition,
                                       std::optional<QString> group = std::nullopt, int createdDay = 1,
                                       PaymentStatus status = PaymentStatus::pending) {
  WorkspaceObligation due;
  due.obligation.id = id;
  due.obligation.studentId = student;
  due.obligation.currency = currency;
  due.obligation.category = category;
  due.obligation.groupId = std::move(group);
  due.obligation.sourceType = BillingSourceType::monthlyPeriod;
  due.obligation.createdAt = QDate(2025, 3, createdDay).startOfDay();
  due.obligation.targetMonth = 3;
  due.obligation.targetYear = 2025;
  due.obligation.sessionId = QStringLiteral("session-") + id;
  due.balance.obligationId = id;
  // Amount and remaining are equal, so the due is wholly open. A remaining of 0 stands for a
  // settled due.
  due.balance.amount = remaining;
  due.balance.remaining = remaining;
  due.balance.status = status;
  return due;
}

// The payment id joins student and currency, as in "s1EGP", so a student's credits in two
// currencies have different ids.
WorkspaceCredit paymentStudentsCredit(const QString& student, const QString& currency, qint64 credit) {
  WorkspaceCredit c;
  c.paymentId = student + currency;
  c.studentId = student;
  c.currency = currency;
  c.credit = credit;
  return c;
}

// Remaining is derived, 500 due and 300 paid giving 200, but the status is taken as passed. The
// caller has to choose one that suits the amounts.
FinanceStudentRow paymentStudentsLine(const Student& student, const QString& currency, qint64 due, qint64 paid,
                                      PaymentStatus status) {
  FinanceStudentRow line;
  line.student = student;
  line.studentId = student.id;
  line.currency = currency;
  line.amount = due;
  line.paid = paid;
  line.remaining = due - paid;
  line.status = status;
  return line;
}

TEST(TeacherPaymentStudentTest, AStudentInTwoCurrenciesGivesOneItemPerCurrency) {
  const Student omar = testing::paymentsCoreStudent(QStringLiteral("s1"), QStringLiteral("Omar"));
  const Student alone = testing::paymentsCoreStudent(QStringLiteral("s2"), QStringLiteral("adam"), QString());
  FinanceWorkspaceSnapshot workspace;
  // The remaining amounts agree with the lines below: 500 - 300 = 200 in EGP and 50 - 35 = 15 in
  // USD. The USD due is a book and overdue, the EGP due is pending tuition.
  workspace.outstanding = {paymentStudentsDue(QStringLiteral("d1"), QStringLiteral("s1"), QStringLiteral("EGP"), 200),
                           paymentStudentsDue(QStringLiteral("d2"), QStringLiteral("s1"), QStringLiteral("USD"), 15,
                                              FinanceCategory::book, std::nullopt, 1, PaymentStatus::overdue)};
  workspace.credits = {paymentStudentsCredit(QStringLiteral("s1"), QStringLiteral("EGP"), 40),
                       paymentStudentsCredit(QStringLiteral("s1"), QStringLiteral("USD"), 3)};
  std::vector<FinanceStudentRow> lines{
      paymentStudentsLine(omar, QStringLiteral("EGP"), 500, 300, PaymentStatus::partial),
      paymentStudentsLine(omar, QStringLiteral("USD"), 50, 35, PaymentStatus::partial)};
  // The student's earlier arrears (base currency) stand on both of his lines.
  lines[0].previousArrears = 700;
  lines[1].previousArrears = 700;

  // The base currency is SAR, which neither of Omar's lines uses, so SAR on a card can only come
  // from the fallback.
  const auto items =
      TeacherPaymentStudent::build(QStringLiteral("SAR"), {}, lines, {omar, alone}, &workspace);
  ASSERT_EQ(items.size(), 3u);
  // Ordered by lower-cased name: "adam" before "Omar".
  EXPECT_EQ(items[0].student.id, u"s2");
  EXPECT_EQ(items[0].currency, u"SAR");  // no line, no currency of his own: the base
  EXPECT_EQ(items[0].status, PaymentStatus::noDue);

  const auto& egp = items[1];
  EXPECT_EQ(egp.currency, u"EGP");
  // Comes from the line. The open due of 200 is already part of the 500, and adding it again would
  // give 700.
  EXPECT_EQ(egp.totalDue, 500);
  EXPECT_EQ(egp.remaining, 200);
  // Credit stays within its currency: 40 here and 3 on the USD card, not a sum of 43.
  EXPECT_EQ(egp.credit, 40);
  // The open due in this currency is tuition, which does not count as an additional due.
  EXPECT_EQ(egp.additionalDuesRemaining, 0);
  EXPECT_EQ(egp.status, PaymentStatus::partial);
  // Both lines carry 700, but they describe the same arrears. One card keeps the amount and the
  // other shows 0, so a sum over the cards gives 700 and not 1400.
  EXPECT_EQ(egp.previousArrears, 700);
  const auto& usd = items[2];
  EXPECT_EQ(usd.currency, u"USD");
  EXPECT_EQ(usd.totalDue, 50);
  EXPECT_EQ(usd.credit, 3);
  // This is the book due, the one open due outside tuition.
  EXPECT_EQ(usd.additionalDuesRemaining, 15);
  // The line itself says partial, but the overdue due behind it takes precedence. On the EGP card
  // the due is merely pending and the line's status stands.
  EXPECT_EQ(usd.status, PaymentStatus::overdue);
  EXPECT_EQ(usd.previousArrears, 0);  // counted once, not once per currency
}

TEST(TeacherPaymentStudentTest, TheCardNamesTheGroupsThatIssuedTheOpenDues) {
  // Moved from "Old" to "New" with billing from the next period: the
  // month's due is still the old group's.
  Student moved = testing::paymentsCoreStudent(QStringLiteral("s1"), QStringLiteral("Omar"));
  // Membership names the new group alone, so "Old" on a card can only come from the dues.
  moved.groupIds = {QStringLiteral("g-new")};
  std::vector<StudentGroup> groups(2);
  groups[0].id = QStringLiteral("g-old");
  groups[0].name = QStringLiteral("Old");
  groups[1].id = QStringLiteral("g-new");
  groups[1].name = QStringLiteral("New");
  const auto due = [](const QString& id, const QString& group, const QString& currency = QStringLiteral("EGP")) {
    return paymentStudentsDue(id, QStringLiteral("s1"), currency, 200, FinanceCategory::tuition, group);
  };
  struct Case {
    const char* name;
    std::vector<WorkspaceObligation> open;
    QString label;
  };
  // The label lists each issuing group once: dues of g-old, g-new and g-old give "Old / New". When
  // no due leads to a known group, the student's present group is used, so the card does not lose
  // its label.
  const Case cases[] = {
      {"only the old group's due is open", {due("d1", "g-old")}, "Old"},
      {"dues of both groups", {due("d1", "g-old"), due("d2", "g-new"), due("d3", "g-old")}, "Old / New"},
      {"nothing open: the student's group", {}, "New"},
      {"a due of a group no longer known", {due("d1", "g-gone")}, "New"},
  };
  for (const Case& c : cases) {
    FinanceWorkspaceSnapshot workspace;
    workspace.outstanding = c.open;
    const auto items = TeacherPaymentStudent::build(
        QStringLiteral("EGP"), groups, {paymentStudentsLine(moved, QStringLiteral("EGP"), 200, 0, PaymentStatus::pending)},
        {moved}, &workspace);
    ASSERT_EQ(items.size(), 1u) << c.name;
    EXPECT_EQ(items[0].groupLabel(), std::optional<QString>(c.label)) << c.name;
    // Read from the student's membership, so it remains "New" whichever groups issued the dues.
    EXPECT_EQ(items[0].primaryGroupName(), std::optional<QString>(QStringLiteral("New"))) << c.name;
  }
  // Each currency's line names its own dues' groups.
  FinanceWorkspaceSnapshot two;
  two.outstanding = {due("d1", "g-old"), due("d2", "g-new", QStringLiteral("USD"))};
  // No lines are passed. The currencies of the open dues alone are enough to give the student one
  // card in EGP and one in USD.
  const auto items = TeacherPaymentStudent::build(QStringLiteral("EGP"), groups, {}, {moved}, &two);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].groupLabel(), std::optional<QString>(QStringLiteral("Old")));
  EXPECT_EQ(items[1].groupLabel(), std::optional<QString>(QStringLiteral("New")));
}

TEST(TeacherPaymentStudentTest, WithoutLinesTheOwnCurrencyAndNoDue) {
  const Student s = testing::paymentsCoreStudent(QStringLiteral("s1"), QStringLiteral("Laila"), QStringLiteral("AED"));
  // The student's own currency is preferred to the base: AED is kept although the base is EGP. The
  // missing snapshot counts as nothing owed.
  const auto items = TeacherPaymentStudent::build(QStringLiteral("EGP"), {}, {}, {s}, nullptr);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].currency, u"AED");
  EXPECT_EQ(items[0].status, PaymentStatus::noDue);
  EXPECT_FALSE(items[0].hasPayableAmount());
}

TEST(TeacherPaymentStudentTest, DisplayStatusShowsCreditOnlyWithNothingToPay) {
  TeacherPaymentStudent item;
  item.status = PaymentStatus::paid;
  // With nothing left to pay, a credit of 20 turns "paid" into "credit". One unit of additional
  // dues is enough to bring back the item's own status, so open dues are not hidden behind a
  // credit.
  item.credit = 20;
  EXPECT_EQ(item.displayStatus(), PaymentStatus::credit);
  item.additionalDuesRemaining = 1;
  EXPECT_EQ(item.displayStatus(), PaymentStatus::paid);
}

TEST(TeacherPaymentStudentTest, MatchesFilters) {
  Student individual = testing::paymentsCoreStudent(QStringLiteral("s1"), QStringLiteral("Sara Ali"));
  individual.enrollmentType = QStringLiteral("individual");
  individual.paymentType = QStringLiteral("monthly");
  individual.phone = QStringLiteral("+20 100 555");
  individual.code = QStringLiteral("ST-42");
  Student member = testing::paymentsCoreStudent(QStringLiteral("s2"), QStringLiteral("Hany"));
  member.enrollmentType = QStringLiteral("group");
  member.groupIds = {QStringLiteral("g1")};
  StudentGroup online;
  online.id = QStringLiteral("g1");
  online.name = QStringLiteral("Online");
  online.groupType = QStringLiteral("online");
  // The member has no payment type set in this test; the group's type is what the billing filter
  // matches for him.
  online.paymentType = QStringLiteral("per_session");
  const auto items = TeacherPaymentStudent::build(QStringLiteral("EGP"), {online}, {}, {individual, member}, nullptr);
  // The items are sorted by name, so Hany comes first although the students were passed the other
  // way round. These references point into the vector, which has to stay alive and unchanged while
  // the cases use them.
  const TeacherPaymentStudent& hany = items[0];
  const TeacherPaymentStudent& sara = items[1];

  // An empty optional switches its filter off. The group type is a plain string, so its "no
  // filter" value is the word "all".
  struct Case {
    const TeacherPaymentStudent* item;
    QString query;
    std::optional<QString> billingMode;
    std::optional<QString> groupId;
    QString groupType;
    bool kept;
  };
  const QString all = QStringLiteral("all");
  // The filters are joined with "and": Hany is in g1, but that group is online, so asking for
  // "center" drops him. A query is trimmed first, so blanks alone match everyone and " st-4 "
  // finds the code ST-42. "private_student" matches no group's type here; it stands for an
  // individual student without a group.
  const Case cases[] = {
      {&sara, QStringLiteral("   "), {}, {}, all, true},
      {&sara, QStringLiteral("555"), {}, {}, all, true},        // phone, as typed
      {&sara, QStringLiteral(" st-4 "), {}, {}, all, true},     // code, any case
      {&sara, QStringLiteral("SARA"), {}, {}, all, true},
      {&sara, QStringLiteral("zz"), {}, {}, all, false},
      {&sara, {}, {}, {}, QStringLiteral("private_student"), true},  // individual in no group
      {&hany, {}, {}, {}, QStringLiteral("private_student"), false},
      {&hany, {}, {}, {}, QStringLiteral("online"), true},
      {&sara, {}, QStringLiteral("monthly"), {}, all, true},  // his own payment type
      {&hany, {}, QStringLiteral("monthly"), {}, all, false},
      {&hany, {}, QStringLiteral("per_session"), {}, all, true},
      {&hany, {}, {}, QStringLiteral("g1"), all, true},
      {&hany, {}, {}, QStringLiteral("g1"), QStringLiteral("center"), false},
      {&sara, {}, {}, QStringLiteral("g1"), all, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.item->matchesFilters(c.query, c.billingMode, c.groupId, c.groupType), c.kept)
        << c.item->student.name.toStdString() << " q=" << c.query.toStdString()
        << " type=" << c.groupType.toStdString();
  }
}

TEST(QuickPaymentGroupDraftBuilderTest, DraftsPerGroupAndCurrencyOldestFirst) {
  const Student s = testing::paymentsCoreStudent(QStringLiteral("s1"), QStringLiteral("Omar"));
  FinanceWorkspaceSnapshot workspace;
  // Belongs to group gB and is in EGP like the two dues of 200 and 300, so counting it by mistake
  // would show as 580 instead of 500.
  auto manual = paymentStudentsDue(QStringLiteral("m"), QStringLiteral("s1"), QStringLiteral("EGP"), 80,
                                   FinanceCategory::other, QStringLiteral("gB"));
  manual.obligation.sourceType = BillingSourceType::manualCharge;
  // Three of the seven dues give no draft: the settled one, the one of student s9 and the manual
  // charge. The other four form three drafts: gA in EGP with 150, gB in EGP with 300 + 200, and gB
  // in USD with 25. The newer EGP due of gB is listed before the older one, so the sorting by date
  // is really tested.
  workspace.outstanding = {
      paymentStudentsDue(QStringLiteral("b-new"), QStringLiteral("s1"), QStringLiteral("EGP"), 300,
                         FinanceCategory::tuition, QStringLiteral("gB"), 20),
      paymentStudentsDue(QStringLiteral("b-old"), QStringLiteral("s1"), QStringLiteral("EGP"), 200,
                         FinanceCategory::tuition, QStringLiteral("gB"), 2),
      paymentStudentsDue(QStringLiteral("b-usd"), QStringLiteral("s1"), QStringLiteral("USD"), 25,
                         FinanceCategory::tuition, QStringLiteral("gB"), 3),
      paymentStudentsDue(QStringLiteral("a-one"), QStringLiteral("s1"), QStringLiteral("EGP"), 150,
                         FinanceCategory::tuition, QStringLiteral("gA"), 4),
      paymentStudentsDue(QStringLiteral("paid"), QStringLiteral("s1"), QStringLiteral("EGP"), 0,
                         FinanceCategory::tuition, QStringLiteral("gA"), 1),
      paymentStudentsDue(QStringLiteral("other"), QStringLiteral("s9"), QStringLiteral("EGP"), 99),
      manual};
  const QMap<QString, QString> names{{QStringLiteral("gA"), QStringLiteral("Algebra")},
                                     {QStringLiteral("gB"), QStringLiteral("Biology")}};

  const auto drafts = QuickPaymentGroupDraftBuilder::build(names, s, &workspace);
  ASSERT_EQ(drafts.size(), 3u);
  EXPECT_EQ(drafts[0].groupName, QStringLiteral("Algebra"));
  EXPECT_EQ(drafts[0].amount, 150);
  EXPECT_EQ(drafts[0].sessionId, QStringLiteral("session-a-one"));  // one due: its session and month
  EXPECT_EQ(drafts[0].targetMonth, 3);

  // The two Biology drafts are picked by currency, so the test does not depend on which of them
  // comes first.
  const auto& egp = drafts[1].currency == u"EGP" ? drafts[1] : drafts[2];
  const auto& usd = drafts[1].currency == u"USD" ? drafts[1] : drafts[2];
  EXPECT_EQ(egp.groupName, QStringLiteral("Biology"));
  EXPECT_EQ(egp.amount, 500);
  // With several dues in a draft, its obligation id is that of the oldest: 2 March comes before 20
  // March.
  EXPECT_EQ(egp.obligationId, u"b-old");
  // The two dues belong to different sessions, so the draft names none. The month is left out as
  // well, although both dues target March 2025.
  EXPECT_FALSE(egp.sessionId);
  EXPECT_FALSE(egp.targetMonth);
  // The targets run from oldest to newest, each with its full remaining amount, and add up to the
  // draft's 500. This is the order in which a payment is to be spread over the dues.
  ASSERT_EQ(egp.targets.size(), 2u);
  EXPECT_EQ(egp.targets[0], (QuickPaymentAllocationTarget{QStringLiteral("b-old"), 200}));
  EXPECT_EQ(egp.targets[1], (QuickPaymentAllocationTarget{QStringLiteral("b-new"), 300}));
  EXPECT_EQ(usd.amount, 25);
  EXPECT_EQ(usd.currency, u"USD");
}

TEST(QuickPaymentGroupDraftBuilderTest, OnlyAManualChargeOrNoSnapshotGivesNoDraft) {
  const Student s = testing::paymentsCoreStudent(QStringLiteral("s1"), QStringLiteral("Omar"));
  FinanceWorkspaceSnapshot workspace;
  // The charge still has 80 open, so it is not left out for being settled.
  auto manual = paymentStudentsDue(QStringLiteral("m"), QStringLiteral("s1"), QStringLiteral("EGP"), 80);
  manual.obligation.sourceType = BillingSourceType::manualCharge;
  workspace.outstanding = {manual};
  EXPECT_TRUE(QuickPaymentGroupDraftBuilder::build({}, s, &workspace).empty());
  EXPECT_TRUE(QuickPaymentGroupDraftBuilder::build({}, s, nullptr).empty());
}

}  // namespace
}  // namespace quorvi
