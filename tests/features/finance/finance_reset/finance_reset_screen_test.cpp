// The finance reset screen in an opened account, driven as a teacher would,
// and its way in from the finance page.
#include "features/finance/presentation/pages/finance_reset_screen.h"

#include "core/database/app_database.h"
#include "core/database/daos/billing_dao.h"
#include "core/database/tables/student_tables.h"
#include "core/theme/app_fonts.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/finance/presentation/bloc/finance_reset/finance_reset_cubit.h"
#include "features/finance/presentation/pages/finance_full_page.h"
#include "features/finance/presentation/pages/finance_page.h"

#include "../../../core/database/schema_fixture.h"
#include "../../../core/router/routed_app_window.h"
#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "account_scope_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using Kind = FinanceResetScreen::ScopeKind;

// Opens a real account, fills it with two students and works the reset screen through its buttons,
// pickers and dialogs. A typical path picks a scope, asks for a preview, answers the question if
// one appears, waits for the state and then confirms. The outcome is read from the screen's cubit,
// from the labels on show and from the database, which the tests and the screen share. Since the
// screen fills its pickers and loads its previews later, the tests wait for a condition before
// they go on.
class FinanceResetScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    // A global setting, as is the theme, so TearDown has to put both back for the tests that
    // follow.
    ReduceMotion::setEnabled(true);
    uikit::useTheme(false, false);
    scope = std::make_unique<testing::OpenedAccountScope>(u"reset-teacher"_s);
    // Needs the opened account, because the connection comes from the service locator.
    seed();
  }
  void TearDown() override {
    scope.reset();
    ReduceMotion::setEnabled(false);
    uikit::useTheme(false, false);
  }

  // Looked up on each call instead of kept, so a test gets the connection of the account opened
  // for it.
  static DatabaseConnection& c() { return sl().get<AppDatabase>().connection(); }

  // Two students of one group, each owing this month's fee, each partly paid.
  static void seed() {
    // Dues and payments fall in the current month because the finance page test expects the page
    // to total them without choosing another month.
    const QDate today = QDate::currentDate();
    c().execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('g1', '1', 'Group one')");
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali'), ('s2', '1', 'Badr')");
    for (const QString& s : {u"s1"_s, u"s2"_s}) {
      // Each due is 500 and the payment below covers 200 of it, which leaves 300 owed.
      auto due = BillingObligationsCompanion::insert(s, u"tuition"_s, u"monthly_period"_s, u"Fee"_s, 500, 500);
      due.id = u"d-"_s + s;
      due.currency = u"EGP"_s;
      due.groupId = std::optional<QString>(u"g1"_s);
      due.billingMode = std::optional<QString>(u"monthly"_s);
      due.targetMonth = std::optional<qint64>(today.month());
      due.targetYear = std::optional<qint64>(today.year());
      c().insert(BillingObligationsTable::instance(), due);
      // Two hours into the first day of the month, so the payment belongs to this month on
      // whatever day the test runs.
      auto p = PaymentsCompanion::insert(s, 200, QDate(today.year(), today.month(), 1).startOfDay().addSecs(7200));
      const QString id = u"p-"_s + s;
      p.id = id;
      p.currency = u"EGP"_s;
      // With a rate of 1.0 the amount in base currency equals the 200 paid.
      p.exchangeRateUsed = 1.0;
      p.amountInBaseCurrency = 200;
      p.financeLedgerVersion = std::optional<qint64>(1);
      (void)c().dao<BillingDao>().recordPaymentWithAllocations(s, id, p, 200, u"EGP"_s, std::nullopt,
                                                                {{u"d-"_s + s, 200}});
    }
  }
  // One "id|flag" text for each payment, for example "p-s1|0" before a reset and "p-s1|1" after
  // it.
  static QStringList paymentsState() {
    return testing::rowsOf(c(), u"SELECT id, is_deleted FROM payments ORDER BY id"_s);
  }

  // The screen is a child of the window and is destroyed with it, so the pointer is good only
  // while this object lives.
  struct Shown {
    QWidget window;
    FinanceResetScreen* screen = nullptr;
  };
  std::unique_ptr<Shown> open() {
    auto shown = std::make_unique<Shown>();
    shown->window.resize(520, 900);
    shown->window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* layout = new QVBoxLayout(&shown->window);
    layout->setContentsMargins(0, 0, 0, 0);
    shown->screen = new FinanceResetScreen(&shown->window);
    layout->addWidget(shown->screen);
    shown->window.show();
    // Three entries are the two students and the empty choice. The picker is filled after the
    // screen is built, and choosing a student earlier would find nothing.
    EXPECT_TRUE(uikit::waitUntil([&] { return shown->screen->studentPicker()->count() == 3; }));
    return shown;
  }
  // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so it is emitted
  // by hand to act as a real choice. A value that is not in the list fails the check and leaves
  // only this helper; the calling test runs on.
  static void choose(QComboBox* picker, const QVariant& value) {
    const int at = picker->findData(value);
    ASSERT_GE(at, 0) << value.toString().toStdString();
    picker->setCurrentIndex(at);
    Q_EMIT picker->activated(at);
  }
  template <class S>
  static bool holds(FinanceResetScreen& screen) {
    return std::holds_alternative<S>(screen.cubit().state());
  }
  // Finds the dialog whichever widget is its parent. Hidden dialogs are skipped, so an earlier
  // answered question is not taken for a new one.
  static ConfirmationDialog* shownDialog() {
    testing::processEvents();
    for (QWidget* w : QApplication::allWidgets()) {
      if (auto* d = qobject_cast<ConfirmationDialog*>(w); d && d->isVisible()) return d;
    }
    return nullptr;
  }
  // Fails when no question is open, which makes each call also a check that the screen asked.
  // Events run after the click so that the screen has the answer before the test continues.
  static void answer(bool yes) {
    ConfirmationDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    (yes ? dialog->confirmButton() : dialog->cancelButton())->click();
    testing::processEvents();
  }
  // Draws the content widget and not the window, since the window would cut off whatever needs
  // scrolling. The theme returns to Arabic at the end because later checks compare Arabic texts.
  static void shoot(Shown& shown, const QString& state) {
    for (const bool english : {false, true}) {
      uikit::useTheme(english, false);
      // The whole page, below the fold included.
      auto* content = shown.window.findChild<QWidget*>(u"finance-reset-content"_s);
      ASSERT_NE(content, nullptr);
      // At least the height of the window: content that wants 700 is drawn 900 high, and content
      // that wants 1300 gets 1300.
      const int height = std::max(900, content->sizeHint().height());
      ASSERT_TRUE(testing::renderToPng(
          *content, testing::screenshotPath(u"finance_reset_%1_%2.png"_s.arg(state, english ? "en" : "ar")),
          QSize(520, height)));
    }
    uikit::useTheme(false, false);
  }

  std::unique_ptr<testing::OpenedAccountScope> scope;
};

TEST_F(FinanceResetScreenTest, EachScopeChoiceBuildsItsScopeOnceItHasWhatItNeeds) {
  auto shown = open();
  FinanceResetScreen& screen = *shown->screen;
  const QDate today = QDate::currentDate();
  const int m = today.month();
  const int y = today.year();
  // One scope choice with the pickers it must show and the scope it must build from them.
  struct Row {
    Kind kind;
    bool student, group, period;
    FinanceResetScope scope;
  };
  const Row rows[] = {
      {Kind::all, false, false, false, ResetAllFinance{}},
      {Kind::student, true, false, false, ResetStudentFinance{u"s2"_s}},
      {Kind::group, false, true, false, ResetGroupFinance{u"g1"_s}},
      {Kind::month, false, false, true, ResetMonthFinance{m, y - 1}},
      {Kind::studentMonth, true, false, true, ResetStudentMonthFinance{u"s2"_s, m, y - 1}},
      {Kind::groupMonth, false, true, true, ResetGroupMonthFinance{u"g1"_s, m, y - 1}},
  };
  // Seven years starting five back, so in 2026 the first entry reads 2021.
  EXPECT_EQ(screen.yearPicker()->count(), 7);
  EXPECT_EQ(screen.yearPicker()->itemText(0), QString::number(y - 5));
  EXPECT_EQ(screen.monthPicker()->currentText(), QString::number(m));
  for (const Row& r : rows) {
    screen.scopeButton(r.kind)->click();
    SCOPED_TRACE(static_cast<int>(r.kind));
    // isVisibleTo asks whether the picker would show inside the screen, so the answer does not
    // depend on the window around it.
    EXPECT_EQ(screen.studentPicker()->isVisibleTo(&screen), r.student);
    EXPECT_EQ(screen.groupPicker()->isVisibleTo(&screen), r.group);
    EXPECT_EQ(screen.yearPicker()->isVisibleTo(&screen), r.period);
    // The expenses box is offered only for the scopes that name no student and no group.
    EXPECT_EQ(screen.expensesBox()->isVisibleTo(&screen), r.kind == Kind::all || r.kind == Kind::month);
    if (r.student || r.group) {
      // With the student or group still empty there is no scope at all, and the preview button
      // stays off until the choice is made.
      EXPECT_EQ(screen.buildScope(), std::nullopt);
      EXPECT_FALSE(screen.previewButton()->isEnabled());
      if (r.student) choose(screen.studentPicker(), u"s2"_s);
      if (r.group) choose(screen.groupPicker(), u"g1"_s);
    }
    // Only the year is picked; the month keeps its preset, which is the current month.
    if (r.period) choose(screen.yearPicker(), y - 1);
    EXPECT_EQ(screen.buildScope(), std::optional<FinanceResetScope>(r.scope));
    EXPECT_TRUE(screen.previewButton()->isEnabled());
    // The next row starts again from no student and no group.
    if (r.student) choose(screen.studentPicker(), QString());
    if (r.group) choose(screen.groupPicker(), QString());
  }
}

TEST_F(FinanceResetScreenTest, EverythingAsksFirstAndAnEmptyScopeOffersNoReset) {
  auto shown = open();
  FinanceResetScreen& screen = *shown->screen;
  // No scope was clicked, so this is the preset choice of everything. It is the scope that asks
  // before the preview, and answering no leaves the screen at its initial state.
  screen.previewButton()->click();
  answer(false);
  EXPECT_TRUE(holds<FinanceResetInitial>(screen));
  screen.previewButton()->click();
  EXPECT_EQ(shownDialog()->titleText()->text(), u"تصفير المدفوعات لكل الطلاب"_s);
  answer(true);
  ASSERT_TRUE(uikit::waitUntil([&] { return holds<FinanceResetPreviewLoaded>(screen); }));
  EXPECT_NE(screen.executeButton(), nullptr);

  // A month long gone holds nothing.
  screen.scopeButton(Kind::month)->click();
  EXPECT_TRUE(holds<FinanceResetInitial>(screen)) << "a scope change clears the preview";
  // The seeded rows are all in the current month, so the same month five years back is empty.
  choose(screen.yearPicker(), QDate::currentDate().year() - 5);
  // No answer follows here: a month is previewed without a question.
  screen.previewButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return holds<FinanceResetPreviewLoaded>(screen); }));
  // The execute button and the reason field are absent, not just disabled, when the scope holds
  // nothing.
  EXPECT_EQ(screen.executeButton(), nullptr);
  EXPECT_EQ(screen.reasonField(), nullptr);
  QStringList texts;
  for (QLabel* l : screen.stateArea()->findChildren<QLabel*>()) {
    // Hidden labels are left out, so the list holds only what the teacher can read.
    if (l->isVisibleTo(screen.stateArea())) texts << l->text();
  }
  EXPECT_EQ(texts, QStringList{u"لا توجد بيانات مالية ضمن هذا النطاق."_s});
}

TEST_F(FinanceResetScreenTest, TheWholeLedgerOpensAfterTenPressesAndAnyChangeStartsAgain) {
  auto shown = open();
  FinanceResetScreen& screen = *shown->screen;
  screen.modeButton(FinanceResetMode::fullLedger)->click();
  screen.scopeButton(Kind::group)->click();
  choose(screen.groupPicker(), u"g1"_s);
  screen.previewButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return holds<FinanceResetPreviewLoaded>(screen); }));
  ASSERT_NE(screen.countButton(), nullptr);
  // The execute button is checked before each press, so at the tenth round it is still off with 9
  // counted. Only the tenth press turns it on.
  for (int press = 1; press <= 10; ++press) {
    EXPECT_FALSE(screen.executeButton()->isEnabled()) << press;
    screen.countButton()->click();
    EXPECT_EQ(screen.gateCount(), press);
  }
  EXPECT_TRUE(screen.executeButton()->isEnabled());
  // The counter button switches off at 10, so the count cannot run past its goal.
  EXPECT_FALSE(screen.countButton()->isEnabled());
  EXPECT_EQ(screen.countLabel()->text(), u"10 / 10"_s);
  shoot(*shown, u"full_ledger_gate_open"_s);

  // Another mode and back: the preview is gone and the count starts again.
  screen.modeButton(FinanceResetMode::paymentsOnly)->click();
  screen.modeButton(FinanceResetMode::fullLedger)->click();
  EXPECT_TRUE(holds<FinanceResetInitial>(screen));
  EXPECT_EQ(screen.gateCount(), 0);
  EXPECT_EQ(screen.countButton(), nullptr);

  // Ticking the expenses box after a preview clears it, as a scope change does.
  screen.scopeButton(Kind::all)->click();
  screen.previewButton()->click();
  answer(true);
  ASSERT_TRUE(uikit::waitUntil([&] { return holds<FinanceResetPreviewLoaded>(screen); }));
  // One press brings the count to 1; otherwise the 0 expected after ticking the box would prove
  // nothing.
  screen.countButton()->click();
  screen.expensesBox()->click();
  EXPECT_TRUE(holds<FinanceResetInitial>(screen));
  EXPECT_EQ(screen.gateCount(), 0);
  screen.previewButton()->click();
  answer(true);
  ASSERT_TRUE(uikit::waitUntil([&] { return holds<FinanceResetPreviewLoaded>(screen); }));
  // The new preview carries the ticked box. A preview kept from before the tick would still say no
  // expenses.
  EXPECT_TRUE(financeResetPreviewOf(screen.cubit().state())->includeExpenses);
  EXPECT_EQ(paymentsState(), (QStringList{u"p-s1|0"_s, u"p-s2|0"_s})) << "nothing was reset";
}

TEST_F(FinanceResetScreenTest, ConfirmingResetsThePreviewedScopeWithItsFlagAndReason) {
  auto shown = open();
  FinanceResetScreen& screen = *shown->screen;
  shoot(*shown, u"initial"_s);
  screen.scopeButton(Kind::student)->click();
  choose(screen.studentPicker(), u"s1"_s);
  screen.previewButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return holds<FinanceResetPreviewLoaded>(screen); }));
  shoot(*shown, u"payments_preview"_s);
  // Another student chosen after the preview keeps it on show.
  choose(screen.studentPicker(), u"s2"_s);
  ASSERT_TRUE(holds<FinanceResetPreviewLoaded>(screen));
  // The spaces around the text are there to be trimmed; the marker below stores just "new term".
  screen.reasonField()->setText(u"  new term  "_s);

  screen.executeButton()->click();
  EXPECT_EQ(shownDialog()->titleText()->text(), u"تأكيد تصفير المدفوعات"_s);
  // Answering no returns to the same preview, so the execute button can be pressed again without a
  // new one.
  answer(false);
  EXPECT_TRUE(holds<FinanceResetPreviewLoaded>(screen));
  screen.executeButton()->click();
  answer(true);
  ASSERT_TRUE(uikit::waitUntil([&] { return holds<FinanceResetSuccess>(screen); }));
  EXPECT_EQ(paymentsState(), (QStringList{u"p-s1|1"_s, u"p-s2|0"_s})) << "the previewed student, not the chosen one";
  // The marker records the student that was previewed, s1, although the picker says s2 by now.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT scope_type, student_id, reason, reset_mode FROM finance_reset_markers"_s),
            QStringList{u"student|s1|new term|paymentsOnly"_s});
  EXPECT_EQ(screen.reasonField(), nullptr);
  EXPECT_EQ(screen.gateCount(), 0);
  QStringList texts;
  for (QLabel* l : screen.stateArea()->findChildren<QLabel*>()) {
    if (l->isVisibleTo(screen.stateArea())) texts << l->text();
  }
  // One payment and its one allocation are gone. The last line tells that the dues stay, as the
  // mode was payments only.
  EXPECT_EQ(texts, (QStringList{u"تم تصفير المدفوعات بنجاح"_s, u"1 دفعة محذوفة"_s, u"1 تخصيص محذوف"_s,
                                u"المستحقات محفوظة ولم تُحذف"_s}));
  shoot(*shown, u"success"_s);

  // Asking again previews what the choices now say, afresh.
  screen.previewButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return holds<FinanceResetPreviewLoaded>(screen); }));
  const FinanceResetPreview& again = financeResetPreviewOf(screen.cubit().state())->preview;
  EXPECT_EQ(again.scope, FinanceResetScope(ResetStudentFinance{u"s2"_s}));
  EXPECT_EQ(again.affectedPaymentCount(), 1);
  // The reason typed for the first reset is not carried over to the next one.
  EXPECT_EQ(screen.reasonField()->text(), QString());
}

TEST_F(FinanceResetScreenTest, AFailedResetShowsItsErrorAndKeepsThePayments) {
  auto shown = open();
  FinanceResetScreen& screen = *shown->screen;
  // A soft delete updates is_deleted, so the reset fails inside the database while the preview,
  // which changes nothing, still loads.
  c().execute("CREATE TRIGGER refuse_reset BEFORE UPDATE OF is_deleted ON payments "
              "BEGIN SELECT RAISE(ABORT, 'disk refused'); END");
  screen.scopeButton(Kind::group)->click();
  choose(screen.groupPicker(), u"g1"_s);
  screen.previewButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return holds<FinanceResetPreviewLoaded>(screen); }));
  screen.executeButton()->click();
  answer(true);
  ASSERT_TRUE(uikit::waitUntil([&] { return holds<FinanceResetError>(screen); }));
  auto* error = screen.stateArea()->findChild<QLabel*>(u"finance-reset-error"_s);
  ASSERT_NE(error, nullptr);
  // The label shows a fixed opening followed by the database's own message.
  EXPECT_TRUE(error->text().startsWith(u"حدث خطأ: "_s) && error->text().contains(u"disk refused"_s))
      << error->text().toStdString();
  EXPECT_EQ(paymentsState(), (QStringList{u"p-s1|0"_s, u"p-s2|0"_s}));
  // Both allocations are still live, so nothing of the failed reset stayed behind, not even in a
  // table that the trigger does not guard.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT COUNT(*) FROM payment_allocations WHERE is_deleted = 0"_s),
            QStringList{u"2"_s});
  shoot(*shown, u"error"_s);
}

TEST_F(FinanceResetScreenTest, APaymentAddedAfterThePreviewIsNotResetAndTheNewPreviewIsShown) {
  auto shown = open();
  FinanceResetScreen& screen = *shown->screen;
  screen.scopeButton(Kind::student)->click();
  choose(screen.studentPicker(), u"s1"_s);
  screen.previewButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return holds<FinanceResetPreviewLoaded>(screen); }));
  // Recorded elsewhere before the teacher confirms.
  auto late = PaymentsCompanion::insert(u"s1"_s, 150, QDateTime::currentDateTime());
  late.id = u"p-late"_s;
  late.currency = u"EGP"_s;
  late.exchangeRateUsed = 1.0;
  late.amountInBaseCurrency = 150;
  // Written straight to the table, without any allocation and without the screen taking part.
  c().insert(PaymentsTable::instance(), late);
  screen.executeButton()->click();
  answer(true);
  // Waiting for any loaded preview would end too early, because one is on show already before
  // confirming. The flag marks the new one.
  ASSERT_TRUE(uikit::waitUntil([&] {
    const auto* loaded = financeResetPreviewOf(screen.cubit().state());
    return loaded && loaded->changedSinceConfirmation;
  }));
  // All three flags are 0: even p-s1, which the teacher did confirm, is left alone.
  EXPECT_EQ(paymentsState(), (QStringList{u"p-late|0"_s, u"p-s1|0"_s, u"p-s2|0"_s}));
  auto* notice = screen.stateArea()->findChild<QLabel*>(u"finance-reset-changed"_s);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->text().contains(u"راجع المعاينة الجديدة"_s));
  // The new preview counts p-s1 and p-late.
  EXPECT_EQ(financeResetPreviewOf(screen.cubit().state())->preview.affectedPaymentCount(), 2);
  shoot(*shown, u"changed_since_preview"_s);
}

TEST_F(FinanceResetScreenTest, TheFinancePageOpensTheScreenAndReloadsItsMonthAfterIt) {
  testing::RoutedAppWindow app(u"/finance"_s);
  QWidget& window = app.window;
  FinancePage* page = nullptr;
  // The page is looked up anew on each try and kept in the variable once found; the wait ends only
  // when its workspace exists too.
  ASSERT_TRUE(uikit::waitUntil([&] { return (page = window.findChild<FinancePage*>()) && page->workspace(); }));
  FinanceCubit& finance = sl().get<FinanceCubit>();
  ASSERT_TRUE(uikit::waitUntil([&] {
    const FinanceLoaded* m = financeLoadedOf(finance.state());
    // The two seeded payments of 200 make 400. Waiting for isFetching to clear keeps a total that
    // is still being refreshed from being accepted.
    return m && !m->isFetching && m->summary.collectedTotal == 400;
  }));

  page->openFinanceReset();
  FinanceFullPage* full = nullptr;
  ASSERT_TRUE(uikit::waitUntil([&] { return (full = window.findChild<FinanceFullPage*>()) != nullptr; }));
  EXPECT_EQ(full->title(), u"تصفير المدفوعات"_s);
  auto* screen = qobject_cast<FinanceResetScreen*>(full->body());
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->studentPicker()->count() == 3; }));
  // The preset scope is everything, so a question comes before the preview as well as before the
  // reset.
  screen->previewButton()->click();
  answer(true);
  ASSERT_TRUE(uikit::waitUntil([&] { return holds<FinanceResetPreviewLoaded>(*screen); }));
  screen->executeButton()->click();
  answer(true);
  ASSERT_TRUE(uikit::waitUntil([&] { return holds<FinanceResetSuccess>(*screen); }));

  // Closing the page is what the reload hangs on. Both payments are soft-deleted by then, so the
  // month's total falls from 400 to 0.
  full->pop();
  ASSERT_TRUE(uikit::waitUntil([&] {
    const FinanceLoaded* m = financeLoadedOf(finance.state());
    return m && !m->isFetching && m->summary.collectedTotal == 0;
  })) << "the month is read again when the reset closes";
}

}  // namespace
}  // namespace quorvi
