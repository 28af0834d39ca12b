/*
 * Pins down the arithmetic that picks a font size for certificate text, and the rules that turn
 * titles and names into file names. Sizes come from a descending ladder, and an estimate of line
 * count, made from character counts and not from real font metrics, decides which step is taken.
 * The expected values can therefore be worked out by hand and do not depend on installed fonts.
 * The file name half checks cleaning first and then the composed names that build on it.
 */
#include "features/certificates/domain/services/certificate_text_fitter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using F = CertificateTextFitter;

TEST(CertificateTextFitterTest, Ladders) {
  // Half-point steps from the largest size down, both ends included: (33 - 19) / 0.5 + 1 = 29
  // entries.
  const std::vector<double> a = F::ladder(19, 33);
  EXPECT_EQ(a.size(), 29u);
  EXPECT_DOUBLE_EQ(a.front(), 33);
  EXPECT_DOUBLE_EQ(a.back(), 19);
  EXPECT_EQ(F::ladder(9.5, 12.5), (std::vector<double>{12.5, 12, 11.5, 11, 10.5, 10, 9.5}));
  // When the range is no multiple of 0.5, the minimum is added as a shorter last step: 12.2, 11.7,
  // ... 9.7, then 9.5 instead of 9.2.
  const std::vector<double> b = F::ladder(9.5, 12.2);
  EXPECT_NEAR(b[b.size() - 2], 9.7, 1e-9);
  EXPECT_DOUBLE_EQ(b.back(), 9.5);
  // With the bounds reversed the minimum wins, so the ladder is never empty.
  EXPECT_EQ(F::ladder(20, 10), std::vector<double>{20});
}

TEST(CertificateTextFitterTest, MarksAndTatweelTakeNoWidth) {
  EXPECT_EQ(F::visibleLength(u"مُحَمَّد"_s), 4);
  EXPECT_EQ(F::visibleLength(u"محـــمد"_s), 4);
  EXPECT_EQ(F::visibleLength(u"😀a"_s), 2);  // code points, not UTF-16 units
  // The fit is the same with and without vowel marks, because only visible letters count towards
  // the width.
  EXPECT_EQ(F::fitName(u"مُحَمَّدٌ أَحْمَدُ"_s, 100, 17, 36), F::fitName(u"محمد احمد"_s, 100, 17, 36));
}

TEST(CertificateTextFitterTest, LineEstimateTable) {
  struct Case {
    QString text;
    double size, width;
    int lines;
  };
  // At size 10 a character is 5.5 wide, a space 2.75.
  const Case cases[] = {
      {u""_s, 10, 100, 1},
      {u"   "_s, 10, 100, 1},
      {u"abc"_s, 0, 100, 1},
      {u"abc"_s, 10, 0, 1},
      {u"aaaa bbbb"_s, 10, 46.75, 1},       // 22 + 2.75 + 22 fits exactly
      {u"aaaa bbbb"_s, 10, 46.7, 2},
      {u"aaaaaaaaaa"_s, 10, 20, 3},         // 55 wide: ⌈55/20⌉ = 3 lines
      {u"x aaaaaaaaaa"_s, 10, 20, 4},       // starts on a new line
      {u"aaaaaaaaaa b"_s, 10, 20, 4},       // the remainder (15) leaves no room: 15+2.75+5.5 > 20
      {u"aaaaaaaaa b"_s, 10, 20, 3},        // remainder 9.5 + 2.75 + 5.5 ≤ 20 continues
  };
  for (const Case& c : cases) EXPECT_EQ(F::estimateLineCount(c.text, c.size, c.width), c.lines) << c.text.toStdString();
}

TEST(CertificateTextFitterTest, NamesPreferOneLineAndParagraphsThreeLines) {
  // A blank name has nothing to shrink for, so it keeps the largest size.
  EXPECT_EQ(F::fitName(u"  "_s, 100, 17, 36), (CertificateTextFit{36, 1}));
  // Two words of 10 letters: one line needs ≤ 200/(20.5·0.55) → size 17.5 fits on one line.
  const CertificateTextFit one = F::fitName(u"aaaaaaaaaa bbbbbbbbbb"_s, 200, 17, 36);
  EXPECT_EQ(one.lines, 1);
  EXPECT_DOUBLE_EQ(one.fontSize, 17.5);
  // One line would need 150 / 11.275 = 13.3, below the minimum of 17, so two lines are tried: a
  // word is 5.5 times the size wide, and 150 / 5.5 = 27.3 gives the step 27.
  const CertificateTextFit two = F::fitName(u"aaaaaaaaaa bbbbbbbbbb"_s, 150, 17, 36);
  EXPECT_EQ(two.lines, 2);
  EXPECT_DOUBLE_EQ(two.fontSize, 27);
  // A single word is 93.5 wide at size 17 and cannot fit in 50, so the minimum size is returned
  // with its true line count, above two.
  const CertificateTextFit stuck = F::fitName(u"aaaaaaaaaa bbbbbbbbbb cccccccccc"_s, 50, 17, 20);
  EXPECT_DOUBLE_EQ(stuck.fontSize, 17);
  EXPECT_GT(stuck.lines, 2);

  const QString words = u"word word word word word word word word word word word word"_s;
  const CertificateTextFit para = F::fit(F::ladder(9.5, 13), words, 100);
  EXPECT_LE(para.lines, 3);
  // The chosen step must be the largest that works. At size 10 four words take 4 * 22 + 3 * 2.75 =
  // 96.25 of 100; at 10.5 they take 101.06, so only three fit on a line and a fourth line is
  // needed.
  EXPECT_LE(F::estimateLineCount(words, para.fontSize, 100), 3);
  EXPECT_GT(F::estimateLineCount(words, para.fontSize + 0.5, 100), 3);
  // Text too long for every step ends at the smallest size and is still returned, over the
  // three-line limit.
  EXPECT_DOUBLE_EQ(F::fit(F::ladder(9.5, 13), words + u" "_s + words + u" "_s + words, 60).fontSize, 9.5);
}

TEST(CertificateFilenameTest, SanitizeTable) {
  // Runs of spaces, control characters and forbidden characters become one underscore, and outer
  // ones are trimmed. Reserved device names get a trailing underscore, but COM10 is not reserved.
  // If nothing is left, an Arabic default word stands in.
  const std::pair<QString, QString> cases[] = {
      {u"Certificate of Appreciation Sara Adel"_s, u"Certificate_of_Appreciation_Sara_Adel"_s},
      {u"a/b\\c:d*e?f\"g<h>i|j"_s, u"a_b_c_d_e_f_g_h_i_j"_s},
      {u"CON"_s, u"CON_"_s},
      {u"lpt9"_s, u"lpt9_"_s},
      {u"COM10"_s, u"COM10"_s},
      {u"..//**.."_s, u"شهادة"_s},
      {u"  __x__  "_s, u"x"_s},
      {u"tab\there\u0001"_s, u"tab_here"_s},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(CertificateFilename::sanitize(in), out) << in.toStdString();

  const QString longName = QString(99, u'a') + u" "_s + QString(30, u'b');
  const QString cut = CertificateFilename::sanitize(longName);
  EXPECT_EQ(cut, QString(99, u'a'));  // 100 units end on "_", which goes

  // A cut at 100 units never splits a surrogate pair.
  const QString emoji = QString(99, u'a') + u"😀😀"_s;
  // Unit 100 would be the first half of the emoji, so the cut falls back to 99.
  const QString whole = CertificateFilename::sanitize(emoji);
  EXPECT_EQ(whole, QString(99, u'a'));
  EXPECT_FALSE(whole.back().isHighSurrogate());
}

TEST(CertificateFilenameTest, NamesAndDeduplication) {
  // The arguments are format, student name and title, while the result puts the title first. The
  // format is trimmed, lowercased and freed of its dot, and an empty one means pdf.
  EXPECT_EQ(CertificateFilename::forCertificate(u"PDF"_s, u" Sara Adel "_s, u"Certificate of Appreciation"_s),
            u"Certificate_of_Appreciation_Sara_Adel.pdf"_s);
  EXPECT_EQ(CertificateFilename::forCertificate(u" .png "_s, u""_s, u"CON"_s), u"CON_.png"_s);
  EXPECT_EQ(CertificateFilename::forCertificate(u""_s, u"x"_s, u"y"_s), u"y_x.pdf"_s);
  EXPECT_EQ(CertificateFilename::forBatch(false, QDate(2026, 12, 14), u"Grade 3 - A"_s),
            u"certificates_Grade_3_-_A_14-12-2026.pdf"_s);
  // The flag selects the Arabic prefix, and a blank group name leaves no stray underscore.
  EXPECT_EQ(CertificateFilename::forBatch(true, QDate(2026, 3, 5), u"  "_s), u"شهادات_05-03-2026.pdf"_s);
  const std::vector<QString> taken = {u"X.pdf"_s, u"X_2.pdf"_s, u"plain"_s};
  // The suffix goes before the extension and counts up to the first free number: _2 is taken, so
  // _3. The comparison respects case.
  EXPECT_EQ(CertificateFilename::deduplicate(u"X.pdf"_s, taken), u"X_3.pdf"_s);
  EXPECT_EQ(CertificateFilename::deduplicate(u"plain"_s, taken), u"plain_2"_s);
  EXPECT_EQ(CertificateFilename::deduplicate(u"x.pdf"_s, taken), u"x.pdf"_s);
}

}  // namespace
}  // namespace quorvi
