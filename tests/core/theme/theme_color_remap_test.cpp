#include "core/theme/theme_color_remap.h"

#include "core/theme/app_theme.h"
#include "core/theme/fixed_color.h"
#include "core/theme/theme_applier.h"
#include "test_support.h"

#include <QApplication>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// A colour written fixed keeps its value whatever role of the old scheme it
// equals, while the role colours around it still move.
TEST(ThemeColorRemapTest, AMarkedLiteralStaysAndRoleLiteralsMove) {
  const AppColorScheme l = AppColorScheme::light();
  const AppColorScheme d = AppColorScheme::dark();
  const ThemeColorRemap remap(l, d);
  const QColor red = QColor::fromRgb(0xD33A3A);  // the light error
  QColor tint = red;
  tint.setAlphaF(0.12);
  struct Case {
    const char* name;
    QString built;
    QString switched;
  };
  const Case cases[] = {
      {"fixed text, role fill", u"QLabel{color:%1;background:%2}"_s.arg(fixedColorCss(red), l.surfaceContainerLow.name()),
       u"QLabel{color:%1;background:%2}"_s.arg(fixedColorCss(red), d.surfaceContainerLow.name())},
      {"fixed tint with alpha", u"background:%1;color:%2;"_s.arg(fixedColorCss(tint, QColor::HexArgb), l.error.name()),
       u"background:%1;color:%2;"_s.arg(fixedColorCss(tint, QColor::HexArgb), d.error.name())},
      {"mark after a space", u"color: #7d889d /*fixed*/; border: 1px solid #7d889d;"_s,
       u"color: #7d889d /*fixed*/; border: 1px solid %1;"_s.arg(d.outline.name())},
      {"gradient stop", u"#c{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 %1,stop:1 #5b83f0)}"_s.arg(fixedColorCss(l.primary)),
       u"#c{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 %1,stop:1 #5b83f0)}"_s.arg(fixedColorCss(l.primary))},
      // White over a fixed fill names no on-colour: it stays white.
      {"white on a fixed fill", u"QPushButton{background:%1;color:#ffffff}"_s.arg(fixedColorCss(red)),
       u"QPushButton{background:%1;color:#ffffff}"_s.arg(fixedColorCss(red))},
      {"white on the error fill", u"QPushButton{background:%1;color:#ffffff}"_s.arg(l.error.name()),
       u"QPushButton{background:%1;color:%2}"_s.arg(d.error.name(), d.onError.name())},
      {"unmarked, the same red", u"color:%1;"_s.arg(red.name()), u"color:%1;"_s.arg(d.error.name())},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(remap.styleSheet(c.built).toStdString(), c.switched.toStdString()) << c.name;
    EXPECT_EQ(ThemeColorRemap(d, l).styleSheet(c.switched).toStdString(), c.built.toStdString()) << c.name << ", back";
  }
}

// The mark is a comment Qt's style sheet parser skips: the widget is drawn
// in the colour, in a plain declaration and as a gradient stop.
TEST(ThemeColorRemapTest, QtDrawsAMarkedColour) {
  ThemeApplier::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()),
                      AppTheme::forLocale(QLocale(QLocale::English), false));
  const QColor red = QColor::fromRgb(0xD33A3A);
  const QString sheets[] = {
      u"QLabel{background:%1;border:none}"_s.arg(fixedColorCss(red)),
      u"QLabel{background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %1); border:none}"_s.arg(fixedColorCss(red)),
      u"QLabel{background:%1;border:none}"_s.arg(fixedColorCss(red, QColor::HexArgb)),
  };
  for (const QString& sheet : sheets) {
    QLabel label;
    label.setStyleSheet(sheet);
    label.resize(40, 20);
    const QImage shot = label.grab().toImage();
    EXPECT_EQ(shot.pixelColor(20, 10).rgb() & 0xFFFFFFu, red.rgb() & 0xFFFFFFu) << sheet.toStdString();
  }
}

}  // namespace
}  // namespace quorvi
