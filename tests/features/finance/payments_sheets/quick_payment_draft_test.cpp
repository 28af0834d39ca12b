/*
 * Follows a quick payment from a student's line in a group to the rows in the ledger. The builder
 * turns a line into a draft, the sheet lets the user choose a draft and edit its amount, and the
 * draft splits that amount over its dues. The draft rules are checked with tables of cases and no
 * ledger rows, while tests that expect a recorded payment first add dues with the same ids. Layout
 * is checked too, by rendering the sheet and by opening it in windows of several sizes.
 */
#include "features/finance/presentation/bloc/quick_payment_draft.h"
#include "features/finance/presentation/widgets/payment_sheets/quick_payment_draft_builder.h"
#include "features/finance/presentation/widgets/payment_sheets/quick_record_payment_sheet.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_sheet_common.h"
#include "features/finance/domain/entities/group_finance_snapshot.h"

#include "payment_sheets_fixture.h"
#include "sheet_fit.h"
#include "../../../core/widgets/motion/ui_kit_test_support.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QUuid>

namespace quorvi {
namespace {

// Source type and currency are parameters because the builder refuses a due on either. The due
// carries no amount: a draft's amount has to come from the student's line.
BillingObligation quickDraftDue(const QString& id, BillingSourceType source = BillingSourceType::monthlyPeriod,
                                const QString& currency = "EGP") {
  BillingObligation o;
  o.id = id;
  o.studentId = "s1";
  o.groupId = QStringLiteral("g1");
  o.sourceType = source;
  o.currency = currency;
  o.targetMonth = 3;
  o.targetYear = 2025;
  return o;
}

// An empty `group` leaves out both the group id and its name, which gives the draft that the sheet
// lists as Private. The target month stays unset, so a test that wants the period text sets it.
QuickPaymentDraft quickDraft(const QString& due, qint64 amount, std::optional<QString> group,
                             std::vector<QuickPaymentAllocationTarget> targets = {}) {
  QuickPaymentDraft d;
  d.student.id = "s1";
  d.student.name = "Ali";
  d.amount = amount;
  d.currency = "EGP";
  d.obligationId = due;
  d.groupId = group ? std::optional<QString>("g1") : std::nullopt;
  d.groupName = std::move(group);
  d.targets = std::move(targets);
  return d;
}

class QuickPaymentDraftTest : public testing::PaymentSheetsFixture {};

TEST_F(QuickPaymentDraftTest, BuildsADraftOnlyForOneOpenDueOfTheLine) {
  GroupFinanceSnapshot snapshot;
  snapshot.groupId = "g1";
  // One due for each way a line can fail: a manual charge and a due in USD stand beside two
  // ordinary ones. The id "gone" used below is left out on purpose.
  snapshot.obligations = {quickDraftDue("m1"), quickDraftDue("old"), quickDraftDue("fee", BillingSourceType::manualCharge),
                          quickDraftDue("usd", BillingSourceType::monthlyPeriod, "USD")};
  Student ali;
  ali.id = "s1";
  // Keeps the dues of the month and those from earlier apart, each with its own sum, as the
  // builder has to look at both.
  const auto line = [](QStringList month, qint64 outstanding, QStringList earlier = {}, qint64 arrears = 0) {
    GroupStudentFinance l;
    l.studentId = "s1";
    l.currency = "EGP";
    l.obligationIds = std::move(month);
    l.outstanding = outstanding;
    l.previousObligationIds = std::move(earlier);
    l.previousArrears = arrears;
    return l;
  };
  struct Case {
    const char* name;
    GroupStudentFinance line;
    std::optional<std::pair<QString, qint64>> expected;
  };
  // A draft needs exactly one usable due. Its amount is the outstanding sum of the month, as 300
  // for m1, or the arrears when only an earlier due is open, as 150 for old. A due that is listed
  // with 0 outstanding gives no draft.
  const Case cases[] = {
      {"one due of the month", line({"m1"}, 300), std::pair<QString, qint64>{"m1", 300}},
      {"arrears only", line({}, 0, {"old"}, 150), std::pair<QString, qint64>{"old", 150}},
      {"two dues of the month", line({"m1", "old"}, 500), std::nullopt},
      {"fully paid", line({"m1"}, 0), std::nullopt},
      {"manual charge", line({"fee"}, 80), std::nullopt},
      {"another currency", line({"usd"}, 80), std::nullopt},
      {"not in the snapshot", line({"gone"}, 80), std::nullopt},
  };
  for (const auto& c : cases) {
    const auto draft = QuickPaymentDraftBuilder::buildForGroupStudent(c.line, "Group one", snapshot, ali);
    // Has to be an ASSERT: if the two sides disagreed, the code below would read an empty
    // optional.
    ASSERT_EQ(draft.has_value(), c.expected.has_value()) << c.name;
    if (!draft) continue;
    EXPECT_EQ(draft->obligationId, c.expected->first) << c.name;
    EXPECT_EQ(draft->amount, c.expected->second) << c.name;
    EXPECT_EQ(draft->groupName, QStringLiteral("Group one"));
    // The month is taken from the due, which quickDraftDue places in March.
    EXPECT_EQ(draft->targetMonth, 3);
    // With a single due there is nothing to spread, and allocate falls back on the draft's own
    // due.
    EXPECT_TRUE(draft->targets.empty());
  }
}

TEST_F(QuickPaymentDraftTest, SpreadsOverTargetsOrTheDraftsOwnDue) {
  struct Case {
    QuickPaymentDraft draft;
    qint64 paid;
    std::vector<AllocationRequest> expected;
  };
  const std::vector<QuickPaymentAllocationTarget> two{{"a", 300}, {"b", 200}};
  // Targets are filled in order: 400 gives a its 300 and b the other 100. Paying 700 against 500
  // owed allocates 500 and leaves 200 unallocated. Without targets the draft's own amount is the
  // cap, so 500 paid on 450 allocates 450, and 200 paid allocates just 200.
  const Case cases[] = {
      {quickDraft("a", 500, "G", two), 400, {{"a", 300}, {"b", 100}}},
      {quickDraft("a", 500, "G", two), 700, {{"a", 300}, {"b", 200}}},
      {quickDraft("m", 450, "G"), 500, {{"m", 450}}},
      {quickDraft("m", 450, "G"), 200, {{"m", 200}}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.draft.allocate(c.paid), c.expected) << c.paid;
  // A request made without a method stays without one. The cash default belongs to the sheet's
  // picker, not to the draft.
  const auto request = quickDraft("m", 450, "G").createRequest(500, std::nullopt, QDateTime::currentDateTime(), "op");
  EXPECT_FALSE(request.method.has_value());
  EXPECT_FALSE(request.category.has_value());
}

TEST_F(QuickPaymentDraftTest, TheSheetAsksForAGroupAmongSeveralDrafts) {
  auto record = newRecordCubit();
  // With more than one draft the sheet must not choose for the user, so it opens with no draft
  // selected and no amount.
  std::vector<QuickPaymentDraft> drafts{quickDraft("m1", 300, "Group one"), quickDraft("p1", 200, std::nullopt)};
  drafts[0].targetMonth = 3;
  drafts[0].targetYear = 2025;
  QuickRecordPaymentSheet sheet(drafts, *record, "op");
  EXPECT_EQ(sheet.selectedDraft(), nullptr);
  EXPECT_TRUE(sheet.amountField()->text().isEmpty());
  EXPECT_EQ(sheet.groupSelector()->itemText(1), "Private");
  // Both problems are reported by one submit, so the user need not fix the group first to learn
  // about the amount.
  sheet.submit();
  EXPECT_EQ(sheet.groupError(), "Please select a group");
  EXPECT_EQ(sheet.amountError(), "Enter a valid amount");
  EXPECT_EQ(lossy->recordCalls, 0);
  // Choosing a draft fills in its amount and its period.
  sheet.selectDraft("m1");
  EXPECT_EQ(sheet.amountField()->text(), "300");
  EXPECT_EQ(sheet.periodText(), "This payment is for: March 2025");
  // This draft has no target month, so the March text must go away and not linger from the draft
  // chosen before.
  sheet.selectDraft("p1");
  EXPECT_TRUE(sheet.periodText().isEmpty());
}

TEST_F(QuickPaymentDraftTest, ARetryFromTheQuickSheetRecordsOnce) {
  // The ledger needs the same two dues as the draft's targets, or there would be nothing to
  // allocate to.
  addDue(Due{.id = "m1", .amount = 300, .group = "g1"});
  addDue(Due{.id = "m2", .amount = 200, .group = "g1"});
  auto record = newRecordCubit();
  QuickRecordPaymentSheet sheet({quickDraft("m1", 500, "Group one", {{"m1", 300}, {"m2", 200}})}, *record,
                                "88888888-8888-4888-8888-888888888888");
  sheet.amountField()->setText("400");
  lossy->answerFailureOnce = true;
  // The payment is stored although the answer is a failure, so the sheet lands in the error state
  // with one row already written.
  sheet.submit();
  ASSERT_TRUE(std::holds_alternative<RecordPaymentError>(record->state()));
  EXPECT_TRUE(sheet.confirmButton()->isEnabled());
  // The sheet sends the operation id it was built with again, so the ledger keeps one payment. Its
  // 400 covers m1 with 300 and leaves 100 for m2.
  sheet.submit();
  ASSERT_TRUE(std::holds_alternative<RecordPaymentSuccess>(record->state()));
  EXPECT_EQ(paymentCount(), 1);
  EXPECT_EQ(allocatedTo("m1"), 300);
  EXPECT_EQ(allocatedTo("m2"), 100);
}

TEST_F(QuickPaymentDraftTest, TheQuickSheetSaysWhyAnAmountCannotBeRecorded) {
  useLanguage("en");
  auto record = newRecordCubit();
  QuickRecordPaymentSheet sheet({quickDraft("m1", 300, "Group one")}, *record, "op");
  // The cases share one sheet, so each message must replace the one before. The order matters:
  // 12.5 comes last because the label under the field is read after the loop.
  const struct {
    const char* typed;
    QString error;
  } cases[] = {
      {"0", "A payment of 0 cannot be recorded: enter at least 1."},
      {"", "Enter a valid amount"},
      {"12.5", ""},  // told under the field itself, as typed
  };
  for (const auto& c : cases) {
    sheet.amountField()->setText(QString::fromLatin1(c.typed));
    sheet.submit();
    EXPECT_EQ(sheet.amountError(), c.error) << c.typed;
    // Refused text stays in the field as typed, so the user can correct it.
    EXPECT_EQ(sheet.amountField()->text(), QString::fromLatin1(c.typed)) << c.typed;
  }
  EXPECT_EQ(lossy->recordCalls, 0);
  auto* underField = sheet.findChild<QLabel*>("whole-amount-message");
  ASSERT_NE(underField, nullptr);
  EXPECT_EQ(underField->text(), "Amounts are whole numbers: remove the decimal point.");
}

TEST_F(QuickPaymentDraftTest, TheQuickSheetStoresTheMethodItShows) {
  struct Case {
    std::optional<QString> picked;
    QString stored;
  };
  // The first row never touches the picker and proves that the cash it shows is also what gets
  // stored.
  const Case cases[] = {{std::nullopt, "cash"}, {QString("instapay"), "instapay"}, {QString("bank_transfer"), "bank_transfer"}};
  int n = 0;
  for (const auto& row : cases) {
    // Each row pays a due of its own, q1 to q3, so the query by due finds only that row's payment.
    const QString due = QStringLiteral("q%1").arg(++n);
    addDue(Due{.id = due, .amount = 300, .group = "g1"});
    auto record = newRecordCubit();
    // The operation id must be new for each sheet: a repeated one would count as a retry of the
    // payment before.
    QuickRecordPaymentSheet sheet({quickDraft(due, 300, "Group one")}, *record,
                                  QUuid::createUuid().toString(QUuid::WithoutBraces));
    ASSERT_NE(sheet.methodPicker(), nullptr);
    EXPECT_EQ(sheet.methodPicker()->method(), "cash");
    if (row.picked) sheet.methodPicker()->setMethod(*row.picked);
    sheet.submit();
    ASSERT_TRUE(std::holds_alternative<RecordPaymentSuccess>(record->state())) << row.stored.toStdString();
    EXPECT_EQ(c().scalar("SELECT method FROM payments p JOIN payment_allocations a ON a.payment_id = p.id"
                         " WHERE a.obligation_id = ?", {due})->toText(),
              row.stored);
  }
}

TEST_F(QuickPaymentDraftTest, AMissingRateIsAskedInPlaceAndTheDraftThenRecords) {
  addDue(Due{.id = "j1", .amount = 900, .currency = "JPY", .group = "g1"});
  auto record = newRecordCubit();
  auto draft = quickDraft("j1", 900, "Group one");
  draft.currency = "JPY";
  QuickRecordPaymentSheet sheet({draft}, *record, "99999999-9999-4999-8999-999999999999");
  sheet.amountField()->setText("600");
  // No rate from JPY to EGP is known yet, so this attempt stores nothing and brings up the rate
  // box.
  sheet.submit();
  auto* box = sheet.findChild<PaymentRateRequestBox*>();
  ASSERT_FALSE(box->isHidden());
  EXPECT_TRUE(box->messageText().contains("No exchange rate is known for JPY to EGP"));
  box->rateField()->setText("0.33");
  // Apply both stores the rate and sends the payment again; the test never submits a second time.
  box->applyButton()->click();
  ASSERT_TRUE(std::holds_alternative<RecordPaymentSuccess>(record->state()));
  EXPECT_EQ(sheet.amountField()->text(), "600");
  EXPECT_EQ(paymentCount(), 1);
  // Allocations are in the currency of the due: the full 600 JPY, not the 198 that 600 times 0.33
  // would give.
  EXPECT_EQ(allocatedTo("j1"), 600);
}

TEST_F(QuickPaymentDraftTest, RendersTheQuickSheetInBothLanguages) {
  auto record = newRecordCubit();
  for (const char* lang : {"en", "ar"}) {
    // The language is set before the sheets are built, so that they take their texts and direction
    // from it.
    useLanguage(lang);
    auto one = quickDraft("m1", 300, "Group one");
    one.targetMonth = 3;
    one.targetYear = 2025;
    QuickRecordPaymentSheet single({one}, *record, "op");
    ASSERT_TRUE(testing::renderToPng(single, testing::screenshotPath(QStringLiteral("quick_payment_sheet_%1.png").arg(lang)), {420, 560}));
    QuickRecordPaymentSheet several({one, quickDraft("p1", 200, std::nullopt)}, *record, "op");
    // Submitted with no group chosen, so that the picture includes the error messages.
    several.submit();
    ASSERT_TRUE(testing::renderToPng(several, testing::screenshotPath(QStringLiteral("quick_payment_sheet_groups_%1.png").arg(lang)), {420, 620}));
  }
  useLanguage("en");
}


// The quick sheet scrolls only to bring its form into view: where the
// window holds the whole form it opens at the form's height, and where it
// scrolls the Confirm button lies below the viewport until it is scrolled to.
class QuickRecordPaymentSheetTest : public testing::PaymentSheetsFixture {};

TEST_F(QuickRecordPaymentSheetTest, ScrollsOnlyWhereTheFormIsTallerThanTheWindow) {
  // Keeps animation from disturbing the heights that are measured here.
  ReduceMotion::setEnabled(true);
  // The setting is global. The guard resets it even when an ASSERT leaves the test early.
  const auto motion = qScopeGuard([] { ReduceMotion::setEnabled(false); });
  for (const char* lang : {"ar", "en"}) {
    // The period line adds to the height of the form, so both forms are tried against each window
    // size.
    for (const bool withPeriod : {false, true}) {
      for (const QSize size : {QSize(1024, 640), QSize(1280, 720), QSize(1920, 1080)}) {
        SCOPED_TRACE(std::string(lang) + (withPeriod ? " period " : " ") + std::to_string(size.height()));
        useLanguage(lang);
        QWidget window;
        // The window must be shown for its children to be visible and laid out, but it need not
        // appear on the screen.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(size);
        window.show();
        auto draft = quickDraft("m1", 30, "Group one");
        if (withPeriod) {
          draft.targetMonth = 3;
          draft.targetYear = 2025;
        }
        (void)QuickRecordPaymentSheet::open(&window, {draft}, newRecordCubit(), "op");
        auto* bottom = window.findChild<AppBottomSheet*>();
        ASSERT_NE(bottom, nullptr);
        // The sheet may not have its size as soon as open returns, so measuring waits until it is
        // visible with a height.
        ASSERT_TRUE(uikit::waitUntil([&] { return bottom->isVisible() && bottom->height() > 0; }));
        auto* sheet = window.findChild<QuickRecordPaymentSheet*>();
        auto* scroll = sheet->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        testing::expectSheetScrollsOnlyWhereTallerThanWindow(*bottom, *scroll, *sheet->confirmButton(), size);
        // Events are processed after the dismissal so that pending work of the closing sheet can
        // run while its window still exists.
        bottom->dismiss();
        testing::processEvents();
      }
    }
  }
  useLanguage("en");
}

}  // namespace
}  // namespace quorvi
