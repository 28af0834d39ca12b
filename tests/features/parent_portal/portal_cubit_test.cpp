/*
 * Checks the order in which the portal cubit passes through its states when a guardian opens a
 * link, switches student or adds one. A listener turns each state into a short text and appends it
 * to a list, which tests clear before the step they examine. The cubit runs on the rig's
 * repository and simulated backend, so revoked links and a lost device token reach it as real
 * failure codes.
 */
#include "features/parent_portal/presentation/bloc/portal_cubit.h"

#include "guardian_portal_test_support.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::GuardianPortalRig;

/// The state kinds as names, for readable sequences.
QString portalStateName(const PortalState& state) {
  // Indexed by the variant's index(), so the names must stay in the order of the alternatives of
  // PortalState.
  static const char* const names[] = {"Initial", "Loading", "Loaded", "Switching", "Error"};
  QString name = QString::fromLatin1(names[state.index()]);
  // An error carries its code, as in Error(PORTAL_NOT_FOUND); a loaded state carries the student's
  // name and the number of linked students, so the sequences also check the session's list.
  if (const auto* error = std::get_if<PortalError>(&state)) name += u'(' + error->message + u')';
  if (const auto* loaded = std::get_if<PortalLoaded>(&state)) {
    name += u'(' + loaded->data.studentName().value_or(QString()) + u'/' +
            QString::number(loaded->session.linkedStudents.size()) + u')';
  }
  return name;
}

class PortalCubitTest : public ::testing::Test {
protected:
  // The listener is attached before any call. The initial state is not reported to it, so
  // sequences start with the first change.
  void SetUp() override {
    cubit = std::make_shared<PortalCubit>(rig.repository);
    subscription = cubit->listen([this](const PortalState& state) { seen << portalStateName(state); });
  }
  void TearDown() override { cubit->close(); }

  // An ASSERT inside a helper ends the helper, not the calling test, which goes on after a
  // timeout.
  void await(QFuture<void> future) { ASSERT_TRUE(testing::waitForFuture(future)); }
  /// Waits until the last state is `name`.
  bool settlesOn(const QString& name) {
    // The list may still be empty while waiting, and last() needs at least one element.
    return uikit::waitUntil([&] { return !seen.isEmpty() && seen.last() == name; }, 10000);
  }

  GuardianPortalRig rig;
  std::shared_ptr<PortalCubit> cubit;
  Subscription subscription;
  QStringList seen;
};

TEST_F(PortalCubitTest, OpeningGoesThroughLoadingAndRemembersTheToken) {
  EXPECT_TRUE(std::holds_alternative<PortalInitial>(cubit->state()));
  EXPECT_FALSE(cubit->currentToken());
  await(cubit->initSession(u"tok-omar"_s));
  EXPECT_EQ(seen, (QStringList{u"Loading"_s, u"Loaded(عمر خالد/1)"_s}));
  EXPECT_EQ(cubit->currentToken(), u"tok-omar"_s);

  seen.clear();
  await(cubit->initSession(u"gone"_s));
  EXPECT_EQ(seen, (QStringList{u"Loading"_s, u"Error(PORTAL_NOT_FOUND)"_s}));
}

TEST_F(PortalCubitTest, SwitchKeepsTheSessionAndAFailedSwitchReopensOnTheNext) {
  await(cubit->initSession(u"tok-omar"_s));
  await(cubit->initSession(u"tok-mona"_s));
  seen.clear();
  await(cubit->switchStudent(u"s-omar"_s, u"tok-omar"_s));
  // Switching replaces Loading here, and the count of 2 shows that the session's list was kept.
  EXPECT_EQ(seen, (QStringList{u"Switching"_s, u"Loaded(عمر خالد/2)"_s}));
  EXPECT_EQ(cubit->currentToken(), u"tok-omar"_s);

  // The teacher revokes Omar's link: the read fails and the session is lost.
  rig.portal.setActive(u"tok-omar"_s, false);
  seen.clear();
  // Omar is already the current student, yet the cubit reads again; skipping a repeated choice is
  // not done at this level.
  await(cubit->switchStudent(u"s-omar"_s, u"tok-omar"_s));
  EXPECT_EQ(seen, (QStringList{u"Switching"_s, u"Error(FAILED_TO_SWITCH)"_s}));

  seen.clear();
  // After an error there is no loaded session to switch within, so the same call opens the link by
  // its token, hence Loading. The count is 1 because Omar's revoked link is no longer listed.
  await(cubit->switchStudent(u"s-mona"_s, u"tok-mona"_s));
  EXPECT_EQ(seen, (QStringList{u"Loading"_s, u"Loaded(منى خالد/1)"_s}));
  EXPECT_EQ(cubit->currentToken(), u"tok-mona"_s);
}

TEST_F(PortalCubitTest, SwitchAfterTheDeviceLostItsTokenEndsInSessionExpired) {
  await(cubit->initSession(u"tok-omar"_s));
  rig.forgetToken();
  seen.clear();
  // Mona is not linked either, but the missing device token is met first and decides the code.
  await(cubit->switchStudent(u"s-mona"_s, u"tok-mona"_s));
  EXPECT_EQ(seen, (QStringList{u"Switching"_s, u"Error(SESSION_EXPIRED)"_s}));
}

TEST_F(PortalCubitTest, AddingAppendsTheStudentAndSwitchesToIt) {
  await(cubit->initSession(u"tok-omar"_s));
  seen.clear();
  await(cubit->addStudent(u"1002"_s, u"01012345678"_s));
  // The add's future need not cover the switch that follows it, so the test waits for the final
  // state separately.
  ASSERT_TRUE(settlesOn(u"Loaded(منى خالد/2)"_s)) << seen.join(u", ").toStdString();
  // The longer list is published first, with Omar still shown, and the switch to Mona starts from
  // there.
  EXPECT_EQ(seen, (QStringList{u"Loaded(عمر خالد/2)"_s, u"Switching"_s, u"Loaded(منى خالد/2)"_s}));
  EXPECT_EQ(cubit->currentToken(), u"tok-mona"_s);
}

TEST_F(PortalCubitTest, AddingAnAlreadyLinkedStudentKeepsTheListAndStillSwitches) {
  // Mona first, Omar second: she is linked already while he is the one on view.
  await(cubit->initSession(u"tok-mona"_s));
  await(cubit->initSession(u"tok-omar"_s));
  seen.clear();
  await(cubit->addStudent(u"1002"_s, u"01012345678"_s));
  ASSERT_TRUE(settlesOn(u"Loaded(منى خالد/2)"_s)) << seen.join(u", ").toStdString();
  // The list did not change, so no extra Loaded state comes before the switch, and the count stays
  // at 2.
  EXPECT_EQ(seen, (QStringList{u"Switching"_s, u"Loaded(منى خالد/2)"_s}));
}

TEST_F(PortalCubitTest, FailedAddThrowsItsMessageAndChangesNothing) {
  await(cubit->initSession(u"tok-omar"_s));
  const PortalState before = cubit->state();
  seen.clear();
  QFuture<void> adding = cubit->addStudent(u"1002"_s, u"0999"_s);
  ASSERT_TRUE(testing::waitForFuture(adding));
  try {
    // The future has already finished; waitForFinished is called because it rethrows the exception
    // stored in it.
    adding.waitForFinished();
    FAIL() << "expected the add to fail";
  } catch (const PortalAddStudentError& error) {
    EXPECT_EQ(error.message(), u"INVALID_CREDENTIALS"_s);
  }
  EXPECT_TRUE(seen.isEmpty());
  EXPECT_EQ(cubit->state(), before);
}

TEST_F(PortalCubitTest, AddingOutsideTheLoadedStateDoesNothing) {
  await(cubit->initSession(u"tok-omar"_s));
  // Deliberately not awaited: the state turns to switching at once, and the add has to meet it
  // there.
  QFuture<void> switching = cubit->switchStudent(u"s-omar"_s, u"tok-omar"_s);
  ASSERT_TRUE(std::holds_alternative<PortalSwitchingStudent>(cubit->state()));
  rig.peer.clearRequests();
  QFuture<void> adding = cubit->addStudent(u"1002"_s, u"01012345678"_s);
  EXPECT_TRUE(adding.isFinished());
  await(switching);
  // Counts this one procedure, because the pending switch sends a request of its own.
  EXPECT_EQ(rig.peer.requestCount(u"guardian_session_add_student"_s), 0);
}

TEST_F(PortalCubitTest, AClosedCubitIgnoresLateResults) {
  QFuture<void> opening = cubit->initSession(u"tok-omar"_s);
  cubit->close();
  testing::waitForFuture(opening);
  // Gives a late result 200 ms to arrive. The state must stay at Loading, the last one set before
  // the close.
  uikit::waitUntil([] { return false; }, 200);
  EXPECT_TRUE(std::holds_alternative<PortalLoading>(cubit->state()));
}

}  // namespace
}  // namespace quorvi
