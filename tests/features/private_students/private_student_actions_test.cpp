#include "features/private_students/presentation/actions/private_student_actions.h"

#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"

#include <QLocale>
#include <QPromise>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

SessionCycleSummary actionsCycle(BillingObligationLifecycle lifecycle, qint64 amount, qint64 paid,
                                 SessionCycleCollectionTiming timing = SessionCycleCollectionTiming::after) {
  SessionCycleSummary c;
  c.id = u"cycle"_s;
  c.studentId = u"s1"_s;
  c.sourceId = u"private:s1"_s;
  c.isCurrent = true;
  c.lifecycle = lifecycle;
  c.adjustedAmount = amount;
  c.paidAmount = paid;
  c.collectionTiming = timing;
  return c;
}

StudentFinanceLoaded actionsFinance(std::optional<qint64> dueRemaining, std::optional<SessionCycleSummary> cycle) {
  StudentFinanceLoaded f;
  f.selectedPeriod = FinancePeriod{2026, 3};
  if (dueRemaining) {
    BillingObligation o;
    o.id = u"d1"_s;
    o.studentId = u"s1"_s;
    o.sourceType = BillingSourceType::session;
    o.adjustedAmount = 100;
    o.targetYear = 2026;
    o.targetMonth = 3;
    f.snapshot.obligations.push_back(o);
    BillingObligation group = o;
    group.id = u"g1due"_s;
    group.groupId = u"g1"_s;
    f.snapshot.obligations.push_back(group);
    f.snapshot.balance.balances.push_back({.obligationId = u"d1"_s, .amount = 100, .paid = 100 - *dueRemaining,
                                           .remaining = *dueRemaining});
    f.snapshot.balance.balances.push_back({.obligationId = u"g1due"_s, .amount = 100, .paid = 0, .remaining = 100});
  }
  if (cycle) f.cycleHistory.push_back(*cycle);
  return f;
}

Student actionsStudent(const QString& paymentType) {
  Student s;
  s.id = u"s1"_s;
  s.name = u"Ali"_s;
  s.paymentType = paymentType;
  return s;
}

TEST(PrivateStudentActionsTest, WhenAPaymentCanBeRecorded) {
  using L = BillingObligationLifecycle;
  struct PayCase {
    const char* name;
    QString plan;
    std::optional<qint64> remaining;
    std::optional<SessionCycleSummary> cycle;
    bool expected;
  };
  const std::vector<PayCase> cases = {
      {"per session, unpaid due", u"per_session"_s, 30, std::nullopt, true},
      {"per session, all paid", u"per_session"_s, 0, std::nullopt, false},
      {"monthly, nothing", u"monthly"_s, std::nullopt, std::nullopt, false},
      {"cycle due and owing", u"specific_sessions"_s, std::nullopt, actionsCycle(L::due, 400, 100), true},
      {"cycle due, fully paid", u"specific_sessions"_s, std::nullopt, actionsCycle(L::due, 400, 400), false},
      {"cycle running postpaid: in advance", u"specific_sessions"_s, std::nullopt, actionsCycle(L::upcoming, 400, 0), true},
      {"cycle running prepaid: not yet", u"specific_sessions"_s, std::nullopt,
       actionsCycle(L::upcoming, 400, 0, SessionCycleCollectionTiming::before), false},
      {"cycle cancelled", u"specific_sessions"_s, std::nullopt, actionsCycle(L::cancelled, 400, 0), false},
      {"cycle of zero amount", u"specific_sessions"_s, std::nullopt, actionsCycle(L::due, 0, 0), false},
      {"cycle on a per-session plan does not count", u"per_session"_s, std::nullopt, actionsCycle(L::due, 400, 0), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrivateStudentActions::canRecordPayment(actionsStudent(c.plan), actionsFinance(c.remaining, c.cycle)),
              c.expected)
        << c.name;
  }
}

QFuture<bool> actionsAnswered(bool saved) {
  QPromise<bool> promise;
  promise.start();
  promise.addResult(saved);
  promise.finish();
  return promise.future();
}

struct ActionsFakes {
  QStringList events;
  RecordPaymentSheet::Inputs inputs;
  bool saved = true;
  PrivateStudentActions::Dependencies deps() {
    PrivateStudentActions::Dependencies d;
    d.payCycle = [this](QWidget*, const SessionCycleSummary& c, const QString& title) {
      events << u"cycle:"_s + c.id + u':' + title;
      return actionsAnswered(saved);
    };
    d.recordPayment = [this](QWidget*, RecordPaymentSheet::Inputs in) {
      events << u"general"_s;
      inputs = std::move(in);
      return actionsAnswered(saved);
    };
    d.reloadFinance = [this](const QString& id) { events << u"reload:"_s + id; };
    d.showSuccess = [this](QWidget*, const QString& m) { events << u"success:"_s + m; };
    return d;
  }
};

TEST(PrivateStudentActionsTest, RoutesToTheCycleOrTheGeneralSheet) {
  QWidget screen;
  screen.setLocale(QLocale(QLocale::English));
  ActionsFakes fakes;
  PrivateStudentActions actions(fakes.deps());
  std::vector<bool> answers;
  const auto collect = [&](bool yes) { answers.push_back(yes); };

  actions.recordPayment(&screen, {{u"g1"_s, u"Group one"_s}},
                        actionsFinance(std::nullopt, actionsCycle(BillingObligationLifecycle::due, 400, 0)),
                        actionsStudent(u"specific_sessions"_s), collect);
  QCoreApplication::processEvents();
  EXPECT_EQ(fakes.events, (QStringList{u"cycle:cycle:Ali"_s, u"reload:s1"_s, u"success:Payment recorded successfully."_s}));

  fakes.events.clear();
  actions.recordPayment(&screen, {{u"g1"_s, u"Group one"_s}}, actionsFinance(30, std::nullopt),
                        actionsStudent(u"per_session"_s), collect);
  QCoreApplication::processEvents();
  EXPECT_EQ(fakes.events.value(0), u"general");
  ASSERT_EQ(fakes.inputs.obligations.size(), 1u) << "the group's due is not offered";
  EXPECT_EQ(fakes.inputs.obligations[0].id, u"d1");
  EXPECT_EQ(fakes.inputs.groupNames.value(u"g1"_s), u"Group one");
  EXPECT_TRUE(fakes.inputs.preselectedObligationIds.isEmpty());

  // Closed without saving: no reload, no notice, no.
  fakes.events.clear();
  fakes.saved = false;
  actions.recordPayment(&screen, {}, actionsFinance(30, std::nullopt), actionsStudent(u"per_session"_s), collect);
  QCoreApplication::processEvents();
  EXPECT_EQ(fakes.events, QStringList{u"general"_s});

  // Nothing to pay: no sheet at all.
  fakes.events.clear();
  actions.recordPayment(&screen, {}, actionsFinance(0, std::nullopt), actionsStudent(u"per_session"_s), collect);
  QCoreApplication::processEvents();
  EXPECT_TRUE(fakes.events.isEmpty());
  EXPECT_EQ(answers, (std::vector<bool>{true, true, false, false}));
}

TEST(PrivateStudentActionsTest, TheContainersReloadIsThePagesOwnFinance) {
  // The container only makes new finance state holders, so the reload goes
  // to the one the page hands over; without one it does nothing.
  int reads = 0;
  StudentFinanceCubit::Dependencies d;
  d.readFinance = [&](const QString&, const std::optional<QDateTime>&, bool, bool) -> Result<StudentFinanceSnapshot> {
    ++reads;
    return StudentFinanceSnapshot{};
  };
  StudentFinanceCubit finance(std::move(d));
  EXPECT_NO_THROW(PrivateStudentActions::Dependencies::fromContainer().reloadFinance(u"s1"_s));
  PrivateStudentActions::Dependencies::fromContainer(&finance).reloadFinance(u"s1"_s);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(finance.studentId(), std::optional<QString>(u"s1"_s));
  finance.close();
}

}  // namespace
}  // namespace quorvi
