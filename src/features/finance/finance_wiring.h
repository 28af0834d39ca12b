#pragma once

#include "core/di/injection_container.h"

#include <memory>

namespace quorvi {

class AppDatabase;
class ServiceLocator;

/// Run 3: WorkspaceFinanceSyncService (dispose action), only with the
/// finance-sync build switch on (off in the desktop build).
void registerFinanceSync(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);

/// Run 4: ExchangeRateService.
void registerExchangeRates(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);

/// Run 4: PaymentReceiptService, PaymentReceiptGateway,
/// StudentBalanceAdjustmentService.
void registerFinanceServices(ServiceLocator& l, const std::shared_ptr<AppDatabase>& db);

/// Run 8, last: FinanceCubit (long-lived).
void registerFinanceCubit(ServiceLocator& l);

/// Run 9: GetStudentFinance, GetStudentPaymentHistory,
/// GetCurrentStudentFinanceIndicator, IssueAdditionalDue,
/// IssueAdditionalDueByName, GetStudentAdditionalDues (factories).
void registerStudentFinanceUseCases(ServiceLocator& l);

/// Run 9: GetAllAdditionalDues, GetGroupAdditionalDues,
/// RecordAllocatedPayment, GetSessionCyclePaymentQuote,
/// RecordSessionCyclePayment, GetStudentSourceSessionCycle,
/// GetStudentSessionCycleHistory, GetGroupSessionCycleHistory,
/// ActivateGroupSessionCycle, ActivatePrivateSessionCycle (factories).
void registerDuesAndCycleUseCases(ServiceLocator& l);

/// Run 10: StudentPaymentsCubit, StudentFinanceCubit,
/// StudentPaymentHistoryCubit, AdditionalDueTypesCubit (factories),
/// AssignAdditionalDueCubit (two values), StudentAdditionalDuesCubit,
/// AdditionalDuesOverviewCubit (factories), GroupAdditionalDuesCubit,
/// AddAdditionalDueCubit (two values), RecordPaymentCubit (factory),
/// GroupFinanceCubit (two values), ExchangeRateCubit,
/// PaymentsManagementCubit, CreditBalancesCubit (factories).
void registerFinanceStateHolders(ServiceLocator& l);

}  // namespace quorvi
