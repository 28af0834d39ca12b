/*
 * Puts CriticalUpdateService in front of a scripted checker and waits for its futures, so the
 * tests see the final yes or no. They pin three rules: an instance asks its source once and reuses
 * the answer, a check that fails counts as not blocking, and a function given to the constructor
 * is asked in place of the checker.
 */
#include "core/services/critical_update_service.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

class ScriptedChecker final : public StoreVersionChecker {
public:
  QString languageCode() const override { return QStringLiteral("ar"); }
  QFuture<StoreVersionStatus> check() override {
    ++calls;
    // This exception leaves check() before a future exists, while `failing` returns a future that
    // carries one. The service has to absorb both kinds.
    if (throwNow) throw std::runtime_error("listing parser crashed");
    if (failing) {
      return QtFuture::makeExceptionalFuture<StoreVersionStatus>(
          std::make_exception_ptr(StoreListingUnavailable("offline")));
    }
    return QtFuture::makeReadyFuture(status);
  }
  StoreVersionStatus status;
  bool failing = false;
  bool throwNow = false;
  int calls = 0;
};

bool answer(QFuture<bool> future) {
  future.waitForFinished();
  // result() rethrows an exception held by the future, so a failure that leaks out of the service
  // fails the test here.
  return future.result();
}

TEST(CriticalUpdateServiceTest, ChecksOncePerInstance) {
  auto checker = std::make_shared<ScriptedChecker>();
  checker->status.blocked = true;
  CriticalUpdateService service(checker);
  EXPECT_TRUE(answer(service.hasBlockingUpdate()));
  EXPECT_TRUE(answer(service.hasBlockingUpdate()));
  EXPECT_EQ(checker->calls, 1);
  EXPECT_EQ(&service.checker(), checker.get());
}

TEST(CriticalUpdateServiceTest, ACheckThatCannotBeMadeBlocksNothing) {
  struct Case {
    const char* name;
    bool failing;
    bool throwNow;
  };
  for (const Case& c : {Case{"offline", true, false}, Case{"checker throws", false, true}}) {
    SCOPED_TRACE(c.name);
    auto checker = std::make_shared<ScriptedChecker>();
    checker->failing = c.failing;
    checker->throwNow = c.throwNow;
    CriticalUpdateService service(checker);
    EXPECT_FALSE(answer(service.hasBlockingUpdate()));
  }
  // The desktop build has no store listing at all.
  CriticalUpdateService desktop;
  EXPECT_FALSE(answer(desktop.hasBlockingUpdate()));
  EXPECT_EQ(desktop.checker().languageCode(), QStringLiteral("ar"));
}

TEST(CriticalUpdateServiceTest, AReplacementCheckAnswersInsteadOfTheChecker) {
  auto checker = std::make_shared<ScriptedChecker>();
  int runs = 0;
  CriticalUpdateService service(checker, [&runs] {
    ++runs;
    return QtFuture::makeReadyFuture(true);
  });
  EXPECT_TRUE(answer(service.hasBlockingUpdate()));
  EXPECT_TRUE(answer(service.hasBlockingUpdate()));
  EXPECT_EQ(runs, 1);
  // The checker is still handed in, but must stay unasked.
  EXPECT_EQ(checker->calls, 0);

  // The return type is spelled out because a lambda that only throws would be deduced as returning
  // void.
  CriticalUpdateService throwing(checker, []() -> QFuture<bool> { throw std::runtime_error("boom"); });
  EXPECT_FALSE(answer(throwing.hasBlockingUpdate()));
}

}  // namespace
}  // namespace quorvi
