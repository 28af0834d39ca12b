/*
 * Runs a table of launch argument lists through portalLaunchLocation and compares each answer with
 * the in-app location expected, or with none.
 */
#include "app/portal_launch_link.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(PortalLaunchLocationTest, FindsThePortalLinkAmongTheArguments) {
  struct Case {
    QList<QByteArray> arguments;
    std::optional<QString> location;
  };
  // A query or trailing slash is dropped, but further path segments or a space refuse the whole
  // link.
  const std::vector<Case> cases = {
      {{"/p/Ab3xY9kQ2z"}, QStringLiteral("/p/Ab3xY9kQ2z")},
      {{"--verbose", "https://portal.example.com/p/Ab3x_Y-9/"}, QStringLiteral("/p/Ab3x_Y-9")},
      {{"quorvi://open/p/tok123"}, QStringLiteral("/p/tok123")},
      {{}, std::nullopt},
      {{"/p/"}, std::nullopt},
      {{"/students/s1"}, std::nullopt},
      {{"/p/abc/../../settings"}, std::nullopt},
      {{"https://portal.example.com/p/abc?next=/settings"}, QStringLiteral("/p/abc")},
      {{"/p/abc def"}, std::nullopt},
      {{"report.pdf"}, std::nullopt},
  };
  for (const Case& c : cases) {
    // The empty list asks for index -1, where value() gives an empty array instead of asserting.
    EXPECT_EQ(portalLaunchLocation(c.arguments), c.location) << c.arguments.value(c.arguments.size() - 1).toStdString();
  }
}

}  // namespace
}  // namespace quorvi
