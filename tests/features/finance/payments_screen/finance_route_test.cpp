// "/finance" in an opened account, driven as a teacher would: the figures
// of the month follow a recorded payment, a deletion and its undo, and an
// added expense.
#include "core/database/app_database.h"
#include "core/database/daos/billing_dao.h"
#include "core/database/daos/payment_dao.h"
#include "core/platform/app_directories.h"
#include "core/platform/share_service.h"
#include "core/router/app_router.h"
#include "core/router/route_table.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/database/tables/student_tables.h"
#include "core/database/tables/ledger_tables.h"
#include "core/router/route_state.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/finance/presentation/bloc/credit_balances_cubit.h"
#include "features/finance/presentation/pages/credit_balance_details_screen.h"
#include "features/finance/domain/usecases/issue_additional_due_by_name.h"
#include "features/finance/presentation/pages/finance_full_page.h"
#include "features/finance/presentation/pages/finance_routes.h"
#include "features/finance/presentation/pages/payments_history_browser.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_controller.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/pages/finance_page.h"
#include "features/finance/presentation/pages/payments_management_screen.h"
#include "features/finance/presentation/widgets/add_expense_sheet/add_expense_bottom_sheet.h"
#include "features/finance/presentation/widgets/additional_dues_workspace/additional_dues_workspace.h"
#include "features/finance/presentation/widgets/finance_bar/finance_app_bar_actions.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_receipt_prompt.h"
#include "features/finance/presentation/widgets/payment_sheets/quick_record_payment_sheet.h"
#include "features/finance/presentation/widgets/payments_tabs/simple_payment_history.h"

#include "../../../core/router/routed_app_window.h"
#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "account_scope_test_support.h"

#include <gtest/gtest.h>

#include "core/widgets/buttons/app_button.h"
#include "app/routes/app_route_table.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Fixture for tests that begin in the English light theme. Theme and reduced motion are set
// through static calls and so outlive a test, which is why TearDown puts both back. The tests here
// share one order: open an account scope, seed its database, and then build the page, so that its
// first load already finds the rows.
class FinancePageTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    ReduceMotion::setEnabled(true);
    uikit::useTheme(true, false);
  }
  void TearDown() override {
    ReduceMotion::setEnabled(false);
    uikit::useTheme(false, false);
  }

  // One student of one group owing this month's fee, and a payment of this
  // month that no due took (the student's credit), which can be deleted.
  static void seed() {
    // The database comes from the service locator, so a test opens its account scope before
    // calling this.
    DatabaseConnection& c = sl().get<AppDatabase>().connection();
    const QDate today = QDate::currentDate();
    c.execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('g1', '1', 'Group one')");
    c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
    auto due = BillingObligationsCompanion::insert(u"s1"_s, u"tuition"_s, u"monthly_period"_s, u"Fee"_s, 500, 500);
    due.id = u"d1"_s;
    due.currency = u"EGP"_s;
    due.groupId = std::optional<QString>(u"g1"_s);
    due.billingMode = std::optional<QString>(u"monthly"_s);
    due.targetMonth = std::optional<qint64>(today.month());
    due.targetYear = std::optional<qint64>(today.year());
    // Dates count from the first of the current month, so the rows fall in the month on show
    // whatever day the test runs. The due is stamped one hour into that day and the payment two
    // hours, which puts the debt before the money.
    due.createdAt = QDate(today.year(), today.month(), 1).startOfDay().addSecs(3600);
    c.insert(BillingObligationsTable::instance(), due);
    // No allocation row is written for this payment, and that alone makes all 300 of it
    // unallocated. The deletion test depends on this when it expects the net cash to fall by the
    // full 300.
    auto credit = PaymentsCompanion::insert(u"s1"_s, 300, QDate(today.year(), today.month(), 1).startOfDay().addSecs(7200));
    credit.id = u"credit1"_s;
    credit.currency = u"EGP"_s;
    credit.exchangeRateUsed = 1.0;
    credit.amountInBaseCurrency = 300;
    credit.category = u"other"_s;
    credit.financeLedgerVersion = std::optional<qint64>(1);
    c.insert(PaymentsTable::instance(), credit);
  }

  // Reads the shared FinanceCubit afresh on every call, so the polling lambdas see the newest
  // figures. The result is dereferenced unchecked, so call it once the month has loaded. It refers
  // to loaded data rather than a copy, so callers copy out the numbers they want to keep.
  static const FinanceLoaded& month() { return *financeLoadedOf(sl().get<FinanceCubit>().state()); }
  // Returns the first visible widget of type W below the window. findChildren also returns hidden
  // widgets, hence the visibility check. Null means none is visible yet, which lets waitUntil poll
  // this until a sheet or dialog opens.
  template <class W>
  static W* shown(QWidget& window) {
    for (W* w : window.findChildren<W*>()) {
      if (w->isVisible()) return w;
    }
    return nullptr;
  }
};

// Walks one window through four changes, each checked against figures read earlier in the same
// run. With C as the starting net cash, it goes to C + 200 after the payment, C - 100 after the
// deletion, and back to C + 200 after the undo.
TEST_F(FinancePageTest, RecordingDeletingWithUndoAndAnExpenseChangeTheMonthsFigures) {
  testing::OpenedAccountScope scope(u"finance-teacher"_s);
  seed();
  testing::RoutedAppWindow app(u"/finance"_s, QSize(1000, 900));
  AppRouter& router = app.router;
  QWidget& window = app.window;

  FinancePage* page = nullptr;
  // Three things must be ready: the workspace, the loaded month and the student list. The last
  // matters because studentItems().front() is used below and would be invalid on an empty list.
  ASSERT_TRUE(uikit::waitUntil([&] {
    page = window.findChild<FinancePage*>();
    return page && page->workspace() &&
           page->workspace()->paymentsCubit().state().loadedMonth.has_value() &&
           !page->workspace()->studentItems().empty();
  })) << router.location().toStdString();
  PaymentsManagementScreen* workspace = page->workspace();
  // Baselines are taken before anything is recorded, so later checks compare differences and need
  // not assume how the seeded 300 is counted.
  const qint64 collected = month().summary.collectedTotal;
  const qint64 cash = month().summary.netCash;
  // The expected total is the one seeded due of 500. The 300 payment adds nothing to it.
  EXPECT_EQ(month().summary.expectedTotal, 500);

  // Record 200 of the fee from the student's "Pay".
  workspace->recordForStudent(workspace->studentItems().front());
  QuickRecordPaymentSheet* quick = nullptr;
  ASSERT_TRUE(uikit::waitUntil([&] { return (quick = shown<QuickRecordPaymentSheet>(window)) != nullptr; }));
  quick->amountField()->setText(u"200"_s);
  quick->submit();
  // The figure is polled because the new payment reaches the cubit's state some time after submit.
  // Once the collected total has moved, the net cash is read from the same state and must have
  // risen by the same 200.
  ASSERT_TRUE(uikit::waitUntil([&] { return month().summary.collectedTotal == collected + 200; }))
      << month().summary.collectedTotal;
  EXPECT_EQ(month().summary.netCash, cash + 200);

  // Delete the unallocated payment, then take it back.
  ASSERT_TRUE(uikit::waitUntil([&] {
    // The row must be in the list before the lookup below, which dereferences the result of
    // find_if without comparing it with end().
    const auto& rows = workspace->visibleRows();
    return std::any_of(rows.begin(), rows.end(), [](const PaymentRow& r) { return r.id == u"credit1"; });
  }));
  // Both the list and the row are copied, so the row passed to handleDeleteRow stays valid when
  // the deletion changes the workspace's own list.
  const auto rows = workspace->visibleRows();
  const PaymentRow credit = *std::find_if(rows.begin(), rows.end(), [](const PaymentRow& r) { return r.id == u"credit1"; });
  // Makes sure the seeded payment really is free of any due before it is deleted. If it were
  // allocated, the figures below would be testing a different case.
  ASSERT_EQ(credit.allocationState, PaymentAllocationState::unallocated);
  workspace->handleDeleteRow(credit);
  ConfirmationDialog* dialog = nullptr;
  ASSERT_TRUE(uikit::waitUntil([&] { return (dialog = shown<ConfirmationDialog>(window)) != nullptr; }));
  dialog->confirmButton()->click();
  // Both earlier steps count here: 200 recorded and 300 deleted leave the net cash 100 below where
  // it started.
  ASSERT_TRUE(uikit::waitUntil([&] { return month().summary.netCash == cash + 200 - 300; })) << month().summary.netCash;
  AppSnackBarNotice* notice = nullptr;
  // The current notice may be absent or may be one without an action, so the wait ends only on a
  // notice that offers one. The label check that follows confirms that this action is the undo.
  ASSERT_TRUE(uikit::waitUntil([&] {
    notice = AppSnackBarHost::of(&window).current();
    return notice && notice->hasAction();
  }));
  EXPECT_EQ(notice->actionLabel(), u"Undo"_s);
  // Clicks the first push button found in the notice, so the test relies on the action button
  // being that one.
  notice->findChild<QPushButton*>()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return month().summary.netCash == cash + 200; })) << month().summary.netCash;

  // An expense of 150 this month.
  const qint64 expenses = month().summary.expensesTotal;
  workspace->recordExpense();
  AddExpenseBottomSheet* sheet = nullptr;
  ASSERT_TRUE(uikit::waitUntil([&] { return (sheet = shown<AddExpenseBottomSheet>(window)) != nullptr; }));
  // Amount and category are both filled in before the submit button is clicked. The check then
  // looks at the rise of 150 over the expenses read just before the sheet was opened.
  sheet->amountField()->setText(u"150"_s);
  sheet->chooseCategory(ExpenseCategory::rent);
  sheet->submitButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return month().summary.expensesTotal == expenses + 150; }))
      << month().summary.expensesTotal;

  // The bar's exports stay usable, and the page looks right with real data.
  EXPECT_TRUE(page->actions()->exportPdfButton()->isEnabled());
  // Lets pending layout and paint events run first, so the picture shows the page after the last
  // change.
  testing::processEvents();
  ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(u"finance_route_en_light.png"_s)));
}

// The saved workbook's path is announced as one left-to-right run, so an
// Arabic sentence does not move its slashes to the other end.
TEST_F(FinancePageTest, TheSavedWorkbooksPathReadsLeftToRightInArabic) {
  // SetUp chose English, so the test switches to Arabic before the window is built.
  uikit::useTheme(false, false);
  // Declared first so that it is destroyed last: the picker below holds a reference to it, and the
  // exported file must still exist when the test looks for it.
  testing::TempDir saved;
  ShareService::Seams seams;
  // Stands in for the save dialog. It keeps just the file name of the suggestion and puts it in
  // the temporary folder, so a suggestion of "/home/report.xlsx" would be saved as "report.xlsx"
  // there.
  seams.pickSaveLocation = [&saved](QWidget*, const QString& suggested, const QString&) {
    return std::optional<QString>(saved.filePath(QFileInfo(suggested).fileName()));
  };
  // Answers no to opening the saved file, so the test starts no outside program.
  seams.askToOpen = [](QWidget*, const QString&) { return false; };
  ShareService::setSeams(std::move(seams));
  // Restores the share service in a destructor, because a failed ASSERT returns from the test
  // early and would skip a plain call at its end. Being declared after the temporary folder, it
  // runs before that folder goes.
  struct SeamsReset {
    ~SeamsReset() { ShareService::resetSeams(); }
  } resetSeams;
  testing::OpenedAccountScope scope(u"finance-teacher"_s);
  seed();
  testing::RoutedAppWindow app(u"/finance"_s, QSize(1000, 900));
  QWidget& window = app.window;
  FinancePage* page = nullptr;
  ASSERT_TRUE(uikit::waitUntil([&] {
    page = window.findChild<FinancePage*>();
    return page && page->workspace() && !page->workspace()->visibleRows().empty();
  }));
  page->actions()->exportExcelButton()->click();
  AppSnackBarNotice* notice = nullptr;
  // Waits for a notice of the success type, so a notice of another type shown first does not end
  // the wait.
  ASSERT_TRUE(uikit::waitUntil([&] {
    notice = AppSnackBarHost::of(&window).current();
    return notice && notice->type() == SnackBarType::success;
  }));
  const QString message = notice->message();
  // U+2066 opens a left-to-right isolate and U+2069 closes it. The path between them is laid out
  // as a unit of its own inside the right-to-left sentence.
  const qsizetype open = message.indexOf(QChar(0x2066));
  ASSERT_GE(open, 0) << message.toStdString();
  EXPECT_TRUE(message.startsWith(u"تم حفظ الملف في: "_s)) << message.toStdString();
  EXPECT_TRUE(message.endsWith(QChar(0x2069))) << message.toStdString();
  // Cuts the path out from between the two marks: mid(open + 1) drops the opening mark and what
  // precedes it, chopped(1) drops the closing one. Finding a file there proves that the announced
  // path is the real one and that no stray character got into it.
  EXPECT_TRUE(QFileInfo::exists(message.mid(open + 1).chopped(1))) << message.toStdString();
}

// Two students in two currencies, each with money left on a payment.
void seedTwoCurrencies() {
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  const QDate today = QDate::currentDate();
  c.execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('g1', '1', 'Group one')");
  // There are three students, though two of them pay. The third has a due and no payment, so the
  // student list holds three entries while the credit list holds two.
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali Hassan'), ('s2', '1', 'Sara Adel'), "
            "('s3', '1', 'Omar Nabil')");
  // Here the students are also made members of the group, which seed() leaves out.
  for (const QString& id : {u"s1"_s, u"s2"_s, u"s3"_s})
    c.insert(GroupMembersTable::instance(), GroupMembersCompanion::insert(u"g1"_s, id));
  const auto due = [&](const QString& id, const QString& student, qint64 amount, const QString& currency) {
    auto row = BillingObligationsCompanion::insert(student, u"tuition"_s, u"monthly_period"_s, u"Fee"_s, amount, amount);
    row.id = id;
    row.currency = currency;
    row.groupId = std::optional<QString>(u"g1"_s);
    row.billingMode = std::optional<QString>(u"monthly"_s);
    row.targetMonth = std::optional<qint64>(today.month());
    row.targetYear = std::optional<qint64>(today.year());
    row.createdAt = QDate(today.year(), today.month(), 1).startOfDay().addSecs(3600);
    c.insert(BillingObligationsTable::instance(), row);
  };
  // Writes a payment and, if part of it went to a due, the allocation row for that part. Whatever
  // is not allocated is the student's credit.
  const auto pay = [&](const QString& id, const QString& student, qint64 amount, const QString& currency,
                       const QString& dueId, qint64 allocated) {
    auto row = PaymentsCompanion::insert(student, amount, QDate(today.year(), today.month(), 1).startOfDay().addSecs(7200));
    row.id = id;
    row.currency = currency;
    row.exchangeRateUsed = currency == u"USD" ? 50.0 : 1.0;
    // The base amount must agree with the rate set above it: 30 USD at 50 gives 1500, while an EGP
    // amount stays as it is.
    row.amountInBaseCurrency = currency == u"USD" ? amount * 50 : amount;
    row.category = u"subscription"_s;
    row.groupId = std::optional<QString>(u"g1"_s);
    row.financeLedgerVersion = std::optional<qint64>(1);
    c.insert(PaymentsTable::instance(), row);
    // An allocated amount of zero writes no row at all, which leaves the whole payment as credit.
    if (allocated > 0) {
      auto a = PaymentAllocationsCompanion::insert(id, dueId, allocated);
      a.id = id + u"-a"_s;
      a.currency = currency;
      c.insert(PaymentAllocationsTable::instance(), a);
    }
  };
  due(u"d1"_s, u"s1"_s, 500, u"EGP"_s);
  due(u"d2"_s, u"s2"_s, 20, u"USD"_s);
  due(u"d3"_s, u"s3"_s, 400, u"EGP"_s);
  // Leaves 700 - 500 = 200 EGP of credit here and 30 - 20 = 10 USD on the next payment, one credit
  // in each currency. The due of 400 stays unpaid.
  pay(u"p1"_s, u"s1"_s, 700, u"EGP"_s, u"d1"_s, 500);
  pay(u"p2"_s, u"s2"_s, 30, u"USD"_s, u"d2"_s, 20);
}

// Goes through the tabs, the history and the credit details in two languages and two themes,
// saving a picture of each state. The checks along the way make sure that a picture is taken when
// its data has arrived, not of a page still loading.
TEST_F(FinancePageTest, TheFinancePageTabsHistoryAndCreditDetailsLookRight) {
  testing::OpenedAccountScope scope(u"finance-looks"_s);
  seedTwoCurrencies();
  // Supplies the router's environment, so it is declared before the router and outlives it. One
  // router serves all four looks, while the window and page are built anew for each.
  testing::FakeRouterWorld world;
  AppRouter router(appRouteTable(u"/finance"_s), u"/finance"_s, world.environment());
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      // The theme is set before any widget of this pass is created, so the page is built in the
      // look it is pictured in.
      uikit::useTheme(english, dark);
      // Yields "ar_light", "ar_dark", "en_light" and "en_dark" in turn. The suffix keeps the
      // pictures of one pass from overwriting those of another.
      const QString look = QString(english ? u"en"_s : u"ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
      QWidget window;
      window.resize(1000, 900);
      // Qt treats the window as shown without putting it on the display. isVisible() is therefore
      // true for its children, which shown() needs.
      window.setAttribute(Qt::WA_DontShowOnScreen);
      auto* layout = new QVBoxLayout(&window);
      layout->setContentsMargins(0, 0, 0, 0);
      RouteState state;
      state.pattern = u"/finance"_s;
      QWidget* built = financeRoutePage(router, state, &window);
      layout->addWidget(built);
      window.show();
      auto* page = qobject_cast<FinancePage*>(built);
      ASSERT_NE(page, nullptr);
      ASSERT_TRUE(uikit::waitUntil([&] {
        // Three is the full number of seeded students, so the wait does not end on a partly filled
        // list.
        return page->workspace() && page->workspace()->paymentsCubit().state().loadedMonth.has_value() &&
               page->workspace()->studentItems().size() == 3;
      }));
      PaymentsManagementScreen* workspace = page->workspace();
      for (int tab = 0; tab < 5; ++tab) {
        workspace->tabController()->jumpTo(tab);
        testing::processEvents();
        ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(u"finance_page_tab%1_%2.png"_s.arg(tab).arg(look))));
      }
      workspace->tabController()->jumpTo(0);
      // The group-type summary: one figure per currency.
      workspace->paymentsCubit().changeGroupTypeFilter(u"center"_s);
      // EGP and USD amounts cannot be added together, so the summary must hold two figures. The
      // wait on the size also makes the two index accesses below valid.
      ASSERT_TRUE(uikit::waitUntil([&] { return workspace->summaryFigures().figures.size() == 2; }))
          << workspace->summaryFigures().figures.size();
      EXPECT_EQ(workspace->summaryFigures().figures[0].currency, u"EGP"_s);
      EXPECT_EQ(workspace->summaryFigures().figures[1].currency, u"USD"_s);
      testing::processEvents();
      ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(u"finance_page_center_%1.png"_s.arg(look))));
      // Takes the filter off again, so that the history and credit steps do not run on a narrowed
      // list.
      workspace->paymentsCubit().changeGroupTypeFilter(u"all"_s);

      // The history with credit in two currencies.
      workspace->showHistory();
      PaymentsHistoryBrowser* browser = nullptr;
      ASSERT_TRUE(uikit::waitUntil([&] { return (browser = shown<PaymentsHistoryBrowser>(window)) != nullptr; }));
      testing::processEvents();
      ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(u"payments_history_%1.png"_s.arg(look))));
      // The tab at index 1 lists the credits. Two entries are expected, for the 200 EGP and the 10
      // USD that the seed left over.
      browser->tabBar()->setCurrentIndex(1);
      ASSERT_TRUE(uikit::waitUntil([&] { return browser->creditCubit()->state().entries.size() == 2; }));
      testing::processEvents();
      ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(u"payments_history_credit_%1.png"_s.arg(look))));
      // The history sheet is closed before the details page opens over the same window, so it does
      // not linger in the next picture.
      AppBottomSheet::enclosing(browser)->dismiss();
      testing::processEvents();

      FinanceFullPage* details = showStandaloneCreditBalanceDetails(&window, u"EGP"_s, {{u"g1"_s, u"Group one"_s}}, u"s1"_s);
      auto* screen = qobject_cast<CreditBalanceDetailsScreen*>(details->body());
      ASSERT_NE(screen, nullptr);
      // The ledger is read only after the screen has reached its "ledger" mode. It must then name
      // one payment, p1, the first student's only one in EGP.
      ASSERT_TRUE(uikit::waitUntil([&] { return screen->mode() == u"ledger"; }));
      EXPECT_EQ(screen->ledger().contributingPayments().size(), 1u);
      testing::processEvents();
      ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(u"credit_details_%1.png"_s.arg(look))));
      details->pop();
      testing::processEvents();
      // processEvents() may leave deleteLater() requests pending, as Qt ties them to the event
      // loop level. Sending them here destroys the closed pages before the window goes out of
      // scope and the next look begins.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

}  // namespace
}  // namespace quorvi

// The history's "Payment receipt" entry offers the receipt of a payment
// recorded earlier, as recording does.
namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Two payments of this month: the earlier one (700, 500 of it to the fee,
// 200 the student's credit) and a later one (150, all credit).
const QString kEarlierPayment = u"a1b2c3d4-0000-4000-8000-000000000001"_s;
// The two ids differ in their first eight characters, which the receipt test searches for in
// capitals to tell which payment a PDF belongs to.
const QString kLaterPayment = u"e5f6a7b8-0000-4000-8000-000000000002"_s;

// Ten hours into the first day of the current month. The seed and the receipt's date check both
// call this, so the expected date is worked out the same way as the stored one.
QDateTime receiptScreenEarlierPaidAt() {
  const QDate today = QDate::currentDate();
  return QDate(today.year(), today.month(), 1).startOfDay().addSecs(10 * 3600);
}

// Seeds one fee of 500 and two payments by the same student. The tests need both: one payment is
// acted upon, and the other shows that it was left alone.
void seedReceiptScreenPayments() {
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  const QDate today = QDate::currentDate();
  c.execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('g1', '1', 'Group one')");
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
  auto due = BillingObligationsCompanion::insert(u"s1"_s, u"tuition"_s, u"monthly_period"_s, u"Fee"_s, 500, 500);
  due.id = u"d1"_s;
  due.currency = u"EGP"_s;
  due.groupId = std::optional<QString>(u"g1"_s);
  due.billingMode = std::optional<QString>(u"monthly"_s);
  due.targetMonth = std::optional<qint64>(today.month());
  due.targetYear = std::optional<qint64>(today.year());
  due.createdAt = QDate(today.year(), today.month(), 1).startOfDay().addSecs(3600);
  c.insert(BillingObligationsTable::instance(), due);
  const auto payment = [&](const QString& id, qint64 amount, const QDateTime& paidAt) {
    auto row = PaymentsCompanion::insert(u"s1"_s, amount, paidAt);
    row.id = id;
    row.currency = u"EGP"_s;
    row.exchangeRateUsed = 1.0;
    row.amountInBaseCurrency = amount;
    row.method = std::optional<QString>(u"cash"_s);
    row.category = u"other"_s;
    row.financeLedgerVersion = std::optional<qint64>(1);
    c.insert(PaymentsTable::instance(), row);
  };
  payment(kEarlierPayment, 700, receiptScreenEarlierPaidAt());
  // The allocation takes 500 of the 700, leaving 200 as credit. The later payment gets no
  // allocation, so all 150 of it is credit and it can be deleted without touching the fee.
  auto allocation = PaymentAllocationsCompanion::insert(kEarlierPayment, u"d1"_s, 500);
  allocation.id = u"alloc-earlier"_s;
  allocation.currency = u"EGP"_s;
  c.insert(PaymentAllocationsTable::instance(), allocation);
  payment(kLaterPayment, 150, receiptScreenEarlierPaidAt().addSecs(3600));
}

// Does for this fixture's tests what FinancePageTest::shown does for its own: it gives the first
// visible W, or null while there is none.
template <class W>
W* receiptScreenShown(QWidget& window) {
  for (W* w : window.findChildren<W*>())
    if (w->isVisible()) return w;
  return nullptr;
}

// Collects the texts of visible labels only, so a check cannot pass on a label that the user would
// not see.
QStringList receiptScreenLabels(const QWidget& w) {
  QStringList texts;
  for (const QLabel* l : w.findChildren<QLabel*>())
    if (l->isVisible()) texts << l->text();
  return texts;
}

// Unlike FinancePageTest, this fixture sets no theme in SetUp, because its tests choose a language
// for each pass. TearDown still resets the theme, since the last pass leaves English on.
class PaymentsManagementScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    ReduceMotion::setEnabled(true);
  }
  void TearDown() override {
    ReduceMotion::setEnabled(false);
    uikit::useTheme(false, false);
  }
};

// Opens the receipt of the earlier payment while a later one exists, so a prompt that simply took
// the newest payment would show 150 and fail.
TEST_F(PaymentsManagementScreenTest, TheHistorysReceiptEntryOffersThatPaymentsReceipt) {
  testing::OpenedAccountScope scope(u"receipt-teacher"_s);
  seedReceiptScreenPayments();
  testing::TempDir exports;
  testing::TempDir chosen;
  AppDirectories::setExportsPathOverride(exports.path());
  // Runs on every way out, a failed ASSERT included. It is declared after both temporary folders
  // and so runs before they are removed, leaving no override that points to a deleted folder.
  const auto restore = qScopeGuard([] {
    AppDirectories::setExportsPathOverride({});
    ShareService::resetSeams();
  });
  // The PDF's text can be read only where pdftotext is installed. Elsewhere the test still checks
  // that a file with some content was saved.
  const bool poppler = !QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty();
  for (const bool english : {false, true}) {
    const QString lang = english ? u"en"_s : u"ar"_s;
    SCOPED_TRACE(lang.toStdString());
    uikit::useTheme(english, false);
    testing::RoutedAppWindow app(u"/finance"_s, QSize(1000, 900));
    QWidget& window = app.window;
    FinancePage* page = nullptr;
    ASSERT_TRUE(uikit::waitUntil([&] {
      page = window.findChild<FinancePage*>();
      if (!page || !page->workspace()) return false;
      const auto& rows = page->workspace()->visibleRows();
      return std::any_of(rows.begin(), rows.end(), [](const PaymentRow& r) { return r.id == kEarlierPayment; });
    }));
    PaymentsManagementScreen* workspace = page->workspace();
    const std::vector<PaymentRow> rows = workspace->visibleRows();
    // The history's trigger() takes a row number, not a payment id, so the position is worked out
    // from the workspace's visible rows. The wait above has made sure that the payment is among
    // them.
    const int index = int(std::find_if(rows.begin(), rows.end(), [](const PaymentRow& r) { return r.id == kEarlierPayment; }) -
                          rows.begin());

    workspace->showHistory();
    PaymentsHistoryBrowser* browser = nullptr;
    ASSERT_TRUE(uikit::waitUntil([&] { return (browser = receiptScreenShown<PaymentsHistoryBrowser>(window)) != nullptr; }));
    const auto offered = SimplePaymentHistory::actionsFor(rows[size_t(index)]);
    ASSERT_EQ(offered.front(), SimplePaymentHistory::HistoryAction::receipt);
    EXPECT_EQ(SimplePaymentHistory::actionLabel(offered.front(), english),
              english ? u"Payment receipt"_s : u"إيصال دفع"_s);
    browser->history()->trigger(index, SimplePaymentHistory::HistoryAction::receipt);

    PaymentReceiptPrompt* prompt = nullptr;
    ASSERT_TRUE(uikit::waitUntil([&] { return (prompt = receiptScreenShown<PaymentReceiptPrompt>(window)) != nullptr; }));
    // Expected amounts go through the app's own formatter in the current language, so the checks
    // follow its digits and currency sign instead of repeating them here.
    const auto money = [&](qint64 v) { return CurrencyFormatter::formatWhole(v, u"EGP"_s, lang); };
    EXPECT_EQ(prompt->headline(), english ? u"Payment of %1 recorded"_s.arg(money(700)) : u"اتسجل دفع %1"_s.arg(money(700)));
    const QStringList texts = receiptScreenLabels(*prompt);
    // The receipt must carry the day the payment was made, not the day the receipt is opened.
    EXPECT_TRUE(texts.contains(AppDateFormatter::fullDate(lang, receiptScreenEarlierPaidAt()))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u"Ali"_s));
    // The 700 must appear split as the seed has it: 500 towards the fee and, further down, 200 as
    // credit not yet applied.
    EXPECT_TRUE(texts.contains(money(500)));
    EXPECT_TRUE(texts.contains(english ? u"Student credit (not applied yet)"_s : u"رصيد للطالب (لسه متخصمش)"_s));
    EXPECT_TRUE(texts.contains(money(200)));
    testing::processEvents();
    ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(u"payments_history_receipt_%1.png"_s.arg(lang))));

    // Shared as after recording: the save dialog, then that payment's PDF.
    const QString saved = QDir(chosen.path()).filePath(u"receipt_%1.pdf"_s.arg(lang));
    // The seams are set again in each pass because the picker refers to this pass's path. The
    // second one declines to open the file, and the third is left empty.
    ShareService::setSeams({[&](QWidget*, const QString&, const QString&) { return std::optional<QString>(saved); },
                            [](QWidget*, const QString&) { return false; }, {}});
    prompt->share();
    // Checked with no wait, so share() must have written the file by the time it returns.
    ASSERT_TRUE(QFileInfo(saved).size() > 0) << saved.toStdString();
    if (poppler) {
      QProcess text;
      // The "-" makes pdftotext write to standard output, from where the text is read below.
      text.start(u"pdftotext"_s, {saved, u"-"_s});
      ASSERT_TRUE(text.waitForFinished(30000));
      const QString pdf = QString::fromUtf8(text.readAllStandardOutput());
      EXPECT_TRUE(pdf.contains(u"A1B2C3D4"_s)) << pdf.toStdString();  // the receipt number of that payment
      // The other payment's number must be absent, which shows that the receipt covers one payment
      // and not the student's whole month.
      EXPECT_FALSE(pdf.contains(u"E5F6A7B8"_s));
      if (english) { EXPECT_TRUE(pdf.contains(u"700"_s)) << pdf.toStdString(); }
    }
    if (auto* sheet = AppBottomSheet::enclosing(browser)) sheet->dismiss();
    testing::processEvents();
  }
}

// The additional dues tab at the size the page takes at 1280 x 720 beside
// the sidebar: its one due, scrolled as far as the tab goes, shows its Pay
// button clear of the floating entry button, which a press reaches.
TEST_F(PaymentsManagementScreenTest, TheAdditionalDuesPayButtonComesClearOfTheEntryButton) {
  for (const bool english : {false, true}) {
    const QString lang = english ? u"en"_s : u"ar"_s;
    SCOPED_TRACE(lang.toStdString());
    // Each language gets an account of its own, so the same student and issue ids can be used in
    // both passes.
    testing::OpenedAccountScope scope(u"dues-tab-teacher-"_s + lang);
    sl().get<AppDatabase>().connection().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
    IssueAdditionalDueByNameParams due;
    due.issueId = u"issue-1"_s;
    due.name = u"Books"_s;
    due.amount = 150;
    due.currency = u"EGP"_s;
    due.targetMode = u"single"_s;
    due.issuedAt = QDateTime::currentDateTime();
    due.studentIds = {u"s1"_s};
    // The due is issued through the use case instead of by direct inserts, and the result is
    // checked, because a refused due would leave no Pay button to look for.
    ASSERT_TRUE(sl().create<IssueAdditionalDueByName>()->call(due).has_value());
    uikit::useTheme(english, false);
    testing::RoutedAppWindow app(u"/finance"_s, QSize(1028, 720));
    QWidget& window = app.window;
    FinancePage* page = nullptr;
    ASSERT_TRUE(uikit::waitUntil([&] { return (page = window.findChild<FinancePage*>()) && page->workspace(); }));
    page->workspace()->tabController()->jumpTo(3);
    AdditionalDuesWorkspace* dues = nullptr;
    // The tab must be visible and in its "list" mode before the button is looked up, as the lookup
    // itself does not wait.
    ASSERT_TRUE(uikit::waitUntil([&] {
      dues = receiptScreenShown<AdditionalDuesWorkspace>(window);
      return dues && dues->mode() == u"list";
    }));
    testing::processEvents();
    auto* pay = dues->findChild<AppButton*>(u"additional-due-pay-action"_s);
    ASSERT_NE(pay, nullptr);
    QScrollArea* column = nullptr;
    // Climbs from the button to the nearest scroll area around it and stops at the first one,
    // which is the one that scrolls the button.
    for (QWidget* p = pay->parentWidget(); p && !column; p = p->parentWidget()) column = qobject_cast<QScrollArea*>(p);
    ASSERT_NE(column, nullptr);
    // The viewport must be at least as tall as the widget holding the button. Otherwise no scroll
    // position could show that widget whole.
    EXPECT_GE(column->viewport()->height(), pay->parentWidget()->height());
    column->verticalScrollBar()->setValue(column->verticalScrollBar()->maximum());
    testing::processEvents();
    const QPoint centre = pay->mapTo(&window, pay->rect().center());
    // childAt() gives the topmost visible child at a point, so a floating button lying over Pay
    // would be returned in its place. A label or icon inside Pay counts as Pay too, hence the
    // ancestor check. Null, when nothing is there, fails both tests.
    QWidget* pressed = window.childAt(centre);
    EXPECT_TRUE(pressed == pay || pay->isAncestorOf(pressed))
        << (pressed ? pressed->metaObject()->className() : "nothing") << " at the Pay button's centre";
    ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(u"finance_additional_dues_1028x720_%1.png"_s.arg(lang))));
  }
}

// At the window's least size, beside the sidebar, the month's summary card
// keeps its height and each of its lines the height of its text: the tab's
// page below gives way, its list scrolling.
TEST_F(PaymentsManagementScreenTest, TheSummaryCardKeepsItsLinesWholeOnTheLeastWindow) {
  // Nothing is seeded here: the card's lines must keep their height even for an account without
  // payments.
  for (const bool english : {false, true}) {
    const QString lang = english ? u"en"_s : u"ar"_s;
    SCOPED_TRACE(lang.toStdString());
    testing::OpenedAccountScope scope(u"dues-summary-teacher-"_s + lang);
    uikit::useTheme(english, false);
    testing::RoutedAppWindow app(u"/finance"_s, QSize(772, 640));
    QWidget& window = app.window;
    FinancePage* page = nullptr;
    ASSERT_TRUE(uikit::waitUntil([&] { return (page = window.findChild<FinancePage*>()) && page->workspace(); }));
    testing::processEvents();
    auto* summary = window.findChild<QWidget*>(u"payments-summary"_s);
    ASSERT_NE(summary, nullptr);
    // A layout short of room can squeeze a widget below its size hint, which would cut the card's
    // lines. Comparing with the hint catches that without fixing a pixel height.
    EXPECT_GE(summary->height(), summary->sizeHint().height());
    for (QLabel* label : summary->findChildren<QLabel*>()) {
      // Labels hidden within the card and labels without text have no line to show, so their
      // height does not matter.
      if (!label->isVisibleTo(summary) || label->text().isEmpty()) continue;
      // The font's own height is the least that one line of text needs. A lower label would clip
      // its letters.
      EXPECT_GE(label->height(), label->fontMetrics().height()) << label->text().toStdString();
    }
    ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(u"finance_least_window_%1.png"_s.arg(lang))));
  }
}

// The undo of a deletion that the ledger refuses by then (money sits on the
// deleted payment, as a reset leaves it): the payments stay on screen and
// the refusal says why, in the screen's language.
TEST_F(PaymentsManagementScreenTest, ARefusedUndoSaysWhyAndLeavesThePaymentsShown) {
  // The refusal is compared as a whole sentence in each language, so a general error message or
  // one in the other language fails.
  const struct {
    bool english;
    QString reason;
  } cases[] = {
      {false, u"لهذه الدفعة حركة مالية، فاستعادتها ستحسب مبلغها مرتين. إذا كان المبلغ قد استُلم فعلًا فسجّله "
              u"دفعة جديدة."_s},
      {true, u"This payment has financial activity, so restoring it would count its money twice. If the money was "
             u"really received, record it as a new payment."_s},
  };
  // Keeps the ids in the order shown, so comparing two results also notices a change of order.
  const auto shownIds = [](const PaymentsManagementScreen& workspace) {
    QStringList ids;
    for (const PaymentRow& r : workspace.visibleRows()) ids << r.id;
    return ids;
  };
  for (const auto& c : cases) {
    const QString lang = c.english ? u"en"_s : u"ar"_s;
    SCOPED_TRACE(lang.toStdString());
    // A new account for each pass, because a pass ends with the later payment deleted and
    // reversed.
    testing::OpenedAccountScope scope(u"undo-teacher-"_s + lang);
    seedReceiptScreenPayments();
    uikit::useTheme(c.english, false);
    testing::RoutedAppWindow app(u"/finance"_s, QSize(1000, 900));
    QWidget& window = app.window;
    FinancePage* page = nullptr;
    ASSERT_TRUE(uikit::waitUntil([&] {
      page = window.findChild<FinancePage*>();
      return page && page->workspace() && shownIds(*page->workspace()).contains(kLaterPayment);
    }));
    PaymentsManagementScreen* workspace = page->workspace();

    // Delete the later payment (all credit) from its row in the history.
    const std::vector<PaymentRow> rows = workspace->visibleRows();
    // The wait above has seen this payment in the list, so the search finds it. Its distance from
    // begin() is the row number that trigger() needs.
    const auto later = std::ranges::find_if(rows, [](const PaymentRow& r) { return r.id == kLaterPayment; });
    workspace->showHistory();
    PaymentsHistoryBrowser* browser = nullptr;
    ASSERT_TRUE(uikit::waitUntil([&] { return (browser = receiptScreenShown<PaymentsHistoryBrowser>(window)) != nullptr; }));
    browser->history()->trigger(int(later - rows.begin()), SimplePaymentHistory::HistoryAction::delete_);
    ConfirmationDialog* dialog = nullptr;
    ASSERT_TRUE(uikit::waitUntil([&] { return (dialog = receiptScreenShown<ConfirmationDialog>(window)) != nullptr; }));
    dialog->confirmButton()->click();
    ASSERT_TRUE(uikit::waitUntil([&] { return !shownIds(*workspace).contains(kLaterPayment); }));
    // Taken after the deletion and before the undo. The refused undo must leave exactly this list.
    const QStringList shown = shownIds(*workspace);
    ASSERT_TRUE(shown.contains(kEarlierPayment));
    AppSnackBarNotice* notice = nullptr;
    ASSERT_TRUE(uikit::waitUntil([&] {
      notice = AppSnackBarHost::of(&window).current();
      return notice && notice->hasAction();
    }));

    // Money taken back from the deleted payment meanwhile: the ledger refuses.
    auto reversal = PaymentReversalsCompanion::insert(kLaterPayment, u"correction"_s, 50);
    reversal.id = u"later-reversal"_s;
    sl().get<AppDatabase>().connection().insert(PaymentReversalsTable::instance(), reversal);
    notice->findChild<QPushButton*>()->click();
    // Asks for the current notice on every poll, because the refusal may come as a new notice and
    // the old pointer might no longer be valid. With no notice it gives an empty text, which
    // matches neither reason.
    const auto noticeText = [&] {
      AppSnackBarNotice* n = AppSnackBarHost::of(&window).current();
      return n ? n->message() : QString();
    };
    ASSERT_TRUE(uikit::waitUntil([&] { return noticeText() == c.reason; })) << noticeText().toStdString();
    testing::processEvents();
    // The refusal must stay a message: the list is the same as after the deletion, and neither the
    // cubit nor the page has gone into its error state.
    EXPECT_EQ(shownIds(*workspace), shown);
    EXPECT_FALSE(std::holds_alternative<FinanceError>(sl().get<FinanceCubit>().state()));
    EXPECT_NE(page->mode(), u"error"_s);
    // Reads the stored flag itself, as a screen that looks right could still hide a payment that
    // was restored in the database.
    EXPECT_EQ(sl().get<AppDatabase>().connection().scalar("SELECT is_deleted FROM payments WHERE id = ?",
                                                          {kLaterPayment})->toInt64(),
              1);
    // The history sheet may already be gone by now, so it is dismissed only if one still encloses
    // the browser.
    if (auto* sheet = AppBottomSheet::enclosing(browser)) sheet->dismiss();
    testing::processEvents();
  }
}

}  // namespace
}  // namespace quorvi
