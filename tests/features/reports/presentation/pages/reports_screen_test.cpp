// The reports screen over the real finance overview and payments of a
// teacher's account: the tab a route opens, the pills, the bar of each tab,
// the month's payments read once per month (here and on the read worker),
// the states of the financial body, the daily tab waiting for the base
// currency, and the export button's preconditions, busy flag and failures.
#include "features/reports/presentation/pages/reports_screen.h"

#include "core/database/database_read_worker.h"
#include "core/router/route_arguments.h"
#include "core/router/route_state.h"
#include "core/services/report_pdf_service.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/help/page_help_button.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_tab_marker.h"
#include "features/reports/presentation/bloc/reports_cubit.h"
#include "features/reports/presentation/pages/reports_route.h"
#include "features/reports/presentation/pages/reports_screen_exports.h"
#include "features/reports/presentation/widgets/common/report_day_navigator.h"
#include "features/reports/presentation/widgets/common/report_month_navigator.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/reports_main/daily_tally_tab.h"
#include "features/reports/presentation/widgets/reports_main/performance_report_tab.h"
#include "l10n/app_localizations.h"

#include "../../../finance/payments_screen/finance_screen_fixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "core/platform/share_service.h"

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace reports_screen_test {
namespace {

using namespace Qt::StringLiterals;

// The real finance repository, counted, and made to fail on demand.
class CountedFinance final : public FinanceRepository {
public:
  explicit CountedFinance(std::shared_ptr<FinanceRepository> real) : real_(std::move(real)) {}
  Result<Unit> addExpense(const ExpenseEntity& e) override { return real_->addExpense(e); }
  Result<Unit> deleteExpense(const QString& id) override { return real_->deleteExpense(id); }
  Result<Unit> restoreExpense(const QString& id) override { return real_->restoreExpense(id); }
  Result<std::vector<Expense>> getExpensesByMonth(int m, int y) override { return real_->getExpensesByMonth(m, y); }
  Result<std::vector<Payment>> getPaymentsForWorkspaceMonth(int m, int y) override {
    return real_->getPaymentsForWorkspaceMonth(m, y);
  }
  Result<std::vector<Payment>> getPaymentsByMonth(int m, int y) override {
    // The call is noted before the failure check, so a failed attempt counts as a read. In the
    // retry test one failed read plus one good read gives two entries.
    reads.push_back({m, y});
    // Only this same-thread read honours `failing`. The worker path below ignores it, so tests
    // that need a failed read must run without a worker.
    if (failing) return failed<std::vector<Payment>>(DatabaseFailure(u"disk I/O error"_s));
    return real_->getPaymentsByMonth(m, y);
  }
  // The month is counted when the function is handed out, not when it runs. The returned function
  // belongs to the real repository and does not come back through this class, so a read on the
  // worker is counted once.
  std::function<Result<std::vector<Payment>>(DatabaseConnection&)> paymentsByMonthReadElsewhere(int m, int y) override {
    auto elsewhere = real_->paymentsByMonthReadElsewhere(m, y);
    // An empty function is passed on uncounted. If the caller then falls back to
    // `getPaymentsByMonth`, that call makes the single entry.
    if (!elsewhere) return {};
    reads.push_back({m, y});
    return elsewhere;
  }
  // Month and year of each payments read, in call order and with repeats kept, so a test can
  // compare the whole sequence, such as {3, 2026} then {4, 2026}.
  std::vector<std::pair<int, int>> reads;
  bool failing = false;

private:
  std::shared_ptr<FinanceRepository> real_;
};

// Stands for the financial tab: records the month and the payments count of
// every input it is given.
class RecordedFinancial final : public ReportsScreen::FinancialBody {
public:
  // The list is borrowed by reference and must outlive the body. The fixture passes its own
  // `financialBuilds`, so the record stays readable after the screen has dropped the body.
  RecordedFinancial(std::vector<std::pair<int, int>>& inputs, QWidget* parent)
      : inputs_(inputs), widget_(new QWidget(parent)) {
    // The name lets a test tell that the body shown is this one and not a loading or error view.
    widget_->setObjectName(u"financial-body"_s);
  }
  QWidget* widget() override { return widget_; }
  void setInputs(const FinanceLoaded& loaded, const std::vector<Payment>& payments) override {
    // The month comes from the overview and the count from the payments handed over with it. A
    // pair such as {3, 0} is March shown while no payments are there, and {3, 2} is March with
    // both.
    inputs_.push_back({loaded.selectedMonth.date().month(), int(payments.size())});
  }

private:
  std::vector<std::pair<int, int>>& inputs_;
  QWidget* widget_;
};

// Stands for the daily tab: the test reports its tallies.
class RecordedDaily final : public ReportsScreen::DailyBody {
public:
  // The parameters share names with the members: in `day(std::move(day))` the outer name is the
  // member and the inner one the parameter. Both callbacks are kept so that the test itself
  // decides when a tally arrives.
  RecordedDaily(QDateTime day, QString currency, ReportsScreen::PaymentsTallyCallback payments,
                ReportsScreen::AttendanceTallyCallback attendance, QWidget* parent)
      : day(std::move(day)), currency(std::move(currency)), reportPayments(std::move(payments)),
        reportAttendance(std::move(attendance)), widget_(new QWidget(parent)) {}
  QWidget* widget() override { return widget_; }
  // The new day is stored and nothing is reported back, so after a day change the screen has no
  // tally until the test calls `reportPayments`.
  void setDay(const QDateTime& d) override { day = d; }
  void setCurrency(const QString& c) override { currency = c; }
  void refresh() override { ++refreshes; }
  QDateTime day;
  int refreshes = 0;
  QString currency;
  // Takes a pointer: a tally for a finished load, or null for a failed one.
  ReportsScreen::PaymentsTallyCallback reportPayments;
  ReportsScreen::AttendanceTallyCallback reportAttendance;

private:
  QWidget* widget_;
};

// Tests follow a fixed order: write the rows, make the overview with `overview(...)` or
// `overviewNotLoaded()`, set `worker`, `fontFolder` or `failing` if needed, then open the screen.
// `deps()` reads these members when it is called, so a worker or font folder set later does not
// reach a screen already built.
class ReportsScreenTest : public FinanceScreenFixture {
protected:
  void SetUp() override {
    // The base goes first, because `finance`, wrapped below, comes from it.
    FinanceScreenFixture::SetUp();
    // The arguments are English and dark, in that order, so a test starts in Arabic with the light
    // theme unless it switches before opening.
    uikit::useTheme(false, false);
    window = new QWidget();
    // Qt treats the window as shown without putting it on the display, so `isVisible()` gives real
    // answers for the widgets inside it.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(1100, 800);
    layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    window->show();
    counted = std::make_shared<CountedFinance>(finance);
    reports = std::make_shared<ReportsCubit>(ReportsCubit::Dependencies{
        .useCases = ReportUseCases{.performance = dashboards}, .runner = {}, .clock = [] { return kFinanceScreenNow; }});
    // The teacher saves where the dialog suggests and opens the file.
    ShareService::setSeams({[this](QWidget*, const QString& suggested, const QString&) -> std::optional<QString> {
                              // The name is recorded before the cancel check, so a cancelled save
                              // also adds to `suggestedNames`.
                              suggestedNames << QFileInfo(suggested).fileName();
                              // No path stands for a dialog the teacher has dismissed.
                              if (cancelSave) return std::nullopt;
                              return suggested;
                            },
                            [](QWidget*, const QString&) { return true; },
                            [this](const QString& path) {
                              opened << QFileInfo(path).fileName();
                              return true;
                            }});
  }
  // The order matters. The seams go first because their lambdas capture this fixture. Deleting the
  // window then destroys a screen still inside it, and `settle()` delivers what that posted. The
  // worker stops before the base tears down, since its connections are opened from the fixture's
  // `db`.
  void TearDown() override {
    ShareService::resetSeams();
    delete window;
    window = nullptr;
    settle();
    if (worker) worker->shutdown();
    FinanceScreenFixture::TearDown();
  }

  // Answers with the dashboard a test has set. Until then each call fails, which leaves the
  // performance tab without a cached report.
  class ScriptedDashboards final : public UseCase<PerformanceDashboard, PerformanceReportPeriod> {
  public:
    Result<PerformanceDashboard> call(const PerformanceReportPeriod& period) override {
      if (!answer) return failed<PerformanceDashboard>(DatabaseFailure(u"unscripted"_s));
      PerformanceDashboard d = *answer;
      // The copy takes the period that was asked for, so one scripted dashboard fits whichever
      // period the screen selects.
      d.period = period;
      return d;
    }
    std::optional<PerformanceDashboard> answer;
  };

  // A payment of the March billing period.
  void payment(const QString& id, qint64 amount, int month = 3, const QString& currency = u"EGP"_s) {
    // The payment date is the 5th of the month at 10:00, and the billing month is set separately
    // further down. Both use the same month here, so `payment(id, 900, 4)` is paid and billed in
    // April 2026.
    auto row = PaymentsCompanion::insert(u"s1"_s, amount, QDateTime(QDate(2026, month, 5), QTime(10, 0)));
    row.id = id;
    row.currency = currency;
    // The base amount equals the amount whatever the currency; no conversion is applied.
    row.amountInBaseCurrency = amount;
    row.targetMonth = std::optional<qint64>(month);
    row.targetYear = std::optional<qint64>(2026);
    c().insert(PaymentsTable::instance(), row);
  }

  // Builds the overview without starting a load. The test calls `loadCurrentMonth()` itself, so it
  // can look at the screen before, during and after, or break a table first.
  FinanceCubit& overviewNotLoaded() {
    FinanceCubit::Dependencies deps;
    deps.getAllStudents = std::make_shared<FixedStudents>(std::vector<Student>{student(u"s1"_s, u"Ali"_s)});
    deps.reads = reads;
    // The plain repository is used, not `counted`, so `counted->reads` holds the screen's own
    // payments reads and not those of this overview.
    deps.finance = finance;
    deps.revisions = &revisions;
    deps.clock = [] { return kFinanceScreenNow; };
    financeCubit = std::make_unique<FinanceCubit>(std::move(deps));
    return *financeCubit;
  }

  // The overview must already exist, because its raw pointer is taken here. The shared pointer has
  // a deleter that does nothing: the fixture stays the owner, and `financeCubit` must not be
  // replaced while a screen built from these dependencies is alive.
  ReportsScreen::Dependencies deps() {
    ReportsScreen::Dependencies d;
    d.reports = reports;
    // The fixture keeps the overview; the screen only reads it.
    d.finance = std::shared_ptr<FinanceCubit>(financeCubit.get(), [](FinanceCubit*) {});
    d.financeRepository = counted;
    // Null unless the test has made a worker; the payments are then read on the calling thread
    // through `getPaymentsByMonth`.
    d.worker = worker;
    d.pdf = std::make_shared<ReportPdfService>(
        [this](const QString& path) {
          opened << QFileInfo(path).fileName();
          return true;
        },
        fontFolder);
    d.clock = [] { return kFinanceScreenNow; };
    // Building a body records its first inputs at once, so `financialBuilds` mixes builds and
    // later updates. Its size counts the inputs given, not the bodies made.
    d.financialBody = [this](const FinanceLoaded& loaded, const std::vector<Payment>& payments, QWidget* parent) {
      auto body = std::make_unique<RecordedFinancial>(financialBuilds, parent);
      body->setInputs(loaded, payments);
      return std::unique_ptr<ReportsScreen::FinancialBody>(std::move(body));
    };
    d.dailyBody = [this](const QDateTime& day, const QString& currency, ReportsScreen::PaymentsTallyCallback p,
                         ReportsScreen::AttendanceTallyCallback a, QWidget* parent) {
      auto body = std::make_unique<RecordedDaily>(day, currency, std::move(p), std::move(a), parent);
      // A borrowed pointer to the latest daily body, which the screen owns. It may be used only
      // while that screen keeps the body; a null value means that none has been built in this
      // test.
      daily = body.get();
      return std::unique_ptr<ReportsScreen::DailyBody>(std::move(body));
    };
    return d;
  }
  // The window is the screen's parent, but an earlier screen is not removed. A test that opens
  // several deletes each one before the next. On return the events posted so far have run, so a
  // test that needs the state before the first read lands has to build the screen by hand.
  ReportsScreen* open(int tab) {
    screen = new ReportsScreen(deps(), tab, window);
    layout->addWidget(screen);
    settle();
    return screen;
  }
  void settle() {
    // Several rounds are run because handling one event can post another, such as a read whose
    // result then rebuilds a body.
    for (int i = 0; i < 4; ++i) processEvents();
    // `processEvents()` alone does not deliver deletions requested with `deleteLater()` here, so
    // they are sent explicitly. Otherwise replaced widgets would linger and could still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  template <class T>
  T* shown() const {
    // Null covers three cases: no body, a hidden body, or a body of another type. A result that is
    // not null therefore proves both the type and the visibility.
    QWidget* body = screen->shownBody();
    return body && body->isVisible() ? qobject_cast<T*>(body) : nullptr;
  }
  /// The documents written (the account's file lives in the same folder).
  QStringList written() const {
    return QDir(documentsDir.path()).entryList({u"*.pdf"_s}, QDir::Files, QDir::Name);
  }
  bool finish(QFuture<void> f) {
    // Gives up after 30 seconds and returns false, so an export that never ends fails the test
    // instead of hanging it.
    return uikit::waitUntil([&] { return f.isFinished(); }, 30000);
  }
  // One cash payment of 300 by one payer, at 10:00 on the given day (3600 * 10 seconds after its
  // start). The counts and the total agree with the single entry.
  static DailyPaymentsTally tallyOf(QDate day) {
    DailyPaymentsTally t;
    t.day = day.startOfDay();
    t.paymentCount = 1;
    t.payerCount = 1;
    t.grossTotal = 300;
    t.entries = {{u"Ali"_s, day.startOfDay().addSecs(3600 * 10), u"cash"_s, 300, false}};
    return t;
  }

  QWidget* window = nullptr;
  QVBoxLayout* layout = nullptr;
  std::shared_ptr<CountedFinance> counted;
  std::shared_ptr<ScriptedDashboards> dashboards = std::make_shared<ScriptedDashboards>();
  std::shared_ptr<ReportsCubit> reports;
  std::shared_ptr<DatabaseReadWorker> worker;
  // Must be declared before `documentsOverride`, which takes its path during construction; members
  // are initialized in the order they are declared.
  TempDir documentsDir;
  ScopedDocumentsPath documentsOverride{documentsDir.path()};
  QString fontFolder;
  QStringList opened;
  QStringList suggestedNames;
  bool cancelSave = false;
  // Month and number of payments of every input given to the recorded financial body, oldest
  // first.
  std::vector<std::pair<int, int>> financialBuilds;
  RecordedDaily* daily = nullptr;
  ReportsScreen* screen = nullptr;
};

TEST_F(ReportsScreenTest, TheRouteOpensTheFinancialTabOnlyForTabFinancial) {
  overview({});
  const struct {
    const char* location;
    ReportsMainTab tab;
  } cases[] = {
      {"/reports?tab=financial", ReportsMainTab::financial},
      {"/reports", ReportsMainTab::general},
      {"/reports?tab=daily", ReportsMainTab::general},
      {"/reports?tab=Financial", ReportsMainTab::general},
      {"/reports?tab=", ReportsMainTab::general},
  };
  for (const auto& c : cases) {
    RouteState state;
    state.location = QString::fromUtf8(c.location);
    state.path = locationPath(state.location);
    state.query = QUrlQuery(QUrl(state.location).query());
    open(reportsInitialTabIndex(state));
    EXPECT_EQ(screen->activeTab(), c.tab) << c.location;
    // Deleting a child also takes it out of its parent and layout, so the window will not delete
    // it again. The member then dangles until the next `open()` sets it.
    delete screen;
  }
  // The screen itself: 2 is the daily tab, anything else the performance one.
  for (const auto& [index, tab] : std::vector<std::pair<int, ReportsMainTab>>{
           {0, ReportsMainTab::general}, {1, ReportsMainTab::financial}, {2, ReportsMainTab::daily},
           {3, ReportsMainTab::general}, {-1, ReportsMainTab::general}}) {
    // 3 and -1 lie on either side of the valid range and must end on the performance tab like 0.
    open(index);
    EXPECT_EQ(screen->activeTab(), tab) << index;
    delete screen;
  }
}

TEST_F(ReportsScreenTest, PillsFromTheStartSideAndTheBarOfEachTab) {
  overview({});
  for (const bool english : {true, false}) {
    uikit::useTheme(english, false);
    // The language is switched before the screen is built, so all its texts and its layout
    // direction come from the new setting.
    open(0);
    const QStringList labels = screen->pillLabels();
    // The financial title has no English form.
    EXPECT_EQ(labels, english ? QStringList({u"التقرير المالي"_s, u"Daily Tally"_s, u"Performance Report"_s})
                              : QStringList({u"التقرير المالي"_s, u"الحصر اليومي"_s, u"تقرير الأداء"_s}));
    const QList<QAbstractButton*> pills = screen->pillRow()->findChildren<QAbstractButton*>();
    ASSERT_EQ(pills.size(), 3);
    // The first pill sits at the start side: the left in English, the right in Arabic.
    EXPECT_EQ(pills[0]->x() < pills[2]->x(), english);
    // Tab index 0 is the performance tab, yet its pill is the last of the three: the tab numbers
    // do not follow the order of the pills.
    EXPECT_TRUE(pills[2]->isChecked());

    struct Bar {
      ReportsMainTab tab;
      QString title;
      HelpTopic help;
      bool day;
      bool month;
    };
    // Listed in the order of the pills, since the loop below pairs `bars[i]` with `pills[i]`. At
    // most one navigator is visible per tab: the month for the financial tab, the day for the
    // daily tab, none for performance.
    const Bar bars[] = {
        {ReportsMainTab::financial, u"التقرير المالي"_s, HelpTopic::payments, false, true},
        {ReportsMainTab::daily, english ? u"Daily Tally"_s : u"الحصر اليومي"_s, HelpTopic::reports, true, false},
        {ReportsMainTab::general, english ? u"Performance Report"_s : u"تقرير الأداء"_s, HelpTopic::reports, false,
         false},
    };
    for (int i = 0; i < 3; ++i) {
      QTest::mouseClick(pills[i], Qt::LeftButton);
      settle();
      const Bar& b = bars[i];
      EXPECT_EQ(screen->activeTab(), b.tab);
      EXPECT_EQ(screen->titleText()->text(), b.title);
      EXPECT_EQ(screen->guideMarker()->label(), b.title);
      EXPECT_EQ(screen->helpButton()->topic(), b.help);
      EXPECT_EQ(screen->dayNavigator()->isVisible(), b.day);
      EXPECT_EQ(screen->monthNavigator()->isVisible(), b.month);
      // All three pills are checked after each click, so a pill that stayed active next to the new
      // one would fail here.
      for (int j = 0; j < 3; ++j) EXPECT_EQ(pills[j]->isChecked(), i == j);
    }
    // Tapping the active pill again keeps it active.
    QTest::mouseClick(pills[2], Qt::LeftButton);
    EXPECT_TRUE(pills[2]->isChecked());
    EXPECT_EQ(screen->exportButton()->toolTip(),
              english ? u"Export this report as a PDF file"_s : u"تصدير التقرير كملف PDF"_s);
    delete screen;
  }
}

TEST_F(ReportsScreenTest, TheMonthsPaymentsAreReadOncePerMonth) {
  payment(u"p1"_s, 500);
  payment(u"p2"_s, 700);
  payment(u"p-april"_s, 900, 4);
  // `this->` is needed because the local variable hides the fixture's method of the same name.
  FinanceCubit& overview = this->overview({student(u"s1"_s, u"Ali"_s)});
  open(1);
  // Exactly one read, for March 2026. The April row in the table has not caused a read of its own.
  ASSERT_EQ(counted->reads, (std::vector<std::pair<int, int>>{{3, 2026}}));
  // The body first waits with no payments, then gets the month's two.
  ASSERT_FALSE(financialBuilds.empty());
  EXPECT_EQ(financialBuilds.front().second, 0);
  EXPECT_EQ(financialBuilds.back(), (std::pair<int, int>{3, 2}));
  EXPECT_EQ(screen->payments().size(), 2u);

  // Away and back, and a reload of the same month: no second read.
  screen->changeMainTab(ReportsMainTab::daily);
  screen->changeMainTab(ReportsMainTab::financial);
  QTest::keyClick(screen, Qt::Key_F5);
  // F5 reloads the overview, so the count is compared only after `isFetching` has gone back to
  // false; checked sooner, a second read could still be on its way.
  ASSERT_TRUE(uikit::waitUntil([&] {
    const FinanceLoaded* l = financeLoadedOf(overview.state());
    return l && !l->isFetching;
  }));
  settle();
  EXPECT_EQ(counted->reads.size(), 1u);

  // The month stepper moves the overview; its month is read once, too.
  QAbstractButton* next = screen->monthNavigator()->nextButton();
  // One step on from March 2026 gives April 2026, where `p-april` is the only payment.
  QTest::mouseClick(next, Qt::LeftButton);
  ASSERT_TRUE(uikit::waitUntil([&] {
    const FinanceLoaded* l = financeLoadedOf(overview.state());
    return l && l->selectedMonth.date().month() == 4 && !l->isFetching;
  }));
  settle();
  EXPECT_EQ(counted->reads, (std::vector<std::pair<int, int>>{{3, 2026}, {4, 2026}}));
  EXPECT_EQ(screen->payments().size(), 1u);
  EXPECT_EQ(screen->monthNavigator()->month().date().month(), 4);
}

TEST_F(ReportsScreenTest, OnTheReadWorkerThePaymentsLandTheSame) {
  payment(u"p1"_s, 500);
  // The worker opens its own database connection through this function. It has to be set before
  // `open()`, since the screen receives it through `deps()`.
  worker = std::make_shared<DatabaseReadWorker>([this] { return db->openWorkerConnection(); });
  overview({student(u"s1"_s, u"Ali"_s)});
  open(1);
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->payments().size() == 1u; }, 10000));
  // Both read paths add to the same list, so a single entry shows that the payments were not also
  // read a second time on the screen's own thread.
  EXPECT_EQ(counted->reads.size(), 1u);
  EXPECT_EQ(screen->payments().front().id, u"p1"_s);
}

TEST_F(ReportsScreenTest, WhileTheOverviewLoadsOrFailsTheFinancialTabShowsThatAlone) {
  FinanceCubit& overview = overviewNotLoaded();
  open(1);
  EXPECT_NE(shown<AppLoadingIndicator>(), nullptr);
  EXPECT_FALSE(screen->pillRow()->isVisible());
  EXPECT_FALSE(screen->monthNavigator()->isVisible());
  // The payments are not asked for until the overview is loaded.
  EXPECT_TRUE(counted->reads.empty());

  // A failing month read: the error view without a retry.
  c().execute("DROP TABLE expenses");
  // With the table dropped the month cannot be read, and the overview ends in `FinanceError`.
  overview.loadCurrentMonth();
  ASSERT_TRUE(uikit::waitUntil([&] { return std::holds_alternative<FinanceError>(overview.state()); }));
  settle();
  auto* error = shown<AppErrorState>();
  ASSERT_NE(error, nullptr);
  // This differs from a failed payments read, tested next, where the overview is loaded, the pills
  // stay and a retry is offered.
  EXPECT_EQ(error->retryButton(), nullptr);
  EXPECT_FALSE(screen->pillRow()->isVisible());
  EXPECT_TRUE(counted->reads.empty());
}

TEST_F(ReportsScreenTest, AFailedPaymentsReadIsAnErrorWithRetryNeverAnEmptyMonth) {
  payment(u"p1"_s, 500);
  overview({student(u"s1"_s, u"Ali"_s)});
  // Set before the screen opens so that its first read fails. The overview has already been made
  // and is not affected.
  counted->failing = true;
  open(1);
  auto* error = shown<AppErrorState>();
  ASSERT_NE(error, nullptr);
  ASSERT_NE(error->retryButton(), nullptr);
  EXPECT_TRUE(screen->pillRow()->isVisible());
  EXPECT_TRUE(screen->paymentsFailed());
  // The body may already have received inputs before the failure, so the later check compares
  // growth and not a fixed size.
  const size_t builtBefore = financialBuilds.size();
  // Nor is a document of "no transactions" written.
  EXPECT_TRUE(finish(screen->exportActiveTab()));
  EXPECT_FALSE(screen->isExporting());
  EXPECT_TRUE(written().isEmpty());

  counted->failing = false;
  QTest::mouseClick(error->retryButton(), Qt::LeftButton);
  settle();
  // The failed read and the retry: pressing the button reads the same month again although it was
  // already tried.
  EXPECT_EQ(counted->reads.size(), 2u);
  EXPECT_FALSE(screen->paymentsFailed());
  // The retry gives the financial body two more inputs, and the last one carries the single
  // payment `p1`.
  EXPECT_EQ(financialBuilds.size(), builtBefore + 2);
  EXPECT_EQ(financialBuilds.back().second, 1);
  EXPECT_EQ(screen->shownBody()->objectName(), u"financial-body"_s);
}

// The financial export waits, with the busy look, until the month shown
// is read whole: never a press that does nothing, never the figures of the
// month shown before under the new month's name.
TEST_F(ReportsScreenTest, TheFinancialExportWaitsBusyUntilTheShownMonthIsLoaded) {
  payment(u"p1"_s, 500);
  payment(u"p-april"_s, 900, 4);
  FinanceCubit& overview = this->overview({student(u"s1"_s, u"Ali"_s)});
  // Built by hand and not with `open()`, whose `settle()` would let the payments land before the
  // waiting state could be checked.
  screen = new ReportsScreen(deps(), 1, window);
  layout->addWidget(screen);
  auto* button = screen->exportButton()->findChild<QAbstractButton*>();
  ASSERT_NE(button, nullptr);
  // The payments are still being read: busy, and a press does nothing.
  EXPECT_FALSE(screen->financialExportReady());
  // `isVisibleTo(screen)` tells whether the button would show if the screen did. The screen has
  // only just been added and no events have run, so plain `isVisible()` could be false for that
  // reason alone.
  EXPECT_FALSE(button->isVisibleTo(screen) && button->isEnabled());
  // While the data is missing, the export returns a future that finishes without starting
  // anything, so the busy flag stays down.
  EXPECT_TRUE(finish(screen->exportActiveTab()));
  EXPECT_FALSE(screen->isExporting());
  settle();
  EXPECT_TRUE(screen->financialExportReady());
  EXPECT_TRUE(button->isVisibleTo(screen) && button->isEnabled());

  // April is picked; its payments land while its overview is still read
  // (as the read worker may order them): the export still waits.
  bool triedWhileFetching = false;
  Subscription watch = overview.listen([&](const FinanceState& state) {
    const FinanceLoaded* l = financeLoadedOf(state);
    // Only the first April state that is still being fetched is tested; March, finished states and
    // repeats are skipped.
    if (!l || !l->isFetching || l->selectedMonth.date().month() != 4 || triedWhileFetching) return;
    // The flag goes up before `settle()`, which runs events and may call this listener again from
    // inside itself.
    triedWhileFetching = true;
    // Lets April's payments arrive while the listener still holds the overview at its fetching
    // state. This produces the order a worker could bring about, without needing one.
    settle();
    EXPECT_EQ(screen->payments().size(), 1u) << "April's payments arrived first";
    EXPECT_FALSE(screen->financialExportReady());
    EXPECT_FALSE(button->isVisibleTo(screen) && button->isEnabled());
    // Checked at once, without waiting: a refused export must already be finished when it is
    // returned.
    EXPECT_TRUE(screen->exportActiveTab().isFinished());
    EXPECT_FALSE(screen->isExporting());
  });
  QTest::mouseClick(screen->monthNavigator()->nextButton(), Qt::LeftButton);
  ASSERT_TRUE(uikit::waitUntil([&] {
    const FinanceLoaded* l = financeLoadedOf(overview.state());
    return l && l->selectedMonth.date().month() == 4 && !l->isFetching;
  }));
  settle();
  // Proves that the checks inside the listener ran; without this, a load that never showed a
  // fetching state would pass unnoticed.
  EXPECT_TRUE(triedWhileFetching);
  // Neither of the two early export attempts has left a document, so the one file counted at the
  // end comes from the last call.
  EXPECT_TRUE(written().isEmpty());
  EXPECT_TRUE(screen->financialExportReady());
  EXPECT_TRUE(button->isVisibleTo(screen) && button->isEnabled());
  ASSERT_TRUE(finish(screen->exportActiveTab()));
  EXPECT_EQ(written().size(), 1);
}

TEST_F(ReportsScreenTest, TheDailyTabWaitsForTheBaseCurrencyOfTheOverview) {
  // The insert makes sure a teacher row exists and leaves an existing one alone; the update then
  // sets the currency in either case.
  c().execute("INSERT OR IGNORE INTO teachers (id, name) VALUES ('1', 'Mona Adel')");
  c().execute("UPDATE teachers SET currency = 'SAR'");
  FinanceCubit& overview = overviewNotLoaded();
  open(2);
  // No amount may show under a currency it was not summed in.
  EXPECT_EQ(daily, nullptr);
  EXPECT_NE(shown<AppLoadingIndicator>(), nullptr);
  EXPECT_TRUE(screen->pillRow()->isVisible());
  overview.loadCurrentMonth();
  // The recorded body is built only once the overview has supplied the currency, so a pointer that
  // is not null marks that moment.
  ASSERT_TRUE(uikit::waitUntil([&] { return daily != nullptr; }));
  EXPECT_EQ(daily->currency, u"SAR"_s);
  // The screen hands over the start of the day, not the current time of the clock.
  EXPECT_EQ(daily->day, kFinanceScreenNow.date().startOfDay());
  EXPECT_EQ(screen->baseCurrency(), std::optional<QString>(u"SAR"_s));
}

TEST_F(ReportsScreenTest, WithoutAnyOverviewTheDailyTabSaysWhyAndRetries) {
  FinanceCubit& overview = overviewNotLoaded();
  // The table is renamed and not dropped, so it can be put back below and the retry has something
  // to read.
  c().execute("ALTER TABLE expenses RENAME TO expenses_gone");
  overview.loadCurrentMonth();
  ASSERT_TRUE(uikit::waitUntil([&] { return std::holds_alternative<FinanceError>(overview.state()); }));
  open(2);
  auto* error = shown<AppErrorState>();
  ASSERT_NE(error, nullptr);
  ASSERT_NE(error->retryButton(), nullptr);
  c().execute("ALTER TABLE expenses_gone RENAME TO expenses");
  QTest::mouseClick(error->retryButton(), Qt::LeftButton);
  ASSERT_TRUE(uikit::waitUntil([&] { return daily != nullptr; }));
  EXPECT_EQ(daily->currency, u"EGP"_s);
}

TEST_F(ReportsScreenTest, ExportsWithoutTheirDataDoNothing) {
  overview({});
  // Performance: the selected period has no cached dashboard yet.
  open(0);
  // No dashboard has been scripted, so the report request fails and nothing is cached for the
  // export to write.
  EXPECT_TRUE(finish(screen->exportActiveTab()));
  EXPECT_FALSE(screen->isExporting());

  // Daily: a tally of the day, then another day is picked.
  screen->changeMainTab(ReportsMainTab::daily);
  ASSERT_NE(daily, nullptr);
  const QDate today = kFinanceScreenNow.date();
  const DailyPaymentsTally t = tallyOf(today);
  daily->reportPayments(&t);
  // The screen now holds a tally, so its disappearance after the day change below is a real change
  // and not the starting state.
  EXPECT_TRUE(screen->paymentsTally().has_value());
  // The same day at another time changes nothing.
  screen->selectDay(today.startOfDay().addSecs(7200));
  EXPECT_TRUE(screen->paymentsTally().has_value());
  // 01:00 on the previous day. The daily body must receive 00:00 of that day, and the tally of the
  // old day must go, or it could be exported under the new date.
  screen->selectDay(today.addDays(-1).startOfDay().addSecs(3600));
  EXPECT_EQ(daily->day, today.addDays(-1).startOfDay());
  EXPECT_FALSE(screen->paymentsTally().has_value());
  EXPECT_FALSE(screen->attendanceTally().has_value());
  EXPECT_TRUE(finish(screen->exportActiveTab()));
  EXPECT_FALSE(screen->isExporting());
  // A failed load of the new day clears the tally as well.
  const DailyPaymentsTally y = tallyOf(today.addDays(-1));
  daily->reportPayments(&y);
  // Null reports a failed load and replaces the good tally given just before, so the export that
  // follows has nothing to write.
  daily->reportPayments(nullptr);
  EXPECT_TRUE(finish(screen->exportActiveTab()));
  EXPECT_TRUE(written().isEmpty());
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ReportsScreenTest, TheBusyExportCannotRunTwiceAndWritesTheDaysFile) {
  overview({});
  open(2);
  ASSERT_NE(daily, nullptr);
  // The expected file name, `daily-tally-2026-03-07.pdf`, carries this date.
  const DailyPaymentsTally t = tallyOf(QDate(2026, 3, 7));
  daily->reportPayments(&t);
  QFuture<void> first = screen->exportActiveTab();
  // The flag is up as soon as the call returns, before any event has run, which leaves no gap for
  // a second press.
  EXPECT_TRUE(screen->isExporting());
  // The button shows the spinner and cannot be pressed meanwhile.
  auto* button = screen->exportButton()->findChild<QAbstractButton*>();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isVisible() && button->isEnabled());
  QFuture<void> second = screen->exportActiveTab();
  // The second call is refused and not queued: its future is finished at once, and only one file
  // exists at the end.
  EXPECT_TRUE(second.isFinished());
  ASSERT_TRUE(finish(first));
  EXPECT_FALSE(screen->isExporting());
  EXPECT_TRUE(button->isVisible() && button->isEnabled());
  EXPECT_EQ(written(), QStringList{u"daily-tally-2026-03-07.pdf"_s});
  EXPECT_EQ(opened, QStringList{u"daily-tally-2026-03-07.pdf"_s});
}

TEST_F(ReportsScreenTest, AFailingWriterShowsTheSnackBarAndClearsTheBusyFlag) {
  overview({});
  TempDir noFonts;
  // A folder without fonts makes the PDF service fail. It must be set before `open()`, because
  // `deps()` passes the folder on when the service is created.
  fontFolder = noFonts.path();
  for (const bool english : {true, false}) {
    uikit::useTheme(english, false);
    open(2);
    const DailyPaymentsTally t = tallyOf(kFinanceScreenNow.date());
    daily->reportPayments(&t);
    // The future also finishes when the writer fails, so callers can wait for it without handling
    // an error first.
    ASSERT_TRUE(finish(screen->exportActiveTab()));
    settle();
    EXPECT_FALSE(screen->isExporting());
    AppSnackBarNotice* notice = AppSnackBarHost::of(screen).current();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->message(), english ? u"An error occurred during export"_s : u"حدث خطأ أثناء التصدير"_s);
    EXPECT_TRUE(written().isEmpty());
    // Removes the Arabic or English notice of this round, so that the next round cannot mistake it
    // for its own.
    AppSnackBarHost::of(screen).hideCurrent();
    delete screen;
    settle();
  }
}

TEST_F(ReportsScreenTest, NothingIsWrittenOnceTheScreenHasClosed) {
  overview({});
  PerformanceDashboard d{.period = PerformanceReportPeriod::currentMonth([] { return kFinanceScreenNow; })};
  d.overview.studentCount = 3;
  dashboards->answer = d;
  open(0);
  // The report arrives asynchronously. An export started before it is cached would do nothing, and
  // the test would then prove nothing about closing the screen.
  ASSERT_TRUE(uikit::waitUntil([&] {
    const auto& period = reports->selectedPerformancePeriod();
    return period && reports->cachedPerformanceReport(*period) != nullptr;
  }));
  QFuture<void> running = screen->exportActiveTab();
  EXPECT_TRUE(screen->isExporting());
  // The screen goes while its export is still running. The future held here must finish all the
  // same, but no file may be saved or opened.
  delete screen;
  screen = nullptr;
  ASSERT_TRUE(finish(running));
  settle();
  EXPECT_TRUE(written().isEmpty());
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(reports->isClosed()) << "the screen closes its own reports state holder";

  // Still shown, the same export writes its file.
  reports = std::make_shared<ReportsCubit>(ReportsCubit::Dependencies{
      .useCases = ReportUseCases{.performance = dashboards}, .runner = {}, .clock = [] { return kFinanceScreenNow; }});
  open(0);
  ASSERT_TRUE(uikit::waitUntil([&] {
    const auto& period = reports->selectedPerformancePeriod();
    return period && reports->cachedPerformanceReport(*period) != nullptr;
  }));
  ASSERT_TRUE(finish(screen->exportActiveTab()));
  // Named after the report and its period, saved where the teacher chose.
  const QString name = ShareService::descriptiveFileName(
      {u"performance-report"_s,
       ReportsScreenExports::performance(d, AppLocalizations::current(), kFinanceScreenNow).periodValue},
      u".pdf"_s);
  // The interrupted export has left nothing behind, so this file is the only one.
  EXPECT_EQ(written(), QStringList{name});
  EXPECT_EQ(opened, QStringList{name});

  // The same export again: another name, the first file stays; a cancelled
  // save keeps nothing and says nothing.
  ASSERT_TRUE(finish(screen->exportActiveTab()));
  EXPECT_EQ(written().size(), 2);
  // Only the last suffix is cut from the first name, so `x.pdf` becomes `x (2).pdf`.
  EXPECT_EQ(suggestedNames.last(), QFileInfo(name).completeBaseName() + u" (2).pdf"_s);
  cancelSave = true;
  ASSERT_TRUE(finish(screen->exportActiveTab()));
  settle();
  EXPECT_EQ(written().size(), 2);
  // The cancelled document must not stay in the staging folder either.
  EXPECT_EQ(QDir(ShareService::stagingFolder()).entryList({name}, QDir::Files), QStringList());
  EXPECT_FALSE(screen->isExporting());
  // Cancelling is the teacher's choice and not a failure, so no snack bar appears.
  EXPECT_EQ(AppSnackBarHost::of(screen).current(), nullptr);
}

// The day's tallies, answered at once as the worker would on a later turn.
DailyTallyReads cannedDay() {
  DailyTallyReads reads;
  reads.payments = [](const QDateTime& day, DailyTallyReads::Done<DailyPaymentsRead> done) {
    DailyPaymentsRead read;
    read.tally.day = day.date().startOfDay();
    // The numbers fit together: three payments by two payers, as Ali Hassan appears twice. The
    // methods give 1800 + 500 = 2300, which equals 2500 gross less 200 reversed, and the entries
    // also add up to 1300 + 500 + 500 = 2300.
    read.tally.paymentCount = 3;
    read.tally.payerCount = 2;
    read.tally.grossTotal = 2500;
    read.tally.reversedTotal = 200;
    read.tally.methodTotals = {{u"cash"_s, 2, 1800}, {u"instapay"_s, 1, 500}};
    read.tally.entries = {{u"Ali Hassan"_s, day.date().startOfDay().addSecs(11 * 3600), u"cash"_s, 1300, true},
                          {u"Badr Samy"_s, day.date().startOfDay().addSecs(10 * 3600), u"instapay"_s, 500, false},
                          {u"Ali Hassan"_s, day.date().startOfDay().addSecs(9 * 3600), u"cash"_s, 500, false}};
    // The answer comes on a later turn of the event loop, after this function has returned, so
    // both the callback and the tally are captured by copy.
    QTimer::singleShot(0, [done, read] { done(read); });
  };
  reads.attendance = [](const QDateTime& day, DailyTallyReads::Done<DailyAttendanceTally> done) {
    DailyAttendanceTally a;
    // Three sessions are two recorded and one not, and the two absences match the two names listed
    // below. The second name has no group, so the tab also renders that case.
    a.totalSessions = 3;
    a.recordedSessions = 2;
    a.unrecordedSessions = 1;
    a.attended = 9;
    a.late = 1;
    a.absent = 2;
    a.excused = 1;
    a.absentees = {{u"Camil Nabil"_s, u"Group one"_s, day.date().startOfDay().addSecs(16 * 3600), false},
                   {u"Dalia Adel"_s, std::nullopt, day.date().startOfDay().addSecs(18 * 3600), true}};
    QTimer::singleShot(0, [done, a] { done(a); });
  };
  return reads;
}

TEST_F(ReportsScreenTest, EveryTabRendersInBothLanguagesAndThemes) {
  // The first student pays the full 1500, the second 400 of 1000, which leaves 600 due, so the
  // financial tab has a settled and an open account to draw.
  marchDue(u"d1"_s, u"s1"_s, 1500);
  marchDue(u"d2"_s, u"s2"_s, 1000);
  marchPayment(u"p1"_s, u"s1"_s, 1500, u"d1"_s);
  marchPayment(u"p2"_s, u"s2"_s, 400, u"d2"_s);
  // Gives both payments the billing month March 2026, by which the screen reads them; the wait for
  // two payments below depends on it.
  c().execute("UPDATE payments SET target_month = 3, target_year = 2026");
  overview({student(u"s1"_s, u"Ali Hassan"_s), student(u"s2"_s, u"Badr Samy"_s)});
  PerformanceDashboard d{.period = PerformanceReportPeriod::currentMonth([] { return kFinanceScreenNow; })};
  d.overview.averageScore = 78;
  d.overview.attendanceRate = 86;
  d.overview.studentCount = 2;
  d.overview.lessonCount = 8;
  dashboards->answer = d;
  window->resize(1100, 1500);
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      // Starts from the usual dependencies and replaces the two recorded bodies with the real
      // tabs, since the pictures must show the real widgets. `open()` always uses the recorded
      // ones, so the screen is built by hand.
      ReportsScreen::Dependencies real = deps();
      real.financialBody = reportsFinancialTabBody({});
      real.dailyBody = reportsDailyTabBody([] { return DailyTallyTab::Dependencies{cannedDay(), nullptr}; });
      screen = new ReportsScreen(std::move(real), 0, window);
      layout->addWidget(screen);
      const char* look = lookName(english, dark);
      for (const auto& [tab, name] : std::vector<std::pair<ReportsMainTab, const char*>>{
               {ReportsMainTab::general, "performance"}, {ReportsMainTab::financial, "financial"},
               {ReportsMainTab::daily, "daily"}}) {
        screen->changeMainTab(tab);
        // Each tab has its own sign of being ready: both tallies for daily, the two payments for
        // financial, and the dashboard layout for performance. Without this wait a picture could
        // show a loading view.
        ASSERT_TRUE(uikit::waitUntil([&] {
          QWidget* body = screen->shownBody();
          if (!body || !body->isVisible()) return false;
          if (tab == ReportsMainTab::daily) return screen->paymentsTally().has_value() && screen->attendanceTally().has_value();
          if (tab == ReportsMainTab::financial) return screen->payments().size() == 2u;
          return screen->performanceTab()->shownLayout() == PerformanceReportTab::Layout::dashboard;
        }, 10000)) << name << " " << look;
        settle();
        // Tab and look are both part of the name, so the two languages, two themes and three tabs
        // give twelve separate pictures.
        renderToPng(*window, screenshotPath(QStringLiteral("reports_screen_%1_%2.png").arg(QString::fromLatin1(name),
                                                                                           QString::fromLatin1(look))));
      }
      delete screen;
      screen = nullptr;
      settle();
      // The deleted screen has closed its reports state holder, so the next look needs a new one.
      reports = std::make_shared<ReportsCubit>(ReportsCubit::Dependencies{
          .useCases = ReportUseCases{.performance = dashboards}, .runner = {}, .clock = [] { return kFinanceScreenNow; }});
    }
  }
}

}  // namespace
}  // namespace reports_screen_test
}  // namespace quorvi::testing
