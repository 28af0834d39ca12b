/*
 * Checks the translation between stored templates, which hold {{key}} and {{#key}} marks, and the
 * text a teacher edits, which holds «label» and ‹#label› in the app's language. Known tokens must
 * survive the trip both ways, and unknown ones follow fixed rules. The token list itself is pinned
 * by size, order and labels.
 */
#include "features/parent_reports/domain/messages/parent_report_template_token.h"

#include "parent_report_delivery_fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace template_conversion_test {

using namespace delivery_fixtures;

TEST(ParentReportTemplateConversionTest, BothWaysInBothLanguages) {
  struct Case {
    const char* name;
    bool english;
    QString stored;
    QString edited;
  };
  const std::vector<Case> cases = {
      {"English block", true, u"{{#center_name}}Center: {{center_name}}{{/center_name}}"_s,
       u"‹#Center name›Center: «Center name»‹/Center name›"_s},
      {"Arabic value", false, u"{{student_name}}"_s, u"«اسم الطالب»"_s},
      {"unknown block, English", true, u"{{#custom}}x{{/custom}}"_s, u"‹#custom›x‹/custom›"_s},
      {"unknown block, Arabic", false, u"{{#custom}}x{{/custom}}"_s, u"‹#custom›x‹/custom›"_s},
      {"close labels told apart", true, u"{{recitation_label}} {{recitation_score}}"_s,
       u"«Recitation» «Recitation score»"_s},
      {"empty", true, QString(), QString()},
  };
  // Each row is run in both directions, so a pair passes when neither direction loses anything.
  for (const Case& c : cases) {
    const AppLocalizations& l10n = c.english ? english() : arabic();
    EXPECT_EQ(templateForEditing(c.stored, l10n), c.edited) << c.name;
    EXPECT_EQ(templateForStorage(c.edited, l10n), c.stored) << c.name;
  }
}

// Here the way back is not an exact inverse. {{#Date}} is no known key, so it is shown as ‹#Date›.
// That is also how the date token's block looks in English, so storing it gives {{#date}}.
TEST(ParentReportTemplateConversionTest, WhatIsLeftAsWritten) {
  // An unknown value key stays stored.
  EXPECT_EQ(templateForEditing(u"{{foo}} {{#foo}}"_s, english()), u"{{foo}} ‹#foo›"_s);
  // English labels typed in Arabic: a one-word block becomes a block of that
  // name; labels of several words stay as typed.
  EXPECT_EQ(templateForStorage(u"«Teacher name» ‹#Attendance›x‹/Attendance› ‹#Teacher name›"_s, arabic()),
            u"«Teacher name» {{#Attendance}}x{{/Attendance}} ‹#Teacher name›"_s);
  // A block named like a one-word label comes back as that token's block.
  EXPECT_EQ(templateForStorage(templateForEditing(u"{{#Date}}"_s, english()), english()), u"{{#date}}"_s);
}

TEST(ParentReportTemplateConversionTest, TokensInDeclarationOrder) {
  const auto tokens = parentReportTemplateTokens();
  // A new token changes this count, and the editor's full token picker is tested against the same
  // 27.
  ASSERT_EQ(tokens.size(), 27u);
  EXPECT_EQ(parentReportTemplateTokenKey(tokens.front()), u"teacher_name"_s);
  EXPECT_EQ(parentReportTemplateTokenKey(tokens.back()), u"arrears_amount"_s);
  EXPECT_EQ(parentReportTemplateTokenLabel(ParentReportTemplateToken::arrears, arabic()), u"المتأخرات"_s);
  EXPECT_EQ(parentReportTemplateTokenLabel(ParentReportTemplateToken::customFields, english()), u"Extra fields"_s);
}

}  // namespace template_conversion_test
}  // namespace quorvi
