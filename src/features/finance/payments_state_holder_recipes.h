#pragma once

#include <memory>

namespace quorvi {

class CreditBalancesCubit;
class ExchangeRateCubit;
class FinanceCubit;
class PaymentsManagementCubit;
class StudentPaymentsCubit;

// The account scope's recipes of the payments state holders: each reads its
// collaborators from the scope once, when it is made.

[[nodiscard]] std::shared_ptr<FinanceCubit> makeFinanceCubit();
[[nodiscard]] std::unique_ptr<StudentPaymentsCubit> makeStudentPaymentsCubit();
[[nodiscard]] std::unique_ptr<ExchangeRateCubit> makeExchangeRateCubit();
[[nodiscard]] std::unique_ptr<PaymentsManagementCubit> makePaymentsManagementCubit();
[[nodiscard]] std::unique_ptr<CreditBalancesCubit> makeCreditBalancesCubit();

}  // namespace quorvi
