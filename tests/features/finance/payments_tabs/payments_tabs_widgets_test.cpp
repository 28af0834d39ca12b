/*
 * Tests the behaviour of the payments widgets: filter sheets, summary header, edit and add-expense
 * sheets, date fields, undo notice and history. Most tests build a widget with lambdas in place of
 * its handlers, drive it through its public calls or real clicks, and then check what the lambdas
 * recorded and what the widget shows. Tests of layout and colour first need a shown window and
 * processed events, since geometry is settled only then. The fixtures share the language switching
 * of PaymentsTabsTestBase, so English is in force unless a test changes it.
 */
#include "payments_tabs_test_support.h"

#include "core/database/tables/finance_tables.h"
#include "core/utils/text_side.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/filters/filter_sheet_scaffold.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/finance/presentation/widgets/add_expense_sheet/add_expense_bottom_sheet.h"
#include "features/finance/presentation/widgets/add_expense_sheet/payments_expense_actions.h"
#include "features/finance/presentation/widgets/common/iso_date_edit.h"
#include "features/finance/presentation/widgets/edit_payment_sheet/edit_payment_bottom_sheet.h"
#include "features/finance/presentation/bloc/teacher_payment_student.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_page_body.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_summary_header.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_filter_sheet.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_student_filter_bar.h"
#include "features/finance/presentation/widgets/payments_tabs/simple_payment_history.h"
#include "features/groups/domain/student_group.h"
#include "sheet_fit.h"
#include "test_support.h"
#include "text_ink.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace quorvi {
namespace {

using payments_tabs_testing::PaymentsTabsTestBase;
using payments_tabs_testing::paymentRow;
using payments_tabs_testing::useLanguage;
using Section = PaymentsFilterSheet::Section;

// ------------------------------------------------------------------ filter sheet

class PaymentsFilterSheetTest : public PaymentsTabsTestBase {};

TEST_F(PaymentsFilterSheetTest, SectionsFollowTheWorkspaceMode) {
  auto cubit = payments_tabs_testing::filtersCubit();
  // The sheet reads the cubit live. One sheet is therefore enough to see its sections change after
  // the calls below, without opening it again.
  PaymentsFilterSheet sheet({paymentRow("a", 100, "EGP"), paymentRow("b", 50, "USD")}, *cubit, nullptr);
  EXPECT_EQ(sheet.visibleSections(), (std::vector<Section>{Section::purpose, Section::studentType, Section::group,
                                                           Section::period, Section::method, Section::paymentDate,
                                                           Section::currency}));
  EXPECT_EQ(sheet.currencies(), (QStringList{QStringLiteral("EGP"), QStringLiteral("USD")}));
  // Two changes at once: "individual" removes the group section, and the overdue mode puts status
  // and billing type in front while method and payment date go.
  cubit->changeStudentTypeFilter(QStringLiteral("individual"));
  cubit->showOverdue();
  EXPECT_EQ(sheet.visibleSections(), (std::vector<Section>{Section::status, Section::billingType, Section::purpose,
                                                           Section::studentType, Section::period, Section::currency}));
  // One currency: no currency section.
  PaymentsFilterSheet single({paymentRow("a", 100, "EGP")}, *cubit, nullptr);
  EXPECT_TRUE(single.currencies().size() == 1);
  // Kept in a variable because the count walks over one list from begin to end.
  const auto sections = single.visibleSections();
  EXPECT_EQ(std::ranges::count(sections, Section::currency), 0);
}

TEST_F(PaymentsFilterSheetTest, ResultCountFollowsFiltersBothWays) {
  // The count is over the month's rows, as the list filters them: loosening
  // a filter raises it again above the count when the sheet opened.
  auto cubit = payments_tabs_testing::filtersCubit();
  // Set before the sheet is built, so the sheet opens on a narrowed count: one of the three rows
  // was paid in cash.
  cubit->changeMethodFilter(QStringLiteral("cash"));
  PaymentsFilterSheet sheet({paymentRow("a", 100, "EGP", "cash"), paymentRow("b", 50, "EGP", "instapay"),
                             paymentRow("c", 70, "EGP", "vodafone")},
                            *cubit, nullptr);
  EXPECT_EQ(sheet.buttonText(), QStringLiteral("Show 1 result"));
  cubit->changeMethodFilter(std::nullopt);
  EXPECT_EQ(sheet.resultCount(), 3);
  // The third row stores the short "vodafone", yet the filter "vodafone_cash" finds it: both
  // spellings count as the same method.
  cubit->changeMethodFilter(QStringLiteral("vodafone_cash"));
  EXPECT_EQ(sheet.resultCount(), 1);
  // Added to the method filter, not replacing it; the one row left does not pass as pending, so
  // the count falls to 0.
  cubit->changeStatusFilter(PaymentStatusFilter::pending);
  EXPECT_EQ(sheet.resultCount(), 0);
}

TEST_F(PaymentsFilterSheetTest, HeaderCountTextsByPluralRule) {
  // Zero gives an empty text, so the header shows no count at all. English needs two forms, while
  // Arabic has one for 1, one for 2 and a counted plural for 3 to 10.
  const std::vector<std::tuple<int, bool, QString>> cases = {
      {0, true, QString()},
      {1, true, QStringLiteral("1 active filter")},
      {3, true, QStringLiteral("3 active filters")},
      {1, false, QStringLiteral("فلتر واحد مفعّل")},
      {2, false, QStringLiteral("فلتران مفعّلان")},
      {3, false, QStringLiteral("3 فلاتر مفعّلة")},
      {10, false, QStringLiteral("10 فلاتر مفعّلة")},
  };
  for (const auto& [count, english, text] : cases)
    EXPECT_EQ(paymentsActiveFilterCountText(count, english), text) << count << english;
  auto cubit = payments_tabs_testing::filtersCubit();
  PaymentsFilterSheet sheet({paymentRow("a", 100)}, *cubit, nullptr);
  EXPECT_TRUE(sheet.headerText().isEmpty());
  // A month without a year still counts as an active filter: the period and the currency make two.
  cubit->changePeriod(12, std::nullopt);
  cubit->changeCurrencyFilter(QStringLiteral("USD"));
  EXPECT_EQ(sheet.headerText(), QStringLiteral("2 active filters"));
}

// ------------------------------------------------------------------ summary header

class PaymentsDuesSummaryHeaderTest : public PaymentsTabsTestBase {};

TEST_F(PaymentsDuesSummaryHeaderTest, RatioAndRing) {
  struct Case {
    qint64 collected, required;
    bool ring;
    QString text;
  };
  // The share is rounded and capped: 2 of 3 is 66.7 and shows 67, while 500 of 300 would be 167
  // and shows 100. With nothing required there is no share to compute, hence no ring.
  const std::vector<Case> cases = {{0, 0, false, {}},
                                   {2, 3, true, QStringLiteral("67%")},
                                   {500, 300, true, QStringLiteral("100%")},
                                   {1, 200, true, QStringLiteral("1%")}};  // 0.5 % rounds away from zero
  for (const auto& c : cases) {
    // The figure takes required before collected, the reverse of the order in Case, so the two are
    // swapped here.
    PaymentsDuesSummaryHeader header({.figures = {{QStringLiteral("EGP"), c.required, c.collected, 0}}});
    EXPECT_EQ(header.showsProgressRing(), c.ring) << c.collected << "/" << c.required;
    if (c.ring) { EXPECT_EQ(header.ringText(), c.text); }
  }
  // These figures alone would give a ring of 67%; the loading flag is what hides it.
  PaymentsDuesSummaryHeader loading({.figures = {{QStringLiteral("EGP"), 3, 2, 1}}, .loading = true});
  EXPECT_FALSE(loading.showsProgressRing());
}

TEST_F(PaymentsDuesSummaryHeaderTest, ArabicRingDigitsAndSpokenLabel) {
  useLanguage("ar");
  PaymentsDuesSummaryHeader header({.figures = {{QStringLiteral("EGP"), 3, 2, 1}}});
  // The drawn text uses Arabic digits and percent sign, while the text for screen readers keeps 67
  // in plain digits.
  EXPECT_EQ(header.ringText(), QStringLiteral("٦٧٪"));
  EXPECT_EQ(header.ringAccessibleText(), QStringLiteral("تم تحصيل 67٪ من المطلوب"));
}

TEST_F(PaymentsDuesSummaryHeaderTest, ArrowsFollowTheReadingDirectionAndTheNextHandler) {
  // Leaving out the next handler is how a caller says that there is no later month. The button
  // stays in place, disabled, instead of disappearing.
  PaymentsDuesSummaryHeader current({.onPreviousMonth = [] {}});
  auto* next = current.findChild<QAbstractButton*>(QStringLiteral("payments-summary-next"));
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->isEnabled());
  int nextCalls = 0;
  PaymentsDuesSummaryHeader earlier({.onPreviousMonth = [] {}, .onNextMonth = [&] { ++nextCalls; }});
  auto* enabled = earlier.findChild<QAbstractButton*>(QStringLiteral("payments-summary-next"));
  ASSERT_TRUE(enabled->isEnabled());
  enabled->click();
  EXPECT_EQ(nextCalls, 1);
  EXPECT_FALSE(earlier.previousPointsRight());
  // The direction is changed on a header that already exists, so the arrow must follow a later
  // switch and not only the direction it was built with.
  earlier.setLayoutDirection(Qt::RightToLeft);
  EXPECT_TRUE(earlier.previousPointsRight());
}

TEST_F(PaymentsDuesSummaryHeaderTest, SeveralCurrenciesShowOneFigureEachAndNoRing) {
  // Amounts in different currencies cannot be added, so there is no common share for a ring; each
  // currency gets a line of its own.
  PaymentsDuesSummaryHeader header({.figures = {{QStringLiteral("EGP"), 1000, 400, 600}, {QStringLiteral("USD"), 50, 50, 0}}});
  auto* remaining = header.findChild<QLabel*>(QStringLiteral("payments-summary-remaining"));
  ASSERT_NE(remaining, nullptr);
  EXPECT_EQ(remaining->text().split(u'\n').size(), 2);
  EXPECT_TRUE(remaining->text().contains(QStringLiteral("600")));
  EXPECT_FALSE(header.showsProgressRing());
}

TEST_F(PaymentsDuesSummaryHeaderTest, GroupTypeFiguresAreSummedPerCurrency) {
  auto line = [](const char* currency, qint64 due, qint64 paid) {
    TeacherPaymentStudent s;
    s.currency = QString::fromLatin1(currency);
    s.totalDue = due;
    s.paid = paid;
    s.remaining = due - paid;
    return s;
  };
  // The two EGP lines are not neighbours, so the sums must be gathered by currency and not by
  // runs: 600 + 400 due, 200 + 0 paid, 400 + 400 remaining.
  const auto figures = duesSummaryFiguresByCurrency({line("EGP", 600, 200), line("USD", 50, 50), line("EGP", 400, 0)});
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0], (PaymentsDuesFigure{QStringLiteral("EGP"), 1000, 200, 800}));
  EXPECT_EQ(figures[1], (PaymentsDuesFigure{QStringLiteral("USD"), 50, 50, 0}));
}

// ------------------------------------------------------------------ edit sheet

Payment editSheetPayment() {
  // Method, notes and target month are left unset on purpose: the tests below rely on these gaps
  // to see which defaults the form fills in. A value added here would change what they prove.
  Payment p;
  p.id = QStringLiteral("p1");
  p.amount = 300;
  p.currency = QStringLiteral("USD");
  p.category = QStringLiteral("subscription");
  p.paidAt = QDate(2026, 2, 3).startOfDay().addSecs(3600);
  return p;
}

class EditPaymentBottomSheetTest : public PaymentsTabsTestBase {};

TEST_F(EditPaymentBottomSheetTest, OpensWithCashAndTheCurrentMonthWhenTheyAreMissing) {
  // The second argument acts as today, so the default period is May 2026 and does not come from
  // the payment's own date in February.
  const auto f = EditPaymentForm::from(editSheetPayment(), QDate(2026, 5, 20).startOfDay());
  EXPECT_EQ(f.method, QStringLiteral("cash"));
  EXPECT_EQ(f.targetMonth, 5);
  EXPECT_EQ(f.targetYear, 2026);
  EXPECT_EQ(f.amountText, QStringLiteral("300"));
  EXPECT_EQ(f.category, PaymentCategory::subscription);
}

TEST_F(EditPaymentBottomSheetTest, KeepsTheStoredPeriodUnlessPurposeOrPeriodChanged) {
  const Payment stored = editSheetPayment();  // subscription without a target month
  // The form as it opened is kept, because apply compares against it to tell what the user changed
  // from what was merely filled in.
  const auto initial = EditPaymentForm::from(stored, QDate(2026, 5, 20).startOfDay());
  auto f = initial;
  f.notesText = QStringLiteral("x");
  // Only the notes differ from the opening form. The form displays May, but the stored payment had
  // no month and must keep none.
  auto saved = f.apply(stored, initial, false);
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->targetMonth.has_value()) << "an untouched period must not move into May";
  // Now the period itself differs from the opening form, so month and year are both written, the
  // year being the 2026 the form had filled in.
  f.targetMonth = 4;
  saved = f.apply(stored, initial, false);
  EXPECT_EQ(saved->targetMonth, 4);
  EXPECT_EQ(saved->targetYear, 2026);
  f = initial;
  // A changed purpose also makes the period count as changed, yet an exam is saved without a month
  // although the form still holds May.
  f.category = PaymentCategory::exam;
  saved = f.apply(stored, initial, false);
  EXPECT_FALSE(saved->targetMonth.has_value());
  EXPECT_EQ(saved->category, QStringLiteral("exam"));
  // Notes: cleared to none, blanks kept.
  f = initial;
  // The payment had no notes and the field is empty, which is saved as no value and not as an
  // empty text.
  EXPECT_FALSE(f.apply(stored, initial, false)->notes.has_value());
  f.notesText = QStringLiteral("  ");
  EXPECT_EQ(f.apply(stored, initial, false)->notes, QStringLiteral("  "));
}

TEST_F(EditPaymentBottomSheetTest, ALockedPaymentKeepsAmountCurrencyPurposeAndPeriod) {
  Payment stored = editSheetPayment();
  stored.targetMonth = 2;
  stored.targetYear = 2026;
  // Empty until the save handler runs, so it shows both that saving happened and what was handed
  // over.
  std::optional<Payment> written;
  EditPaymentBottomSheet sheet(stored, true, [&](const Payment& p) -> Result<Unit> {
    written = p;
    return Unit{};
  });
  // The sheet is never shown in this test, so isVisible would be false for everything in it;
  // isVisibleTo asks whether the note would show along with the sheet.
  EXPECT_TRUE(sheet.findChild<QLabel*>(QStringLiteral("edit-payment-lock-note"))->isVisibleTo(&sheet));
  EXPECT_FALSE(sheet.amountField()->isEnabledTo(&sheet));
  // The setters reach the sheet even though its controls are disabled, so this checks that the
  // lock holds when the payment is put together for saving and not only on screen.
  sheet.setCategory(PaymentCategory::other);
  sheet.setTargetPeriod(9, 2025);
  // Method and notes remain open to change on a locked payment; both must arrive in the written
  // copy next to the kept fields.
  sheet.setMethod(QStringLiteral("instapay"));
  sheet.notesField()->setPlainText(QStringLiteral("moved"));
  ASSERT_TRUE(sheet.submit());
  ASSERT_TRUE(written);
  EXPECT_EQ(written->amount, 300);
  EXPECT_EQ(written->currency, QStringLiteral("USD"));
  EXPECT_EQ(written->category, QStringLiteral("subscription"));
  EXPECT_EQ(written->targetMonth, 2);
  EXPECT_EQ(written->targetYear, 2026);
  EXPECT_EQ(written->method, QStringLiteral("instapay"));
  EXPECT_EQ(written->notes, QStringLiteral("moved"));
}

TEST_F(EditPaymentBottomSheetTest, OtherNeedsNotesAndAFailedSaveKeepsTheSheetUsable) {
  Payment stored = editSheetPayment();
  stored.category = QStringLiteral("other");
  int calls = 0;
  QWidget host;
  // The sheet is a child of the host, which deletes it at the end of the test. The host is also
  // where the failure notice is looked up afterwards.
  auto* sheet = new EditPaymentBottomSheet(
      stored, false,
      [&](const Payment&) -> Result<Unit> {
        ++calls;
        return std::unexpected(Failure(DatabaseFailure(QStringLiteral("database is locked"))));
      },
      {}, &host);
  // The category "other" says nothing by itself, so the button stays disabled until notes explain
  // it.
  EXPECT_FALSE(sheet->submitButton()->isEnabled());
  sheet->notesField()->setPlainText(QStringLiteral("books"));
  EXPECT_TRUE(sheet->submitButton()->isEnabled());
  EXPECT_FALSE(sheet->submit());
  EXPECT_EQ(calls, 1);
  // A failed save must end the saving state; left on, it would keep the user from trying again.
  EXPECT_FALSE(sheet->isSaving());
  EXPECT_TRUE(sheet->submitButton()->isEnabled());
  EXPECT_EQ(sheet->notesField()->toPlainText(), QStringLiteral("books"));
  auto* notice = AppSnackBarHost::of(&host).current();
  ASSERT_NE(notice, nullptr);
  // The user sees the general message; the text of the database failure does not reach the notice.
  EXPECT_EQ(notice->message(), QStringLiteral("An error occurred"));
}

// ------------------------------------------------------------------ add-expense sheet

// ------------------------------------------------------------------ ISO date fields

class IsoDateEditTest : public PaymentsTabsTestBase {
protected:
  // Shows `sheet` in `window` and opens the calendar of its date field, as
  // a click on the field's arrow does (at its end side: its left end in
  // Arabic); null when no calendar showed.
  static QCalendarWidget* openCalendar(QWidget& window, QWidget* sheet) {
    window.resize(460, 900);
    auto* layout = new QVBoxLayout(&window);
    // The layout makes the sheet a child of the window if it is not one already, so the window
    // must outlive each use of the sheet and its calendar.
    layout->addWidget(sheet);
    window.show();
    auto* field = sheet->findChild<IsoDateEdit*>();
    if (field == nullptr) return nullptr;
    // Six pixels in from the end side, where the arrow sits: x = 6 from right to left, and x = 194
    // in a field 200 wide from left to right.
    const int arrow = field->isRightToLeft() ? 6 : field->width() - 6;
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(arrow, field->height() / 2));
    QCalendarWidget* calendar = field->calendarWidget();
    // The calendar opens after the click has been handled, so the test waits for it. Null is
    // returned instead of a hidden calendar, and callers assert on that before using it.
    if (calendar == nullptr || !uikit::waitUntil([&] { return calendar->isVisible(); })) return nullptr;
    return calendar;
  }
};

// In Arabic the sheets' date fields keep year, month, day in that order, in
// their text and in the sections typed into, also after a change of direction.
TEST_F(IsoDateEditTest, SheetDateFieldsKeepTheirOrderInArabic) {
  useLanguage("ar");
  const QDateTime day = QDate(2026, 3, 4).startOfDay().addSecs(3600);
  Payment payment = editSheetPayment();
  payment.paidAt = day;
  EditPaymentBottomSheet edit(payment, false, [](const Payment&) -> Result<Unit> { return Unit{}; });
  // The expense sheet takes its date from the clock passed in, the edit sheet from the payment;
  // both start on 4 March.
  AddExpenseBottomSheet expense([](const ExpenseEntity&) { return true; }, [day] { return day; });
  for (QWidget* sheet : {static_cast<QWidget*>(&edit), static_cast<QWidget*>(&expense)}) {
    auto* field = sheet->findChild<IsoDateEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("2026-03-04"));
    // Typing goes to the selected section. If the order were turned around for Arabic, the digits
    // would land in another part of the date and the full comparison below would fail.
    field->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(field, QStringLiteral("02"));
    EXPECT_EQ(field->date(), QDate(2026, 3, 2));
    EXPECT_EQ(field->text(), QStringLiteral("2026-03-02"));
  }
  // Through a switch of direction there and back the order stays, and the
  // text starts at the start side of the moment.
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    // Both sheets take each direction before the next one starts, and the last is right to left,
    // so the typing further down happens in a field that has been there and back.
    for (QWidget* sheet : {static_cast<QWidget*>(&edit), static_cast<QWidget*>(&expense)}) {
      sheet->setLayoutDirection(direction);
      auto* field = sheet->findChild<IsoDateEdit*>();
      EXPECT_EQ(field->layoutDirection(), direction);
      // The vertical part of the alignment is masked out, since only the side the text starts from
      // is compared.
      EXPECT_EQ(field->alignment() & ~Qt::Alignment(Qt::AlignVertical_Mask), startSide(direction));
      EXPECT_EQ(field->text(), QStringLiteral("2026-03-02"));
    }
  }
  auto* field = expense.findChild<IsoDateEdit*>();
  field->setSelectedSection(QDateTimeEdit::DaySection);
  // The first day of the month replaces the second, which proves that the day section can still be
  // reached after the switches and not just that the text looks right.
  QTest::keyClicks(field, QStringLiteral("01"));
  EXPECT_EQ(field->text(), QStringLiteral("2026-03-01"));
}

// The calendar a sheet's date field opens, a window of its own, speaks the
// sheet's language and direction, while the field keeps its plain digits.
TEST_F(IsoDateEditTest, TheCalendarItOpensSpeaksTheSheetsLanguage) {
  const QDateTime day = QDate(2026, 3, 4).startOfDay().addSecs(3600);
  const auto editSheet = [day](QWidget* window) -> QWidget* {
    Payment payment = editSheetPayment();
    payment.paidAt = day;
    return new EditPaymentBottomSheet(payment, false, [](const Payment&) -> Result<Unit> { return Unit{}; }, {}, window);
  };
  const auto expenseSheet = [day](QWidget* window) -> QWidget* {
    return new AddExpenseBottomSheet([](const ExpenseEntity&) { return true; }, [day] { return day; }, window);
  };
  // Both sheets are tried in Arabic, so neither can rely on the other's setup. English is tried
  // with one of them to show that the calendar follows the language and is not fixed to Arabic.
  const struct {
    const char* sheet;
    std::function<QWidget*(QWidget*)> open;
    const char* lang;
    QString month;
    QString year;
    Qt::LayoutDirection direction;
  } cases[] = {
      {"edit_payment", editSheet, "ar", QStringLiteral(u"مارس"), QStringLiteral(u"٢٠٢٦"), Qt::RightToLeft},
      {"add_expense", expenseSheet, "ar", QStringLiteral(u"مارس"), QStringLiteral(u"٢٠٢٦"), Qt::RightToLeft},
      {"edit_payment", editSheet, "en", QStringLiteral("March"), QStringLiteral("2026"), Qt::LeftToRight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sheet) + " " + c.lang);
    // Set before the sheet is created, since the field and its calendar take over the language in
    // force by then.
    useLanguage(c.lang);
    QWidget window;
    QWidget* sheet = c.open(&window);
    QCalendarWidget* calendar = openCalendar(window, sheet);
    ASSERT_NE(calendar, nullptr);
    auto* field = sheet->findChild<IsoDateEdit*>();
    EXPECT_EQ(calendar->layoutDirection(), c.direction);
    EXPECT_EQ(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);  // no week numbers
    // The names are those Qt itself gives the month and year buttons inside a QCalendarWidget.
    EXPECT_EQ(calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"))->text(), c.month);
    EXPECT_EQ(calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"))->text(), c.year);
    // The field is checked while the calendar is open: Arabic digits belong to the calendar alone
    // and must not spread to the field.
    EXPECT_EQ(field->text(), QStringLiteral("2026-03-04"));
    EXPECT_EQ(field->layoutDirection(), c.direction);
    // The calendar sits inside a popup window, so the picture is taken of that window and includes
    // its frame.
    ASSERT_TRUE(testing::renderToPng(*calendar->window(), testing::screenshotPath(
                                                              QStringLiteral("iso_date_edit_%1_%2.png").arg(c.sheet, c.lang))));
    // The popup is closed before the window that owns it is destroyed at the end of the pass.
    calendar->window()->hide();
  }
}

// The calendar of the expense's date field, which takes no day after the
// expense's date, marks the weekend of the sheet's language and shows a day
// it refuses as unavailable; a click on one changes nothing.
TEST_F(IsoDateEditTest, TheCalendarItOpensMarksTheWeekendAndTheDaysItRefuses) {
  const QDateTime day = QDate(2026, 3, 4).startOfDay().addSecs(3600);
  const struct {
    const char* lang;
    QList<Qt::DayOfWeek> weekend;
  } cases[] = {{"ar", {Qt::Friday, Qt::Saturday}}, {"en", {Qt::Saturday, Qt::Sunday}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    useLanguage(c.lang);
    QWidget window;
    auto* sheet = new AddExpenseBottomSheet([](const ExpenseEntity&) { return true; }, [day] { return day; }, &window);
    QCalendarWidget* calendar = openCalendar(window, sheet);
    ASSERT_NE(calendar, nullptr);
    auto* field = sheet->findChild<IsoDateEdit*>();
    auto* view = calendar->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* model = view->model();
    // The cells of 1 to 10 March: the page's first "1" and the days after it.
    QModelIndex first;
    // The search skips row 0, which holds the names of the days. It accepts a plain 1 as well as
    // the locale's digit, so it works in both languages, and it stops at the first match because
    // the page may show a later 1 that belongs to April.
    for (int r = 1; r < model->rowCount() && !first.isValid(); ++r)
      for (int col = 0; col < model->columnCount() && !first.isValid(); ++col)
        if (QStringList{QStringLiteral("1"), calendar->locale().toString(1)}.contains(
                model->index(r, col).data(Qt::DisplayRole).toString()))
          first = model->index(r, col);
    ASSERT_TRUE(first.isValid());
    // Counts cells from the 1st over rows of seven. With the 1st in column 1, the 9th has offset 1
    // + 9 - 1 = 9, which is one row down in column 2. This holds only without a column of week
    // numbers.
    const auto cell = [&](int dayOfMonth) {
      const int offset = first.column() + dayOfMonth - 1;
      return model->index(first.row() + offset / 7, offset % 7);
    };
    (void)calendar->grab();
    const AppTheme& theme = AppTheme::current();
    // Read after the grab above has made the calendar paint. Comparing the colours as text
    // includes their alpha and prints readable values on failure.
    const auto drawn = [](const QModelIndex& index) {
      return index.data(Qt::ForegroundRole).value<QColor>().name(QColor::HexArgb).toStdString();
    };
    // 1 March 2026 is a Sunday, so these days run from Sunday to Wednesday. In English the 1st
    // must have the weekend colour; in Arabic none of the four may, which catches a calendar that
    // marks Sunday in both languages.
    for (int d = 1; d <= 4; ++d) {
      const bool weekend = c.weekend.contains(Qt::DayOfWeek(QDate(2026, 3, d).dayOfWeek()));
      EXPECT_EQ(drawn(cell(d)), (weekend ? theme.scheme.error : theme.palette().color(QPalette::Text))
                                    .name(QColor::HexArgb)
                                    .toStdString())
          << d << " March";
    }
    // These days lie after the expense's date, 4 March, and are refused. The disabled colour wins
    // even for weekend days such as Friday the 6th in Arabic.
    for (int d = 5; d <= 10; ++d)
      EXPECT_EQ(drawn(cell(d)), theme.palette().color(QPalette::Disabled, QPalette::Text).name(QColor::HexArgb).toStdString())
          << d << " March";
    // The 9th is a refused day. The click must neither move the field's date nor close the
    // calendar as a valid choice might.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell(9)).center());
    EXPECT_EQ(field->date(), QDate(2026, 3, 4));
    EXPECT_TRUE(calendar->isVisible());
    calendar->window()->hide();
  }
}

class AddExpenseBottomSheetTest : public PaymentsTabsTestBase {
protected:
  // The sheet opened over a window of `size` in `lang`.
  AddExpenseBottomSheet* openIn(QWidget& window, const char* lang, QSize size) {
    useLanguage(lang);
    // The window goes through showing and layout without appearing on the screen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(size);
    window.show();
    // Events are handled before the sheet opens, so it is measured against a settled window, and
    // again afterwards, so its own geometry is final when the caller reads it.
    testing::processEvents();
    AddExpenseBottomSheet::show(&window, [](const ExpenseEntity&) { return true; });
    testing::processEvents();
    // Null when no sheet was opened, which callers assert on first. The window owns the sheet, so
    // the pointer must not be used after the window is gone.
    return window.findChild<AddExpenseBottomSheet*>();
  }
};

TEST_F(AddExpenseBottomSheetTest, AmountIsWholeUnitsOfAtLeastOne) {
  // A decimal is refused, never rounded into another amount.
  const std::vector<std::pair<QString, std::optional<qint64>>> cases = {
      {QStringLiteral("2.5"), std::nullopt}, {QStringLiteral(" 7 "), 7}, {QStringLiteral("0.4"), std::nullopt},
      {QStringLiteral("١٢"), 12}, {QStringLiteral("0"), std::nullopt}, {QStringLiteral("3.0"), std::nullopt},
      {QStringLiteral("abc"), std::nullopt}, {QStringLiteral("-5"), std::nullopt}, {QString(), std::nullopt},
      {QStringLiteral("inf"), std::nullopt}};
  // Spaces around the number and Arabic digits are accepted, while "3.0" is refused in spite of
  // its whole value: the text itself must be a whole number of at least 1.
  for (const auto& [text, amount] : cases) EXPECT_EQ(AddExpenseForm::wholeAmount(text), amount) << text.toStdString();
}

TEST_F(AddExpenseBottomSheetTest, RefusesAMissingCategoryAndSavesWhenOneIsChosen) {
  std::vector<ExpenseEntity> added;
  const QDateTime now = QDate(2026, 3, 14).startOfDay().addSecs(9 * 3600);
  // The comma expression records the expense and then reports success. The fixed clock lets the
  // test compare the default date exactly.
  AddExpenseBottomSheet sheet([&](const ExpenseEntity& e) { return added.push_back(e), true; }, [now] { return now; });
  EXPECT_EQ(sheet.form().currency, QStringLiteral("EGP"));
  EXPECT_EQ(sheet.form().recurrence, ExpenseRecurrence::once);
  EXPECT_EQ(sheet.form().date, now);
  EXPECT_FALSE(sheet.submit());
  EXPECT_EQ(sheet.errorText(), QStringLiteral("Enter a valid amount greater than zero"));
  // The amount is now valid, which leaves the category as the only thing missing.
  sheet.amountField()->setText(QStringLiteral("3"));
  EXPECT_FALSE(sheet.submit());  // still no category: the same message
  EXPECT_EQ(sheet.errorText(), QStringLiteral("Enter a valid amount greater than zero"));
  sheet.chooseCategory(ExpenseCategory::rent);
  sheet.descriptionField()->setText(QStringLiteral(" Rent "));
  ASSERT_TRUE(sheet.submit());
  // One entry after three submits: the two refused ones never reached the handler.
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].amount, 3);
  // The spaces show that the description is stored as typed.
  EXPECT_EQ(added[0].description, QStringLiteral(" Rent "));
  EXPECT_EQ(added[0].category, ExpenseCategory::rent);
}

TEST_F(AddExpenseBottomSheetTest, AFailedAddKeepsTheInputsAndSaysSo) {
  int calls = 0;
  // Counts the call and reports failure, so the expense passes the sheet's own checks and is then
  // turned down by the handler.
  AddExpenseBottomSheet sheet([&](const ExpenseEntity&) { return ++calls, false; });
  sheet.amountField()->setText(QStringLiteral("40"));
  sheet.chooseCategory(ExpenseCategory::internet);
  EXPECT_FALSE(sheet.submit());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sheet.errorText(), QStringLiteral("Failed to add expense"));
  // The input must survive a failed add, and the button must be usable, so that the user can
  // submit again without retyping.
  EXPECT_EQ(sheet.amountField()->text(), QStringLiteral("40"));
  EXPECT_TRUE(sheet.submitButton()->isEnabled());
  // The note about automatic recording belongs to the monthly choice and has to vanish when the
  // choice goes back to once.
  sheet.setRecurrence(ExpenseRecurrence::monthly);
  EXPECT_EQ(sheet.recurrenceInfo(), QStringLiteral("This expense will be recorded automatically every month"));
  sheet.setRecurrence(ExpenseRecurrence::once);
  EXPECT_TRUE(sheet.recurrenceInfo().isEmpty());
}

// How far apart two rectangles stand: the larger of their horizontal and
// vertical gaps, negative when they overlap.
int rectGap(const QRect& a, const QRect& b) {
  // QRect's right edge is the last pixel inside, hence the - 1: one rectangle covering 0 to 9 and
  // another starting at 20 have 20 - 9 - 1 = 10 pixels between them, and touching ones have 0.
  const int across = std::max(b.left() - a.right(), a.left() - b.right()) - 1;
  const int down = std::max(b.top() - a.bottom(), a.top() - b.bottom()) - 1;
  // A gap along one axis is enough to keep two rectangles apart, so the larger one counts. Only
  // when both are negative do they overlap.
  return std::max(across, down);
}

// At 1280 x 720 the sheet is taller than the window in Arabic: it scrolls as
// a whole instead of pressing its rows together, so the category tiles keep
// their size and stand apart, and its last control scrolls into view.
TEST_F(AddExpenseBottomSheetTest, TheTilesKeepTheirSizeAndTheSheetScrollsWhenTallerThanTheWindow) {
  const QDateTime day = QDate(2026, 3, 4).startOfDay().addSecs(3600);
  // The sheet where it stops, not on its way up.
  ReduceMotion::setEnabled(true);
  // The setting is global, so the guard turns it off again however the test ends, including the
  // early return of a failed ASSERT.
  const auto motion = qScopeGuard([] { ReduceMotion::setEnabled(false); });
  for (const char* lang : {"ar", "en"}) {
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(std::string(lang) + (dark ? " dark" : " light"));
      useLanguage(lang, dark);
      QWidget window;
      window.setAttribute(Qt::WA_DontShowOnScreen);
      window.resize(1280, 720);
      window.show();
      testing::processEvents();
      AddExpenseBottomSheet::show(&window, [](const ExpenseEntity&) { return true; }, {}, [day] { return day; });
      testing::processEvents();
      auto* sheet = window.findChild<AddExpenseBottomSheet*>();
      ASSERT_NE(sheet, nullptr);
      // The tiles are picked by the prefix of their object names, since the sheet holds other
      // buttons too. The count of seven below keeps the size and distance checks from passing on
      // an empty list.
      QList<QAbstractButton*> tiles;
      for (QAbstractButton* b : sheet->findChildren<QAbstractButton*>())
        if (b->objectName().startsWith(u"expense-category-")) tiles << b;
      ASSERT_EQ(tiles.size(), 7);
      for (QAbstractButton* tile : tiles) {
        // A layout short of room presses its widgets below their size hints, which is what these
        // two checks would catch.
        EXPECT_GE(tile->width(), tile->sizeHint().width()) << tile->text().toStdString();
        EXPECT_GE(tile->height(), tile->sizeHint().height()) << tile->text().toStdString();
      }
      // Compares each pair once, 21 pairs for seven tiles. The positions are mapped to the sheet
      // first, so that tiles with different parents can be compared.
      for (int i = 0; i < tiles.size(); ++i)
        for (int j = i + 1; j < tiles.size(); ++j) {
          const QRect a(tiles[i]->mapTo(sheet, QPoint()), tiles[i]->size());
          const QRect b(tiles[j]->mapTo(sheet, QPoint()), tiles[j]->size());
          EXPECT_GE(rectGap(a, b), 10) << tiles[i]->text().toStdString() << " / " << tiles[j]->text().toStdString();
        }
      // Taken before scrolling, so the picture shows the sheet as it opens.
      ASSERT_TRUE(testing::renderToPng(
          window, testing::screenshotPath(QStringLiteral("add_expense_1280x720_%1_%2.png").arg(lang, dark ? "dark" : "light"))));
      auto* scroll = sheet->findChild<QScrollArea*>();
      ASSERT_NE(scroll, nullptr);
      // The sheet itself has to stay within the window; what does not fit is reached by scrolling
      // inside it, not by growing past the edge.
      EXPECT_TRUE(QRect(QPoint(), window.size()).contains(QRect(sheet->mapTo(&window, QPoint()), sheet->size())));
      scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
      testing::processEvents();
      // Measured after the scroll and its events, since mapping to the viewport depends on the
      // current scroll position.
      const QRect submit(sheet->submitButton()->mapTo(scroll->viewport(), QPoint()), sheet->submitButton()->size());
      EXPECT_TRUE(scroll->viewport()->rect().contains(submit));
      // Each pass closes its sheet and lets the events run before its window is destroyed.
      AppBottomSheet::closeEnclosing(sheet);
      testing::processEvents();
    }
  }
}

// The title and the close button share the sheet's first row: the button,
// at the size the theme gives it, stands clear of the title in either
// language, and a click on it reaches it.
TEST_F(AddExpenseBottomSheetTest, TheCloseButtonStandsClearOfTheTitle) {
  ReduceMotion::setEnabled(true);
  const auto motion = qScopeGuard([] { ReduceMotion::setEnabled(false); });
  for (const char* lang : {"ar", "en"}) {
    for (const QSize size : {QSize(1024, 640), QSize(1280, 720)}) {
      SCOPED_TRACE(std::string(lang) + " " + std::to_string(size.width()));
      QWidget window;
      AddExpenseBottomSheet* sheet = openIn(window, lang, size);
      ASSERT_NE(sheet, nullptr);
      // Found by its text in the language of the pass, as the sheet has many labels.
      QLabel* title = nullptr;
      for (QLabel* l : sheet->findChildren<QLabel*>())
        if (l->text() == (QLatin1String(lang) == u"ar" ? QStringLiteral("إضافة مصروف") : QStringLiteral("Add Expense")))
          title = l;
      ASSERT_NE(title, nullptr);
      const QRect t(title->mapTo(sheet, QPoint()), title->size());
      // The close button is the one beside the title.
      QAbstractButton* close = nullptr;
      for (QAbstractButton* b : sheet->findChildren<QAbstractButton*>()) {
        const QRect r(b->mapTo(sheet, QPoint()), b->size());
        // Beside means that the button's vertical centre lies within the title's height. Hidden
        // buttons are left out because their geometry says nothing about what is on screen.
        if (b->isVisible() && r.center().y() >= t.top() && r.center().y() <= t.bottom()) close = b;
      }
      ASSERT_NE(close, nullptr);
      const QRect c(close->mapTo(sheet, QPoint()), close->size());
      EXPECT_FALSE(t.intersects(c)) << "title " << t.x() << "," << t.y() << " " << t.width() << "x" << t.height()
                                    << " close " << c.x() << "," << c.y() << " " << c.width() << "x" << c.height();
      // childAt returns the topmost widget at a point, so a label or container lying over the
      // button would be returned instead and would take the click.
      EXPECT_EQ(window.childAt(close->mapTo(&window, close->rect().center())), close);
      AppBottomSheet::closeEnclosing(sheet);
      testing::processEvents();
    }
  }
}

// The sheet scrolls only to bring its form into view: where the window holds
// the whole form it opens at the form's height, and where it scrolls the
// submit button lies below the viewport until it is scrolled to.
TEST_F(AddExpenseBottomSheetTest, ScrollsOnlyWhereTheFormIsTallerThanTheWindow) {
  ReduceMotion::setEnabled(true);
  const auto motion = qScopeGuard([] { ReduceMotion::setEnabled(false); });
  for (const char* lang : {"ar", "en"}) {
    // The three sizes range from a small window to one with plenty of height, and the shared check
    // receives the size along with the sheet, its scroll area and its submit button.
    for (const QSize size : {QSize(1024, 640), QSize(1280, 720), QSize(1920, 1080)}) {
      SCOPED_TRACE(std::string(lang) + " " + std::to_string(size.width()));
      QWidget window;
      AddExpenseBottomSheet* sheet = openIn(window, lang, size);
      ASSERT_NE(sheet, nullptr);
      auto* scroll = sheet->findChild<QScrollArea*>();
      ASSERT_NE(scroll, nullptr);
      testing::expectSheetScrollsOnlyWhereTallerThanWindow(*AppBottomSheet::enclosing(sheet), *scroll,
                                                           *sheet->submitButton(), size);
      AppBottomSheet::closeEnclosing(sheet);
      testing::processEvents();
    }
  }
}

// In Arabic the date box reads like the sheet's other fields: its text
// starts at the right, as the description's does, and its arrow sits at the
// other end, as the currency box's does.
TEST_F(AddExpenseBottomSheetTest, ThePaymentDateReadsFromTheStartSideLikeTheOtherFields) {
  const QDateTime day = QDate(2026, 3, 4).startOfDay().addSecs(3600);
  // Both languages go through the same checks, with start and end swapped by the rtl flag.
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    useLanguage(lang);
    const bool rtl = QLatin1String(lang) == u"ar";
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(640, 900);
    auto* layout = new QVBoxLayout(&window);
    auto* sheet = new AddExpenseBottomSheet([](const ExpenseEntity&) { return true; }, [day] { return day; }, &window);
    layout->addWidget(sheet);
    window.show();
    testing::processEvents();
    auto* date = sheet->findChild<IsoDateEdit*>();
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text(), QStringLiteral("2026-03-04"));
    auto* text = date->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    const QImage drawn = testing::renderAsOnScreen(*date);
    // The gap is measured on the drawn pixels, from the start edge to the first ink. The date's
    // line edit is a child that covers only part of the box, so its geometry is passed, while the
    // description is measured over its whole area.
    const int dateGap = testing::inkGapFromStart(drawn, text->geometry(), rtl);
    QLineEdit* description = sheet->descriptionField();
    const int descriptionGap =
        testing::inkGapFromStart(testing::renderAsOnScreen(*description), description->rect(), rtl);
    // A negative date gap would slip through the comparison below, so it is ruled out first.
    ASSERT_GE(dateGap, 0);
    ASSERT_GE(descriptionGap, 0);
    // Six pixels of tolerance cover small differences between the two kinds of field; text
    // starting from the wrong side would be off by far more.
    EXPECT_LE(dateGap, descriptionGap + 6) << "date " << dateGap << " description " << descriptionGap;
    // The room the text leaves, for the arrow, is at the end side.
    const QRect box = date->rect();
    // Start and end trade places with the direction. With a box from 0 to 199 and text from 5 to
    // 170, left to right leaves 5 at the start and 29 at the end.
    const int startRoom = rtl ? box.right() - text->geometry().right() : text->geometry().left() - box.left();
    const int endRoom = rtl ? text->geometry().left() - box.left() : box.right() - text->geometry().right();
    EXPECT_LT(startRoom, endRoom);
    // A reader names the box by the label above it.
    EXPECT_EQ(testing::spokenName(*date), rtl ? QStringLiteral("تاريخ الدفع") : QStringLiteral("Payment Date"));
    ASSERT_TRUE(testing::renderToPng(*date, testing::screenshotPath(QStringLiteral("add_expense_date_%1.png").arg(lang))));
  }
}

// ------------------------------------------------------------------ delete with undo

class PaymentsExpenseActionsTest : public PaymentsTabsTestBase {};

TEST_F(PaymentsExpenseActionsTest, AFailedUndoSaysAnErrorOccurred) {
  QWidget host;
  int reloads = 0;
  // A restore that fails. The remove handler stays empty in the call below, because the test
  // begins where the expense has already been deleted.
  const auto fails = [] { return failed<Unit>(DatabaseFailure(QStringLiteral("disk I/O error"))); };
  PaymentsExpenseActions::showDeletedWithUndo(&host, QStringLiteral("Expense deleted"),
                                              {.remove = {}, .restore = fails, .reload = [&] { ++reloads; }});
  auto* notice = AppSnackBarHost::of(&host).current();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->actionLabel(), QStringLiteral("Undo"));
  auto* undo = notice->findChild<QPushButton*>();
  ASSERT_NE(undo, nullptr);
  undo->click();
  testing::processEvents();
  // Asked for again instead of reusing the earlier pointer: the error is a new notice that has
  // taken the place of the one with the undo button.
  auto* error = AppSnackBarHost::of(&host).current();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->message(), QStringLiteral("An error occurred"));
  // Nothing was restored, so there is nothing new to load.
  EXPECT_EQ(reloads, 0);
}

TEST_F(PaymentsExpenseActionsTest, DeleteMessageNamesTheExpenseOrExpenses) {
  // A description of only spaces cannot name the expense, so the message falls back on a general
  // word, as the Arabic case shows; the flag selects English.
  EXPECT_EQ(PaymentsExpenseActions::deleteMessage(QStringLiteral("Rent"), true),
            QStringLiteral("\"Rent\" will be removed from this month's expenses."));
  EXPECT_EQ(PaymentsExpenseActions::deleteMessage(QStringLiteral("  "), false),
            QStringLiteral("سيتم حذف \"المصاريف\" من مصروفات الشهر."));
}

// ------------------------------------------------------------------ student filter bar

StudentGroup filterBarGroup(const char* id, const char* name) {
  StudentGroup g;
  g.id = QString::fromLatin1(id);
  g.name = QString::fromLatin1(name);
  return g;
}

class PaymentsStudentFilterBarTest : public PaymentsTabsTestBase {};

TEST_F(PaymentsStudentFilterBarTest, CountsPillsAndAppliesOnlyWhatChanged) {
  std::vector<QString> calls;
  // The chosen group is not among those passed in, so only the group type is left to count as a
  // filter.
  PaymentsStudentFilterBar bar({.onSearch = {},
                                .groups = {filterBarGroup("g1", "Physics")},
                                .groupId = QStringLiteral("missing"),
                                .onGroupChanged = [&](const auto& id) { calls.push_back(QStringLiteral("group:") + id.value_or(QStringLiteral("none"))); },
                                .groupType = QStringLiteral("online"),
                                .onGroupTypeChanged = [&](const QString& t) { calls.push_back(QStringLiteral("type:") + t); }});
  // A group that is not loaded counts as none.
  EXPECT_EQ(bar.activeCount(), 1);
  EXPECT_FALSE(bar.selectedGroupId().has_value());
  // The bar already treats the unknown group as none and the type is the same, so nothing differs
  // and no handler may be called.
  bar.applySelection({std::nullopt, QStringLiteral("online")});
  EXPECT_TRUE(calls.empty());
  bar.applySelection({QStringLiteral("g1"), QStringLiteral("center")});
  // The order is part of the check: the type is reported before the group, each exactly once.
  EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("type:center"), QStringLiteral("group:g1")}));
}

// The sheet is as tall as its chips need where the window has room: none
// sits half under the bottom of its scrolling body, where Tab would reach it
// beside the Apply button.
TEST_F(PaymentsStudentFilterBarTest, TheSheetShowsAllItsChipsWhereTheWindowHasRoom) {
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    useLanguage(lang);
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(1280, 720);
    window.show();
    testing::processEvents();
    // The builder below captures the groups by reference, so they are declared ahead of the
    // overlay.
    const std::vector<StudentGroup> groups{filterBarGroup("g1", "Physics"), filterBarGroup("g2", "Cycle group")};
    AppDialogOverlay* overlay = showAppFilterSheet<PaymentsStudentFilterBar::Selection>(
        &window, [&] { return PaymentsStudentFilterBar::buildSheet(groups, {}); }, [](auto) {});
    testing::processEvents();
    auto* scroll = overlay->content()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // A maximum of 0 means that the content fits and there is nothing to scroll.
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    for (FilterChoiceChip* chip : overlay->content()->findChildren<FilterChoiceChip*>()) {
      // Each chip is measured in the viewport's coordinates and must lie inside it completely, so
      // one cut off at the bottom fails by name.
      const QRect inViewport(chip->mapTo(scroll->viewport(), QPoint()), chip->size());
      EXPECT_TRUE(scroll->viewport()->rect().contains(inViewport)) << chip->text().toStdString();
    }
  }
}

// ------------------------------------------------------------------ history

class SimplePaymentHistoryTest : public PaymentsTabsTestBase {};

TEST_F(SimplePaymentHistoryTest, MenuEntriesByReversalAndAllocation) {
  using A = SimplePaymentHistory::HistoryAction;
  struct Case {
    const char* name;
    PaymentAllocationState state;
    qint64 reversed, credit;
    std::vector<A> actions;
  };
  // The amounts are parts of a row of 100. Reversing all of it leaves only editing; reversing 30
  // adds the correction, as does a partial allocation. Settling is offered where some credit is
  // still unallocated, here 100 and 40.
  const std::vector<Case> cases = {
      {"fully reversed", PaymentAllocationState::allocated, 100, 0, {A::edit}},
      {"partly reversed legacy", PaymentAllocationState::legacy, 30, 0, {A::receipt, A::edit, A::delete_, A::correct}},
      {"legacy", PaymentAllocationState::legacy, 0, 0, {A::receipt, A::edit, A::delete_}},
      {"unallocated credit", PaymentAllocationState::unallocated, 0, 100, {A::receipt, A::edit, A::delete_, A::settleCredit}},
      {"partly allocated", PaymentAllocationState::partiallyAllocated, 0, 40,
       {A::receipt, A::edit, A::delete_, A::correct, A::settleCredit}},
  };
  // The row starts from the shared builder, and just the three values the menu depends on are
  // replaced.
  for (const auto& c : cases) {
    auto row = paymentRow("p", 100);
    row.allocationState = c.state;
    row.reversedAmount = c.reversed;
    row.unallocatedAmount = c.credit;
    EXPECT_EQ(SimplePaymentHistory::actionsFor(row), c.actions) << c.name;
  }
}

TEST_F(SimplePaymentHistoryTest, MethodAndPurposeTexts) {
  // A missing method reads as cash, and an unknown one is shown as stored, so no payment is left
  // without a label.
  EXPECT_EQ(SimplePaymentHistory::methodLabel(QString(), true), QStringLiteral("Cash"));
  EXPECT_EQ(SimplePaymentHistory::methodLabel(QStringLiteral("cash"), false), QStringLiteral("نقدي"));
  EXPECT_EQ(SimplePaymentHistory::methodLabel(QStringLiteral("cheque"), true), QStringLiteral("cheque"));
  auto row = paymentRow("p", 100);
  // The month stays set, but without its year the period is incomplete, and the text comes out
  // empty instead of naming a bare month.
  row.targetYear.reset();
  EXPECT_TRUE(SimplePaymentHistory::purposeText(row, true).isEmpty());
  // With a group the text is its name alone, with no separator left over from the missing period.
  row.groupName = QStringLiteral("Physics");
  EXPECT_EQ(SimplePaymentHistory::purposeText(row, true), QStringLiteral("Physics"));
}

}  // namespace
}  // namespace quorvi
