/*
 * Drives one counter state through two cubits, one plain and one with SafeEmitMixin, and checks
 * which emits reach a listener. Delivery has to end with a cancelled subscription, a destroyed
 * owner widget or a closed cubit. Both cubits share the state type and the same set(), so their
 * different answers to an emit after close() come from the mixin.
 */
#include "core/bloc/cubit.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

#include "test_support.h"

namespace quorvi {
namespace {

struct CounterState {
  int value = 0;
  QString label;
  friend bool operator==(const CounterState&, const CounterState&) = default;
};

class PlainCubit : public Cubit<CounterState> {
public:
  PlainCubit() : Cubit(CounterState{}) {}
  void set(int v) { emit({v, {}}); }
};

class SafeCubit final : public SafeEmitMixin<Cubit<CounterState>> {
public:
  SafeCubit() : SafeEmitMixin(CounterState{}) {}
  void set(int v) { emit({v, {}}); }
};

TEST(CubitTest, ListenersSeeEveryRealChangeInOrder) {
  PlainCubit cubit;
  std::vector<int> seen;
  auto sub = cubit.listen([&](const CounterState& s) { seen.push_back(s.value); });
  cubit.set(0);  // equal to the initial state, but the first emit still counts
  cubit.set(1);
  cubit.set(1);  // equal: skipped
  cubit.set(2);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(cubit.state().value, 2);

  sub.cancel();
  cubit.set(3);
  EXPECT_EQ(seen.size(), 3u);
}

TEST(CubitTest, PlainCubitRefusesToEmitAfterClose) {
  PlainCubit cubit;
  cubit.close();
  EXPECT_THROW(cubit.set(1), StateError);
}

TEST(CubitTest, ContextBoundListenerEndsWithItsWidget) {
  PlainCubit cubit;
  int calls = 0;
  {
    // The owner dies at the end of this block, so set(1) is counted and set(2) is not.
    QWidget owner;
    cubit.listen(&owner, [&](const CounterState&) { ++calls; });
    cubit.set(1);
  }
  cubit.set(2);
  EXPECT_EQ(calls, 1);
}

TEST(CubitTest, SubscriptionMayOutliveTheCubit) {
  Subscription sub;
  {
    PlainCubit cubit;
    sub = cubit.listen([](const CounterState&) {});
  }
  sub.cancel();  // must not touch the destroyed cubit
  SUCCEED();
}

TEST(SafeEmitMixinTest, LateResultsAfterCloseChangeNothing) {
  SafeCubit cubit;
  int calls = 0;
  auto sub = cubit.listen([&](const CounterState&) { ++calls; });
  cubit.set(1);
  // A pending asynchronous result that lands after the page was left.
  QTimer::singleShot(0, [&] { cubit.set(5); });
  // Closing comes before processEvents() runs the queued set(5), so the state keeps the 1 emitted
  // earlier.
  cubit.close();
  testing::processEvents();
  EXPECT_NO_THROW(cubit.set(6));
  EXPECT_EQ(cubit.state().value, 1);
  EXPECT_EQ(calls, 1);
}

TEST(SafeEmitMixinTest, ListenerClosingMidEmitStopsFurtherDelivery) {
  SafeCubit cubit;
  std::vector<int> seen;
  auto a = cubit.listen([&](const CounterState& s) {
    seen.push_back(s.value);
    cubit.close();
  });
  // The offset marks this listener: had set(1) still reached it after the first one closed the
  // cubit, seen would also hold 101.
  auto b = cubit.listen([&](const CounterState& s) { seen.push_back(100 + s.value); });
  cubit.set(1);
  cubit.set(2);
  EXPECT_EQ(seen, std::vector<int>{1});
}

}  // namespace
}  // namespace quorvi
