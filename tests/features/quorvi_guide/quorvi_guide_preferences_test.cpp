/*
 * Checks the preferences that sit between the guide and a QSettings store, using a throwaway ini
 * file. The tests put values on the file first, build the object over a QSettings, call load() and
 * then look at what it holds in memory. They cover a missing file, values out of range or of the
 * wrong type, changes written through by the setters, and a store that cannot be written. The rule
 * behind them is that memory leads: a setter takes effect at once, and its return value only tells
 * whether the write worked.
 */
#include "features/quorvi_guide/presentation/quorvi_guide_preferences.h"

#include "test_support.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

class QuorviGuidePreferencesTest : public ::testing::Test {
protected:
  [[nodiscard]] QString iniPath() const { return folder.path() + QStringLiteral("/guide.ini"); }
  // Adds to the file rather than replacing it: keys missing from `values` keep what an earlier
  // call stored.
  void store(const std::map<QString, QVariant>& values) const {
    QSettings file(iniPath(), QSettings::IniFormat);
    for (const auto& [key, value] : values) file.setValue(key, value);
    file.sync();
  }
  // Reads through a QSettings of its own, not the one the preferences hold. A key that is not
  // there comes back as an invalid QVariant.
  [[nodiscard]] QVariant onFile(const char* key) const {
    QSettings file(iniPath(), QSettings::IniFormat);
    return file.value(QLatin1String(key));
  }
  testing::TempDir folder;
};

TEST_F(QuorviGuidePreferencesTest, AnEmptyStoreGivesTheDefaults) {
  QSettings settings(iniPath(), QSettings::IniFormat);
  QuorviGuidePreferences prefs(settings);
  prefs.load();
  // Finding nothing still counts as loaded.
  EXPECT_TRUE(prefs.isLoaded());
  EXPECT_TRUE(prefs.enabled());
  EXPECT_EQ(prefs.position(), QPointF(0.0, 0.72));
  EXPECT_FALSE(prefs.introSeen());
}

TEST_F(QuorviGuidePreferencesTest, StoredValuesAreReadOnceAndClamped) {
  struct Case {
    std::map<QString, QVariant> stored;
    bool enabled;
    QPointF position;
    bool introSeen;
  };
  // In the first case both coordinates leave the range 0 to 1 and are pulled to its nearest end:
  // 1.7 becomes 1.0 and -0.2 becomes 0.0.
  const Case cases[] = {
      {{{"quorviGuide.enabled", false}, {"quorviGuide.x", 1.7}, {"quorviGuide.y", -0.2}, {"quorviGuide.introSeen", true}},
       false, QPointF(1.0, 0.0), true},
      {{{"quorviGuide.x", 0.4}}, true, QPointF(0.0, 0.72), false},  // x without y: default place
      {{{"quorviGuide.y", 0.1}}, true, QPointF(0.0, 0.72), false},
      {{{"quorviGuide.x", 0.25}, {"quorviGuide.y", 0.5}}, true, QPointF(0.25, 0.5), false},
      // A value of another type stops the read: what follows keeps its default.
      {{{"quorviGuide.enabled", false}, {"quorviGuide.x", "left"}, {"quorviGuide.y", 0.5}, {"quorviGuide.introSeen", true}},
       false, QPointF(0.0, 0.72), false},
      {{{"quorviGuide.enabled", "maybe"}, {"quorviGuide.introSeen", true}}, true, QPointF(0.0, 0.72), false},
  };
  for (const Case& c : cases) {
    // Without this the last case's keys would leak in: the second case stores only x, and a y left
    // over from the first would complete the pair.
    QFile::remove(iniPath());
    store(c.stored);
    QSettings settings(iniPath(), QSettings::IniFormat);
    QuorviGuidePreferences prefs(settings);
    prefs.load();
    EXPECT_EQ(prefs.enabled(), c.enabled);
    EXPECT_EQ(prefs.position(), c.position);
    EXPECT_EQ(prefs.introSeen(), c.introSeen);
    // Later loads read nothing again.
    store({{"quorviGuide.enabled", !c.enabled}});
    prefs.load();
    // The file now holds the opposite value, so a load that read it again would flip this.
    EXPECT_EQ(prefs.enabled(), c.enabled);
  }
}

TEST_F(QuorviGuidePreferencesTest, SettersChangeAtOnceAndWriteThrough) {
  QSettings settings(iniPath(), QSettings::IniFormat);
  QuorviGuidePreferences prefs(settings);
  prefs.load();
  // The spies start after load(), so only the setters' signals are counted.
  QSignalSpy enabledSpy(&prefs, &QuorviGuidePreferences::enabledChanged);
  QSignalSpy positionSpy(&prefs, &QuorviGuidePreferences::positionChanged);
  EXPECT_TRUE(prefs.setEnabled(false));
  // One call stores two keys, x and y, but announces a single change.
  EXPECT_TRUE(prefs.setPosition(QPointF(1.0, 0.3)));
  EXPECT_TRUE(prefs.markIntroSeen());
  EXPECT_EQ(enabledSpy.count(), 1);
  EXPECT_EQ(positionSpy.count(), 1);
  EXPECT_EQ(onFile("quorviGuide.enabled").toBool(), false);
  EXPECT_DOUBLE_EQ(onFile("quorviGuide.x").toDouble(), 1.0);
  EXPECT_DOUBLE_EQ(onFile("quorviGuide.y").toDouble(), 0.3);
  EXPECT_EQ(onFile("quorviGuide.introSeen").toBool(), true);

  // A restart reads what was written.
  QSettings again(iniPath(), QSettings::IniFormat);
  QuorviGuidePreferences next(again);
  next.load();
  EXPECT_FALSE(next.enabled());
  EXPECT_EQ(next.position(), QPointF(1.0, 0.3));
  EXPECT_TRUE(next.introSeen());
}

TEST_F(QuorviGuidePreferencesTest, AFailingStoreKeepsTheValuesInMemory) {
  // The store's folder is a plain file: nothing can be read or written.
  const QString blocker = folder.path() + QStringLiteral("/blocker");
  {
    // The inner scope closes the file before its path is used as if it were a folder.
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  QSettings settings(blocker + QStringLiteral("/guide.ini"), QSettings::IniFormat);
  QuorviGuidePreferences prefs(settings);
  prefs.load();
  EXPECT_TRUE(prefs.isLoaded());
  EXPECT_TRUE(prefs.enabled());
  QSignalSpy enabledSpy(&prefs, &QuorviGuidePreferences::enabledChanged);
  // False reports the failed write alone; the new value and its signal come all the same.
  EXPECT_FALSE(prefs.setEnabled(false));
  EXPECT_FALSE(prefs.enabled());
  EXPECT_EQ(enabledSpy.count(), 1);
  EXPECT_FALSE(prefs.setPosition(QPointF(1.0, 0.5)));
  EXPECT_EQ(prefs.position(), QPointF(1.0, 0.5));
  EXPECT_FALSE(prefs.markIntroSeen());
  EXPECT_TRUE(prefs.introSeen());
}

}  // namespace
}  // namespace quorvi
