/*
 * Checks when the payment-state widget for a student's lessons reads, which answers it keeps and
 * when it clears them. Two tests run it over the real billing tables of a ledger fixture: an
 * adapter does the read, the event-loop reader delivers it, and the states arrive once events are
 * processed. The third passes in a reader that parks the callbacks, so the test itself picks the
 * order and outcome of the answers. readCount() shows whether a call to setInputs or a published
 * finance revision started a read, and states() shows what is on display afterwards.
 */
#include "features/private_students/presentation/widgets/lesson_payment_states.h"

#include "core/database/services/finance_revision_service.h"
#include "features/finance/data/repositories/billing_repository_impl.h"
#include "features/sessions/domain/session.h"

#include "../../core/database/daos/ledger_fixture.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

Session paymentLesson(const QString& id, const QString& status = SessionStatus::kScheduled,
                      std::optional<QString> billingType = std::nullopt) {
  Session s;
  s.id = id;
  s.studentId = u"s1"_s;
  s.status = status;
  s.billingType = std::move(billingType);
  return s;
}

// The account's reads over the real billing tables, as the app wires them.
struct LedgerLessonPaymentReads final : PrivateLessonPaymentReads {
  // Holds the connection by reference, so the fixture's database has to outlive every reader built
  // on this object.
  explicit LedgerLessonPaymentReads(DatabaseConnection& c) : c(c) {}
  PrivateLessonPaymentStateMap read(const QStringList& ids, const QString& student) override {
    PrivateLessonPaymentStateMap out;
    // The ledger reader has its own result type, so each entry is rebuilt as amount, status and
    // currency. A lesson without a due has no entry here, and the widget's map then lacks it too.
    const auto states = LessonPaymentStateReader(c).read(ids, student);
    for (auto it = states.begin(); it != states.end(); ++it)
      out.insert(it.key(), {it->amount, it->status, it->currency});
    return out;
  }
  DatabaseConnection& c;
};

class LessonPaymentStatesTest : public testing::LedgerFixture {
protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    // The data gives each lesson a different status. l1 gets d1, 100 unpaid with a due date three
    // days back, so it reads overdue. l2 gets d2, where p1 pays 40 of 100, so it reads partial.
    c().execute("INSERT INTO sessions (id, teacher_id, scheduled_at) VALUES ('l1', '1', 0), ('l2', '1', 0)");
    addDue(Due{.id = u"d1"_s, .amount = 100, .dueDate = QDateTime::currentDateTime().addDays(-3)});
    addDue(Due{.id = u"d2"_s, .amount = 100});
    // The dues are added without a lesson. These updates tie them to one, and the lookup by lesson
    // id depends on that link.
    c().execute("UPDATE billing_obligations SET session_id = 'l1' WHERE id = 'd1'");
    c().execute("UPDATE billing_obligations SET session_id = 'l2' WHERE id = 'd2'");
    pay(u"p1"_s, 40, {{u"d2"_s, 40}});
  }
  // The view receives a pointer to `finance` and a builder that captures the fixture, so it must
  // be destroyed before the fixture. The tests keep it in a local variable for that reason.
  std::unique_ptr<LessonPaymentStates> make() {
    return std::make_unique<LessonPaymentStates>(
        LessonPaymentStates::eventLoopReader(std::make_shared<LedgerLessonPaymentReads>(c())), &finance,
        [this](QWidget* parent, const LessonPaymentStateMap& states) {
          ++builds;
          return new QLabel(QString::number(states.size()), parent);
        });
  }
  // Runs the events already queued, which lets a read started by setInputs or publish deliver its
  // states.
  static void settle() { QCoreApplication::processEvents(); }

  FinanceRevisionService finance;
  int builds = 0;
};

TEST_F(LessonPaymentStatesTest, ReadsOnlyWhenTheLessonsThatMatterChange) {
  auto view = make();
  view->setInputs(u"s1"_s, {paymentLesson(u"l1"_s), paymentLesson(u"l2"_s)});
  EXPECT_TRUE(view->states().isEmpty()) << "the first read runs after the list is built";
  settle();
  ASSERT_EQ(view->states().size(), 2);
  EXPECT_EQ(view->states().value(u"l1"_s).status, PaymentStatus::overdue);
  EXPECT_EQ(view->states().value(u"l2"_s).status, PaymentStatus::partial);
  EXPECT_EQ(view->readCount(), 1);

  // Same lessons as a new list, other fields changed: no read.
  auto again = paymentLesson(u"l1"_s);
  again.notes = u"changed"_s;
  view->setInputs(u"s1"_s, {again, paymentLesson(u"l2"_s)});
  EXPECT_EQ(view->readCount(), 1);

  // The status of l1 is part of what decides a read, unlike its notes: going from scheduled to
  // attended moves the count from 1 to 2, even before events run.
  view->setInputs(u"s1"_s, {paymentLesson(u"l1"_s, SessionStatus::kAttended), paymentLesson(u"l2"_s)});
  EXPECT_EQ(view->readCount(), 2);
  // The same two lessons in another order count as a change as well, so the count goes from 2 to
  // 3.
  view->setInputs(u"s1"_s, {paymentLesson(u"l2"_s), paymentLesson(u"l1"_s, SessionStatus::kAttended)});
  EXPECT_EQ(view->readCount(), 3);
  settle();

  // Only monthly lessons: no read, and the earlier states go.
  view->setInputs(u"s1"_s, {paymentLesson(u"l1"_s, SessionStatus::kScheduled, u"monthly"_s)});
  // A monthly lesson is left out of the lookup. With l1 as the single lesson nothing remains to
  // ask for, so the states clear at once, without settle().
  EXPECT_EQ(view->readCount(), 3);
  EXPECT_TRUE(view->states().isEmpty());

  // Lessons without dues: an empty map.
  view->setInputs(u"s1"_s, {paymentLesson(u"l9"_s)});
  settle();
  EXPECT_EQ(view->readCount(), 4);
  EXPECT_TRUE(view->states().isEmpty());
}

TEST_F(LessonPaymentStatesTest, AFinanceChangeOfTheStudentReadsAgain) {
  auto view = make();
  view->setInputs(u"s1"_s, {paymentLesson(u"l1"_s), paymentLesson(u"l2"_s)});
  settle();
  ASSERT_EQ(view->states().value(u"l1"_s).status, PaymentStatus::overdue);

  // The payment settles d1 in full, but the view hears of it through the revision service. Until
  // s1 is published it goes on showing overdue from its first read.
  pay(u"p2"_s, 100, {{u"d1"_s, 100}});
  finance.publish(u"s2"_s);
  settle();
  EXPECT_EQ(view->readCount(), 1) << "another student's change is not ours";
  EXPECT_EQ(view->states().value(u"l1"_s).status, PaymentStatus::overdue);

  finance.publish(u"s1"_s);
  settle();
  EXPECT_EQ(view->readCount(), 2);
  EXPECT_EQ(view->states().value(u"l1"_s).status, PaymentStatus::paid);

  finance.publish();
  settle();
  EXPECT_EQ(view->readCount(), 3) << "a change naming no student may be ours";
}

TEST_F(LessonPaymentStatesTest, OvertakenReadIsDroppedAndAFailedReadKeepsTheStates) {
  // Declared before the view, so the parked callbacks are destroyed after it.
  std::vector<std::pair<QStringList, LessonPaymentStates::Done>> pending;
  LessonPaymentStates view(
      [&](const QStringList& ids, const QString&, LessonPaymentStates::Done done) {
        pending.emplace_back(ids, std::move(done));
      },
      &finance, [](QWidget* parent, const LessonPaymentStateMap&) { return new QLabel(parent); });

  view.setInputs(u"s1"_s, {paymentLesson(u"a"_s)});
  view.setInputs(u"s1"_s, {paymentLesson(u"b"_s)});
  ASSERT_EQ(pending.size(), 2u);
  // The newer read, for b, is answered first and the older one, for a, second. The late answer
  // arrives with valid data and must still be dropped, because the inputs have moved on to b.
  pending[1].second(LessonPaymentStateMap{{u"b"_s, PrivateLessonPaymentState{50, PaymentStatus::paid, u"EGP"_s}}});
  pending[0].second(LessonPaymentStateMap{{u"a"_s, PrivateLessonPaymentState{70, PaymentStatus::overdue, u"EGP"_s}}});
  ASSERT_EQ(view.states().size(), 1);
  EXPECT_TRUE(view.states().contains(u"b"_s)) << "the slow older read must not win";

  // Changing b to attended forces a third read, which is then answered with an error.
  view.setInputs(u"s1"_s, {paymentLesson(u"b"_s, SessionStatus::kAttended)});
  ASSERT_EQ(pending.size(), 3u);
  pending[2].second(std::unexpected(u"database is locked"_s));
  EXPECT_TRUE(view.states().contains(u"b"_s)) << "a failed read keeps the states on show";
  // The same key does not retry.
  view.setInputs(u"s1"_s, {paymentLesson(u"b"_s, SessionStatus::kAttended)});
  EXPECT_EQ(pending.size(), 3u);
}

}  // namespace
}  // namespace quorvi
