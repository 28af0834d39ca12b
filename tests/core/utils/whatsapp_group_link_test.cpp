/*
 * Checks which pasted texts count as a WhatsApp group invite and that the accepted ones reduce to
 * one canonical address. parse gives a URL, normalize its text and isValid a yes or no, all
 * measured against the host in the WhatsAppSettings passed in. The last test loads those settings
 * from a temporary INI file.
 */
#include "core/utils/whatsapp_group_link.h"

#include "test_support.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

const QString kCanonical = QStringLiteral("https://chat.whatsapp.com/AbCdEf123_-x");

TEST(WhatsAppGroupLinkTest, AcceptedAndCanonicalised) {
  const WhatsAppSettings settings;
  // Surrounding spaces and invisible marks, extra slashes, the query, the fragment, the default
  // port and a Markdown link wrapper all drop away. Scheme and host become lower case, but the
  // invite code must keep its case.
  const char16_t* accepted[] = {
      u"https://chat.whatsapp.com/AbCdEf123_-x",
      u"https://chat.whatsapp.com/AbCdEf123_-x/",
      u"HTTPS://CHAT.WHATSAPP.COM/AbCdEf123_-x",
      u"  https://chat.whatsapp.com//AbCdEf123_-x  ",
      u"\u200Ehttps://chat.whatsapp.com/AbCdEf123_-x\u200F",
      u"\u2066\uFEFFhttps://chat.whatsapp.com/AbCdEf123_-x\u200B\u2069",
      u"https://chat.whatsapp.com/AbCdEf123_-x?mode=ac_t&lang=ar",
      u"https://chat.whatsapp.com/AbCdEf123_-x#join",
      u"https://chat.whatsapp.com:443/AbCdEf123_-x",
      u"[انضم للمجموعة](https://chat.whatsapp.com/AbCdEf123_-x)",
      u"[](HTTPS://chat.whatsapp.com/AbCdEf123_-x/)",
  };
  for (const char16_t* text : accepted) {
    const QString input = QString::fromUtf16(text);
    EXPECT_EQ(WhatsAppGroupLink::normalize(input, settings), kCanonical) << input.toStdString();
    EXPECT_TRUE(WhatsAppGroupLink::isValid(input, settings)) << input.toStdString();
  }
  EXPECT_EQ(WhatsAppGroupLink::parse(accepted[0], settings), QUrl(kCanonical));
}

TEST(WhatsAppGroupLinkTest, Rejected) {
  const WhatsAppSettings settings;
  // The host must match as a whole, the scheme must be present and be https, and the path must be
  // a single code. Nine characters are too few, while the twelve of kCanonical pass. A Markdown
  // link counts only when it is the entire input.
  const char16_t* rejected[] = {
      u"https://chat.whatsapp.com/AbCdEf123",              // 9 characters
      u"https://chat.whatsapp.com/invite/AbCdEf123_-x",   // two segments
      u"http://chat.whatsapp.com/AbCdEf123_-x",
      u"https://chat.example.com/AbCdEf123_-x",
      u"https://chat.whatsapp.com.evil.com/AbCdEf123_-x",
      u"https://chat.whatsapp.com/AbCdEf123_-x!",
      u"https://chat.whatsapp.com/",
      u"chat.whatsapp.com/AbCdEf123_-x",
      u"join: [group](https://chat.whatsapp.com/AbCdEf123_-x)",
      u"[group](https://chat.whatsapp.com/AbCdEf123_-x) now",
      u"AbCdEf123_-x",
      u"",
      u"   ",
  };
  for (const char16_t* text : rejected) {
    const QString input = QString::fromUtf16(text);
    // Both entry points are asked, so neither can let through what the other refuses.
    EXPECT_FALSE(WhatsAppGroupLink::parse(input, settings).has_value()) << input.toStdString();
    EXPECT_EQ(WhatsAppGroupLink::normalize(input, settings), std::nullopt) << input.toStdString();
  }
}

TEST(WhatsAppGroupLinkTest, HostComesFromTheSettings) {
  testing::TempDir dir;
  QSettings store(dir.filePath("settings.ini"), QSettings::IniFormat);
  // An empty store must give the same values as default-constructed settings.
  EXPECT_EQ(WhatsAppSettings::load(store), WhatsAppSettings{});

  // The host is stored in mixed case and the number with outer spaces. Loading lowers the one and
  // trims the other, but keeps the spaces inside the number.
  store.setValue(WhatsAppSettings::kGroupInviteHostKey, "Groups.Example.org");
  store.setValue(WhatsAppSettings::kSupportNumberKey, " +20 100 123 4567 ");
  const WhatsAppSettings custom = WhatsAppSettings::load(store);
  EXPECT_EQ(custom.groupInviteHost, "groups.example.org");
  // This key was not stored, so it keeps its default beside the customised ones.
  EXPECT_EQ(custom.clickToChatHost, "wa.me");
  EXPECT_EQ(custom.supportNumber, "+20 100 123 4567");
  EXPECT_EQ(WhatsAppGroupLink::normalize(u"https://groups.example.org/AbCdEf123_-x", custom),
            "https://groups.example.org/AbCdEf123_-x");
  // The configured host replaces the default instead of being added to it, so the usual address is
  // now refused.
  EXPECT_FALSE(WhatsAppGroupLink::isValid(kCanonical, custom));
}

}  // namespace
}  // namespace quorvi
