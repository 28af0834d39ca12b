/*
 * Tests the page help from its texts up to the sheet on screen. The content tests ask
 * helpContent() for a topic in a given language and need no window. The button tests follow a
 * person's path: a PageHelpButton holds a topic, a click opens a bottom sheet over the window with
 * that topic's texts, and closing the sheet removes the overlay. Opening and closing take time, so
 * these tests call settle() or poll with waitUntil before they look at the result.
 */
#include "core/widgets/help/page_help_button.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/help/page_help_content.h"
#include "core/widgets/help/page_help_sheet.h"
#include "l10n/app_localizations.h"

#include <QScrollBar>
#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Looks the texts up by locale and not by the language on screen, so one test can compare both
// languages without switching.
const AppLocalizations& arabic() { return **lookupAppLocalizations(QLocale(QLocale::Arabic)); }
const AppLocalizations& english() { return **lookupAppLocalizations(QLocale(QLocale::English)); }

TEST(HelpContentTest, EveryTopicHasItsTextsInBothLanguages) {
  // The number of points of each topic, in topic order.
  const int expectedPoints[] = {5, 4, 5, 5, 4, 4, 4, 4, 4, 5, 5, 4, 4, 4};
  // The table above is read by position in kHelpTopics, so the sizes must agree before the loop
  // starts. A new topic needs its number of points inserted at the same position.
  ASSERT_EQ(kHelpTopics.size(), 14u);
  for (std::size_t i = 0; i < kHelpTopics.size(); ++i) {
    const HelpTopic topic = kHelpTopics[i];
    SCOPED_TRACE(helpTopicName(topic).toStdString());
    const PageHelpContent ar = helpContent(arabic(), topic);
    const PageHelpContent en = helpContent(english(), topic);
    for (const PageHelpContent* c : {&ar, &en}) {
      EXPECT_FALSE(c->title.isEmpty());
      EXPECT_FALSE(c->summary.isEmpty());
      EXPECT_EQ(c->points.size(), expectedPoints[i]);
      for (const QString& p : c->points) EXPECT_FALSE(p.trimmed().isEmpty());
      // A missing text would come back as its id.
      EXPECT_FALSE(c->title.startsWith(u"pageHelp"_s));
    }
    // Texts copied from the other language would pass the checks for emptiness, but not these two.
    EXPECT_NE(ar.title, en.title);
    EXPECT_NE(ar.points, en.points);
  }
}

TEST(HelpContentTest, PicksTheTextsOfTheLanguage) {
  const PageHelpContent ar = helpContent(arabic(), HelpTopic::home);
  EXPECT_EQ(ar.title, u"الصفحة الرئيسية"_s);
  EXPECT_EQ(ar.points.last(), u"اسحب الصفحة لتحت عشان تحدث البيانات."_s);
  const PageHelpContent en = helpContent(english(), HelpTopic::settings);
  EXPECT_EQ(en.title, u"Settings"_s);
  EXPECT_EQ(en.summary, u"Set the app up the way you like."_s);
  EXPECT_EQ(en.points.first(), u"Profile: your name, centre and phone, shown on receipts and reports."_s);
  EXPECT_EQ(helpContent(english(), HelpTopic::payments).title, u"Finance and payments"_s);
  EXPECT_EQ(helpContent(arabic(), HelpTopic::weeklySchedule).title, u"الجدول الثابت"_s);
}

TEST(HelpContentTest, BodyLinesThatAreEmptyOrBlankAreDropped) {
  // Kept lines are not trimmed: the tab before "three" and the space after it survive, while the
  // line of three spaces is dropped. An empty body gives an empty list, not a list with one empty
  // string.
  EXPECT_EQ(helpPointsFromBody(u"one\n\ntwo\n   \n\tthree "), (QStringList{u"one"_s, u"two"_s, u"\tthree "_s}));
  EXPECT_EQ(helpPointsFromBody(u""), QStringList{});
  EXPECT_EQ(helpPointsFromBody(u"\n \n"), QStringList{});
}

class PageHelpButtonTest : public uikit::UiKitTest {
protected:
  // Null when nothing is open or the open sheet holds another kind of content, since qobject_cast
  // passes null through and returns null for a different type.
  PageHelpSheet* openSheet() {
    return qobject_cast<PageHelpSheet*>(topmostContent());
  }
  // Goes from the topmost overlay to the bottom sheet in it, then to what the sheet holds. An
  // overlay with another kind of dialog gives null.
  QWidget* topmostContent() {
    AppDialogOverlay* overlay = AppDialogOverlay::topmost(window);
    if (overlay == nullptr) return nullptr;
    auto* sheet = qobject_cast<AppBottomSheet*>(overlay->content());
    return sheet != nullptr ? sheet->content() : nullptr;
  }
};

TEST_F(PageHelpButtonTest, CarriesTheTopicKeyAndALocalisedTooltip) {
  auto* button = place(new PageHelpButton(HelpTopic::home));
  EXPECT_EQ(button->objectName(), u"page-help-home"_s);
  EXPECT_EQ(button->toolTip(), u"شرح الصفحة"_s);
  // The button already exists when the language changes, so it has to renew its tooltip by itself.
  uikit::useTheme(true, false);
  EXPECT_EQ(button->toolTip(), u"About this page"_s);
  EXPECT_EQ(button->sizeHint(), QSize(48, 48));
}

TEST_F(PageHelpButtonTest, PressingItOpensTheSheetOfItsTopic) {
  uikit::useTheme(true, false);
  auto* button = place(new PageHelpButton(HelpTopic::reports));
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
  PageHelpSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->titleText(), u"Reports"_s);
  EXPECT_EQ(sheet->summaryText(), u"All your numbers in one place."_s);
  EXPECT_EQ(sheet->pointTexts(), helpContent(english(), HelpTopic::reports).points);
  // No buttons: it closes by Escape (or a tap outside, or a drag).
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  // The key went to the widget with the focus, so the sheet must have taken the focus for this to
  // pass. Waiting until the overlay is gone keeps the next openSheet() from finding the old sheet.
  ASSERT_TRUE(uikit::waitUntil([&] { return AppDialogOverlay::topmost(window) == nullptr; }));

  // The reports page switches the topic with its financial tab.
  button->setTopic(HelpTopic::payments);
  EXPECT_EQ(button->objectName(), u"page-help-payments"_s);
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
  ASSERT_NE(openSheet(), nullptr);
  EXPECT_EQ(openSheet()->titleText(), u"Finance and payments"_s);
}

TEST_F(PageHelpButtonTest, ClosingTheSheetCompletesShowPageHelp) {
  int closed = 0;
  AppBottomSheet* sheet = showPageHelp(window, HelpTopic::groups, [&] { ++closed; });
  settle();
  EXPECT_EQ(openSheet()->titleText(), u"المجموعات"_s);
  QTest::mouseClick(sheet->overlay(), Qt::LeftButton, {}, QPoint(4, 4));  // outside the sheet
  // Polled, because the callback need not have run by the time the click returns.
  ASSERT_TRUE(uikit::waitUntil([&] { return closed == 1; }));
}

TEST_F(PageHelpButtonTest, TheSheetIsAtMost640WideAndScrollsPast80PercentOfTheHeight) {
  window->resize(1400, 900);
  settle();
  AppBottomSheet* sheet = showPageHelp(window, HelpTopic::studentDetail);
  settle();
  EXPECT_EQ(sheet->width(), 640);
  EXPECT_EQ(sheet->x(), (1400 - 640) / 2);

  AppDialogOverlay::closeEnclosing(sheet);
  settle();
  window->resize(700, 300);
  settle();
  sheet = showPageHelp(window, HelpTopic::studentDetail);
  settle();
  PageHelpSheet* content = openSheet();
  ASSERT_NE(content, nullptr);
  // 80 percent of 300 is 240. A scroll range above zero shows that the texts are taller than the
  // sheet and can be scrolled to.
  EXPECT_LE(content->height(), int(300 * 0.8));
  EXPECT_GT(content->verticalScrollBar()->maximum(), 0);
}

TEST_F(PageHelpButtonTest, PointsAreNumberedWithPlainDigitsInArabic) {
  showPageHelp(window, HelpTopic::home);
  settle();
  PageHelpSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  QStringList numbers;
  for (QWidget* badge : sheet->findChildren<QWidget*>(u"help-point-number"_s)) numbers << badge->accessibleName();
  // The digits stay Latin although the screen is in Arabic, unlike the step badge of the form kit,
  // which shows ٢ for 2. The list is in child order, so badges have to be created in the order of
  // the points.
  EXPECT_EQ(numbers, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
}

}  // namespace
}  // namespace quorvi
