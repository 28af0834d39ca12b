#include "core/platform/system_color_scheme.h"

#include "fake_desktop_portal.h"
#include "private_session_bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using Preference = SystemColorScheme::Preference;

template <class Pred>
bool schemeWaitFor(Pred pred, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!pred() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return pred();
}

const QString kClientConnection = u"system-color-scheme-client"_s;

// A private bus of the test's own, with the client's connection to it; the
// portal, when a test has one, is a fake that speaks the Settings interface.
class SystemColorSchemeTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!bus.isRunning()) {
      if (qEnvironmentVariable("CI") == u"true"_s) GTEST_FAIL() << "dbus-daemon did not start and CI=true";
      GTEST_SKIP() << "no session bus (dbus-daemon did not start); the portal path is not tested";
    }
  }
  void TearDown() override {
    scheme.reset();
    portal.reset();
    QDBusConnection::disconnectFromBus(kClientConnection);
  }

  void startPortal(const QVariant& colorScheme, testing::FakeDesktopPortal::Options options = {}) {
    portal = std::make_unique<testing::FakeDesktopPortal>(bus.address(), colorScheme, options);
    ASSERT_TRUE(portal->isRegistered());
  }
  SystemColorScheme& follow(bool paletteDark) {
    scheme = std::make_unique<SystemColorScheme>(QDBusConnection::connectToBus(bus.address(), kClientConnection),
                                                 paletteDark);
    return *scheme;
  }

  testing::PrivateSessionBus bus;
  std::unique_ptr<testing::FakeDesktopPortal> portal;
  std::unique_ptr<SystemColorScheme> scheme;
};

TEST_F(SystemColorSchemeTest, ReadsThePortalsSettingAtStart) {
  struct Case {
    const char* name;
    bool readOne;  // false: a portal before ReadOne, whose Read wraps twice
    uint value;
    bool paletteDark;
    bool dark;
  } cases[] = {
      {"dark", true, 1, false, true},
      {"light over a dark palette", true, 2, true, false},
      {"dark through Read", false, 1, false, true},
      {"light through Read", false, 2, true, false},
      {"no preference: the palette, light", true, 0, false, false},
      {"no preference: the palette, dark", false, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startPortal(QVariant::fromValue(c.value), {.readOne = c.readOne});
    // Known at once: the first look needs no change.
    const SystemColorScheme& s = follow(c.paletteDark);
    EXPECT_EQ(s.prefersDark(), c.dark);
    EXPECT_EQ(s.portalPreference(), std::optional(Preference(c.value)));
    EXPECT_EQ(portal->readOneCalls(), c.readOne ? 1 : 0);
    EXPECT_EQ(portal->readCalls(), c.readOne ? 0 : 1);
    TearDown();
  }
}

TEST_F(SystemColorSchemeTest, FollowsTheSettingWhileTheAppRuns) {
  startPortal(QVariant::fromValue(2u));
  SystemColorScheme& s = follow(false);
  ASSERT_FALSE(s.prefersDark());
  QSignalSpy changed(&s, &SystemColorScheme::changed);

  // Another setting, or another namespace's key of that name, is not the look.
  portal->changeSetting(u"org.freedesktop.appearance"_s, u"accent-color"_s, QVariant::fromValue(1u));
  portal->changeSetting(u"org.gnome.desktop.interface"_s, u"color-scheme"_s, QVariant::fromValue(1u));
  portal->changeColorScheme(QVariant::fromValue(1u));
  ASSERT_TRUE(schemeWaitFor([&] { return changed.count() >= 1; }));
  EXPECT_TRUE(s.prefersDark());
  // The same value again is no change; "no preference" is the palette's light.
  portal->changeColorScheme(QVariant::fromValue(1u));
  portal->changeColorScheme(QVariant::fromValue(0u));
  ASSERT_TRUE(schemeWaitFor([&] { return changed.count() >= 2; }));
  EXPECT_FALSE(s.prefersDark());
  EXPECT_EQ(s.portalPreference(), std::optional(Preference::none));
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(SystemColorSchemeTest, WithoutAPortalThePaletteDecides) {
  for (const bool paletteDark : {false, true}) {
    SCOPED_TRACE(paletteDark ? "dark palette" : "light palette");
    // On the bus, nobody owns the portal's name.
    const SystemColorScheme& onBus = follow(paletteDark);
    EXPECT_EQ(onBus.prefersDark(), paletteDark);
    EXPECT_EQ(onBus.portalPreference(), std::nullopt);
    // No bus at all.
    const SystemColorScheme offBus(paletteDark);
    EXPECT_EQ(offBus.prefersDark(), paletteDark);
    EXPECT_EQ(offBus.portalPreference(), std::nullopt);
    TearDown();
  }
  // A portal without the setting.
  startPortal(QVariant());
  EXPECT_TRUE(follow(true).prefersDark());
  EXPECT_EQ(scheme->portalPreference(), std::nullopt);
}

TEST_F(SystemColorSchemeTest, IgnoresAValueThatIsNotAColorScheme) {
  // Read as a number, each of these would say dark.
  const QVariant malformed[] = {QVariant::fromValue(1), QVariant(u"1"_s), QVariant(true), QVariant(1.0),
                                QVariant::fromValue(qulonglong(1))};
  // At start: the palette's look, no answer taken.
  startPortal(u"1"_s);
  EXPECT_FALSE(follow(false).prefersDark());
  EXPECT_EQ(scheme->portalPreference(), std::nullopt);
  TearDown();

  startPortal(QVariant::fromValue(2u));
  SystemColorScheme& s = follow(false);
  QSignalSpy changed(&s, &SystemColorScheme::changed);
  // Each followed by light again: a value taken would show as a change there.
  for (const QVariant& value : malformed) {
    portal->changeColorScheme(value);
    portal->changeColorScheme(QVariant::fromValue(2u));
  }
  portal->changeColorScheme(QVariant::fromValue(1u));
  ASSERT_TRUE(schemeWaitFor([&] { return changed.count() >= 1; }));
  EXPECT_TRUE(s.prefersDark());
  EXPECT_EQ(changed.count(), 1) << "only the last, well-formed value changed the look";
  // A number the interface does not define counts as no preference.
  portal->changeColorScheme(QVariant::fromValue(7u));
  ASSERT_TRUE(schemeWaitFor([&] { return changed.count() >= 2; }));
  EXPECT_FALSE(s.prefersDark());
  EXPECT_EQ(s.portalPreference(), std::optional(Preference::none));
}

// A portal slower than the start's limit: the start goes on with the
// palette's look, and the answer, when it comes, changes it.
TEST_F(SystemColorSchemeTest, APortalSlowerThanTheStartAnswersLater) {
  const int answerDelayMs = 8 * SystemColorScheme::kStartReadLimitMs;
  startPortal(QVariant::fromValue(1u), {.readOne = true, .answerDelayMs = answerDelayMs});
  QElapsedTimer started;
  started.start();
  SystemColorScheme& s = follow(false);
  EXPECT_LT(started.elapsed(), answerDelayMs) << "the start did not wait for the answer";
  EXPECT_FALSE(s.prefersDark());
  EXPECT_EQ(s.portalPreference(), std::nullopt);
  QSignalSpy changed(&s, &SystemColorScheme::changed);
  ASSERT_TRUE(schemeWaitFor([&] { return changed.count() == 1; }));
  EXPECT_TRUE(s.prefersDark());
}

}  // namespace
}  // namespace quorvi
