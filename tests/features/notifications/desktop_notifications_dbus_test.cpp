/*
 * Exercises the desktop notification service against a fake server on a private session bus, so a
 * real desktop plays no part. One notice is shown, replaced, acted on and cancelled in turn, and
 * the later steps depend on the server id recorded from the first.
 */
#include "core/platform/desktop_local_notifications.h"

#include "fake_notification_server.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Pumps the event loop until the predicate holds or the limit passes. The predicate is asked once
// more at the end, so a condition met during the last pass still counts.
template <class Pred>
bool dbusWaitFor(Pred pred, int ms = 3000) {
  QElapsedTimer t;
  t.start();
  while (!pred() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return pred();
}

TEST(DesktopLocalNotificationsTest, SpeaksTheNotificationProtocolOverDBus) {
  testing::PrivateSessionBus bus;
  ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
  testing::FakeNotificationServer server(bus.address());
  ASSERT_TRUE(server.isRegistered());

  DesktopLocalNotifications notifications;
  notifications.initialize().waitForFinished();
  // The callback captures both lists by reference, so they are declared before the subscription
  // and outlive it.
  QList<std::pair<QString, QString>> taps;
  QList<int> tappedIds;
  const auto subscription = notifications.listenActions([&](int id, const QString& payload, const QString& action) {
    tappedIds.append(id);
    taps.append({payload, action});
  });

  LocalNotification n{42, u"Algebra lesson started"_s, u"now"_s, u"s-1|Algebra"_s};
  n.actions = {{u"attend"_s, u"Take attendance"_s}};
  n.urgency = LocalNotificationUrgency::critical;
  n.sound = false;
  notifications.show(n);
  ASSERT_TRUE(dbusWaitFor([&] { return server.notices().size() == 1; }));
  const auto first = server.notices()[0];
  EXPECT_EQ(first.summary, u"Algebra lesson started"_s);
  // Actions travel as a flat list of key and label pairs. The single action given becomes four
  // entries, because a "default" pair labelled with the title comes first.
  EXPECT_EQ(first.actions, (QStringList{u"default"_s, u"Algebra lesson started"_s, u"attend"_s, u"Take attendance"_s}));
  EXPECT_EQ(first.hints.value(u"urgency"_s).toInt(), 2);
  EXPECT_TRUE(first.hints.value(u"suppress-sound"_s).toBool());

  // The same id again replaces the notice on screen.
  n.body = u"again"_s;
  notifications.show(n);
  ASSERT_TRUE(dbusWaitFor([&] { return server.notices().size() == 2; }));
  EXPECT_EQ(server.notices()[1].replacesId, first.serverId);

  // A tapped button brings its id with the notice's id and payload.
  server.invokeAction(first.serverId, u"attend"_s);
  ASSERT_TRUE(dbusWaitFor([&] { return !taps.isEmpty(); }));
  EXPECT_EQ(taps[0], (std::pair{u"s-1|Algebra"_s, u"attend"_s}));
  EXPECT_EQ(tappedIds[0], 42);

  // Cancelling closes the shown notice.
  notifications.cancel(42);
  ASSERT_TRUE(dbusWaitFor([&] { return server.closed().size() == 1; }));
  EXPECT_EQ(server.closed()[0], first.serverId);
}

}  // namespace
}  // namespace quorvi
