/*
 * Pins the words that finance screens show for methods, purposes, statuses, dues, allocations and
 * refused payments, in English and Arabic. The label tests mostly run a table of cases through one
 * function per language, with dues built by labelsDue and changed field by field. The refusal
 * tests walk every code from allPaymentRefusals, wrap it in a Failure and ask paymentRefusalText
 * for the sentence that fits the kind of write. A last test checks that the log keeps the code and
 * raw message which those sentences leave out.
 */
#include "features/finance/presentation/labels/finance_labels.h"
#include "features/finance/presentation/labels/payment_labels.h"
#include "features/finance/presentation/labels/payment_refusal_texts.h"

#include "features/finance/domain/entities/payment_refusal.h"
#include "features/finance/domain/entities/student_payment_history.h"
#include "l10n/app_localizations.h"
#include "payments_core_fakes.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace quorvi {
namespace {

using testing::paymentsCoreArabic;
using testing::paymentsCoreEnglish;

// The stored method is matched exactly, case included: "cash" is known but "Cash" is not. A null
// string, a missing value and an unknown one all end in the same "Unspecified" label, and the two
// Vodafone spellings share one label.
TEST(FinanceLabelsTest, PaymentMethodLabels) {
  struct Case {
    std::optional<QString> method;
    const char16_t* en;
    const char16_t* ar;
  };
  const Case cases[] = {
      {QStringLiteral("cash"), u"Cash", u"نقدي"},
      {QStringLiteral("instapay"), u"InstaPay", u"إنستا باي"},
      {QStringLiteral("vodafone_cash"), u"Vodafone Cash", u"فودافون كاش"},
      {QStringLiteral("vodafone"), u"Vodafone Cash", u"فودافون كاش"},
      {QStringLiteral("bank_transfer"), u"Bank transfer", u"تحويل بنكي"},
      {QStringLiteral("Cash"), u"Unspecified", u"غير محدد"},
      {QString(), u"Unspecified", u"غير محدد"},
      {std::nullopt, u"Unspecified", u"غير محدد"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(paymentMethodLabel(c.method, paymentsCoreEnglish()), QString::fromUtf16(c.en));
    EXPECT_EQ(paymentMethodLabel(c.method, paymentsCoreArabic()), QString::fromUtf16(c.ar));
  }
}

// The notes field changes its label with the category. Only "other" marks it with an asterisk
// instead of "(optional)", since the category name alone does not say what was paid for.
TEST(FinanceLabelsTest, PaymentPurposeLabelsAndNotes) {
  struct Case {
    PaymentCategory category;
    const char16_t* en;
    const char16_t* ar;
    const char16_t* notesEn;
  };
  const Case cases[] = {
      {PaymentCategory::subscription, u"Monthly subscription", u"اشتراك شهري", u"Notes (optional)"},
      {PaymentCategory::session, u"Session", u"حصة", u"Short description (optional)"},
      {PaymentCategory::privateSession, u"Private session", u"حصة برايفت", u"Short description (optional)"},
      {PaymentCategory::review, u"Review", u"مراجعة", u"Subject or topic (optional)"},
      {PaymentCategory::notebook, u"Notebook", u"مذكرة", u"Notebook name (optional)"},
      {PaymentCategory::exam, u"Exam", u"امتحان", u"Short description (optional)"},
      {PaymentCategory::registrationFee, u"Registration fee", u"رسوم تسجيل", u"Notes (optional)"},
      {PaymentCategory::package, u"Package", u"باقة", u"Notes (optional)"},
      {PaymentCategory::other, u"Other", u"أخرى", u"Payment description *"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PaymentCategoryUi::label(c.category, paymentsCoreEnglish()), QString::fromUtf16(c.en));
    EXPECT_EQ(PaymentCategoryUi::label(c.category, paymentsCoreArabic()), QString::fromUtf16(c.ar));
    EXPECT_EQ(PaymentCategoryUi::notesLabel(c.category, paymentsCoreEnglish()), QString::fromUtf16(c.notesEn));
    // Compares two booleans, so it fails both when "other" loses its hint and when another
    // category gains one.
    EXPECT_EQ(PaymentCategoryUi::notesHint(c.category, paymentsCoreEnglish()).has_value(),
              c.category == PaymentCategory::other);
  }
  EXPECT_EQ(PaymentCategoryUi::notesLabel(PaymentCategory::other, paymentsCoreArabic()), u"وصف الدفعة *");
}

TEST(FinanceLabelsTest, StatusAndCategoryLabels) {
  EXPECT_EQ(paymentStatusLabel(PaymentStatus::partial, paymentsCoreEnglish()), u"Partially paid");
  EXPECT_EQ(paymentStatusLabel(PaymentStatus::credit, paymentsCoreArabic()), u"رصيد لصالح الطالب");
  EXPECT_EQ(paymentStatusLabel(PaymentStatus::noDue, paymentsCoreArabic()), u"لا توجد مستحقات");
  EXPECT_EQ(localizedLabel(FinanceCategory::book, paymentsCoreEnglish()), u"Book / Material");
  EXPECT_EQ(localizedLabel(FinanceCategory::other, paymentsCoreArabic()), u"مدفوعات أخرى");
}

// Sets only the id and the description and leaves the rest at its defaults, so each test shows the
// fields its case depends on. The description is either a "finance." key to be translated or free
// text.
BillingObligation labelsDue(const QString& description) {
  BillingObligation due;
  due.id = QStringLiteral("d");
  due.description = description;
  return due;
}

TEST(FinanceLabelsTest, LocalizedDescriptions) {
  // The month format is passed in by the caller. This one gives "Mar 2025" for both languages,
  // which is why that English month name stands inside the Arabic expectations too.
  const FinanceMonthLabel month = [](const QDateTime& m) { return m.toString(QStringLiteral("MMM yyyy")); };
  auto monthly = labelsDue(QStringLiteral("finance.monthlyTuition"));
  monthly.targetMonth = 3;
  monthly.targetYear = 2025;
  auto monthlyNoYear = monthly;
  // A month without its year is not enough to name the period, so the label falls back to the
  // general "Monthly tuition".
  monthlyNoYear.targetYear.reset();
  auto cycle = labelsDue(QStringLiteral("finance.sessionCycle"));
  auto cycle3 = cycle;
  // The index is shown as stored, without adding one: 3 gives "Cycle 3". A cycle with no index
  // keeps the general wording.
  cycle3.billingCycleIndex = 3;
  struct Case {
    BillingObligation due;
    const char16_t* en;
    const char16_t* ar;
  };
  // The last row is free text and not a known key, so it must come back unchanged in both
  // languages.
  const Case cases[] = {
      {monthly, u"Subscription for Mar 2025", u"اشتراك شهر Mar 2025"},
      {monthlyNoYear, u"Monthly tuition", u"مصروف دروس شهري"},
      {labelsDue(QStringLiteral("finance.sessionTuition")), u"Session tuition", u"مصروف الحصة"},
      {labelsDue(QStringLiteral("finance.sessionPackage")), u"Prepaid session package", u"باقة حصص مدفوعة مقدمًا"},
      {cycle, u"Session billing cycle", u"دورة محاسبة الحصص"},
      {cycle3, u"Cycle 3", u"الدورة 3"},
      {labelsDue(QStringLiteral("رسوم الرحلة")), u"رسوم الرحلة", u"رسوم الرحلة"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(localizedDescription(c.due, paymentsCoreEnglish(), month), QString::fromUtf16(c.en));
    EXPECT_EQ(localizedDescription(c.due, paymentsCoreArabic(), month), QString::fromUtf16(c.ar));
  }
  auto session = labelsDue(QStringLiteral("finance.sessionTuition"));
  EXPECT_EQ(paymentTargetLabel(session, paymentsCoreEnglish()), u"Session tuition");  // no date: no " · "
  session.dueDate = QDate(2025, 3, 4).startOfDay();
  // Only the start is compared, which leaves the format of the date after the separator open.
  EXPECT_TRUE(paymentTargetLabel(session, paymentsCoreEnglish()).startsWith(u"Session tuition \u00B7 "));
  // The target month is already part of the monthly label, and with no due date set nothing is
  // appended after a separator.
  EXPECT_FALSE(paymentTargetLabel(monthly, paymentsCoreEnglish()).contains(u'\u00B7'));
}

TEST(FinanceLabelsTest, SourceLabelsAndAttribution) {
  auto grouped = labelsDue(QStringLiteral("finance.sessionTuition"));
  grouped.groupId = QStringLiteral("g1");
  grouped.category = FinanceCategory::tuition;
  // Same due without a group. The category stays tuition, so the group id alone makes the
  // difference between the labels below.
  auto privateDue = grouped;
  privateDue.groupId.reset();
  const QMap<QString, QString> names{{QStringLiteral("g1"), QStringLiteral("Physics")}};
  // The group's name is looked up by id in the map handed in. When the map has no entry, the label
  // falls back to the due's own description instead of showing the id; when the due has no group,
  // the map plays no part.
  EXPECT_EQ(localizedSourceLabel(grouped, paymentsCoreEnglish(), names), u"From group settings: Physics");
  EXPECT_EQ(localizedSourceLabel(grouped, paymentsCoreEnglish(), {}), u"Session tuition");
  EXPECT_EQ(localizedSourceLabel(privateDue, paymentsCoreArabic(), names), u"حساب مستقل (طالب فردي)");

  const QHash<QString, BillingObligation> dues{{QStringLiteral("d1"), grouped}};
  // Every allocation belongs to payment "p", the one asked about below, so the results turn on the
  // due ids and on what is left after reversal.
  const auto alloc = [](const QString& due, qint64 amount, qint64 reversed) {
    PaymentAllocation a;
    a.paymentId = QStringLiteral("p");
    a.obligationId = due;
    a.amount = amount;
    a.reversedAmount = reversed;
    return a;
  };
  // A payment is attributed to a due when its allocations agree on one: 50 and 20 both on d1 do.
  // Spread over d1 and d2 it belongs to neither alone, and with 50 of 50 reversed nothing is left
  // to attribute.
  EXPECT_TRUE(attributedObligation(QStringLiteral("p"), {alloc(QStringLiteral("d1"), 50, 0), alloc(QStringLiteral("d1"), 20, 0)}, dues));
  EXPECT_FALSE(attributedObligation(QStringLiteral("p"), {alloc(QStringLiteral("d1"), 50, 0), alloc(QStringLiteral("d2"), 20, 0)}, dues));
  EXPECT_FALSE(attributedObligation(QStringLiteral("p"), {alloc(QStringLiteral("d1"), 50, 50)}, dues));
}

// Resolves the line shown for each allocation of a payment. The wording follows the due's source
// type first, then the index, unit count, group and category; the formatters are fixed here so
// that dates read the same in both languages.
TEST(FinanceLabelsTest, AllocationDescriptions) {
  const FinanceMonthLabel month = [](const QDateTime& m) { return m.toString(QStringLiteral("MMM yyyy")); };
  const FinanceDateLabel date = [](const QDateTime& d) { return d.toString(QStringLiteral("d MMM")); };
  // An entry may carry no due at all, which is why the parameter is optional; the other fields of
  // the entry stay at their defaults.
  const auto entryOf = [](std::optional<BillingObligation> due) {
    StudentPaymentAllocationEntry e;
    e.obligation = std::move(due);
    return e;
  };
  BillingObligation cycle = labelsDue(QStringLiteral("finance.sessionCycle"));
  cycle.sourceType = BillingSourceType::cycle;
  cycle.billingCycleIndex = 2;
  // With the index this gives the range of sessions: cycle 2 of 8 starts at (2 - 1) * 8 + 1 = 9
  // and ends at 2 * 8 = 16.
  cycle.unitCountSnapshot = 8;
  BillingObligation cycleNoUnits = cycle;
  // Without a unit count no range can be worked out, so only "Cycle 2" is expected and not an
  // empty or backward range.
  cycleNoUnits.unitCountSnapshot = 0;
  BillingObligation session = labelsDue(QStringLiteral("finance.sessionTuition"));
  session.sourceType = BillingSourceType::session;
  session.dueDate = QDate(2025, 3, 4).startOfDay();
  BillingObligation groupSession = session;
  // The group id moves the wording from "Private session" to "Session on", and the group name
  // passed to the resolver is added at the end.
  groupSession.groupId = QStringLiteral("g");
  BillingObligation package = labelsDue(QStringLiteral("finance.sessionPackage"));
  package.sourceType = BillingSourceType::package;
  package.unitCountSnapshot = 4;
  BillingObligation package2 = package;
  // An index adds the package's number: "Package 2 • 4 sessions" in place of "Package of 4
  // sessions".
  package2.billingCycleIndex = 2;
  // This description is a key and not text to show, so the label comes from the category: "other"
  // gives "Additional fee" and exam gives "Exam".
  BillingObligation extra = labelsDue(QStringLiteral("finance.extra"));
  extra.sourceType = BillingSourceType::additionalDue;
  extra.category = FinanceCategory::other;
  BillingObligation exam = extra;
  exam.category = FinanceCategory::exam;
  BillingObligation own = extra;
  // A description typed by hand wins over the category label and is trimmed, so the expected text
  // is "Trip".
  own.description = QStringLiteral("  Trip  ");
  BillingObligation monthly = labelsDue(QStringLiteral("finance.monthlyTuition"));
  monthly.sourceType = BillingSourceType::monthlyPeriod;
  monthly.targetMonth = 3;
  monthly.targetYear = 2025;
  struct Case {
    std::optional<BillingObligation> due;
    // The group name is handed over separately from the due. A blank one, as in the row with three
    // spaces, counts as no name and adds no trailing separator; with the due missing, even
    // "Physics" is left out.
    std::optional<QString> group;
    const char16_t* en;
    const char16_t* ar;
  };
  const Case cases[] = {
      {std::nullopt, QStringLiteral("Physics"), u"The linked due is no longer available", u"المستحق المرتبط لم يعد متاحًا"},
      {cycle, std::nullopt, u"Cycle 2 • sessions 9 to 16", u"الدورة 2 • الحصص 9 إلى 16"},
      {cycleNoUnits, std::nullopt, u"Cycle 2", u"الدورة 2"},
      {session, std::nullopt, u"Private session • 4 Mar", u"حصة خاصة • 4 Mar"},
      {groupSession, QStringLiteral("Physics"), u"Session on 4 Mar • Physics", u"حصة 4 Mar • Physics"},
      {package, std::nullopt, u"Package of 4 sessions", u"باقة 4 حصص"},
      {package2, std::nullopt, u"Package 2 • 4 sessions", u"الباقة 2 • 4 حصص"},
      {extra, QStringLiteral("   "), u"Additional fee", u"رسوم إضافية"},
      {exam, std::nullopt, u"Exam", u"امتحان"},
      {own, std::nullopt, u"Trip", u"Trip"},
      {monthly, std::nullopt, u"Subscription for Mar 2025", u"اشتراك شهر Mar 2025"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PaymentAllocationDescriptionResolver::resolve(entryOf(c.due), date, c.group, paymentsCoreEnglish(), month),
              QString::fromUtf16(c.en));
    EXPECT_EQ(PaymentAllocationDescriptionResolver::resolve(entryOf(c.due), date, c.group, paymentsCoreArabic(), month),
              QString::fromUtf16(c.ar));
  }
}

// The result is dereferenced at once, so callers must pass a language that has localizations.
// These tests ask for Arabic and English only.
const AppLocalizations& refusalTextsIn(QLocale::Language language) {
  return **lookupAppLocalizations(QLocale(language));
}

// One Arabic letter is enough for true. Western digits and punctuation are not of that script and
// do not count, and an empty text gives false.
bool refusalTextHasArabicLetters(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

// Every code the ledger gives has a sentence of its own in both languages:
// Arabic words without Western digits, never the ledger's English text.
TEST(PaymentRefusalTextTest, EveryRefusalHasItsOwnSentenceInBothLanguages) {
  const AppLocalizations& ar = refusalTextsIn(QLocale::Arabic);
  const AppLocalizations& en = refusalTextsIn(QLocale::English);
  // Sets drop duplicates, and record and credit feed the same two. With 3 codes, the 6 insertions
  // must leave 3 sentences: two codes sharing one would leave 2, and one code worded differently
  // for credit would leave 4.
  QSet<QString> seenArabic;
  QSet<QString> seenEnglish;
  for (const PaymentRefusal code : allPaymentRefusals()) {
    const QString name = paymentRefusalName(code);
    // Adds the code's name to any failure below, which would otherwise not tell which pass of the
    // loop it came from.
    SCOPED_TRACE(name.toStdString());
    const Failure failure = paymentValidationRefusal(code, QStringLiteral("The ledger's own text."));
    for (const PaymentWrite write : {PaymentWrite::record, PaymentWrite::credit}) {
      const auto arabic = paymentRefusalText(failure, write, ar);
      const auto english = paymentRefusalText(failure, write, en);
      // Must stop the test here, because both optionals are dereferenced from the next line on.
      ASSERT_TRUE(arabic && english);
      EXPECT_TRUE(refusalTextHasArabicLetters(*arabic)) << arabic->toStdString();
      // Latin letters are refused as well as digits, so an untranslated word or a code left inside
      // an Arabic sentence fails too.
      EXPECT_FALSE(arabic->contains(QRegularExpression(QStringLiteral("[0-9A-Za-z]")))) << arabic->toStdString();
      EXPECT_FALSE(refusalTextHasArabicLetters(*english)) << english->toStdString();
      // The ledger's message travels in the same Failure, so passing it through would still look
      // like a valid English text; this line catches that.
      EXPECT_NE(*english, failure.message());
      EXPECT_NE(*arabic, name);  // a registered text, not the id given back
      seenArabic.insert(*arabic);
      seenEnglish.insert(*english);
    }
  }
  EXPECT_EQ(seenArabic.size(), qsizetype(allPaymentRefusals().size()));
  EXPECT_EQ(seenEnglish.size(), qsizetype(allPaymentRefusals().size()));
}

// The cycle and edit sheets say every code too, each in a sentence of its
// own; where their way out differs from the record sheets' (no rate asked in
// place, a currency taken from the cycle, a payment already recorded), so
// does the sentence.
TEST(PaymentRefusalTextTest, TheCycleAndEditSheetsSayEveryRefusalTheirOwnWay) {
  const AppLocalizations& ar = refusalTextsIn(QLocale::Arabic);
  const AppLocalizations& en = refusalTextsIn(QLocale::English);
  for (const PaymentWrite write : {PaymentWrite::cycle, PaymentWrite::edit}) {
    // The sets start empty for each write, unlike in the test above. Sentences must differ within
    // one sheet, but the cycle and edit sheets may share them.
    QSet<QString> seenArabic;
    QSet<QString> seenEnglish;
    for (const PaymentRefusal code : allPaymentRefusals()) {
      SCOPED_TRACE(paymentRefusalName(code).toStdString());
      const Failure failure = paymentValidationRefusal(code, QStringLiteral("The ledger's own text."));
      const auto arabic = paymentRefusalText(failure, write, ar);
      const auto english = paymentRefusalText(failure, write, en);
      ASSERT_TRUE(arabic && english);
      EXPECT_TRUE(refusalTextHasArabicLetters(*arabic)) << arabic->toStdString();
      EXPECT_FALSE(arabic->contains(QRegularExpression(QStringLiteral("[0-9A-Za-z]")))) << arabic->toStdString();
      EXPECT_FALSE(refusalTextHasArabicLetters(*english)) << english->toStdString();
      seenArabic.insert(*arabic);
      seenEnglish.insert(*english);
    }
    EXPECT_EQ(seenArabic.size(), qsizetype(allPaymentRefusals().size()));
    EXPECT_EQ(seenEnglish.size(), qsizetype(allPaymentRefusals().size()));
  }
  // Dereferences the text without asking whether there is one, so use it only with a write and a
  // code that have a sentence; the loops over all the codes establish that for record, cycle and
  // edit.
  const auto said = [&](PaymentRefusal code, PaymentWrite write) {
    return *paymentRefusalText(paymentValidationRefusal(code, QStringLiteral("x")), write, en);
  };
  using R = PaymentRefusal;
  using W = PaymentWrite;
  // Pairs for which the sheet must not reuse the record sentence. For example, a missing exchange
  // rate reads differently for both cycle and edit.
  const std::pair<R, W> ownWays[] = {{R::noExchangeRate, W::cycle},
                                     {R::currencyMismatch, W::cycle},
                                     {R::noExchangeRate, W::edit},
                                     {R::unsupportedCategory, W::edit},
                                     {R::invalidCurrency, W::edit}};
  for (const auto& [code, write] : ownWays)
    EXPECT_NE(said(code, write), said(code, W::record)) << paymentRefusalName(code).toStdString();
  // The other direction: a sheet of its own does not mean new words for every code, and a vanished
  // payment is described alike in both places.
  EXPECT_EQ(said(R::paymentGone, W::edit), said(R::paymentGone, W::record));
  // Paying a cycle needs the permission to add payments; editing one, to edit them.
  const Failure& denied = WorkspacePermissionFailure::instance();
  // One and the same failure is used for both lines, so the permission named can only come from
  // the kind of write.
  EXPECT_TRUE(paymentRefusalText(denied, W::cycle, en)->contains(u"“Add payments”"));
  EXPECT_TRUE(paymentRefusalText(denied, W::edit, en)->contains(u"“Edit payments”"));
}

TEST(PaymentRefusalTextTest, SaysWhyAndWhatToDoAndOnlyForRefusals) {
  const AppLocalizations& ar = refusalTextsIn(QLocale::Arabic);
  const AppLocalizations& en = refusalTextsIn(QLocale::English);
  // The sentence is chosen by the refusal code and not by the message. The same message in a plain
  // DatabaseFailure, near the end of this test, has no sentence.
  const Failure noDue = paymentValidationRefusal(PaymentRefusal::noPayableObligation,
                                                 QStringLiteral("No payable lesson obligation exists."));
  EXPECT_EQ(paymentRefusalText(noDue, PaymentWrite::record, en),
            QStringLiteral("This student owes no lesson fee right now, so there is nothing to record this payment "
                           "against. Record it once a fee is due."));
  EXPECT_EQ(paymentRefusalText(noDue, PaymentWrite::record, ar),
            QStringLiteral(u"لا توجد على هذا الطالب رسوم دروس مستحقة الآن، فلا يوجد ما تُسجَّل عليه هذه الدفعة. "
                           u"سجّلها عندما تستحق عليه رسوم."));
  // The credit sheets' own words for their two refusals.
  const Failure exceeds = paymentRefusalFailure(FailureKind::Database, PaymentRefusal::exceedsAvailableCredit,
                                                QStringLiteral("Amount exceeds available credit."));
  // This refusal was made with the Database kind and the next one as a validation refusal. Both
  // get a sentence, so the kind does not decide whether there is one.
  EXPECT_EQ(paymentRefusalText(exceeds, PaymentWrite::credit, en), QStringLiteral("Amount exceeds available credit"));
  EXPECT_EQ(paymentRefusalText(exceeds, PaymentWrite::credit, ar), QStringLiteral(u"المبلغ أكبر من الرصيد المتاح"));
  const Failure reason = paymentValidationRefusal(PaymentRefusal::correctionReasonRequired,
                                                  QStringLiteral("A correction reason is required."));
  EXPECT_EQ(paymentRefusalText(reason, PaymentWrite::credit, en), QStringLiteral("A correction reason is required"));
  EXPECT_EQ(paymentRefusalText(reason, PaymentWrite::credit, ar), QStringLiteral(u"يجب إدخال سبب التصحيح"));

  // A denied write names the permission the write needs.
  const Failure& denied = WorkspacePermissionFailure::instance();
  // Recording adds a payment and using credit counts as editing, so the two writes name different
  // permissions. The quoted names are checked in both languages.
  EXPECT_TRUE(paymentRefusalText(denied, PaymentWrite::record, en)->contains(u"“Add payments”"));
  EXPECT_TRUE(paymentRefusalText(denied, PaymentWrite::credit, en)->contains(u"“Edit payments”"));
  EXPECT_TRUE(paymentRefusalText(denied, PaymentWrite::record, ar)->contains(u"«إضافة المدفوعات»"));
  EXPECT_TRUE(paymentRefusalText(denied, PaymentWrite::credit, ar)->contains(u"«تعديل المدفوعات»"));
  // A conflict of this type gets a sentence as well, one that sends the user to the payment
  // history.
  EXPECT_TRUE(paymentRefusalText(IdempotencyConflictFailure(), PaymentWrite::record, en)->contains(u"payment history"));

  // What is no refusal has no sentence: the sheet says it could not save.
  for (const Failure& technical : {Failure(DatabaseFailure(QStringLiteral("SqliteException: database is locked"))),
                                   Failure(DatabaseFailure(QStringLiteral("No payable lesson obligation exists."))),
                                   Failure(ValidationFailure(QStringLiteral("Amount exceeds available credit.")))})
    EXPECT_FALSE(paymentRefusalText(technical, PaymentWrite::credit, en).has_value()) << technical.message().toStdString();
}

TEST(PaymentRefusalTextTest, TheLogKeepsTheDetail) {
  // Has to exist before the first log call below, or that line would not be captured.
  testing::LogCapture log;
  // Carries a code, so it is logged as "refused" with the code's name. The plain failure after it
  // is logged as "failed" with code=none, although both have the kind DatabaseFailure.
  logPaymentWriteFailure(paymentRefusalFailure(FailureKind::Database, PaymentRefusal::obligationOverpaid,
                                               QStringLiteral("Allocation exceeds the obligation balance.")),
                         PaymentWrite::credit);
  logPaymentWriteFailure(DatabaseFailure(QStringLiteral("disk I/O error")), PaymentWrite::record);
  // The raw message stays in the log in quotes, while the sheets show a sentence in its place.
  EXPECT_TRUE(log.contains(QStringLiteral("[PaymentWrite] refused write=credit code=obligationOverpaid "
                                          "kind=DatabaseFailure message=\"Allocation exceeds the obligation "
                                          "balance.\"")))
      << log.lines().join(u'\n').toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral(
      "[PaymentWrite] failed write=record code=none kind=DatabaseFailure message=\"disk I/O error\"")));
}

}  // namespace
}  // namespace quorvi
