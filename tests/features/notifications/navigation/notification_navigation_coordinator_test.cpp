/*
 * Checks what the coordinator does with a tap from arrival to page change: dropping duplicates,
 * holding until the app is ready, looking up the destination, then navigating or falling back.
 * Most tests build a fresh CoordinatorRig, attach its navigator, send taps and let the work chain
 * settle before reading the recorded pages and log lines. Log texts are compared whole, so a
 * change of wording in the coordinator fails these tests.
 */
#include "features/notifications/navigation/notification_navigation_coordinator.h"

#include "features/notifications/domain/notification_target.h"

#include "notification_navigation_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using testing::CoordinatorRig;

// The action value differs from the target's name: "payments" becomes the finance target and opens
// /finance.
const QVariantMap kPaymentsTap{{u"action"_s, u"payments"_s}};
const QVariantMap kReportsTap{{u"action"_s, u"reports"_s}};

// Sends one tap and lets the chain run. Without a message id the coordinator has only the data to
// recognise a repeat by.
void tapRemote(CoordinatorRig& rig, const QVariantMap& data, std::optional<QString> messageId = std::nullopt) {
  rig.coordinator.handleRemoteMessage(data, std::move(messageId), NotificationTapSource::foreground);
  rig.settle();
}

// The limit is inclusive: a repeat 30 seconds later is still a duplicate and gives one page
// change, while one at 31 seconds navigates again and gives two.
TEST(NotificationNavigationCoordinatorTest, SameMessageIdNavigatesOnceWithinThirtySeconds) {
  const struct {
    qint64 secondsLater;
    QStringList went;
  } cases[] = {{30, {u"/finance"_s}}, {31, {u"/finance"_s, u"/finance"_s}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.secondsLater);
    CoordinatorRig rig;
    rig.coordinator.attachNavigator(rig.navigator);
    tapRemote(rig, kPaymentsTap, u"m-1"_s);
    // The first tap left the navigator at /finance. Going back to the dashboard gives the repeat
    // the same starting page as the first tap.
    rig.navigator->moveTo(u"/dashboard"_s);
    rig.clock.advanceSecs(c.secondsLater);
    tapRemote(rig, kPaymentsTap, u"m-1"_s);
    EXPECT_EQ(rig.navigator->went, c.went);
  }
}

// Three taps without an id: the second has the same entries as the first and is dropped, the third
// has a different action and passes, so two pages are opened.
TEST(NotificationNavigationCoordinatorTest, DuplicateIsLoggedAndDataWithoutIdIsKeyedByItsEntries) {
  CoordinatorRig rig;
  rig.coordinator.attachNavigator(rig.navigator);
  tapRemote(rig, kPaymentsTap);
  tapRemote(rig, kPaymentsTap);
  tapRemote(rig, kReportsTap);
  EXPECT_EQ(rig.navigator->went, (QStringList{u"/finance"_s, u"/reports"_s}));
  EXPECT_TRUE(rig.logged(u"Ignored duplicate tap target=NotificationTarget(finance)"_s));
  EXPECT_TRUE(rig.logged(u"Received remote tap source=foreground messageId=null"_s));
}

// Each way of not being ready holds the tap with its reason; making the app
// ready through the listened signal lets it go.
struct HoldCase {
  const char* name;
  // Runs on a fresh rig, which is ready apart from having no navigator attached. Each case
  // therefore spoils one condition and attaches the navigator itself, except the one that tests
  // its absence.
  std::function<void(CoordinatorRig&)> before;
  QString reason;
  // Has to end in something the coordinator listens to: a move of the navigator, a raised
  // readiness signal or an attach.
  std::function<void(CoordinatorRig&)> release;
};

TEST(NotificationNavigationCoordinatorTest, HoldsTheTapWithItsReasonUntilReady) {
  const HoldCase cases[] = {
      {"login",
       [](CoordinatorRig& r) {
         // Set directly before attaching, so the coordinator finds the app at the login page from
         // the start instead of hearing of a move.
         r.navigator->location = u"/login"_s;
         r.coordinator.attachNavigator(r.navigator);
       },
       u"startup_gate:/login"_s, [](CoordinatorRig& r) { r.navigator->moveTo(u"/dashboard"_s); }},
      {"portal",
       [](CoordinatorRig& r) {
         r.navigator->location = u"/p/abc"_s;
         r.coordinator.attachNavigator(r.navigator);
       },
       u"startup_gate:/p/abc"_s, [](CoordinatorRig& r) { r.navigator->moveTo(u"/groups"_s); }},
      {"account",
       [](CoordinatorRig& r) {
         r.accountReady = false;
         r.coordinator.attachNavigator(r.navigator);
       },
       u"account_not_ready"_s,
       [](CoordinatorRig& r) {
         // The flag is only read when the coordinator asks for it. Raising the signal is what
         // makes it ask again.
         r.accountReady = true;
         r.readiness.raise();
       }},
      {"no router", [](CoordinatorRig&) {}, u"router_not_ready"_s,
       [](CoordinatorRig& r) { r.coordinator.attachNavigator(r.navigator); }},
      {"no location",
       [](CoordinatorRig& r) {
         // An attached navigator without a location counts as no router at all, hence the same
         // reason as in the case before.
         r.navigator->location.reset();
         r.coordinator.attachNavigator(r.navigator);
       },
       u"router_not_ready"_s, [](CoordinatorRig& r) { r.navigator->moveTo(u"/dashboard"_s); }},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    CoordinatorRig rig;
    c.before(rig);
    tapRemote(rig, kPaymentsTap);
    EXPECT_TRUE(rig.navigator->went.isEmpty());
    EXPECT_TRUE(rig.coordinator.hasPendingTap());
    // The reason is part of the line, so a tap held for the wrong cause fails here even though it
    // is held. The whole log is printed on failure.
    EXPECT_TRUE(rig.logged(u"App ready: false ("_s + c.reason + u"), holding target=NotificationTarget(finance)"_s))
        << rig.logs.join(u'\n').toStdString();
    c.release(rig);
    rig.settle();
    EXPECT_EQ(rig.navigator->went, QStringList{u"/finance"_s});
    EXPECT_FALSE(rig.coordinator.hasPendingTap());
  }
}

// The age is judged when the app becomes ready. At 300 seconds the tap is still navigated, at 301
// it is dropped, and in both cases nothing stays pending.
TEST(NotificationNavigationCoordinatorTest, HeldTapLivesThreeHundredSeconds) {
  const struct {
    qint64 heldSeconds;
    QStringList went;
  } cases[] = {{300, {u"/finance"_s}}, {301, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heldSeconds);
    CoordinatorRig rig;
    rig.navigator->location = u"/login"_s;
    rig.coordinator.attachNavigator(rig.navigator);
    tapRemote(rig, kPaymentsTap);
    rig.clock.advanceSecs(c.heldSeconds);
    rig.navigator->moveTo(u"/dashboard"_s);
    rig.settle();
    EXPECT_EQ(rig.navigator->went, c.went);
    EXPECT_FALSE(rig.coordinator.hasPendingTap());
    // One check for both cases: the drop must be logged exactly when no page was opened.
    EXPECT_EQ(rig.logged(u"Dropped expired pending target=NotificationTarget(finance)"_s), c.went.isEmpty());
  }
}

// There is room for one held tap, and a newer one takes its place.
TEST(NotificationNavigationCoordinatorTest, OfTwoHeldTapsOnlyTheSecondIsNavigated) {
  CoordinatorRig rig;
  rig.navigator->location = u"/login"_s;
  rig.coordinator.attachNavigator(rig.navigator);
  tapRemote(rig, kPaymentsTap);
  tapRemote(rig, kReportsTap);
  rig.navigator->moveTo(u"/dashboard"_s);
  rig.settle();
  EXPECT_EQ(rig.navigator->went, QStringList{u"/reports"_s});
  // The replaced tap was not even looked up, which the list of pages alone could not show.
  EXPECT_EQ(rig.resolved, QStringList{u"NotificationTarget(reports)"_s});
}

// With lookups held open, the test decides when each one ends. The payments lookup is already
// running when the reports tap arrives, so its result is thrown away once it comes.
TEST(NotificationNavigationCoordinatorTest, NavigationWhoseLookupEndsAfterANewerTapGivesWay) {
  CoordinatorRig rig;
  rig.holdResolves = true;
  rig.coordinator.attachNavigator(rig.navigator);
  tapRemote(rig, kPaymentsTap);
  tapRemote(rig, kReportsTap);
  // The chain runs one navigation at a time: the second waits for the first.
  ASSERT_EQ(rig.held.size(), 1u);
  rig.finishOldestLookup(u"/finance"_s);
  EXPECT_TRUE(rig.logged(u"Superseded target=NotificationTarget(finance)"_s));
  // The finished lookup was taken off the queue, so this one is the reports lookup, started only
  // after the first navigation gave way.
  ASSERT_EQ(rig.held.size(), 1u);
  rig.finishOldestLookup(u"/reports"_s);
  EXPECT_EQ(rig.navigator->went, QStringList{u"/reports"_s});
  EXPECT_TRUE(rig.coordinator.isIdle());
}

// Readiness is checked a second time after the lookup, because the app may have moved to a gate
// page meanwhile.
TEST(NotificationNavigationCoordinatorTest, AppNoLongerReadyWhenTheLookupEndsDropsTheTap) {
  CoordinatorRig rig;
  rig.holdResolves = true;
  rig.coordinator.attachNavigator(rig.navigator);
  tapRemote(rig, kPaymentsTap);
  // Changed without telling the listener, so the coordinator can notice it only through its own
  // check after the lookup.
  rig.navigator->location = u"/login"_s;
  rig.finishOldestLookup(u"/finance"_s);
  EXPECT_TRUE(rig.navigator->went.isEmpty());
  EXPECT_TRUE(rig.logged(u"Navigation cancelled target=NotificationTarget(finance) reason=startup_gate:/login"_s));
  EXPECT_FALSE(rig.coordinator.hasPendingTap());
  // Becoming ready again must not bring the tap back: it was cancelled, not held.
  rig.navigator->moveTo(u"/dashboard"_s);
  rig.settle();
  EXPECT_TRUE(rig.navigator->went.isEmpty());
}

TEST(NotificationNavigationCoordinatorTest, OutsideLinkOpensAtOnceWithoutWaitingForReadiness) {
  CoordinatorRig rig;
  rig.accountReady = false;  // and no router attached
  rig.coordinator.handleRemoteMessage({{u"action"_s, u"whatsapp"_s}, {u"actionUrl"_s, u"https://wa.me/2010?text=hi"_s}},
                                      u"w-1"_s, NotificationTapSource::background);
  // Checked without settling first, so the link must be opened within the call itself. The log
  // line below names only the host, not the path or query.
  ASSERT_EQ(rig.opened, QList<QUrl>{QUrl(u"https://wa.me/2010?text=hi"_s)});
  EXPECT_TRUE(rig.logged(u"Opening external: wa.me"_s));
  EXPECT_FALSE(rig.coordinator.hasPendingTap());

  // When the opener reports failure, the tap ends with a logged reason and the host as its only
  // trace of the address.
  rig.openResult = false;
  rig.coordinator.handleRemoteMessage({{u"action"_s, u"store"_s}, {u"actionUrl"_s, u"https://play.google.com/x"_s}},
                                      u"w-2"_s, NotificationTapSource::background);
  rig.settle();
  EXPECT_TRUE(rig.logged(
      u"Navigation failed target=NotificationTarget(external, url: play.google.com) reason=external_not_opened"_s));
}

TEST(NotificationNavigationCoordinatorTest, FailedLookupFallsBackAndIsReported) {
  CoordinatorRig rig;
  rig.holdResolves = true;
  rig.coordinator.attachNavigator(rig.navigator);
  tapRemote(rig, {{u"action"_s, u"student"_s}, {u"actionValue"_s, u"st-9"_s}});
  // The pair is copied out before the pop, so the shared pointer keeps the promise alive while it
  // is failed and finished.
  auto [promise, target] = rig.held.front();
  rig.held.pop_front();
  promise->setException(std::make_exception_ptr(std::runtime_error("disk gone")));
  promise->finish();
  rig.settle();
  // The fallback for a student is the list page, without the id that could not be resolved. The
  // error text goes to the reporter, while the log gets the fixed reason resolve_error.
  EXPECT_EQ(rig.navigator->went, QStringList{u"/students"_s});
  EXPECT_EQ(rig.reports, QStringList{u"disk gone"_s});
  EXPECT_TRUE(rig.logged(u"Navigation failed target=NotificationTarget(student, id: st-9) reason=resolve_error"_s));
  EXPECT_TRUE(rig.logged(u"Navigation fallback type=student id=st-9 reason=resolve_error"_s));
}

// Five taps give three lookups. The second with id 7 is a duplicate, id 8 with the same payload is
// not, id 9 carries the older format and is still understood, and id 10 carries a lesson action
// payload, which is no navigation target.
TEST(NotificationNavigationCoordinatorTest, LocalPayloadIsDecodedAndKeyedByIdAndPayload) {
  CoordinatorRig rig;
  rig.coordinator.attachNavigator(rig.navigator);
  const QString reminder = NotificationTarget{NotificationTargetType::session, u"s-1"_s}.toPayload();
  rig.coordinator.handleLocalNotification(7, reminder, std::nullopt);
  rig.coordinator.handleLocalNotification(7, reminder, std::nullopt);
  rig.coordinator.handleLocalNotification(8, reminder, std::nullopt);
  rig.coordinator.handleLocalNotification(9, legacyUnrecordedPayload(u"s-2"_s), std::nullopt);
  rig.coordinator.handleLocalNotification(10, lessonActionPayload(u"s-3"_s, u"Algebra"_s), std::nullopt);
  rig.settle();
  EXPECT_EQ(rig.resolved, (QStringList{u"NotificationTarget(session, id: s-1)"_s, u"NotificationTarget(session, id: s-1)"_s,
                                       u"NotificationTarget(unrecorded_session, id: s-2)"_s}));
  EXPECT_TRUE(rig.logged(u"Ignored tap reason=unknown_format"_s));
}

TEST(NotificationNavigationCoordinatorTest, DestinationGroupGoesToThePageAsExtra) {
  CoordinatorRig rig;
  StudentGroup group;
  group.id = u"g-1"_s;
  group.name = u"Physics"_s;
  // The rig's own coordinator took its resolver when it was built, so a different resolver needs a
  // second coordinator. Its callbacks still point into the rig, which must outlive it.
  auto deps = rig.dependencies();
  deps.resolve = [group](const NotificationTarget&) {
    return QtFuture::makeReadyFuture(NotificationDestination{u"/groups/g-1"_s, group, std::nullopt});
  };
  NotificationNavigationCoordinator coordinator(deps);
  coordinator.attachNavigator(rig.navigator);
  coordinator.handleRemoteMessage({{u"action"_s, u"group"_s}, {u"actionValue"_s, u"g-1"_s}}, u"g"_s,
                                  NotificationTapSource::foreground);
  rig.settle();
  ASSERT_EQ(rig.navigator->went, QStringList{u"/groups/g-1"_s});
  // The pointer form of any_cast gives null for another type instead of throwing, so the check
  // below can report it before the value is read.
  const auto* extra = std::any_cast<StudentGroup>(&rig.navigator->extras.front());
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(*extra, group);
}

// A second attach of the same navigator is ignored, which the single log line shows. Attaching
// another one moves the listening over: the tap is held by the new navigator's login page, and
// moving the old one does not release it.
TEST(NotificationNavigationCoordinatorTest, ReattachingTheSameNavigatorChangesNothing) {
  CoordinatorRig rig;
  rig.coordinator.attachNavigator(rig.navigator);
  rig.coordinator.attachNavigator(rig.navigator);
  EXPECT_EQ(rig.logs.count(u"Router attached"_s), 1);
  auto other = std::make_shared<testing::FakeNotificationNavigator>(u"/login"_s);
  rig.coordinator.attachNavigator(other);
  tapRemote(rig, kPaymentsTap);
  // Only the new navigator is followed.
  rig.navigator->moveTo(u"/dashboard"_s);
  rig.settle();
  EXPECT_TRUE(other->went.isEmpty());
  other->moveTo(u"/dashboard"_s);
  rig.settle();
  EXPECT_EQ(other->went, QStringList{u"/finance"_s});
}

}  // namespace
}  // namespace quorvi
