/*
 * Checks how a note card turns a note into what it draws. The stored colour text is first read
 * into a background, with the scheme's surface as the fallback, and the brightness of that
 * background then picks the light or dark set of text and icon colours. The cases call static
 * functions with a scheme passed in, so they need no database or window. The last test builds
 * cards to check how content is cut into lines.
 */
#include "features/notes/presentation/widgets/teacher_note_card.h"

#include "core/theme/app_color_scheme.h"
#include "features/notes/presentation/widgets/add_edit_note_bottom_sheet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

TEST(TeacherNoteCardTest, EveryPaletteColourIsALightCard) {
  const auto& palette = AddEditNoteBottomSheet::palette();
  ASSERT_EQ(palette.size(), 15);
  EXPECT_EQ(palette.first(), QString());
  // Skips the first entry, which names no colour, so QColor(entry) would not be a valid
  // expectation for it.
  for (const QString& entry : palette.mid(1)) {
    SCOPED_TRACE(entry.toStdString());
    const TeacherNoteCardColors c = TeacherNoteCard::colorsFor(entry, AppColorScheme::light());
    EXPECT_EQ(c.background, QColor(entry));
    EXPECT_FALSE(c.dark);
    // QColor compares 16-bit channels, so the expected value has to be built from the same
    // fraction: 0.87 gives alpha 57015, while the 8-bit 222 widens to 57054 and would not be
    // equal.
    EXPECT_EQ(c.mainText, QColor::fromRgbF(0, 0, 0, 0.87f));
    EXPECT_EQ(c.trash, QColor(0xD3, 0x3A, 0x3A));
  }
}

TEST(TeacherNoteCardTest, TheBackgroundDecidesTheTextColours) {
  const AppColorScheme& light = AppColorScheme::light();
  const AppColorScheme& dark = AppColorScheme::dark();
  struct Case {
    std::optional<QString> stored;
    const AppColorScheme* scheme;
    QColor background;
    bool isDark;
  };
  // Schemes are crossed with backgrounds on purpose: #9D9D9D counts as dark under the light scheme
  // and #9E9E9E as light under the dark one, so a note's own colour decides and not the theme. For
  // #1C9A66, L is about 0.243 and (0.293)² about 0.086, below 0.15 and so dark.
  const std::vector<Case> cases{
      {std::nullopt, &light, light.surfaceContainerHighest, TeacherNoteCard::isDark(light.surfaceContainerHighest)},
      {QString(), &light, light.surfaceContainerHighest, TeacherNoteCard::isDark(light.surfaceContainerHighest)},
      {std::nullopt, &dark, dark.surfaceContainerHighest, true},
      {u"#333333"_s, &light, QColor(0x33, 0x33, 0x33), true},
      {u"#1C9A66"_s, &light, QColor(0x1C, 0x9A, 0x66), true},
      // Either side of (L + 0.05)² = 0.15: #9D9D9D gives 0.1499, #9E9E9E 0.1536.
      {u"#9D9D9D"_s, &light, QColor(0x9D, 0x9D, 0x9D), true},
      {u"#9E9E9E"_s, &dark, QColor(0x9E, 0x9E, 0x9E), false},
      {u"#ffffff"_s, &dark, QColor(Qt::white), false},
      // Texts that do not read as a colour fall back to the surface.
      {u"#GGGGGG"_s, &dark, dark.surfaceContainerHighest, true},
      {u"not a colour"_s, &light, light.surfaceContainerHighest,
       TeacherNoteCard::isDark(light.surfaceContainerHighest)},
      {u"#12345"_s, &light, light.surfaceContainerHighest, TeacherNoteCard::isDark(light.surfaceContainerHighest)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored.value_or(u"none"_s).toStdString());
    const TeacherNoteCardColors c = TeacherNoteCard::colorsFor(k.stored, *k.scheme);
    EXPECT_EQ(c.background, k.background);
    EXPECT_EQ(c.dark, k.isDark);
    if (k.isDark) {
      EXPECT_EQ(c.mainText, QColor(Qt::white));
      EXPECT_EQ(c.secondaryText, QColor::fromRgbF(1, 1, 1, 0.70f));
      EXPECT_EQ(c.pinned, QColor(0xFF, 0xD7, 0x40));
      EXPECT_EQ(c.trash, QColor(0xFF, 0x8F, 0x87));
    } else {
      // Main text and trash on a light background are compared in the palette test above.
      EXPECT_EQ(c.secondaryText, QColor::fromRgbF(0, 0, 0, 0.54f));
      EXPECT_EQ(c.pinned, QColor(0xE0, 0x8E, 0x0B));
    }
  }
  // The light scheme's card surface is light, the dark one's dark.
  EXPECT_FALSE(TeacherNoteCard::isDark(light.surfaceContainerHighest));
}

// Every form a colour may be stored in, by this app or a synced device,
// gives the colour it names, drawn opaque.
TEST(TeacherNoteCardTest, EveryStoredFormOfAColourIsRead) {
  const QColor green(0x1C, 0x9A, 0x66);
  // With eight digits the first two are the alpha: #801C9A66 is half transparent, yet must equal
  // the opaque green. Three digits are doubled, surrounding spaces are dropped, and names are read
  // in either case.
  const std::vector<std::pair<QString, QColor>> cases{
      {u"#1C9A66"_s, green},
      {u"#1c9a66"_s, green},
      {u"#FF1C9A66"_s, green},
      {u"#801C9A66"_s, green},
      {u"0xFF1C9A66"_s, green},
      {u"0x1C9A66"_s, green},
      {u" #1C9A66 "_s, green},
      {u"#FFF"_s, QColor(Qt::white)},
      {u"red"_s, QColor(Qt::red)},
      {u"LightBlue"_s, QColor(0xAD, 0xD8, 0xE6)},
  };
  for (const auto& [stored, colour] : cases) {
    SCOPED_TRACE(stored.toStdString());
    EXPECT_EQ(TeacherNoteCard::noteColor(stored), colour);
    EXPECT_EQ(TeacherNoteCard::colorsFor(stored, AppColorScheme::dark()).background, colour);
  }
}

TEST(TeacherNoteCardTest, ContentKeepsToFourLinesWithAnEllipsis) {
  TeacherNote note;
  note.content = u"one\ntwo\nthree\nfour\nfive"_s;
  note.createdAt = QDateTime(QDate(2026, 12, 7), QTime(16, 50));
  const TeacherNoteCard card(note, AppColorScheme::light(), u"en"_s);
  // 400 is wide enough for these short words, so the line breaks come from the text's own
  // newlines.
  const QStringList lines = card.contentLines(400);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines.mid(0, 3), (QStringList{u"one"_s, u"two"_s, u"three"_s}));
  EXPECT_TRUE(lines[3].startsWith(u"four"_s));
  EXPECT_TRUE(lines[3].endsWith(QChar(0x2026))) << lines[3].toStdString();

  // The boundary: exactly four lines fit, so the last one carries no ellipsis.
  note.content = u"one\ntwo\nthree\nfour"_s;
  EXPECT_EQ(TeacherNoteCard(note, AppColorScheme::light(), u"en"_s).contentLines(400),
            (QStringList{u"one"_s, u"two"_s, u"three"_s, u"four"_s}));
  EXPECT_TRUE(card.dateText().contains(u" • "_s)) << card.dateText().toStdString();
}

}  // namespace
}  // namespace quorvi
