/*
 * Checks how texts looked up by id come out in Arabic and English. One file-level table holds a
 * plain and a count-dependent text, and both localizations read them back without being handed the
 * table. The last test fills an AppTextRegistry of its own instead, so the entries it offers stay
 * apart from those the other tests read.
 */
#include "l10n/app_text_registry.h"

#include "l10n/app_localizations_ar.h"
#include "l10n/app_localizations_en.h"

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Registered the way a feature registers its texts.
constexpr TextId kRegistryTestSave{u"registryTestSave"};
constexpr PluralTextId kRegistryTestStudents{u"registryTestStudents"};
// Not named again below: constructing it is what makes both ids known to the localizations, so it
// must stay.
const AppTextTable kRegistryTestTexts(
    {{kRegistryTestSave.id, u"حفظ", u"Save"}},
    {{kRegistryTestStudents.id,
      {.one = u"طالب واحد", .two = u"طالبان", .few = u"{count} طلاب", .other = u"{count} طالب"},
      {.one = u"1 student", .other = u"{count} students"}}});

TEST(AppTextRegistryTest, AFeatureTableIsReadInBothLanguages) {
  const AppLocalizationsAr ar;
  const AppLocalizationsEn en;
  EXPECT_EQ(ar.text(kRegistryTestSave), u"حفظ"_s);
  EXPECT_EQ(en.text(kRegistryTestSave), u"Save"_s);
  EXPECT_EQ(ar.plural(kRegistryTestStudents, 2), u"طالبان"_s);
  // 5 takes the few form, and its {count} becomes the Arabic digit.
  EXPECT_EQ(ar.plural(kRegistryTestStudents, 5), u"٥ طلاب"_s);
  // No many form: 11 falls back to other.
  EXPECT_EQ(ar.plural(kRegistryTestStudents, 11), u"١١ طالب"_s);
  EXPECT_EQ(en.plural(kRegistryTestStudents, 0), u"0 students"_s);
}

TEST(AppTextRegistryTest, CountsTakeTheLanguagesDigitsUnlessWesternIsAsked) {
  const AppLocalizationsAr ar;
  const AppLocalizationsEn en;
  struct Case {
    int count;
    QString arabic, arabicWestern, english;
  };
  // The form for 1 has no {count}, so both digit styles give the same text. 7 takes few; 120
  // counts as many in Arabic (120 mod 100 is 20) and, with no many form, reads other.
  const Case cases[] = {
      {1, u"طالب واحد"_s, u"طالب واحد"_s, u"1 student"_s},
      {7, u"٧ طلاب"_s, u"7 طلاب"_s, u"7 students"_s},
      {120, u"١٢٠ طالب"_s, u"120 طالب"_s, u"120 students"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ar.plural(kRegistryTestStudents, c.count), c.arabic) << c.count;
    EXPECT_EQ(ar.pluralWestern(kRegistryTestStudents, c.count), c.arabicWestern) << c.count;
    EXPECT_EQ(en.plural(kRegistryTestStudents, c.count), c.english) << c.count;
    EXPECT_EQ(en.pluralWestern(kRegistryTestStudents, c.count), c.english) << c.count;
  }
}

TEST(AppTextRegistryTest, AnUnknownIdIsGivenBackAsItIs) {
  const AppLocalizationsEn en;
  EXPECT_EQ(en.text(TextId{u"noSuchText"}), u"noSuchText"_s);
  // With no entry there is no form to choose, so the count 3 leaves no trace.
  EXPECT_EQ(en.plural(PluralTextId{u"noSuchCount"}, 3), u"noSuchCount"_s);
}

TEST(AppTextRegistryTest, RejectsDuplicateAndIncompleteEntriesKeepingTheFirst) {
  AppTextRegistry registry;
  EXPECT_TRUE(registry.add(TextEntry{u"title", u"عنوان", u"Title"}));
  EXPECT_FALSE(registry.add(TextEntry{u"title", u"آخر", u"Other"}));
  // One id space for plain and count-dependent texts.
  EXPECT_FALSE(registry.add(PluralTextEntry{u"title", {.one = u"x", .other = u"y"},
                                            {.one = u"x", .other = u"y"}}));
  EXPECT_FALSE(registry.add(TextEntry{u"noEnglish", u"نص", u""}));
  EXPECT_FALSE(registry.add(TextEntry{u"", u"نص", u"Text"}));
  // Each language needs its other form, the fallback for counts whose own form is absent; here
  // English has only one.
  EXPECT_FALSE(registry.add(PluralTextEntry{u"noOther", {.one = u"x", .other = u"y"},
                                            {.one = u"x"}}));
  // Five refused entries leave the count at one.
  EXPECT_EQ(registry.size(), 1);
  ASSERT_TRUE(registry.text(u"title").has_value());
  EXPECT_EQ(registry.text(u"title")->en.toString(), u"Title"_s);
  EXPECT_FALSE(registry.plural(u"noOther").has_value());
}

}  // namespace
}  // namespace quorvi
