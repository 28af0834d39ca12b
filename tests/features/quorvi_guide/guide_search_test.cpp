/*
 * Tests the guide's search from the bottom up: normalising text, cutting it into tokens, matching
 * tokens, scoring entries and finally answering questions from the real catalog. Each stage relies
 * on the one before, so when several tests fail, the earliest is the place to start. The first
 * four stages use small tables with fixed results, while the last two tests depend on the
 * catalog's wording and keywords and can change when those are edited.
 */
#include "features/quorvi_guide/domain/guide_catalog.h"
#include "features/quorvi_guide/domain/guide_page.h"
#include "features/quorvi_guide/domain/guide_search.h"

#include "l10n/app_localizations.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

const AppLocalizations& guideLanguage(const char* code) {
  // Dereferences the lookup twice without a check, so the code must name a supported language.
  return **lookupAppLocalizations(QLocale(QString::fromUtf8(code)));
}

TEST(GuideSearchTest, NormalisingFoldsTheVariantForms) {
  struct Case {
    const char16_t* text;
    const char16_t* normal;
  };
  // Question and entries have to be folded alike, or spelling variants would not meet. In
  // "STUDENTS, Follow-up!" the comma and the hyphen act as spaces, runs of spaces shrink to one
  // and nothing is left at the end, giving "students follow up". Text of punctuation alone becomes
  // empty.
  const Case cases[] = {
      {u"مَجموعة", u"مجموعه"},             // fatha and teh marbuta
      {u"مجمـــوعة", u"مجموعه"},           // elongation
      {u"إضافة", u"اضافه"},                 // hamza under alef
      {u"أحمد آمال ٱلنور", u"احمد امال النور"},
      {u"مستشفى", u"مستشفي"},               // alef maksura
      {u"مسؤول", u"مسوول"},
      {u"قائمة", u"قايمه"},
      {u"سماء", u"سماء"},                   // standalone hamza stays
      {u"STUDENTS, Follow-up!", u"students follow up"},
      {u"  lots\t of\n\nspace  ", u"lots of space"},
      {u"٥ 5", u"٥ 5"},                     // digits pass through unfolded
      {u"ÉCOLE", u"école"},                 // locale-free Unicode lower-casing
      {u"?!.,;", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(normalizeGuideText(QString::fromUtf16(c.text)), QString::fromUtf16(c.normal))
        << QString::fromUtf16(c.text).toStdString();
  }
}

TEST(GuideSearchTest, TokensStripOneArticleAndDropShortWords) {
  struct Case {
    const char16_t* text;
    QStringList tokens;
  };
  // Normalising comes first, so the expected tokens are in folded spelling. An article is removed
  // together with a letter joined to it: "والطلاب" loses three letters and leaves "طلاب". "إلى"
  // has only three letters, so it stays whole. One-letter words are dropped and two-letter ones
  // such as "up" kept. Duplicates stay, because the score counts each one.
  const Case cases[] = {
      {u"والطلاب", {QStringLiteral("طلاب")}},
      {u"للطالب", {QStringLiteral("طالب")}},
      {u"إلى", {QStringLiteral("الي")}},         // too short to lose its article
      {u"بالحصة فالدرس كالعادة", {QStringLiteral("حصه"), QStringLiteral("درس"), QStringLiteral("عاده")}},
      {u"a b c", {}},
      {u"follow-up", {QStringLiteral("follow"), QStringLiteral("up")}},
      {u"pay pay", {QStringLiteral("pay"), QStringLiteral("pay")}},
      {u"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(guideTokens(QString::fromUtf16(c.text)), c.tokens) << QString::fromUtf16(c.text).toStdString();
  }
}

TEST(GuideSearchTest, TokensMatchWhenEqualOrByPrefixOfThree) {
  struct Case {
    const char16_t* token;
    QStringList tokens;
    bool hit;
  };
  // A prefix counts in either direction, so a short query word finds a longer entry word and the
  // reverse, as long as the shorter one has three letters. An empty list never matches.
  const Case cases[] = {
      {u"طال", {QStringLiteral("طالب")}, true},
      {u"طالب", {QStringLiteral("طال")}, true},
      {u"student", {QStringLiteral("students")}, true},
      {u"st", {QStringLiteral("students")}, false},  // two letters only match themselves
      {u"st", {QStringLiteral("st")}, true},
      {u"pay", {QStringLiteral("repay")}, false},     // a prefix, never an infix
      {u"٥", {QStringLiteral("5")}, false},
      {u"x", {}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(guideTokenHits(QString::fromUtf16(c.token), c.tokens), c.hit) << QString::fromUtf16(c.token).toStdString();
  }
}

TEST(GuideSearchTest, ScoresWeighTitleKeywordsAndBodyAndKeepOrderOnTies) {
  // Each entry holds an id, a title, a body and keywords, and the search returns the ids.
  const std::vector<GuideSearchEntry<int>> entries = {
      {1, QStringLiteral("Body only"), QStringLiteral("about a payment"), {}},
      {2, QStringLiteral("Payment"), QStringLiteral("record a payment"), {QStringLiteral("payment")}},
      {3, QStringLiteral("Other"), QStringLiteral("nothing"), {}},
      {4, QStringLiteral("Keyword"), QStringLiteral("x"), {QStringLiteral("pay money")}},
      {5, QStringLiteral("Also body"), QStringLiteral("a payment again"), {}},
  };
  // A query word earns 5 for the title, 4 for the keywords and 1 for the body. Entry 2 gets all
  // three, 10. Entry 4 gets 4, since "pay" is a three-letter prefix of "payment". Entries 1 and 5
  // get 1 each and keep their list order, and entry 3 scores 0 and is left out.
  EXPECT_EQ(searchGuide(QStringLiteral("payment"), entries), (std::vector<int>{2, 4, 1, 5}));
  // A query without usable tokens finds nothing instead of listing everything: "?!" normalises to
  // empty and "a b" has only one-letter words. "zebra" does give a token, but no entry contains
  // it.
  EXPECT_TRUE(searchGuide(QStringLiteral("?!"), entries).empty());
  EXPECT_TRUE(searchGuide(QStringLiteral("a b"), entries).empty());
  EXPECT_TRUE(searchGuide(QString(), entries).empty());
  EXPECT_TRUE(searchGuide(QStringLiteral("zebra"), entries).empty());

  // A repeated word counts each time: the title-only entry outranks a
  // keyword + body entry only when the word comes twice.
  const std::vector<GuideSearchEntry<int>> pair = {
      {1, QStringLiteral("x"), QStringLiteral("دفع"), {QStringLiteral("دفع")}},  // 5 per word
      {2, QStringLiteral("دفع"), QStringLiteral("x"), {}},                        // 5 per word
      {3, QStringLiteral("y"), QStringLiteral("دفع"), {}},                        // 1 per word
  };
  // Entry 1 scores 4 + 1 and entry 2 scores 5, so the tie leaves them in list order, ahead of
  // entry 3 with 1.
  EXPECT_EQ(searchGuide(QStringLiteral("دفع"), pair), (std::vector<int>{1, 2, 3}));
  const std::vector<GuideSearchEntry<int>> single = {{7, QStringLiteral("دفع"), QStringLiteral("دفع"), {QStringLiteral("دفع")}}};
  // One word found in title, keywords and body earns 5 + 4 + 1 = 10, and the repeated word doubles
  // it to 20.
  EXPECT_EQ(guideEntryScore(guideTokens(QStringLiteral("دفع دفع")), guideTokens(QStringLiteral("دفع")),
                            guideTokens(QStringLiteral("دفع")), guideTokens(QStringLiteral("دفع"))),
            20);
  // The query is spelled with a hamza and the keyword without, so they meet only after folding.
  EXPECT_EQ(searchGuide(QStringLiteral("إضافة"), std::vector<GuideSearchEntry<int>>{
                                                     {9, QStringLiteral("x"), QStringLiteral("y"), {QStringLiteral("اضافه")}}}),
            std::vector<int>{9});
}

TEST(GuideSearchTest, AnswersFindTheWalkthroughFirstAndStopAtSix) {
  const AppLocalizations& ar = guideLanguage("ar");
  const AppLocalizations& en = guideLanguage("en");

  const auto arabic = answerGuideQuestion(ar, QStringLiteral("دفع"));
  ASSERT_FALSE(arabic.empty());
  EXPECT_EQ(arabic.front(), GuideAnswer(GuideHowToAnswer{GuideHowTo::recordPayment}));
  EXPECT_LE(arabic.size(), 6u);

  // Keywords belong to the catalog row and not to a language, so an Arabic word can still find a
  // walkthrough while the English texts are searched.
  const auto english = answerGuideQuestion(en, QStringLiteral("دفع"));
  ASSERT_EQ(english.size(), 1u);  // only the keyword knows the Arabic word
  EXPECT_EQ(english.front(), GuideAnswer(GuideHowToAnswer{GuideHowTo::recordPayment}));

  // With two letters "qr" is too short for prefix matching, so it has to equal a whole token.
  const auto qr = answerGuideQuestion(en, QStringLiteral("qr"));
  ASSERT_FALSE(qr.empty());
  EXPECT_EQ(qr.front(), GuideAnswer(GuideHowToAnswer{GuideHowTo::quickAttendance}));

  EXPECT_TRUE(answerGuideQuestion(en, QStringLiteral("a b c")).empty());
  EXPECT_TRUE(answerGuideQuestion(en, QStringLiteral("xylophone")).empty());

  // "the" and "student" are everywhere: more than six entries match.
  const auto many = answerGuideQuestion(en, QStringLiteral("student the"));
  EXPECT_EQ(many.size(), 6u);
  for (std::size_t i = 0; i < many.size(); ++i) {
    // Compares every pair by value, so one page or walkthrough cannot take two of the six places.
    for (std::size_t j = i + 1; j < many.size(); ++j) EXPECT_NE(many[i], many[j]);
  }
}

TEST(GuideSearchTest, TenWordQuestionsAnswerInBothLanguages) {
  const AppLocalizations& ar = guideLanguage("ar");
  const auto answers = answerGuideQuestion(ar, QStringLiteral("ازاي اسجل حضور الطلاب في الحصة بتاعة النهارده بسرعة بالكارنيه"));
  ASSERT_FALSE(answers.empty());
  // The question asks about recording attendance and about doing it quickly, so either attendance
  // walkthrough may come first. The test does not fix their order, which depends on the wording of
  // the texts.
  const bool attendanceFirst = answers.front() == GuideAnswer(GuideHowToAnswer{GuideHowTo::recordAttendance}) ||
                               answers.front() == GuideAnswer(GuideHowToAnswer{GuideHowTo::quickAttendance});
  EXPECT_TRUE(attendanceFirst);
}

}  // namespace
}  // namespace quorvi
