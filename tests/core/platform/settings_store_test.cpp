/*
 * Checks how the settings file is opened and written: a missing file gives an empty store, a
 * damaged one is set aside and replaced, and a path that cannot be used throws
 * SettingsStoreUnavailable. The tests plant bytes or an obstacle at a path in a temporary folder,
 * open it, and then write through writeSettings, whose result must speak for that one write. The
 * last test turns to the store shared by the whole process, which needs QSettings pointed at the
 * temporary folder before it is first opened.
 */
#include "core/platform/settings_store.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

void writeSettingsTestFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The wildcard leaves the end of the name open, and a folder that does not exist gives an empty
// list.
QStringList settingsFilesSetAside(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files);
}

TEST(SettingsStoreTest, OpeningChecksTheFileFirst) {
  struct Case {
    const char* name;
    std::function<void(const QString& file)> prepare;
    // When false, opening must throw, and the two fields below are not looked at.
    bool opens;
    bool movedAside;
    QStringList keys;
  };
  // The section header lacks its closing bracket, which QSettings reports as a format error.
  const QByteArray corrupt = "[General\nhasCompletedOnboarding=true\n";
  const Case cases[] = {
      {"missing folder", [](const QString&) {}, true, false, {}},
      {"valid", [](const QString& f) { writeSettingsTestFile(f, "[General]\nthemeMode=dark\n"); }, true, false,
       {"themeMode"}},
      {"corrupt", [&](const QString& f) { writeSettingsTestFile(f, corrupt); }, true, true, {}},
      {"binary junk",
       [](const QString& f) {
         // The length is passed on explicitly because the first byte is zero: read as a C string,
         // the array would be empty. The 1 taken off is the literal's own terminator.
         static const char junk[] = "\x00\xff\xfe[[[\n=\n\x01";
         writeSettingsTestFile(f, QByteArray(junk, sizeof(junk) - 1));
       }, true, true,
       {}},
      {"unreadable", [](const QString& f) { QDir().mkpath(f); }, false, false, {}},
      {"folder cannot be made",
       [](const QString& f) {
         // A file where the store's folder should be.
         writeSettingsTestFile(QFileInfo(QFileInfo(f).absolutePath()).absolutePath() + "/Quorvi", "x");
       },
       false, false, {}},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that a file set aside in one is not counted in the next.
    testing::TempDir dir;
    const QString folder = dir.filePath(QStringLiteral("config/Quorvi"));
    const QString file = folder + QStringLiteral("/Quorvi.ini");
    c.prepare(file);
    if (!c.opens) {
      EXPECT_THROW((void)openCheckedSettings(file), SettingsStoreUnavailable) << c.name;
      continue;
    }
    std::unique_ptr<QSettings> store = openCheckedSettings(file);
    EXPECT_EQ(store->status(), QSettings::NoError) << c.name;
    EXPECT_EQ(store->allKeys(), c.keys) << c.name;
    EXPECT_EQ(settingsFilesSetAside(folder).size(), c.movedAside ? 1 : 0) << c.name;
    // Compared as std::string, since == on two char pointers would compare addresses.
    if (c.movedAside && c.name == std::string("corrupt")) {
      QFile kept(folder + u'/' + settingsFilesSetAside(folder).first());
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
      EXPECT_EQ(kept.readAll(), corrupt) << "the damaged file is kept as it was";
    }
    EXPECT_TRUE(writeSettings(*store, [](QSettings& w) { w.setValue(QStringLiteral("hasCompletedOnboarding"), true); }))
        << c.name;
    QSettings reread(file, QSettings::IniFormat);
    EXPECT_TRUE(reread.value(QStringLiteral("hasCompletedOnboarding")).toBool()) << c.name;
  }
}

// A store's status() keeps its first error; each write is judged alone.
TEST(SettingsStoreTest, EachWriteIsJudgedByItsOwnResult) {
  testing::TempDir dir;
  const QString file = dir.filePath(QStringLiteral("settings.ini"));
  writeSettingsTestFile(file, "[General\nthemeMode=dark\n");
  // Opened directly, not through openCheckedSettings, so the damaged file stays in place and the
  // store starts with an error.
  QSettings store(file, QSettings::IniFormat);
  (void)store.allKeys();
  ASSERT_EQ(store.status(), QSettings::FormatError);
  // status() still holds the FormatError from loading, so a result taken from it would call both
  // of these good writes failed.
  EXPECT_TRUE(writeSettings(store, [](QSettings& w) { w.setValue(QStringLiteral("a"), 1); }));
  EXPECT_TRUE(writeSettings(store, [](QSettings& w) { w.setValue(QStringLiteral("b"), 2); }));
  EXPECT_EQ(store.value(QStringLiteral("b")).toInt(), 2) << "the store sees what was written";

  // A file where the folder should be: that write fails, the next one,
  // once the folder is there, does not.
  const QString blocked = dir.filePath(QStringLiteral("blocker/settings.ini"));
  writeSettingsTestFile(dir.filePath(QStringLiteral("blocker")), "x");
  QSettings blockedStore(blocked, QSettings::IniFormat);
  EXPECT_FALSE(writeSettings(blockedStore, [](QSettings& w) { w.setValue(QStringLiteral("a"), 1); }));
  ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("blocker"))));
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("blocker"))));
  // The same store object as in the failed write, whose error must not carry over to this one.
  EXPECT_TRUE(writeSettings(blockedStore, [](QSettings& w) { w.setValue(QStringLiteral("a"), 1); }));
}

TEST(SettingsStoreTest, TheProcessStoreFailsWhileUnreadableAndOpensOnTheNextTry) {
  testing::TempDir dir;
  // Must come before the process store is first used, because setPath does not affect QSettings
  // objects that already exist.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
  const QString file = dir.filePath(QStringLiteral("Quorvi/Quorvi.ini"));
  // A folder at the file's own path is what makes the store unreadable.
  ASSERT_TRUE(QDir().mkpath(file));
  EXPECT_THROW((void)openSettingsStore(), SettingsStoreUnavailable);
  // After the failed open this still returns a store, and a write to it reports false.
  QSettings& unreadable = settingsStore();
  EXPECT_FALSE(writeSettings(unreadable, [](QSettings& w) { w.setValue(QStringLiteral("a"), 1); }));

  ASSERT_TRUE(QDir(file).removeRecursively());
  writeSettingsTestFile(file, "[General]\nhasCompletedOnboarding=true\n");
  // The earlier failure is not remembered: this call looks at the file again and finds the valid
  // one.
  QSettings& store = openSettingsStore();
  EXPECT_TRUE(store.value(QStringLiteral("hasCompletedOnboarding")).toBool());
  EXPECT_EQ(&settingsStore(), &store);
  EXPECT_EQ(&openSettingsStore(), &store) << "an opened store is opened once";
}

}  // namespace
}  // namespace quorvi
