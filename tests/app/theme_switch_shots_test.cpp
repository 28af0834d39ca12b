// The switch comparison tells a view drawn in one colour role from one
// drawn in any other role of its scheme, and a widget a switch moved or
// resized, by its path and both rectangles; the same view built twice is
// alike.
#include "theme_switch_shots.h"

#include "core/theme/app_color_scheme.h"
#include "core/theme/app_fonts.h"
#include "core/theme/theme_color_remap.h"
#include "test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// A grab of a page in `page` with a card in `card`, as the comparison reads
// a window.
testing::ThemeSwitchShot switchShotsCardOn(const QColor& page, const QColor& card) {
  testing::ThemeSwitchShot shot;
  shot.image = QImage(80, 60, QImage::Format_RGB32);
  shot.image.fill(page);
  QPainter p(&shot.image);
  p.fillRect(QRect(10, 10, 40, 30), card);
  return shot;
}

TEST(ThemeSwitchShotsTest, TheToleranceIsBelowTheClosestTwoRolesOfEitherScheme) {
  const int tolerance = testing::themeSwitchChannelTolerance();
  EXPECT_GE(tolerance, 0);
  testing::TempDir folder;
  int pairs = 0;
  for (const AppColorScheme* scheme : {&AppColorScheme::light(), &AppColorScheme::dark()}) {
    SCOPED_TRACE(scheme->isDark() ? "dark" : "light");
    for (const AppColorRole& a : appColorRoles()) {
      for (const AppColorRole& b : appColorRoles()) {
        const QColor drawn = scheme->*a.color;
        const QColor fresh = scheme->*b.color;
        if (drawn.alpha() == 0 || fresh.alpha() == 0) continue;
        const QString name = QString::fromLatin1(a.name) + u'_' + QString::fromLatin1(b.name);
        // A card drawn in one role where the fresh view has another differs;
        // one drawn in the same colour does not.
        const QString fault = testing::themeSwitchDifference(switchShotsCardOn(scheme->surface, drawn),
                                                             switchShotsCardOn(scheme->surface, fresh),
                                                             folder.path(), name);
        if (drawn.rgba() == fresh.rgba()) {
          EXPECT_TRUE(fault.isEmpty()) << name.toStdString() << ": " << fault.toStdString();
        } else {
          ++pairs;
          EXPECT_FALSE(fault.isEmpty()) << a.name << " drawn where the fresh view has " << b.name;
        }
      }
    }
  }
  EXPECT_GT(pairs, 1000);
}

// A window with a card filled by a style sheet, a text on it and a field.
struct SwitchShotsView {
  std::unique_ptr<QWidget> window;
  QLabel* title = nullptr;
  QLineEdit* amount = nullptr;
  QWidget* spacer = nullptr;
  QVBoxLayout* column = nullptr;
};

SwitchShotsView switchShotsView(const AppColorScheme& scheme, const QColor& card, int amountHeight = 54,
                                int spacerShift = 0) {
  SwitchShotsView v;
  v.window = std::make_unique<QWidget>();
  v.window->setAttribute(Qt::WA_DontShowOnScreen);
  v.window->resize(320, 240);
  v.window->setObjectName(u"page"_s);
  v.window->setStyleSheet(u"QWidget#page { background: %1; }"_s.arg(scheme.surface.name()));
  auto* cardWidget = new QWidget(v.window.get());
  cardWidget->setObjectName(u"card"_s);
  cardWidget->setAttribute(Qt::WA_StyledBackground);
  cardWidget->setStyleSheet(u"QWidget#card { background: %1; border-radius: 12px; }"_s.arg(card.name()));
  v.column = new QVBoxLayout(cardWidget);
  v.title = new QLabel(u"Payment"_s, cardWidget);
  v.title->setStyleSheet(u"color: %1;"_s.arg(scheme.onSurface.name()));
  v.column->addWidget(v.title);
  v.amount = new QLineEdit(u"35"_s, cardWidget);
  v.amount->setObjectName(u"amount"_s);
  v.amount->setFixedHeight(amountHeight);
  v.column->addWidget(v.amount);
  auto* due = new QLabel(u"Due 300"_s, cardWidget);
  due->setStyleSheet(u"color: %1;"_s.arg(scheme.onSurface.name()));
  v.column->addWidget(due);
  v.column->addStretch(1);
  auto* outer = new QVBoxLayout(v.window.get());
  outer->addWidget(cardWidget);
  // Draws nothing: only its place tells it moved.
  v.spacer = new QWidget(v.window.get());
  v.spacer->setObjectName(u"spacer"_s);
  v.spacer->setGeometry(8 + spacerShift, 200, 40, 20);
  v.window->show();
  testing::processEvents();
  return v;
}

testing::ThemeSwitchShot switchShotsGrab(QWidget& window) {
  return testing::themeSwitchShot(window, testing::ScreenTextAudit::record(window));
}

TEST(ThemeSwitchShotsTest, ACardDrawnInAnotherRoleOfTheSchemeIsToldFromTheFreshOne) {
  AppFonts::registerBundledFonts();
  testing::TempDir folder;
  const struct {
    const char* name;
    const AppColorScheme& scheme;
    QColor AppColorScheme::*drawn;
    QColor AppColorScheme::*fresh;
  } cases[] = {
      {"light lowest for container", AppColorScheme::light(), &AppColorScheme::surfaceContainerLowest,
       &AppColorScheme::surfaceContainer},
      {"dark lowest for container", AppColorScheme::dark(), &AppColorScheme::surfaceContainerLowest,
       &AppColorScheme::surfaceContainer},
      // The two closest roles of the light scheme: 2 steps in one channel.
      {"light highest for outline variant", AppColorScheme::light(), &AppColorScheme::surfaceContainerHighest,
       &AppColorScheme::outlineVariant},
      {"dark bright for outline variant", AppColorScheme::dark(), &AppColorScheme::surfaceBright,
       &AppColorScheme::outlineVariant},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SwitchShotsView drawn = switchShotsView(c.scheme, c.scheme.*c.drawn);
    SwitchShotsView fresh = switchShotsView(c.scheme, c.scheme.*c.fresh);
    SwitchShotsView again = switchShotsView(c.scheme, c.scheme.*c.fresh);
    const QString fault = testing::themeSwitchDifference(switchShotsGrab(*drawn.window), switchShotsGrab(*fresh.window),
                                                         folder.path(), u"card"_s);
    EXPECT_TRUE(fault.contains(u"pixels differ"_s)) << fault.toStdString();
    // Its texts and widgets stand where they were: only the colour differs.
    EXPECT_FALSE(fault.contains(u"texts only"_s)) << fault.toStdString();
    EXPECT_FALSE(fault.contains(u"widgets not where"_s)) << fault.toStdString();
    const QString same = testing::themeSwitchDifference(switchShotsGrab(*again.window),
                                                        switchShotsGrab(*fresh.window), folder.path(), u"same"_s);
    EXPECT_TRUE(same.isEmpty()) << same.toStdString();
  }
}

TEST(ThemeSwitchShotsTest, AWidgetASwitchMovedOrResizedIsNamedWithBothRectangles) {
  AppFonts::registerBundledFonts();
  testing::TempDir folder;
  const AppColorScheme& scheme = AppColorScheme::light();
  const QColor card = scheme.surfaceContainer;
  SwitchShotsView fresh = switchShotsView(scheme, card);
  {
    // The field 2 px higher: it is named first, with both rectangles.
    SwitchShotsView grown = switchShotsView(scheme, card, 56);
    const QString fault = testing::themeSwitchDifference(switchShotsGrab(*grown.window),
                                                         switchShotsGrab(*fresh.window), folder.path(), u"grown"_s);
    const QRect was = QRect(fresh.amount->mapTo(fresh.window.get(), QPoint()), fresh.amount->size());
    const QRect now = QRect(grown.amount->mapTo(grown.window.get(), QPoint()), grown.amount->size());
    ASSERT_NE(was, now);
    const QString named = u"QWidget#card > QLineEdit#amount switched %1,%2 %3x%4, fresh %5,%6 %7x%8"_s.arg(now.x())
                              .arg(now.y())
                              .arg(now.width())
                              .arg(now.height())
                              .arg(was.x())
                              .arg(was.y())
                              .arg(was.width())
                              .arg(was.height());
    EXPECT_TRUE(fault.contains(u"widgets not where the fresh view has them: "_s + named)) << fault.toStdString();
  }
  {
    // A widget that draws nothing, 2 px to the side: the pixels agree, its
    // place does not.
    SwitchShotsView moved = switchShotsView(scheme, card, 54, 2);
    const QString fault = testing::themeSwitchDifference(switchShotsGrab(*moved.window),
                                                         switchShotsGrab(*fresh.window), folder.path(), u"moved"_s);
    EXPECT_TRUE(fault.startsWith(u"0 of "_s)) << fault.toStdString();
    EXPECT_TRUE(fault.contains(u"1 widgets not where the fresh view has them: QWidget#spacer switched 10,200 40x20, "
                               u"fresh 8,200 40x20"_s))
        << fault.toStdString();
  }
  {
    // Under a box one grab leaves out (a notice shown in it alone), the
    // other grab's widgets are left out too.
    SwitchShotsView covered = switchShotsView(scheme, card);
    covered.spacer->hide();
    testing::ThemeSwitchShot shot = switchShotsGrab(*covered.window);
    shot.leftOut << QRect(0, 190, 320, 50);
    const QString fault =
        testing::themeSwitchDifference(shot, switchShotsGrab(*fresh.window), folder.path(), u"covered"_s);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
  }
  {
    // A part built again after its siblings, at the same place, is the
    // same widget, though it now comes after the other label of its path.
    SwitchShotsView rebuilt = switchShotsView(scheme, card);
    const QString style = rebuilt.title->styleSheet();
    delete rebuilt.title;
    auto* again = new QLabel(u"Payment"_s);
    again->setStyleSheet(style);
    rebuilt.column->insertWidget(0, again);
    testing::processEvents();
    const QString fault = testing::themeSwitchDifference(switchShotsGrab(*rebuilt.window),
                                                         switchShotsGrab(*fresh.window), folder.path(), u"rebuilt"_s);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
  }
}

// Where two walks parted: a view the dark walk alone reached is told with
// its neighbours there, and with what the light walk reached instead after
// the last view both saw.
TEST(ThemeSwitchShotsTest, AViewOneWalkAloneReachedIsToldWithTheViewsAroundItInBoth) {
  const QStringList dark = {u"a"_s, u"b"_s, u"c"_s, u"pay-1"_s, u"pay-2"_s, u"d"_s, u"e"_s, u"f"_s};
  const QStringList light = {u"a"_s, u"b"_s, u"c"_s, u"month-back"_s, u"month-on"_s, u"d"_s, u"e"_s, u"f"_s};
  EXPECT_EQ(testing::themeSwitchViewsAround(dark, light, u"pay-1"_s, u"dark"_s, u"light"_s),
            u"\n  the dark walk: ..., b, c, [pay-1], pay-2, d, ...\n  the light walk: ..., b, c, month-back, month-on, d, ..."_s);
  // The first view of a walk: the other walk from its start.
  EXPECT_EQ(testing::themeSwitchViewsAround(light, dark, u"a"_s, u"light"_s, u"dark"_s),
            u"\n  the light walk: [a], b, c, ...\n  the dark walk: a, b, c, ..."_s);
  EXPECT_EQ(testing::themeSwitchViewsAround(light, {}, u"b"_s, u"light"_s, u"dark"_s),
            u"\n  the light walk: a, [b], c, month-back, ...\n  the dark walk: (no view)"_s);
}

}  // namespace
}  // namespace quorvi
