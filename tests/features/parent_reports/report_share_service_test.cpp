/*
 * Checks ReportShareService without leaving the process: a replaced link opener records every URL,
 * the share seams answer the save dialog, and the clipboard shows where text fell back to. Each
 * share goes to one channel, and the tests pin the exact link, the fallback when the link cannot
 * be used, and the failure code when there is none. The last test covers ParentReportFileName,
 * which builds and cleans the names of shared files.
 */
#include "features/parent_reports/domain/report_share_service.h"

#include "core/platform/share_service.h"
#include "core/utils/whatsapp_helper.h"
#include "core/utils/whatsapp_settings.h"
#include "text_printers.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace report_share_test {

// Answers the link opener and records what it was asked to open.
class ReportShareServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Settings are global, so each test starts from the defaults.
    WhatsAppSettings::setCurrent(WhatsAppSettings{});
    previous_ = WhatsAppHelper::setUrlOpener([this](const QUrl& url, WhatsAppHelper::LaunchMode) {
      opened_ << QString::fromUtf8(url.toEncoded());
      return opens_;
    });
    QGuiApplication::clipboard()->setText(u"before"_s);
  }
  void TearDown() override {
    WhatsAppHelper::setUrlOpener(previous_);
    // The file test installs seams that refer to its own local variables; they must not stay in
    // place after it ends.
    ShareService::resetSeams();
  }
  [[nodiscard]] static QString clipboard() { return QGuiApplication::clipboard()->text(); }

  ReportShareService service_{u"t.me"_s};
  QStringList opened_;
  // The answer given to the service: false plays a platform that refuses the link, which is still
  // recorded.
  bool opens_ = true;
  WhatsAppHelper::UrlOpener previous_;
};

// Normalising and judging are separate. "010 1234 5678" loses its blanks and its leading 0 becomes
// 20, giving 201012345678. "12345" still normalises but is too short to be usable; the accepted
// lengths here include 8 and 15 digits, while 16 is refused. Text without digits gives no number
// at all.
TEST_F(ReportShareServiceTest, NormalisesAndJudgesPhones) {
  struct Case {
    const char* name;
    std::optional<QString> phone;
    std::optional<QString> normalised;
    bool usable;
  };
  const std::vector<Case> cases = {
      {"local mobile with spaces", u"010 1234 5678"_s, u"201012345678"_s, true},
      {"international with plus", u"+20 101 234 5678"_s, u"201012345678"_s, true},
      // Eastern Arabic digits are digits.
      {"Eastern Arabic digits", u"٠١٠١٢٣٤٥٦٧٨"_s, u"201012345678"_s, true},
      {"five digits", u"12345"_s, u"12345"_s, false},
      {"eight digits", u"12345678"_s, u"12345678"_s, true},
      {"fifteen digits", u"123456789012345"_s, u"123456789012345"_s, true},
      {"sixteen digits", u"1234567890123456"_s, u"1234567890123456"_s, false},
      {"no digits", u"call me"_s, std::nullopt, false},
      {"blank", u"   "_s, std::nullopt, false},
      {"none", std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReportShareService::normalizePhone(c.phone), c.normalised) << c.name;
    EXPECT_EQ(ReportShareService::isUsablePhone(c.phone), c.usable) << c.name;
  }
}

// Arabic, "*", a line feed, a space and "+": the bytes of each link.
TEST_F(ReportShareServiceTest, EachChannelOpensItsExactLink) {
  const QString text = u"تقرير *عمر*\nمن 5 + 3"_s;
  // Percent encoding for the chat links: a blank is %20.
  const QString e =
      u"%D8%AA%D9%82%D8%B1%D9%8A%D8%B1%20%2A%D8%B9%D9%85%D8%B1%2A%0A%D9%85%D9%86%205%20%2B%203"_s;
  // Form encoding for the SMS body: a blank is "+". A real plus sign must therefore be %2B, or "5
  // + 3" would lose it.
  const QString q = u"%D8%AA%D9%82%D8%B1%D9%8A%D8%B1+%2A%D8%B9%D9%85%D8%B1%2A%0A%D9%85%D9%86+5+%2B+3"_s;
  const std::optional<QString> phone = u"010 1234 5678"_s;
  EXPECT_EQ(service_.share(ReportShareChannel::whatsapp, text, phone), ReportShareResult::ok());
  EXPECT_EQ(service_.share(ReportShareChannel::telegram, text, phone), ReportShareResult::ok());
  EXPECT_EQ(service_.share(ReportShareChannel::telegram, text, std::nullopt), ReportShareResult::ok());
  EXPECT_EQ(service_.share(ReportShareChannel::sms, text, phone), ReportShareResult::ok());
  EXPECT_EQ(service_.share(ReportShareChannel::sms, text, std::nullopt), ReportShareResult::ok());
  // The list is in call order, so it also proves one link per share. Telegram addresses a number
  // as "+201012345678" and, without one, uses the tg: scheme; SMS without a number leaves the
  // recipient empty.
  EXPECT_EQ(opened_, QStringList({u"https://wa.me/201012345678?text="_s + e,
                                  u"https://t.me/+201012345678?text="_s + e, u"tg://msg?text="_s + e,
                                  u"sms:201012345678?body="_s + q, u"sms:?body="_s + q}));
  // A five-digit number is not usable but still goes into the chat link.
  opened_.clear();
  EXPECT_TRUE(service_.share(ReportShareChannel::whatsapp, u"a b"_s, u"12345"_s).success);
  EXPECT_EQ(opened_, QStringList{u"https://wa.me/12345?text=a%20b"_s});
  EXPECT_EQ(clipboard(), u"before"_s);
}

TEST_F(ReportShareServiceTest, FallbacksAndCodes) {
  // No phone: WhatsApp and WhatsApp Business go to the system share (the
  // clipboard on the desktop).
  EXPECT_EQ(service_.share(ReportShareChannel::whatsapp, u"one"_s, u"  "_s), ReportShareResult::ok());
  EXPECT_EQ(clipboard(), u"one"_s);
  EXPECT_EQ(service_.share(ReportShareChannel::whatsappBusiness, u"two"_s, std::nullopt), ReportShareResult::ok());
  EXPECT_EQ(clipboard(), u"two"_s);
  // Both fallbacks went to the clipboard without trying a link first.
  EXPECT_TRUE(opened_.isEmpty());
  // Business with a number: refused at once, nothing opened.
  EXPECT_EQ(service_.share(ReportShareChannel::whatsappBusiness, u"x"_s, u"01012345678"_s),
            ReportShareResult::failed(u"whatsapp_business_unavailable"_s));
  EXPECT_TRUE(opened_.isEmpty());

  // The platform does not open the link.
  opens_ = false;
  EXPECT_EQ(service_.share(ReportShareChannel::whatsapp, u"three"_s, u"01012345678"_s), ReportShareResult::ok());
  EXPECT_EQ(clipboard(), u"three"_s);
  EXPECT_EQ(service_.share(ReportShareChannel::telegram, u"four"_s, std::nullopt), ReportShareResult::ok());
  EXPECT_EQ(clipboard(), u"four"_s);
  // SMS has no fallback.
  EXPECT_EQ(service_.share(ReportShareChannel::sms, u"five"_s, u"01012345678"_s),
            ReportShareResult::failed(u"sms_unavailable"_s));
  // Still the Telegram text, so the failed SMS did not touch the clipboard.
  EXPECT_EQ(clipboard(), u"four"_s);

  // Copy and system share open no link, so the refusing opener makes no difference to them.
  EXPECT_EQ(service_.share(ReportShareChannel::copy, u"six"_s), ReportShareResult::ok());
  EXPECT_EQ(clipboard(), u"six"_s);
  EXPECT_EQ(service_.share(ReportShareChannel::systemShare, u"seven"_s), ReportShareResult::ok());
  EXPECT_EQ(clipboard(), u"seven"_s);
}

// A platform that fails to open the SMS link says why; only a plain refusal
// is "sms_unavailable".
TEST_F(ReportShareServiceTest, AnSmsLinkThatFailsCarriesItsCause) {
  // Replaces the recorder from SetUp(). The returned opener can be dropped, because TearDown()
  // restores the one saved in previous_.
  WhatsAppHelper::setUrlOpener([](const QUrl&, WhatsAppHelper::LaunchMode) -> bool {
    throw std::runtime_error("no handler for the sms: scheme");
  });
  EXPECT_EQ(service_.share(ReportShareChannel::sms, u"five"_s, u"01012345678"_s),
            ReportShareResult::failed(u"no handler for the sms: scheme"_s));
  WhatsAppHelper::setUrlOpener([](const QUrl&, WhatsAppHelper::LaunchMode) { return false; });
  EXPECT_EQ(service_.share(ReportShareChannel::sms, u"five"_s, u"01012345678"_s),
            ReportShareResult::failed(u"sms_unavailable"_s));
}

TEST_F(ReportShareServiceTest, FileSavedOrCancelled) {
  QTemporaryDir target;
  // The picker below reads this by reference at each call, so resetting it later turns the same
  // seam into a cancelled dialog.
  std::optional<QString> answer = target.filePath(u"saved.pdf"_s);
  QString offered;
  ShareService::Seams seams;
  seams.pickSaveLocation = [&](QWidget*, const QString& suggested, const QString&) {
    offered = suggested;
    return answer;
  };
  seams.askToOpen = [](QWidget*, const QString&) { return false; };
  ShareService::setSeams(seams);

  EXPECT_EQ(service_.shareFile("%PDF-1.4 bytes", u"Report_Omar.pdf"_s), ReportShareResult::ok());
  // Opened while answer still holds a path; it is emptied further down.
  QFile saved(*answer);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), QByteArray("%PDF-1.4 bytes"));
  EXPECT_TRUE(offered.endsWith(u"Report_Omar.pdf"_s)) << offered.toStdString();

  // A cancelled dialog is a failure without a code, unlike the named failures of the link
  // channels.
  answer.reset();
  EXPECT_EQ(service_.shareFileToWhatsApp(true, "png", u"image.png"_s, u"image/png"_s, u"0101"_s),
            ReportShareResult::failed());
}

TEST_F(ReportShareServiceTest, ExternalLinksOnlyAsCanonicalGroupLinks) {
  // The blanks, the trailing slash and the query go, and the scheme and host become lower case.
  // The invite code keeps its capitals, since they are part of it.
  EXPECT_EQ(service_.openExternalLink(u" HTTPS://Chat.WhatsApp.com/AbCdEfGhIjKl12/?x=1 "_s), ReportShareResult::ok());
  EXPECT_EQ(opened_, QStringList{u"https://chat.whatsapp.com/AbCdEfGhIjKl12"_s});
  opened_.clear();
  // The opener would still accept links here, so these are turned down by the service before it is
  // asked.
  for (const QString& link : {u"file:///etc/passwd"_s, u"javascript:alert(1)"_s, u"https://evil.example/AbCdEfGhIjKl12"_s,
                              QString()}) {
    EXPECT_EQ(service_.openExternalLink(link), ReportShareResult::failed(u"external_link_unavailable"_s))
        << link.toStdString();
  }
  EXPECT_TRUE(opened_.isEmpty());
  // A valid group link that the platform refuses ends in the same code as a foreign one.
  opens_ = false;
  EXPECT_EQ(service_.openExternalLink(u"https://chat.whatsapp.com/AbCdEfGhIjKl12"_s),
            ReportShareResult::failed(u"external_link_unavailable"_s));
}

TEST(ParentReportFileNameTest, BuildsAndSanitises) {
  // Only the year and month of the date are used, and the double blank in the name becomes a
  // single underscore.
  EXPECT_EQ(ParentReportFileName::build(u"Quorvi Daily Report"_s, QDateTime(QDate(2026, 3, 9), QTime(8, 0)),
                                        u"Omar  Hassan"_s),
            u"Quorvi_Daily_Report_Omar_Hassan_2026-03.pdf"_s);
  struct Case {
    QString name;
    QString expected;
  };
  // Runs of blanks and underscores shrink to one underscore, so "a   b__ _c.pdf" becomes
  // a_b_c.pdf. Dots and blanks just before the extension are cut. If nothing of the name is left,
  // parent_report takes its place, while a usable name without an extension does not gain one.
  const std::vector<Case> cases = {
      {u"<>:\"/\\|?*.pdf"_s, u"parent_report.pdf"_s},
      {u"\u0001\u001F.pdf"_s, u"parent_report.pdf"_s},
      {QString(), u"parent_report.pdf"_s},
      {u"report .pdf"_s, u"report.pdf"_s},
      {u"report. .pdf"_s, u"report.pdf"_s},
      {u"a   b__ _c.pdf"_s, u"a_b_c.pdf"_s},
      {u"  عمر: حسن  "_s, u"عمر_حسن"_s},
      // A tab is a control character and goes with them.
      {u"a\tb"_s, u"ab"_s},
  };
  for (const Case& c : cases) EXPECT_EQ(ParentReportFileName::sanitize(c.name), c.expected) << c.name.toStdString();
}

}  // namespace report_share_test
}  // namespace quorvi
