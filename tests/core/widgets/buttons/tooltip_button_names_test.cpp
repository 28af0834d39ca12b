/*
 * Checks the names that controls without a text of their own get for screen readers: a button from
 * its tooltip, a line edit from its placeholder. The naming is installed on the application
 * object, so widgets pick it up without being registered one by one. A visible button text or a
 * name set by the caller comes first.
 */
#include "core/widgets/buttons/tooltip_button_names.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

TEST(TooltipButtonNamesTest, AnIconButtonIsNamedByItsTooltipAndFollowsIt) {
  QToolButton before;  // its tooltip set before the names were installed
  before.setToolTip(u"الشهر السابق"_s);
  nameControlsByWhatTheyShow(*qApp);
  nameControlsByWhatTheyShow(*qApp);  // a second call changes nothing
  // The tooltip's change event went by before the install, so polishing gives the name a chance to
  // catch up.
  before.ensurePolished();
  EXPECT_EQ(testing::spokenName(before), u"الشهر السابق"_s);

  QToolButton arrow;
  EXPECT_TRUE(testing::spokenName(arrow).isEmpty());
  arrow.setToolTip(u"Next month"_s);
  EXPECT_EQ(testing::spokenName(arrow), u"Next month"_s);
  arrow.setToolTip(u"Later"_s);
  EXPECT_EQ(testing::spokenName(arrow), u"Later"_s);
}

TEST(TooltipButtonNamesTest, AFieldKnownOnlyByItsPlaceholderIsNamedByIt) {
  nameControlsByWhatTheyShow(*qApp);
  QLineEdit search;
  search.setPlaceholderText(u"ابحث عن شهادة"_s);
  QLineEdit named;
  named.setPlaceholderText(u"0100"_s);
  named.setAccessibleName(u"Phone"_s);
  search.show();
  named.show();
  EXPECT_EQ(testing::spokenName(search), u"ابحث عن شهادة"_s);
  EXPECT_EQ(testing::spokenName(named), u"Phone"_s);
}

TEST(TooltipButtonNamesTest, ATextOrANameOfItsOwnIsKept) {
  nameControlsByWhatTheyShow(*qApp);
  QPushButton labelled(u"Save"_s);
  labelled.setToolTip(u"Saves the lesson"_s);
  // Qt reads an accessible name before a button's text, so naming this one by its tooltip would
  // hide "Save".
  EXPECT_EQ(testing::spokenName(labelled), u"Save"_s);

  QToolButton named;
  named.setAccessibleName(u"Delete the schedule"_s);
  named.setToolTip(u"Delete"_s);
  EXPECT_EQ(testing::spokenName(named), u"Delete the schedule"_s);
}

}  // namespace
}  // namespace quorvi
