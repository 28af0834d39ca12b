/*
 * Drives the startup coordinator with an initializer whose runs the test ends by hand and a clock
 * it moves by hand. The fixture records each state the coordinator emits, so tests can compare
 * whole sequences as well as the current state. A time-out and the end of a run are separate
 * events here: the time-out only changes what is shown, while the run stays in flight until it
 * succeeds or fails.
 */
#include "core/startup/startup_coordinator.h"

#include "core/startup/startup_initializer.h"
#include "manual_delay_scheduler.h"
#include "test_support.h"

#include <QPromise>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace quorvi {
namespace {

using namespace std::chrono_literals;
using testing::ManualDelayScheduler;
using testing::processEvents;

/// Hands out runs the test finishes by hand.
class ScriptedInitializer final : public StartupInitializer {
public:
  // Each call adds a promise, so the size of `runs` tells how many real runs the coordinator
  // began. The future stays open until succeed() or failWith() ends the latest run.
  QFuture<QString> initialize() override {
    runs.push_back(std::make_shared<QPromise<QString>>());
    runs.back()->start();
    return runs.back()->future();
  }
  void onApplicationShown(const QString& destination) override { shown.push_back(destination); }

  void succeed(const QString& destination) {
    runs.back()->addResult(destination);
    // The result alone does not complete the future; finish() does. Processing events afterwards
    // delivers the outcome to the coordinator before the test goes on.
    runs.back()->finish();
    processEvents();
  }
  void failWith(const char* message) {
    runs.back()->setException(std::make_exception_ptr(std::runtime_error(message)));
    runs.back()->finish();
    processEvents();
  }

  std::vector<std::shared_ptr<QPromise<QString>>> runs;
  std::vector<QString> shown;
};

class StartupCoordinatorTest : public ::testing::Test {
protected:
  // The coordinator uses `initializer` and `time`, so both are declared before it and destroyed
  // after it. Listening starts before any start(), so no change is missed.
  StartupCoordinatorTest() : coordinator(initializer, 15s, time.scheduler()) {
    subscription = coordinator.listen([this](const StartupState& s) { states.push_back(s); });
  }

  void advance(std::chrono::milliseconds by) {
    time.advance(by);
    processEvents();
  }

  ScriptedInitializer initializer;
  ManualDelayScheduler time;
  StartupCoordinator coordinator;
  Subscription subscription;
  std::vector<StartupState> states;
};

TEST_F(StartupCoordinatorTest, RunOfTwentySecondsShowsFailureAtFifteenAndMovesOnAlone) {
  coordinator.start();
  advance(14999ms);
  EXPECT_EQ(states, (std::vector<StartupState>{StartupLoading{}}));

  // The limit is exact: 14999 ms still shows loading and 15000 ms shows failure, with the run kept
  // alive behind it.
  advance(1ms);
  EXPECT_EQ(coordinator.state(), StartupState(StartupFailure{}));
  EXPECT_TRUE(coordinator.hasInFlightRun());

  // At 20 seconds the old run succeeds and the state goes from failure to ready without another
  // start().
  advance(5s);
  initializer.succeed("/login");
  EXPECT_EQ(states, (std::vector<StartupState>{StartupLoading{}, StartupFailure{}, StartupReady{"/login"}}));
  EXPECT_EQ(initializer.runs.size(), 1u);
}

TEST_F(StartupCoordinatorTest, RetryAfterTimeOutWaitsForTheSameRun) {
  coordinator.start();
  advance(15s);
  ASSERT_EQ(coordinator.state(), StartupState(StartupFailure{}));

  // The run is still in flight, so start() only returns to loading and waits for it again.
  coordinator.start();
  EXPECT_EQ(coordinator.state(), StartupState(StartupLoading{}));
  EXPECT_EQ(initializer.runs.size(), 1u);

  // The second wait has its own 15 seconds.
  advance(10s);
  // The run ends 25 seconds after it began but 10 seconds into the second wait, so it counts as a
  // success.
  initializer.succeed("/dashboard");
  EXPECT_EQ(coordinator.state(), StartupState(StartupReady{"/dashboard"}));
  EXPECT_EQ(initializer.runs.size(), 1u);
}

TEST_F(StartupCoordinatorTest, RetryAfterErrorStartsANewRun) {
  coordinator.start();
  initializer.failWith("settings store unavailable");
  EXPECT_EQ(coordinator.state(), StartupState(StartupFailure{}));
  // A run that has ended in an error is dropped, which is why the next start() asks for a second
  // one.
  EXPECT_FALSE(coordinator.hasInFlightRun());

  coordinator.start();
  ASSERT_EQ(initializer.runs.size(), 2u);
  initializer.succeed("/onboarding");
  EXPECT_EQ(states, (std::vector<StartupState>{StartupLoading{}, StartupFailure{}, StartupLoading{},
                                                StartupReady{"/onboarding"}}));
}

TEST_F(StartupCoordinatorTest, LateFailureForgetsTheRunSoRetryStartsAnother) {
  coordinator.start();
  advance(15s);
  // The state is failure before and after this; what changes is that no run is left to wait for.
  initializer.failWith("late");
  EXPECT_EQ(coordinator.state(), StartupState(StartupFailure{}));
  EXPECT_FALSE(coordinator.hasInFlightRun());

  coordinator.start();
  EXPECT_EQ(initializer.runs.size(), 2u);
}

TEST_F(StartupCoordinatorTest, StartWhileLoadingDoesNothing) {
  coordinator.start();
  coordinator.start();
  EXPECT_EQ(initializer.runs.size(), 1u);
  EXPECT_EQ(states.size(), 1u);
}

// Launching is ignored before the start and during loading. Once launched, neither start() nor a
// second launch changes the state or reports the destination again.
TEST_F(StartupCoordinatorTest, LaunchOnlyFromReadyAndThenStays) {
  coordinator.launchApplication();
  coordinator.start();
  coordinator.launchApplication();
  EXPECT_TRUE(initializer.shown.empty());

  initializer.succeed("/dashboard");
  coordinator.launchApplication();
  EXPECT_EQ(coordinator.state(), StartupState(StartupLaunching{"/dashboard"}));
  EXPECT_EQ(initializer.shown, (std::vector<QString>{"/dashboard"}));

  coordinator.start();
  coordinator.launchApplication();
  EXPECT_EQ(coordinator.state(), StartupState(StartupLaunching{"/dashboard"}));
  EXPECT_EQ(initializer.shown.size(), 1u);
}

TEST_F(StartupCoordinatorTest, ClosedCoordinatorEmitsNothingMore) {
  coordinator.start();
  advance(15s);
  // Later events are measured against this count: neither the success of the open run nor 30 more
  // seconds may add a state after close().
  const auto seen = states.size();
  coordinator.close();
  initializer.succeed("/login");
  advance(30s);
  EXPECT_EQ(states.size(), seen);
  EXPECT_EQ(coordinator.state(), StartupState(StartupFailure{}));
}

}  // namespace
}  // namespace quorvi
