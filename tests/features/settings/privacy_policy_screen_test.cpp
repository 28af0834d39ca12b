// The privacy page: its four sections, the same in both languages, and what
// they promise.
#include "features/settings/presentation/help/privacy_policy_screen.h"

#include "info_page_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Builds the privacy page in the test window and reads its texts back, either from the labels on
// screen or from the static section list the page offers. The back callback only counts, so the
// page stays open after going back. Titles are found by object name, and their order is the order
// of the widgets in the window.
class PrivacyPolicyScreenTest : public testing::InfoPageTest {
protected:
  PrivacyPolicyScreen* open() {
    screen = place(new PrivacyPolicyScreen([this] { ++backs; }, window));
    return screen;
  }

  [[nodiscard]] QStringList sectionTitles() const {
    QStringList titles;
    for (const StyledText* t : window->findChildren<StyledText*>(u"PrivacySectionTitle"_s)) titles << t->text();
    return titles;
  }

  PrivacyPolicyScreen* screen = nullptr;
  int backs = 0;
};

TEST_F(PrivacyPolicyScreenTest, FourSectionsInOrderInBothLanguages) {
  const QStringList titles{u"1. حماية البيانات وتخزينها محلياً"_s, u"2. المزامنة السحابية الاختيارية"_s,
                           u"3. عدم مشاركة البيانات"_s, u"4. حذف البيانات بالكامل"_s};
  open();
  EXPECT_EQ(sectionTitles(), titles);
  const QStringList arabic = shownTexts();
  uikit::useTheme(true, false);
  // Labels replaced by a rebuild and waiting for deleteLater() would still be found, so they are
  // removed before the titles are read again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(sectionTitles(), titles);
  EXPECT_EQ(shownTexts(), arabic);
  EXPECT_TRUE(arabic.contains(u"آخر تحديث: يوليو 2026"_s));
  EXPECT_TRUE(arabic.contains(u"شكرًا لثقتك في تطبيق Quorvi"_s));
}

TEST_F(PrivacyPolicyScreenTest, TheDataStaysOnTheDeviceAndTravelsOverAnEncryptedConnection) {
  const std::vector<PrivacyPolicyScreen::Section> sections = PrivacyPolicyScreen::sections();
  ASSERT_EQ(sections.size(), 4u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(sections[i].body.contains(u"اتصال مشفّر"_s)) << i;
  }
  EXPECT_TRUE(sections[0].body.contains(u"على جهازك"_s));
  for (const auto& section : sections) {
    // contains() compares the doubling mark over the letter as well, so the spelling required
    // above does not match the one refused here.
    EXPECT_FALSE(section.body.contains(u"مشفر"_s)) << section.title.toStdString();
    EXPECT_FALSE(section.body.contains(u"نسخة مشفّرة"_s)) << section.title.toStdString();
  }
}

TEST_F(PrivacyPolicyScreenTest, BackButtonAndEscapeGoBack) {
  open();
  tap(named(u"InfoPageBack"_s));
  screen->setFocus();
  QTest::keyClick(screen, Qt::Key_Escape);
  // One from the tap, one from Escape.
  EXPECT_EQ(backs, 2);
}

TEST_F(PrivacyPolicyScreenTest, Screenshots) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      // Null in the first round, where delete does nothing.
      delete screen;
      open();
      const QString tag = (english ? u"en_"_s : u"ar_"_s) + (dark ? u"dark"_s : u"light"_s);
      shoot(u"privacy_policy_"_s + tag + u".png"_s, 1300);
    }
  }
}

}  // namespace
}  // namespace quorvi
