/*
 * Checks how the card's settings travel to and from the settings store, and how a chosen logo is
 * copied into the documents folder. The settings tests share one store per process, so each starts
 * by emptying it; a test then puts raw values under string keys and loads them, or saves a struct
 * and reads the keys back by name. The logo test uses no store: it redirects the documents folder
 * and fixes the clock, so the copy's full path is known beforehand.
 */
#include "features/settings/data/services/card_logo_storage.h"
#include "features/student_id_card/data/card_settings_service.h"

#include "core/platform/app_directories.h"
#include "core/platform/settings_store.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

class CardSettingsServiceTest : public ::testing::Test {
protected:
  // The order matters: setPath does not affect QSettings objects that already exist, so the folder
  // must be set before the first store() call.
  void SetUp() override {
    // Static, because the store keeps its file in this folder for the whole process; a folder per
    // test would vanish under it.
    static TempDir folder;
    static const bool pointed = [] {
      QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
      return true;
    }();
    (void)pointed;
    // The store is opened once per process: its file is wherever it first opened.
    iniFile = store().fileName();
    // A key left by the previous test would pass for a stored value, so memory and file are both
    // emptied.
    store().clear();
    store().sync();
  }
  static QSettings& store() { return settingsStore(); }
  /// The store as a fresh reader of the file sees it.
  [[nodiscard]] QVariant onFile(const char* key) const {
    QSettings file(iniFile, QSettings::IniFormat);
    return file.value(QLatin1String(key));
  }
  // Stores a raw value without going through save(), so a test can plant older or malformed data;
  // sync() writes it out at once.
  void put(const char* key, const QVariant& value) {
    store().setValue(QLatin1String(key), value);
    store().sync();
  }

  QString iniFile;
};

TEST_F(CardSettingsServiceTest, AnEmptyStoreLoadsTheDefaults) {
  // Compares the whole struct first, so a field added later is covered; the checks below pin what
  // the defaults themselves are.
  EXPECT_EQ(CardSettingsService::load(), CardSettings{});
  const CardSettings d = CardSettingsService::load();
  EXPECT_EQ(d.design, CardDesign::horizon);
  EXPECT_EQ(d.language, QStringLiteral("ar"));
  EXPECT_TRUE(d.showPhoto && d.showCode && d.showPhone && d.showGroup && d.showBarcode && d.showParentQr && d.showTeacherQr);
  EXPECT_FALSE(d.accentColor || d.font || d.brandName || d.contactLink || d.logoPath || d.note);
}

TEST_F(CardSettingsServiceTest, LoadReadsEachKeyAsStored) {
  struct Case {
    const char* key;
    QVariant value;
    std::function<bool(const CardSettings&)> check;
  };
  // Language must match exactly ("EN" and " en" fall back to "ar"), while a font name is trimmed
  // but still case-sensitive. Older names map to a current design or font, and the brand text
  // keeps its spaces. The colour may be stored signed: -15823745 + 4294967296 = 4279143551, which
  // is 0xFF0E8C7F.
  const Case cases[] = {
      {"card_language", QStringLiteral("EN"), [](const CardSettings& s) { return s.language == u"ar"; }},
      {"card_language", QStringLiteral(" en"), [](const CardSettings& s) { return s.language == u"ar"; }},
      {"card_language", QStringLiteral("en"), [](const CardSettings& s) { return s.language == u"en"; }},
      {"card_font_v2", QStringLiteral(" tajawal "), [](const CardSettings& s) { return s.font == CardFont::tajawal; }},
      {"card_font_v2", QStringLiteral("Cairo"), [](const CardSettings& s) { return !s.font; }},
      {"card_font_v2", QStringLiteral("thmanyahSans"), [](const CardSettings& s) { return s.font == CardFont::cairo; }},
      {"card_template", QStringLiteral("burgundyAcademic"), [](const CardSettings& s) { return s.design == CardDesign::academy; }},
      {"card_logo_text", QStringLiteral("  Nour  "), [](const CardSettings& s) { return s.brandName == u"  Nour  "; }},
      {"card_show_parent_qr", false, [](const CardSettings& s) { return !s.showParentQr && s.showTeacherQr; }},
      {"card_accent_color", qulonglong(0xFF0E8C7F), [](const CardSettings& s) { return s.accentColor == 0xFF0E8C7Fu; }},
      {"card_accent_color", qlonglong(-15823745), [](const CardSettings& s) { return s.accentColor == 0xFF0E8C7Fu; }},
  };
  for (const Case& c : cases) {
    // Several cases use the same key, and each expects the other fields at their defaults, so
    // nothing may carry over.
    store().clear();
    put(c.key, c.value);
    EXPECT_TRUE(c.check(CardSettingsService::load())) << c.key << " = " << c.value.toString().toStdString();
  }
}

TEST_F(CardSettingsServiceTest, TheOlderWebsiteKeyIsOnlyAFallback) {
  put("card_website", QStringLiteral("https://old.example"));
  CardSettings loaded = CardSettingsService::load();
  EXPECT_EQ(loaded.contactLink, QStringLiteral("https://old.example"));
  // Saving what was loaded moves the value to the newer key and leaves the older one as it was.
  CardSettingsService::save(loaded);
  EXPECT_EQ(onFile("card_contact_link").toString(), QStringLiteral("https://old.example"));
  EXPECT_EQ(onFile("card_website").toString(), QStringLiteral("https://old.example")) << "never written or removed";

  // The contact link is optional, so equality with QString() holds only if it has a value: an
  // empty link counts as an answer and stops the fallback to the older key.
  put("card_contact_link", QString());
  EXPECT_EQ(CardSettingsService::load().contactLink, QString()) << "a present, empty link wins";
}

TEST_F(CardSettingsServiceTest, SaveWritesAllKeysAndRemovesAbsentOnes) {
  CardSettings s;
  s.design = CardDesign::portraitId;
  s.accentColor = 0xFF0E8C7F;
  s.font = CardFont::alexandria;
  s.language = QStringLiteral("en");
  // Gives the optional a value that is empty, which differs from reset(): this one must leave a
  // key behind, the reset below must not.
  s.brandName = QString();
  s.note = QStringLiteral("Line 1\nLine 2");
  s.logoPath = QStringLiteral("/docs/card_logos/card_logo_1.png");
  s.showPhone = false;
  CardSettingsService::save(s);
  EXPECT_EQ(CardSettingsService::load(), s);
  EXPECT_EQ(onFile("card_template").toString(), QStringLiteral("portraitId"));
  EXPECT_EQ(onFile("card_accent_color").toULongLong(), 0xFF0E8C7Full) << "written unsigned";
  EXPECT_EQ(onFile("card_font_v2").toString(), QStringLiteral("alexandria"));
  EXPECT_TRUE(onFile("card_logo_text").isValid()) << "an empty text is stored, not removed";
  EXPECT_EQ(onFile("card_logo_text").toString(), QString());
  EXPECT_FALSE(onFile("card_show_student_phone").toBool());

  // The three keys exist from the save above, so this shows that a save removes the key of an
  // absent value instead of leaving the old one to be loaded again.
  s.accentColor.reset();
  s.font.reset();
  s.brandName.reset();
  CardSettingsService::save(s);
  EXPECT_FALSE(onFile("card_accent_color").isValid());
  EXPECT_FALSE(onFile("card_font_v2").isValid());
  EXPECT_FALSE(onFile("card_logo_text").isValid());
  EXPECT_EQ(CardSettingsService::load(), s);

  // An earlier font key comes back under today's key.
  put("card_font_v2", QStringLiteral("thmanyahSans"));
  CardSettingsService::save(CardSettingsService::load());
  EXPECT_EQ(onFile("card_font_v2").toString(), QStringLiteral("cairo"));
}

TEST_F(CardSettingsServiceTest, AFailedWriteSaysSo) {
  // Makes sure the file exists, or the remove() below would have nothing to delete and fail.
  CardSettingsService::save(CardSettings{});
  // A folder where the file should be: the write cannot reach it.
  ASSERT_TRUE(QFile::remove(iniFile));
  ASSERT_TRUE(QDir().mkpath(iniFile));
  try {
    CardSettingsService::save(CardSettings{});
    ADD_FAILURE() << "the save succeeded";
  } catch (const CardSettingsSaveError& e) {
    EXPECT_STREQ(e.what(), "Failed to save student card settings.");
  }
  // The store is shared by the whole process, so the path is freed again. The last save then shows
  // that a failure does not stick: an exception here would fail the test.
  ASSERT_TRUE(QDir(iniFile).removeRecursively());
  CardSettingsService::save(CardSettings{});
}

TEST(CardLogoStorageTest, CopiesIntoTheDocumentsFolderWithAStamp) {
  TempDir dir;
  ScopedDocumentsPath documents(dir.filePath(QStringLiteral("docs")));
  // The number given here comes back unchanged in the name of each copy, so the full path can be
  // compared.
  CardLogoStorage::setClockForTesting([] { return qint64(1765900000123456); });
  const QString folder = dir.filePath(QStringLiteral("docs/card_logos"));

  try {
    (void)CardLogoStorage::persist(dir.filePath(QStringLiteral("missing.png")));
    ADD_FAILURE() << "a missing file was copied";
  } catch (const std::filesystem::filesystem_error& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Selected card logo does not exist.")));
    // The error carries the source path as well as the text, so a caller can tell which file was
    // missing.
    EXPECT_EQ(QString::fromStdString(e.path1().string()), dir.filePath(QStringLiteral("missing.png")));
  }
  EXPECT_FALSE(QDir(folder).exists()) << "no folder for a missing file";

  // The copy keeps the source's extension, and a source without one gets ".jpg". Both copies carry
  // the same stamp, so only the extension keeps their names apart.
  const std::pair<QString, QString> cases[] = {{QStringLiteral("logo.png"), QStringLiteral("card_logo_1765900000123456.png")},
                                               {QStringLiteral("logo"), QStringLiteral("card_logo_1765900000123456.jpg")}};
  for (const auto& [source, copy] : cases) {
    QFile file(dir.filePath(source));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("logo bytes");
    file.close();
    const QString path = CardLogoStorage::persist(dir.filePath(source));
    EXPECT_EQ(path, QDir(folder).filePath(copy));
    QFile copied(path);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("logo bytes"));
  }
  // The clock is static and would otherwise stay fixed for later tests in this process.
  CardLogoStorage::setClockForTesting({});
}

}  // namespace
}  // namespace quorvi::testing
