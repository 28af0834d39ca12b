/*
 * Feeds characters and terminators to a ScannerKeystrokeParser under a clock that moves only when
 * a test moves it, so each time limit can be hit to the millisecond. The tests pin the longest gap
 * between keys, the shortest and longest code, the window in which a repeated code is suppressed,
 * and what reset() clears.
 */
#include "core/input/barcode/scanner_keystroke_parser.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace quorvi {
namespace {

class ScannerKeystrokeParserTest : public ::testing::Test {
protected:
  testing::FixedClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc())};
  // Must stay below clock: members are built in declaration order, and the parser is given
  // clock.fn() when it is constructed.
  ScannerKeystrokeParser parser{ScannerKeystrokeConfig{}, clock.fn()};

  void wait(int ms) { clock.set(clock.now().addMSecs(ms)); }
  /// Types `text` with `gapMs` before each character and before the Enter.
  std::optional<QString> type(const QString& text, int gapMs) {
    for (QChar c : text) {
      wait(gapMs);
      parser.addCharacter(c);
    }
    // The terminator has a gap of its own, so a text of n characters takes (n + 1) * gapMs;
    // "ST1234" at 10 ms takes 70 ms.
    wait(gapMs);
    return parser.addTerminator();
  }
};

TEST_F(ScannerKeystrokeParserTest, KeyGapDecidesWhetherABurstIsACode) {
  struct Case {
    int gapMs;
    std::optional<QString> expected;
  };
  // The limit is inclusive: 50 ms between keys is still a code, 51 ms is not.
  for (const Case& c : {Case{10, QStringLiteral("ST1234")}, Case{50, QStringLiteral("ST1234")}, Case{51, std::nullopt},
                        Case{100, std::nullopt}}) {
    SCOPED_TRACE(c.gapMs);
    // The same text is typed in each round, so the pause has to outlast the duplicate window, or
    // the 50 ms round would be dropped as a repeat.
    wait(1000);
    EXPECT_EQ(type(QStringLiteral("ST1234"), c.gapMs), c.expected);
  }
}

TEST_F(ScannerKeystrokeParserTest, CodesShorterThanThreeAreNotReported) {
  EXPECT_EQ(type(QStringLiteral("ab"), 10), std::nullopt);
  EXPECT_EQ(type(QStringLiteral("abc"), 10), QStringLiteral("abc"));
}

TEST_F(ScannerKeystrokeParserTest, SixtyFourCharactersAreKeptAndTheSixtyFifthStartsOver) {
  const QString full(64, u'7');
  EXPECT_EQ(type(full, 10), full);

  wait(1000);
  // The 65th character empties the buffer and is itself dropped.
  EXPECT_EQ(type(QString(64, u'8') + u'9' + QStringLiteral("xyz"), 10), QStringLiteral("xyz"));
  wait(1000);
  // After the ninth-digit character has emptied the buffer only "xy" is left, which is below the
  // minimum of three.
  EXPECT_EQ(type(QString(64, u'8') + u'9' + QStringLiteral("xy"), 10), std::nullopt);
}

TEST_F(ScannerKeystrokeParserTest, TheSameCodeWithinThreeHundredMsIsReportedOnce) {
  struct Case {
    int apartMs;
    bool secondReported;
  };
  for (const Case& c : {Case{200, false}, Case{299, false}, Case{300, true}, Case{900, true}}) {
    SCOPED_TRACE(c.apartMs);
    // Moves well past the code reported in the previous round, so the first scan of this round is
    // not taken for a repeat.
    wait(5000);
    const QDateTime first = clock.now();
    ASSERT_EQ(type(QStringLiteral("C-101"), 10), QStringLiteral("C-101"));
    // Report times are measured at the terminators.
    const QDateTime reportedAt = first.addMSecs(60);
    // The second burst also needs 60 ms (five characters and the Enter, 10 ms each), so it starts
    // that much earlier. For 200 it starts 140 ms after the first report and its terminator falls
    // at exactly 200.
    clock.set(reportedAt.addMSecs(c.apartMs - 60));
    EXPECT_EQ(type(QStringLiteral("C-101"), 10).has_value(), c.secondReported);
  }
}

TEST_F(ScannerKeystrokeParserTest, ADifferentCodeIsNeverADuplicate) {
  EXPECT_EQ(type(QStringLiteral("A-1"), 10), QStringLiteral("A-1"));
  // This report comes only 40 ms after the first, well inside the duplicate window, so the
  // differing text alone lets it through.
  EXPECT_EQ(type(QStringLiteral("A-2"), 10), QStringLiteral("A-2"));
}

TEST_F(ScannerKeystrokeParserTest, ResetForgetsTheBufferButNotTheLastCode) {
  EXPECT_EQ(type(QStringLiteral("K77"), 10), QStringLiteral("K77"));
  parser.addCharacter(u'x');
  EXPECT_TRUE(parser.isCollecting());
  parser.reset();
  EXPECT_FALSE(parser.isCollecting());
  // Still a duplicate of the code reported moments ago.
  EXPECT_EQ(type(QStringLiteral("K77"), 10), std::nullopt);
}

TEST_F(ScannerKeystrokeParserTest, CollectingEndsAfterTheKeyGap) {
  EXPECT_FALSE(parser.isCollecting());
  parser.addCharacter(u'a');
  wait(50);
  EXPECT_TRUE(parser.isCollecting());
  // No key arrives between the two checks: isCollecting() turns false from the clock alone once 51
  // ms have passed.
  wait(1);
  EXPECT_FALSE(parser.isCollecting());
}

}  // namespace
}  // namespace quorvi
