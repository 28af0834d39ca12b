#include "core/theme/app_style.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "test_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

QApplication& app() { return *qobject_cast<QApplication*>(QCoreApplication::instance()); }

// A completer's suggestions open as a window of their own, over nothing of
// the app's: they must draw a surface, in either look and after a switch,
// or the names stand on whatever the window system leaves there.
TEST(AppStyleTest, ACompletersSuggestionsDrawTheMenusSurface) {
  struct Case {
    const char* name;
    bool builtDark;
    bool shownDark;
  };
  for (const Case c : {Case{"light", false, false}, Case{"dark", true, true}, Case{"light, then dark", false, true},
                       Case{"dark, then light", true, false}}) {
    ThemeApplier::apply(app(), AppTheme::forLocale(QLocale(QLocale::English), c.builtDark));
    QWidget page;
    page.setAttribute(Qt::WA_DontShowOnScreen, true);
    auto* field = new QLineEdit(&page);
    (new QVBoxLayout(&page))->addWidget(field);
    QCompleter completer(QStringList{QStringLiteral("Omar Ali"), QStringLiteral("Omar Said")});
    completer.setWidget(field);
    page.resize(400, 300);
    page.show();
    field->setFocus();
    testing::processEvents();
    completer.setCompletionPrefix(QStringLiteral("Omar"));
    completer.complete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return completer.popup()->isVisible(); }, 5000)) << c.name;
    if (c.shownDark != c.builtDark)
      ThemeApplier::apply(app(), AppTheme::forLocale(QLocale(QLocale::English), c.shownDark));
    testing::processEvents();

    QAbstractItemView* popup = completer.popup();
    const QImage shot = popup->grab().toImage();
    // Beside the first name, inside the list's border.
    const QRect row = popup->visualRect(popup->model()->index(0, 0));
    const QPoint at = popup->viewport()->mapTo(popup, QPoint(row.right() - 8, row.center().y()));
    const QColor expected = AppTheme::current().popupMenu.background;
    EXPECT_EQ(shot.pixelColor(at * shot.devicePixelRatio()).name(QColor::HexArgb).toStdString(),
              expected.name(QColor::HexArgb).toStdString())
        << c.name;
    completer.popup()->hide();
  }
  ThemeApplier::apply(app(), AppTheme::forLocale(QLocale(QLocale::English), false));
}

}  // namespace
}  // namespace quorvi
