/*
 * Checks that a portal link carries its token as a single escaped path segment, and that parsing
 * the link gives the token back.
 */
#include "core/services/app_link_settings.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

TEST(AppLinkSettingsTest, APortalTokenIsOnePathSegmentWhateverItHolds) {
  const QUrl page(u"https://portal.example/app/"_s);
  struct Case {
    QString token;
    QString link;
  };
  const Case cases[] = {
      {u"aB3-_x"_s, u"https://portal.example/app/p/aB3-_x"_s},
      {u"a/b?c#d"_s, u"https://portal.example/app/p/a%2Fb%3Fc%23d"_s},
      {u"50%"_s, u"https://portal.example/app/p/50%25"_s},
      {QString(), QString()},
  };
  for (const Case& c : cases) {
    const QString link = AppLinkSettings::parentPortalLink(page, c.token);
    EXPECT_EQ(link, c.link) << c.token.toStdString();
    // An empty token yields no link, so there is nothing to parse.
    if (link.isEmpty()) continue;
    const QUrl url(link, QUrl::StrictMode);
    ASSERT_TRUE(url.isValid()) << link.toStdString();
    EXPECT_TRUE(url.query().isEmpty() && url.fragment().isEmpty()) << link.toStdString();
    EXPECT_EQ(url.path(QUrl::FullyDecoded), u"/app/p/"_s + c.token);
  }
}

}  // namespace
}  // namespace quorvi
