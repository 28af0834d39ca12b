/*
 * These tests cover the icon set from its SVG text to the painted pixels. Glyph fragments carry
 * named tokens, which a tone and a brightness turn into colours, and each finished document is
 * kept in a cache that the whole test process shares. The automatic icons look up a glyph for a
 * Huge or Material icon and draw it enlarged, or fall back to the plain icon at its own size. Text
 * is checked with small regular expression helpers, painting by rendering widgets into transparent
 * images. The last group compares the Huge icon painter with a direct SVG rendering and looks into
 * a PDF it wrote.
 */
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/auto_quorvi_icon.h"
#include "core/widgets/illustrations/auto_quorvi_material_icon.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "core/widgets/illustrations/quorvi_icon_glyphs.h"
#include "core/widgets/illustrations/svg_token.h"

#include "image_difference.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

namespace quorvi {
namespace {

constexpr AppBrightness kLight = AppBrightness::light;
constexpr AppBrightness kDark = AppBrightness::dark;

// Relies on the glyph values running from 0 without gaps, so that a loop up to kQuorviGlyphCount
// meets each one.
QuorviGlyph glyphAt(int i) { return static_cast<QuorviGlyph>(i); }

// Gathers the distinct colours of a document, so a test compares which colours occur and not how
// often or where. Letter case is kept, so expected values must be spelled as in the document.
QSet<QString> coloursIn(const QString& svg) {
  QSet<QString> colours;
  static const QRegularExpression hex(QStringLiteral("#[0-9A-Fa-f]{6}"));
  for (auto it = hex.globalMatch(svg); it.hasNext();) colours.insert(it.next().captured(0));
  return colours;
}

// Reads the numbers in order, wherever they stand in the text. A minus starts a new number, so
// "-2-2" gives two values, but digits must be separated: arc flags written as "001" would be read
// as one number, and ".5" as 5.
std::vector<double> numbersIn(const QString& text) {
  static const QRegularExpression number(QStringLiteral(R"(-?[0-9]+(?:\.[0-9]+)?)"));
  std::vector<double> out;
  for (auto it = number.globalMatch(text); it.hasNext();) out.push_back(it.next().captured(0).toDouble());
  return out;
}

// The horizontal centre of the drawn ink, weighted by opacity.
double inkCentreX(const QImage& image) {
  // Pixel x covers x to x + 1, so its centre is x + 0.5. Ink spread evenly over a 24 wide image
  // therefore gives 12, and mirroring turns a centre c into 24 - c.
  double sum = 0;
  double weight = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const double a = image.pixelColor(x, y).alphaF();
      sum += (x + 0.5) * a;
      weight += a;
    }
  }
  // An empty image has no centre; -1 cannot be mistaken for one, as real centres are above 0.
  return weight > 0 ? sum / weight : -1;
}

// Renders a widget that was never shown, so it is polished by hand first. Passing DrawChildren
// alone leaves out the window background, which would otherwise fill the image and count as ink.
QImage render(QWidget& widget) {
  widget.ensurePolished();
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  widget.render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

TEST(QuorviIconTest, BlueToneTokensResolvePerBrightness) {
  // The schedule glyph uses all five tokens.
  ASSERT_EQ(QuorviIcon::defaultTone(QuorviGlyph::schedule), QuorviTone::blue);
  // The sets must match exactly, so a missing colour fails as well as a stray one.
  EXPECT_EQ(coloursIn(QuorviIcon::svgFor(QuorviGlyph::schedule, QuorviTone::blue, kLight)),
            (QSet<QString>{"#2251C7", "#C9D8FF", "#F59E4C", "#FFFFFF", "#1B2A4A"}));
  EXPECT_EQ(coloursIn(QuorviIcon::svgFor(QuorviGlyph::schedule, QuorviTone::blue, kDark)),
            (QSet<QString>{"#7C9DFF", "#2A3F7A", "#F7A55E", "#E9EEF8", "#0B1120"}));
  // The phone has no ink; its other tokens resolve the same way.
  EXPECT_EQ(coloursIn(QuorviIcon::svgFor(QuorviGlyph::phone, QuorviTone::blue, kLight)),
            (QSet<QString>{"#2251C7", "#C9D8FF", "#F59E4C", "#FFFFFF"}));
}

TEST(QuorviIconTest, ApricotHasItsOwnAccent) {
  // Names the accent found in a document, or an empty string when there is none, which fails the
  // comparison. Apricot's own accents are looked for first. For apricot #F7A55E is not accepted as
  // an accent, so a dark apricot document has to contain #FFD36B.
  const auto accentOf = [](QuorviGlyph g, QuorviTone t, AppBrightness b) {
    const QSet<QString> c = coloursIn(QuorviIcon::svgFor(g, t, b));
    if (c.contains("#F2B32E")) return QStringLiteral("#F2B32E");
    if (c.contains("#FFD36B")) return QStringLiteral("#FFD36B");
    if (c.contains("#F59E4C")) return QStringLiteral("#F59E4C");
    if (c.contains("#F7A55E") && t != QuorviTone::apricot) return QStringLiteral("#F7A55E");
    return QString();
  };
  // newSession is apricot by default; phone is blue but can be given apricot.
  EXPECT_EQ(accentOf(QuorviGlyph::newSession, QuorviTone::apricot, kLight), "#F2B32E");
  EXPECT_EQ(accentOf(QuorviGlyph::newSession, QuorviTone::apricot, kDark), "#FFD36B");
  EXPECT_EQ(accentOf(QuorviGlyph::phone, QuorviTone::apricot, kLight), "#F2B32E");
  EXPECT_EQ(accentOf(QuorviGlyph::phone, QuorviTone::teal, kLight), "#F59E4C");
  EXPECT_EQ(accentOf(QuorviGlyph::phone, QuorviTone::teal, kDark), "#F7A55E");
}

// An unknown name becomes a loud magenta instead of staying as invalid markup, and other tests
// search for that colour to find misspelled tokens. A token must be written without spaces: "{{
// main}}" is ordinary text and is left alone.
TEST(QuorviIconTest, UnknownTokenIsMagentaAndTextBetweenStays) {
  const QHash<QString, QString> map{{"main", "#123456"}};
  EXPECT_EQ(resolveSvgTokens(R"(<a fill="{{main}}"/><b fill="{{glow}}"/>{{ main}})", map),
            R"(<a fill="#123456"/><b fill="#FF00FF"/>{{ main}})");
}

TEST(QuorviIconTest, ToneColourIsOpaqueMain) {
  EXPECT_EQ(QuorviIcon::toneColor(QuorviTone::blue, kLight), QColor::fromRgba(0xFF2251C7));
  EXPECT_EQ(QuorviIcon::toneColor(QuorviTone::red, kDark), QColor::fromRgba(0xFFFF8A82));
  EXPECT_EQ(QuorviIcon::toneColor(QuorviTone::slate, kDark).alpha(), 255);
}

// Counts are taken relative to the start because earlier tests fill the same cache. The crown in
// purple must not have been built before, or the count would not grow; the test that builds every
// combination therefore has to run after this one.
TEST(QuorviIconTest, DocumentIsBuiltOncePerTriple) {
  const int before = QuorviIcon::cachedDocumentCount();
  const QString& first = QuorviIcon::svgFor(QuorviGlyph::crown, QuorviTone::purple, kDark);
  const QString& second = QuorviIcon::svgFor(QuorviGlyph::crown, QuorviTone::purple, kDark);
  // Equal addresses prove that the second call returned the kept text and did not build an equal
  // one.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(QuorviIcon::cachedDocumentCount(), before + 1);
  (void)QuorviIcon::svgFor(QuorviGlyph::crown, QuorviTone::purple, kLight);
  EXPECT_EQ(QuorviIcon::cachedDocumentCount(), before + 2);
  // Reads the first reference again after another document was added, so adding must not
  // invalidate references already handed out.
  EXPECT_EQ(QuorviIcon::svgFor(QuorviGlyph::crown, QuorviTone::purple, kDark), first);
}

// Walks through each glyph, tone and brightness, so a new glyph or tone is covered as soon as its
// count constant grows. Assertions stop at the first failure, and the printed number is the
// glyph's index.
TEST(QuorviIconTest, EveryGlyphInEveryToneIsAValidDocument) {
  for (int i = 0; i < kQuorviGlyphCount; ++i) {
    ASSERT_FALSE(glyphs::fragment(glyphAt(i)).isEmpty()) << i;
    for (int t = 0; t < kQuorviToneCount; ++t) {
      for (const AppBrightness b : {kLight, kDark}) {
        const QString& svg = QuorviIcon::svgFor(glyphAt(i), static_cast<QuorviTone>(t), b);
        ASSERT_TRUE(svg.startsWith(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 48 48">)")) << i;
        ASSERT_TRUE(svg.endsWith("</svg>")) << i;
        // Leftover braces mean a token was not recognised at all; magenta means it was recognised
        // but has no colour.
        ASSERT_FALSE(svg.contains("{{")) << i;
        ASSERT_FALSE(svg.contains("#FF00FF")) << i;
        QSvgRenderer renderer(svg.toUtf8());
        ASSERT_TRUE(renderer.isValid()) << i;
      }
    }
  }
}

// The counts add up to 64. A new glyph, or one moved to another tone, needs its number changed
// here.
TEST(QuorviIconTest, DefaultTonesGroupTheGlyphs) {
  std::map<QuorviTone, int> counts;
  for (int i = 0; i < kQuorviGlyphCount; ++i) ++counts[QuorviIcon::defaultTone(glyphAt(i))];
  EXPECT_EQ(counts[QuorviTone::blue], 11);
  EXPECT_EQ(counts[QuorviTone::sky], 12);
  EXPECT_EQ(counts[QuorviTone::slate], 6);
  EXPECT_EQ(counts[QuorviTone::teal], 6);
  EXPECT_EQ(counts[QuorviTone::apricot], 9);
  EXPECT_EQ(counts[QuorviTone::purple], 7);
  EXPECT_EQ(counts[QuorviTone::green], 8);
  EXPECT_EQ(counts[QuorviTone::red], 5);
  EXPECT_EQ(QuorviIcon::defaultTone(QuorviGlyph::whatsapp), QuorviTone::green);
  EXPECT_EQ(QuorviIcon::defaultTone(QuorviGlyph::history), QuorviTone::slate);
}

TEST(QuorviIconTest, PersonFigureFollowsItsGeometry) {
  const QString body = glyphs::person("main", "soft", 24, 12, 8.5);
  const std::vector<double> got = numbersIn(body);
  // M x y, v, a rx ry 0 0 1 dx 0, v, a 2 2 0 0 1 -2 2, h, a 2 2 0 0 1 -2 -2,
  // then the head circle.
  const std::vector<double> want = {9.125, 42.6, -4.675, 14.875, 14.875, 0, 0, 1, 29.75, 0, 4.675,
                                    2, 2, 0, 0, 1, -2, 2, -25.75, 2, 2, 0, 0, 1, -2, -2, 24, 12, 8.5};
  ASSERT_EQ(got.size(), want.size()) << body.toStdString();
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << i;
  EXPECT_TRUE(body.contains(R"(fill="{{soft}}")"));
  EXPECT_TRUE(body.endsWith(R"(fill="{{main}}"/>)"));
}

TEST(QuorviIconTest, GeneratedGlyphsCountTheirParts) {
  const QString& settings = glyphs::fragment(QuorviGlyph::settings);
  // Steps of 45 degrees from 0 to 315 give eight rotations, matching the eight rectangles counted
  // below.
  for (int a = 0; a < 360; a += 45) {
    EXPECT_TRUE(settings.contains(QStringLiteral("rotate(%1 24 24)").arg(a))) << a;
  }
  EXPECT_EQ(settings.count("<rect"), 8);

  const QString& calculator = glyphs::fragment(QuorviGlyph::calculator);
  EXPECT_EQ(calculator.count(R"(r="2.4" fill="{{paper}}")"), 8);
  EXPECT_TRUE(calculator.contains(R"(<circle cx="31" cy="38" r="2.4" fill="{{accent}}"/>)"));

  const QString& checklist = glyphs::fragment(QuorviGlyph::checklist);
  // The box and its bar share a centre line: 30.5 + 7 / 2 and 32.5 + 3 / 2 are both 34. This bar
  // is fainter than the two at 0.8.
  EXPECT_TRUE(checklist.contains(R"(<rect x="12" y="30.5" width="7" height="7" rx="2" fill="{{paper}}"/>)"));
  EXPECT_TRUE(checklist.contains(R"(y="32.5" width="13" height="3" rx="1.5" fill="{{main}}" fill-opacity="0.4")"));
  EXPECT_EQ(checklist.count(R"(fill-opacity="0.8")"), 2);
}

// The table is keyed by the address of the icon object, and several icons may share a glyph: 105
// icons lead to 63 glyphs. The parents glyph is not reached from any of them. The first and last
// entries are fixed too, so new entries belong in between.
TEST(QuorviIconTest, HugeIconTableMapsByIdentity) {
  const auto& table = QuorviIcon::hugeIconGlyphs();
  ASSERT_EQ(table.size(), 105u);
  QSet<int> glyphsSeen;
  QSet<const HugeIcon*> icons;
  for (const auto& [icon, glyph] : table) {
    glyphsSeen.insert(static_cast<int>(glyph));
    icons.insert(icon);
    EXPECT_EQ(QuorviIcon::glyphForHugeIcon(*icon), glyph) << icon->file;
  }
  EXPECT_EQ(icons.size(), 105);  // no icon listed twice
  EXPECT_EQ(glyphsSeen.size(), 63);
  EXPECT_FALSE(glyphsSeen.contains(static_cast<int>(QuorviGlyph::parents)));
  EXPECT_EQ(table.front().second, QuorviGlyph::qr);
  EXPECT_EQ(table.back().second, QuorviGlyph::cancelled);

  // A look-alike object is a different icon.
  const HugeIcon lookalike{"QrCodeIcon"};
  // The look-up needs the very object from HugeIcons; a copy has another address and finds
  // nothing.
  EXPECT_EQ(QuorviIcon::glyphForHugeIcon(HugeIcons::qrCode), QuorviGlyph::qr);
  EXPECT_EQ(QuorviIcon::glyphForHugeIcon(lookalike), std::nullopt);
}

TEST(QuorviIconTest, EveryListedHugeIconIsBundled) {
  for (const auto& [icon, glyph] : QuorviIcon::hugeIconGlyphs()) {
    const QString svg = HugeIconPainter::svg(*icon, QColor("#112233"));
    ASSERT_FALSE(svg.isEmpty()) << icon->file;
    // The placeholder for the colour must have been replaced, since the renderer gets the text
    // without a surrounding colour to inherit.
    EXPECT_FALSE(svg.contains("currentColor")) << icon->file;
    EXPECT_TRUE(QSvgRenderer(svg.toUtf8()).isValid()) << icon->file;
  }
}

TEST(QuorviIconTest, AccessibleOnlyWithALabel) {
  QuorviIcon silent(QuorviGlyph::bell, 24);
  QuorviIcon labelled(QuorviGlyph::bell, 24, std::nullopt, QStringLiteral("التنبيهات"));
  // Accessibility reports a widget that is not shown as invisible, which would hide the difference
  // between the two. They are therefore shown, while the attribute keeps them off the real screen.
  for (QWidget* w : {static_cast<QWidget*>(&silent), static_cast<QWidget*>(&labelled)}) {
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->show();
  }
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&silent);
  QAccessibleInterface* b = QAccessible::queryAccessibleInterface(&labelled);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->state().invisible);
  EXPECT_FALSE(b->state().invisible);
  EXPECT_EQ(b->text(QAccessible::Name), QStringLiteral("التنبيهات"));
  EXPECT_EQ(b->role(), QAccessible::Graphic);
}

TEST(QuorviIconTest, DrawsInTheBrightnessOfItsPalette) {
  QuorviIcon icon(QuorviGlyph::info, 48);
  EXPECT_EQ(icon.size(), QSize(48, 48));
  const QImage light = render(icon);
  QPalette dark = icon.palette();
  // The window colour is the one role changed, so it alone must be enough for the icon to count as
  // dark.
  dark.setColor(QPalette::Window, AppColorScheme::dark().surface);
  icon.setPalette(dark);
  const QImage darkImage = render(icon);
  // The soft disc behind the letter, at the edge of the glyph.
  EXPECT_EQ(light.pixelColor(24, 8).name().toUpper(), "#D6DDEA");
  EXPECT_EQ(darkImage.pixelColor(24, 8).name().toUpper(), "#34415E");
}

// A mapped icon grows by 15 %: 20 * 1.15 = 23. An icon without a glyph keeps the 20 it was given.
TEST(AutoQuorviIconTest, MappedIconShowsItsGlyphLarger) {
  AutoQuorviIcon mapped(HugeIcons::userAdd01, QColor(Qt::red), 20);
  EXPECT_EQ(mapped.drawnGlyph(), QuorviGlyph::addStudent);
  EXPECT_DOUBLE_EQ(mapped.drawnSize(), 23);
  EXPECT_EQ(mapped.size(), QSize(23, 23));

  // A local object is not in the table, whatever its file name, so this takes the fallback path.
  const HugeIcon unmapped{"UserIcon"};
  AutoQuorviIcon plain(unmapped, QColor(Qt::red), 20);
  EXPECT_EQ(plain.drawnGlyph(), std::nullopt);
  EXPECT_DOUBLE_EQ(plain.drawnSize(), 20);
  const QImage image = render(plain);
  bool sawRed = false;
  for (int y = 0; y < image.height() && !sawRed; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Looks for a fully covered pixel in the pure colour; antialiased edges are partly
      // transparent and do not count.
      if (c.alpha() == 255 && c.red() == 255 && c.green() == 0 && c.blue() == 0) {
        sawRed = true;
        break;
      }
    }
  }
  EXPECT_TRUE(sawRed);
}

// Here the growth is 20 %. With no size given and no theme the base is 24, so 28.8; a given 18
// becomes 21.6; the parent's property of 30 becomes 36.
TEST(AutoQuorviMaterialIconTest, SizeComesFromTheCallerOrTheIconTheme) {
  AutoQuorviMaterialIcon bare(MaterialIcons::todayRounded);
  EXPECT_EQ(bare.drawnGlyph(), QuorviGlyph::todaySessions);
  EXPECT_NEAR(bare.drawnSize(), 28.8, 1e-9);

  AutoQuorviMaterialIcon sized(MaterialIcons::checkCircleRounded, 18.0);
  EXPECT_NEAR(sized.drawnSize(), 21.6, 1e-9);

  QWidget themed;
  themed.setProperty(AutoQuorviMaterialIcon::kIconSizeProperty, 30);
  // Owned by its parent, which deletes it at the end of the test.
  auto* inside = new AutoQuorviMaterialIcon(MaterialIcons::barChartRounded, std::nullopt, std::nullopt, &themed);
  EXPECT_NEAR(inside->drawnSize(), 36, 1e-9);
  EXPECT_EQ(inside->size(), QSize(36, 36));
}

TEST(AutoQuorviMaterialIconTest, LooksUpByCodePointAndStyle) {
  using M = MaterialIconStyle;
  const auto glyphOf = AutoQuorviMaterialIcon::glyphForMaterialIcon;
  EXPECT_EQ(glyphOf(MaterialIcons::eventBusyRounded), QuorviGlyph::absent);
  EXPECT_EQ(glyphOf(MaterialIcons::eventBusyOutlined), QuorviGlyph::absent);
  EXPECT_EQ(glyphOf(MaterialIcon{0xe615, M::filled}), std::nullopt);
  // The style is part of the key: the rounded groups icon has a glyph, the plain one has none.
  EXPECT_EQ(glyphOf(MaterialIcons::groupsRounded), QuorviGlyph::groups);
  EXPECT_EQ(glyphOf(MaterialIcons::groups), std::nullopt);
  EXPECT_EQ(glyphOf(MaterialIcons::attachMoney), QuorviGlyph::coins);
  EXPECT_EQ(glyphOf(MaterialIcons::close), std::nullopt);

  AutoQuorviMaterialIcon plain(MaterialIcons::close, 18.0, QColor(Qt::blue));
  EXPECT_EQ(plain.drawnGlyph(), std::nullopt);
  EXPECT_DOUBLE_EQ(plain.drawnSize(), 18);
}

TEST(AutoQuorviMaterialIconTest, DirectionalIconsMirrorRightToLeft) {
  // Without the icon font the pictures would say nothing about mirroring, so the test stops here.
  ASSERT_TRUE(MaterialIconPainter::fontAvailable());
  AutoQuorviMaterialIcon ltr(MaterialIcons::arrowBack, 24.0, QColor(Qt::black));
  AutoQuorviMaterialIcon rtl(MaterialIcons::arrowBack, 24.0, QColor(Qt::black));
  rtl.setLayoutDirection(Qt::RightToLeft);
  // The arrow's head sits at its start: the ink leans to the left, and to
  // the right once mirrored.
  const double a = inkCentreX(render(ltr));
  const double b = inkCentreX(render(rtl));
  ASSERT_GT(a, 0);
  EXPECT_LT(a, 11.5);
  // The centre reflects about 12: ink centred on 11 moves to 13. The tolerance leaves room for
  // pixel rounding.
  EXPECT_NEAR(b, 24 - a, 0.75);

  AutoQuorviMaterialIcon plusLtr(MaterialIcons::add, 24.0, QColor(Qt::black));
  AutoQuorviMaterialIcon plusRtl(MaterialIcons::add, 24.0, QColor(Qt::black));
  plusRtl.setLayoutDirection(Qt::RightToLeft);
  // A plus is not directional, so the two pictures must be identical to the pixel and not merely
  // similar.
  EXPECT_EQ(render(plusLtr), render(plusRtl));
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

// Opaque white lets a translucent icon colour show up as a blended one, so its opacity is compared
// too.
QImage iconCanvas() {
  QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::white);
  return canvas;
}

// On a screen the icon is drawn once and kept: what is painted, the first
// time and the next, is the document's own picture in that colour and size.
TEST(HugeIconPainterTest, AKeptIconPaintsTheDocumentsPictureForEachColourAndSize) {
  struct Case {
    const HugeIcon* icon;
    QColor color;
    QRectF rect;
  };
  // The first two cases differ in colour alone, so a kept picture reused without regard to colour
  // fails the second. The others bring a translucent colour, other sizes and another icon.
  const Case cases[] = {
      {&HugeIcons::share01, QColor("#112233"), QRectF(4, 4, 24, 24)},
      {&HugeIcons::share01, QColor("#CC2244"), QRectF(4, 4, 24, 24)},
      {&HugeIcons::share01, QColor(200, 30, 30, 120), QRectF(3, 5, 20, 20)},
      {&HugeIcons::chartLineData01, QColor("#112233"), QRectF(8, 2, 32, 32)},
  };
  for (const Case& c : cases) {
    QImage expected = iconCanvas();
    {
      QPainter p(&expected);
      p.setRenderHint(QPainter::Antialiasing);
      QSvgRenderer(HugeIconPainter::svg(*c.icon, c.color).toUtf8()).render(&p, c.rect);
    }
    // The first pass may have to draw the icon, the second can use the kept one; both must match.
    for (int time = 0; time < 2; ++time) {
      QImage painted = iconCanvas();
      {
        QPainter p(&painted);
        p.setRenderHint(QPainter::Antialiasing);
        HugeIconPainter::paint(p, c.rect, *c.icon, c.color);
      }
      // The kept picture and the direct rendering may round edges differently, so up to 12 of 255
      // is accepted.
      EXPECT_LE(testing::maxDifference(painted, expected), 12) << c.icon->file << " " << c.color.name().toStdString()
                                                          << " time " << time;
    }
  }
}

// A document keeps its icons as drawings, not pictures of them.
TEST(HugeIconPainterTest, APdfGetsTheIconAsADrawing) {
  // Runs a paint function on an A6 page in memory and returns the bytes. The inner block matters:
  // the painter ends first, then the writer completes the document, and only then is the buffer
  // read.
  const auto pdfOf = [](const std::function<void(QPainter&)>& paint) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
      QPdfWriter writer(&pdf);
      writer.setPageSize(QPageSize(QPageSize::A6));
      QPainter p(&writer);
      paint(p);
    }
    return pdf.data();
  };
  const QByteArray icon = pdfOf([](QPainter& p) {
    HugeIconPainter::paint(p, QRectF(10, 10, 240, 240), HugeIcons::share01, QColor("#112233"));
  });
  EXPECT_FALSE(icon.contains("/Subtype /Image"));
  // The same look-up finds a picture when there is one.
  const QByteArray picture = pdfOf([](QPainter& p) {
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    p.drawImage(QPointF(10, 10), image);
  });
  EXPECT_TRUE(picture.contains("/Subtype /Image"));
}

}  // namespace
}  // namespace quorvi
