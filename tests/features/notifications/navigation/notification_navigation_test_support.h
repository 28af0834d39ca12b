/*
 * Replaces the surroundings of the coordinator with recorded, steerable ones. A tap given to the
 * coordinator comes back through the callbacks built in dependencies(), which note each call and
 * answer from the rig's flags, and ends in go() on the fake navigator. Tests change flags or
 * location, call settle() and then read the lists.
 */
#pragma once

// A navigator whose location the test moves, and a coordinator over it with
// a controlled clock, readiness and resolver, its log and reports recorded.
#include "core/di/revision_notifier.h"
#include "core/router/route_state.h"
#include "features/notifications/navigation/notification_navigation_coordinator.h"
#include "features/notifications/navigation/notification_navigator.h"

#include "test_support.h"

#include <QPromise>
#include <QStringList>

#include <deque>
#include <memory>

namespace quorvi::testing {

class FakeNotificationNavigator final : public NotificationNavigator {
public:
  explicit FakeNotificationNavigator(std::optional<QString> at) : location(std::move(at)) {}

  std::optional<QString> currentLocation() const override { return location; }
  // Keeps one listener at a time. The subscription clears it through a pointer to this object, so
  // the navigator has to outlive the subscription.
  Subscription listenLocationChanges(std::function<void()> listener) override {
    listener_ = std::move(listener);
    return Subscription([this] { listener_ = nullptr; });
  }
  // Updates the location without calling the listener, unlike moveTo(). The full target stays in
  // `went`, while the location gets only what locationPath() returns.
  void go(const QString& to, std::any extra) override {
    went << to;
    extras.push_back(std::move(extra));
    location = locationPath(to);
  }
  /// The user (or start-up) moves to `path`.
  void moveTo(const QString& path) {
    location = path;
    if (listener_) listener_();
  }

  std::optional<QString> location;
  QStringList went;
  std::vector<std::any> extras;

private:
  std::function<void()> listener_;
};

struct CoordinatorRig {
  CoordinatorRig() : navigator(std::make_shared<FakeNotificationNavigator>(QStringLiteral("/dashboard"))) {}

  // The callbacks read the flags when called, so a test may change them after the coordinator
  // exists. They capture this rig, which must stay in place while they are in use.
  NotificationNavigationCoordinator::Dependencies dependencies() {
    NotificationNavigationCoordinator::Dependencies deps;
    deps.resolve = [this](const NotificationTarget& target) {
      resolved << target.toString();
      if (holdResolves) {
        auto promise = std::make_shared<QPromise<NotificationDestination>>();
        promise->start();
        // The promise is kept here and its future returned unfinished, so the navigation stops at
        // this point until the test ends it.
        held.push_back({promise, target});
        return promise->future();
      }
      return QtFuture::makeReadyFuture(NotificationDestination{notificationFallbackRoute(target.target), {}, {}});
    };
    deps.isAccountReady = [this] { return accountReady; };
    deps.openExternal = [this](const QUrl& url) {
      opened << url;
      return openResult;
    };
    deps.readiness = &readiness;
    deps.clock = clock.fn();
    deps.log = [this](const QString& line) { logs << line; };
    deps.reportError = [this](const QString& error) { reports << error; };
    return deps;
  }

  /// Lets the work chain run.
  void settle() { processEvents(5); }

  /// Ends the oldest held lookup with `destination`.
  void finishOldestLookup(const QString& location) {
    // Needs at least one held lookup. The entry is removed before it finishes, so a lookup started
    // while settling becomes the new front.
    auto [promise, target] = held.front();
    held.pop_front();
    promise->addResult(NotificationDestination{location, {}, {}});
    promise->finish();
    settle();
  }

  [[nodiscard]] bool logged(const QString& line) const { return logs.contains(line); }

  FixedClock clock{QDateTime(QDate(2025, 4, 24), QTime(10, 0))};
  RevisionNotifier readiness;
  bool accountReady = true;
  bool openResult = true;
  bool holdResolves = false;
  QStringList logs;
  QStringList reports;
  QStringList resolved;
  QList<QUrl> opened;
  std::deque<std::pair<std::shared_ptr<QPromise<NotificationDestination>>, NotificationTarget>> held;
  std::shared_ptr<FakeNotificationNavigator> navigator;
  // Declared last because its initialiser calls dependencies(), which uses the members above. It
  // is also destroyed first, while they still exist.
  NotificationNavigationCoordinator coordinator{dependencies()};
};

}  // namespace quorvi::testing
