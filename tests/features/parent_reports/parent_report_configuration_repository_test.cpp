/*
 * Checks how report settings and presets are stored in a real schema, and how the two are merged
 * into the configuration of one report. The repository tests write through the repository, then
 * look at the rows through the DAO or plain SQL, or go the other way and plant rows to see how
 * they are read. The remaining tests need no database: they cover the default preset per period
 * type, copying of settings, and the resolver that decides sections and finance.
 */
#include "features/parent_reports/data/parent_report_configuration_repository_impl.h"

#include "core/database/daos/parent_report_configuration_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "features/parent_reports/domain/parent_report_config_resolver.h"

#include "../../core/database/schema_fixture.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

class ParentReportConfigurationRepositoryTest : public SchemaFixture {
protected:
  void SetUp() override {
    // The base must be set up before open() is called on it.
    SchemaFixture::SetUp();
    db = open();
  }
  DatabaseConnection& c() { return db->connection(); }
  // Returns a new repository on each call, so every read in these tests comes from the database
  // and cannot be served from an earlier object's memory. The DAOs belong to db, which has to stay
  // open while a repository is in use.
  ParentReportConfigurationRepositoryImpl repo() {
    return ParentReportConfigurationRepositoryImpl(
        {.dao = &db->parentReportConfigurationDao(), .teachers = &db->teacherDao(), .clock = clock.fn()});
  }
  ParentReportPreset custom(const QString& id, const QString& name) {
    return ParentReportPreset{.id = id, .name = name, .kind = ParentReportKind::weekly,
                              .sections = {ParentReportSection::attendance}, .includeFinance = true};
  }
  QStringList presetIds() {
    QStringList ids;
    const Result<std::vector<ParentReportPreset>> presets = repo().loadPresets();
    // A failed load becomes a one-entry list holding the message, so the comparison in the test
    // prints the reason instead of crashing on a missing value.
    if (!presets) return {u"failed: "_s + presets.error().message()};
    for (const auto& p : *presets) ids << p.id;
    return ids;
  }

  std::unique_ptr<AppDatabase> db;
  // Local time on purpose of comparison: stored timestamps are expected in UTC, so the tests
  // convert with toUTC before comparing.
  FixedClock clock{QDateTime(QDate(2025, 3, 4), QTime(17, 30), Qt::LocalTime)};
};

TEST_F(ParentReportConfigurationRepositoryTest, FreshAccountDefaultsWithAndWithoutATeacherRow) {
  // The statement has no condition and relies on the opened database already holding a teacher
  // row. The columns map to other names in the identity: specialization becomes the subject and
  // avatar_path the logo path.
  c().execute("UPDATE teachers SET name = 'سارة', phone = '0100', avatar_path = '/a.png', specialization = 'Math', "
              "center_name = 'Nour'");
  const Result<ParentReportSettings> withTeacher = repo().loadSettings();
  ASSERT_TRUE(withTeacher) << withTeacher.error().message().toStdString();
  ParentReportTeacherIdentity identity;
  identity.name = u"سارة"_s;
  identity.subject = u"Math"_s;
  identity.centerName = u"Nour"_s;
  identity.phone = u"0100"_s;
  identity.logoPath = u"/a.png"_s;
  ParentReportSettings expected;
  expected.identity = identity;
  EXPECT_EQ(*withTeacher, expected);
  // Loading defaults must not write them. Until settings are saved, the identity follows the
  // teacher row.
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM parent_report_configurations")->toInt64(), 0);  // nothing stored

  // Without a teacher the load still succeeds and gives plain defaults, with an empty name, not a
  // failure.
  c().execute("DELETE FROM teachers");
  const ParentReportSettings fresh = *repo().loadSettings();
  EXPECT_EQ(fresh, ParentReportSettings{});
  EXPECT_EQ(fresh.identity.name, QString());
  EXPECT_EQ(fresh.defaultPresetId, u"built_in_daily"_s);
  EXPECT_EQ(fresh.defaultTemplate, ParentReportTemplate::cleanModern);
  EXPECT_EQ(fresh.defaultSections.size(), 7u);
  EXPECT_EQ(fresh.accentColorValue, 0xFF2563EB);
  EXPECT_EQ(fresh.weeklyReportWeekday, 4);
  EXPECT_EQ(presetIds(), QStringList{u"built_in_daily"_s});
}

// Guards the built-in message text to the byte. The counts before the digest help to find what
// changed when the digest no longer matches.
TEST_F(ParentReportConfigurationRepositoryTest, BuiltInPresetAndItsTemplateBytes) {
  ASSERT_EQ(ParentReportPreset::builtIns().size(), 1u);
  const ParentReportPreset& builtIn = ParentReportPreset::builtIns()[0];
  using S = ParentReportSection;
  EXPECT_EQ(builtIn.id, u"built_in_daily"_s);
  EXPECT_EQ(builtIn.name, u"full"_s);
  EXPECT_EQ(builtIn.sections, (std::vector<S>{S::summary, S::attendance, S::homework, S::recitation, S::exams,
                                              S::performance, S::nextSession, S::teacherNote, S::parentNote}));
  EXPECT_TRUE(builtIn.isBuiltIn);
  EXPECT_FALSE(builtIn.includeFinance);
  ASSERT_TRUE(builtIn.messageTemplate);
  const QString& t = *builtIn.messageTemplate;
  // 59 line breaks with none at the end make 60 lines.
  EXPECT_EQ(t.count(u'\n'), 59);
  EXPECT_FALSE(t.endsWith(u'\n'));
  EXPECT_EQ(t.count(QChar(0x2013)), 1);
  // Two matches of 14 and 28 such characters in all fit two ruled lines of 14 each.
  EXPECT_EQ(t.count(QString(14, QChar(0x2501))), 2);
  EXPECT_EQ(t.count(QChar(0x2501)), 28);
  // The size counts UTF-16 units, while the digest below is taken over the UTF-8 bytes, which are
  // more because of the Arabic text.
  EXPECT_EQ(t.size(), 1553);
  EXPECT_TRUE(t.startsWith(u"*تقرير متابعة الطالب{{#app_name}} – {{app_name}}{{/app_name}}*\n\n*المعلم:* "_s));
  EXPECT_TRUE(t.endsWith(u"{{#app_name}}{{app_name}}\nإدارة الطلاب والدروس\n{{/app_name}}"_s));
  EXPECT_EQ(QCryptographicHash::hash(t.toUtf8(), QCryptographicHash::Sha256).toHex(),
            QByteArray("fe3c7560a85560a8cafebe29bfeebe3df80ce88b711a1201a7f096c77fdff9b9"));
}

TEST_F(ParentReportConfigurationRepositoryTest, SettingsAreStoredAsOneCompactDocument) {
  ParentReportSettings settings;
  settings.identity.name = u"سارة"_s;
  settings.weeklyReportWeekday = 6;
  settings.lastReportPeriodType = ParentReportPeriodType::thisMonth;
  settings.customFooter = u"شكرا"_s;
  ASSERT_TRUE(repo().saveSettings(settings));
  const auto row = db->parentReportConfigurationDao().getConfiguration();
  ASSERT_TRUE(row);
  // The settings live in one row under a fixed id, which the unreadable-document test also has to
  // use when it plants its row.
  EXPECT_EQ(row->id, u"default"_s);
  EXPECT_EQ(row->schemaVersion, 1);
  EXPECT_EQ(row->updatedAt, clock.now().toUTC());
  // The exact text fixes the key order, the explicit nulls and the unescaped Arabic. Enums are
  // stored by name and the color as a decimal number: 4280640491 is 0xFF2563EB. Renaming an enum
  // value would therefore make stored documents unreadable.
  EXPECT_EQ(row->settingsJson.toStdString(),
            R"({"identity":{"prefix":null,"name":"سارة","subject":null,"centerName":null,"phone":null,"logoPath":null,)"
            R"("signaturePath":null},"defaultPresetId":"built_in_daily","weeklyPresetId":null,"monthlyPresetId":null,)"
            R"("lastReportPeriodType":"thisMonth","defaultTemplate":"cleanModern","defaultSections":["attendance",)"
            R"("homework","recitation","performance","exams","teacherNote","nextSession"],"showQuorviBranding":true,)"
            R"("accentColorValue":4280640491,"customFooter":"شكرا","includeFinanceByDefault":false,)"
            R"("includeTeacherPhone":true,"includeSignature":true,"publishToPortalByDefault":false,)"
            R"("whatsappCompactByDefault":true,"weeklyReportWeekday":6})");
  EXPECT_EQ(*repo().loadSettings(), settings);
  // repo() returns a temporary; the copy on the heap gives the function an object to refer to,
  // which lives until the end of the whole expression.
  EXPECT_EQ(loadWeeklyReportWeekday(*std::make_unique<ParentReportConfigurationRepositoryImpl>(repo())), 6);

  // A document holding only an empty identity reads as the defaults.
  c().execute("UPDATE parent_report_configurations SET settings_json = '{\"identity\":{}}'");
  EXPECT_EQ(*repo().loadSettings(), ParentReportSettings{});
}

// A document that cannot be read must come back as a failure. Falling back to defaults would hide
// the problem, and the next save would overwrite what was stored.
TEST_F(ParentReportConfigurationRepositoryTest, UnreadableDocumentsFailTheRead) {
  struct Case {
    const char* name;
    const char* json;
  };
  // Each document breaks one rule. "Minimal" differs from a known design only by its capital
  // letter, so names are matched by case. "no identity" holds a readable weekday, 3, yet the
  // weekday lookup still gives nothing because the whole document is refused.
  const Case settingsCases[] = {{"not JSON", "{"},
                                {"not an object", "[1]"},
                                {"no identity", "{\"weeklyReportWeekday\":3}"},
                                {"unknown period", "{\"identity\":{},\"lastReportPeriodType\":\"yesterday\"}"},
                                {"unknown design", "{\"identity\":{},\"defaultTemplate\":\"Minimal\"}"}};
  ParentReportConfigurationsCompanion row = ParentReportConfigurationsCompanion::insert(u"{}"_s, clock.now());
  row.id = u"default"_s;
  db->parentReportConfigurationDao().saveConfiguration(row);
  // The trailing underscore keeps the loop variable from hiding the fixture's c(), which the body
  // calls.
  for (const auto& c_ : settingsCases) {
    SCOPED_TRACE(c_.name);
    c().execute("UPDATE parent_report_configurations SET settings_json = ?", {QString::fromUtf8(c_.json)});
    EXPECT_FALSE(repo().loadSettings());
    EXPECT_EQ(loadWeeklyReportWeekday(*std::make_unique<ParentReportConfigurationRepositoryImpl>(repo())),
              std::nullopt);
  }

  ASSERT_TRUE(repo().saveCustomPreset(custom(u"p1"_s, u"Weekly"_s)));
  // Goes through the DAO because the row must hold a kind, "yearly", that the preset type does not
  // know.
  db->parentReportConfigurationDao().savePreset(
      ParentReportPresetsCompanion::insert(u"bad"_s, u"Bad"_s, u"{\"id\":\"bad\",\"name\":\"Bad\",\"kind\":\"yearly\","
                                                             u"\"sections\":[],\"template\":\"minimal\"}"_s,
                                           clock.now(), clock.now()));
  const auto presets = repo().loadPresets();
  // One bad row fails the whole list, although p1 beside it is readable. Both rows stay in the
  // table.
  ASSERT_FALSE(presets);
  EXPECT_EQ(presets.error().message(), u"Bad state: No element"_s);
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM parent_report_presets")->toInt64(), 2);  // nothing repaired

  // A missing table reaches the caller as a returned DatabaseFailure that names the table, not as
  // an exception.
  c().execute("DROP TABLE parent_report_presets");
  const auto broken = repo().loadPresets();
  ASSERT_FALSE(broken);
  EXPECT_TRUE(broken.error().is<DatabaseFailure>());
  EXPECT_TRUE(broken.error().message().contains(u"parent_report_presets"_s)) << broken.error().message().toStdString();
}

TEST_F(ParentReportConfigurationRepositoryTest, CustomPresetsKeepTheirPlaceAndBuiltInsAreRefused) {
  ASSERT_TRUE(repo().saveCustomPreset(custom(u"p1"_s, u"First"_s)));
  clock.advanceSecs(60);
  ASSERT_TRUE(repo().saveCustomPreset(custom(u"p2"_s, u"Second"_s)));
  clock.advanceSecs(60);
  // Saving p1 again two minutes after the first time replaces the row but keeps its creation time.
  // That time sets the order, so p1 stays before p2 although it was edited last.
  ASSERT_TRUE(repo().saveCustomPreset(custom(u"p1"_s, u"First, edited"_s)));
  EXPECT_EQ(presetIds(), (QStringList{u"built_in_daily"_s, u"p1"_s, u"p2"_s}));
  const auto rows = db->parentReportConfigurationDao().getCustomPresets();
  // Two steps of 60 seconds have passed, so the creation time is 120 seconds before now, while the
  // update time is now.
  EXPECT_EQ(rows[0].createdAt, clock.now().addSecs(-120).toUTC());
  EXPECT_EQ(rows[0].updatedAt, clock.now().toUTC());
  EXPECT_EQ(rows[0].name, u"First, edited"_s);
  // Index 0 is the built-in preset, so the first custom one is at index 1.
  EXPECT_EQ((*repo().loadPresets())[1], custom(u"p1"_s, u"First, edited"_s));

  const ParentReportPreset& builtIn = ParentReportPreset::builtIns()[0];
  const auto refused = repo().saveCustomPreset(builtIn);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), ValidationFailure(u"Built-in preset"_s));
  // A copy still named by the built-in id could never be deleted again.
  EXPECT_EQ(repo().saveCustomPreset(builtIn.copyWith({.name = u"Mine"_s})).error(),
            ValidationFailure(u"Built-in preset"_s));
  // Deletion is refused by id, since the id is all the method gets.
  EXPECT_EQ(repo().deleteCustomPreset(u"built_in_daily"_s).error(),
            ValidationFailure(u"Built-in preset cannot be deleted"_s));

  // copyWith clears the built-in flag, and with an id of its own the copy can be stored. It keeps
  // the message template of its source.
  const ParentReportPreset copy = builtIn.copyWith({.id = u"copy"_s, .name = u"My daily"_s});
  EXPECT_FALSE(copy.isBuiltIn);
  EXPECT_EQ(copy.messageTemplate, builtIn.messageTemplate);
  ASSERT_TRUE(repo().saveCustomPreset(copy));
  // The copy is created at the time of p1's edit, a minute after p2, and so comes last.
  EXPECT_EQ(presetIds(), (QStringList{u"built_in_daily"_s, u"p1"_s, u"p2"_s, u"copy"_s}));

  ASSERT_TRUE(repo().deleteCustomPreset(u"p2"_s));
  // Deleting an id that is not stored succeeds and changes nothing, so a repeated deletion does no
  // harm.
  ASSERT_TRUE(repo().deleteCustomPreset(u"not-stored"_s));
  EXPECT_EQ(presetIds(), (QStringList{u"built_in_daily"_s, u"p1"_s, u"copy"_s}));
}

TEST(ParentReportSettingsTest, DefaultPresetsByPeriodTypeAndCopies) {
  using T = ParentReportPeriodType;
  ParentReportSettings s;
  s.defaultPresetId = u"d"_s;
  // An unset weekly or monthly preset falls back to the built-in one, not to the general default
  // "d". The other two types asked here use the general default.
  EXPECT_EQ(s.defaultPresetIdFor(T::thisWeek), u"built_in_daily"_s);
  EXPECT_EQ(s.defaultPresetIdFor(T::thisMonth), u"built_in_daily"_s);
  EXPECT_EQ(s.defaultPresetIdFor(T::custom), u"d"_s);
  EXPECT_EQ(s.defaultPresetIdFor(T::today), u"d"_s);
  // Three slots serve all these types. Setting last30Days writes the general default, which is why
  // lastSession reads "x" below.
  const ParentReportSettings set =
      s.withDefaultPreset(T::thisWeek, u"w"_s).withDefaultPreset(T::thisMonth, u"m"_s).withDefaultPreset(T::last30Days, u"x"_s);
  EXPECT_EQ(set.defaultPresetIdFor(T::thisWeek), u"w"_s);
  EXPECT_EQ(set.defaultPresetIdFor(T::thisMonth), u"m"_s);
  EXPECT_EQ(set.defaultPresetIdFor(T::lastSession), u"x"_s);

  const ParentReportSettings footer = s.copyWith({.customFooter = u"f"_s, .weeklyReportWeekday = 6});
  EXPECT_EQ(footer.customFooter, u"f"_s);
  EXPECT_EQ(footer.weeklyReportWeekday, 6);
  EXPECT_EQ(footer.copyWith({}).customFooter, u"f"_s);
  // An empty value in copyWith means "keep", as the line above shows, so removing the footer needs
  // its own flag.
  EXPECT_EQ(footer.copyWith({.clearCustomFooter = true}).customFooter, std::nullopt);
}

// Finance has two sources: the built-in preset follows the default in the settings, a custom
// preset follows its own flag. The flag wins over the section list, removing a listed finance or
// appending a missing one at the end.
TEST(ParentReportConfigResolverTest, FinanceRuleAndDeduplication) {
  using S = ParentReportSection;
  const ParentReportConfigResolver resolver;
  const ParentReportPreset& builtIn = ParentReportPreset::builtIns()[0];
  const std::vector<S> nine = builtIn.sections;
  std::vector<S> nineAndFinance = nine;
  nineAndFinance.push_back(S::finance);
  ParentReportSettings settings;
  ParentReportSettings financeByDefault = settings.copyWith({.includeFinanceByDefault = true});
  // Leaves the built-in flag at its initial value, so these presets count as custom ones.
  const auto preset = [](std::vector<S> sections, bool includeFinance) {
    return ParentReportPreset{.id = u"p"_s, .name = u"P"_s, .sections = std::move(sections),
                              .includeFinance = includeFinance};
  };
  struct Case {
    const char* name;
    ParentReportSettings settings;
    ParentReportPreset preset;
    std::vector<S> sections;
  };
  const std::vector<S> defaults = ParentReportSettings::defaultSectionList();
  std::vector<S> defaultsAndFinance = defaults;
  defaultsAndFinance.push_back(S::finance);
  // Removing repeats keeps the first place: attendance, homework, attendance gives attendance,
  // homework. Finance already in the list is not moved to the end, and an empty list takes the
  // seven default sections before the finance rule is applied.
  const Case cases[] = {
      {"built-in, no finance by default", settings, builtIn, nine},
      {"built-in, finance by default", financeByDefault, builtIn, nineAndFinance},
      {"custom ignores the default", financeByDefault, preset({S::attendance}, false), {S::attendance}},
      {"custom without finance drops it", settings, preset({S::finance, S::homework}, false), {S::homework}},
      {"custom with finance appends it", settings, preset({S::homework, S::exams}, true), {S::homework, S::exams, S::finance}},
      {"custom with finance keeps its place", settings, preset({S::finance, S::homework}, true), {S::finance, S::homework}},
      {"no sections take the defaults", settings, preset({}, true), defaultsAndFinance},
      {"repeats removed", settings, preset({S::attendance, S::homework, S::attendance}, false), {S::attendance, S::homework}},
      {"repeated finance once", settings, preset({S::finance, S::summary, S::finance}, true), {S::finance, S::summary}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(resolver.resolve(c.settings, c.preset).sections, c.sections);
  }
  EXPECT_FALSE(resolver.resolve(settings, builtIn).includes(S::finance));
  EXPECT_TRUE(resolver.resolve(financeByDefault, builtIn).includes(S::finance));
}

TEST(ParentReportConfigResolverTest, FieldsComeFromTheSettingsAndThePreset) {
  // Each flag set below is the opposite of its default in the stored document above, so a resolver
  // working from default settings could not pass.
  ParentReportSettings settings;
  settings.identity.name = u"سارة"_s;
  settings.defaultTemplate = ParentReportTemplate::formalAcademic;
  settings.showQuorviBranding = false;
  settings.accentColorValue = 0xFF000000;
  settings.includeTeacherPhone = false;
  settings.includeSignature = false;
  settings.publishToPortalByDefault = true;
  settings.whatsappCompactByDefault = false;
  settings.customFooter = u"foot"_s;
  // The preset supplies the id, kind, sections and message text. Its design, minimal, differs from
  // the one in the settings to show which of the two is used.
  const ParentReportPreset preset{.id = u"p9"_s, .name = u"Monthly"_s, .kind = ParentReportKind::monthly,
                                  .sections = {ParentReportSection::summary},
                                  .reportTemplate = ParentReportTemplate::minimal, .messageTemplate = u"{{x}}"_s};
  const ResolvedParentReportConfig c = ParentReportConfigResolver().resolve(settings, preset);
  ResolvedParentReportConfig expected;
  expected.identity = settings.identity;
  expected.reportKind = ParentReportKind::monthly;
  expected.presetId = u"p9"_s;
  expected.reportTemplate = ParentReportTemplate::formalAcademic;  // never the preset's own design
  expected.sections = {ParentReportSection::summary};
  expected.showQuorviBranding = false;
  expected.accentColorValue = 0xFF000000;
  expected.includeTeacherPhone = false;
  expected.includeSignature = false;
  expected.publishToPortalByDefault = true;
  expected.whatsappCompactByDefault = false;
  expected.customFooter = u"foot"_s;
  expected.messageTemplate = u"{{x}}"_s;
  EXPECT_EQ(c, expected);
  // Neither the settings nor the preset has a value for these two fields, so resolving leaves them
  // empty.
  EXPECT_EQ(c.parentVisibleNote, std::nullopt);
  EXPECT_EQ(c.nextSessionOverride, std::nullopt);
}

}  // namespace
}  // namespace quorvi::testing
