// The settings page blocks: which picture a row leads with, where its
// chevron points, and where the divider starts.
#include "features/settings/presentation/settings_components/settings_card.h"
#include "features/settings/presentation/settings_components/settings_divider.h"
#include "features/settings/presentation/settings_components/settings_section_header.h"
#include "features/settings/presentation/settings_components/settings_tile.h"

#include "core/widgets/icons/huge_icon.h"
#include "hub_test_support.h"

#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

class SettingsTileTest : public hubtest::HubTest {};

// Each row is checked twice, through a built tile and through the static leadingGlyphFor, so the
// two must give the same answer for the same icon, colour and glyph.
TEST_F(SettingsTileTest, LeadingGlyphFollowsTheColourRule) {
  // An empty expected value means that no brand glyph leads the row.
  struct Case {
    const HugeIcon* icon;
    std::optional<QColor> color;
    std::optional<QuorviGlyph> glyph;
    std::optional<QuorviGlyph> expected;
  };
  const Case cases[] = {
      // Mapped icons become their brand glyph, unless an accent is given.
      {&HugeIcons::userEdit01, std::nullopt, std::nullopt, QuorviGlyph::student},
      {&HugeIcons::lockPassword, std::nullopt, std::nullopt, QuorviGlyph::lock},
      {&HugeIcons::lockPassword, QColor(Qt::red), std::nullopt, std::nullopt},
      // An explicit glyph wins over both.
      {&HugeIcons::delete02, QColor(Qt::red), QuorviGlyph::parents, QuorviGlyph::parents},
      {&HugeIcons::userGroup, std::nullopt, QuorviGlyph::parents, QuorviGlyph::parents},
      // Icons outside the table keep the tinted square.
      {&HugeIcons::sun03, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SettingsTile::Config config;
    config.icon = c.icon;
    config.title = u"Row"_s;
    config.color = c.color;
    config.glyph = c.glyph;
    // The move empties config, so the checks below read the case and not config.
    auto* tile = place(new SettingsTile(std::move(config)));
    EXPECT_EQ(tile->leadingGlyph(), c.expected) << c.icon->file;
    EXPECT_EQ(SettingsTile::leadingGlyphFor(*c.icon, c.color, c.glyph), c.expected) << c.icon->file;
    // The accent colours the icon and the title; without it primary and
    // on-surface.
    const AppColorScheme& scheme = AppTheme::current().scheme;
    // With the red accent both colours must be red. The other rows give no colour, so value_or
    // falls back to primary for the icon and onSurface for the title.
    EXPECT_EQ(tile->accentColor(), c.color.value_or(scheme.primary));
    EXPECT_EQ(tile->titleColor(), c.color.value_or(scheme.onSurface));
    delete tile;
  }
}

// Where the chevron's ink reaches furthest up: the arms of ">" start on
// its left half, those of "<" on its right half.
bool chevronInkPointsRight(QWidget* chevron) {
  const QImage image = chevron->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  // The top left corner stands for the background, so the chevron's ink must not reach it.
  const QRgb ground = image.pixel(0, 0);
  // The differences of all four channels are summed, which keeps faint edge pixels out: on white,
  // a grey of 225 differs by 3 * 30 = 90 and is ground, a grey of 210 by 3 * 45 = 135 and is ink.
  const auto inked = [ground](QRgb p) {
    return qAbs(qRed(p) - qRed(ground)) + qAbs(qGreen(p) - qGreen(ground)) + qAbs(qBlue(p) - qBlue(ground)) +
               qAbs(qAlpha(p) - qAlpha(ground)) > 120;
  };
  for (int y = 0; y < image.height(); ++y) {
    int sum = 0, count = 0;
    for (int x = 0; x < image.width(); ++x) {
      if (inked(image.pixel(x, y))) {
        sum += x;
        ++count;
      }
    }
    if (count > 0) return sum / count < image.width() / 2;
  }
  // An empty grab has to fail here, because the false returned next is just what the right-to-left
  // round expects.
  ADD_FAILURE() << "no ink in the chevron";
  return false;
}

TEST_F(SettingsTileTest, ChevronPointsToTheEndEdge) {
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    // The direction is set on the window and reaches the tile by inheritance, so it must be in
    // place before the geometry is read.
    window->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    SettingsTile::Config config;
    config.icon = &HugeIcons::userEdit01;
    config.title = u"Edit Profile"_s;
    auto* tile = place(new SettingsTile(std::move(config)));
    ASSERT_NE(tile->chevron(), nullptr);
    EXPECT_EQ(tile->chevronPointsLeft(), !english);
    EXPECT_EQ(chevronInkPointsRight(tile->chevron()), english);
    // At the end edge of the row.
    const int centre = tile->chevron()->mapTo(tile, tile->chevron()->rect().center()).x();
    // The centre is mapped into the tile's coordinates first. It must lie in the right half in
    // English and must not in Arabic.
    EXPECT_EQ(centre > tile->width() / 2, english);
    delete tile;
  }
}

TEST_F(SettingsTileTest, TrailingElementReplacesTheChevronAndTheRowIsTheTarget) {
  int taps = 0;
  SettingsTile::Config config;
  config.icon = &HugeIcons::translate;
  config.title = u"Arabic Language"_s;
  config.subtitle = u"Second line"_s;
  config.trailing = new QLabel(u"ON"_s);
  // The counter is captured by reference, so the tile may only be tapped while this test runs.
  config.onTap = [&taps] { ++taps; };
  auto* tile = place(new SettingsTile(std::move(config)));
  EXPECT_EQ(tile->chevron(), nullptr);
  ASSERT_NE(tile->trailing(), nullptr);
  EXPECT_EQ(tile->subtitle(), u"Second line"_s);
  // Anywhere on the row, the title included.
  QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, tile->height() / 2));
  QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(4, 4));
  // Exactly two: a click that reported twice, or one lost near the corner, would both show here.
  EXPECT_EQ(taps, 2);
  // Clearing the trailing element brings the chevron back on the live tile, without building a new
  // one.
  tile->setTrailing(nullptr);
  EXPECT_NE(tile->chevron(), nullptr);
}

TEST_F(SettingsTileTest, DividerStartsUnderTheTitles) {
  for (const bool rtl : {false, true}) {
    auto* divider = place(new SettingsDivider);
    divider->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    // A fixed width lets the expected line be worked out from kIndent alone.
    divider->setFixedWidth(300);
    const QRect line = divider->lineRect();
    EXPECT_EQ(line.height(), 1);
    EXPECT_EQ(line.width(), 300 - SettingsDivider::kIndent);
    // QRect::right() is the last pixel inside the line, hence the extra 1. With an indent of 50, a
    // right-to-left line covers 0 to 249 and 300 - 249 - 1 = 50.
    EXPECT_EQ(rtl ? 300 - line.right() - 1 : line.left(), SettingsDivider::kIndent);
    delete divider;
  }
}

TEST_F(SettingsTileTest, CardHoldsItsRowsInOrder) {
  auto* header = place(new SettingsSectionHeader(u"App Settings"_s));
  EXPECT_EQ(header->title(), u"App Settings"_s);
  std::vector<QWidget*> rows;
  for (const QString& title : {u"One"_s, u"Two"_s}) {
    SettingsTile::Config config;
    config.icon = &HugeIcons::cloud;
    config.title = title;
    rows.push_back(new SettingsTile(std::move(config)));
  }
  // Gives One, divider, Two.
  rows.insert(rows.begin() + 1, new SettingsDivider);
  auto* card = place(new SettingsCard(rows));
  // Compares pointers, so the card must hold these very widgets in this order.
  EXPECT_EQ(card->rows(), rows);
  // Rows clip to the card's rounded corners.
  EXPECT_FALSE(SettingsCard::clipShapeFor(rows.front()).isEmpty());
  // The header was placed outside a card and so has no corners to clip to.
  EXPECT_TRUE(SettingsCard::clipShapeFor(header).isEmpty());
}

}  // namespace
}  // namespace quorvi
