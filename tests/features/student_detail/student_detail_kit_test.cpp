// The detail pages' shared pieces: what a header shows, how an action tile
// colours its title by brightness and reacts, and how tiles share a row.
#include "core/theme/app_theme.h"
#include "core/widgets/cards/styled_text.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_action_tile.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_glyph_tile.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_gap.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_header.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_surface.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_tile_pair.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "test_support.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Covers the header's optional parts and how its title and subtitle behave when space runs short.
class StudentDetailSectionHeaderTest : public uikit::UiKitTest {};

TEST_F(StudentDetailSectionHeaderTest, ShowsTheSubtitleAndActionOnlyWhenGiven) {
  struct Case {
    QString subtitle;
    bool action;
  };
  for (const Case& c : std::vector<Case>{{{}, false}, {u"Two lines at most"_s, false}, {{}, true}, {u"Sub"_s, true}}) {
    // The button is created without a parent. The header adopts it, which the parent check below
    // confirms, so deleting the header frees the button too.
    QWidget* action = c.action ? new QPushButton(u"Add"_s) : nullptr;
    auto* header = place(new StudentDetailSectionHeader(QuorviGlyph::schedule, u"Class Schedules"_s, c.subtitle, action));
    EXPECT_EQ(header->titleText()->text(), u"Class Schedules"_s);
    EXPECT_EQ(header->titleText()->maxLines(), 1);
    // An empty subtitle creates no widget, so subtitleText is null and has to be checked before
    // use.
    EXPECT_EQ(header->subtitleText() != nullptr, !c.subtitle.isEmpty());
    if (header->subtitleText()) { EXPECT_EQ(header->subtitleText()->maxLines(), 2); }
    EXPECT_EQ(header->action(), action);
    if (action) { EXPECT_EQ(action->parentWidget(), header); }
    delete header;
  }
}

TEST_F(StudentDetailSectionHeaderTest, ALongTitleStaysOnOneLineWithAnEllipsis) {
  auto* narrow = new QWidget;
  // The fixed width sits on a wrapper, so the header has to shrink to the space its layout gives
  // it instead of widening the card.
  narrow->setFixedWidth(260);
  auto* column = new QVBoxLayout(narrow);
  auto* header = new StudentDetailSectionHeader(
      QuorviGlyph::students, u"A very long section title that cannot fit in this narrow card at all"_s,
      u"And a subtitle long enough to wrap onto a second line before it is finally cut short"_s);
  column->addWidget(header);
  place(narrow);
  testing::processEvents();
  EXPECT_LT(header->titleText()->width(), 260);
  // One line, cut short with an ellipsis (three dots where the font lacks one).
  ASSERT_EQ(header->titleText()->shownLines().size(), 1);
  const QString shown = header->titleText()->shownLines().constFirst();
  // The drawn line must be shorter than the full text. Together with the ellipsis check this
  // proves a real cut, while text still returns the whole title.
  EXPECT_LT(shown.size(), header->titleText()->text().size());
  EXPECT_TRUE(shown.endsWith(QChar(0x2026)) || shown.endsWith(u"..."_s)) << shown.toStdString();
  EXPECT_EQ(header->subtitleText()->shownLines().size(), 2);
}

// Covers the action tile's title colour, its reaction to mouse and keyboard, and its place in a
// pair.
class StudentDetailActionTileTest : public uikit::UiKitTest {};

TEST_F(StudentDetailActionTileTest, TheTitleTakesTheToneInLightAndOnSurfaceInDark) {
  for (const bool dark : {false, true}) {
    // Takes the scheme straight from the brightness, so the static colour function is tested
    // before the theme is switched. The built tile then has to agree with it under the real theme.
    const AppColorScheme& scheme = AppColorScheme::of(dark);
    const QColor expected = dark ? scheme.onSurface
                                 : QuorviIcon::toneColor(QuorviIcon::defaultTone(QuorviGlyph::wallet), scheme.brightness);
    EXPECT_EQ(StudentDetailActionTile::titleColorFor(QuorviGlyph::wallet, scheme), expected);
    uikit::useTheme(false, dark);
    auto* tile = place(new StudentDetailActionTile(QuorviGlyph::wallet, u"Pay"_s, {}, {}));
    // Compares through rgb, which leaves out the alpha value, so only the red, green and blue
    // parts have to match.
    EXPECT_EQ(tile->titleText()->currentColor().rgb(), expected.rgb());
    delete tile;
  }
  // The glyph tile's tint is stronger in dark mode.
  EXPECT_GT(StudentDetailGlyphTile::tintFor(QuorviGlyph::wallet, AppBrightness::dark).alphaF(),
            StudentDetailGlyphTile::tintFor(QuorviGlyph::wallet, AppBrightness::light).alphaF());
}

TEST_F(StudentDetailActionTileTest, AClickOrEnterCallsTheActionAndTwoTilesShareTheRowEqually) {
  int taps = 0;
  // The counter is captured by reference and counts both ways of triggering the tile.
  auto* first = new StudentDetailActionTile(QuorviGlyph::wallet, u"Pay"_s, u"Record a payment"_s, [&taps] { ++taps; });
  // The second title is much longer and has no subtitle or action. A row that sized its tiles by
  // their content would give the two clearly different widths.
  auto* second = new StudentDetailActionTile(
      QuorviGlyph::reports, u"A much longer title than the first one has"_s, {}, {});
  auto* pair = place(new StudentDetailTilePair(first, second));
  window->resize(600, 200);
  settle();
  EXPECT_NE(first->subtitleText(), nullptr);
  EXPECT_EQ(second->subtitleText(), nullptr);
  // One pixel of difference is allowed because an odd width cannot be halved: 601 pixels split
  // into 300 and 301.
  EXPECT_LE(std::abs(first->width() - second->width()), 1);
  QTest::mouseClick(first, Qt::LeftButton);
  first->setFocus();
  QTest::keyClick(first, Qt::Key_Return);
  // One mouse click and one Return press make exactly two calls, so neither of them fires the
  // action twice.
  EXPECT_EQ(taps, 2);
  second->activate();  // no action: nothing happens
  EXPECT_EQ(pair->first(), first);
}

// Puts the shared pieces together in one surface for each language and theme, with a pair in which
// only the first tile has a subtitle, so their alignment can be judged by eye.
TEST_F(StudentDetailActionTileTest, ScreenshotsOfTheKitInBothLanguagesAndThemes) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      auto* column = new QWidget;
      auto* rows = new QVBoxLayout(column);
      rows->addWidget(new StudentDetailSectionHeader(QuorviGlyph::schedule, english ? u"Class Schedules"_s : u"مواعيد الحصص"_s,
                                                     english ? u"Weekly times"_s : u"المواعيد الأسبوعية"_s,
                                                     new QPushButton(u"+"_s)));
      rows->addWidget(new StudentDetailSectionGap);
      rows->addWidget(new StudentDetailTilePair(
          new StudentDetailActionTile(QuorviGlyph::wallet, english ? u"Payments"_s : u"المدفوعات"_s,
                                      english ? u"This month"_s : u"هذا الشهر"_s, {}),
          new StudentDetailActionTile(QuorviGlyph::reports, english ? u"Reports"_s : u"التقارير"_s, {}, {})));
      auto* surface = place(new StudentDetailSectionSurface(column));
      window->resize(520, 260);
      settle();
      // Only checks that the picture was written. It is not compared with a stored image, so a
      // change in looks does not fail this test.
      EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(
                                                    u"student_detail_kit_%1_%2.png"_s.arg(english ? u"en"_s : u"ar"_s,
                                                                                           dark ? u"dark"_s : u"light"_s))));
      // Removes this pass's surface before the next one is placed, so two of them do not share the
      // window.
      delete surface;
    }
  }
}

}  // namespace
}  // namespace quorvi
