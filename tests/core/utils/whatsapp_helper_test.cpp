/*
 * Exercises the opening, copying and sharing of WhatsApp links without leaving the process. The
 * fixture swaps in its own URL opener, which records each launch and then accepts, refuses or
 * throws as the test asks. Results are checked through the recorded launches, the return values
 * and the notice shown on page_. Opener, share handler and settings are shared by the whole
 * process, so whatever a test replaces must be put back.
 */
#include "core/utils/whatsapp_helper.h"

#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrlQuery>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

class WhatsAppHelperTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Saved before anything is replaced, so that TearDown can restore the state the test found.
    previousSettings_ = WhatsAppSettings::current();
    WhatsAppSettings settings;
    settings.supportNumber = QStringLiteral("+20 100 123 4567");
    WhatsAppSettings::setCurrent(settings);
    // The lambda captures this fixture, so it must not stay installed once the fixture is gone;
    // TearDown puts the previous opener back.
    previousOpener_ = WhatsAppHelper::setUrlOpener([this](const QUrl& url, WhatsAppHelper::LaunchMode mode) {
      // Recorded before the throw, so an attempt that fails still counts in opened_.
      opened_.append({url, mode});
      if (throws_) throw std::runtime_error("no handler");
      return accepts_;
    });
    page_.resize(480, 320);
    // Notices are worded in the page's language, so the locale is fixed to keep the expected
    // messages independent of the machine.
    page_.setLocale(QLocale(QLocale::English));
  }
  void TearDown() override {
    WhatsAppHelper::setUrlOpener(previousOpener_);
    WhatsAppSettings::setCurrent(previousSettings_);
  }

  // Null when no notice is showing, which is how the tests check that a success stays silent.
  [[nodiscard]] AppSnackBarNotice* notice() { return AppSnackBarHost::of(&page_).current(); }

  struct Launch {
    QUrl url;
    WhatsAppHelper::LaunchMode mode;
  };
  QList<Launch> opened_;
  bool accepts_ = true;
  bool throws_ = false;
  QWidget page_;

private:
  WhatsAppSettings previousSettings_;
  WhatsAppHelper::UrlOpener previousOpener_;
};

TEST_F(WhatsAppHelperTest, OpenGroupLaunchesTheCanonicalLink) {
  // The direction mark, the upper-case scheme, the trailing slash and the query must be gone from
  // the address that is launched.
  EXPECT_TRUE(WhatsAppHelper::openGroup(&page_, "\u200E HTTPS://chat.whatsapp.com/AbCdEf123_-x/?x=1 "));
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_EQ(opened_[0].url, QUrl("https://chat.whatsapp.com/AbCdEf123_-x"));
  EXPECT_EQ(opened_[0].mode, WhatsAppHelper::LaunchMode::externalApplication);
  EXPECT_EQ(notice(), nullptr);
}

TEST_F(WhatsAppHelperTest, OpenGroupFailures) {
  // An invalid link launches nothing and shows the open error.
  EXPECT_FALSE(WhatsAppHelper::openGroup(&page_, "https://chat.whatsapp.com/short"));
  // The link is checked before the opener is called, so a bad one leaves no attempt behind.
  EXPECT_TRUE(opened_.isEmpty());
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->type(), SnackBarType::error);
  EXPECT_EQ(notice()->message(), "Could not open this WhatsApp group. The link may be invalid or revoked.");

  // A refusal tries the default mode once more, then gives up.
  accepts_ = false;
  EXPECT_FALSE(WhatsAppHelper::openGroup(&page_, "https://chat.whatsapp.com/AbCdEf123_-x"));
  // The invalid link above added nothing, so both entries belong to this call: the external
  // application first, then the platform default.
  ASSERT_EQ(opened_.size(), 2);
  EXPECT_EQ(opened_[1].mode, WhatsAppHelper::LaunchMode::platformDefault);

  // An exception from the opener must end as a false result and an error notice, not escape to the
  // caller.
  throws_ = true;
  EXPECT_FALSE(WhatsAppHelper::openGroup(&page_, "https://chat.whatsapp.com/AbCdEf123_-x"));
  EXPECT_EQ(notice()->type(), SnackBarType::error);

  // No page left to show a notice on: still no crash and a false result.
  EXPECT_FALSE(WhatsAppHelper::openGroup(nullptr, "nonsense"));
}

TEST_F(WhatsAppHelperTest, SupportChatLink) {
  // The message holds "&" and "?", which would cut the query short or split it if they were not
  // percent-encoded.
  const QUrl url = WhatsAppHelper::supportChatUrl("مرحباً، أود التواصل & more?");
  EXPECT_EQ(url.scheme(), "https");
  EXPECT_EQ(url.host(), "wa.me");
  // The configured number "+20 100 123 4567" loses its plus sign and spaces in the path.
  EXPECT_EQ(url.path(), "/201001234567");
  EXPECT_EQ(QUrlQuery(url).queryItemValue("text", QUrl::FullyDecoded), "مرحباً، أود التواصل & more?");
  // D9 85 is the UTF-8 form of the first letter, م, which shows that the text is encoded byte by
  // byte.
  EXPECT_TRUE(url.toString(QUrl::FullyEncoded).contains("text=%D9%85"));

  EXPECT_TRUE(WhatsAppHelper::openSupportChat(&page_, "Hello"));
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_EQ(opened_[0].url.toString(QUrl::FullyEncoded), "https://wa.me/201001234567?text=Hello");
}

TEST_F(WhatsAppHelperTest, SupportChatFailureIsAnInformationNotice) {
  accepts_ = false;
  EXPECT_FALSE(WhatsAppHelper::openSupportChat(&page_, "Hello"));
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->type(), SnackBarType::info);
  EXPECT_EQ(notice()->message(), "Sorry, we couldn't open WhatsApp");

  // Without a configured number nothing is launched.
  WhatsAppSettings::setCurrent(WhatsAppSettings{});
  // The refused launches above were recorded too; clearing them lets the empty list below prove
  // that nothing new was tried.
  opened_.clear();
  page_.setLocale(QLocale(QLocale::Arabic));
  EXPECT_FALSE(WhatsAppHelper::openSupportChat(&page_, "Hello"));
  EXPECT_TRUE(opened_.isEmpty());
  EXPECT_EQ(notice()->message(), "تعذر فتح واتساب");
}

TEST_F(WhatsAppHelperTest, CopyAndShare) {
  WhatsAppHelper::copyGroupLink(&page_, "  https://chat.whatsapp.com/AbCdEf123_-x \n");
  // The surrounding spaces and the line break must not reach the clipboard.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://chat.whatsapp.com/AbCdEf123_-x");
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->type(), SnackBarType::success);
  EXPECT_EQ(notice()->message(), "WhatsApp group link copied");

  QString sharedText, sharedSubject;
  auto previous = WhatsAppHelper::setShareHandler([&](QWidget*, const QString& text, const QString& subject) {
    sharedText = text;
    sharedSubject = subject;
    // Reports that sharing failed, which leads to the error notice checked below.
    return false;
  });
  page_.setLocale(QLocale(QLocale::Arabic));
  WhatsAppHelper::shareGroupLink(&page_, " https://chat.whatsapp.com/AbCdEf123_-x ", "الرياضيات");
  // The handler refers to local variables of this test, so it is replaced right after the one call
  // that needs it.
  WhatsAppHelper::setShareHandler(previous);
  EXPECT_EQ(sharedText, "https://chat.whatsapp.com/AbCdEf123_-x");
  EXPECT_EQ(sharedSubject, "مجموعة واتساب: الرياضيات");
  EXPECT_EQ(notice()->type(), SnackBarType::error);
  EXPECT_EQ(notice()->message(), "تعذرت مشاركة رابط مجموعة واتساب");
}

}  // namespace
}  // namespace quorvi
