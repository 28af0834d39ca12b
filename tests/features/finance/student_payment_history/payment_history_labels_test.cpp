/*
 * Checks the texts of the payment history: method names, the date line and the title, badge and
 * lines of a card, in English and partly in Arabic. Entries come from the shared fixtures and go
 * through cardTexts, which needs no widget, so the rules are tested on plain values. The card
 * cases are built from one another by copying and changing a field, so a change to an early one
 * reaches the later ones.
 */
#include "features/finance/presentation/labels/payment_labels.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_labels.h"
#include "l10n/app_localizations.h"
#include "payment_history_fixtures.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace payment_history_testing;

const AppLocalizations& english() { return **lookupAppLocalizations(QLocale(QLocale::English)); }
const AppLocalizations& arabic() { return **lookupAppLocalizations(QLocale(QLocale::Arabic)); }

// The history's own rule next to the payments workspace's exact one.
TEST(PaymentHistoryLabelsTest, TheHistoryReadsMethodsByWordsWhereTheWorkspaceMatchesExactly) {
  // The history ignores case and finds a word inside a longer text, so "Vodafone wallet" becomes
  // Vodafone Cash. Plain cash is stricter: "cash on delivery" stays as written. Unknown text is
  // shown trimmed and untranslated, and blank text counts as no method.
  const struct {
    std::optional<QString> method;
    const char* history;
    const char* workspace;
    const char* historyArabic;
  } cases[] = {
      {QStringLiteral("cash"), "Cash", "Cash", "نقدي"},
      {QStringLiteral("CASH"), "Cash", "Unspecified", "نقدي"},
      {QStringLiteral("vodafone_cash"), "Vodafone Cash", "Vodafone Cash", "فودافون كاش"},
      {QStringLiteral("Vodafone wallet"), "Vodafone Cash", "Unspecified", "فودافون كاش"},
      {QStringLiteral("e-Wallet"), "Vodafone Cash", "Unspecified", "فودافون كاش"},
      {QStringLiteral("instapay"), "InstaPay", "InstaPay", "إنستا باي"},
      {QStringLiteral("INSTA transfer"), "InstaPay", "Unspecified", "إنستا باي"},
      {QStringLiteral("bank_transfer"), "Bank transfer", "Bank transfer", "تحويل بنكي"},
      {QStringLiteral("  Cheque "), "Cheque", "Unspecified", "Cheque"},
      {QStringLiteral("cash on delivery"), "cash on delivery", "Unspecified", "cash on delivery"},
      {QStringLiteral("   "), "Recorded payment", "Unspecified", "دفعة مسجلة"},
      {std::nullopt, "Recorded payment", "Unspecified", "دفعة مسجلة"},
  };
  for (const auto& c : cases) {
    const std::string name = c.method ? c.method->toStdString() : "none";
    // Two different functions share this name: the history's takes the localizations first, the
    // workspace's takes the method first.
    EXPECT_EQ(payment_history::paymentMethodLabel(english(), c.method), QString::fromUtf8(c.history)) << name;
    EXPECT_EQ(payment_history::paymentMethodLabel(arabic(), c.method), QString::fromUtf8(c.historyArabic)) << name;
    EXPECT_EQ(paymentMethodLabel(c.method, english()), QString::fromUtf8(c.workspace)) << name;
  }
}

TEST(PaymentHistoryLabelsTest, WhenJoinsDateAndTimeWithTheLanguagesComma) {
  const QDateTime at(QDate(2026, 3, 5), QTime(14, 30));
  EXPECT_EQ(payment_history::paymentHistoryWhen(u"en", at), QStringLiteral("March 5, 2026, 2:30 PM"));
  // Only the Arabic comma is checked, not the whole text.
  EXPECT_TRUE(payment_history::paymentHistoryWhen(u"ar", at).contains(QStringLiteral("، "))) ;
}

TEST(PaymentHistoryLabelsTest, CardTitlesBadgesAndLines) {
  const QDateTime at = QDate(2026, 3, 10).startOfDay();
  const BillingObligation fee = historyDue("d1", BillingSourceType::manualCharge, 500);
  const BillingObligation book = historyDue("d2", BillingSourceType::manualCharge, 80);
  // The payment puts 200 on a due of 500 in each case; `onDue` is what the due has received from
  // all payments together. With 500 the due is settled and there is no partial badge, though this
  // payment covers only part of it. With 200 it is still open.
  const auto one = [&](qint64 onDue) { return historyAllocation("a1", fee, 200, onDue); };
  struct Case {
    const char* name;
    StudentPaymentHistoryEntry entry;
    const char* title;
    const char* badge;
    int lines;
    bool creditLine;
  };
  auto single = historyEntry("p1", 200, at);
  single.allocations = {one(500)};
  auto partial = single;
  partial.allocations = {one(200)};
  auto deletedPartial = partial;
  deletedPartial.isDeleted = true;
  auto multiple = historyEntry("p2", 280, at);
  // The two allocations add up to the payment, 200 + 80 = 280, and both dues are settled, so no
  // badge is expected.
  multiple.allocations = {one(500), historyAllocation("a2", book, 80, 80)};
  auto reversedOnly = historyEntry("p3", 200, at);
  // The whole 200 has been taken back, so the allocation is still listed but holds nothing. The
  // title must then speak of credit and not name the due.
  reversedOnly.allocations = {historyAllocation("a1", fee, 200, 0, 200)};
  auto reversedLegacy = reversedOnly;
  reversedLegacy.isLegacy = true;
  auto deletedDue = historyEntry("p4", 200, at);
  deletedDue.allocations = {historyAllocation("a9", std::nullopt, 200, 200)};
  deletedDue.isDeleted = true;
  auto withCredit = single;
  // 200 on the due and 100 left as credit make up the 300.
  withCredit.amount = 300;
  withCredit.credit = 100;
  // The lines block appears for several dues or when there is credit. A single due without credit
  // is already named by the title, so it has 0 lines; with credit it gets 1 line plus the credit
  // label.
  const Case cases[] = {
      {"one due paid in full", single, "Fee d1", "", 0, false},
      {"one due paid in part", partial, "Fee d1", "Partial payment", 0, false},
      {"deleted wins over partial", deletedPartial, "Fee d1", "Cancelled", 0, false},
      {"two dues", multiple, "Payment allocated to multiple dues", "", 2, false},
      {"all taken back", reversedOnly, "Unallocated credit", "", 0, false},
      {"legacy", reversedLegacy, "Allocation details are unavailable for this legacy payment", "", 0, false},
      {"deleted without a due", deletedDue, "Recorded payment", "Cancelled", 0, false},
      {"credit shows the lines block", withCredit, "Fee d1", "", 1, true},
  };
  for (const Case& c : cases) {
    const payment_history::CardTexts texts = payment_history::cardTexts(c.entry, {}, english());
    EXPECT_EQ(texts.title, QString::fromUtf8(c.title)) << c.name;
    EXPECT_EQ(texts.badge, QString::fromUtf8(c.badge)) << c.name;
    EXPECT_EQ(int(texts.lines.size()), c.lines) << c.name;
    EXPECT_EQ(!texts.creditLabel.isEmpty(), c.creditLine) << c.name;
  }
  EXPECT_EQ(payment_history::cardTexts(deletedPartial, {}, arabic()).badge, QStringLiteral("ملغاة"));
  EXPECT_EQ(payment_history::cardTexts(partial, {}, arabic()).badge, QStringLiteral("دفع جزئي"));
  // Lines follow the order of the allocations, so the second one is the due of 80.
  EXPECT_EQ(payment_history::cardTexts(multiple, {}, english()).lines[1],
            (payment_history::CardLine{QStringLiteral("Fee d2"), 80}));
}

TEST(PaymentHistoryLabelsTest, AnAllocationToADeletedDueHoldsNothingAndIsNeverPartial) {
  // The due is present and only 200 of its 500 is covered, which would count as partial. The
  // deleted flag alone has to override that.
  auto gone = historyAllocation("a1", historyDue("d1", BillingSourceType::monthlyPeriod), 200, 200);
  gone.isDeleted = true;
  EXPECT_EQ(gone.effectiveAmount(), 0);
  EXPECT_FALSE(payment_history::isPartialAllocation(gone));
}

}  // namespace
}  // namespace quorvi
