/*
 * Checks how the billing card of a private student reads session cycles, offers payment and
 * activation, and refuses writes without the right. A fake repository answers reads from a list
 * the test fills and logs its calls, while the card's payment, question and message callbacks
 * append to a second log; the tests compare both logs with what the card shows. Cycles and answers
 * have to be set before the step that uses them, because a card on the cycle plan reads while it
 * is being built. One test runs against an account database instead, and the last one draws
 * pictures.
 */
#include "features/private_students/presentation/widgets/private_student_billing_card.h"

#include "core/access/workspace_session_service.h"
#include "core/database/services/finance_revision_service.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/error/failures.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "features/finance/domain/repositories/session_cycle_activation_repository.h"
#include "features/finance/domain/repositories/session_cycle_read_repository.h"
#include "features/finance/domain/usecases/activate_group_session_cycle.h"
#include "features/finance/domain/usecases/activate_private_session_cycle.h"
#include "features/finance/domain/usecases/get_group_session_cycle_history.h"
#include "features/finance/domain/usecases/get_student_session_cycle_history.h"
#include "features/finance/presentation/bloc/session_cycle/session_cycle_cubit.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_arrears_banner.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_summary_card.h"
#include "features/finance/session_cycle_services.h"

#include "account_scope_test_support.h"
#include "private_screens_test_support.h"
#include "test_support.h"
#include "workspace_test_support.h"

#include <QPromise>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// The cycles of one private plan and its activations, answered from what
// the test set.
class BillingCardCycles final : public SessionCycleReadRepository, public SessionCycleActivationRepository {
public:
  // Returned as it stands at the moment of the read. A test replaces it to play a change in the
  // stored cycles, and the card does not notice until something makes it read again.
  std::vector<SessionCycleSummary> student;
  bool readFails = false;
  bool activationFails = false;
  // Reads and private activations in the order they arrive, such as "read:s1" then "activate:s1".
  // The group methods and getCurrentCycle leave no entry, so an exact comparison of this list says
  // nothing about them.
  QStringList calls;
  // Runs in the middle of a private activation, after the call is logged and before the answer is
  // returned. That is the one moment when a test can see the card busy.
  std::function<void()> duringActivation;

  Result<std::vector<SessionCycleSummary>> getStudentCycleHistory(const QString& id) override {
    // Logged before the failure check, so a read that fails still counts as a read.
    calls << u"read:"_s + id;
    if (readFails) return std::unexpected(DatabaseFailure(u"disk I/O error"_s));
    return student;
  }
  Result<std::vector<SessionCycleSummary>> getGroupCycleHistory(const QString&) override { return {}; }
  Result<std::optional<SessionCycleSummary>> getCurrentCycle(const QString&, const QString&) override {
    return std::optional<SessionCycleSummary>();
  }
  Result<Unit> activateGroup(const QDateTime&, const QString&) override { return Unit{}; }
  Result<Unit> activatePrivate(const QDateTime&, const QString& id) override {
    calls << u"activate:"_s + id;
    // The exchange empties the member before the hook runs, so a hook fires for one activation and
    // a later one does not reach locals it captured by reference.
    if (auto hook = std::exchange(duringActivation, nullptr)) hook();
    if (activationFails) return std::unexpected(ValidationFailure(u"An active private Before cycle plan is required."_s));
    return Unit{};
  }
};

// Builds a cycle of four units worth 400 for student s1. With paid 150 and payable true, 250
// remains and 250 is outstanding; with payable false the same 250 remains but nothing is
// outstanding yet.
SessionCycleSummary billingCardCycle(const QString& id, qint64 index, bool current, qint64 paid, bool payable) {
  SessionCycleSummary c;
  c.id = id;
  c.studentId = u"s1"_s;
  c.sourceId = u"private:s1"_s;
  c.cycleIndex = index;
  c.isCurrent = current;
  c.unitCount = 4;
  // A current cycle is half used, 2 of 4, and an earlier one is used up, 4 of 4.
  c.consumedUnits = current ? 2 : 4;
  c.adjustedAmount = c.originalAmount = 400;
  c.currency = u"EGP"_s;
  c.paidAmount = paid;
  c.remainingAmount = 400 - paid;
  c.outstandingAmount = payable ? 400 - paid : 0;
  // There is no partly paid case here: 150 of 400 still counts as unpaid, and 400 is the first
  // amount that counts as paid.
  c.settlement = paid >= 400 ? SessionCycleSettlement::paid : SessionCycleSettlement::unpaid;
  c.canPay = payable;
  // A cycle neither payable nor finished is still running.
  if (!payable && current) c.lifecycle = BillingObligationLifecycle::upcoming;
  return c;
}

// The card's callbacks point back into this fixture. Cards are locals of the test bodies, so they
// are destroyed before the members they refer to.
class PrivateStudentBillingCardTest : public ::testing::Test {
protected:
  // The starting student is on the prepaid cycle plan. With no cycles set, this is the case in
  // which the card offers the activation button; tests for other cases change the student before
  // calling card().
  void SetUp() override {
    AppFonts::registerBundledFonts();
    student.id = u"s1"_s;
    student.name = u"Laila"_s;
    student.currency = u"EGP"_s;
    student.paymentType = u"specific_sessions"_s;
    student.sessionPrice = 400;
    student.sessionsPerBillingCycle = 4;
    student.sessionCycleCollectionTiming = SessionCycleCollectionTiming::before;
  }

  // Builds the card from the student as the fixture holds it now. A test that changes the student
  // afterwards has to pass it on with setStudent. The cubit is made from the real use cases over
  // the fake repository, so the logged calls have passed through the same layers as in the
  // application.
  std::unique_ptr<PrivateStudentBillingCard> card() {
    PrivateStudentBillingCard::Dependencies d;
    d.makeCubit = [this] {
      ++cubitsMade;
      return std::make_unique<SessionCycleCubit>(
          std::make_shared<GetGroupSessionCycleHistory>(cycles), std::make_shared<GetStudentSessionCycleHistory>(cycles),
          std::make_shared<ActivateGroupSessionCycle>(cycles), std::make_shared<ActivatePrivateSessionCycle>(cycles));
    };
    d.pay = [this](QWidget*, const SessionCycleSummary& c, const QString& name) {
      events << u"pay:"_s + c.id + u'@' + name;
      // paySaves is looked at when the payment is asked for, not when the card is built, so one
      // card can meet an unsaved and then a saved payment. The future is already finished; no
      // dialog has to be driven.
      return QtFuture::makeReadyFuture(paySaves);
    };
    d.confirm = [this](QWidget*, const QString& title, const QString& message) {
      events << u"confirm:"_s + title + u'|' + message;
      return QtFuture::makeReadyFuture(confirmAnswer);
    };
    // No context is set on this session at the start, and in that state activation is allowed.
    // Tests of a refusal set a member with too few permissions.
    d.session = &session;
    d.showSuccess = [this](QWidget*, const QString& m) { events << u"success:"_s + m; };
    d.showError = [this](QWidget*, const QString& m) { events << u"error:"_s + m; };
    d.financeChanges = &revisions;
    auto c = std::make_unique<PrivateStudentBillingCard>(student, d);
    // The expected texts below are English, so the locale is fixed here instead of following the
    // machine that runs the tests.
    c->setLocale(QLocale(QLocale::English));
    return c;
  }

  BillingCardCycles cycles;
  FinanceRevisionService revisions;
  WorkspaceSessionService session;
  Student student;
  QStringList events;
  // The answer given to the activation question; false plays the user cancelling.
  bool confirmAnswer = true;
  // What the payment future delivers; false plays a payment dialog closed without saving.
  bool paySaves = true;
  int cubitsMade = 0;
};

// The card exists for each plan but stays empty outside the cycle plan: no cubit, no read and no
// room taken. The second half moves one card off the plan and back on, which has to create the
// cubit and read again.
TEST_F(PrivateStudentBillingCardTest, OtherPlansShowNothingAndLoadNothingUntilTheStudentMovesToThePlan) {
  for (const QString& plan : {u"per_session"_s, u"monthly"_s}) {
    student.paymentType = plan;
    auto c = card();
    EXPECT_FALSE(c->isShown());
    EXPECT_EQ(c->cubit(), nullptr);
    // A zero size hint keeps the card from leaving a gap in the column that holds it.
    EXPECT_EQ(c->sizeHint(), QSize(0, 0));
    EXPECT_TRUE(cycles.calls.isEmpty());
  }
  student.paymentType = u"specific_sessions"_s;
  auto c = card();
  // The lambda changes a copy, so the fixture's student stays on the cycle plan and can be given
  // back to the card below.
  c->setStudent([&] { Student s = student; s.paymentType = u"monthly"_s; return s; }());
  EXPECT_EQ(c->cubit(), nullptr) << "leaving the plan drops the state holder";
  // Building the card has already read once. Clearing the log lets the check below count just the
  // read caused by coming back to the plan.
  cycles.calls.clear();
  c->setStudent(student);
  ASSERT_NE(c->cubit(), nullptr) << "moving to the plan while shown loads the cycles then";
  EXPECT_EQ(cycles.calls, QStringList{u"read:s1"_s});
  EXPECT_TRUE(c->isShown());
  EXPECT_EQ(c->messageTexts(), QStringList{u"The cycle has not been activated yet"_s});
}

// A postpaid plan has no activation step: its first cycle comes with the first recorded
// attendance, so the card explains this and gives no button that could start it by hand.
TEST_F(PrivateStudentBillingCardTest, PostpaidWithoutACycleExplainsTheAutomaticStartWithoutAButton) {
  student.sessionCycleCollectionTiming = SessionCycleCollectionTiming::after;
  auto c = card();
  EXPECT_EQ(c->messageTexts(), (QStringList{u"The session cycle has not started yet"_s,
                                            u"It will start automatically when the first attendance is recorded."_s}));
  EXPECT_EQ(c->activateButton(), nullptr);
  EXPECT_TRUE(c->cycleCardIds().isEmpty());
}

// The student is prepaid and no cycle is known, which would normally offer activation. After a
// failed read the card cannot tell whether a cycle exists, so the button must be missing too.
TEST_F(PrivateStudentBillingCardTest, AFailedReadShowsTheFailureMessage) {
  cycles.readFails = true;
  auto c = card();
  EXPECT_EQ(c->cubit()->state().status, SessionCycleViewStatus::failure);
  EXPECT_EQ(c->messageTexts(), QStringList{u"The cycle could not be loaded. Try again."_s});
  EXPECT_EQ(c->activateButton(), nullptr);
}

TEST_F(PrivateStudentBillingCardTest, ArrearsBannerTogglesEarlierCyclesAboveTheCurrentOne) {
  // Three cases in one list: c1 is past and owes 400, c2 is past and fully paid, c3 is current
  // with nothing due yet. The debt of c1 is what brings up the banner.
  cycles.student = {billingCardCycle(u"c1"_s, 1, false, 0, true), billingCardCycle(u"c2"_s, 2, false, 400, false),
                    billingCardCycle(u"c3"_s, 3, true, 0, false)};
  auto c = card();
  ASSERT_NE(c->findChild<SessionCycleArrearsBanner*>(), nullptr);
  // Folded is the starting state: the earlier cycles are hidden and the current one stays visible.
  EXPECT_EQ(c->cycleCardIds(), QStringList{u"c3"_s});
  c->toggleExpanded();
  EXPECT_EQ(c->cycleCardIds(), (QStringList{u"c2"_s, u"c1"_s, u"c3"_s})) << "highest index first, paid ones too";
  auto* owing = c->findChild<SessionCycleSummaryCard*>(u"private-cycle-card-c1"_s);
  auto* paid = c->findChild<SessionCycleSummaryCard*>(u"private-cycle-card-c2"_s);
  auto* current = c->findChild<SessionCycleSummaryCard*>(u"private-cycle-card-c3"_s);
  ASSERT_TRUE(owing && paid && current);
  ASSERT_NE(owing->payButton(), nullptr);
  EXPECT_EQ(paid->payButton(), nullptr);
  EXPECT_EQ(current->payButton(), nullptr) << "neither payable now nor early";
  // The banner is looked up again instead of being kept from before, so the check does not depend
  // on it surviving the first toggle. The click must lead to the same folding as toggleExpanded().
  c->findChild<SessionCycleArrearsBanner*>()->toggleButton()->click();
  EXPECT_EQ(c->cycleCardIds(), QStringList{u"c3"_s});

  // Only the arrears, no current cycle: the banner without the activation.
  cycles.student.pop_back();
  c->cubit()->refresh();
  EXPECT_TRUE(c->cycleCardIds().isEmpty());
  EXPECT_NE(c->findChild<SessionCycleArrearsBanner*>(), nullptr);
  EXPECT_EQ(c->activateButton(), nullptr);
}

// The card compares the lessons it is given with the ones it had. The first list is the baseline,
// an equal list is ignored, and a changed status is enough to read again even though the lesson's
// id stays the same.
TEST_F(PrivateStudentBillingCardTest, AChangeInTheLessonsReadsTheCyclesAgain) {
  student.sessionCycleCollectionTiming = SessionCycleCollectionTiming::after;
  Session lesson;
  lesson.id = u"l1"_s;
  lesson.studentId = u"s1"_s;
  auto c = card();
  c->setLessons({lesson});
  EXPECT_EQ(cycles.calls, QStringList{u"read:s1"_s}) << "the first lessons are only kept";
  c->setLessons({lesson});
  EXPECT_EQ(cycles.calls, QStringList{u"read:s1"_s}) << "the same lessons read nothing";

  // Recording the lesson starts the first cycle behind the card's back.
  cycles.student = {billingCardCycle(u"c1"_s, 1, true, 0, false)};
  lesson.status = SessionStatus::kAttended;
  c->setLessons({lesson});
  EXPECT_EQ(cycles.calls, (QStringList{u"read:s1"_s, u"read:s1"_s}));
  EXPECT_TRUE(c->messageTexts().isEmpty());
  EXPECT_EQ(c->cycleCardIds(), QStringList{u"c1"_s});

  // A student on another plan has nothing to read.
  student.paymentType = u"monthly"_s;
  c->setStudent(student);
  cycles.calls.clear();
  lesson.status = SessionStatus::kCancelled;
  c->setLessons({lesson});
  EXPECT_TRUE(cycles.calls.isEmpty());
}

// The same card goes through both ends of a payment. An unsaved one leaves one "pay" entry and no
// read; a saved one is followed by a read and a success message.
TEST_F(PrivateStudentBillingCardTest, PayingRefreshesAndSaysSoClosingUnpaidChangesNothing) {
  cycles.student = {billingCardCycle(u"c1"_s, 1, true, 0, true)};
  auto c = card();
  auto* cycleCard = c->findChild<SessionCycleSummaryCard*>(u"private-cycle-card-c1"_s);
  ASSERT_NE(cycleCard, nullptr);
  ASSERT_NE(cycleCard->payButton(), nullptr);
  paySaves = false;
  cycles.calls.clear();
  cycleCard->payButton()->click();
  // Lets any continuation of the payment future run first; without it, the check that nothing was
  // read could pass too early.
  testing::processEvents();
  EXPECT_EQ(events, QStringList{u"pay:c1@Laila"_s});
  EXPECT_TRUE(cycles.calls.isEmpty()) << "no reload";

  events.clear();
  paySaves = true;
  // The paid cycle is put in place before paying, so the reload that follows finds 400 of 400 and
  // turns the settlement to paid.
  cycles.student = {billingCardCycle(u"c1"_s, 1, true, 400, false)};
  c->pay(cycles.student.front());
  // Two entries are expected, "pay" and then "success". Waiting for the count makes it valid to
  // look at events[1] below.
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 2; }, 2000));
  EXPECT_EQ(events[1], u"success:Payment recorded successfully.");
  EXPECT_EQ(cycles.calls, QStringList{u"read:s1"_s});
  EXPECT_EQ(c->cubit()->state().summaries.front().settlement, SessionCycleSettlement::paid);
}

// A payment recorded elsewhere (the finance section, the payments page)
// announces a finance change of the student: the card reads its cycles
// again; another student's change reads nothing.
TEST_F(PrivateStudentBillingCardTest, APaymentMadeElsewhereReadsTheCyclesAgain) {
  cycles.student = {billingCardCycle(u"c1"_s, 1, true, 0, true)};
  auto c = card();
  ASSERT_EQ(c->cubit()->state().summaries.front().settlement, SessionCycleSettlement::unpaid);
  cycles.calls.clear();
  // The card belongs to s1, so this announcement must pass it by. Events are processed before the
  // check to give a wrong read the chance to show up.
  revisions.publish(u"s2"_s);
  testing::processEvents();
  EXPECT_TRUE(cycles.calls.isEmpty()) << "another student's change";

  cycles.student = {billingCardCycle(u"c1"_s, 1, true, 400, false)};
  revisions.publish(u"s1"_s);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    const auto& s = c->cubit()->state();
    // front() on an empty vector is undefined, so the list is tested before its first entry is
    // looked at.
    return !s.summaries.empty() && s.summaries.front().settlement == SessionCycleSettlement::paid;
  }, 2000));
  EXPECT_EQ(cycles.calls, QStringList{u"read:s1"_s});
  EXPECT_TRUE(events.isEmpty()) << "no message for a payment made elsewhere";

  // A change that names no student may be any student's.
  cycles.calls.clear();
  revisions.publish();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !cycles.calls.isEmpty(); }, 2000));
  EXPECT_EQ(cycles.calls, QStringList{u"read:s1"_s});
}

// Follows one activation from the click through the question, the write and the reload. The fake
// repository's hook looks at the button during the write and supplies the cycle that the following
// read finds.
TEST_F(PrivateStudentBillingCardTest, ActivationAsksDisablesTheButtonAndShowsTheFirstCycle) {
  auto c = card();
  AppButton* button = c->activateButton();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isInteractive());
  // The session price of 400 is the price of the whole cycle: four sessions give a message of 400,
  // not 1600.
  EXPECT_EQ(c->activationMessage(),
            u"A 4-session cycle worth %1 will be created, and the amount will become due immediately."_s.arg(
                CurrencyFormatter::format(400, u"EGP", u"en")));
  bool disabledMeanwhile = false;
  cycles.duringActivation = [&] {
    // The button may be absent as well as disabled, so its pointer is tested first. An absent
    // button leaves the flag false and fails the check below.
    disabledMeanwhile = c->activateButton() && !c->activateButton()->isInteractive();
    cycles.student = {billingCardCycle(u"c1"_s, 1, true, 0, true)};
  };
  button->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !c->cycleCardIds().isEmpty(); }, 2000));
  EXPECT_TRUE(disabledMeanwhile);
  // value(0) gives an empty string when nothing was logged, so a missing question fails the
  // comparison instead of reading past the end of the list.
  EXPECT_EQ(events.value(0), u"confirm:Activate cycle plan|"_s + c->activationMessage());
  // The order matters: the first read belongs to building the card, and the last must come after
  // the write or the new cycle would not be shown.
  EXPECT_EQ(cycles.calls, (QStringList{u"read:s1"_s, u"activate:s1"_s, u"read:s1"_s}));
  EXPECT_EQ(c->cycleCardIds(), QStringList{u"c1"_s});
  EXPECT_FALSE(c->cubit()->state().isActivating);

  // In Arabic the count stays in Western digits.
  c->setLocale(QLocale(QLocale::Arabic));
  EXPECT_TRUE(c->activationMessage().startsWith(u"سيتم إنشاء دورة من 4 حصص بقيمة ٤٠٠")) << c->activationMessage().toStdString();
}

// Two ways for an activation to come to nothing. Cancelling keeps the button so the user can try
// again; a refusal by the engine puts the card in its failure state.
TEST_F(PrivateStudentBillingCardTest, CancelledOrEngineRefusedActivations) {
  confirmAnswer = false;
  auto c = card();
  c->activateButton()->click();
  testing::processEvents();
  EXPECT_FALSE(cycles.calls.contains(u"activate:s1"_s)) << "cancel changes nothing";
  EXPECT_NE(c->activateButton(), nullptr);

  confirmAnswer = true;
  cycles.activationFails = true;
  c->activateButton()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return cycles.calls.contains(u"activate:s1"_s); }, 2000));
  // The activation is logged before its answer is returned, so the wait above does not prove that
  // the card has dealt with the refusal. The message then shown is the card's general one, not the
  // text of the ValidationFailure.
  testing::processEvents();
  EXPECT_EQ(c->messageTexts(), QStringList{u"The cycle could not be loaded. Try again."_s});
}

TEST_F(PrivateStudentBillingCardTest, ARefusedWriteShowsWhyAsksNothingAndActivatesNothing) {
  // The right to add payments does not include the right to activate a plan. The single error
  // entry below also proves that the question was never asked.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     {WorkspacePermission::addPayments}));
  auto c = card();
  c->activateButton()->click();
  testing::processEvents();
  EXPECT_EQ(events, QStringList{u"error:"_s + WorkspacePermissionFailure::instance().message()});
  EXPECT_FALSE(cycles.calls.contains(u"activate:s1"_s));

  // Rights taken away while the question is open: still refused.
  session.setCurrentContext(std::nullopt);
  events.clear();
  // Keeps the question open until the test answers it, which the fixture's confirm callback cannot
  // do because its future is finished from the start.
  QPromise<bool> answer;
  PrivateStudentBillingCard::Dependencies d;
  d.makeCubit = [this] {
    return std::make_unique<SessionCycleCubit>(
        std::make_shared<GetGroupSessionCycleHistory>(cycles), std::make_shared<GetStudentSessionCycleHistory>(cycles),
        std::make_shared<ActivateGroupSessionCycle>(cycles), std::make_shared<ActivatePrivateSessionCycle>(cycles));
  };
  d.confirm = [&](QWidget*, const QString&, const QString&) { return answer.future(); };
  d.session = &session;
  d.showError = [this](QWidget*, const QString& m) { events << u"error:"_s + m; };
  PrivateStudentBillingCard asking(student, d);
  answer.start();
  asking.activate();
  // The assistant loses its permissions after the question was asked and before it is answered.
  // The "yes" that follows must not be enough: the right has to be tested again just before the
  // write.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {}));
  answer.addResult(true);
  answer.finish();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !events.isEmpty(); }, 2000));
  EXPECT_EQ(events, QStringList{u"error:"_s + WorkspacePermissionFailure::instance().message()});
  EXPECT_FALSE(cycles.calls.contains(u"activate:s1"_s));

  // No write gate at all refuses too.
  events.clear();
  // A missing session counts as no right. The refusal is there as soon as activate() returns, so
  // no events are processed before the check.
  d.session = nullptr;
  PrivateStudentBillingCard ungated(student, d);
  ungated.activate();
  EXPECT_EQ(events, QStringList{u"error:"_s + WorkspacePermissionFailure::instance().message()});
}

// The card over an opened account: the real activation writes the first
// cycle's due; a refused one writes nothing.
TEST(PrivateStudentBillingCardScopeTest, ActivatesAPrepaidPlanInTheAccountAndRefusesWithoutTheRight) {
  // Declared first and therefore destroyed last, after the cards that work on the account.
  testing::OpenedAccountScope scope(u"private-cycle-teacher"_s);
  DatabaseConnection& db = sl().get<AppDatabase>().connection();
  // The row and the Student below describe the same plan and have to agree: the card is given the
  // object, while the activation writes into the account that holds the row.
  db.execute("INSERT INTO students (id, teacher_id, name, payment_type, session_price, currency, "
             "sessions_per_billing_cycle, session_cycle_collection_timing) "
             "VALUES ('s1', '1', 'Laila', 'specific_sessions', 400, 'EGP', 4, 'before')");
  Student laila;
  laila.id = u"s1"_s;
  laila.name = u"Laila"_s;
  laila.currency = u"EGP"_s;
  laila.paymentType = u"specific_sessions"_s;
  laila.sessionPrice = 400;
  laila.sessionsPerBillingCycle = 4;
  laila.sessionCycleCollectionTiming = SessionCycleCollectionTiming::before;
  // Counts the dues stored for the student's private plan; 0 after the refusal and 1 after the
  // activation.
  const auto dues = [&] {
    return db.scalar("SELECT COUNT(*) FROM billing_obligations WHERE student_id = 's1' AND source_id = 'private:s1'")
        ->toInt64();
  };

  QStringList errors;
  PrivateStudentBillingCard::Dependencies d = PrivateStudentBillingCard::Dependencies::fromContainer();
  // A null session refuses every activation, so without this check the refusal below could pass
  // for the wrong reason.
  ASSERT_NE(d.session, nullptr);
  d.confirm = [](QWidget*, const QString&, const QString&) { return QtFuture::makeReadyFuture(true); };
  d.showError = [&](QWidget*, const QString& m) { errors << m; };
  WorkspaceSessionService& session = sl().get<WorkspaceSessionService>();
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     {WorkspacePermission::addPayments}));
  {
    PrivateStudentBillingCard refused(laila, d);
    ASSERT_NE(refused.activateButton(), nullptr);
    refused.activateButton()->click();
    testing::processEvents();
    EXPECT_EQ(errors, QStringList{WorkspacePermissionFailure::instance().message()});
    EXPECT_EQ(dues(), 0) << "nothing written";
  }

  session.setCurrentContext(std::nullopt);
  PrivateStudentBillingCard card(laila, d);
  card.activateButton()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return card.cycleCardIds().size() == 1; }, 3000));
  EXPECT_EQ(dues(), 1);
  // Copied, so the checks keep their values even if the cubit moves to another state.
  const SessionCycleSummary shown = card.cubit()->state().summaries.front();
  EXPECT_EQ(shown.cycleIndex, 1);
  EXPECT_EQ(shown.adjustedAmount, 400);
  EXPECT_TRUE(shown.canPay);
  auto* cycleCard = card.findChild<SessionCycleSummaryCard*>();
  ASSERT_NE(cycleCard, nullptr);
  EXPECT_NE(cycleCard->payButton(), nullptr) << "a prepaid cycle is due at once";
}

// Draws each state of the card in each look. The student and the cycles are set before card(),
// because the card reads during construction.
TEST_F(PrivateStudentBillingCardTest, ScreenshotsOfTheCardsStates) {
  struct Shot {
    const char* name;
    SessionCycleCollectionTiming timing;
    std::vector<SessionCycleSummary> cycles;
    bool expanded;
    bool fails;
  };
  // The "current" shot has 150 of 400 paid, so 250 is left to pay. In "arrears" the earlier cycle
  // still owes 300 while the current one is not due, and the card is unfolded to show both.
  const std::vector<Shot> shots = {
      {"prepaid_none", SessionCycleCollectionTiming::before, {}, false, false},
      {"postpaid_none", SessionCycleCollectionTiming::after, {}, false, false},
      {"current", SessionCycleCollectionTiming::after, {billingCardCycle(u"c1"_s, 1, true, 150, true)}, false, false},
      {"arrears", SessionCycleCollectionTiming::after,
       {billingCardCycle(u"c1"_s, 1, false, 100, true), billingCardCycle(u"c2"_s, 2, true, 0, false)}, true, false},
      {"failure", SessionCycleCollectionTiming::before, {}, false, true},
  };
  testing::forEachPrivateScreenLook([&](const testing::PrivateScreenLook& look) {
    for (const auto& s : shots) {
      student.sessionCycleCollectionTiming = s.timing;
      cycles.student = s.cycles;
      cycles.readFails = s.fails;
      QWidget page;
      look.dress(page);
      page.setAutoFillBackground(true);
      auto* column = new QVBoxLayout(&page);
      column->setContentsMargins(16, 16, 16, 16);
      auto c = card();
      c->setLocale(look.locale());
      c->setLayoutDirection(look.direction());
      if (s.expanded) c->toggleExpanded();
      c->setParent(&page);
      // The page takes over the card here and deletes it at the end of each pass, so the
      // unique_ptr has to let go of it.
      column->addWidget(c.release());
      column->addStretch(1);
      EXPECT_TRUE(quorvi::testing::renderToPng(
          page, quorvi::testing::screenshotPath(u"private_cycle_card_%1_%2.png"_s.arg(QString::fromLatin1(s.name), look.suffix())),
          QSize(460, s.expanded ? 760 : 420)));
    }
  });
}

}  // namespace
}  // namespace quorvi
