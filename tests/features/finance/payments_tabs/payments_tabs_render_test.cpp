/*
 * Draws the payments screens and sheets into PNG files, in Arabic and English and for the dues
 * page also in light and dark. The helpers at the top build fixed students, expenses and groups,
 * so the pictures show the same data on each run. Each test sets the language before it builds its
 * widgets, fills them and hands them to renderToPng. The assertions check that a picture could be
 * made, not what it looks like; that is left to the eye.
 */
#include "payments_tabs_test_support.h"

#include "core/database/tables/finance_tables.h"
#include "features/finance/domain/entities/student_credit_ledger.h"
#include "features/finance/presentation/bloc/teacher_payment_student.h"
#include "features/finance/presentation/bloc/credit_balances_cubit.h"
#include "features/finance/presentation/pages/payments_student_search_screen.h"
#include "features/finance/presentation/widgets/add_expense_sheet/add_expense_bottom_sheet.h"
#include "features/finance/presentation/widgets/edit_payment_sheet/edit_payment_bottom_sheet.h"
#include "features/finance/presentation/widgets/payments_tabs/credit_balances_tab.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_page_body.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_controller.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_filter_sheet.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_student_filter_bar.h"
#include "features/finance/presentation/widgets/payments_tabs/simple_payment_history.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/groups/domain/student_group.h"
#include "finance_reads_stub.h"
#include "running_animations.h"
#include "test_support.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

namespace quorvi {
namespace {

using payments_tabs_testing::paymentRow;

// Credit entries as the read answers them.
class RenderCreditReads final : public testing::FinanceReadsStub {
public:
  // Filled by the test before the cubit loads, since the read answers with whatever is stored here
  // at that moment.
  std::vector<StudentCreditSummary> creditSummaries;
  Result<std::vector<StudentCreditSummary>> getStudentsWithAvailableCredit() override { return creditSummaries; }
};
using payments_tabs_testing::useLanguage;

TeacherPaymentStudent renderStudent(const char* id, const char* name, qint64 due, qint64 paid, PaymentStatus status,
                                    const char* currency = "EGP") {
  TeacherPaymentStudent s;
  s.student.id = QString::fromLatin1(id);
  s.student.name = QString::fromUtf8(name);
  s.student.enrollmentType = QStringLiteral("group");
  s.groups = {{QStringLiteral("g1"), QStringLiteral("Physics 3"), QStringLiteral("center"), QStringLiteral("monthly")}};
  s.currency = QString::fromLatin1(currency);
  s.totalDue = due;
  s.paid = paid;
  // Derived so that the three amounts agree: 600 due with 200 paid leaves 400.
  s.remaining = due - paid;
  s.status = status;
  return s;
}

// One student for each of four statuses. The three in EGP add up to 1650 due, 800 paid and 850
// remaining, the figures the dues page is given below; the fourth is in USD and stays out of that
// sum.
std::vector<TeacherPaymentStudent> renderStudents() {
  return {renderStudent("s1", "Ahmed Samir", 600, 600, PaymentStatus::paid),
          renderStudent("s2", "Mona Adel", 600, 200, PaymentStatus::partial),
          renderStudent("s3", "Youssef Karim", 450, 0, PaymentStatus::overdue),
          renderStudent("s4", "Sara Nabil", 50, 0, PaymentStatus::pending, "USD")};
}

// The second expense starts as a copy of the first and so shares its date and currency. Together
// they make 1500 + 120 = 1620, the expenses total passed to the summary, so change both places
// together.
std::vector<Expense> renderExpenses() {
  Expense rent;
  rent.id = QStringLiteral("e1");
  rent.category = QStringLiteral("rent");
  rent.description = QStringLiteral("Room rent");
  rent.amount = 1500;
  rent.currency = QStringLiteral("EGP");
  rent.paidAt = QDate(2026, 3, 2).startOfDay();
  Expense other = rent;
  other.id = QStringLiteral("e2");
  other.category = QStringLiteral("tools");
  // Only spaces, so the expenses are also drawn with an entry whose description has nothing to
  // show.
  other.description = QStringLiteral("  ");
  other.amount = 120;
  return {rent, other};
}

StudentGroup renderGroup(const char* id, const char* name) {
  StudentGroup g;
  g.id = QString::fromLatin1(id);
  g.name = QString::fromLatin1(name);
  return g;
}

class PaymentsTabsRenderTest : public payments_tabs_testing::PaymentsTabsTestBase {
protected:
  // Builds endings such as "ar_dark". The tab pictures are written and later read back under names
  // made with it, so both uses must pass the same values.
  static QString suffix(const char* lang, bool dark) {
    return QString::fromLatin1(lang) + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
  }
};

TEST_F(PaymentsTabsRenderTest, DuesPageFiveTabs) {
  // Without slides, a tab can be drawn right after jumpTo instead of halfway across.
  PaymentsDuesTabController::setAnimationsEnabled(false);
  for (const char* lang : {"ar", "en"}) {
    for (const bool dark : {false, true}) {
      // Comes before the page is built, so its texts, direction and colours start out in the
      // language and theme under test.
      useLanguage(lang, dark);
      PaymentsDuesTabController controller;
      auto* stand = new QLabel(QStringLiteral("Additional dues workspace"));
      stand->setAlignment(Qt::AlignCenter);
      PaymentsDuesPageBody page(&controller, {.onPreviousMonth = [] {}}, stand);
      PaymentsDuesPageBody::Data data;
      data.groups = {renderGroup("g1", "Physics 3"), renderGroup("g2", "Chemistry")};
      // An active filter brings up the filters line, whose growth is waited for after the page is
      // shown.
      data.groupTypeFilter = QStringLiteral("online");
      data.students = renderStudents();
      // The values are required, collected and remaining, in that order: 1650 - 800 = 850.
      data.summary.figures = {{QStringLiteral("EGP"), 1650, 800, 850}};
      data.summary.month = QDate(2026, 3, 1);
      data.summary.expensesTotal = 1620;
      data.expenses = renderExpenses();
      page.setData(data);
      page.resize(420, 760);
      page.show();
      // Without this wait the first tab could be drawn while the filters line is still growing,
      // and its picture would differ from run to run.
      ASSERT_TRUE(testing::waitForAnimationsToEnd(page)) << "the active filters line grows in";
      // One picture per tab, indexes 0 to 4, all from the same page and controller. The size
      // equals one cell of the joined picture below.
      for (int tab = 0; tab < 5; ++tab) {
        controller.jumpTo(tab);
        const QString name = QStringLiteral("payments_dues_tab%1_%2.png").arg(tab).arg(suffix(lang, dark));
        ASSERT_TRUE(testing::renderToPng(page, testing::screenshotPath(name), QSize(420, 760)));
      }
      // The five side by side, to be looked at in one picture.
      QImage sheet(5 * 420, 760, QImage::Format_ARGB32);
      // A new QImage holds undefined pixels until it is filled, so the background is set before
      // anything is painted.
      sheet.fill(Qt::white);
      QPainter painter(&sheet);
      // Reads the pictures just saved and sets each at its index times 420: tab 3 starts at x =
      // 1260 in a sheet 2100 wide.
      for (int tab = 0; tab < 5; ++tab)
        painter.drawImage(tab * 420, 0, QImage(testing::screenshotPath(
                                                QStringLiteral("payments_dues_tab%1_%2.png").arg(tab).arg(suffix(lang, dark)))));
      // The painter still lives in this scope, so it is ended explicitly before the image it
      // paints on is saved.
      painter.end();
      sheet.save(testing::screenshotPath(QStringLiteral("payments_dues_tabs_%1.png").arg(suffix(lang, dark))));
    }
  }
  // Several currencies under one group type: one figure per currency.
  useLanguage("en");
  // A new page with no handlers and no dues workspace, since only the summary matters in this
  // picture.
  PaymentsDuesTabController controller;
  PaymentsDuesPageBody page(&controller, {}, nullptr);
  PaymentsDuesPageBody::Data data;
  data.summary.figures = {{QStringLiteral("EGP"), 1650, 800, 850}, {QStringLiteral("USD"), 50, 0, 50}};
  data.summary.month = QDate(2026, 3, 1);
  data.summary.loading = false;
  page.setData(data);
  ASSERT_TRUE(testing::renderToPng(page, testing::screenshotPath(QStringLiteral("payments_dues_two_currencies_en.png")),
                                   QSize(420, 420)));
}

TEST_F(PaymentsTabsRenderTest, FilterSheetsHistoryAndCredit) {
  for (const char* lang : {"ar", "en"}) {
    useLanguage(lang);
    const QString s = QString::fromLatin1(lang);
    auto cubit = payments_tabs_testing::filtersCubit();
    // Two filters are active when the sheet opens, so its header has a count to show and two
    // sections have a chosen value.
    cubit->changePeriod(3, 2026);
    cubit->changeCurrencyFilter(QStringLiteral("USD"));
    // Two currencies among the rows, because the sheet offers its currency section only when there
    // is more than one.
    std::vector<PaymentRow> rows{paymentRow("a", 600, "EGP", "cash"), paymentRow("b", 50, "USD", "instapay"),
                                 paymentRow("c", 300, "EGP", "vodafone_cash")};
    // The whole 300 is reversed, so the history also draws a fully reversed payment.
    rows[2].reversedAmount = 300;
    rows[1].groupName = QStringLiteral("Physics 3");
    PaymentsFilterSheet sheet(rows, *cubit, nullptr);
    ASSERT_TRUE(testing::renderToPng(sheet, testing::screenshotPath(QStringLiteral("payments_filter_sheet_") + s + QStringLiteral(".png")), QSize(460, 1100)));

    // The sheet comes back as a plain pointer without a parent, so the test holds it in a
    // unique_ptr. The second group and the online type are chosen beforehand to show selected
    // chips.
    std::unique_ptr<QWidget> studentSheet(PaymentsStudentFilterBar::buildSheet(
        {renderGroup("g1", "Physics 3"), renderGroup("g2", "Chemistry")}, {QStringLiteral("g2"), QStringLiteral("online")}));
    ASSERT_TRUE(testing::renderToPng(*studentSheet, testing::screenshotPath(QStringLiteral("payments_student_filter_sheet_") + s + QStringLiteral(".png")),
                                     QSize(460, 520)));

    // The history gets a bare pointer to the cubit. The cubit is declared earlier in the loop body
    // and therefore destroyed later.
    SimplePaymentHistory history({.cubit = cubit.get()});
    history.setRows(rows);
    ASSERT_TRUE(testing::renderToPng(history, testing::screenshotPath(QStringLiteral("payments_history_") + s + QStringLiteral(".png")), QSize(420, 420)));

    // The test keeps its own share of the reads, so it can fill in the answers after the cubit has
    // been built on them.
    auto reads = std::make_shared<RenderCreditReads>();
    CreditBalancesCubit credit(reads, nullptr);
    StudentCreditSummary egp;
    egp.studentId = QStringLiteral("s1");
    egp.studentName = QStringLiteral("Ahmed Samir");
    egp.currency = QStringLiteral("EGP");
    egp.availableCredit = 250;
    egp.contributingPaymentCount = 2;
    egp.latestPaymentAt = QDate(2026, 3, 4).startOfDay();
    egp.groupIds = {QStringLiteral("g1")};
    // The same student in a second currency: credit is kept per student and currency, so this is
    // an entry of its own.
    StudentCreditSummary usd = egp;
    usd.currency = QStringLiteral("USD");
    usd.availableCredit = 20;
    usd.contributingPaymentCount = 1;
    reads->creditSummaries = {egp, usd};
    // Has to follow the filling of the summaries; loaded earlier, the cubit would receive an empty
    // list.
    credit.load();
    CreditBalancesTab tab(credit, {renderGroup("g1", "Physics 3")}, {});
    ASSERT_TRUE(testing::renderToPng(tab, testing::screenshotPath(QStringLiteral("credit_balances_tab_") + s + QStringLiteral(".png")), QSize(420, 560)));

    PaymentsStudentSearchScreen search(renderStudents(), {});
    // Among the four names only Mona Adel contains these letters, and with a capital M.
    search.setQuery(QStringLiteral("mo"));
    ASSERT_TRUE(testing::renderToPng(search, testing::screenshotPath(QStringLiteral("payments_student_search_") + s + QStringLiteral(".png")), QSize(420, 360)));
  }
}

TEST_F(PaymentsTabsRenderTest, EditSheetLockedAndExpenseSheetWithError) {
  for (const char* lang : {"ar", "en"}) {
    useLanguage(lang);
    const QString s = QString::fromLatin1(lang);
    Payment p;
    p.id = QStringLiteral("p1");
    p.amount = 600;
    p.currency = QStringLiteral("EGP");
    p.category = QStringLiteral("subscription");
    p.targetMonth = 3;
    p.targetYear = 2026;
    p.paidAt = QDate(2026, 3, 4).startOfDay();
    // The flag opens the sheet locked. The save handler is there because the sheet takes one;
    // nothing is submitted in this picture.
    EditPaymentBottomSheet edit(p, true, [](const Payment&) -> Result<Unit> { return Unit{}; });
    ASSERT_TRUE(testing::renderToPng(edit, testing::screenshotPath(QStringLiteral("edit_payment_locked_") + s + QStringLiteral(".png")), QSize(420, 720)));

    AddExpenseBottomSheet expense([](const ExpenseEntity&) { return true; });
    // Not a whole amount, so submit refuses it. The category is chosen as well, which leaves the
    // amount as the sole reason for the error being drawn.
    expense.amountField()->setText(QStringLiteral("0.4"));
    expense.chooseCategory(ExpenseCategory::rent);
    expense.submit();
    ASSERT_TRUE(testing::renderToPng(expense, testing::screenshotPath(QStringLiteral("add_expense_error_") + s + QStringLiteral(".png")), QSize(420, 860)));
  }
}

}  // namespace
}  // namespace quorvi
