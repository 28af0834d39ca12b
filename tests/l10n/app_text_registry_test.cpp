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
  EXPECT_EQ(ar.plural(kRegistryTestStudents, 5), u"5 طلاب"_s);
  // No many form: 11 falls back to other.
  EXPECT_EQ(ar.plural(kRegistryTestStudents, 11), u"11 طالب"_s);
  EXPECT_EQ(en.plural(kRegistryTestStudents, 0), u"0 students"_s);
}

TEST(AppTextRegistryTest, AnUnknownIdIsGivenBackAsItIs) {
  const AppLocalizationsEn en;
  EXPECT_EQ(en.text(TextId{u"noSuchText"}), u"noSuchText"_s);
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
  EXPECT_FALSE(registry.add(PluralTextEntry{u"noOther", {.one = u"x", .other = u"y"},
                                            {.one = u"x"}}));
  EXPECT_EQ(registry.size(), 1);
  ASSERT_TRUE(registry.text(u"title").has_value());
  EXPECT_EQ(registry.text(u"title")->en.toString(), u"Title"_s);
  EXPECT_FALSE(registry.plural(u"noOther").has_value());
}

}  // namespace
}  // namespace quorvi
