/*
 * These tests check the illustration scenes, the palette that colours them and the widgets that
 * show them. A scene is SVG text with tokens; the palette of a brightness fills them in, and the
 * result is cached per scene and brightness. Raw text is matched against the shared layout,
 * resolved text is searched for leftovers and loaded by the SVG renderer. The empty-state widget
 * is checked last, as a thin layer that picks a scene and hands it on.
 */
#include "core/widgets/illustrations/empty_state_illustration.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "core/widgets/illustrations/quorvi_illustration_palette.h"
#include "core/widgets/illustrations/quorvi_illustration_scenes.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace quorvi {
namespace {

constexpr AppBrightness kLightTheme = AppBrightness::light;
constexpr AppBrightness kDarkTheme = AppBrightness::dark;

// Scene values must run from 0 without gaps, as the loop over kQuorviSceneCount casts each index.
QuorviScene sceneAt(int i) { return static_cast<QuorviScene>(i); }

// Compared character by character, so even a reformatted path with the same shape fails.
const QString kBlobPath = QStringLiteral(
    "M120 18c40 0 80 20 88 58 8 40-24 78-76 82-48 4-98-12-104-56C22 60 72 18 120 18z");
const QString kSvgOpen = QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 240 180">)");

// The cache outlives a single test, so only growth is measured. Podium must not have been resolved
// earlier in the process; the test that walks through all scenes has to come later.
TEST(QuorviIllustrationTest, ResolvedTextIsCachedPerSceneAndBrightness) {
  const int before = QuorviIllustration::cachedDocumentCount();
  const QString& a = QuorviIllustration::svgFor(QuorviScene::podium, kLightTheme);
  const QString& b = QuorviIllustration::svgFor(QuorviScene::podium, kLightTheme);
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(QuorviIllustration::cachedDocumentCount(), before + 1);
  const QString& dark = QuorviIllustration::svgFor(QuorviScene::podium, kDarkTheme);
  // The light text is read after the dark one was added, so its reference must still be valid.
  EXPECT_NE(dark, a);
  EXPECT_EQ(QuorviIllustration::cachedDocumentCount(), before + 2);
  EXPECT_EQ(&QuorviIllustration::svgFor(QuorviScene::podium, kDarkTheme), &dark);
}

TEST(QuorviIllustrationTest, ErrorSceneStartsWithTheWarmBlob) {
  // The blob has to follow the opening tag directly, with no space or other element between. Its
  // shape is the same in both themes and just the fill changes.
  EXPECT_TRUE(QuorviIllustration::svgFor(QuorviScene::error, kLightTheme)
                  .startsWith(kSvgOpen + QStringLiteral(R"(<path d="%1" fill="#FFEBD8"/>)").arg(kBlobPath)));
  EXPECT_TRUE(QuorviIllustration::svgFor(QuorviScene::error, kDarkTheme)
                  .startsWith(kSvgOpen + QStringLiteral(R"(<path d="%1" fill="#2A2440"/>)").arg(kBlobPath)));
}

// Blob, floor shadow, then the objects; no token left, every one known.
TEST(QuorviIllustrationTest, EverySceneFollowsTheCompositionScheme) {
  // Captures the blob's token, then the centre and half width of the shadow; its height on the
  // page, 161, and its thickness are fixed. The raw strings need a delimiter of their own because
  // the pattern itself contains a bracket followed by a quote.
  static const QRegularExpression floorShadow(
      QStringLiteral(R"re(^<path d="[^"]*" fill="\{\{(blob2?)\}\}"/><ellipse cx="([0-9.]+)" cy="161" rx="([0-9.]+)" ry="5.5" fill="\{\{shade\}\}" fill-opacity="\{\{shadeOp\}\}"/>)re"));
  for (int i = 0; i < kQuorviSceneCount; ++i) {
    const QuorviScene scene = sceneAt(i);
    const QString raw = sceneSvg(scene);
    ASSERT_TRUE(raw.startsWith(kSvgOpen)) << i;
    ASSERT_TRUE(raw.endsWith("</svg>")) << i;
    // The opening tag is cut off first, so the ^ anchor makes the blob the very first element.
    const QRegularExpressionMatch m = floorShadow.match(raw.mid(kSvgOpen.size()));
    ASSERT_TRUE(m.hasMatch()) << i;
    // Three scenes use the warm blob. A new warm scene has to be added here, or it is expected to
    // use the plain one.
    const bool warm = scene == QuorviScene::error || scene == QuorviScene::certificate ||
                      scene == QuorviScene::grading;
    EXPECT_EQ(m.captured(1), warm ? "blob2" : "blob") << i;
    // The drawing is 240 wide, so the shadow sits at the middle or slightly right of it. Even the
    // extremes stay inside: 120 - 100 = 20 and 128 + 100 = 228.
    EXPECT_GE(m.captured(2).toDouble(), 120) << i;
    EXPECT_LE(m.captured(2).toDouble(), 128) << i;
    EXPECT_GE(m.captured(3).toDouble(), 60) << i;
    EXPECT_LE(m.captured(3).toDouble(), 100) << i;
    for (const AppBrightness b : {kLightTheme, kDarkTheme}) {
      const QString& svg = QuorviIllustration::svgFor(scene, b);
      EXPECT_FALSE(svg.contains("{{")) << i;
      EXPECT_FALSE(svg.contains("#FF00FF")) << i;
      EXPECT_TRUE(QSvgRenderer(svg.toUtf8()).isValid()) << i;
    }
  }
}

// Tokens are replaced as text, so they work for numbers such as the opacity as well as for
// colours. A name the palette lacks, here sky, turns magenta. Both palettes must hold 20 values,
// so a token added to one needs a partner in the other.
TEST(QuorviIllustrationTest, PaletteResolvesKnownAndUnknownTokens) {
  const QString svg = QStringLiteral(R"(<rect fill="{{primary}}" fill-opacity="{{shadeOp}}"/><circle fill="{{sky}}"/>)");
  EXPECT_EQ(QuorviIllustrationPalette::light().resolve(svg),
            R"(<rect fill="#2251C7" fill-opacity="0.08"/><circle fill="#FF00FF"/>)");
  EXPECT_EQ(QuorviIllustrationPalette::dark().resolve(svg),
            R"(<rect fill="#5B83F0" fill-opacity="0.35"/><circle fill="#FF00FF"/>)");
  EXPECT_EQ(QuorviIllustrationPalette::light().values().size(), 20);
  EXPECT_EQ(QuorviIllustrationPalette::dark().values().size(), 20);
}

TEST(QuorviIllustrationTest, ScheduleHasTwelveCellsOneAccent) {
  const QString raw = sceneSvg(QuorviScene::schedule);
  // Matches by the exact size and corner radius of a cell, which keeps the scene's other
  // rectangles out of the count.
  static const QRegularExpression cell(
      QStringLiteral(R"svg(<rect x="([0-9.]+)" y="([0-9.]+)" width="17" height="13" rx="3.5" fill="\{\{(\w+)\}\}"/>)svg"));
  int cells = 0;
  int accents = 0;
  for (auto it = cell.globalMatch(raw); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    ++cells;
    if (m.captured(3) == "accent") {
      ++accents;
      EXPECT_EQ(m.captured(1), "124");  // third column
      EXPECT_EQ(m.captured(2), "98");   // middle row
    } else {
      // Any fill other than the two named fails, so eleven cells are left in the plain shade.
      EXPECT_EQ(m.captured(3), "paperShade");
    }
  }
  EXPECT_EQ(cells, 12);
  EXPECT_EQ(accents, 1);
}

TEST(QuorviIllustrationTest, BoxIsThreeQuartersOfTheWidthAndSilent) {
  QuorviIllustration picture(QuorviScene::welcome, 200);
  // The 240 by 180 drawing has the ratio 4 to 3, so a width of 200 gives 200 * 3 / 4 = 150.
  EXPECT_EQ(picture.size(), QSize(200, 150));
  picture.setAttribute(Qt::WA_DontShowOnScreen);
  // Shown first, so that being invisible to accessibility is the picture's own choice and not the
  // result of a hidden widget.
  picture.show();
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&picture);
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->state().invisible);
}

TEST(EmptyStateIllustrationTest, EveryTypeShowsTheSceneOfItsName) {
  using E = EmptyIllustrationType;
  using S = QuorviScene;
  // Pairs are written out by name, so the test does not depend on the two enums having the same
  // order. A new type needs its own line here.
  const std::pair<E, S> cases[] = {
      {E::students, S::students}, {E::groups, S::groups}, {E::search, S::search},
      {E::filter, S::filter}, {E::schedule, S::schedule}, {E::payments, S::payments},
      {E::success, S::success}, {E::error, S::error}, {E::sessionsDone, S::sessionsDone},
      {E::notifications, S::notifications}, {E::reports, S::reports}, {E::exams, S::exams},
      {E::notes, S::notes}, {E::cloud, S::cloud}};
  for (const auto& [type, scene] : cases) {
    EXPECT_EQ(EmptyStateIllustration::sceneFor(type), scene);
  }
  EmptyStateIllustration empty(E::notes, 160);
  EXPECT_EQ(empty.illustration().scene(), S::notes);
  // The width goes through to the inner picture, which works out its height: 160 * 3 / 4 = 120.
  EXPECT_EQ(empty.illustration().size(), QSize(160, 120));
}

}  // namespace
}  // namespace quorvi
