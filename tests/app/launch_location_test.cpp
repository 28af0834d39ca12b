/*
 * Checks, table by table, which route launchLocation() finds in a list of program arguments. Each
 * table goes through expectLaunchLocations(), which compares the answer with the expected path, or
 * with nullopt where the arguments name no route. The tables cover portal links, exact paths of
 * the app and arguments that must open nothing.
 */
#include "app/launch_location.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

struct LaunchLocationCase {
  QList<QByteArray> arguments;
  std::optional<QString> location;
};

void expectLaunchLocations(const std::vector<LaunchLocationCase>& cases) {
  for (const LaunchLocationCase& c : cases) {
    // The last argument names the case. For the empty list the index is -1, where value() gives an
    // empty array and at() would assert.
    EXPECT_EQ(launchLocation(c.arguments), c.location) << c.arguments.value(c.arguments.size() - 1).toStdString();
  }
}

// A trailing slash and a web link's query are dropped, and an escaped letter is decoded: %41bc
// gives Abc. A link without a token, or with a space or dot segments, gives nothing.
TEST(LaunchLocationTest, FindsThePortalLinkAmongTheArguments) {
  expectLaunchLocations({
      {{"/p/Ab3xY9kQ2z"}, QStringLiteral("/p/Ab3xY9kQ2z")},
      {{"--verbose", "https://portal.example.com/p/Ab3x_Y-9/"}, QStringLiteral("/p/Ab3x_Y-9")},
      {{"quorvi://open/p/tok123"}, QStringLiteral("/p/tok123")},
      {{}, std::nullopt},
      {{"/p/"}, std::nullopt},
      {{"/p/abc/../../settings"}, std::nullopt},
      {{"https://portal.example.com/p/abc?next=/settings"}, QStringLiteral("/p/abc")},
      {{"/p/abc def"}, std::nullopt},
      // An escaped slash is part of its segment, never a separator.
      {{"https://portal.example.com/p/abc%2F"}, std::nullopt},
      {{"quorvi://open/students%2Fs1"}, std::nullopt},
      {{"quorvi://open/p/%41bc"}, QStringLiteral("/p/Abc")},
      {{"report.pdf"}, std::nullopt},
  });
}

// The first argument that names a route wins: --flag is passed over, and /dashboard is taken
// before /p/tok.
TEST(LaunchLocationTest, OpensExactPathsOfTheRouteTable) {
  expectLaunchLocations({
      {{"/sessions/weekly"}, QStringLiteral("/sessions/weekly")},
      {{"/sessions/weekly/"}, QStringLiteral("/sessions/weekly")},
      {{"quorvi://open/sessions/weekly"}, QStringLiteral("/sessions/weekly")},
      {{"/students/s1"}, QStringLiteral("/students/s1")},
      {{"/students/3f2a-9b_c1"}, QStringLiteral("/students/3f2a-9b_c1")},
      {{"/groups/g7/exams/e2"}, QStringLiteral("/groups/g7/exams/e2")},
      {{"/finance/students/s1/payments"}, QStringLiteral("/finance/students/s1/payments")},
      {{"/settings/about"}, QStringLiteral("/settings/about")},
      {{"--flag", "/dashboard", "/p/tok"}, QStringLiteral("/dashboard")},
  });
}

// Unlike the portal link above, a bare path with a query is refused whole, not shortened. Letter
// case counts, and an id with a dot or Arabic letters is no id.
TEST(LaunchLocationTest, IgnoresWhatIsNotARoute) {
  expectLaunchLocations({
      {{"/"}, std::nullopt},
      {{"/splash"}, std::nullopt},
      {{"/sessions/monthly"}, std::nullopt},
      {{"/sessions/weekly/extra"}, std::nullopt},
      {{"/students/s1/private/x"}, std::nullopt},
      {{"/students/%2e%2e"}, std::nullopt},
      {{"/students/s.1"}, std::nullopt},
      {{"/students/s1?tab=notes"}, std::nullopt},
      {{"/students/s1#x"}, std::nullopt},
      {{"/students//s1"}, std::nullopt},
      {{"/Sessions/Weekly"}, std::nullopt},
      {{"/students/\xd8\xb9\xd9\x84\xd9\x8a"}, std::nullopt},
      {{"sessions/weekly"}, std::nullopt},
      {{"--route=/sessions/weekly"}, std::nullopt},
  });
}

}  // namespace
}  // namespace quorvi
