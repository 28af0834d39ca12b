/*
 * Covers how failures compare, how a Result carries either a value or a failure, and how
 * guardRepository turns what a body throws into a failed Result. The later tests lean on the
 * equality checked first, since they compare whole failures by kind and message.
 */
#include "core/error/failures.h"
#include "core/error/repository_guard.h"
#include "core/error/result.h"
#include "core/usecases/usecase.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

TEST(FailureTest, EqualByKindAndMessage) {
  EXPECT_EQ(DatabaseFailure("boom"), DatabaseFailure("boom"));
  EXPECT_NE(DatabaseFailure("boom"), DatabaseFailure("bang"));
  // Both sides are wrapped in Failure so that they compare as one type; the messages match, so
  // only the kind can make them differ.
  EXPECT_NE(Failure(DatabaseFailure("boom")), Failure(ServerFailure("boom")));
  EXPECT_TRUE(Failure(ValidationFailure("x")).is<ValidationFailure>());
  EXPECT_FALSE(Failure(ValidationFailure("x")).is<DatabaseFailure>());
}

// A detail with a field of its own, used to show that equality is handed over to equals() when
// failures carry one.
struct ConflictDetail final : FailureDetail {
  int code;
  explicit ConflictDetail(int c) : code(c) {}
  bool equals(const FailureDetail& other) const override {
    // The pointer form of dynamic_cast yields null for another detail type, so a mismatch gives
    // false instead of throwing.
    auto* o = dynamic_cast<const ConflictDetail*>(&other);
    return o != nullptr && o->code == code;
  }
};

// a and b differ in message but share code 7, so they are equal; a and c share "first" but hold 7
// and 8, so they are not.
TEST(FailureTest, DetailFieldsReplaceTheMessageInEquality) {
  const Failure a(FailureKind::Validation, "first", std::make_shared<ConflictDetail>(7));
  const Failure b(FailureKind::Validation, "second", std::make_shared<ConflictDetail>(7));
  const Failure c(FailureKind::Validation, "first", std::make_shared<ConflictDetail>(8));
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Same kind and message, but only one side has a detail, and that is enough to make them
  // unequal.
  EXPECT_NE(a, Failure(ValidationFailure("first")));
}

TEST(FailureTest, FixedMessages) {
  EXPECT_EQ(IdempotencyConflictFailure().message(),
            "Payment operation identity conflicts with its request.");
  const Failure& denied = WorkspacePermissionFailure::instance();
  EXPECT_EQ(denied.message(), QStringLiteral("ليس لديك صلاحية للقيام بهذا الإجراء."));
  // Comparing addresses shows that instance() hands out one shared object, not an equal copy.
  EXPECT_EQ(&denied, &WorkspacePermissionFailure::instance());
}

TEST(NoParamsTest, AllInstancesEqual) { EXPECT_EQ(NoParams{}, NoParams{}); }

TEST(ResultTest, FoldMapAndLogText) {
  const Result<int> ok = 4;
  const Result<int> bad = failed<int>(ServerFailure("PORTAL_NOT_FOUND"));
  // Both handlers return QString because fold gives one result type for either side.
  const auto describe = [](const Result<int>& r) {
    return fold(r, [](const Failure& f) { return f.message(); },
                [](int v) { return QString::number(v); });
  };
  EXPECT_EQ(describe(ok), "4");
  EXPECT_EQ(describe(bad), "PORTAL_NOT_FOUND");
  EXPECT_EQ(*mapResult(ok, [](int v) { return v * 2; }), 8);
  // Mapping a failed result keeps its failure unchanged.
  EXPECT_EQ(mapResult(bad, [](int v) { return v * 2; }).error(), ServerFailure("PORTAL_NOT_FOUND"));
  EXPECT_EQ(bad.value_or(-1), -1);
  EXPECT_EQ(ok, Result<int>(4));
  EXPECT_EQ(toLogString(bad), "Left(ServerFailure(PORTAL_NOT_FOUND))");
  EXPECT_EQ(toLogString(ok), "Right(4)");
}

TEST(GuardRepositoryTest, TurnsEveryThrowIntoItsFailure) {
  const QString ctx = QStringLiteral("Failed to fetch group: ");
  EXPECT_EQ(*guardRepository<int>(FailureKind::Database, ctx, [] { return 3; }), 3);

  // A failure from below comes back as it is, not wrapped.
  const auto thrown = guardRepository<int>(FailureKind::Database, ctx, []() -> int {
    // The lambda needs its explicit int return type: a body that only throws would otherwise be
    // deduced as void.
    throw Failure(ValidationFailure("Amount must be positive."));
  });
  EXPECT_EQ(thrown.error(), ValidationFailure("Amount must be positive."));

  EXPECT_EQ(guardRepository<int>(FailureKind::Database, ctx, []() -> int {
              throw IdempotencyConflictException();
            }).error(),
            IdempotencyConflictFailure());
  // The exception decides the kind here: Database was passed in, yet a ServerFailure comes out,
  // and its message has no context in front.
  EXPECT_EQ(guardRepository<int>(FailureKind::Database, ctx, []() -> int {
              throw ServerException("UNKNOWN_ERROR");
            }).error(),
            ServerFailure("UNKNOWN_ERROR"));
  // For an ordinary std::exception the passed kind is used and the context is put before what():
  // "Failed to fetch group: " plus "disk I/O error".
  EXPECT_EQ(guardRepository<int>(FailureKind::Database, ctx, []() -> int {
              throw std::runtime_error("disk I/O error");
            }).error(),
            DatabaseFailure("Failed to fetch group: disk I/O error"));
  // An int is not a std::exception and has no what(), so a fixed text stands in for the message.
  EXPECT_EQ(guardRepository<int>(FailureKind::Server, {}, []() -> int { throw 42; }).error(),
            ServerFailure("unknown error"));
}

// A body may itself return Result<int>; the outcome is that same result, not a Result nested in
// another.
TEST(GuardRepositoryTest, PassesAResultBodyThrough) {
  const auto r = guardRepository<int>(FailureKind::Database, {}, []() -> Result<int> {
    return failed<int>(ValidationFailure("Attendance roster is empty."));
  });
  EXPECT_EQ(r.error(), ValidationFailure("Attendance roster is empty."));
}

}  // namespace
}  // namespace quorvi
