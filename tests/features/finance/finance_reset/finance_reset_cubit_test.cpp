// The reset state holder over the real reset service on a file account.
#include "features/finance/presentation/bloc/finance_reset/finance_reset_cubit.h"

#include "core/database/daos/finance_reset_marker_dao.h"
#include "core/database/services/finance_revision_service.h"
#include "features/finance/finance_screen_gateways.h"
#include "features/finance/data/services/finance_reset_service.h"
#include "features/finance/data/services/finance_reset_target_resolver.h"
#include "core/access/workspace_session_service.h"

#include "../../../core/database/daos/ledger_credit_fixture.h"
#include "manual_delays.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Runs previews and resets through the state holder with a hand-driven scheduler, so a test
// decides when the waiting work happens. A request changes the state at once to loading or
// executing, and the work itself runs at the next advance(0). That gap is where the tests record a
// payment, drop a request or close the holder. Afterwards they compare the state with the rows in
// the database, where student s1 has paid 150 of a 200 due and s2 has paid 200 in full.
class FinanceResetCubitTest : public testing::LedgerCreditFixture {
protected:
  void SetUp() override {
    LedgerCreditFixture::SetUp();
    resolver = std::make_unique<FinanceResetTargetResolver>(c());
    // The clock is fixed at 2 May 2026, 09:30, so the result does not depend on the day of the
    // run, and no cloud backup takes part.
    service = std::make_shared<FinanceResetService>(
        FinanceResetService::Dependencies{.database = &c(),
                                          .resolver = resolver.get(),
                                          .markers = &c().dao<FinanceResetMarkerDao>(),
                                          .cloudBackup = nullptr,
                                          .revisions = &feed,
                                          .session = &session,
                                          .now = [] { return QDateTime(QDate(2026, 5, 2), QTime(9, 30)); }});
    cubit = std::make_unique<FinanceResetCubit>(financeResetGateway(service), delays.scheduler());
    addDue(Due{.id = u"a1"_s, .student = u"s1"_s, .amount = 200, .billingMode = u"monthly"_s, .month = 3, .year = 2026});
    addDue(Due{.id = u"b1"_s, .student = u"s2"_s, .amount = 200, .billingMode = u"monthly"_s, .month = 3, .year = 2026});
    pay(u"pa"_s, 150, {{u"a1"_s, 150}});
    pay(u"pb"_s, 200, {{u"b1"_s, 200}}, std::nullopt, u"s2"_s);
  }
  // The money side of the ledger as rows, to compare before and after.
  QStringList ledger() {
    // Soft-deleted rows are included with their flag, so a deletion changes the list as surely as
    // a changed amount. Sorting by id makes two lists comparable line by line.
    return testing::rowsOf(c(), u"SELECT id, amount, is_deleted FROM payments ORDER BY id"_s) +
           testing::rowsOf(c(), u"SELECT id, amount, is_deleted FROM payment_allocations ORDER BY id"_s) +
           testing::rowsOf(c(), u"SELECT id, adjusted_amount, is_deleted FROM billing_obligations ORDER BY id"_s);
  }
  // Call this only when a preview is loaded. The reference leads into the holder's current state,
  // so copy whatever must outlast the next change of state.
  const FinanceResetPreviewLoaded& previewed() {
    const auto* loaded = financeResetPreviewOf(cubit->state());
    EXPECT_NE(loaded, nullptr);
    return *loaded;
  }

  // The order matters on destruction: the cubit goes first, then the service, and only then the
  // resolver, delays, session and feed they were built on.
  FinanceRevisionService feed;
  WorkspaceSessionService session;
  testing::ManualDelays delays;
  std::unique_ptr<FinanceResetTargetResolver> resolver;
  std::shared_ptr<FinanceResetService> service;
  std::unique_ptr<FinanceResetCubit> cubit;
};

TEST_F(FinanceResetCubitTest, ResetRunsWhatThePreviewCounted) {
  // Keeps the variant index of each state the listener receives. The expected 1, 2, 3, 4 stand for
  // loading, preview loaded, executing and success, so a repeated or skipped state fails the test.
  std::vector<std::size_t> seen;
  Subscription s = cubit->listen([&](const FinanceResetState& st) { seen.push_back(st.index()); });
  cubit->loadPreview(ResetStudentFinance{u"s1"_s}, false);
  EXPECT_TRUE(std::holds_alternative<FinanceResetPreviewLoading>(cubit->state()));
  delays.advance(0);
  const FinanceResetPreview preview = previewed().preview;
  EXPECT_EQ(preview.affectedPaymentCount(), 1);
  EXPECT_EQ(preview.allocationCount(), 1);

  cubit->confirmReset(preview, previewed().includeExpenses, FinanceResetMode::paymentsOnly, u"new term"_s);
  EXPECT_TRUE(std::holds_alternative<FinanceResetExecuting>(cubit->state()));
  delays.advance(0);
  const auto* success = std::get_if<FinanceResetSuccess>(&cubit->state());
  ASSERT_NE(success, nullptr);
  EXPECT_EQ(success->result.targets, preview.targets);
  EXPECT_EQ(success->result.paymentsDeleted(), 1);
  // Only the payment of s1 is flagged; pb belongs to the other student and keeps 0.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT id, is_deleted FROM payments ORDER BY id"_s),
            (QStringList{u"pa|1"_s, u"pb|0"_s}));
  EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 3, 4}));
}

TEST_F(FinanceResetCubitTest, APaymentRecordedAfterThePreviewStopsTheResetAndShowsTheNewPreview) {
  cubit->loadPreview(ResetStudentFinance{u"s1"_s}, false);
  delays.advance(0);
  const FinanceResetPreview shown = previewed().preview;
  EXPECT_FALSE(previewed().changedSinceConfirmation);
  // Recorded elsewhere while the teacher was confirming.
  pay(u"late"_s, 150, {});
  const QStringList before = ledger();
  cubit->confirmReset(shown, false, FinanceResetMode::paymentsOnly, std::nullopt);
  delays.advance(0);
  EXPECT_EQ(ledger(), before) << "nothing is reset";
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM finance_reset_markers")->toInt64(), 0);
  // The refused run ends in a loaded preview instead of an error. It counts pa and late, which
  // makes 2 where the first preview had 1.
  const FinanceResetPreviewLoaded& fresh = previewed();
  EXPECT_TRUE(fresh.changedSinceConfirmation);
  EXPECT_EQ(fresh.preview.affectedPaymentCount(), 2) << "the new preview counts the late payment";

  // Confirming the new preview goes through, since the ledger has not changed since it was
  // counted.
  cubit->confirmReset(fresh.preview, false, FinanceResetMode::paymentsOnly, std::nullopt);
  delays.advance(0);
  ASSERT_TRUE(std::holds_alternative<FinanceResetSuccess>(cubit->state()));
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT id, is_deleted FROM payments ORDER BY id"_s),
            (QStringList{u"late|1"_s, u"pa|1"_s, u"pb|0"_s}));
}

TEST_F(FinanceResetCubitTest, AFailedRunShowsItsTextAndLeavesTheLedger) {
  const QStringList before = ledger();
  // The write fails half-way, after the first soft deletes.
  c().execute("CREATE TRIGGER refuse_payment_delete BEFORE UPDATE OF is_deleted ON payments "
              "BEGIN SELECT RAISE(ABORT, 'payments are read-only'); END");
  // The preview comes straight from the service, so confirming does not need one loaded through
  // the holder first.
  cubit->confirmReset(*service->preview(ResetAllFinance{}, false), false, FinanceResetMode::fullLedger, std::nullopt);
  delays.advance(0);
  const auto* error = std::get_if<FinanceResetError>(&cubit->state());
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(error->message.contains(u"payments are read-only"_s)) << error->message.toStdString();
  // The same rows as before, and no marker below, show that the steps done ahead of the failure
  // were rolled back.
  EXPECT_EQ(ledger(), before);
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM finance_reset_markers")->toInt64(), 0);
}

TEST_F(FinanceResetCubitTest, AnOlderPreviewIsDroppedAndAClosedHolderStaysQuiet) {
  cubit->loadPreview(ResetAllFinance{}, true);
  // The preview is still waiting in the scheduler here. When advance(0) comes, its result must not
  // replace the initial state.
  cubit->reset();
  delays.advance(0);
  EXPECT_TRUE(std::holds_alternative<FinanceResetInitial>(cubit->state()));

  cubit->loadPreview(ResetAllFinance{}, false);
  // The second request arrives before the first has run, so only the scope of s2 may show up.
  cubit->loadPreview(ResetStudentFinance{u"s2"_s}, false);
  delays.advance(0);
  EXPECT_EQ(previewed().preview.scope, FinanceResetScope(ResetStudentFinance{u"s2"_s}));

  cubit->confirmReset(previewed().preview, false, FinanceResetMode::paymentsOnly, std::nullopt);
  // Closed between confirming and running. The state stays at executing, and the flag of pb is
  // still 0, so the waiting reset itself was dropped and not just its result.
  cubit->close();
  delays.advance(0);
  EXPECT_TRUE(std::holds_alternative<FinanceResetExecuting>(cubit->state()));
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT is_deleted FROM payments WHERE id = 'pb'"_s), QStringList{u"0"_s});
}

}  // namespace
}  // namespace quorvi
