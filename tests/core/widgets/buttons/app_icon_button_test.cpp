/*
 * Checks that the name a screen reader gets for an icon-only button follows its tooltip, until the
 * caller sets a name of its own.
 */
#include "core/widgets/buttons/app_icon_button.h"

#include <QAccessible>

#include "test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

TEST(AppIconButtonTest, TheTooltipNamesTheButtonWhenGivenLaterOrChanged) {
  AppIconButton later(MaterialIcons::close, 22, QString(), [] {});
  EXPECT_TRUE(testing::spokenName(later).isEmpty());
  later.setToolTip(u"إغلاق"_s);
  EXPECT_EQ(testing::spokenName(later), u"إغلاق"_s);
  later.setToolTip(u"Close"_s);
  EXPECT_EQ(testing::spokenName(later), u"Close"_s);

  AppIconButton given(MaterialIcons::close, 22, u"Close"_s, [] {});
  EXPECT_EQ(testing::spokenName(given), u"Close"_s);
}

TEST(AppIconButtonTest, ANameTheCallerSetStaysWhenTheTooltipChanges) {
  AppIconButton named(MaterialIcons::close, 22, u"Close"_s, [] {});
  // The tooltip has already named the button "Close" here, so the button has to tell a name it
  // took itself from one the caller set.
  named.setAccessibleName(u"Close the sheet"_s);
  named.setToolTip(u"Close now"_s);
  EXPECT_EQ(testing::spokenName(named), u"Close the sheet"_s);
}

}  // namespace
}  // namespace quorvi
