/*
 * Pins the texts under which the finance enums are stored, the mapping of a billing due between
 * its table row, domain object and write companion, and the rules that give a due its period.
 * Reading accepts several spellings and falls back for unknown ones, while writing uses one
 * spelling per value, so a due that is read and written again may change its text but not its
 * meaning. The mapper tests start from one fully filled row and blank or replace single columns.
 */
#include "core/database/tables/ledger_tables.h"
#include "features/finance/domain/entities/finance_enums.h"
#include "features/finance/domain/entities/finance_period.h"
#include "features/finance/domain/mappers/billing_obligation_mappers.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// Pairs a stored text with the value it must read as. The text is UTF-16, so the same literal goes
// to fromStorage and into the failure message.
template <class E>
struct StorageCase {
  const char16_t* text;
  E expected;
};

TEST(FinanceEnumsTest, EveryFinanceCategoryStringReadsAsTheTableSays) {
  // Reading is many to one: seven words mean tuition and three mean book. Case matters, as
  // "Tuition" shows by landing on other together with the empty text.
  const StorageCase<FinanceCategory> cases[] = {
      {u"tuition", FinanceCategory::tuition},          {u"subscription", FinanceCategory::tuition},
      {u"monthly_fee", FinanceCategory::tuition},      {u"session", FinanceCategory::tuition},
      {u"per_session", FinanceCategory::tuition},      {u"private_session", FinanceCategory::tuition},
      {u"package", FinanceCategory::tuition},          {u"book", FinanceCategory::book},
      {u"books", FinanceCategory::book},               {u"notebook", FinanceCategory::book},
      {u"exam", FinanceCategory::exam},                {u"registration", FinanceCategory::registration},
      {u"registration_fee", FinanceCategory::registration}, {u"materials", FinanceCategory::materials},
      {u"review", FinanceCategory::review},            {u"other", FinanceCategory::other},
      {u"Tuition", FinanceCategory::other},            {u"", FinanceCategory::other},
  };
  for (const auto& c : cases) EXPECT_EQ(fromStorage<FinanceCategory>(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(FinanceEnumsTest, EveryPaymentCategoryStringReadsAsTheTableSays) {
  // The same words read differently for a payment than for a due: "session" has its own value here
  // but is tuition above, and "registration" is other while "registration_fee" isn't. The two
  // tables can't be merged.
  const StorageCase<PaymentCategory> cases[] = {
      {u"subscription", PaymentCategory::subscription}, {u"monthly_fee", PaymentCategory::subscription},
      {u"tuition", PaymentCategory::subscription},      {u"session", PaymentCategory::session},
      {u"per_session", PaymentCategory::session},       {u"private_session", PaymentCategory::privateSession},
      {u"review", PaymentCategory::review},             {u"notebook", PaymentCategory::notebook},
      {u"book", PaymentCategory::notebook},             {u"books", PaymentCategory::notebook},
      {u"exam", PaymentCategory::exam},                 {u"registration_fee", PaymentCategory::registrationFee},
      {u"registration", PaymentCategory::other},        {u"materials", PaymentCategory::other},
      {u"package", PaymentCategory::package},           {u"other", PaymentCategory::other},
      {u"", PaymentCategory::other},
  };
  for (const auto& c : cases) EXPECT_EQ(fromStorage<PaymentCategory>(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(FinanceEnumsTest, BillingModeSourceTypeAndLifecycleStringsAndTheirFallbacks) {
  // An unknown mode such as "weekly" reads as perSession. "package" and "specific_sessions" are
  // second spellings of the prepaid and postpaid modes.
  const StorageCase<BillingMode> modes[] = {
      {u"monthly", BillingMode::monthly},
      {u"per_session", BillingMode::perSession},
      {u"weekly", BillingMode::perSession},
      {u"", BillingMode::perSession},
      {u"prepaid_session_package", BillingMode::prepaidSessionPackage},
      {u"package", BillingMode::prepaidSessionPackage},
      {u"postpaid_session_cycle", BillingMode::postpaidSessionCycle},
      {u"specific_sessions", BillingMode::postpaidSessionCycle},
  };
  for (const auto& c : modes) EXPECT_EQ(fromStorage<BillingMode>(c.text), c.expected);
  // The fallback for an unknown source, here "lesson", is manualCharge.
  const StorageCase<BillingSourceType> sources[] = {
      {u"monthly_period", BillingSourceType::monthlyPeriod}, {u"session", BillingSourceType::session},
      {u"package", BillingSourceType::package},              {u"cycle", BillingSourceType::cycle},
      {u"additional_due", BillingSourceType::additionalDue}, {u"manual_charge", BillingSourceType::manualCharge},
      {u"lesson", BillingSourceType::manualCharge},
  };
  for (const auto& c : sources) EXPECT_EQ(fromStorage<BillingSourceType>(c.text), c.expected);
  // Text that isn't recognised counts as due, so a misspelt lifecycle doesn't take a due out as
  // upcoming or cancelled.
  const StorageCase<BillingObligationLifecycle> lifecycles[] = {
      {u"upcoming", BillingObligationLifecycle::upcoming}, {u"cancelled", BillingObligationLifecycle::cancelled},
      {u"due", BillingObligationLifecycle::due},           {u"DUE", BillingObligationLifecycle::due},
      {u"", BillingObligationLifecycle::due},
  };
  for (const auto& c : lifecycles) EXPECT_EQ(fromStorage<BillingObligationLifecycle>(c.text), c.expected);
}

TEST(FinanceEnumsTest, WrittenFormsReadBackAsTheirOwnValue) {
  // The loop relies on other being the last enumerator; a value placed after it would go untested.
  // Since reading folds several words together, this makes sure that the word chosen for writing
  // leads back to the same value.
  for (int i = 0; i <= static_cast<int>(FinanceCategory::other); ++i) {
    const auto v = static_cast<FinanceCategory>(i);
    EXPECT_EQ(fromStorage<FinanceCategory>(toStorage(v)), v);
  }
  for (int i = 0; i <= static_cast<int>(PaymentCategory::other); ++i) {
    const auto v = static_cast<PaymentCategory>(i);
    EXPECT_EQ(fromStorage<PaymentCategory>(toStorage(v)), v);
  }
  // Stored rows hold these exact words. The round trip above would still pass if reading and
  // writing changed together, so the texts are pinned as well.
  EXPECT_EQ(toStorage(BillingMode::prepaidSessionPackage), u"prepaid_session_package");
  EXPECT_EQ(toStorage(BillingMode::postpaidSessionCycle), u"postpaid_session_cycle");
  EXPECT_EQ(toStorage(PaymentCategory::registrationFee), u"registration_fee");
  EXPECT_EQ(toStorage(BillingSourceType::additionalDue), u"additional_due");
  // Discount types have no fallback: an absent or unknown text, "Fixed" with a capital included,
  // gives no type at all.
  EXPECT_EQ(discountTypeFromStorage(QStringLiteral("percentage")), BillingDiscountType::percentage);
  EXPECT_EQ(discountTypeFromStorage(QStringLiteral("fixed")), BillingDiscountType::fixed);
  EXPECT_EQ(discountTypeFromStorage(QStringLiteral("Fixed")), std::nullopt);
  EXPECT_EQ(discountTypeFromStorage(std::nullopt), std::nullopt);
  EXPECT_TRUE(isCurrentLesson(PaymentCategory::privateSession));
  EXPECT_FALSE(isCurrentLesson(PaymentCategory::package));
  EXPECT_EQ(paymentMethodLabel(QStringLiteral("vodafone"), false), u"Vodafone Cash");
  // "card" has no label of its own and gets the general Arabic wording for "not specified".
  EXPECT_EQ(paymentMethodLabel(QStringLiteral("card"), true), u"غير محدد");
}

// A row with every column set to something other than its default.
BillingObligationRow fullFinanceRow() {
  BillingObligationRow r;
  // Every date column below gets a different offset from this instant, so two columns swapped in a
  // mapper show up as a mismatch.
  const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'770'000'000);
  r.id = QStringLiteral("o1");
  r.studentId = QStringLiteral("s1");
  r.groupId = QStringLiteral("g1");
  r.sessionId = QStringLiteral("l1");
  r.billingCycleIndex = 3;
  r.category = QStringLiteral("tuition");
  r.billingMode = QStringLiteral("postpaid_session_cycle");
  r.sourceType = QStringLiteral("cycle");
  r.sourceId = QStringLiteral("series-1");
  r.unitCountSnapshot = 4;
  r.billingRateSnapshot = 150;
  r.totalEligibleSessionsSnapshot = 8;
  r.studentEligibleSessionsSnapshot = 6;
  r.enrollmentDateSnapshot = t0.addDays(-3);
  r.prorationModeSnapshot = QStringLiteral("full_month");
  r.description = obligation_description_key::sessionCycle;
  // 4 units at 150 make 600, and 10 percent off gives 540. The row is marked exempt all the same:
  // the mappers copy the columns and don't check them against each other.
  r.originalAmount = 600;
  r.adjustedAmount = 540;
  r.currency = QStringLiteral("USD");
  r.targetMonth = 3;
  r.targetYear = 2026;
  r.dueDate = t0;
  r.discountTypeSnapshot = QStringLiteral("percentage");
  r.discountValueSnapshot = 10;
  r.exemptionSnapshot = true;
  r.lifecycle = QStringLiteral("upcoming");
  r.startedAt = t0.addDays(1);
  r.becameDueAt = t0.addDays(2);
  r.completedAt = t0.addDays(3);
  r.createdAt = t0.addDays(-10);
  r.updatedAt = t0.addDays(-9);
  r.isDeleted = true;
  r.workspaceId = QStringLiteral("w1");
  r.lastModifiedByUserId = QStringLiteral("u1");
  return r;
}

TEST(BillingObligationRowMapperTest, AllThirtyOneFieldsSurviveARoundTrip) {
  const BillingObligationRow row = fullFinanceRow();
  const BillingObligation due = BillingObligationRowMapper::toDomain(row);
  EXPECT_EQ(due.billingMode, BillingMode::postpaidSessionCycle);
  EXPECT_EQ(due.sourceType, BillingSourceType::cycle);
  EXPECT_EQ(due.lifecycle, BillingObligationLifecycle::upcoming);

  // The expected companion is made straight from the row, without passing through the domain
  // object. The three columns the domain mapper leaves out are set to absent, which is different
  // from writing null.
  BillingObligationsCompanion expected = toCompanion(row);
  expected.isDeleted = Value<bool>::absent();
  expected.workspaceId = Value<std::optional<QString>>::absent();
  expected.lastModifiedByUserId = Value<std::optional<QString>>::absent();
  EXPECT_EQ(BillingObligationDomainMapper::toCompanion(due), expected);
}

TEST(BillingObligationRowMapperTest, NullColumnsAreWrittenAsExplicitNullsAndOldSpellingsAsToday) {
  BillingObligationRow row = fullFinanceRow();
  row.groupId = std::nullopt;
  // These are second spellings: "package" and "monthly_fee" are read and then written back as
  // "prepaid_session_package" and "tuition".
  row.billingMode = QStringLiteral("package");
  row.category = QStringLiteral("monthly_fee");
  row.dueDate = std::nullopt;
  const auto companion = BillingObligationDomainMapper::toCompanion(BillingObligationRowMapper::toDomain(row));
  // Present with no value means that null is written. Were the field absent, clearing a group on
  // the due would not reach the table.
  EXPECT_TRUE(companion.groupId.present());
  EXPECT_EQ(companion.groupId.value(), std::nullopt);
  EXPECT_TRUE(companion.dueDate.present());
  EXPECT_EQ(companion.billingMode.value(), std::optional<QString>(QStringLiteral("prepaid_session_package")));
  EXPECT_EQ(companion.category.value(), u"tuition");

  // A null mode stays null in the domain object and doesn't take the perSession fallback that
  // unknown text gets. It, too, is written as an explicit null.
  row.billingMode = std::nullopt;
  EXPECT_EQ(BillingObligationRowMapper::toDomain(row).billingMode, std::nullopt);
  EXPECT_TRUE(BillingObligationDomainMapper::toCompanion(BillingObligationRowMapper::toDomain(row)).billingMode.present());
}

TEST(FinancePeriodTest, OrderAndPeriodOfADue) {
  // The year is compared first, so December 2025 comes before January 2026 although 12 is greater
  // than 1.
  EXPECT_LT((FinancePeriod{2025, 12}), (FinancePeriod{2026, 1}));
  EXPECT_EQ((FinancePeriod{2026, 3}).compareTo(FinancePeriod{2026, 3}), 0);
  // Equal periods have to hash alike, or a QHash keyed by period would miss its entries.
  EXPECT_EQ(qHash(FinancePeriod{2026, 3}), qHash(FinancePeriod{2026, 3}));

  BillingObligation due;
  due.id = QStringLiteral("o9");
  // A target month without a year isn't a period, so the due date decides and gives February. Once
  // the year is set, the target wins over the date and gives April.
  due.targetMonth = 4;
  due.dueDate = QDateTime(QDate(2026, 2, 28), QTime(23, 30));
  EXPECT_EQ(FinancePeriod::fromObligation(due), (FinancePeriod{2026, 2}));
  due.targetYear = 2026;
  EXPECT_EQ(FinancePeriod::fromObligation(due), (FinancePeriod{2026, 4}));
  // With neither a full target nor a due date, tryFromObligation returns nothing, while
  // fromObligation throws.
  due.targetMonth = std::nullopt;
  due.dueDate = std::nullopt;
  EXPECT_EQ(FinancePeriod::tryFromObligation(due), std::nullopt);
  // The exception is caught by hand to check its fields: it carries the id of the due, o9, so that
  // the faulty record can be found. ADD_FAILURE covers the case where nothing is thrown.
  try {
    (void)FinancePeriod::fromObligation(due);
    ADD_FAILURE() << "no error";
  } catch (const FinancePeriodArgumentError& e) {
    EXPECT_EQ(e.argumentName(), u"obligation");
    EXPECT_EQ(e.value(), u"o9");
    EXPECT_STREQ(e.what(), "The obligation has no billing period or due date.");
  }
}

}  // namespace
}  // namespace quorvi
