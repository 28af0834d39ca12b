// Step 5: the money of the first weeks. The dues the plans made, with their
// amounts; payments recorded, spread, corrected and refunded through the
// payment screens; the student's finance and the finance page agree with
// the rows.
#include "road.h"
#include "road_plan.h"
#include "road_steps.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/finance/presentation/pages/credit_balance_details_screen.h"
#include "features/finance/presentation/pages/finance_full_page.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "features/student_detail/presentation/widgets/student_detail_top_bar.h"
#include "features/finance/presentation/pages/payments_management_screen.h"
#include "features/finance/presentation/widgets/credit_sheets/credit_sheets.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_receipt_prompt.h"
#include "features/finance/presentation/widgets/payment_sheets/quick_record_payment_sheet.h"
#include "features/finance/presentation/widgets/payment_sheets/record_payment_sheet.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_page_body.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_summary_header.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_content.h"
#include "features/finance/presentation/widgets/student_finance_section/student_finance_section.h"
#include "features/finance/presentation/widgets/student_finance_section/student_finance_summary_views.h"
#include "features/finance/presentation/widgets/student_payment_card/payment_student_row.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_student_list.h"
#include "features/student_detail/presentation/widgets/student_detail_body.h"
#include "features/students/presentation/pages/students_list_screen.h"
#include "features/students/presentation/widgets/list/students_list_view.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTimeZone>
#include <QUuid>

#include <gtest/gtest.h>

namespace quorvi::e2e {

namespace {

// The number a shown amount holds, whatever digits and currency it is
// written with ("٣٠٠ ج.م" and "300 EGP" both give 300); none without digits.
std::optional<qint64> shownNumber(const QString& text) {
  // Digits are gathered one by one and everything else is skipped, so "1,200" gives 1200. It also
  // means a decimal point vanishes: "12.50" would give 1250, so this suits whole amounts only.
  QString digits;
  // A minus counts only before the first digit. A dash later in the text, as in "300 - EGP",
  // leaves the number positive.
  bool negative = false;
  for (const QChar c : text) {
    // digitValue() turns a digit of any script into 0 to 9, and adding it to '0' writes it as a
    // plain digit. "٣٠٠" is collected as "300", so one expectation serves both languages.
    if (c.isDigit()) digits += QChar(u'0' + c.digitValue());
    else if ((c == u'-' || c == u'\u2212') && digits.isEmpty()) negative = true;
  }
  if (digits.isEmpty()) return std::nullopt;
  return negative ? -digits.toLongLong() : digits.toLongLong();
}

// A label that is not shown and a label without digits both give nullopt, which equals no number.
// A wait that compares the result with an amount therefore keeps polling until the label is there
// and filled.
std::optional<qint64> labelNumber(Road& road, const QString& objectName) {
  auto* l = road.shown<QLabel>(objectName);
  if (!l) return std::nullopt;
  return shownNumber(l->text());
}

// The point is in the coordinates of w itself. This is for targets known only by a rectangle, such
// as list rows and tabs, where there is no child widget to hand to road.click.
void clickAt(Road& road, QWidget* w, const QPoint& p) {
  QTest::mouseClick(w, Qt::LeftButton, {}, p);
  road.settle();
}

// The finance page's row of a student in the "all" tab.
struct FinanceRow {
  // The rectangle is in the coordinates of the view's viewport and holds only while the list is
  // not scrolled or laid out again, so use a FinanceRow at once and look it up afresh later.
  QListView* view = nullptr;
  PaymentStudentRow* card = nullptr;
  QRect rect;
  TeacherPaymentStudent student;
};

// Finds the first row with this exact name. It gives nullopt when the page or its first tab is not
// there, or nobody has the name, so callers check it before touching the view.
std::optional<FinanceRow> financeRow(Road& road, const QString& name) {
  auto* body = road.shown<PaymentsDuesPageBody>();
  if (!body || !body->studentTab(0)) return std::nullopt;
  PaymentsDuesTabContent* tab = body->studentTab(0);
  QListView* view = tab->listView();
  auto* model = tab->model();
  for (int i = 0; i < model->rowCount(); ++i) {
    if (model->at(i).student.name != name) continue;
    const QModelIndex index = model->index(i, 0);
    // Scroll and settle first, then ask for the rectangle: visualRect describes where the row is
    // now, and a rectangle taken before the scroll would send the click to another row or outside
    // the viewport.
    view->scrollTo(index);
    road.settle();
    return FinanceRow{view, qobject_cast<PaymentStudentRow*>(view->itemDelegate()), view->visualRect(index),
                      model->at(i)};
  }
  return std::nullopt;
}

// The rows of a query as "a|b|c" lines, for exact comparisons.
QStringList lines(Road& road, const QString& sql, const QVariantList& args = {}) {
  // The lines keep the order of the query. Callers give an ORDER BY when the order matters, or
  // sort both sides before comparing.
  QStringList out;
  for (const QVariantList& r : road.rows(sql, args)) {
    QStringList cells;
    // NULL is written as "-" so that it cannot pass for an empty string or a zero in a comparison.
    for (const QVariant& v : r) cells << (v.isNull() ? QStringLiteral("-") : v.toString());
    out << cells.join(u'|');
  }
  return out;
}

// The id the billing engine gives a generated monthly due.
QString monthlyDueId(const QString& studentId, const QString& groupId, int year, int month) {
  // A version 5 UUID is computed from its namespace and name alone, so the test can work out a
  // due's id without reading it from the table. The month goes in unpadded: November 2026 ends the
  // name with ":2026:11".
  static const QUuid url(QStringLiteral("6ba7b811-9dad-11d1-80b4-00c04fd430c8"));
  return QUuid::createUuidV5(url, QStringLiteral("quorvi.finance:monthly:%1:%2:%3:%4")
                                      .arg(studentId, groupId).arg(year).arg(month))
      .toString(QUuid::WithoutBraces);
}

qint64 at(int y, int m, int d, int h = 0, int min = 0) {
  // The wall time is read in the plan's time zone, so the seconds come out the same whatever zone
  // the machine is set to.
  return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone(plan::kTimeZone)).toSecsSinceEpoch();
}

QString sqlId(Road& road, const QString& sql, const QVariantList& args = {}) {
  // No row and a NULL value both come back as an empty string. An id that later checks rest on
  // should be asserted non-empty first.
  const auto v = road.scalar(sql, args);
  return v ? v->toString() : QString();
}

}  // namespace

void stepMoney(Road& road) {
  const bool ar = road.arabic();
  // Taken before the first payment. The end of the step compares the database with this snapshot,
  // so a write to a table not listed there is reported.
  const DatabaseSnapshot before = road.snapshot();
  const QString groupA = sqlId(road, QStringLiteral("SELECT id FROM student_groups WHERE name = ?"), {plan::groupA(ar)});
  ASSERT_FALSE(groupA.isEmpty());
  QStringList ids;
  for (int i = 0; i < plan::kStudentCount; ++i)
    ids << sqlId(road, QStringLiteral("SELECT id FROM students WHERE name = ?"), {plan::studentName(i, ar)});
  // The ids stand in plan order, so index 0 and 1 here are the same students as
  // plan::studentName(0) and plan::studentName(1) used further down.
  const QString ahmed = ids[0], sara = ids[1];

  // The dues the plans made. Group A bills every member a month from the
  // month he joined through December (a member moved away on 7 December
  // with his new group billing from next month still owes December here),
  // by the group's first-month rule in the first month: "remaining lessons"
  // over the month's Mondays and Thursdays, which from the 1st of the month
  // is all nine of them, so 300 each. Each is due at the first lesson on or
  // after the join day. Group B bills a lesson once it is attended and the
  // private cycle counts held lessons: none yet.
  const QString firstMonthMode = sqlId(road, QStringLiteral("SELECT first_month_billing_mode FROM student_groups WHERE id = ?"), {groupA});
  // The expected rows are built from the memberships and the calendar, not from the stored dues,
  // so the comparison below tests the billing instead of repeating it.
  QStringList expectedDues;
  qint64 december = 0;
  for (const QVariantList& m : road.rows(QStringLiteral("SELECT student_id, joined_at, left_at FROM group_members WHERE group_id = ?"), {groupA})) {
    const QDate day = QDateTime::fromSecsSinceEpoch(m[1].toLongLong(), QTimeZone(plan::kTimeZone)).date();
    // The loop goes by first days of months, from the join month up to and including December
    // 2026. A member who joined in November gets two rows, one who joined in December gets one.
    for (QDate month(day.year(), day.month(), 1); month <= QDate(2026, 12, 1); month = month.addMonths(1)) {
      const bool first = month.month() == day.month() && month.year() == day.year();
      // Every Monday and Thursday of the month, whether or not the member was there yet. This is
      // the denominator of the proration: November and December 2026 have nine each.
      QList<QDate> lessons;
      for (QDate d = month; d.month() == month.month(); d = d.addDays(1))
        if (d.dayOfWeek() == Qt::Monday || d.dayOfWeek() == Qt::Thursday) lessons << d;
      // In the join month only lessons on or after the join day count, the join day included.
      // Later months count them all. The first of these also sets the due date, so the list must
      // not be empty; 30 November 2026 is a Monday and 31 December a Thursday, so neither month
      // can leave it so.
      QList<QDate> counted;
      for (const QDate& d : lessons)
        if (!first || d >= day) counted << d;
      const qint64 total = lessons.size(), mine = counted.size();
      // Adding half the divisor before the integer division rounds to the nearest pound. Joining
      // on 15 December would leave 5 of 9 lessons: (300 * 5 + 4) / 9 = 167, where plain division
      // gives 166. Any other first-month mode bills the full price.
      const qint64 amount = first && firstMonthMode == u"remaining_sessions"
                                ? (plan::kGroupAMonthly * mine + total / 2) / total
                                : plan::kGroupAMonthly;
      if (month.month() == 12) december += amount;
      const QString studentId = m[0].toString();
      // The cells follow the column order of dueColumns exactly, and some strings carry several
      // cells already joined by "|". A column added to or moved in the query must be added or
      // moved here too. The enrollment date and proration mode are filled for the join month only
      // and NULL afterwards.
      expectedDues << QStringList{monthlyDueId(studentId, groupA, month.year(), month.month()), studentId, groupA,
                                  QStringLiteral("tuition|monthly|monthly_period"),
                                  QStringLiteral("%1:%2:%3").arg(groupA).arg(month.year()).arg(month.month()),
                                  QStringLiteral("finance.monthlyTuition"), QString::number(amount),
                                  QString::number(amount), QStringLiteral("EGP"), QString::number(month.month()),
                                  QStringLiteral("2026"), QString::number(at(2026, month.month(), counted.first().day(), 17)),
                                  QStringLiteral("due"), QString::number(plan::kGroupAMonthly), QString::number(total),
                                  QString::number(mine),
                                  first ? QString::number(QDateTime(day, QTime(0, 0), QTimeZone(plan::kTimeZone)).toSecsSinceEpoch()) : QStringLiteral("-"),
                                  first ? firstMonthMode : QStringLiteral("-"), QStringLiteral("0|0")}
                          .join(u'|');
    }
  }
  const QString dueColumns = QStringLiteral(
      "SELECT id, student_id, group_id, category, billing_mode, source_type, source_id, description, original_amount, "
      "adjusted_amount, currency, target_month, target_year, due_date, lifecycle, billing_rate_snapshot, "
      "total_eligible_sessions_snapshot, student_eligible_sessions_snapshot, enrollment_date_snapshot, "
      "proration_mode_snapshot, exemption_snapshot, is_deleted FROM billing_obligations");
  // The query has no ORDER BY, so both lists are sorted before they are compared. Each line begins
  // with the due's id, which makes the order the same on both sides.
  expectedDues.sort();
  QStringList dues = lines(road, dueColumns);
  dues.sort();
  // One joined string per side covers missing, extra and altered rows together, and a failure
  // prints both lists in full.
  EXPECT_EQ(dues.join(u'\n').toStdString(), expectedDues.join(u'\n').toStdString());
  // Everyone who was in group A owes December; Ahmed November too.
  EXPECT_EQ(expectedDues.size(), plan::kStudentCount + 1);
  // The expected list depends on the stored join days, so its total is pinned separately: a member
  // whose first month came out prorated would match the dues above and still fail here.
  EXPECT_EQ(december, plan::kGroupAMonthly * plan::kStudentCount);

  // The finance page: December's figures are those dues.
  ASSERT_TRUE(road.openFromSidebar(road.text(QStringLiteral(u"المالية"), QStringLiteral("Finance")))) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/finance"))) << describe(road);
  ASSERT_NE(road.waitShown<PaymentsManagementScreen>(), nullptr) << describe(road);
  // The three labels are read in one predicate, so they have to agree at the same moment and not
  // one after the other. In the failure text -1 stands for a label that is absent or has no
  // digits.
  const auto financeFigures = [&](qint64 required, qint64 collected, qint64 remaining) {
    EXPECT_TRUE(road.waitUntil([&] {
      return labelNumber(road, QStringLiteral("payments-summary-required")) == required &&
             labelNumber(road, QStringLiteral("payments-summary-collected-amount")) == collected &&
             labelNumber(road, QStringLiteral("payments-summary-remaining")) == remaining;
    })) << "required " << labelNumber(road, QStringLiteral("payments-summary-required")).value_or(-1)
              << " collected " << labelNumber(road, QStringLiteral("payments-summary-collected-amount")).value_or(-1)
              << " remaining " << labelNumber(road, QStringLiteral("payments-summary-remaining")).value_or(-1);
  };
  // Only December counts here: Ahmed's November due is in the table too, but is not part of these
  // figures.
  financeFigures(december, 0, december);
  road.shot(QStringLiteral("05a_finance"));

  // Sara pays 100 of her December: a partial payment from her "Pay".
  {
    // The row is looked up just before the click, because its rectangle is only good for the
    // present scroll position.
    const auto row = financeRow(road, plan::studentName(1, ar));
    ASSERT_TRUE(row) << describe(road);
    ASSERT_NE(row->card, nullptr);
    // The "Pay" area belongs to the row's delegate, which works out its place from the row's
    // rectangle. The click therefore goes to the viewport, whose coordinates both rectangles use.
    clickAt(road, row->view->viewport(), row->card->payRect(row->rect).center());
    auto* sheet = road.waitShown<QuickRecordPaymentSheet>();
    ASSERT_NE(sheet, nullptr) << describe(road);
    // The sheet offers everything still owed, 300. The 100 typed next has to take its place, or
    // the payment row below would not hold 100.
    EXPECT_EQ(sheet->amountField()->text(), QStringLiteral("300"));
    road.shot(QStringLiteral("05b_quick_payment"));
    road.type(sheet->amountField(), QStringLiteral("100"));
    ASSERT_TRUE(road.click(sheet->confirmButton())) << describe(road);
    road.waitUntil([&] { return road.shown<QuickRecordPaymentSheet>() == nullptr; });
    // The receipt prompt follows a recorded payment and has to be dismissed before the page behind
    // it can be used again.
    auto* receipt = road.waitShown<PaymentReceiptPrompt>();
    ASSERT_NE(receipt, nullptr) << describe(road);
    road.shot(QStringLiteral("05c_receipt"));
    ASSERT_TRUE(road.click(receipt->doneButton()));
    road.waitUntil([&] { return road.shown<PaymentReceiptPrompt>() == nullptr; });
  }
  const QString saraDec = monthlyDueId(sara, groupA, 2026, 12);
  const QString paymentColumns = QStringLiteral(
      "SELECT student_id, group_id, amount, currency, category, target_month, target_year, paid_at, "
      "finance_ledger_version, is_deleted FROM payments ORDER BY amount");
  // paid_at is compared to the second with the road's clock, so nothing between confirming the
  // payment and this line may advance that clock.
  const QString saraLine = QStringList{sara, groupA, QStringLiteral("100|EGP|tuition|12|2026"),
                                      QString::number(road.now().toSecsSinceEpoch()), QStringLiteral("1|0")}
                              .join(u'|');
  // The query has no filter, so this also proves that Sara's is the only payment in the table.
  EXPECT_EQ(lines(road, paymentColumns), QStringList{saraLine});
  const QString saraPayment = sqlId(road, QStringLiteral("SELECT id FROM payments WHERE student_id = ?"), {sara});
  // Ordered by creation time and then by amount, so that Sara's 100 comes before Ahmed's 300 even
  // if both were created in the same second.
  const QString allocationColumns = QStringLiteral("SELECT payment_id, obligation_id, amount, currency, is_deleted FROM payment_allocations ORDER BY created_at, amount");
  EXPECT_EQ(lines(road, allocationColumns), QStringList{saraPayment + u'|' + saraDec + QStringLiteral("|100|EGP|0")});
  // What is required stays the same; the 100 only moves from remaining to collected.
  financeFigures(december, 100, december - 100);
  road.shot(QStringLiteral("05c_after_partial"));

  // Ahmed's finance, from his student page.
  ASSERT_TRUE(road.openFromSidebar(road.text(QStringLiteral(u"الطلاب"), QStringLiteral("Students")))) << describe(road);
  auto* list = road.waitShown<StudentsListScreen>();
  ASSERT_NE(list, nullptr) << describe(road);
  {
    StudentsListView* view = list->listView();
    int found = -1;
    // The model is polled until Ahmed is in it, and he is matched by id and not by name. The index
    // found is the one cardRectOf needs for the click.
    road.waitUntil([&] {
      const auto& all = view->studentsModel()->students();
      for (int i = 0; i < int(all.size()); ++i)
        if (all[std::size_t(i)].id == ahmed) found = i;
      return found >= 0;
    });
    ASSERT_GE(found, 0) << describe(road);
    clickAt(road, view->viewport(), view->cardRectOf(found).center());
  }
  auto* detail = road.waitShown<StudentDetailBody>();
  ASSERT_NE(detail, nullptr) << describe(road);
  road.settle();
  {
    // The tab bar gives rectangles, so the finance tab is reached by its enum value as an index.
    // The size check keeps that index within the list.
    const QList<QRectF> tabs = detail->tabBar()->tabRects();
    ASSERT_GE(tabs.size(), 4);
    clickAt(road, detail->tabBar(), tabs[int(StudentDetailPrimaryTab::finance)].center().toPoint());
  }
  ASSERT_NE(road.waitShown<StudentFinanceSection>(), nullptr) << describe(road);
  // His balance as the page shows it: owed, total due, paid, remaining.
  const auto studentFigures = [&](qint64 owed, qint64 due, qint64 paid, qint64 remaining) {
    EXPECT_TRUE(road.waitUntil([&] {
      auto* hero = road.shown<QLabel>(QStringLiteral("student-finance-hero-title"));
      QList<std::optional<qint64>> cards;
      // The summary amounts share one object name and are told apart by position: due, paid,
      // remaining. The credit card has a label of the same name, so there may be more than three,
      // and only the first three are compared.
      for (QLabel* l : road.allShown<QLabel>())
        if (l->objectName() == u"student-finance-summary-amount") cards << shownNumber(l->text());
      return hero && shownNumber(hero->text()) == owed && cards.size() >= 3 && cards[0] == due && cards[1] == paid &&
             cards[2] == remaining;
    })) << describe(road);
  };
  // November's 300 and December's 300, with nothing paid yet.
  studentFigures(600, 600, 0, 600);
  road.shot(QStringLiteral("05d_student_finance"));
  const QString novDue = monthlyDueId(ahmed, groupA, 2026, 11);
  const QString decDue = monthlyDueId(ahmed, groupA, 2026, 12);

  // He pays 800 and the teacher ticks November only: what November does not
  // take stays as his credit.
  ASSERT_TRUE(road.click(road.waitShown<QWidget>(QStringLiteral("student-finance-record-payment")))) << describe(road);
  {
    auto* sheet = road.waitShown<RecordPaymentSheet>();
    ASSERT_NE(sheet, nullptr) << describe(road);
    // Ticking a due sets the amount to what that due still owes, so the tile is clicked before 800
    // is typed. In the other order the tick could replace the typed amount.
    ASSERT_TRUE(road.click(road.waitShown<QWidget>(QStringLiteral("obligation-tile-") + novDue))) << describe(road);
    EXPECT_EQ(sheet->amountField()->text(), QStringLiteral("300"));
    road.type(sheet->amountField(), QStringLiteral("800"));
    road.shot(QStringLiteral("05e_record_payment"));
    ASSERT_TRUE(road.click(sheet->confirmButton())) << describe(road);
    auto* receipt = road.waitShown<PaymentReceiptPrompt>();
    ASSERT_NE(receipt, nullptr) << describe(road);
    ASSERT_TRUE(road.click(receipt->doneButton()));
    road.waitUntil([&] { return road.shown<PaymentReceiptPrompt>() == nullptr; });
  }
  // Ahmed has just this one payment, so the query needs no order. The id is asserted because the
  // allocation and reversal checks below are all built from it.
  const QString ahmedPayment = sqlId(road, QStringLiteral("SELECT id FROM payments WHERE student_id = ?"), {ahmed});
  ASSERT_FALSE(ahmedPayment.isEmpty());
  // No method was picked on the sheet, so "cash" is what it records by default.
  EXPECT_EQ(lines(road, QStringLiteral("SELECT student_id, amount, currency, method, is_deleted FROM payments WHERE id = ?"), {ahmedPayment}),
            QStringList{ahmed + QStringLiteral("|800|EGP|cash|0")});
  // Of the 800 only November's 300 is allocated. December is open as well but was not ticked, so
  // it gets no row, and the other 500 belong to no due.
  EXPECT_EQ(lines(road, allocationColumns), (QStringList{saraPayment + u'|' + saraDec + QStringLiteral("|100|EGP|0"),
                                                        ahmedPayment + u'|' + novDue + QStringLiteral("|300|EGP|0")}));
  studentFigures(300, 300, 0, 300);  // December on show: November is paid
  auto* creditCard = road.waitShown<QWidget>(QStringLiteral("student-finance-credit-card"));
  ASSERT_NE(creditCard, nullptr) << describe(road);
  // The search starts at the card because the other summary amounts use the same object name. 800
  // paid less 300 allocated leaves 500.
  EXPECT_EQ(shownNumber(creditCard->findChild<QLabel*>(QStringLiteral("student-finance-summary-amount"))->text()), 500);
  road.shot(QStringLiteral("05f_after_record"));

  // The credit, from its card: 300 of it goes to December.
  ASSERT_TRUE(road.click(creditCard)) << describe(road);
  ASSERT_NE(road.waitShown<CreditBalanceDetailsScreen>(), nullptr) << describe(road);
  road.settle();
  road.shot(QStringLiteral("05g_credit_details"));
  // Opens the credit's action list and picks one action; the caller then waits for the matching
  // sheet. A failed ASSERT in here leaves only this lambda, so it is the caller's own check for
  // the sheet that stops the step.
  const auto settle = [&](CreditSettlementAction action) {
    ASSERT_TRUE(road.click(road.waitShown<QWidget>(QStringLiteral("credit-trace-manage")))) << describe(road);
    auto* chooser = road.waitShown<CreditSettlementActionSheet>();
    ASSERT_NE(chooser, nullptr) << describe(road);
    ASSERT_TRUE(road.click(chooser->rowFor(action))) << describe(road);
  };
  settle(CreditSettlementAction::applyToObligation);
  {
    auto* sheet = road.waitShown<ApplyCreditToObligationSheet>();
    ASSERT_NE(sheet, nullptr) << describe(road);
    // November is fully paid and no longer offered, which leaves December as the only due that can
    // take credit.
    EXPECT_EQ(sheet->rowIds(), QStringList{decDue});
    ASSERT_TRUE(road.click(road.waitShown<QWidget>(QStringLiteral("obligation-tile-") + decDue))) << describe(road);
    // The field offers December's full 300, which the credit of 500 covers. Applying it leaves
    // 200.
    EXPECT_EQ(sheet->amountField(decDue)->text(), QStringLiteral("300"));
    road.type(sheet->amountField(decDue), QStringLiteral("300"));
    road.shot(QStringLiteral("05h_apply_credit"));
    ASSERT_TRUE(road.click(sheet->confirmButton())) << describe(road);
    ASSERT_TRUE(road.waitUntil([&] { return road.shown<ApplyCreditToObligationSheet>() == nullptr; })) << describe(road);
  }
  // Using credit adds a third allocation to the same payment. No second payment is made, as the
  // row counts at the end confirm.
  EXPECT_EQ(lines(road, allocationColumns), (QStringList{saraPayment + u'|' + saraDec + QStringLiteral("|100|EGP|0"),
                                                        ahmedPayment + u'|' + novDue + QStringLiteral("|300|EGP|0"),
                                                        ahmedPayment + u'|' + decDue + QStringLiteral("|300|EGP|0")}));

  // 100 of the credit goes back to the family.
  settle(CreditSettlementAction::refund);
  {
    auto* sheet = road.waitShown<RefundCreditSheet>();
    ASSERT_NE(sheet, nullptr) << describe(road);
    // The whole credit left is offered: 800 - 300 - 300 = 200. Giving back 100 leaves 100 for the
    // correction below.
    EXPECT_EQ(sheet->amountField()->text(), QStringLiteral("200"));
    road.type(sheet->amountField(), QStringLiteral("100"));
    road.type(sheet->reasonField(), road.text(QStringLiteral(u"باقي الفلوس"), QStringLiteral("Change given back")));
    road.shot(QStringLiteral("05i_refund"));
    ASSERT_TRUE(road.click(sheet->confirmButton())) << describe(road);
    // Confirming the sheet only opens this dialog. The refund happens after the second
    // confirmation, and the closing of the sheet is the sign that it is done.
    auto* confirm = road.waitShown<ConfirmationDialog>();
    ASSERT_NE(confirm, nullptr) << describe(road);
    ASSERT_TRUE(road.click(confirm->confirmButton())) << describe(road);
    ASSERT_TRUE(road.waitUntil([&] { return road.shown<RefundCreditSheet>() == nullptr; })) << describe(road);
  }
  // Descending kind puts "refund" before "correction", so the expected order holds even when both
  // rows have the same creation time.
  const QString reversalColumns = QStringLiteral("SELECT payment_id, kind, amount, currency, reason, is_deleted FROM payment_reversals ORDER BY created_at, kind DESC");
  // This must be the same text as was typed into the sheet, since the stored reason is compared
  // letter for letter.
  const QString refundReason = road.text(QStringLiteral(u"باقي الفلوس"), QStringLiteral("Change given back"));
  EXPECT_EQ(lines(road, reversalColumns), QStringList{ahmedPayment + QStringLiteral("|refund|100|EGP|") + refundReason + QStringLiteral("|0")});

  // He had given 650, not 800: 150 is corrected, the 100 of credit left and
  // 50 out of November, the oldest allocation.
  settle(CreditSettlementAction::correction);
  // Kept in a variable because the reason is checked twice: on the reversal of the payment and on
  // the reversal of the allocation.
  const QString correctionReason = road.text(QStringLiteral(u"المبلغ الفعلي ٦٥٠"), QStringLiteral("He gave 650"));
  {
    auto* sheet = road.waitShown<CorrectPaymentSheet>();
    ASSERT_NE(sheet, nullptr) << describe(road);
    road.type(sheet->amountField(), QStringLiteral("150"));
    road.type(sheet->reasonField(), correctionReason);
    // Only one allocation has to give something up. The 100 taken from free credit adds no line,
    // and December keeps its 300.
    EXPECT_EQ(sheet->affectedLines().size(), 1) << sheet->affectedLines().join(u'\n').toStdString();
    road.shot(QStringLiteral("05j_correction"));
    ASSERT_TRUE(road.click(sheet->confirmButton())) << describe(road);
    auto* confirm = road.waitShown<ConfirmationDialog>();
    ASSERT_NE(confirm, nullptr) << describe(road);
    road.shot(QStringLiteral("05k_correction_confirm"));
    ASSERT_TRUE(road.click(confirm->confirmButton())) << describe(road);
    ASSERT_TRUE(road.waitUntil([&] { return road.shown<CorrectPaymentSheet>() == nullptr; })) << describe(road);
  }
  // The correction is stored as the full 150, in a row beside the refund. The refund's own row
  // stays as it was.
  EXPECT_EQ(lines(road, reversalColumns), (QStringList{ahmedPayment + QStringLiteral("|refund|100|EGP|") + refundReason + QStringLiteral("|0"),
                                                      ahmedPayment + QStringLiteral("|correction|150|EGP|") + correctionReason + QStringLiteral("|0")}));
  // The join names the due behind each reversed allocation. A single row shows that the correction
  // took 50 from November and that the refund, paid out of free credit, touched no allocation. The
  // sums now close: 250 for November, 300 for December and 100 given back make 650.
  EXPECT_EQ(lines(road, QStringLiteral("SELECT a.obligation_id, r.amount, r.currency, r.reason, r.is_deleted FROM payment_allocation_reversals r "
                                       "JOIN payment_allocations a ON a.id = r.payment_allocation_id")),
            QStringList{novDue + QStringLiteral("|50|EGP|") + correctionReason + QStringLiteral("|0")});
  road.settle();
  road.shot(QStringLiteral("05l_credit_after"));

  // Back on his finance: November lacks 50, December is paid, no credit.
  if (auto* page = road.shown<FinanceFullPage>()) {
    ASSERT_TRUE(road.click(page->backButton()));
  }
  ASSERT_TRUE(road.waitUntil([&] { return road.shown<CreditBalanceDetailsScreen>() == nullptr; })) << describe(road);
  // November now has 250 of its 300, and December owes nothing, so 50 is all he owes.
  EXPECT_TRUE(road.waitUntil([&] {
    auto* hero = road.shown<QLabel>(QStringLiteral("student-finance-hero-title"));
    return hero && shownNumber(hero->text()) == 50;
  })) << describe(road);
  // With no credit left the card is gone altogether, not shown with a zero. This is looked at
  // once, after the wait above has seen the new balance.
  EXPECT_EQ(road.shown<QWidget>(QStringLiteral("student-finance-credit-card")), nullptr);
  road.shot(QStringLiteral("05m_student_finance_after"));
  if (auto* bar = road.shown<StudentDetailTopBar>())
    if (auto* back = bar->findChild<AppIconButton*>()) road.click(back);

  // The finance page: December collected Sara's 100 and Ahmed's 300.
  ASSERT_TRUE(road.openFromSidebar(road.text(QStringLiteral(u"المالية"), QStringLiteral("Finance")))) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/finance"))) << describe(road);
  // December collected 100 + 300 = 400. Ahmed's 250 for November and the refund do not enter
  // December's figures.
  financeFigures(december, 400, december - 400);
  road.shot(QStringLiteral("05n_finance_after"));

  // The dues themselves never changed; only the ledger grew.
  dues = lines(road, dueColumns);
  dues.sort();
  EXPECT_EQ(dues.join(u'\n').toStdString(), expectedDues.join(u'\n').toStdString());
  // The numbers match the rows this step added: two payments, three allocations, two payment
  // reversals and one allocation reversal. Tables with empty braces are named without a count. A
  // new table that the payment screens write to has to be listed here.
  const QStringList changed = road.unexpectedChanges(before, {{QStringLiteral("payments"), {2}},
                                                              {QStringLiteral("payment_allocations"), {3}},
                                                              {QStringLiteral("payment_reversals"), {2}},
                                                              {QStringLiteral("payment_allocation_reversals"), {1}},
                                                              // Each student's kept credit follows the ledger.
                                                              {QStringLiteral("student_credit_balances"), {}},
                                                              {QStringLiteral("sync_queue"), {}},
                                                              // The schedule keeps its horizon of lessons ahead.
                                                              {QStringLiteral("sessions"), {}},
                                                              {QStringLiteral("app_preferences"), {}}});
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
  // The next step looks for the dashboard's widgets without navigating there, so this one has to
  // end on the dashboard.
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);
}

}  // namespace quorvi::e2e
