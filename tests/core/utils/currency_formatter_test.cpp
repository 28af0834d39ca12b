/*
 * Checks how an amount becomes text: rounding to whole units, grouping in thousands, digits and
 * currency sign by language, and the place of the minus sign. Exact strings cover most of this.
 * The last test lays the text out with Qt and compares glyph positions, because the order of
 * characters in a bidirectional string does not tell where they are drawn.
 */
#include "core/utils/currency_formatter.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>

#include <limits>

namespace quorvi {
namespace {

TEST(CurrencyFormatterTest, FormatTable) {
  struct Case {
    double amount;
    const char* currency;
    const char* language;
    QString expected;
  };
  // Halves round away from zero and grouping comes after rounding, so 999.5 gains a comma as
  // 1,000. A negative Arabic amount is wrapped in U+2066 and U+2069, a left-to-right isolate, with
  // the currency outside it. JPY comes out as its code in both languages.
  const Case cases[] = {
      {1500, "EGP", "ar", "١,٥٠٠ ج.م"},
      {1500, "EGP", "en", "1,500 EGP"},
      {250, "USD", "ar", "٢٥٠ $"},
      {250, "USD", "en", "250 $"},
      {1234567, "EGP", "en", "1,234,567 EGP"},
      {1234567, "EGP", "ar", "١,٢٣٤,٥٦٧ ج.م"},
      {999.5, "EGP", "en", "1,000 EGP"},
      {-999.5, "EGP", "en", "-1,000 EGP"},
      {999.4, "EGP", "en", "999 EGP"},
      {-1234, "SAR", "ar", "\u2066-١,٢٣٤\u2069 ر"},
      {-300, "EGP", "ar", "\u2066-٣٠٠\u2069 ج.م"},
      {-300, "EGP", "en", "-300 EGP"},
      {0, "EUR", "en", "0 €"},
      {100, "AED", "ar", "١٠٠ د"},
      {100000, "KWD", "ar", "١٠٠,٠٠٠ د.ك"},
      {12, "GBP", "en", "12 £"},
      {5, "JPY", "en", "5 JPY"},
      {5, "JPY", "ar", "٥ JPY"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CurrencyFormatter::format(c.amount, QString::fromLatin1(c.currency),
                                        QString::fromLatin1(c.language)),
              c.expected)
        << c.amount << " " << c.currency << " " << c.language;
  }
}

TEST(CurrencyFormatterTest, WholeAmountsAndDefaultLanguage) {
  // Stored money is whole units; the default language is Arabic.
  EXPECT_EQ(CurrencyFormatter::format(qint64(1500), u"EGP"), "١,٥٠٠ ج.م");
  EXPECT_EQ(CurrencyFormatter::format(1500, u"EGP", u"en"), "1,500 EGP");
  // The lowest qint64 has no positive counterpart, so negating it in the same type would overflow;
  // all its digits must still come out.
  EXPECT_EQ(CurrencyFormatter::groupThousands(std::numeric_limits<qint64>::min()),
            "-9,223,372,036,854,775,808");
  EXPECT_EQ(CurrencyFormatter::groupThousands(999), "999");
  EXPECT_EQ(CurrencyFormatter::groupThousands(1000), "1,000");
}

// Where a character's glyph is drawn when the text is laid out in one line.
double currencyGlyphCentre(QTextLine& line, qsizetype index) {
  // Asks for the glyphs of one character and gives their horizontal middle, or -1 when the line
  // has none for it.
  const QList<QGlyphRun> runs = line.glyphRuns(int(index), 1);
  return runs.isEmpty() ? -1 : runs.first().boundingRect().center().x();
}

TEST(CurrencyFormatterTest, NegativeSignSitsLeftOfTheDigitsInBothDirections) {
  struct Case {
    qint64 amount;
    const char* language;
    Qt::LayoutDirection direction;
  };
  // The Arabic text is laid out in both paragraph directions, since the sign must not move with
  // the surrounding text.
  const Case cases[] = {
      {-300, "ar", Qt::RightToLeft}, {-300, "ar", Qt::LeftToRight}, {-1234567, "ar", Qt::RightToLeft},
      {-300, "en", Qt::LeftToRight},
  };
  for (const Case& c : cases) {
    const QString text = CurrencyFormatter::format(c.amount, u"EGP", QString::fromLatin1(c.language));
    QTextLayout layout(text, QFont());
    QTextOption option;
    option.setTextDirection(c.direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Far wider than the text, so the whole amount stays on one line and the x positions can be
    // compared.
    line.setLineWidth(2000);
    layout.endLayout();
    const qsizetype sign = text.indexOf(u'-');
    ASSERT_GE(sign, 0) << text.toStdString();
    // Every digit of the amount lies right of the sign, as a number is read.
    for (qsizetype i = sign + 1; i < text.size() && text[i] != u' '; ++i) {
      // isDigit accepts Arabic-Indic digits too, so this passes over just the grouping commas and
      // the closing isolate mark.
      if (!text[i].isDigit()) continue;
      EXPECT_LT(currencyGlyphCentre(line, sign), currencyGlyphCentre(line, i))
          << text.toStdString() << " direction " << int(c.direction);
    }
  }
}

}  // namespace
}  // namespace quorvi
