#include "core/theme/theme_applier.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/fixed_color.h"
#include "core/theme/theme_properties.h"
#include "test_support.h"
#include "theme_colour_audit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

QApplication& app() { return *qobject_cast<QApplication*>(QCoreApplication::instance()); }

QStringList& capturedWarnings() {
  static QStringList warnings;
  return warnings;
}

void captureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtWarningMsg || type == QtCriticalMsg) capturedWarnings() << message;
}

TEST(ThemeApplierTest, AppliesEveryThemeWithoutStyleWarnings) {
  capturedWarnings().clear();
  const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
  for (const QLocale& locale : {QLocale(QLocale::Arabic), QLocale(QLocale::English)}) {
    for (bool dark : {false, true}) {
      const AppTheme theme = AppTheme::forLocale(locale, dark);
      ThemeApplier::apply(app(), theme);
      QWidget probe;  // style sheets are parsed when a widget is polished
      new QPushButton(QStringLiteral("x"), &probe);
      new QLineEdit(&probe);
      probe.ensurePolished();
      testing::processEvents(1);
      EXPECT_EQ(AppTheme::current(), theme);
      EXPECT_EQ(QApplication::palette().color(QPalette::Window), theme.scheme.surface);
      EXPECT_EQ(QApplication::font().families(), AppFonts::resolvedFamilies(theme.families()));
    }
  }
  qInstallMessageHandler(previous);
  EXPECT_TRUE(capturedWarnings().isEmpty()) << capturedWarnings().join(u'\n').toStdString();
}

// A page takes its card's sheet from the theme after the card's label took
// its colour: switching the look must leave the label in the new colour,
// not in the one the card's new sheet put back.
TEST(ThemeApplierTest, AFollowedColourOutlastsTheSheetItsParentFollows) {
  const AppTheme light = AppTheme::forLocale(QLocale(QLocale::English), false);
  const AppTheme dark = AppTheme::forLocale(QLocale(QLocale::English), true);
  ThemeApplier::apply(app(), light);
  QWidget page;
  auto* card = new QWidget(&page);
  auto* label = new QLabel(QStringLiteral("1 need attendance"), card);
  ThemeApplier::followColor(label, QPalette::WindowText, [](const AppTheme& t) { return t.scheme.error; });
  ThemeApplier::followStyleSheet(card, [](const AppTheme& t) {
    return QStringLiteral("QWidget#card{background:%1}").arg(t.scheme.surfaceContainerLow.name());
  });
  page.show();
  testing::processEvents(1);
  for (const AppTheme* theme : {&dark, &light, &dark}) {
    ThemeApplier::apply(app(), *theme);
    testing::processEvents(1);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), theme->scheme.error);
  }
  ThemeApplier::apply(app(), light);
}

// A field with a sheet colour of its own, its hint colour followed before
// it first shows: each polish for the sheet derives a placeholder from its
// text colour, which must not win over the followed one (at the first
// show, nor when a sheet put on the page later polishes the field again),
// so a field built in a look and one switched to it draw their hint alike.
TEST(ThemeApplierTest, AFollowedPlaceholderOutlastsThePolishesOfASheet) {
  const AppTheme light = AppTheme::forLocale(QLocale(QLocale::English), false);
  const AppTheme dark = AppTheme::forLocale(QLocale(QLocale::English), true);
  auto build = [](QWidget& page) {
    auto* edit = new QLineEdit(&page);
    edit->setPlaceholderText(QStringLiteral("Search"));
    ThemeApplier::followStyleSheet(
        edit, [](const AppTheme& t) { return QStringLiteral("QLineEdit { color: %1; }").arg(t.scheme.onSurface.name()); });
    ThemeApplier::followColor(edit, QPalette::PlaceholderText, [](const AppTheme& t) { return t.input.hint; });
    page.show();
    testing::processEvents(1);
    EXPECT_EQ(edit->palette().color(QPalette::PlaceholderText), AppTheme::current().input.hint) << "shown";
    page.setStyleSheet(QStringLiteral("QWidget#page { background: transparent; }"));
    testing::processEvents(1);
    return edit;
  };
  ThemeApplier::apply(app(), light);
  QWidget switchedPage;
  QLineEdit* switched = build(switchedPage);
  EXPECT_EQ(switched->palette().color(QPalette::PlaceholderText), light.input.hint);
  for (const AppTheme* theme : {&dark, &light}) {
    ThemeApplier::apply(app(), *theme);
    testing::processEvents(1);
    QWidget freshPage;
    QLineEdit* fresh = build(freshPage);
    EXPECT_EQ(fresh->palette().color(QPalette::PlaceholderText), theme->input.hint);
    EXPECT_EQ(switched->palette().color(QPalette::PlaceholderText), theme->input.hint);
  }
}

// Widgets that wrote theme colours into their own sheets and palettes when
// they were built, in the forms the code writes them, and none of them
// restyling itself: after a switch each holds the same roles of the new
// scheme, alpha kept, and the way back gives the first sheets again.
TEST(ThemeApplierTest, ColoursWidgetsTookWhenBuiltFollowASwitchAndBack) {
  using namespace Qt::StringLiterals;
  const AppTheme light = AppTheme::forLocale(QLocale(QLocale::English), false);
  const AppTheme dark = AppTheme::forLocale(QLocale(QLocale::English), true);
  const AppColorScheme& l = light.scheme;
  const AppColorScheme& d = dark.scheme;
  auto faded = [](QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
  };
  ThemeApplier::apply(app(), light);
  struct Case {
    const char* name;
    QString built;
    QString switched;
  };
  const Case cases[] = {
      {"text and tinted fill", u"color: %1; background: %2;"_s.arg(l.primary.name(), faded(l.primaryContainer, 0x1f).name(QColor::HexArgb)),
       u"color: %1; background: %2;"_s.arg(d.primary.name(), faded(d.primaryContainer, 0x1f).name(QColor::HexArgb))},
      // White is the light scheme's card and its on-colours: the fill and
      // the text beside it tell which.
      {"button", u"QPushButton { background: %1; color: %2; }"_s.arg(l.primary.name(), l.onPrimary.name()),
       u"QPushButton { background: %1; color: %2; }"_s.arg(d.primary.name(), d.onPrimary.name())},
      {"tertiary chip", u"QLabel { color: %1; background-color: %2 }"_s.arg(l.onTertiary.name(), l.tertiary.name()),
       u"QLabel { color: %1; background-color: %2 }"_s.arg(d.onTertiary.name(), d.tertiary.name())},
      // The light error is also the fixed overdue red: written once, it is
      // taken for the role (a fixed use sets it again on a switch).
      {"error", u"color: %1;"_s.arg(l.error.name()), u"color: %1;"_s.arg(d.error.name())},
      {"card", u"QFrame#card { background: %1; border: 1px solid %2; }"_s.arg(l.surfaceContainerLowest.name(), l.outlineVariant.name()),
       u"QFrame#card { background: %1; border: 1px solid %2; }"_s.arg(d.surfaceContainerLowest.name(), d.outlineVariant.name())},
      {"rgba", u"background: rgba(%1,%2,%3,0.12);"_s.arg(l.secondary.red()).arg(l.secondary.green()).arg(l.secondary.blue()),
       u"background: rgba(%1, %2, %3, 0.12);"_s.arg(d.secondary.red()).arg(d.secondary.green()).arg(d.secondary.blue())},
      // A colour no role has is fixed, and so is white on it; an object
      // name that reads as hex names an object.
      {"fixed", u"QLabel#facade { color: #ffffff; background: #4caf50; }"_s,
       u"QLabel#facade { color: #ffffff; background: #4caf50; }"_s},
  };
  QWidget page;
  page.setObjectName(u"page"_s);
  auto* layout = new QVBoxLayout(&page);
  std::vector<QLabel*> labels;
  for (const Case& c : cases) {
    auto* label = new QLabel(QString::fromLatin1(c.name));
    label->setObjectName(QString::fromLatin1(c.name));
    label->setStyleSheet(c.built);
    layout->addWidget(label);
    labels.push_back(label);
  }
  auto* painted = new QLabel(u"palette"_s);
  QPalette palette = painted->palette();
  palette.setColor(QPalette::WindowText, l.onSurfaceVariant);
  palette.setColor(QPalette::Window, l.surfaceContainerHigh);
  painted->setPalette(palette);
  layout->addWidget(painted);
  page.setAttribute(Qt::WA_DontShowOnScreen, true);
  page.show();
  testing::processEvents(1);

  ThemeApplier::apply(app(), dark);
  testing::processEvents(1);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(labels[i]->styleSheet().toStdString(), cases[i].switched.toStdString()) << cases[i].name;
  EXPECT_EQ(painted->palette().color(QPalette::WindowText), d.onSurfaceVariant);
  EXPECT_EQ(painted->palette().color(QPalette::Window), d.surfaceContainerHigh);
  const std::vector<QString> left =
      testing::themeColourLeftovers(l, d, [](const QWidget& w) { return w.objectName() == u"fixed"_s; });
  EXPECT_TRUE(left.empty()) << QStringList(left.begin(), left.end()).join(u'\n').toStdString();

  ThemeApplier::apply(app(), light);
  testing::processEvents(1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    if (qstrcmp(cases[i].name, "rgba") == 0) continue;  // comes back spaced
    EXPECT_EQ(labels[i]->styleSheet().toStdString(), cases[i].built.toStdString()) << cases[i].name;
  }
  EXPECT_EQ(painted->palette().color(QPalette::WindowText), l.onSurfaceVariant);
}

// Colours a widget names fixed keep their value through switches both ways,
// in its sheet and in its palette, though each is a role colour of the light
// scheme; the role colours beside them follow.
TEST(ThemeApplierTest, ColoursNamedFixedKeepTheirValueThroughSwitches) {
  using namespace Qt::StringLiterals;
  const AppTheme light = AppTheme::forLocale(QLocale(QLocale::English), false);
  const AppTheme dark = AppTheme::forLocale(QLocale(QLocale::English), true);
  const QColor red = QColor::fromRgb(0xD33A3A);
  const QColor grey = QColor::fromRgb(0x7D889D);
  const QColor blue = QColor::fromRgb(0x2251C7);
  ASSERT_EQ(red, light.scheme.error);
  ASSERT_EQ(grey, light.scheme.outline);
  ASSERT_EQ(blue, light.scheme.primary);
  ThemeApplier::apply(app(), light);
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* button = new QPushButton(u"absent"_s);
  const QString sheet = u"QPushButton{background:%1;color:%4;border:1px solid %2}QPushButton:hover{background:%3}"_s.arg(
      fixedColorCss(red), fixedColorCss(grey), fixedColorCss(red.darker(110)), fixedColorCss(Qt::white));
  button->setStyleSheet(sheet);
  auto* tinted = new QLabel(u"role"_s);
  tinted->setStyleSheet(u"color:%1;"_s.arg(light.scheme.error.name()));
  auto* painted = new QLabel(u"fixed palette"_s);
  QPalette palette = painted->palette();
  palette.setColor(QPalette::WindowText, blue);
  QColor soft = grey;
  soft.setAlphaF(0.5);
  palette.setColor(QPalette::Window, soft);
  palette.setColor(QPalette::Text, light.scheme.secondary);
  painted->setPalette(palette);
  keepColorsFixed(painted, {blue, grey});
  for (QWidget* w : {static_cast<QWidget*>(button), static_cast<QWidget*>(tinted), static_cast<QWidget*>(painted)})
    layout->addWidget(w);
  page.setAttribute(Qt::WA_DontShowOnScreen, true);
  page.show();
  testing::processEvents(1);
  for (const AppTheme* theme : {&dark, &light, &dark, &light}) {
    ThemeApplier::apply(app(), *theme);
    testing::processEvents(1);
    const bool isDark = theme == &dark;
    SCOPED_TRACE(isDark ? "dark" : "light");
    EXPECT_EQ(button->styleSheet().toStdString(), sheet.toStdString());
    EXPECT_EQ(tinted->styleSheet(), u"color:%1;"_s.arg(theme->scheme.error.name()));
    EXPECT_EQ(painted->palette().color(QPalette::WindowText), blue);
    EXPECT_EQ(painted->palette().color(QPalette::Window), soft);
    EXPECT_EQ(painted->palette().color(QPalette::Text), theme->scheme.secondary);
    if (isDark) {
      const std::vector<QString> left = testing::themeColourLeftovers(light.scheme, dark.scheme);
      EXPECT_TRUE(left.empty()) << QStringList(left.begin(), left.end()).join(u'\n').toStdString();
    }
  }
  // Drawn in the fixed red in dark, too.
  ThemeApplier::apply(app(), dark);
  testing::processEvents(1);
  EXPECT_EQ(button->grab().toImage().pixelColor(button->width() / 2, 3).rgb() & 0xFFFFFFu, red.rgb() & 0xFFFFFFu);
  ThemeApplier::apply(app(), light);
}

// The check the theme walks run after each switch names a widget that
// wrote a colour of the old scheme after the switch (from a copy of the
// theme it kept), with its class, object name and colour.
TEST(ThemeApplierTest, TheLeftoverCheckNamesAWidgetHoldingTheOldScheme) {
  using namespace Qt::StringLiterals;
  const AppTheme light = AppTheme::forLocale(QLocale(QLocale::English), false);
  const AppTheme dark = AppTheme::forLocale(QLocale(QLocale::English), true);
  ThemeApplier::apply(app(), light);
  ThemeApplier::apply(app(), dark);
  QWidget page;
  auto* stale = new QLabel(u"due"_s, &page);
  stale->setObjectName(u"dueAmount"_s);
  stale->setStyleSheet(u"color: %1;"_s.arg(light.scheme.onSurfaceVariant.name()));
  auto* painted = new QLabel(u"paid"_s, &page);
  QPalette palette = painted->palette();
  palette.setColor(QPalette::WindowText, light.scheme.secondary);
  painted->setPalette(palette);
  // The light primary is the dark inverse primary, and the light inverse
  // primary the dark primary: only the first is left over.
  auto* link = new QLabel(u"link"_s, &page);
  link->setObjectName(u"link"_s);
  link->setStyleSheet(u"color: %1;"_s.arg(light.scheme.primary.name()));
  auto* current = new QLabel(u"current"_s, &page);
  current->setObjectName(u"current"_s);
  current->setStyleSheet(u"color: %1;"_s.arg(dark.scheme.primary.name()));
  auto* fixed = new QLabel(u"fixed"_s, &page);
  fixed->setObjectName(u"fixed"_s);
  fixed->setStyleSheet(u"color: %1;"_s.arg(fixedColorCss(light.scheme.primary)));
  auto* fixedPalette = new QLabel(u"fixedPalette"_s, &page);
  fixedPalette->setObjectName(u"fixedPalette"_s);
  fixedPalette->setPalette(palette);
  keepColorsFixed(fixedPalette, {light.scheme.secondary});
  const std::vector<QString> left = testing::themeColourLeftovers(light.scheme, dark.scheme);
  const QString all = QStringList(left.begin(), left.end()).join(u'\n');
  EXPECT_TRUE(all.contains(u"QLabel#dueAmount in QWidget: sheet %1 (onSurfaceVariant)"_s.arg(light.scheme.onSurfaceVariant.name())))
      << all.toStdString();
  EXPECT_TRUE(all.contains(u"QLabel in QWidget: palette WindowText %1 (secondary)"_s.arg(light.scheme.secondary.name()))) << all.toStdString();
  EXPECT_TRUE(all.contains(u"QLabel#link in QWidget: sheet %1 (primary)"_s.arg(light.scheme.primary.name()))) << all.toStdString();
  EXPECT_FALSE(all.contains(u"#current"_s)) << all.toStdString();
  EXPECT_FALSE(all.contains(u"#fixed"_s)) << all.toStdString();
  EXPECT_EQ(left.size(), 3u) << all.toStdString();
  ThemeApplier::apply(app(), light);
}

class ThemeApplierLanguageTest : public ::testing::TestWithParam<bool> {};

// Qt sizes controls from the font's line spacing, which is very different for
// the two families; the theme gives them the design's heights in both.
TEST_P(ThemeApplierLanguageTest, StandardWidgetsTakeTheDesignHeights) {
  const bool arabic = GetParam();
  ThemeApplier::apply(app(), AppTheme::lightFor(QLocale(arabic ? QLocale::Arabic : QLocale::English)));
  const QString text = arabic ? QString::fromUtf8("حفظ الطالب") : QStringLiteral("Save student");

  QWidget page;
  page.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  auto* layout = new QVBoxLayout(&page);
  auto* filled = new QPushButton(text);
  filled->setProperty(themeprop::kButtonStyle, QString::fromLatin1(themeprop::button::kFilled));
  auto* outlined = new QPushButton(text);
  auto* field = new QLineEdit(text);
  auto* combo = new QComboBox;
  combo->addItem(text);
  auto* spin = new QSpinBox;
  auto* list = new QListWidget;
  list->addItems({text, text});
  for (QWidget* w : {static_cast<QWidget*>(filled), static_cast<QWidget*>(outlined),
                     static_cast<QWidget*>(field), static_cast<QWidget*>(combo),
                     static_cast<QWidget*>(spin), static_cast<QWidget*>(list)}) {
    layout->addWidget(w);
  }
  layout->addStretch(1);
  page.resize(480, 640);
  page.setAttribute(Qt::WA_DontShowOnScreen, true);
  page.show();
  testing::processEvents();

  EXPECT_EQ(filled->height(), 48);
  EXPECT_EQ(outlined->height(), 48);
  EXPECT_GE(filled->width(), 64);
  EXPECT_EQ(field->height(), 52);
  EXPECT_EQ(combo->height(), 52);
  EXPECT_EQ(spin->height(), 52);
  EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 48);
}

TEST_P(ThemeApplierLanguageTest, EndSideControlsMirror) {
  const bool arabic = GetParam();
  ThemeApplier::apply(app(), AppTheme::lightFor(QLocale(arabic ? QLocale::Arabic : QLocale::English)));
  QComboBox combo;
  combo.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  combo.addItem(QStringLiteral("x"));
  combo.resize(300, 52);
  combo.ensurePolished();
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.rect = combo.rect();
  const QRect arrow = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &combo);
  const QRect edit = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
  // The chevron sits at the end side: the right in English, the left in Arabic.
  if (arabic) {
    EXPECT_LT(arrow.center().x(), edit.center().x());
    EXPECT_EQ(arrow.left(), 0);
  } else {
    EXPECT_GT(arrow.center().x(), edit.center().x());
    EXPECT_EQ(arrow.right(), combo.width() - 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ThemeApplierLanguageTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Arabic" : "English"; });

}  // namespace
}  // namespace quorvi
