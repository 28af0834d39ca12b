/*
 * Puts together the session-cycle and group finance objects from what the service locator holds,
 * so that a view needs to know neither the use cases nor the repositories behind them. Use cases
 * are created fresh for each call and belong to the object that receives them, while the group's
 * services are the locator's own.
 */
#include "features/finance/session_cycle_services.h"

#include "core/database/services/finance_revision_service.h"
#include "core/di/service_locator.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/finance/domain/usecases/activate_group_session_cycle.h"
#include "features/finance/domain/usecases/activate_private_session_cycle.h"
#include "features/finance/domain/usecases/get_group_session_cycle_history.h"
#include "features/finance/domain/usecases/get_session_cycle_payment_quote.h"
#include "features/finance/domain/usecases/get_student_session_cycle_history.h"
#include "features/finance/domain/usecases/record_session_cycle_payment.h"
#include "features/finance/presentation/bloc/group_finance/group_finance_cubit.h"
#include "features/finance/presentation/bloc/session_cycle/session_cycle_cubit.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_payment_sheet.h"

namespace quorvi {

namespace {

// The locator hands over a new instance, which the shared pointer then owns; two calls never share
// one.
template <class T>
std::shared_ptr<T> sessionCycleUseCaseFromScope() {
  return std::shared_ptr<T>(sl().create<T>());
}

}  // namespace

std::unique_ptr<SessionCycleCubit> makeSessionCycleCubit() {
  return std::make_unique<SessionCycleCubit>(sessionCycleUseCaseFromScope<GetGroupSessionCycleHistory>(),
                                             sessionCycleUseCaseFromScope<GetStudentSessionCycleHistory>(),
                                             sessionCycleUseCaseFromScope<ActivateGroupSessionCycle>(),
                                             sessionCycleUseCaseFromScope<ActivatePrivateSessionCycle>());
}

// The materializer and the revision service are passed as plain pointers and stay with the
// locator, so the returned object must not be used after they are gone. The repository is shared
// and kept alive by it.
std::unique_ptr<GroupFinanceCubit> makeGroupFinanceCubit(const QString& groupId) {
  ServiceLocator& l = sl();
  return std::make_unique<GroupFinanceCubit>(groupId, &l.get<AutomaticObligationMaterializer>(),
                                             l.getShared<FinanceReadRepository>(), &l.get<FinanceRevisionService>());
}

// Each opening gets its own quote and payment use cases, and the sheet's future is passed on
// unchanged.
QFuture<bool> openSessionCyclePaymentSheet(QWidget* context, const SessionCycleSummary& summary, const QString& title) {
  return SessionCyclePaymentSheet::open(context, summary, title,
                                        sessionCycleUseCaseFromScope<GetSessionCyclePaymentQuote>(),
                                        sessionCycleUseCaseFromScope<RecordSessionCyclePayment>());
}

}  // namespace quorvi
