/*
 * Exercises ServiceLocator's registration, lookup and scope closing on a locator and log created
 * anew for each test. Small local types serve as lookup keys, and dispose actions append names to
 * the log, so the order of closing can be compared with a list. Closing is asynchronous: popScope
 * and reset return a future, and `settle` turns it into an exception pointer that is null on
 * success. A close that went well therefore reads as ASSERT_FALSE(settle(...)). Tests that hold a
 * close open with a QPromise finish it before they settle the future.
 */
#include "core/di/service_locator.h"

#include "di_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

using testing::settle;

struct Counter {
  // Static, so it counts constructions across all instances: a test can tell whether a recipe ran
  // and how often. After the reset in SetUp the first object gets id 1.
  static inline int built = 0;
  int id = ++built;
};
struct Clock {
  virtual ~Clock() = default;
};
struct SystemClock final : Clock {};
// Has no default constructor, so a recipe needs both values from the caller of create.
struct Pair {
  Pair(QString a, int b) : first(std::move(a)), second(b) {}
  QString first;
  int second;
};
// Each N is a distinct type and so a separate key in the locator, which saves declaring a struct
// per entry.
template <int N>
struct Tag {};

class ServiceLocatorTest : public ::testing::Test {
protected:
  // The count would otherwise carry over from the test before, and checks for exactly 0 or 1 built
  // would depend on the order of the tests.
  void SetUp() override { Counter::built = 0; }

  /// A dispose action that records `name` and gives `outcome`.
  template <class T>
  DisposeAction<T> recording(QString name, bool fails = false) {
    // Captures the fixture by `this`, so the action has to run while the test object lives. The
    // name is logged before the outcome is chosen, so a failing dispose still shows in the order.
    // The failure travels in the returned future; nothing is thrown at the caller.
    return [this, name, fails](std::shared_ptr<T>) {
      log << name;
      if (fails) return failedFuture(std::make_exception_ptr(std::runtime_error(("cannot close " + name).toStdString())));
      return readyFuture();
    };
  }

  ServiceLocator locator;
  QStringList log;
};

TEST_F(ServiceLocatorTest, KindsOfRegistrationGiveSharedOrNewObjects) {
  locator.registerLazySingleton<Counter>([] { return std::make_shared<Counter>(); });
  locator.registerFactory<Tag<1>>([] { return std::make_unique<Tag<1>>(); });
  locator.registerFactoryParam<Pair, QString, int>([](QString a, int b) { return std::make_unique<Pair>(a, b); });
  locator.registerLazySingleton<SystemClock>([] { return std::make_shared<SystemClock>(); });
  // The alias builds nothing of its own. Asking for Clock gives the SystemClock entry's object,
  // which the address comparison at the end of the test confirms.
  locator.registerAlias<Clock, SystemClock>();

  EXPECT_EQ(Counter::built, 0) << "registering builds nothing";
  EXPECT_EQ(&locator.get<Counter>(), &locator.get<Counter>());
  EXPECT_EQ(Counter::built, 1);
  // Both temporaries live until the whole comparison is done, so the second object cannot reuse
  // the first one's address and make the check fail by chance.
  EXPECT_NE(locator.create<Tag<1>>(), locator.create<Tag<1>>());
  const auto pair = locator.create<Pair>(QStringLiteral("g1"), 7);
  EXPECT_EQ(pair->first, QStringLiteral("g1"));
  EXPECT_EQ(pair->second, 7);
  EXPECT_EQ(&locator.get<Clock>(), static_cast<Clock*>(&locator.get<SystemClock>()));
}

TEST_F(ServiceLocatorTest, WrongLookupsFailWithNotRegistered) {
  locator.registerFactory<Tag<1>>([] { return std::make_unique<Tag<1>>(); });
  locator.registerFactoryParam<Pair, QString, int>([](QString a, int b) { return std::make_unique<Pair>(a, b); });
  locator.registerLazySingleton<Counter>([] { return std::make_shared<Counter>(); });

  EXPECT_THROW((void)locator.get<Tag<2>>(), NotRegisteredError);
  EXPECT_THROW((void)locator.get<Tag<1>>(), NotRegisteredError) << "a factory is created, not looked up";
  EXPECT_THROW((void)locator.create<Counter>(), NotRegisteredError);
  // Arguments are matched by their types when the call runs: two ints against a recipe registered
  // for QString and int compile, but throw.
  EXPECT_THROW((void)locator.create<Pair>(1, 2), NotRegisteredError) << "other parameter types";
  EXPECT_FALSE(locator.isRegistered<Tag<2>>());
  EXPECT_TRUE(locator.isRegistered<Tag<1>>());
  // Only a repeat in the same scope is refused. A scope pushed on top may register the type again
  // and hide the lower entry.
  EXPECT_THROW(locator.registerFactory<Tag<1>>([] { return std::make_unique<Tag<1>>(); }), DuplicateRegistrationError);
}

TEST_F(ServiceLocatorTest, AStandInReplacesAnUnbuiltEntryButNotABuiltOne) {
  locator.registerLazySingleton<SystemClock>([] { return std::make_shared<SystemClock>(); });
  locator.registerAlias<Clock, SystemClock>();
  auto standIn = std::make_shared<SystemClock>();
  // Allowed because Clock has not been requested yet. Only the alias entry is swapped; SystemClock
  // keeps its own recipe.
  locator.replaceWithSingleton<Clock>(standIn);
  EXPECT_EQ(&locator.get<Clock>(), standIn.get());
  // This lookup also builds SystemClock, which is why replacing that entry at the end of the test
  // throws.
  EXPECT_NE(&locator.get<SystemClock>(), standIn.get());
  locator.replaceWithSingleton<Tag<1>>(std::make_shared<Tag<1>>());
  EXPECT_TRUE(locator.isRegistered<Tag<1>>()) << "a missing entry is registered";
  EXPECT_THROW(locator.replaceWithSingleton<SystemClock>(std::make_shared<SystemClock>()), DuplicateRegistrationError);
}

TEST_F(ServiceLocatorTest, AScopesEntriesAreListedInOrderAndRequestedByName) {
  locator.registerLazySingleton<Counter>([] { return std::make_shared<Counter>(); });
  locator.pushNewScope(QStringLiteral("user:u1"));
  int made = 0;
  locator.registerFactory<Tag<1>>([&made] {
    ++made;
    return std::make_unique<Tag<1>>();
  });
  locator.registerLazySingleton<SystemClock>([] { return std::make_shared<SystemClock>(); },
                                             recording<SystemClock>("clock"));
  locator.registerAlias<Clock, SystemClock>();
  locator.registerFactoryParam<Pair, QString, int>([](QString a, int b) { return std::make_unique<Pair>(a, b); });

  using Lifetime = ServiceLocator::Lifetime;
  QStringList listed;
  for (const ServiceLocator::EntrySummary& e : locator.entriesOf(QStringLiteral("user:u1"))) {
    // Keeps what follows the last `::`, so the expected list does not depend on how the enclosing
    // namespaces are spelled.
    const QString shortName = e.typeName.section(QStringLiteral("::"), -1);
    const char* lifetime = e.lifetime == Lifetime::single    ? "single"
                           : e.lifetime == Lifetime::factory ? "factory"
                                                             : "two values";
    listed << shortName + u' ' + QLatin1String(lifetime) + (e.hasDisposeAction ? QStringLiteral(" disposed") : QString());
  }
  // Entries come in order of registration. The alias counts as single but carries no dispose
  // action, even though its source has one.
  EXPECT_EQ(listed, (QStringList{"Tag<1> factory", "SystemClock single disposed", "Clock single", "Pair two values"}));
  EXPECT_TRUE(locator.entriesOf(QStringLiteral("user:u2")).empty());
  // Counter is the base scope's one entry. Its name is taken here and requested below while the
  // account scope is on top.
  const QString counterName = locator.entriesOf(QString::fromLatin1(ServiceLocator::baseScopeName)).at(0).typeName;

  // A request by name does what a request of the type does.
  locator.requestByName(locator.entriesOf(QStringLiteral("user:u1")).at(2).typeName);
  EXPECT_TRUE(locator.isBuilt<SystemClock>()) << "the alias built its source";
  // Index 0 is the Tag<1> factory. The object it makes is not handed back, so `made` is the
  // evidence that the recipe ran.
  locator.requestByName(locator.entriesOf(QStringLiteral("user:u1")).at(0).typeName);
  EXPECT_EQ(made, 1);
  locator.requestByName(counterName);
  EXPECT_TRUE(locator.isBuilt<Counter>()) << "found in a lower scope";
  EXPECT_THROW(locator.requestByName(locator.entriesOf(QStringLiteral("user:u1")).at(3).typeName), NotRegisteredError)
      << "two values cannot be made up";
  EXPECT_THROW(locator.requestByName(QStringLiteral("Nothing")), NotRegisteredError);
}

TEST_F(ServiceLocatorTest, FailedRecipeStaysUnbuiltAndRunsAgain) {
  int attempts = 0;
  // Attempt 1 throws and attempt 2 succeeds. A failure must leave the entry registered and
  // unbuilt, or the second lookup could not run the recipe again.
  locator.registerLazySingleton<Counter>([&] {
    if (++attempts == 1) throw std::runtime_error("not yet");
    return std::make_shared<Counter>();
  });
  EXPECT_THROW((void)locator.get<Counter>(), std::runtime_error);
  EXPECT_FALSE(locator.isBuilt<Counter>());
  EXPECT_NO_THROW((void)locator.get<Counter>());
  EXPECT_EQ(attempts, 2);
}

TEST_F(ServiceLocatorTest, TopScopeIsSearchedFirstAndDropsItsObjectsWhenPopped) {
  locator.registerLazySingleton<Counter>([] { return std::make_shared<Counter>(); });
  // Built before the push, so its id is 1 and the account scope's object gets 2. Seeing 1 again
  // after the pop proves the base object was kept, as a rebuilt one would have id 3.
  const int base = locator.get<Counter>().id;
  locator.pushNewScope(QStringLiteral("user:u1"));
  locator.registerLazySingleton<Counter>([] { return std::make_shared<Counter>(); });
  EXPECT_NE(locator.get<Counter>().id, base);
  EXPECT_EQ(locator.currentScopeName(), QStringLiteral("user:u1"));

  ASSERT_FALSE(settle(locator.popScope()));
  EXPECT_EQ(locator.get<Counter>().id, base);
  EXPECT_EQ(locator.scopeNames(), QStringList{QString::fromLatin1(ServiceLocator::baseScopeName)});
  EXPECT_TRUE(settle(locator.popScope())) << "the base scope stays";
}

TEST_F(ServiceLocatorTest, PopRunsDisposeActionsOfBuiltInstancesInReverseOrder) {
  locator.pushNewScope(QStringLiteral("user:u1"));
  locator.registerLazySingleton<Tag<1>>([] { return std::make_shared<Tag<1>>(); }, recording<Tag<1>>("first"));
  locator.registerLazySingleton<Tag<2>>([] { return std::make_shared<Tag<2>>(); }, recording<Tag<2>>("never built"));
  locator.registerSingleton<Tag<3>>(std::make_shared<Tag<3>>(), recording<Tag<3>>("given"));
  locator.registerLazySingleton<Tag<4>>([] { return std::make_shared<Tag<4>>(); }, recording<Tag<4>>("last"));
  (void)locator.get<Tag<4>>();
  (void)locator.get<Tag<1>>();

  ASSERT_FALSE(settle(locator.popScope()));
  // The order is that of registration reversed, not of building. Tag<3> was given ready-made, then
  // Tag<4> and Tag<1> were built; reversing that would give first, last, given. Tag<2> was never
  // requested, so its action does not run.
  EXPECT_EQ(log, (QStringList{"last", "given", "first"}));
}

TEST_F(ServiceLocatorTest, FailingDisposeStillRunsTheRestAndRemovesTheScope) {
  locator.pushNewScope(QStringLiteral("user:u1"));
  locator.registerSingleton<Tag<1>>(std::make_shared<Tag<1>>(), recording<Tag<1>>("database"));
  locator.registerSingleton<Tag<2>>(std::make_shared<Tag<2>>(), recording<Tag<2>>("service", true));
  // Throws before there is a future to return, while Tag<2> fails through its future. Neither kind
  // of failure may stop the entries registered earlier from being disposed.
  locator.registerSingleton<Tag<3>>(std::make_shared<Tag<3>>(), [this](std::shared_ptr<Tag<3>>) -> QFuture<void> {
    log << QStringLiteral("holder");
    throw std::runtime_error("holder refused");
  });

  const std::exception_ptr error = settle(locator.popScope());
  EXPECT_EQ(log, (QStringList{"holder", "service", "database"}));
  ASSERT_TRUE(error);
  // Two disposes fail here. The holder runs first because it was registered last, so its error
  // wins and the service's is not the one returned.
  EXPECT_EQ(errorText(error), QStringLiteral("holder refused")) << "the first error is reported";
  EXPECT_FALSE(locator.hasScope(QStringLiteral("user:u1")));
  EXPECT_FALSE(locator.isRegistered<Tag<1>>());
}

TEST_F(ServiceLocatorTest, AnInstanceFirstBuiltWhileItsScopeClosesIsDisposedToo) {
  locator.pushNewScope(QStringLiteral("user:u1"));
  locator.registerLazySingleton<Tag<1>>([] { return std::make_shared<Tag<1>>(); },
                                        recording<Tag<1>>("built by a close"));
  locator.registerLazySingleton<Tag<2>>([] { return std::make_shared<Tag<2>>(); },
                                        recording<Tag<2>>("built meanwhile"));
  // Shared by the test and the dispose action, so the test decides when the holder's close ends.
  auto pending = std::make_shared<QPromise<void>>();
  locator.registerSingleton<Tag<3>>(std::make_shared<Tag<3>>(), [this, pending](std::shared_ptr<Tag<3>>) {
    log << QStringLiteral("holder");
    (void)locator.get<Tag<1>>();
    pending->start();
    return pending->future();
  });

  const QFuture<void> closed = locator.popScope();
  // Holds before the promise is finished: popScope has already run the holder's action up to its
  // pending future, and lookups still reach the closing scope.
  EXPECT_TRUE(locator.isBuilt<Tag<1>>());
  (void)locator.get<Tag<2>>();  // while the holder's close is still running
  pending->finish();
  ASSERT_FALSE(settle(closed));
  // Instances that appear during the close are picked up after the holder, again latest
  // registration first: Tag<2> before Tag<1>.
  EXPECT_EQ(log, (QStringList{"holder", "built meanwhile", "built by a close"}));
  EXPECT_FALSE(locator.hasScope(QStringLiteral("user:u1")));
}

TEST_F(ServiceLocatorTest, ASecondCloseOfOneScopeJoinsTheFirstAndDisposesNothingTwice) {
  locator.registerSingleton<Tag<1>>(std::make_shared<Tag<1>>(), recording<Tag<1>>("global"));
  locator.pushNewScope(QStringLiteral("user:u1"));
  auto pending = std::make_shared<QPromise<void>>();
  locator.registerSingleton<Tag<2>>(std::make_shared<Tag<2>>(), [this, pending](std::shared_ptr<Tag<2>>) {
    log << QStringLiteral("account");
    pending->start();
    return pending->future();
  });

  const QFuture<void> first = locator.popScope();
  // Arrives while the first close is still waiting. It must join that close: taking the base scope
  // as its target would settle with an error, and starting over would log the account twice.
  const QFuture<void> second = locator.popScope();
  // Has to wait for the account's close before it disposes the base entries, hence account before
  // global.
  const QFuture<void> reset = locator.reset();
  pending->finish();
  EXPECT_FALSE(settle(first));
  EXPECT_FALSE(settle(second));
  EXPECT_FALSE(settle(reset));
  EXPECT_EQ(log, (QStringList{"account", "global"})) << "each instance disposed once, the base scope by the reset";
  EXPECT_EQ(locator.scopeNames(), QStringList{QString::fromLatin1(ServiceLocator::baseScopeName)});
}

TEST_F(ServiceLocatorTest, ResetClosesEveryScopeAndLeavesAnEmptyBase) {
  locator.registerSingleton<Tag<1>>(std::make_shared<Tag<1>>(), recording<Tag<1>>("global"));
  locator.pushNewScope(QStringLiteral("user:u1"));
  locator.registerSingleton<Tag<2>>(std::make_shared<Tag<2>>(), recording<Tag<2>>("account"));

  // The base scope's entries go, but the scope itself remains under its name, so the list of
  // scopes never becomes empty.
  ASSERT_FALSE(settle(locator.reset()));
  EXPECT_EQ(log, (QStringList{"account", "global"}));
  EXPECT_FALSE(locator.isRegistered<Tag<1>>());
  EXPECT_EQ(locator.scopeNames(), QStringList{QString::fromLatin1(ServiceLocator::baseScopeName)});
}

}  // namespace
}  // namespace quorvi
