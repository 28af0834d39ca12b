/*
 * Drives a StudentGroupTransferCubit through its states with no widgets around it. A test calls
 * preview or submit, pumps the event loop with processEvents, and then reads the state or the list
 * a listener collected. Answers come from a scripted repository, or from held previews when the
 * test has to choose which request answers first. The pumping matters: results arrive through the
 * event loop, so an assertion made before it sees the loading or submitting state, and one made
 * after it sees the outcome. The last test takes its cubit from the service locator instead.
 */
#include "features/groups/presentation/bloc/student_group_transfer_cubit.h"

#include "core/database/database_exceptions.h"
#include "core/di/service_locator.h"
#include "account_scope_test_support.h"
#include "test_support.h"
#include "transfer_test_fakes.h"

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

using testing::HeldTransferPreviews;
using testing::ScriptedTransferRepository;
using testing::transferPreviewWith;

// Each call with the same group builds an equal request, which lets a test compare what the
// repository recorded with a fresh transferRequest(). Only the destination varies, so a request
// can be recognised by its toGroupId.
StudentGroupTransferRequest transferRequest(const QString& toGroupId = u"g2"_s) {
  return {.operationId = u"op-1"_s,
          .studentId = u"s1"_s,
          .fromGroupId = u"g1"_s,
          .toGroupId = toGroupId,
          .transferDate = QDateTime(QDate(2026, 3, 14), QTime(10, 0)),
          .financialMode = StudentGroupTransferFinancialMode::startNextPeriod};
}

// GoogleTest builds a new fixture for each test, so the recorded requests start empty and a script
// set in one test does not reach the next.
class StudentGroupTransferCubitTest : public ::testing::Test {
protected:
  std::shared_ptr<ScriptedTransferRepository> repository = std::make_shared<ScriptedTransferRepository>();
};

// Five submits are made, from Initial, PreviewLoading, Ready, Submitting and Failure, and exactly
// one may reach the repository. A second transfer for one press would otherwise be possible.
TEST_F(StudentGroupTransferCubitTest, SubmitRunsOnlyFromReady) {
  // Initial, PreviewLoading, Failure and Submitting each ignore submit.
  HeldTransferPreviews held(repository);
  // The previews are held so that PreviewLoading lasts until the test answers; transfers still go
  // to the repository.
  StudentGroupTransferCubit cubit(held.dependencies());
  (void)cubit.submit(transferRequest());
  EXPECT_TRUE(std::holds_alternative<StudentGroupTransferInitial>(cubit.state()));

  (void)cubit.preview(transferRequest());
  (void)cubit.submit(transferRequest());
  EXPECT_TRUE(std::holds_alternative<StudentGroupTransferPreviewLoading>(cubit.state()));

  // The one accepted submit is made to fail, which brings the cubit to Failure for the last
  // ignored submit.
  repository->onTransfer = [](const StudentGroupTransferRequest&) -> StudentGroupTransferResult {
    throw StudentGroupTransferStateError("Student is no longer an active member of source group.");
  };
  // The ignored submit asked for no preview, so the only preview request has index 0.
  held.answer(0, transferPreviewWith(300));
  testing::processEvents();
  // Stops here unless the cubit is Ready, since the submits below would otherwise be ignored for
  // another reason.
  ASSERT_EQ(cubit.state(), StudentGroupTransferState(StudentGroupTransferReady{transferPreviewWith(300)}));
  (void)cubit.submit(transferRequest());
  (void)cubit.submit(transferRequest());  // while Submitting
  // No events have run since the submit, so the transfer's outcome has not been delivered yet.
  EXPECT_EQ(cubit.state(), StudentGroupTransferState(StudentGroupTransferSubmitting{transferPreviewWith(300)}));
  testing::processEvents();
  ASSERT_TRUE(std::holds_alternative<StudentGroupTransferFailure>(cubit.state()));
  (void)cubit.submit(transferRequest());  // from Failure
  testing::processEvents();
  // The scripted repository records a request before its script throws, so the failed transfer
  // counts here as well.
  EXPECT_EQ(repository->transfers.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<StudentGroupTransferFailure>(cubit.state()));
}

TEST_F(StudentGroupTransferCubitTest, SubmitFromReadyCarriesThePreviewThenTheResult) {
  repository->onPreview = [](const StudentGroupTransferRequest&) { return transferPreviewWith(300); };
  repository->onTransfer = [](const StudentGroupTransferRequest&) {
    // The preview in the result has a due of 0 where the earlier one had 300, so the test can tell
    // which of the two a state carries.
    return StudentGroupTransferResult{.transferId = u"t-9"_s, .preview = transferPreviewWith(0)};
  };
  StudentGroupTransferCubit cubit(repository);
  std::vector<StudentGroupTransferState> seen;
  // The subscription is declared after the list it writes to, so it is destroyed first. Listening
  // does not replay the current state: the expected list below starts at PreviewLoading, not at
  // Initial.
  Subscription sub = cubit.listen([&](const StudentGroupTransferState& s) { seen.push_back(s); });
  (void)cubit.preview(transferRequest());
  testing::processEvents();
  (void)cubit.submit(transferRequest());
  testing::processEvents();
  // Submitting keeps the 300 of the preview that was Ready, while Success holds the repository's
  // result with its own preview of 0.
  const std::vector<StudentGroupTransferState> expected{
      StudentGroupTransferPreviewLoading{}, StudentGroupTransferReady{transferPreviewWith(300)},
      StudentGroupTransferSubmitting{transferPreviewWith(300)},
      StudentGroupTransferSuccess{{.transferId = u"t-9"_s, .preview = transferPreviewWith(0)}}};
  EXPECT_EQ(seen, expected);
  ASSERT_EQ(repository->transfers.size(), 1u);
  EXPECT_EQ(repository->transfers[0], transferRequest());
}

// Held requests are numbered in the order they were asked: g2 is 0, g3 is 1, g4 is 2 and g5 is 3.
// The first pair is answered in that order and the second in reverse, so a cubit that took the
// first or the last answer to arrive would fail one of them.
TEST_F(StudentGroupTransferCubitTest, OnlyTheNewestPreviewAnswers) {
  HeldTransferPreviews held(repository);
  StudentGroupTransferCubit cubit(held.dependencies());
  std::vector<StudentGroupTransferState> seen;
  Subscription sub = cubit.listen([&](const StudentGroupTransferState& s) { seen.push_back(s); });

  (void)cubit.preview(transferRequest(u"g2"_s));
  (void)cubit.preview(transferRequest(u"g3"_s));
  held.answer(0, transferPreviewWith(111));  // the older one answers first: dropped
  testing::processEvents();
  // Still loading after the events have run, so the 111 was dropped and did not end the wait for
  // the newer request.
  EXPECT_TRUE(std::holds_alternative<StudentGroupTransferPreviewLoading>(cubit.state()));
  held.answer(1, transferPreviewWith(333));
  testing::processEvents();

  (void)cubit.preview(transferRequest(u"g4"_s));
  (void)cubit.preview(transferRequest(u"g5"_s));
  // Index 3 is the newest request, g5, and it answers while g4 at index 2 is still open.
  held.answer(3, transferPreviewWith(555));
  testing::processEvents();
  held.answer(2, transferPreviewWith(444));  // the older one answers last: dropped
  testing::processEvents();

  // The second Loading of each pair equals the first and is not told again.
  const std::vector<StudentGroupTransferState> expected{
      StudentGroupTransferPreviewLoading{}, StudentGroupTransferReady{transferPreviewWith(333)},
      StudentGroupTransferPreviewLoading{}, StudentGroupTransferReady{transferPreviewWith(555)}};
  EXPECT_EQ(seen, expected);
}

TEST_F(StudentGroupTransferCubitTest, StatesAreEqualOverTheirPayloads) {
  using S = StudentGroupTransferState;
  EXPECT_EQ(S(StudentGroupTransferReady{transferPreviewWith(300)}), S(StudentGroupTransferReady{transferPreviewWith(300)}));
  EXPECT_NE(S(StudentGroupTransferReady{transferPreviewWith(300)}), S(StudentGroupTransferReady{transferPreviewWith(200)}));
  // The same preview in two different alternatives is still unequal, so a change from Ready to
  // Submitting is told to listeners.
  EXPECT_NE(S(StudentGroupTransferSubmitting{transferPreviewWith(300)}),
            S(StudentGroupTransferReady{transferPreviewWith(300)}));
  EXPECT_NE(S(StudentGroupTransferFailure{ValidationFailure(u"a"_s)}),
            S(StudentGroupTransferFailure{ValidationFailure(u"b"_s)}));
  EXPECT_NE(S(StudentGroupTransferSuccess{{.transferId = u"t1"_s}}), S(StudentGroupTransferSuccess{{.transferId = u"t2"_s}}));

  // A second failure with another text is told to the listener.
  int calls = 0;
  // The counter picks the text: the first call throws the future-date message and later ones throw
  // the other.
  repository->onPreview = [&calls](const StudentGroupTransferRequest&) -> TransferFinancialPreview {
    throw StudentGroupTransferStateError(++calls == 1 ? "Future-dated transfers are not supported."
                                                      : "Student or group no longer exists.");
  };
  StudentGroupTransferCubit cubit(repository);
  QStringList failures;
  Subscription sub = cubit.listen([&](const StudentGroupTransferState& s) {
    // get_if gives null for the other states, so the loading states in between leave no entry.
    if (const auto* f = std::get_if<StudentGroupTransferFailure>(&s)) failures << f->failure.message();
  });
  (void)cubit.preview(transferRequest());
  testing::processEvents();
  (void)cubit.preview(transferRequest());
  testing::processEvents();
  EXPECT_EQ(failures, (QStringList{u"Future-dated transfers are not supported."_s,
                                            u"Student or group no longer exists."_s}));
}

// Runs each of the eight thrown values through both preview and submit, sixteen runs in all,
// because an error must map to the same failure on either path.
TEST_F(StudentGroupTransferCubitTest, MapsThrownErrorsToFailures) {
  struct Case {
    const char* label;
    std::function<void()> raise;
    FailureKind kind;
    // Empty means that the exact text is not fixed, and the test then asks only for some non-empty
    // message.
    QString message;
  };
  const Case cases[] = {
      {"argument error", [] { throw StudentGroupTransferArgumentError("Source and destination groups must differ."); },
       FailureKind::Validation, u"Source and destination groups must differ."_s},
      {"state error",
       [] { throw StudentGroupTransferStateError("Duplicate active monthly obligations require repair first."); },
       FailureKind::Validation, u"Duplicate active monthly obligations require repair first."_s},
      {"plain invalid_argument", [] { throw std::invalid_argument("bad id"); }, FailureKind::Validation, u"bad id"_s},
      {"refused permission", [] { throw WorkspacePermissionFailure::instance(); }, FailureKind::WorkspacePermission,
       WorkspacePermissionFailure::constantMessage()},
      {"conflicting operation id", [] { throw IdempotencyConflictFailure(); }, FailureKind::IdempotencyConflict,
       IdempotencyConflictFailure::defaultMessage()},
      {"database error", [] { throw DatabaseException(QStringLiteral("disk I/O error")); }, FailureKind::Database,
       QString()},
      {"runtime error", [] { throw std::runtime_error("constraint failed"); }, FailureKind::Database,
       u"constraint failed"_s},
      {"not an exception", [] { throw 42; }, FailureKind::Database, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const bool onSubmit : {false, true}) {
      auto repo = std::make_shared<ScriptedTransferRepository>();
      // On the submit path the preview script stays unset. The fake then answers with a default
      // preview, the cubit becomes Ready, and the submit is accepted.
      if (onSubmit) {
        repo->onTransfer = [&c](const StudentGroupTransferRequest&) -> StudentGroupTransferResult {
          c.raise();
          // Not reached, as every raise throws; it only gives the lambda a value to return.
          return {};
        };
      } else {
        repo->onPreview = [&c](const StudentGroupTransferRequest&) -> TransferFinancialPreview {
          c.raise();
          return {};
        };
      }
      StudentGroupTransferCubit cubit(repo);
      (void)cubit.preview(transferRequest());
      testing::processEvents();
      if (onSubmit) {
        (void)cubit.submit(transferRequest());
        testing::processEvents();
      }
      const auto* failure = std::get_if<StudentGroupTransferFailure>(&cubit.state());
      ASSERT_NE(failure, nullptr);
      EXPECT_EQ(failure->failure.kind(), c.kind);
      if (c.message.isEmpty()) {
        EXPECT_FALSE(failure->failure.message().isEmpty());
      } else {
        EXPECT_EQ(failure->failure.message(), c.message);
      }
    }
  }
}

// The answer arrives after close(), and the state must stay at the last one before it,
// PreviewLoading.
TEST_F(StudentGroupTransferCubitTest, AClosedCubitDropsLateAnswers) {
  HeldTransferPreviews held(repository);
  StudentGroupTransferCubit cubit(held.dependencies());
  (void)cubit.preview(transferRequest());
  cubit.close();
  held.answer(0, transferPreviewWith(300));
  testing::processEvents();
  EXPECT_TRUE(std::holds_alternative<StudentGroupTransferPreviewLoading>(cubit.state()));
}

TEST_F(StudentGroupTransferCubitTest, TheScopesFactoryRunsOverTheAccountsRepository) {
  testing::OpenedAccountScope scope(u"teacher-1"_s);
  // Declared after the scope, so the cubit is destroyed while the account's scope is still open.
  std::unique_ptr<StudentGroupTransferCubit> cubit = sl().create<StudentGroupTransferCubit>();
  ASSERT_NE(cubit, nullptr);
  // The second cubit lives until the end of this statement, so both exist at once and equal
  // addresses could only mean a shared object.
  EXPECT_NE(sl().create<StudentGroupTransferCubit>().get(), cubit.get());  // one per dialog
  (void)cubit->preview(transferRequest(u"g1"_s));
  testing::processEvents();
  // The request goes from g1 to g1. No script is involved here, so the refusal shows that the
  // cubit from the factory is connected to a repository that checks its requests.
  const auto* failure = std::get_if<StudentGroupTransferFailure>(&cubit->state());
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->failure, ValidationFailure(u"Source and destination groups must differ."_s));
  cubit->close();
}

}  // namespace
}  // namespace quorvi
