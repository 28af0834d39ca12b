/*
 * Checks how a button marked as a page's way back gets its tooltip and its name for screen
 * readers: an arrow with neither text nor tooltip gets the word for "back" in the current
 * language, and anything the button already says is kept.
 */
#include "core/router/route_navigation.h"

#include "core/preferences/locale_notifier.h"

#include <QAccessible>
#include <QPushButton>
#include <QToolButton>

#include "test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

class PageBackButtonTest : public ::testing::Test {
protected:
  // The locale is shared by the whole process, so each test puts Arabic back.
  void TearDown() override { localeNotifier().setValue(QLocale(QLocale::Arabic)); }
};

TEST_F(PageBackButtonTest, AnArrowAloneIsNamedBackInTheScreensLanguage) {
  struct Case {
    const char* lang;
    QString name;
  };
  for (const Case& c : {Case{"ar", u"رجوع"_s}, Case{"en", u"Back"_s}}) {
    localeNotifier().setValue(QLocale(QString::fromLatin1(c.lang)));
    QToolButton arrow;
    setPageBackButton(&arrow);
    EXPECT_TRUE(arrow.property(kPageBackProperty).toBool());
    EXPECT_EQ(arrow.toolTip(), c.name) << c.lang;
    EXPECT_EQ(testing::spokenName(arrow), c.name) << c.lang;
  }
}

TEST_F(PageBackButtonTest, AButtonsOwnTextOrTooltipStaysItsName) {
  localeNotifier().setValue(QLocale(u"en"_s));
  QPushButton labelled(u"Back to groups"_s);
  setPageBackButton(&labelled);
  // Visible text already names the button, so no tooltip is added.
  EXPECT_TRUE(labelled.toolTip().isEmpty());
  EXPECT_EQ(testing::spokenName(labelled), u"Back to groups"_s);

  QToolButton tipped;
  // Has to be set before setPageBackButton(), which can respect only a tooltip that is already
  // there.
  tipped.setToolTip(u"Close the lesson"_s);
  setPageBackButton(&tipped);
  EXPECT_EQ(tipped.toolTip(), u"Close the lesson"_s);
  EXPECT_EQ(testing::spokenName(tipped), u"Close the lesson"_s);
}

}  // namespace
}  // namespace quorvi
