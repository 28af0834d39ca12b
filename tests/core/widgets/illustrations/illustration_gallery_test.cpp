// Renders every brand glyph, scene, cover pattern and time-of-day glyph in
// the light and the dark theme to contact sheets in the screenshot folder,
// for a person to look at.
#include "core/theme/app_color_scheme.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/auto_quorvi_icon.h"
#include "core/widgets/illustrations/auto_quorvi_material_icon.h"
#include "core/widgets/illustrations/quorvi_cover_art.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "core/widgets/illustrations/quorvi_line_art_painter.h"
#include "core/widgets/illustrations/time_of_day_glyph.h"
#include <QSize>

#include "test_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {
namespace {

using testing::renderToPng;
using testing::screenshotPath;

// Captions by position: entry i belongs to the glyph whose enum value is i, so a glyph added in
// the middle of the enum needs its name at the same place here. Too many names do not compile, but
// too few leave null pointers at the end, which show up as blank captions.
const char* kGlyphNames[kQuorviGlyphCount] = {
    "phone", "link", "cancelled", "attendance", "qr", "scanner", "addStudent", "student",
    "students", "groups", "parents", "newSession", "schedule", "todaySessions", "timeLog",
    "reports", "wallet", "notes", "certificate", "exams", "idCard", "settings", "help",
    "shield", "ai", "calculator", "bell", "cloud", "crown", "logout", "printer", "lock", "moon",
    "globe", "info", "filter", "sort", "grade", "receipt", "checklist", "coins", "expense",
    "overdue", "paid", "discount", "pdf", "excel", "search", "present", "absent", "late",
    "excused", "trophy", "send", "chartLine", "chartPie", "trendUp", "trendDown", "history",
    "image", "warning", "eye", "creditCard", "whatsapp"};

// In the order of the scene enum, like the glyph names. These also become part of the file names
// of the large pictures, so each has to be unique and usable in a path.
const char* kSceneNames[kQuorviSceneCount] = {
    "students", "groups", "search", "filter", "schedule", "payments", "success", "error",
    "sessionsDone", "notifications", "reports", "exams", "notes", "welcome", "cloud",
    "support", "profile", "guardian", "portal", "certificate", "grading", "podium"};

// A page in the theme's surface colours; children inherit its palette.
std::unique_ptr<QWidget> page(const AppColorScheme& scheme, Qt::LayoutDirection direction = Qt::LeftToRight) {
  // The page has no parent and is owned by the returned pointer. Widgets created with w.get() as
  // parent, directly or through a cell, are deleted with it, which is why the tests never delete
  // them.
  auto w = std::make_unique<QWidget>();
  QPalette p = w->palette();
  p.setColor(QPalette::Window, scheme.surface);
  p.setColor(QPalette::WindowText, scheme.onSurface);
  w->setPalette(p);
  w->setAutoFillBackground(true);
  // Child widgets inherit the direction, so a right-to-left page also mirrors its grid: column 0
  // stands at the right.
  w->setLayoutDirection(direction);
  return w;
}

QLabel* caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  // Set in pixels, not points, so the captions do not grow with the screen's resolution.
  f.setPixelSize(10);
  label->setFont(f);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// Goes into each file name, so the light and the dark run do not overwrite each other's pictures.
const char* suffix(const AppColorScheme& scheme) { return scheme.isDark() ? "dark" : "light"; }

// QFileInfo reports a size of 0 for a file that does not exist, so this one check covers both a
// missing and an empty picture.
bool saved(const QString& path) { return QFileInfo(path).size() > 0; }

// The parameter is true for the dark theme. Each TEST_P below therefore runs twice and takes its
// colours from scheme().
class IllustrationGalleryTest : public ::testing::TestWithParam<bool> {
protected:
  const AppColorScheme& scheme() const { return AppColorScheme::of(GetParam()); }
};

TEST_P(IllustrationGalleryTest, Glyphs) {
  auto w = page(scheme());
  auto* grid = new QGridLayout(w.get());
  grid->setSpacing(10);
  for (int i = 0; i < kQuorviGlyphCount; ++i) {
    auto* cell = new QWidget(w.get());
    auto* v = new QVBoxLayout(cell);
    v->setContentsMargins(0, 0, 0, 0);
    // Each glyph is drawn at 48 and at 20, to show whether its details hold up when small. The
    // tone is left unset here; the next test goes through the tones.
    auto* big = new QuorviIcon(static_cast<QuorviGlyph>(i), 48, std::nullopt, {}, cell);
    auto* small = new QuorviIcon(static_cast<QuorviGlyph>(i), 20, std::nullopt, {}, cell);
    v->addWidget(big, 0, Qt::AlignHCenter);
    v->addWidget(small, 0, Qt::AlignHCenter);
    v->addWidget(caption(QString::fromLatin1(kGlyphNames[i]), cell));
    // Eight cells to a row: glyph 10, "parents", lands in row 1, column 2.
    grid->addWidget(cell, i / 8, i % 8);
  }
  const QString path = screenshotPath(QStringLiteral("glyphs_%1.png").arg(QLatin1String(suffix(scheme()))));
  ASSERT_TRUE(renderToPng(*w, path));
  EXPECT_TRUE(saved(path));
}

TEST_P(IllustrationGalleryTest, GlyphsInEveryTone) {
  auto w = page(scheme());
  auto* grid = new QGridLayout(w.get());
  grid->setSpacing(6);
  const QuorviGlyph sample[] = {QuorviGlyph::students, QuorviGlyph::schedule, QuorviGlyph::wallet,
                                QuorviGlyph::bell, QuorviGlyph::reports, QuorviGlyph::checklist};
  for (int t = 0; t < kQuorviToneCount; ++t) {
    // One row per tone and one column per sample glyph. The bound 6 is the length of the sample
    // array and has to change with it.
    for (int g = 0; g < 6; ++g) {
      grid->addWidget(new QuorviIcon(sample[g], 36, static_cast<QuorviTone>(t), {}, w.get()), t, g);
    }
  }
  const QString path = screenshotPath(QStringLiteral("glyph_tones_%1.png").arg(QLatin1String(suffix(scheme()))));
  ASSERT_TRUE(renderToPng(*w, path));
  EXPECT_TRUE(saved(path));
}

// Each general icon next to the glyph that stands for it, so the table can be
// checked by eye.
TEST_P(IllustrationGalleryTest, HugeIconMapping) {
  auto w = page(scheme());
  auto* grid = new QGridLayout(w.get());
  grid->setSpacing(6);
  const auto& table = QuorviIcon::hugeIconGlyphs();
  const AppBrightness brightness = scheme().brightness;
  const QColor ink = scheme().onSurface;
  for (std::size_t i = 0; i < table.size(); ++i) {
    auto* cell = new QLabel(w.get());
    // Each cell is one picture of 96 by 52: the general icon at the left, its glyph from x = 44,
    // and the caption in the strip from y = 36 to 50.
    QPixmap pm(96, 52);
    pm.fill(Qt::transparent);
    {
      // The painter lives in its own block so that it has finished with the pixmap before
      // setPixmap takes it; a pixmap should not be handed on while a painter is still active on
      // it.
      QPainter p(&pm);
      p.setRenderHint(QPainter::Antialiasing);
      HugeIconPainter::paint(p, QRectF(4, 4, 28, 28), *table[i].first, ink);
      // Painting straight onto a pixmap involves no icon widget, so the tone and the brightness
      // are passed in by hand.
      QuorviIcon::paintGlyph(p, QRectF(44, 2, 32, 32), table[i].second,
                             QuorviIcon::defaultTone(table[i].second), brightness);
      QFont f;
      f.setPixelSize(9);
      p.setFont(f);
      p.setPen(ink);
      // The caption is the icon's file name without its last four characters, the length of a dot
      // and a three-letter extension.
      p.drawText(QRectF(0, 36, 96, 14), Qt::AlignCenter,
                 QString::fromLatin1(table[i].first->file).chopped(4));
    }
    cell->setPixmap(pm);
    grid->addWidget(cell, static_cast<int>(i) / 10, static_cast<int>(i) % 10);
  }
  const QString path = screenshotPath(QStringLiteral("huge_icons_%1.png").arg(QLatin1String(suffix(scheme()))));
  ASSERT_TRUE(renderToPng(*w, path));
  EXPECT_TRUE(saved(path));
}

TEST_P(IllustrationGalleryTest, MaterialIcons) {
  // Both directions are drawn, so that icons which point somewhere, such as the arrows and
  // chevrons, can be compared between the two sheets. The grid is mirrored as well: arrowBack,
  // number 25 counting from 0, is in row 2, column 5, counted from the right in the second sheet.
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    auto w = page(scheme(), direction);
    auto* grid = new QGridLayout(w.get());
    namespace M = MaterialIcons;
    const MaterialIcon icons[] = {
        M::groupsRounded, M::personSearch, M::eventAvailableRounded, M::eventBusyOutlined,
        M::calendarMonthRounded, M::todayRounded, M::barChartRounded, M::pieChartRounded,
        M::showChartRounded, M::trendingUpRounded, M::trendingDownRounded, M::factCheckRounded,
        M::pendingActionsRounded, M::flagRounded, M::autoStoriesRounded, M::emojiEventsRounded,
        M::receiptLongOutlined, M::attachMoney, M::schoolOutlined, M::accountBalanceWalletOutlined,
        M::iosShareRounded, M::checkCircleRounded, M::groups, M::close, M::add, M::arrowBack,
        M::arrowForward, M::chevronLeft, M::chevronRight, M::send};
    int i = 0;
    for (const MaterialIcon& icon : icons) {
      grid->addWidget(new AutoQuorviMaterialIcon(icon, 24.0, scheme().primary, w.get()), i / 10, i % 10);
      ++i;
    }
    // Theme and direction are both in the name, so the two runs with two directions each leave
    // four separate files.
    const QString path = screenshotPath(QStringLiteral("material_icons_%1_%2.png")
                                            .arg(QLatin1String(suffix(scheme())),
                                                 direction == Qt::RightToLeft ? QStringLiteral("rtl")
                                                                              : QStringLiteral("ltr")));
    ASSERT_TRUE(renderToPng(*w, path));
    EXPECT_TRUE(saved(path));
  }
}

TEST_P(IllustrationGalleryTest, Scenes) {
  auto w = page(scheme());
  auto* grid = new QGridLayout(w.get());
  grid->setSpacing(8);
  for (int i = 0; i < kQuorviSceneCount; ++i) {
    auto* cell = new QWidget(w.get());
    auto* v = new QVBoxLayout(cell);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new QuorviIllustration(static_cast<QuorviScene>(i), 240, cell));
    v->addWidget(caption(QString::fromLatin1(kSceneNames[i]), cell));
    // Four scenes to a row: scene 9, "notifications", lands in row 2, column 1.
    grid->addWidget(cell, i / 4, i % 4);
  }
  const QString path = screenshotPath(QStringLiteral("scenes_%1.png").arg(QLatin1String(suffix(scheme()))));
  ASSERT_TRUE(renderToPng(*w, path));
  EXPECT_TRUE(saved(path));
}

// One large picture per scene, to look at the details.
TEST_P(IllustrationGalleryTest, EachSceneLarge) {
  // A new page per scene, so that each file holds a single picture. It is drawn at 480, twice the
  // size used in the contact sheet, and the margins are removed so that the picture reaches the
  // edges of the page.
  for (int i = 0; i < kQuorviSceneCount; ++i) {
    auto w = page(scheme());
    auto* v = new QVBoxLayout(w.get());
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new QuorviIllustration(static_cast<QuorviScene>(i), 480, w.get()));
    const QString path = screenshotPath(
        QStringLiteral("scene_%1_%2.png").arg(QLatin1String(kSceneNames[i]), QLatin1String(suffix(scheme()))));
    ASSERT_TRUE(renderToPng(*w, path));
  }
}

TEST_P(IllustrationGalleryTest, CoverArt) {
  // The key is what a cover is made from, so short, long, Latin and Arabic keys are mixed here to
  // bring up different patterns. The caption under each cover names the pattern it got.
  const QString keys[] = {QStringLiteral("a"), QStringLiteral("abc"), QString(),
                          QStringLiteral("group-2"), QStringLiteral("مجموعة الرياضيات"),
                          QStringLiteral("b"), QStringLiteral("9f1c"), QStringLiteral("Physics 3")};
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    auto w = page(scheme(), direction);
    auto* grid = new QGridLayout(w.get());
    grid->setSpacing(10);
    int i = 0;
    for (const QString& key : keys) {
      auto* cell = new QWidget(w.get());
      auto* v = new QVBoxLayout(cell);
      v->setContentsMargins(0, 0, 0, 0);
      auto* art = new QuorviCoverArt(key, 78, {16, 16, 0, 0}, cell);
      art->setFixedWidth(300);
      v->addWidget(art);
      // Indexed by the value of the painter's pattern, so the order has to follow that enum, and a
      // new pattern needs a name here before a key can select it; otherwise the read goes past the
      // end.
      const char* patterns[] = {"hills", "orbit", "shelves", "dots"};
      // Both values are filled in by a single arg() call, which does not search the inserted text
      // again, so a key that itself contained %2 would still be shown as it is.
      v->addWidget(caption(QStringLiteral("\"%1\" %2").arg(key, QLatin1String(patterns[static_cast<int>(
                                                                      art->coverPainter().pattern())])),
                           cell));
      grid->addWidget(cell, i / 2, i % 2);
      ++i;
    }
    const QString path = screenshotPath(QStringLiteral("cover_art_%1_%2.png")
                                            .arg(QLatin1String(suffix(scheme())),
                                                 direction == Qt::RightToLeft ? QStringLiteral("rtl")
                                                                              : QStringLiteral("ltr")));
    ASSERT_TRUE(renderToPng(*w, path));
    EXPECT_TRUE(saved(path));
  }
}

TEST_P(IllustrationGalleryTest, TimeOfDayAndLineArt) {
  auto w = page(scheme());
  auto* v = new QVBoxLayout(w.get());
  auto* hours = new QGridLayout();
  for (int h = 0; h < 24; ++h) {
    auto* cell = new QWidget(w.get());
    auto* cv = new QVBoxLayout(cell);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->addWidget(new TimeOfDayGlyph(h, 32, scheme().primary, cell), 0, Qt::AlignHCenter);
    cv->addWidget(caption(QString::number(h), cell));
    // Twelve hours to a row puts the same clock position in one column: hour 13 is below hour 1.
    hours->addWidget(cell, h / 12, h % 12);
  }
  v->addLayout(hours);
  auto* panels = new QLabel(w.get());
  // Holds two panels of 340 with a gap of 20: the first covers 0 to 340, the second starts at 360
  // and ends at 700.
  QPixmap pm(700, 150);
  pm.fill(Qt::transparent);
  {
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    int x = 0;
    for (const Qt::LayoutDirection d : {Qt::LeftToRight, Qt::RightToLeft}) {
      // Saved and restored around each panel because the translation and the clip would otherwise
      // carry over, and the second panel would be shifted from the wrong origin and clipped to the
      // first.
      p.save();
      p.translate(x, 0);
      const QRectF panel(0, 0, 340, 150);
      p.setPen(Qt::NoPen);
      // The panel is dark or raised against the page in its own way per theme, and the line colour
      // below is picked by the same condition. Change both together, or the lines may lose their
      // contrast with the panel.
      p.setBrush(scheme().isDark() ? scheme().surfaceContainerHigh : scheme().inverseSurface);
      p.drawRoundedRect(panel, 16, 16);
      // Keeps the line art from running over the gap into the other panel. The clip is the plain
      // rectangle, so it does not follow the rounded corners.
      p.setClipRect(panel);
      QuorviLineArtPainter(scheme().isDark() ? scheme().onSurface : scheme().onInverseSurface,
                           QColor(0xF5, 0x9E, 0x4C), d, true)
          .paint(p, panel.size());
      p.restore();
      x += 360;
    }
  }
  panels->setPixmap(pm);
  v->addWidget(panels);
  const QString path = screenshotPath(QStringLiteral("time_of_day_line_art_%1.png").arg(QLatin1String(suffix(scheme()))));
  ASSERT_TRUE(renderToPng(*w, path));
  EXPECT_TRUE(saved(path));
}

// The lambda replaces the default numbering, so a run is listed as
// LightAndDark/IllustrationGalleryTest.Glyphs/Dark. GoogleTest requires these names to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(LightAndDark, IllustrationGalleryTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Dark") : std::string("Light");
                         });

}  // namespace
}  // namespace quorvi
