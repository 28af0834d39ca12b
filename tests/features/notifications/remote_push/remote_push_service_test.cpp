/*
 * Drives the remote push service through a fake platform whose set-up stays open until the test
 * finishes it, which makes the time in between observable. A start goes through the use case and
 * the repository to the service, which calls the platform and then keeps the streams it gets back.
 * Unregistering ends those streams, and the fake writes down their names in order. The last test
 * uses the desktop platform instead, which completes by itself and opens no streams.
 */
#include "features/notifications/navigation/notification_navigation_coordinator.h"
#include "features/notifications/remote_push/remote_push_service.h"

#include "backend_peer.h"

#include <gtest/gtest.h>

#include <QPromise>

namespace quorvi {
namespace {

// A platform whose set-up finishes when the test says so, opening three
// streams that record when they are ended.
class HeldRemotePushPlatform final : public RemotePushPlatform {
public:
  // Each call makes a new promise, so finish() settles the latest set-up only. The tap handler is
  // kept at once, before the set-up is done.
  QFuture<RemotePushSubscriptions> setUp(TapHandler onTap) override {
    ++setUps;
    tap = std::move(onTap);
    promise = std::make_shared<QPromise<RemotePushSubscriptions>>();
    promise->start();
    return promise->future();
  }
  // Needs a setUp() before it, as there is no promise until then.
  void finish() {
    RemotePushSubscriptions opened;
    const auto stream = [this](const char* name) {
      // Captures the name by value because the callback runs long after this helper has returned;
      // the names are string literals, so the pointers stay valid.
      return RemotePushSubscription{[this, name] {
        ended.append(QString::fromLatin1(name));
        return QtFuture::makeReadyFuture();
      }};
    };
    opened.foregroundMessages = stream("foreground");
    opened.openedMessages = stream("opened");
    opened.tokenRefresh = stream("token");
    // The result goes in before finish(), since a finished promise takes no more results.
    promise->addResult(std::move(opened));
    promise->finish();
  }

  int setUps = 0;
  TapHandler tap;
  std::shared_ptr<QPromise<RemotePushSubscriptions>> promise;
  QStringList ended;
};

struct OpenedTap {
  QVariantMap data;
  std::optional<QString> messageId;
  NotificationTapSource source;
};

class RemotePushServiceTest : public ::testing::Test {
protected:
  // The service shares the platform with the fixture, so the test can still finish set-ups and
  // send taps. Taps that get through are collected in the fixture, which has to outlive the
  // service.
  RemotePushService makeService() {
    RemotePushService::Dependencies deps;
    deps.platform = platform;
    deps.openThroughCoordinator = [this](const QVariantMap& data, const std::optional<QString>& id,
                                         NotificationTapSource source) { opened.push_back({data, id, source}); };
    return RemotePushService(std::move(deps));
  }

  std::shared_ptr<HeldRemotePushPlatform> platform = std::make_shared<HeldRemotePushPlatform>();
  std::vector<OpenedTap> opened;
};

TEST_F(RemotePushServiceTest, ConcurrentStartsShareOneSetUp) {
  RemotePushService service = makeService();
  RemotePushRepositoryImpl repository(service);
  StartRemotePush start(repository);
  const QFuture<void> first = start.call();
  const QFuture<void> second = start.call();
  // The second start came while the first was still open, so it joins that set-up and the platform
  // is asked once. Both futures then finish together.
  EXPECT_EQ(platform->setUps, 1);
  EXPECT_TRUE(service.isSettingUp());
  platform->finish();
  ASSERT_TRUE(testing::waitForFuture(first));
  ASSERT_TRUE(testing::waitForFuture(second));
  EXPECT_FALSE(service.isSettingUp());
  EXPECT_EQ(service.subscriptionCount(), 3);
  // A later start is a new set-up.
  (void)start.call();
  // Joining applies only while a set-up is running. This second one is left unfinished; the count
  // alone is checked.
  EXPECT_EQ(platform->setUps, 2);
}

TEST_F(RemotePushServiceTest, UnregisterEndsEveryStreamInTurn) {
  RemotePushService service = makeService();
  RemotePushRepositoryImpl repository(service);
  const QFuture<void> started = service.initialize();
  platform->finish();
  ASSERT_TRUE(testing::waitForFuture(started));
  const QFuture<void> stopped = UnregisterRemotePush(repository).call();
  ASSERT_TRUE(testing::waitForFuture(stopped));
  // The order matters as well as the names: the streams end as foreground, opened, token.
  EXPECT_EQ(platform->ended, (QStringList{"foreground", "opened", "token"}));
  EXPECT_EQ(service.subscriptionCount(), 0);
  // Nothing is open any more: a second unregister ends nothing.
  ASSERT_TRUE(testing::waitForFuture(service.unregister()));
  EXPECT_EQ(platform->ended.size(), 3);
}

TEST_F(RemotePushServiceTest, TappedNoticeGoesToTheCoordinator) {
  RemotePushService service = makeService();
  (void)service.initialize();
  // The set-up has not been finished here, so a tap that arrives early must still reach the
  // coordinator, with its message id, data and source unchanged.
  platform->tap({QStringLiteral("m-1"), {{"target", "group"}, {"id", "g1"}}}, NotificationTapSource::background);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].messageId, "m-1");
  EXPECT_EQ(opened[0].data.value("id").toString(), "g1");
  EXPECT_EQ(opened[0].source, NotificationTapSource::background);
}

TEST(DesktopRemotePushPlatformTest, SetUpCompletesAtOnceWithoutStreams) {
  RemotePushService service(RemotePushService::Dependencies{.platform = std::make_shared<DesktopRemotePushPlatform>(),
                                                            .openThroughCoordinator = [](auto&&...) {}});
  // Nobody finishes this set-up by hand, so the wait passes only if the desktop platform completes
  // it. Unregistering with no streams has to complete too.
  const QFuture<void> started = service.initialize();
  ASSERT_TRUE(testing::waitForFuture(started));
  EXPECT_EQ(service.subscriptionCount(), 0);
  ASSERT_TRUE(testing::waitForFuture(service.unregister()));
}

}  // namespace
}  // namespace quorvi
