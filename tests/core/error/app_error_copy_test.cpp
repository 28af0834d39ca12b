/*
 * Checks the texts that AppErrorCopy::of returns for a language and an error kind. One test pins
 * how the language is chosen, the other walks a table of kinds in both languages and checks the
 * number of steps, the support flag and that title and message are filled.
 */
#include "core/error/app_error_kind.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(AppErrorCopyTest, LanguageSelectsTheTexts) {
  EXPECT_EQ(AppErrorCopy::of(u"en", AppErrorKind::network).title, "No internet connection");
  EXPECT_EQ(AppErrorCopy::of(u"ar", AppErrorKind::network).title,
            QStringLiteral("مفيش اتصال بالإنترنت"));
  // Any language other than English gets the Arabic copy.
  EXPECT_EQ(AppErrorCopy::of(u"fr", AppErrorKind::network), AppErrorCopy::of(u"ar", AppErrorKind::network));
}

TEST(AppErrorCopyTest, EveryKindHasStepsAndItsSupportFlag) {
  struct Row {
    AppErrorKind kind;
    int steps;
    bool support;
  };
  const Row rows[] = {{AppErrorKind::database, 3, true},        {AppErrorKind::storageFull, 2, false},
                      {AppErrorKind::databaseBusy, 2, false},   {AppErrorKind::databaseCorrupt, 2, true},
                      {AppErrorKind::network, 2, false},        {AppErrorKind::unknown, 3, true}};
  for (const auto& r : rows) {
    // Both languages are held to the same row, so a step added to one translation alone fails
    // here.
    for (auto lang : {u"ar", u"en"}) {
      const auto copy = AppErrorCopy::of(lang, r.kind);
      EXPECT_EQ(copy.steps.size(), r.steps);
      EXPECT_EQ(copy.showSupport, r.support);
      EXPECT_FALSE(copy.title.isEmpty());
      EXPECT_FALSE(copy.message.isEmpty());
    }
  }
  // Steps count from zero, so at(1) is the second of the three steps the table requires for this
  // kind.
  EXPECT_EQ(AppErrorCopy::of(u"en", AppErrorKind::database).steps.at(1), "Tap \"Retry\".");
  EXPECT_EQ(AppErrorCopy::of(u"ar", AppErrorKind::unknown).steps.at(0),
            QStringLiteral("اضغط «إعادة المحاولة»."));
}

}  // namespace
}  // namespace quorvi
