// The help centre: its chat actions and links through the recorded URL
// opener, its failures, and its questions.
#include "features/settings/presentation/help/help_center_screen.h"

#include "features/settings/presentation/help/info_page_kit.h"

#include "info_page_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Places a help centre page with known addresses in the test window and taps its tiles by object
// name. The base fixture supplies a URL opener that records addresses in `opened` and replies as
// `answer` says, so the tests compare the exact address or the snack message. Other tests follow
// which questions are open and which arrow points up, also after a change of language. Leaving the
// page only raises a counter, so the page stays in place for further steps.
class HelpCenterScreenTest : public testing::InfoPageTest {
protected:
  // The default number has a plus sign and spaces on purpose: the tile shows it as written, while
  // the chat link needs bare digits.
  HelpCenterScreen* open(const QString& supportNumber = u"+20 100 123 4567"_s) {
    HelpCenterScreen::Dependencies deps;
    deps.onBack = [this] { ++backs; };
    deps.whatsapp.supportNumber = supportNumber;
    deps.links.website = QUrl(u"https://www.quorvi.app/"_s);
    deps.links.facebookPage = QUrl(u"https://facebook.com/quorvi.app"_s);
    deps.links.instagramProfile = QUrl(u"https://instagram.com/quorvi.app/"_s);
    screen = place(new HelpCenterScreen(std::move(deps), window));
    return screen;
  }

  // One flag per question in page order. It is read apart from the arrows because a question can
  // be open while its arrow points down.
  [[nodiscard]] std::vector<bool> openAnswers() const {
    std::vector<bool> open;
    for (const HelpFaqEntry* e : screen->faqEntries()) open.push_back(e->isOpen());
    return open;
  }
  [[nodiscard]] std::vector<bool> upArrows() const {
    std::vector<bool> up;
    for (const HelpFaqEntry* e : screen->faqEntries()) up.push_back(e->arrowUp());
    return up;
  }

  HelpCenterScreen* screen = nullptr;
  int backs = 0;
};

TEST_F(HelpCenterScreenTest, EachActionOpensItsAddressExactly) {
  open();
  // The number "+20 100 123 4567" becomes 201001234567 in the link, without plus or spaces. The
  // greeting follows percent-encoded, with a space as %20.
  const char* chat = "https://wa.me/201001234567?text=";
  const struct {
    const char* tile;
    std::string url;
  } cases[] = {
      {"HelpSuggestionCard",
       std::string(chat) +
           "%D9%85%D8%B1%D8%AD%D8%A8%D8%A7%D9%8B%D8%8C%20%D9%84%D8%AF%D9%8A%20%D8%A7%D9%82%D8%AA%D8%B1%D8%A7%D8%AD%20"
           "%D9%84%D8%AA%D8%B7%D9%88%D9%8A%D8%B1%20%D8%AA%D8%B7%D8%A8%D9%8A%D9%82%20Quorvi%3A"},
      {"HelpInquiryCard",
       std::string(chat) +
           "%D9%85%D8%B1%D8%AD%D8%A8%D8%A7%D9%8B%D8%8C%20%D9%84%D8%AF%D9%8A%20%D8%A7%D8%B3%D8%AA%D9%81%D8%B3%D8%A7%D8%B1%20"
           "%D8%A8%D8%AE%D8%B5%D9%88%D8%B5%20%D8%AA%D8%B7%D8%A8%D9%8A%D9%82%20Quorvi%3A"},
      {"HelpDirectChatTile",
       std::string(chat) +
           "%D9%85%D8%B1%D8%AD%D8%A8%D8%A7%D9%8B%D8%8C%20%D8%A3%D9%88%D8%AF%20%D8%A7%D9%84%D8%AA%D9%88%D8%A7%D8%B5%D9%84%20"
           "%D9%85%D8%B9%20%D9%81%D8%B1%D9%8A%D9%82%20%D8%AF%D8%B9%D9%85%20Quorvi"},
      {"HelpWebsiteTile", "https://www.quorvi.app/"},
      {"HelpFacebookTile", "https://facebook.com/quorvi.app"},
      {"HelpInstagramTile", "https://instagram.com/quorvi.app/"},
  };
  for (const auto& c : cases) {
    // Emptied for each tile, so a size of one means that this tap opened one address and no more.
    opened.clear();
    tap(named(QString::fromLatin1(c.tile)));
    ASSERT_EQ(opened.size(), 1u) << c.tile;
    EXPECT_EQ(opened[0].toStdString(), c.url) << c.tile;
    EXPECT_TRUE(snackMessage().isEmpty()) << c.tile;
  }
}

TEST_F(HelpCenterScreenTest, TilesShowTheNumberAndTheShortAddresses) {
  open();
  const std::pair<const char*, QString> cases[] = {
      {"HelpDirectChatTile", u"\u200E+20 100 123 4567"_s},
      {"HelpWebsiteTile", u"www.quorvi.app"_s},
      {"HelpFacebookTile", u"facebook.com/quorvi.app"_s},
      {"HelpInstagramTile", u"instagram.com/quorvi.app"_s},
  };
  for (const auto& [tile, subtitle] : cases) {
    auto* shown = named<InfoLinkTile>(QString::fromLatin1(tile));
    ASSERT_NE(shown, nullptr) << tile;
    EXPECT_EQ(shown->subtitleText(), subtitle) << tile;
  }
}

TEST_F(HelpCenterScreenTest, WithoutASupportNumberTheChatActionsSaySoAndOpenNothing) {
  // A number made only of spaces counts as no number.
  open(u"  "_s);
  EXPECT_EQ(named<InfoLinkTile>(u"HelpDirectChatTile"_s)->subtitleText(), u"غير متاح"_s);
  for (const char* tile : {"HelpSuggestionCard", "HelpInquiryCard", "HelpDirectChatTile"}) {
    // All three tiles give the same message, so the previous notice must be gone before the tap,
    // or it would pass for the new one.
    AppSnackBarHost::of(window).hideCurrent();
    uikit::waitUntil([this] { return AppSnackBarHost::of(window).current() == nullptr; });
    tap(named(QString::fromLatin1(tile)));
    EXPECT_TRUE(opened.empty()) << tile;
    EXPECT_EQ(snackMessage(), u"رقم الدعم غير متاح في هذه النسخة من التطبيق."_s) << tile;
  }
}

TEST_F(HelpCenterScreenTest, AnAddressThatCannotBeOpenedSaysWhyAndThePageStays) {
  // An opener that refuses and one that fails lead to different messages, and both a chat action
  // and a plain link are tried with each.
  const std::pair<testing::OpenerAnswer, QString> cases[] = {
      {testing::OpenerAnswer::refuse, u"عذراً، تعذر فتح الرابط الحالي."_s},
      {testing::OpenerAnswer::fail, u"حدث خطأ أثناء محاولة فتح الرابط."_s},
  };
  open();
  for (const auto& [how, message] : cases) {
    answer = how;
    for (const char* tile : {"HelpInquiryCard", "HelpWebsiteTile"}) {
      tap(named(QString::fromLatin1(tile)));
      EXPECT_EQ(snackMessage(), message) << tile;
    }
  }
  EXPECT_TRUE(screen->isVisible());
  EXPECT_EQ(backs, 0);

  // A page address this deployment left out opens nothing and says so.
  HelpCenterScreen::Dependencies deps;
  // The number is set and the page addresses stay empty, so only the link tiles are unavailable on
  // this second page.
  deps.whatsapp.supportNumber = u"201001234567"_s;
  delete screen;
  screen = place(new HelpCenterScreen(std::move(deps), window));
  // Drops whatever the earlier taps recorded, so the list speaks only for the tap below.
  opened.clear();
  EXPECT_EQ(named<InfoLinkTile>(u"HelpFacebookTile"_s)->subtitleText(), u"غير متاح"_s);
  tap(named(u"HelpFacebookTile"_s));
  EXPECT_TRUE(opened.empty());
  // The opener is still set to fail from the last case, so getting this message and not the
  // failure one shows that the page stopped before asking it.
  EXPECT_EQ(snackMessage(), u"هذا الرابط غير متاح في هذه النسخة من التطبيق."_s);
}

TEST_F(HelpCenterScreenTest, OnlyTheLastOpenedAnswerPointsUp) {
  open();
  ASSERT_EQ(screen->faqEntries().size(), 5u);
  // -1 stands for no expanded question.
  EXPECT_EQ(screen->expandedIndex(), -1);
  tap(named(u"faq_1"_s));
  tap(named(u"faq_3"_s));
  // Opening question 3 does not close question 1; only the arrow and the expanded index move on to
  // 3.
  EXPECT_EQ(openAnswers(), (std::vector<bool>{false, true, false, true, false}));
  EXPECT_EQ(upArrows(), (std::vector<bool>{false, false, false, true, false}));
  EXPECT_EQ(screen->expandedIndex(), 3);
  EXPECT_TRUE(screen->faqEntries()[3]->answerText()->isVisible());

  // Closing the last opened question does not hand its place back to question 1, which stays open
  // with its arrow down while the index returns to -1.
  tap(named(u"faq_3"_s));
  EXPECT_EQ(openAnswers(), (std::vector<bool>{false, true, false, false, false}));
  EXPECT_EQ(upArrows(), std::vector<bool>(5, false));
  EXPECT_EQ(screen->expandedIndex(), -1);

  // Rebuilt in English: the questions follow the language and only the last
  // opened answer starts open.
  tap(named(u"faq_2"_s));
  uikit::useTheme(true, false);
  // Deletes the widgets of the old language now, so the checks below see only the rebuilt
  // questions.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(screen->faqEntries().size(), 5u);
  // Question 1 was open before the rebuild and is closed after it, since only the expanded index,
  // here 2, is carried over.
  EXPECT_EQ(openAnswers(), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(upArrows(), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(screen->faqEntries()[4]->accessibleName(), u"I forgot my account password, how can I recover it?"_s);
}

TEST_F(HelpCenterScreenTest, BackButtonAndEscapeGoBack) {
  open();
  tap(named(u"InfoPageBack"_s));
  screen->setFocus();
  QTest::keyClick(screen, Qt::Key_Escape);
  // One from the button and one from the key; the callback only counts, so the page is still there
  // for the second.
  EXPECT_EQ(backs, 2);
}

TEST_F(HelpCenterScreenTest, Screenshots) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      // The page is built anew under each theme. In the first pass the pointer is null, and
      // deleting null does nothing.
      delete screen;
      open();
      // Opens the first answer so that the picture shows an expanded question beside closed ones.
      tap(named(u"faq_0"_s));
      // Gives each of the four pictures its own name, for example help_center_ar_dark.png for
      // Arabic in the dark theme.
      const QString tag = (english ? u"en_"_s : u"ar_"_s) + (dark ? u"dark"_s : u"light"_s);
      shoot(u"help_center_"_s + tag + u".png"_s, 1900);
    }
  }
}

}  // namespace
}  // namespace quorvi
