/*
 * Checks that a search finds a text despite spelling differences such as alef variants, vowel
 * marks, stretched letters, letter case and Arabic or Persian digits. The first test gives matches
 * two raw strings; the second pins the folded form and passes matchesNormalized a raw text with a
 * query folded beforehand.
 */
#include "core/utils/search_text.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(SearchTextTest, FoldsWhatPeopleTypeDifferently) {
  struct Case {
    QString text;
    QString query;
    bool found;
  };
  // A match may start anywhere in the text, and an empty query matches. The last row marks a
  // limit: final ة folds to ه, so a query ending in ت does not find it.
  const Case cases[] = {
      {"أحمد علي", "احمد", true},         {"احمد علي", "أحمد", true},
      {"إسلام", "اسلام", true},           {"آمنة", "امنه", true},
      {"ٱلرحمن", "الرحمن", true},         {"فاطمة", "فاطمه", true},
      {"منى", "مني", true},               {"مُحَمَّد", "محمد", true},
      {"محمد", "مُحمّد", true},            {"عـــلي", "علي", true},
      {"01012345678", "٠١٢٣٤", true},     {"01012345678", "۰۱۲۳۴", true},
      {"٠١٠١٢٣٤٥٦٧٨", "12345", true},     {"Sara Ali", "sara", true},
      {"SARA", "ara", true},              {"أحمد", "", true},
      {"أحمد", "محمد", false},            {"01012345678", "٩٩", false},
      {"فاطمة", "فاطمت", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SearchText::matches(c.text, c.query), c.found)
        << c.text.toStdString() << " / " << c.query.toStdString();
  }
}

TEST(SearchTextTest, NormalizedFormIsPlainLettersAndAsciiDigits) {
  EXPECT_EQ(SearchText::normalize(u"أإآٱ ة ى"), u"اااا ه ي");
  EXPECT_EQ(SearchText::normalize(u"رقم ١٢٣ ۴۵"), u"رقم 123 45");
  EXPECT_EQ(SearchText::normalize(u"كـتـاب"), u"كتاب");
  // Only the case changes here; the trailing spaces must survive.
  EXPECT_EQ(SearchText::normalize(u"Ahmed  "), u"ahmed  ");
  EXPECT_TRUE(SearchText::matchesNormalized(u"أحمد", SearchText::normalize(u"احمد")));
}

}  // namespace
}  // namespace quorvi
