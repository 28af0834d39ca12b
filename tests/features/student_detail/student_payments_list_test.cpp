// A student's payments over a real account file with the real payment road
// and state holders: delete with undo, the correction instead of a deletion,
// a payment already taken back, the group names and the method labels.
#include "features/student_detail/presentation/widgets/payments/student_payments_list.h"

#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/services/finance_revision_service.h"
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/repositories/finance_repository_impl.h"
#include "features/finance/data/repositories/payment_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/finance/presentation/widgets/credit_sheets/credit_sheets.h"
#include "features/finance/presentation/widgets/edit_payment_sheet/edit_payment_bottom_sheet.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "core/access/workspace_session_service.h"
#include "l10n/app_localizations.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "groups_cubit_test_support.h"
#include "text_ink.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// The locale is set before the theme is applied, because the theme is built from the notifier's
// value. Only "ar" gives a right-to-left layout. All three settings are process-wide, so TearDown
// puts English back.
void usePaymentsListLanguage(const char* lang, bool dark = false) {
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

// Returns the first visible widget of the type, or null, which lets waitUntil poll it until a
// dialog or sheet appears. Hidden instances are skipped, so one that was dismissed but not yet
// destroyed is not taken for the new one.
template <class T>
T* shownIn(QWidget* window) {
  for (T* w : window->findChildren<T*>())
    if (w->isVisible()) return w;
  return nullptr;
}

class StudentPaymentsListTest : public testing::LedgerFixture {
protected:
  // The base SetUp runs first because the repositories need the database behind c(). Motion is
  // reduced so that dialogs and sheets do not hold the tests up with animation. The group
  // repository knows only g1, and nothing is loaded from it until a test calls loadGroups.
  void SetUp() override {
    LedgerFixture::SetUp();
    AppFonts::registerBundledFonts();
    ReduceMotion::setEnabled(true);
    usePaymentsListLanguage("en");
    rates = std::make_unique<ExchangeRateService>(c().dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{});
    repository = std::make_shared<PaymentRepositoryImpl>(PaymentRepositoryImpl::Dependencies{
        .database = &c(), .rates = rates.get(), .session = &session, .revisions = &feed});
    reads = std::make_shared<FinanceReadRepositoryImpl>(
        FinanceReadRepositoryImpl::Dependencies{.database = &c(), .rates = rates.get()});
    finance = std::make_shared<FinanceRepositoryImpl>(FinanceRepositoryImpl::Dependencies{
        .database = &c(), .rates = rates.get(), .session = &session, .revisions = &feed});
    groupsEnv.repository->groups = {testing::sampleGroup(u"g1"_s, u"Group one"_s)};
    groups = std::make_shared<GroupsCubit>(groupsEnv.dependencies());
    window = new QWidget;
    window->resize(760, 900);
    auto* column = new QVBoxLayout(window);
    host = new QWidget(window);
    new QVBoxLayout(host);
    column->addWidget(host);
    // The stretch takes up the spare height, so the list sits at the top of the window.
    column->addStretch(1);
    window->show();
  }
  // The window goes first and takes the list with it, so no widget is listening when the holders
  // close. The events are processed in between to let deferred deletions finish. payments is null
  // if a test never called open().
  void TearDown() override {
    delete window;
    testing::processEvents();
    if (payments) payments->close();
    groups->close();
    usePaymentsListLanguage("en");
    ReduceMotion::setEnabled(false);
    LedgerFixture::TearDown();
  }

  // Made for designated initialisers: a test names just the fields it cares about. Left alone, a
  // payment is 300 in cash on 5 March 2026, with no group and no target month.
  struct Pay {
    QString id;
    qint64 amount = 300;
    std::optional<QString> method = QStringLiteral("cash");
    std::optional<QString> group;
    std::optional<qint64> month;
    std::optional<qint64> year;
    int day = 5;
  };
  // Inserts the row directly, without the payment repository, so no due is fed and the payment
  // counts as free to delete. The day decides the order on screen: a payment of day 9 stands above
  // one of day 5.
  void addPayment(const Pay& p) {
    auto row = paymentRow(p.id, u"s1"_s, p.amount);
    row.method = p.method;
    row.groupId = p.group;
    row.targetMonth = p.month;
    row.targetYear = p.year;
    row.paidAt = QDateTime(QDate(2026, 3, p.day), QTime(10, 30));
    c().insert(PaymentsTable::instance(), row);
  }
  // Takes back part or all of a payment by inserting the ledger row directly. The id is derived
  // from the payment, p1 giving p1-r, so a second call for the same payment would repeat it.
  void reverse(const QString& paymentId, qint64 amount) {
    auto r = PaymentReversalsCompanion::insert(paymentId, u"correction"_s, amount);
    r.id = paymentId + u"-r"_s;
    c().insert(PaymentReversalsTable::instance(), r);
  }

  // Starts over with a new holder and a new list on the same database, which is how tests pick up
  // rows or a language set since the last call. The old list is deleted before its holder closes.
  // On return the first load should be over, so cards can be looked up at once.
  StudentPaymentsList* open() {
    delete list;
    list = nullptr;
    if (payments) payments->close();
    payments = std::make_shared<StudentPaymentsCubit>(reads, repository, &feed);
    StudentPaymentsList::Dependencies deps;
    deps.payments = payments;
    deps.groups = groups;
    // The list calls this when it needs the holder for a correction. Counting the calls lets a
    // test tell the correction path from plain deletion, which leaves the count alone.
    deps.newPaymentsManagement = [this] {
      ++managementOpened;
      return std::make_unique<PaymentsManagementCubit>(PaymentsManagementCubit::Dependencies{
          .dues = {}, .payments = repository, .reads = reads, .finance = finance, .revisions = &feed});
    };
    list = new StudentPaymentsList(u"s1"_s, u"Ali"_s, QColor(0x3B, 0x5B, 0xDB), std::move(deps), host);
    host->layout()->addWidget(list);
    uikit::waitUntil([&] { return list->mode() != u"loading"; });
    return list;
  }
  // Returns null when the payment is not on screen. Tests look a card up again at each step
  // instead of keeping the pointer, because a reload can replace the cards.
  StudentPaymentCard* card(const QString& id) {
    for (StudentPaymentCard* c : list->cards())
      if (c->payment().id == id) return c;
    return nullptr;
  }
  QStringList shownIds() {
    QStringList ids;
    for (StudentPaymentCard* c : list->cards()) ids << c->payment().id;
    return ids;
  }
  AppSnackBarNotice* notice() { return AppSnackBarHost::of(window).current(); }
  QString noticeText() {
    AppSnackBarNotice* n = notice();
    return n ? n->message() : QString();
  }
  // Deletion sets a flag and keeps the row, which is what makes undo possible. The row must exist,
  // since the scalar is used without a check.
  bool isDeleted(const QString& id) {
    return c().scalar("SELECT is_deleted FROM payments WHERE id = ?", {id})->toInt64() == 1;
  }

  // The order of these members matters. The repositories hold plain pointers to feed, session and
  // rates, and members are destroyed in reverse order, so those three outlive their users.
  FinanceRevisionService feed;
  WorkspaceSessionService session;
  std::unique_ptr<ExchangeRateService> rates;
  std::shared_ptr<PaymentRepositoryImpl> repository;
  std::shared_ptr<FinanceReadRepositoryImpl> reads;
  std::shared_ptr<FinanceRepositoryImpl> finance;
  testing::GroupsCubitHarness groupsEnv;
  std::shared_ptr<GroupsCubit> groups;
  std::shared_ptr<StudentPaymentsCubit> payments;
  QWidget* window = nullptr;
  QWidget* host = nullptr;
  StudentPaymentsList* list = nullptr;
  int managementOpened = 0;
};

// The date line reads right to left in both languages and still starts at
// the card's start edge: the left in English.
class StudentPaymentCardTest : public uikit::UiKitTest {};

TEST_F(StudentPaymentCardTest, TheDateLineStartsAtTheStartEdge) {
  Payment payment;
  payment.id = u"p1"_s;
  payment.studentId = u"s1"_s;
  payment.amount = 300;
  payment.method = u"cash"_s;
  payment.paidAt = QDateTime(QDate(2026, 3, 5), QTime(10, 30));
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    auto* card = place(new StudentPaymentCard(payment, false, {}, QColor(0x3B, 0x5B, 0xDB), window));
    auto* date = card->findChild<StyledText*>(u"student-payment-date"_s);
    ASSERT_NE(date, nullptr);
    // The text is judged from its pixels, because a label can fill the whole line and still draw
    // its words at the far end. The start edge is the left in English and the right in Arabic; a
    // gap of 2 px passes and one of 40 fails.
    const QImage image = testing::renderAsOnScreen(*date);
    const int gap = testing::inkGapFromStart(image, date->rect(), !english);
    const char* language = english ? "en" : "ar";
    EXPECT_GE(gap, 0) << language;
    EXPECT_LE(gap, 3) << language << ": " << date->text().toStdString() << " starts " << gap
                      << " px from the start edge";
    delete card;
  }
}

TEST_F(StudentPaymentsListTest, AFreePaymentIsDeletedAfterTheQuestionAndComesBackWithUndo) {
  addPayment({.id = u"p1"_s, .amount = 250, .day = 5});
  addPayment({.id = u"p2"_s, .amount = 100, .day = 9});
  open();
  EXPECT_EQ(shownIds(), (QStringList{u"p2"_s, u"p1"_s}));  // newest first

  // Cancelling the question changes nothing.
  card(u"p1"_s)->deleteButton()->click();
  // One pointer serves both questions: each wait assigns it again from what is visible at that
  // moment.
  ConfirmationDialog* dialog = nullptr;
  ASSERT_TRUE(uikit::waitUntil([&] { return (dialog = shownIn<ConfirmationDialog>(window)) != nullptr; }));
  EXPECT_EQ(dialog->titleText()->text(), u"Delete Payment?"_s);
  EXPECT_TRUE(dialog->isDestructive());
  dialog->cancelButton()->click();
  testing::processEvents();
  EXPECT_FALSE(isDeleted(u"p1"_s));

  card(u"p1"_s)->deleteButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return (dialog = shownIn<ConfirmationDialog>(window)) != nullptr; }));
  dialog->confirmButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return shownIds() == QStringList{u"p2"_s}; }));
  EXPECT_TRUE(isDeleted(u"p1"_s));
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->message(), u"Payment deleted"_s);
  EXPECT_EQ(notice()->actionLabel(), u"Undo"_s);
  // The button found inside the notice carries the undo action, whose label was checked just
  // above.
  notice()->findChild<QPushButton*>()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return shownIds() == (QStringList{u"p2"_s, u"p1"_s}); }));
  EXPECT_FALSE(isDeleted(u"p1"_s));
  // A free payment goes through deletion and undo without the correction holder ever being made.
  EXPECT_EQ(managementOpened, 0);
}

// The undo of a deletion that the ledger refuses by then (money sits on the
// deleted payment, as a reset leaves it): the payments stay on screen and
// the refusal says why, in the screen's language.
TEST_F(StudentPaymentsListTest, ARefusedUndoSaysWhyAndLeavesThePaymentsShown) {
  const struct {
    const char* lang;
    QString reason;
  } cases[] = {
      {"en", u"This payment has financial activity, so restoring it would count its money twice. If the money was "
             u"really received, record it as a new payment."_s},
      {"ar", u"لهذه الدفعة حركة مالية، فاستعادتها ستحسب مبلغها مرتين. إذا كان المبلغ قد استُلم فعلًا فسجّله "
             u"دفعة جديدة."_s},
  };
  // Inside this loop c is the case and hides the fixture's c(); the helpers still reach the
  // database. Rows from the first round remain for the second, so ids carry the language and the
  // checks use contains: the Arabic round shows kept-en next to kept-ar.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    usePaymentsListLanguage(c.lang);
    const QString kept = u"kept-"_s + QString::fromLatin1(c.lang);
    const QString deleted = u"deleted-"_s + QString::fromLatin1(c.lang);
    addPayment({.id = kept, .amount = 100, .day = 9});
    addPayment({.id = deleted, .amount = 250, .day = 5});
    open();
    card(deleted)->deleteButton()->click();
    ConfirmationDialog* dialog = nullptr;
    ASSERT_TRUE(uikit::waitUntil([&] { return (dialog = shownIn<ConfirmationDialog>(window)) != nullptr; }));
    dialog->confirmButton()->click();
    ASSERT_TRUE(uikit::waitUntil([&] { return !shownIds().contains(deleted); }));
    const QStringList shown = shownIds();
    ASSERT_TRUE(shown.contains(kept));
    ASSERT_NE(notice(), nullptr);
    // The reversal has to land between the deletion and the undo. Placed earlier, it would have
    // sent the delete button to the correction sheet; now 50 of the 250 is on the ledger when the
    // restore is asked for.
    reverse(deleted, 50);
    notice()->findChild<QPushButton*>()->click();
    // The notice still reads "Payment deleted" at first, so the wait ends only when the refusal
    // has taken its place.
    ASSERT_TRUE(uikit::waitUntil([&] { return noticeText() == c.reason; })) << noticeText().toStdString();
    testing::processEvents();
    // A refused undo must not turn the list into its error view; the same payments stay and the
    // deleted row keeps its flag.
    EXPECT_EQ(shownIds(), shown);
    EXPECT_EQ(list->findChild<QWidget*>(u"student-payments-error"_s), nullptr);
    EXPECT_TRUE(isDeleted(deleted));
  }
}

TEST_F(StudentPaymentsListTest, DeleteMessageNamesThePlainAmountAndTheStudent) {
  addPayment({.id = u"p1"_s, .amount = 1500});
  for (const char* lang : {"en", "ar"}) {
    usePaymentsListLanguage(lang);
    open();
    card(u"p1"_s)->deleteButton()->click();
    ConfirmationDialog* dialog = nullptr;
    ASSERT_TRUE(uikit::waitUntil([&] { return (dialog = shownIn<ConfirmationDialog>(window)) != nullptr; }));
    // The amount appears as 1500, without a thousands separator, and the currency stays EGP in the
    // Arabic sentence too.
    const QString expected =
        QString::fromLatin1(lang) == u"en"
            ? u"This will delete the 1500 EGP payment from Ali's record, and the balance and financial reports will "
              u"update automatically."_s
            : u"سيتم حذف دفعة بقيمة 1500 EGP من سجل الطالب Ali، وسيتم تحديث الرصيد والتقارير المالية تلقائيًا."_s;
    // The message may be drawn by either kind of label, so both are searched for the full
    // sentence.
    bool found = false;
    for (StyledText* t : dialog->findChildren<StyledText*>()) found = found || t->text() == expected;
    for (QLabel* t : dialog->findChildren<QLabel*>()) found = found || t->text() == expected;
    EXPECT_TRUE(found) << lang;
    // Cancelling keeps p1 in place for the round in the second language.
    dialog->cancelButton()->click();
    testing::processEvents();
  }
}

TEST_F(StudentPaymentsListTest, PaymentsWithLedgerActivityGoToTheCorrection) {
  // Three kinds of ledger activity are set up. Of the 500 allocated payment, 300 feeds the due;
  // partly has 100 of its 400 taken back, leaving 300; gone has all 200 taken back and is
  // therefore cancelled.
  addDue(Due{.id = u"d1"_s, .amount = 300});
  pay(u"allocated"_s, 500, {{u"d1"_s, 300}});  // feeds a due
  addPayment({.id = u"partly"_s, .amount = 400});
  reverse(u"partly"_s, 100);  // partly taken back
  addPayment({.id = u"gone"_s, .amount = 200});
  reverse(u"gone"_s, 200);  // taken back in full
  open();

  // A cancelled payment: struck through, the badge, no delete.
  StudentPaymentCard* gone = card(u"gone"_s);
  ASSERT_NE(gone, nullptr);
  EXPECT_TRUE(gone->isCancelled());
  EXPECT_EQ(gone->deleteButton(), nullptr);
  EXPECT_NE(gone->editButton(), nullptr);
  EXPECT_NE(gone->findChild<QWidget*>(u"payment-cancelled-badge"_s), nullptr);
  EXPECT_EQ(list->cards().size(), 3u);
  // The badge needs a full reversal: with 300 of 400 still standing, this payment is not
  // cancelled.
  EXPECT_EQ(card(u"partly"_s)->findChild<QWidget*>(u"payment-cancelled-badge"_s), nullptr);
  // Asked anyway (say, from a stale card): nothing left to take back.
  list->deletePayment(gone->payment());
  EXPECT_EQ(noticeText(), u"Payment cancelled"_s);
  EXPECT_EQ(managementOpened, 0);

  for (const QString& id : {u"allocated"_s, u"partly"_s}) {
    SCOPED_TRACE(id.toStdString());
    const int before = managementOpened;
    card(id)->deleteButton()->click();
    CorrectPaymentSheet* sheet = nullptr;
    ASSERT_TRUE(uikit::waitUntil([&] { return (sheet = shownIn<CorrectPaymentSheet>(window)) != nullptr; }));
    EXPECT_EQ(shownIn<ConfirmationDialog>(window), nullptr);  // never the delete question
    EXPECT_EQ(managementOpened, before + 1);
    EXPECT_FALSE(isDeleted(id));
    // Closing with false dismisses the sheet without recording anything. The wait after it
    // matters, since the next round would otherwise find this sheet still visible.
    AppBottomSheet::closeEnclosing(sheet, false);
    ASSERT_TRUE(uikit::waitUntil([&] { return shownIn<CorrectPaymentSheet>(window) == nullptr; }));
  }

  // A correction recorded through the sheet reports the cancellation.
  card(u"partly"_s)->deleteButton()->click();
  CorrectPaymentSheet* sheet = nullptr;
  ASSERT_TRUE(uikit::waitUntil([&] { return (sheet = shownIn<CorrectPaymentSheet>(window)) != nullptr; }));
  // The sheet can be on screen before its limit is known. The limit is 400 paid less 100 already
  // reversed, so 300, and the amount is typed only once that has arrived.
  ASSERT_TRUE(uikit::waitUntil([&] { return sheet->correctableMaximum() == 300; }));
  sheet->amountField()->setText(u"300"_s);
  sheet->reasonField()->setText(u"Typed twice"_s);
  sheet->submit();
  // Submitting does not record the correction yet; it brings up a confirmation of its own.
  ConfirmationDialog* confirm = nullptr;
  ASSERT_TRUE(uikit::waitUntil([&] { return (confirm = shownIn<ConfirmationDialog>(window)) != nullptr; }));
  confirm->confirmButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return noticeText() == u"Payment cancelled"; }));
  ASSERT_TRUE(uikit::waitUntil([&] { return card(u"partly"_s) && card(u"partly"_s)->isCancelled(); }));
  // The earlier 100 and the new 300 add up to the full 400, which is what makes the card count as
  // cancelled.
  EXPECT_EQ(c().scalar("SELECT SUM(amount) FROM payment_reversals WHERE payment_id = 'partly'")->toInt64(), 400);
}

TEST_F(StudentPaymentsListTest, AnUnreadableImpactStopsWithAnError) {
  addPayment({.id = u"p1"_s});
  open();
  // The payment is copied from the card before its row is removed, which leaves the list acting on
  // something the database no longer has. Its ledger activity cannot be read then, so neither the
  // delete question nor the correction may open.
  const Payment p = card(u"p1"_s)->payment();
  c().execute("DELETE FROM payments WHERE id = 'p1'");
  list->deletePayment(p);
  EXPECT_EQ(noticeText(), u"An error occurred"_s);
  EXPECT_EQ(shownIn<ConfirmationDialog>(window), nullptr);
  EXPECT_EQ(managementOpened, 0);
}

TEST_F(StudentPaymentsListTest, GroupNamesMonthsAndMethodLabels) {
  // The rows cover the label cases: a group that will load, one that never does, and none at all;
  // a month with and without its year; and known, unknown and missing methods.
  addPayment({.id = u"known"_s, .method = u"instapay"_s, .group = u"g1"_s, .month = 3, .year = 2026, .day = 9});
  addPayment({.id = u"gone"_s, .method = u"vodafone"_s, .group = u"g2"_s, .month = 3, .day = 8});
  addPayment({.id = u"plain"_s, .method = u"transfer"_s, .day = 7});
  addPayment({.id = u"odd"_s, .method = u"cheque"_s, .day = 6});
  addPayment({.id = u"none"_s, .method = std::nullopt, .day = 5});

  // Before the groups load every group is unknown; the chip follows the load.
  open();
  EXPECT_EQ(card(u"known"_s)->groupText(), u"For group: Unknown Group"_s);
  groups->loadGroups();
  // The card is checked for null on each poll, as the list may be between two sets of cards when
  // the groups arrive.
  ASSERT_TRUE(uikit::waitUntil([&] { return card(u"known"_s) && card(u"known"_s)->groupText() == u"For group: Group one"; }));
  EXPECT_EQ(card(u"gone"_s)->groupText(), u"For group: Unknown Group"_s);  // g2 is not among the loaded
  EXPECT_TRUE(card(u"plain"_s)->groupText().isEmpty());
  EXPECT_EQ(card(u"known"_s)->monthText(), u"For month: 3 / 2026"_s);
  EXPECT_TRUE(card(u"gone"_s)->monthText().isEmpty());  // a month without a year
  EXPECT_EQ(card(u"known"_s)->amountText(), u"300 EGP"_s);

  // Expected method labels by payment id. An unknown method such as cheque and a missing one both
  // fall back to the cash label, while the two brand names read the same in both languages.
  struct Label {
    const char* id;
    QString en;
    QString ar;
  };
  const Label labels[] = {{"known", u"Instapay"_s, u"Instapay"_s},
                          {"gone", u"Vodafone Cash"_s, u"Vodafone Cash"_s},
                          {"plain", u"Bank transfer"_s, u"تحويل بنكي"_s},
                          {"odd", u"Cash"_s, u"كاش"_s},
                          {"none", u"Cash"_s, u"كاش"_s}};
  for (const Label& k : labels) EXPECT_EQ(card(QString::fromLatin1(k.id))->methodText(), k.en) << k.id;
  usePaymentsListLanguage("ar");
  // The list is built again so that its cards take their texts in Arabic. The group's own name
  // stays as stored; only the words around it change.
  open();
  for (const Label& k : labels) EXPECT_EQ(card(QString::fromLatin1(k.id))->methodText(), k.ar) << k.id;
  EXPECT_EQ(card(u"known"_s)->groupText(), u"لمجموعة: Group one"_s);
  EXPECT_EQ(card(u"gone"_s)->groupText(), u"لمجموعة: مجموعة غير معروفة"_s);
  EXPECT_EQ(card(u"known"_s)->monthText(), u"عن شهر: 3 / 2026"_s);
}

TEST_F(StudentPaymentsListTest, TheHolderStateDecidesWhatShows) {
  open();
  EXPECT_EQ(list->mode(), u"empty"_s);
  EXPECT_NE(list->findChild<QWidget*>(u"student-payments-empty"_s), nullptr);
  // A failing undo leaves the holder's error, shown as the compact error view.
  addPayment({.id = u"p1"_s});
  // With the table renamed away the restore must fail, and the holder keeps that error. The table
  // is back before the events run, so the error view comes from the failed undo and not from a
  // table that is still missing.
  c().execute("ALTER TABLE payments RENAME TO payments_away");
  EXPECT_FALSE(payments->restorePayment(u"p1"_s));
  c().execute("ALTER TABLE payments_away RENAME TO payments");
  testing::processEvents();
  EXPECT_EQ(list->mode(), u"error"_s);
  EXPECT_NE(list->findChild<QWidget*>(u"student-payments-error"_s), nullptr);
}

// A payment that feeds a due cannot simply be deleted, but it can be edited: with 300 of its 500
// allocated, the sheet still opens unlocked.
TEST_F(StudentPaymentsListTest, EditOpensTheSheetUnlocked) {
  addDue(Due{.id = u"d1"_s, .amount = 300});
  pay(u"allocated"_s, 500, {{u"d1"_s, 300}});
  open();
  card(u"allocated"_s)->editButton()->click();
  EditPaymentBottomSheet* sheet = nullptr;
  ASSERT_TRUE(uikit::waitUntil([&] { return (sheet = shownIn<EditPaymentBottomSheet>(window)) != nullptr; }));
  EXPECT_FALSE(sheet->isLocked());
  AppBottomSheet::closeEnclosing(sheet, false);
}

TEST_F(StudentPaymentsListTest, Screenshots) {
  addDue(Due{.id = u"d1"_s, .amount = 300});
  // The four payments give the pictures different looks: a named group with a month, an unknown
  // group, a cancelled payment, and one with no method.
  addPayment({.id = u"a"_s, .amount = 1250, .method = u"instapay"_s, .group = u"g1"_s, .month = 3, .year = 2026,
              .day = 12});
  addPayment({.id = u"b"_s, .amount = 400, .method = u"vodafone"_s, .group = u"g2"_s, .day = 10});
  addPayment({.id = u"c"_s, .amount = 200, .method = u"transfer"_s, .month = 2, .year = 2026, .day = 8});
  reverse(u"c"_s, 200);
  addPayment({.id = u"d"_s, .amount = 75, .method = std::nullopt, .day = 6});
  // The groups are loaded before the first open(), so each picture shows the name of g1 instead of
  // the unknown-group text.
  groups->loadGroups();
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      usePaymentsListLanguage(lang, dark);
      open();
      testing::processEvents();
      // Language and brightness go into the file name, for example
      // student_payments_list_ar_dark.png, so no round overwrites another's picture.
      const QString look = QString::fromLatin1(lang) + (dark ? u"_dark"_s : u"_light"_s);
      EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"student_payments_list_"_s + look + u".png"_s)));
    }
  }
}

}  // namespace
}  // namespace quorvi
