#include "core/widgets/buttons/app_icon_button.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

QString iconButtonSpokenName(QWidget& w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&w);
  return iface ? iface->text(QAccessible::Name) : QString();
}

TEST(AppIconButtonTest, TheTooltipNamesTheButtonWhenGivenLaterOrChanged) {
  AppIconButton later(MaterialIcons::close, 22, QString(), [] {});
  EXPECT_TRUE(iconButtonSpokenName(later).isEmpty());
  later.setToolTip(u"إغلاق"_s);
  EXPECT_EQ(iconButtonSpokenName(later), u"إغلاق"_s);
  later.setToolTip(u"Close"_s);
  EXPECT_EQ(iconButtonSpokenName(later), u"Close"_s);

  AppIconButton given(MaterialIcons::close, 22, u"Close"_s, [] {});
  EXPECT_EQ(iconButtonSpokenName(given), u"Close"_s);
}

TEST(AppIconButtonTest, ANameTheCallerSetStaysWhenTheTooltipChanges) {
  AppIconButton named(MaterialIcons::close, 22, u"Close"_s, [] {});
  named.setAccessibleName(u"Close the sheet"_s);
  named.setToolTip(u"Close now"_s);
  EXPECT_EQ(iconButtonSpokenName(named), u"Close the sheet"_s);
}

}  // namespace
}  // namespace quorvi
