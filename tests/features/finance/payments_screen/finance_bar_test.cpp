/*
 * Exercises the finance bar's month picker, export actions and entry button, and the student row
 * that the payments list and the student search share. The widgets get plain callbacks that record
 * what was asked, so the tests compare calls and not the work behind them. The entry button opens
 * its sheet in the window and not inside itself, which is why tests look for the sheet there and
 * why it can outlive the button. The row tests call the style and text methods directly, without
 * painting.
 */
#include "features/finance/presentation/widgets/finance_bar/finance_app_bar_actions.h"
#include "features/finance/presentation/widgets/finance_bar/finance_entry_action_button.h"
#include "features/finance/presentation/widgets/finance_bar/finance_month_picker.h"

#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/finance/presentation/pages/payments_student_search_screen.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_student_list.h"
#include "features/finance/presentation/widgets/student_payment_card/payment_student_row.h"
#include "core/theme/app_theme.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"

#include <QListView>
#include <QProgressBar>

namespace quorvi {
namespace {

class FinanceMonthPickerTest : public uikit::UiKitTest {};
class FinanceAppBarActionsTest : public uikit::UiKitTest {};
class FinanceEntryActionButtonTest : public uikit::UiKitTest {};
class PaymentStudentRowTest : public uikit::UiKitTest {};

// With the clock at 15 March 2026, April has not started, so March has no next month, while
// February may step to March. January and December check the change of year.
TEST_F(FinanceMonthPickerTest, StepsBackAlwaysAndForwardOnlyIntoAStartedMonth) {
  const QDateTime now(QDate(2026, 3, 15), QTime(10, 0));
  const struct {
    QDate shown;
    std::optional<QDate> previous;
    std::optional<QDate> next;
  } cases[] = {
      {{2026, 3, 1}, QDate(2026, 2, 1), std::nullopt},
      {{2026, 2, 1}, QDate(2026, 1, 1), QDate(2026, 3, 1)},
      {{2026, 1, 1}, QDate(2025, 12, 1), QDate(2026, 2, 1)},
      {{2025, 12, 1}, QDate(2025, 11, 1), QDate(2026, 1, 1)},
  };
  for (const auto& k : cases) {
    std::vector<QDate> asked;
    // The picker only reports the month asked for and keeps the one it shows. With February shown,
    // previous() asks for January and next() then asks for March, not for February again.
    auto* picker = place(new FinanceMonthPicker(k.shown, [&](const QDate& d) { asked.push_back(d); }, [now] { return now; }));
    picker->previous();
    picker->next();
    // Stepping back is possible in each case, so previous holds a value in all of them; the order
    // matches the two calls above.
    std::vector<QDate> expected = {*k.previous};
    if (k.next) expected.push_back(*k.next);
    EXPECT_EQ(asked, expected) << k.shown.toString().toStdString();
    delete picker;
  }
}

TEST_F(FinanceAppBarActionsTest, AreAllDisabledWhileExporting) {
  int pdf = 0;
  auto* bar = place(new FinanceAppBarActions({[&] { ++pdf; }, [] {}, [] {}, [] {}}));
  const auto buttons = {bar->exportPdfButton(), bar->exportExcelButton(), bar->historyButton(), bar->resetButton()};
  for (auto* b : buttons) EXPECT_TRUE(b->isEnabled());
  bar->setExporting(true);
  for (auto* b : buttons) EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(bar->progress()->isVisible());
  // A click on a disabled button is ignored by Qt, so the counter stays at 0 until exporting ends.
  bar->exportPdfButton()->click();
  EXPECT_EQ(pdf, 0);
  bar->setExporting(false);
  for (auto* b : buttons) EXPECT_TRUE(b->isEnabled());
  EXPECT_FALSE(bar->progress()->isVisible());
  bar->exportPdfButton()->click();
  EXPECT_EQ(pdf, 1);
  // This test sets no language, so the tooltip shows the Arabic text the fixture starts with.
  EXPECT_EQ(bar->exportPdfButton()->toolTip(), "تصدير PDF");
}

TEST_F(FinanceEntryActionButtonTest, RunsTheChosenHandlerOnly) {
  // A null key stands for closing the sheet without a choice, which must run nothing.
  const struct {
    const char* key;
    const char* ran;
  } cases[] = {{"finance-entry-payment-action", "payment"},
               {"finance-entry-expense-action", "expense"},
               {"finance-entry-additional-due-action", "due"},
               {nullptr, ""}};
  for (const auto& k : cases) {
    QString ran;
    // The handlers append to the text, so running one twice, or two of them, would give a longer
    // string and fail the comparison.
    auto* button = place(new FinanceEntryActionButton([&] { ran += "payment"; }, [&] { ran += "expense"; },
                                                      [&] { ran += "due"; }));
    button->showActions();
    settle();
    auto* sheet = window->findChild<FinanceEntryActionSheet*>();
    ASSERT_NE(sheet, nullptr);
    if (k.key) {
      sheet->findChild<QAbstractButton*>(QString::fromLatin1(k.key))->click();
    } else {
      AppBottomSheet::enclosing(sheet)->dismiss();  // dragged away
    }
    // Waits for the sheet to be gone before checking, so a handler that runs only as it closes is
    // counted, and the next case finds no old sheet.
    uikit::waitUntil([&] { return window->findChild<FinanceEntryActionSheet*>() == nullptr; });
    EXPECT_EQ(ran, QString::fromLatin1(k.ran));
    delete button;
  }
}

TEST_F(FinanceEntryActionButtonTest, AChoiceMadeAfterTheButtonIsGoneIsDropped) {
  bool ran = false;
  auto* button = place(new FinanceEntryActionButton([&] { ran = true; }, {}, {}));
  button->showActions();
  settle();
  auto* sheet = window->findChild<FinanceEntryActionSheet*>();
  ASSERT_NE(sheet, nullptr);
  // The sheet stays open after this, and its buttons can still be clicked.
  delete button;
  sheet->findChild<QAbstractButton*>("finance-entry-payment-action")->click();
  // Gives a queued call the chance to run; without it a late handler could slip past the check
  // below.
  testing::processEvents();
  EXPECT_FALSE(ran);
}

TEST_F(PaymentStudentRowTest, ShowsStatusPayAndArrearsInTheBaseCurrency) {
  uikit::useTheme(true, false);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  // Paid is fixed at 100 and the total follows from it, so 50 remaining means 150 due.
  const auto line = [](qint64 remaining, qint64 arrears, qint64 credit, PaymentStatus status) {
    TeacherPaymentStudent s;
    s.student.name = QStringLiteral("Ali");
    s.currency = QStringLiteral("USD");
    s.totalDue = remaining + 100;
    s.paid = 100;
    s.remaining = remaining;
    s.previousArrears = arrears;
    s.credit = credit;
    s.status = status;
    return s;
  };
  // The cases pin what goes first. Credit beats the paid status and blocks paying; a paid student
  // with 200 of arrears may still pay; an exempt one may not, even with 50 remaining.
  const struct {
    TeacherPaymentStudent student;
    const char* label;
    QColor colour;
    bool pay;
  } cases[] = {
      {line(0, 0, 150, PaymentStatus::paid), "Student credit", scheme.primary, false},
      {line(0, 200, 0, PaymentStatus::paid), "Paid", QColor(0xFF1C9A66), true},
      {line(50, 0, 0, PaymentStatus::partial), "Payment due", QColor(0xFFE08E0B), true},
      {line(50, 0, 0, PaymentStatus::overdue), "Overdue", QColor(0xFFD33A3A), true},
      {line(50, 0, 0, PaymentStatus::exempt), "Exempt", scheme.onSurfaceVariant, false},
      {line(0, 0, 0, PaymentStatus::noDue), "No dues", scheme.onSurfaceVariant, false},
  };
  for (const auto& k : cases) {
    const auto style = paymentStudentStatusStyle(k.student, scheme, true);
    EXPECT_EQ(style.label, QString::fromUtf8(k.label));
    EXPECT_EQ(style.colour, k.colour) << k.label;
    EXPECT_EQ(PaymentStudentRow::canRecordPayment(k.student), k.pay) << k.label;
  }
  auto* view = place(new QWidget());
  // Declared before the card, which points to it, so the model is destroyed after it.
  PaymentsStudentListModel model;
  PaymentStudentRow card(&model, view, QStringLiteral("EGP"), {}, {});
  // A USD line's arrears are a base amount: labelled EGP, never USD.
  EXPECT_EQ(card.arrearsText(cases[1].student), "Previous arrears 200 EGP");
  // No arrears give an empty text, not a zero amount.
  EXPECT_EQ(card.arrearsText(cases[0].student), QString());
  // With nothing remaining the row shows 100, the sum already paid, and not the credit of 150;
  // with 50 remaining it shows the 50.
  EXPECT_EQ(card.amountText(cases[0].student), "100 $");
  EXPECT_EQ(card.amountText(cases[2].student), "50 $");
}

// Sets no language, so the texts come in Arabic with Arabic digits: 200 of arrears in EGP and 50
// remaining in dollars.
TEST_F(PaymentStudentRowTest, TheStudentSearchShowsTheSameCardWithArrearsInTheBaseCurrency) {
  TeacherPaymentStudent s;
  s.student.name = QStringLiteral("Ali");
  s.currency = QStringLiteral("USD");
  s.totalDue = 150;
  s.paid = 100;
  s.remaining = 50;
  s.previousArrears = 200;
  s.status = PaymentStatus::partial;
  auto* search = place(new PaymentsStudentSearchScreen({s}, {}, QStringLiteral("EGP")));
  auto* list = search->findChild<QListView*>();
  ASSERT_NE(list, nullptr);
  // The list draws its rows through a delegate, so there is no widget per student to look for. The
  // cast proves that the search uses the same row class as the payments list.
  auto* card = qobject_cast<PaymentStudentRow*>(list->itemDelegate());
  ASSERT_NE(card, nullptr);
  // The base-currency arrears are never added to the USD amount.
  EXPECT_EQ(card->arrearsText(s), QStringLiteral("متأخر سابق ٢٠٠ ج.م"));
  EXPECT_EQ(card->amountText(s), QStringLiteral("٥٠ $"));
}

}  // namespace
}  // namespace quorvi
