/*
 * Checks the section of five navigation cards and the single card it is made of. The section
 * divides its width into a grid, gives each card its label, glyph, accent and entry delay, and
 * passes a click to one of two navigation callbacks, which here write into one list. The card is
 * then tested by itself for presses, hover, entry and the place of its label. Language and theme
 * belong to the whole application: a test that needs English sets it before building, and the
 * others start from the base fixture's light Arabic.
 */
#include "features/dashboard/presentation/widgets/quick_actions/quick_action_card.h"
#include "features/dashboard/presentation/widgets/quick_actions/quick_actions_widget.h"

#include "core/widgets/icons/huge_icon.h"
#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "text_ink.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QHBoxLayout>
#include <QTest>

namespace quorvi {
namespace {

// One recorded navigation; `replaced` is true when it came through go and false when it came
// through push. The comparison covers both, so the right page opened in the wrong way still fails.
struct Navigated {
  QString location;
  bool replaced;
  friend bool operator==(const Navigated&, const Navigated&) = default;
};

class QuickActionsWidgetTest : public uikit::UiKitTest {
protected:
  QuickActionsWidget* makeSection(int width) {
    QuickActionsWidget::Navigation navigation;
    navigation.push = [this](const QString& to) { navigated.push_back({to, false}); };
    navigation.go = [this](const QString& to) { navigated.push_back({to, true}); };
    // Without margins the section is exactly as wide as the window, so `width` is the width the
    // grid works with.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* section = place(new QuickActionsWidget(std::move(navigation)));
    window->resize(width, 600);
    settle();
    return section;
  }

  std::vector<Navigated> navigated;
};

// The cases on either side of each step agree with one column for each full 206 px of the width
// less 48, held between 2 and 5. At 665 that is 617 / 206, just under 3, so two columns; at 666 it
// is 618 / 206, exactly 3.
TEST_F(QuickActionsWidgetTest, ColumnsFollowTheSectionWidth) {
  struct Case {
    int width;
    int columns;
  };
  for (const Case c : {Case{300, 2}, Case{665, 2}, Case{666, 3}, Case{871, 3}, Case{872, 4}, Case{1077, 4},
                       Case{1078, 5}, Case{1600, 5}}) {
    const QuickActionsWidget::Grid grid = QuickActionsWidget::gridFor(c.width);
    EXPECT_EQ(grid.columns, c.columns) << c.width;
    EXPECT_DOUBLE_EQ(grid.cardWidth, (c.width - 48.0 - (c.columns - 1) * 16.0) / c.columns) << c.width;
  }
  // Worked out: (1000 - 48 - 3 * 16) / 4 = 226, and (400 - 48 - 16) / 2 = 168.
  EXPECT_EQ(QuickActionsWidget::gridFor(1000), (QuickActionsWidget::Grid{4, 226}));
  EXPECT_EQ(QuickActionsWidget::gridFor(400), (QuickActionsWidget::Grid{2, 168}));
}

TEST_F(QuickActionsWidgetTest, CardsFlowInReadingOrder) {
  uikit::useTheme(true, false);
  QuickActionsWidget* section = makeSection(1000);
  ASSERT_EQ(section->width(), 1000);
  ASSERT_EQ(section->cards().size(), 5u);
  // A card widget is larger than the card it draws, by the room for the shadow on each side. This
  // takes that room off and gives the drawn card in the section's coordinates, since the gaps are
  // measured between drawn edges.
  const auto box = [&](int i) {
    const QuickActionCard* card = section->cards()[i];
    const qreal room = QuickActionCard::kShadowRoom;
    return QRectF(card->mapTo(section, QPointF(room, room)), QSizeF(card->width() - 2 * room, card->height() - 2 * room));
  };
  EXPECT_NEAR(box(0).left(), 24, 1);
  EXPECT_NEAR(box(0).width(), 226, 1);
  EXPECT_NEAR(box(1).left() - box(0).right(), 16, 1);
  // Four cards fill the row exactly: 24 + 4 * 226 + 3 * 16 = 976, which is 24 short of the right
  // edge.
  EXPECT_NEAR(box(3).right(), 1000 - 24, 1);
  // The fifth card no longer fits and starts the second row below the first card.
  EXPECT_NEAR(box(4).left(), 24, 1);
  EXPECT_NEAR(box(4).top() - box(0).bottom(), 16, 1);

  // Right to left, the first card stands on the right.
  uikit::useTheme(false, false);
  section->setLayoutDirection(Qt::RightToLeft);
  settle();
  EXPECT_NEAR(box(0).right(), 1000 - 24, 1);
  // The lone card of the last row has to start on the right as well, not just the full row above
  // it.
  EXPECT_NEAR(box(4).right(), 1000 - 24, 1);
}

// Adding a student is the one action that goes through go; the other four push their page.
TEST_F(QuickActionsWidgetTest, EachCardNavigatesToItsPage) {
  uikit::useTheme(true, false);
  QuickActionsWidget* section = makeSection(1200);
  const std::vector<std::pair<QString, Navigated>> expected = {
      {"Quick Attendance", {"/quick-attendance", false}},
      {"Add Student", {"/students/add", true}},
      {"New Session", {"/sessions/add", false}},
      {"Reports", {"/reports", false}},
      {"Parent Reports", {"/reports/parent", false}},
  };
  ASSERT_EQ(section->cards().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    QuickActionCard* card = section->cards()[i];
    EXPECT_EQ(card->config().label, expected[i].first);
    // The object name is made from the label and so changes with the language. That is why English
    // is set before the section is built.
    EXPECT_EQ(card->objectName(), "windows-quick-action-" + expected[i].first);
    // Emptied before each click, so the count below shows that one click navigates exactly once.
    navigated.clear();
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    ASSERT_EQ(navigated.size(), 1u) << expected[i].first.toStdString();
    EXPECT_EQ(navigated[0], expected[i].second);
  }
}

TEST_F(QuickActionsWidgetTest, CardsCarryTheirGlyphsAndArabicLabels) {
  QuickActionsWidget* section = makeSection(1200);
  const std::vector<std::pair<QString, QuorviGlyph>> expected = {
      {"تسجيل الحضور", QuorviGlyph::qr},           {"إضافة طالب", QuorviGlyph::addStudent},
      {"حصة جديدة", QuorviGlyph::newSession},       {"التقارير", QuorviGlyph::reports},
      {"تقارير أولياء الأمور", QuorviGlyph::parents},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const QuickActionCard* card = section->cards()[i];
    EXPECT_EQ(card->config().label, expected[i].first);
    EXPECT_EQ(card->accessibleName(), expected[i].first);
    EXPECT_EQ(card->drawnGlyph(), expected[i].second);
    EXPECT_TRUE(card->config().desktopStyle);
    EXPECT_EQ(card->cursor().shape(), Qt::PointingHandCursor);
  }
  // The cards enter one after another: the first waits 80 ms and the fifth 240 ms, on average 40
  // ms more from card to card.
  EXPECT_EQ(section->cards()[0]->config().entryDelayMs, 80);
  EXPECT_EQ(section->cards()[4]->config().entryDelayMs, 240);
}

TEST_F(QuickActionsWidgetTest, AccentsFollowTheScheme) {
  const AppColorScheme& light = AppColorScheme::light();
  const AppColorScheme& dark = AppColorScheme::dark();
  EXPECT_EQ(QuickActionsWidget::accentFor(0, light), light.primary);
  EXPECT_EQ(QuickActionsWidget::accentFor(1, light), light.secondary);
  EXPECT_EQ(QuickActionsWidget::accentFor(2, light), light.tertiary);
  AppColorScheme noTertiary = light;
  // A default-constructed QColor is invalid, which stands for a scheme without a tertiary colour.
  // The third card then falls back to the secondary one.
  noTertiary.tertiary = QColor();
  EXPECT_EQ(QuickActionsWidget::accentFor(2, noTertiary), light.secondary);
  // Reports: a lighter violet in the dark scheme.
  EXPECT_GT(QuickActionsWidget::accentFor(3, dark).lightness(), QuickActionsWidget::accentFor(3, light).lightness());
  // The last card keeps the same accent in both schemes, unlike the one before it.
  EXPECT_EQ(QuickActionsWidget::accentFor(4, dark), QuickActionsWidget::accentFor(4, light));
  // The cards take them from the current theme, and follow a theme change.
  QuickActionsWidget* section = makeSection(1200);
  EXPECT_EQ(section->cards()[3]->config().accentColor, QuickActionsWidget::accentFor(3, light));
  // The section is not rebuilt here, so its cards have to take their accent from the new theme and
  // not keep the one they were built with.
  uikit::useTheme(false, true);
  settle();
  EXPECT_EQ(section->cards()[3]->config().accentColor, QuickActionsWidget::accentFor(3, dark));
}

// Builds a card without its section; `runs` counts how often its action was carried out.
class QuickActionCardTest : public uikit::UiKitTest {
protected:
  QuickActionCard* makeCard(int entryDelayMs = 0) {
    QuickActionCard::Config config;
    config.icon = &HugeIcons::qrCode;
    config.label = QStringLiteral("Quick Attendance");
    config.action = [this] { ++runs; };
    config.entryDelayMs = entryDelayMs;
    config.desktopStyle = true;
    config.width = 220;
    return place(new QuickActionCard(std::move(config)));
  }
  int runs = 0;
};

// A press shows at once, but the action belongs to the release. Leaving the card with the button
// held and letting go outside resets the scale and runs nothing, and the next full click works as
// usual.
TEST_F(QuickActionCardTest, TapEndingOutsideTheCardRunsNothing) {
  QuickActionCard* card = makeCard();
  const QPoint inside = card->rect().center();
  QTest::mousePress(card, Qt::LeftButton, {}, inside);
  EXPECT_TRUE(card->isPressed());
  EXPECT_DOUBLE_EQ(card->currentScale(), QuickActionCard::kPressedScale);
  // Built by hand so that it reports the left button as still held while no button changes, as in
  // a real drag, 40 px past the card's right edge.
  QMouseEvent move(QEvent::MouseMove, QPointF(card->width() + 40, inside.y()),
                   card->mapToGlobal(QPointF(card->width() + 40, inside.y())), Qt::NoButton, Qt::LeftButton, {});
  QCoreApplication::sendEvent(card, &move);
  QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(card->width() + 40, inside.y()));
  EXPECT_FALSE(card->isPressed());
  EXPECT_DOUBLE_EQ(card->currentScale(), 1.0);
  EXPECT_EQ(runs, 0);
  QTest::mouseClick(card, Qt::LeftButton, {}, inside);
  EXPECT_EQ(runs, 1);
  // The card is one button for the keyboard too.
  card->setFocus();
  // The space key has to run the same action as the click, which brings the count to two.
  QTest::keyClick(card, Qt::Key_Space);
  EXPECT_EQ(runs, 2);
}

TEST_F(QuickActionCardTest, EntersAfterItsDelayAndAnimatesHover) {
  // This test watches values on their way from 0 to 1, so motion must not be reduced here.
  ReduceMotion::setEnabled(false);
  QuickActionCard* delayed = makeCard(80);
  EXPECT_DOUBLE_EQ(delayed->entryProgress(), 0.0);
  EXPECT_TRUE(uikit::waitUntil([&] { return delayed->entryProgress() >= 1.0; }, 2000));
  // A card without a delay has no entry to wait for and stands complete at once, even with motion
  // on.
  EXPECT_DOUBLE_EQ(makeCard(0)->entryProgress(), 1.0);

  // Sent by hand, so the hover does not depend on where the real pointer is.
  QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), delayed->mapToGlobal(QPointF(20, 20)));
  QCoreApplication::sendEvent(delayed, &enter);
  EXPECT_TRUE(delayed->isHovered());
  EXPECT_TRUE(uikit::waitUntil([&] { return delayed->hoverProgress() >= 1.0; }, 2000));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(delayed, &leave);
  EXPECT_FALSE(delayed->isHovered());
  EXPECT_TRUE(uikit::waitUntil([&] { return delayed->hoverProgress() <= 0.0; }, 2000));
}

// The label starts at the start edge of its box beside the icon square: the
// right in Arabic, the left in English.
TEST_F(QuickActionCardTest, LabelStartsAtTheStartEdgeInBothLanguages) {
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    QuickActionCard::Config config;
    config.icon = &HugeIcons::qrCode;
    config.label = english ? QStringLiteral("Attendance") : QStringLiteral("تسجيل الحضور");
    config.desktopStyle = true;
    config.width = 240;
    QuickActionCard* card = place(new QuickActionCard(std::move(config)));
    card->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    const QImage image = testing::renderAsOnScreen(*card);
    image.save(testing::screenshotPath(QStringLiteral("quick_action_card_text_side_%1.png").arg(english ? "en" : "ar")));
    // The card inside its shadow room, less its padding, less the icon
    // square and its gap on the start side.
    const int room = int(QuickActionCard::kShadowRoom) + 18;
    const QRect inner = card->rect().adjusted(room, room, -room, -room);
    // Icon and gap take 52 + 14 = 66 px from the start side, the left in English and the right in
    // Arabic. What is left over is the box of the label.
    const QRect text = english ? inner.adjusted(52 + 14, 0, 0, 0) : inner.adjusted(0, 0, -(52 + 14), 0);
    const int gap = testing::inkGapFromStart(image, text, !english);
    // A negative gap means that nothing was drawn in the box. It has to be ruled out first,
    // because it would pass the limit of 4 px below.
    EXPECT_GE(gap, 0) << (english ? "en" : "ar") << ": no ink";
    EXPECT_LE(gap, 4) << (english ? "en" : "ar") << ": the label starts " << gap << " px from its start edge";
    // Its other end stays clear of the box's end edge.
    EXPECT_GT(testing::inkGapFromEnd(image, text, !english), 20) << (english ? "en" : "ar");
  }
}

// Draws the section with a row of compact tiles under it, once for each pair of language and
// theme. The pictures are not compared with anything; the test fails only when one cannot be
// written.
TEST_F(QuickActionsWidgetTest, LooksInBothLanguagesAndThemes) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      auto* page = new QWidget();
      page->setAutoFillBackground(true);
      auto* column = new QVBoxLayout(page);
      column->setContentsMargins(0, 16, 0, 16);
      // No navigation is handed over, since these cards are drawn but never clicked.
      column->addWidget(new QuickActionsWidget());
      // The compact tiles other screens show.
      auto* tiles = new QHBoxLayout();
      tiles->setContentsMargins(24, 24, 24, 0);
      const std::vector<std::pair<const HugeIcon*, QString>> compact = {
          {&HugeIcons::qrCode, english ? "Quick Attendance" : "تسجيل الحضور"},
          {&HugeIcons::calendarAdd01, english ? "New Session" : "حصة جديدة"},
          {&HugeIcons::analytics01, english ? "Reports" : "التقارير"},
      };
      for (const auto& [icon, label] : compact) {
        // Desktop style and width are left at their defaults, which gives the compact form.
        QuickActionCard::Config config;
        config.icon = icon;
        config.label = label;
        // These tiles stand outside the section and get their accent from here, so the theme has
        // to be switched before they are built.
        config.accentColor = AppTheme::current().scheme.primary;
        tiles->addWidget(new QuickActionCard(std::move(config)), 0, Qt::AlignTop);
      }
      tiles->addStretch();
      column->addLayout(tiles);
      column->addStretch();
      page->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
      const QString name = QStringLiteral("quick_actions_%1_%2.png")
                               .arg(english ? QStringLiteral("en") : QStringLiteral("ar"),
                                    dark ? QStringLiteral("dark") : QStringLiteral("light"));
      ASSERT_TRUE(testing::renderToPng(*page, testing::screenshotPath(name), QSize(1000, 420)));
      // The page has no parent that would delete it; its layouts and cards go with it.
      delete page;
    }
  }
}

}  // namespace
}  // namespace quorvi
