/*
 * Checks the card that shows how far each student of a group is in the current session cycle. One
 * fake stands in for both the reading and the activating repository, so an activation changes what
 * the next read returns. Each card builds its own cubit through the dependencies, over that shared
 * fake and a fixed clock, and takes student names from the roster cubit. The tests set the cycles
 * first, then build a card and inspect its child widgets.
 */
#include "features/groups/presentation/widgets/group_detail/payment_cards/group_billing_progress_card.h"

#include "features/finance/domain/usecases/activate_group_session_cycle.h"
#include "features/finance/domain/usecases/activate_private_session_cycle.h"
#include "features/finance/domain/usecases/get_group_session_cycle_history.h"
#include "features/finance/domain/usecases/get_student_session_cycle_history.h"
#include "features/finance/presentation/bloc/session_cycle/session_cycle_cubit.h"
#include "features/groups/presentation/widgets/group_detail/payment_cards/group_cycle_cards.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include "bulk_add_test_support.h"
#include "session_cycle_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace session_cycle_testing;

// The group's cycles as the test sets them; activation adds `afterActivation`.
class GroupCycleRoadFake final : public SessionCycleReadRepository, public SessionCycleActivationRepository {
public:
  // Returned by both history reads, whatever id is asked for. It starts empty, which gives the
  // card without cycles.
  std::vector<SessionCycleSummary> group;
  std::vector<SessionCycleSummary> afterActivation;
  QStringList activated;
  Result<std::vector<SessionCycleSummary>> getStudentCycleHistory(const QString&) override { return group; }
  Result<std::vector<SessionCycleSummary>> getGroupCycleHistory(const QString&) override { return group; }
  Result<std::optional<SessionCycleSummary>> getCurrentCycle(const QString&, const QString&) override {
    // A successful read that found no cycle, which is different from a failure.
    return std::optional<SessionCycleSummary>();
  }
  Result<Unit> activateGroup(const QDateTime&, const QString& id) override {
    activated << id;
    // Swapping the list stands in for the stored result of activating, so a test has to fill
    // `afterActivation` beforehand or the group stays without cycles.
    group = afterActivation;
    return Unit{};
  }
  Result<Unit> activatePrivate(const QDateTime&, const QString&) override { return Unit{}; }
};

// The summary comes in by value, so the shared templates can be stamped with an id and a student
// without changing the caller's copy.
SessionCycleSummary memberCycle(const char* id, const char* student, SessionCycleSummary s) {
  s.id = QString::fromLatin1(id);
  s.studentId = QString::fromLatin1(student);
  return s;
}

Student memberOf(const char* id, const char* name, const char* group = "g1") {
  Student s;
  s.id = QString::fromLatin1(id);
  s.name = QString::fromUtf8(name);
  s.groupIds = {QString::fromLatin1(group)};
  return s;
}

// The price of 300 is for the whole cycle of 4 sessions: the confirmation text quotes 300 EGP and
// not 1,200. The collection timing is the one thing that varies between the tests.
StudentGroup cycleGroup(SessionCycleCollectionTiming timing) {
  StudentGroup g;
  g.id = QStringLiteral("g1");
  g.name = QStringLiteral("Physics");
  g.paymentType = QStringLiteral("specific_sessions");
  g.sessionPrice = 300;
  g.currency = QStringLiteral("EGP");
  g.sessionsPerBillingCycle = 4;
  g.sessionCycleCollectionTiming = timing;
  return g;
}

class GroupBillingProgressCardTest : public ::testing::Test {
protected:
  void SetUp() override { useLanguage("en"); }

  // The callbacks capture the fixture, so a card built from them must not outlive it. Every cubit
  // made here works on the same `road`, so a later card sees what an earlier one activated.
  GroupBillingProgressCard::Dependencies deps() {
    GroupBillingProgressCard::Dependencies d;
    d.makeCubit = [this] {
      return std::make_unique<SessionCycleCubit>(
          std::make_shared<GetGroupSessionCycleHistory>(road), std::make_shared<GetStudentSessionCycleHistory>(road),
          std::make_shared<ActivateGroupSessionCycle>(road), std::make_shared<ActivatePrivateSessionCycle>(road),
          [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 30)); });
    };
    d.confirm = [this](QWidget*, const QString& title, const QString& message) {
      // Title and message are appended as two entries, and the answer is always yes, so an
      // activation goes straight on.
      asked << title << message;
      return QtFuture::makeReadyFuture(true);
    };
    d.pay = [](QWidget*, const SessionCycleSummary&, const QString&) { return QtFuture::makeReadyFuture(false); };
    return d;
  }
  // s1 due unpaid, s2 partly paid early, s3 one lesson from due; s4 has no cycle.
  void fillCycles() {
    // Has to run before the card is built, because the tests read the counts right after
    // construction. The three cycles fall under different filters: s1 due now, s2 partial with 100
    // paid, s3 close to due with 3 of 4 sessions used.
    road.group = {memberCycle("c1", "s1", cycle()), memberCycle("c2", "s2", withPaid(upcoming(), 100)),
                  memberCycle("c3", "s3", [] {
                    auto s = upcoming();
                    s.consumedUnits = 3;
                    return s;
                  }())};
  }
  // Searches the whole widget tree, hidden children included. A smaller count after a filter
  // change therefore means that the old rows have left the tree and aren't just out of sight.
  template <class W>
  std::vector<W*> all(const QWidget& w) {
    std::vector<W*> out;
    for (auto* c : w.findChildren<W*>()) out.push_back(c);
    return out;
  }

  GroupCycleRoadFake road;
  QStringList asked;
  // Cards get a plain pointer to this cubit, so the fixture holds it for as long as they live. s3
  // is placed in g2 on purpose: it has a cycle in this group but isn't one of its members on the
  // roster.
  std::shared_ptr<StudentsCubit> students =
      testing::bulkStudentsCubit({memberOf("s1", "Mona"), memberOf("s2", "Karim"), memberOf("s4", "Laila"),
                         memberOf("s3", "Other group", "g2")});
};

TEST_F(GroupBillingProgressCardTest, ChipsCountEveryCurrentCycleAndTheMatchingOnes) {
  fillCycles();
  GroupBillingProgressCard card(cycleGroup(SessionCycleCollectionTiming::after), students.get(), deps());
  const struct {
    SessionCycleGroupFilter filter;
    int count;
  } cases[] = {{SessionCycleGroupFilter::all, 3},
               {SessionCycleGroupFilter::dueNow, 1},
               {SessionCycleGroupFilter::partial, 1},
               {SessionCycleGroupFilter::closeToDue, 1}};
  for (const auto& c : cases) EXPECT_EQ(card.countFor(c.filter), c.count) << int(c.filter);
  auto* chip = card.findChild<QWidget*>("session-cycle-filter-dueNow");
  ASSERT_NE(chip, nullptr);
  // Three rows for the three cycles, s3 included, plus one card for Laila, the only g1 member
  // without a cycle.
  EXPECT_EQ(all<GroupCycleCompactRow>(card).size(), 3u);
  // Only under "All" do the students without a cycle show.
  EXPECT_EQ(all<StudentNoCycleCard>(card).size(), 1u);
  card.setFilter(SessionCycleGroupFilter::dueNow);
  ASSERT_EQ(all<GroupCycleCompactRow>(card).size(), 1u);
  // The row is looked up again after the filter change, since the earlier ones may be gone.
  EXPECT_EQ(all<GroupCycleCompactRow>(card)[0]->summary().studentId, "s1");
  EXPECT_TRUE(all<StudentNoCycleCard>(card).empty());
}

TEST_F(GroupBillingProgressCardTest, NamesComeFromTheRosterHolderAndOthersShowTheirId) {
  fillCycles();
  GroupBillingProgressCard card(cycleGroup(SessionCycleCollectionTiming::after), students.get(), deps());
  EXPECT_EQ(card.studentName("s1"), "Mona");
  // s3 is on the roster but in another group; a student the roster lacks shows the id too.
  EXPECT_EQ(card.studentName("s3"), "s3");
  EXPECT_EQ(card.studentName("gone"), "gone");
  EXPECT_EQ(all<StudentNoCycleCard>(card)[0]->studentName(), "Laila");
}

TEST_F(GroupBillingProgressCardTest, NoCycleCardsByCollectionTimingAndActivationWithItsText) {
  GroupBillingProgressCard after(cycleGroup(SessionCycleCollectionTiming::after), students.get(), deps());
  auto* afterCard = after.findChild<GroupNoCyclesCard*>();
  ASSERT_NE(afterCard, nullptr);
  EXPECT_EQ(afterCard->messageCard()->title(), "The session cycle has not started yet");
  EXPECT_EQ(afterCard->messageCard()->message(), "It will start automatically when the first attendance is recorded.");
  // When collection comes after the sessions, the first attendance starts the cycle, so there is
  // nothing to activate by hand.
  EXPECT_EQ(afterCard->activateButton(), nullptr);

  road.afterActivation = {memberCycle("c1", "s1", cycle())};
  GroupBillingProgressCard before(cycleGroup(SessionCycleCollectionTiming::before), students.get(), deps());
  auto* beforeCard = before.findChild<GroupNoCyclesCard*>();
  ASSERT_NE(beforeCard, nullptr);
  EXPECT_EQ(beforeCard->messageCard()->title(), "The cycle has not been activated yet");
  ASSERT_NE(beforeCard->activateButton(), nullptr);
  before.activate();
  // Lets any queued work after the confirmation run before the results are checked: the
  // activation, the new read and the rebuilt rows.
  QCoreApplication::processEvents();
  EXPECT_EQ(asked, (QStringList{"Activate cycle plan",
                                "A 4-session cycle worth 300 EGP will be created, and the amount will become due "
                                "immediately."}));
  EXPECT_EQ(road.activated, QStringList{"g1"});
  EXPECT_EQ(all<GroupCycleCompactRow>(before).size(), 1u);

  useLanguage("ar");
  // The fake already holds a cycle by now, so this card has no "not activated" message to look at
  // and the text is asked for directly. Only its start is compared, which leaves out how the price
  // is written.
  GroupBillingProgressCard arabic(cycleGroup(SessionCycleCollectionTiming::before), students.get(), deps());
  EXPECT_TRUE(arabic.activationMessage().startsWith(QStringLiteral("سيتم إنشاء دورة من 4 حصص بقيمة ")));
}

TEST_F(GroupBillingProgressCardTest, TogglingATileShowsItsCycleCardsAndFlipsTheArrow) {
  fillCycles();
  GroupBillingProgressCard card(cycleGroup(SessionCycleCollectionTiming::after), students.get(), deps());
  EXPECT_EQ(all<GroupCycleCompactRow>(card)[0]->arrow(), Qt::DownArrow);
  card.toggle("s1");
  EXPECT_TRUE(card.isExpanded("s1"));
  // The row is fetched anew after each toggle and not kept in a variable, because a toggle may
  // rebuild the rows.
  EXPECT_EQ(all<GroupCycleCompactRow>(card)[0]->arrow(), Qt::UpArrow);
  card.toggle("s1");
  EXPECT_FALSE(card.isExpanded("s1"));
}

// An unpaid due cycle shows its full 300 and a paid one shows the text instead of a zero. A cycle
// still running shows what is left, 300 less 100, although it isn't due yet. There is no fixture
// here, so the language is set in the test.
TEST(GroupCycleCompactRowTest, AmountIsDueNowForDueCyclesAndNothingDueBelowOne) {
  useLanguage("en");
  const struct {
    const char* name;
    SessionCycleSummary summary;
    QString amount;
  } cases[] = {{"due", cycle(), "300 EGP"},
               {"paid", withPaid(cycle(), 300), "Nothing due now"},
               {"running", withPaid(upcoming(), 100), "200 EGP"}};
  for (const auto& c : cases) {
    GroupCycleCompactRow row(c.summary, "Mona", false, [] {});
    EXPECT_EQ(row.amountText(), c.amount) << c.name;
    EXPECT_EQ(row.progressText(), QString::number(c.summary.consumedUnits) + " / 4") << c.name;
  }
}

TEST_F(GroupBillingProgressCardTest, ScreenshotsWithAndWithoutCycles) {
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      useLanguage(lang, dark);
      for (bool withCycles : {false, true}) {
        // Cleared on every pass, or the cycles of the pass before would show in the picture meant
        // to have none.
        road.group.clear();
        if (withCycles) fillCycles();
        // Collection before the sessions is used so that the picture without cycles includes the
        // activate button.
        GroupBillingProgressCard card(cycleGroup(SessionCycleCollectionTiming::before), students.get(), deps());
        card.setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        if (withCycles) card.toggle("s2");
        const QString path = testing::screenshotPath(
            QStringLiteral("group_billing_progress_%1_%2_%3.png")
                .arg(withCycles ? "cycles" : "none", QString::fromLatin1(lang), dark ? "dark" : "light"));
        EXPECT_TRUE(testing::renderToPng(card, path, QSize(420, withCycles ? 1100 : 640)));
      }
    }
  }
  useLanguage("en");
}

}  // namespace
}  // namespace quorvi
