/*
 * Reads a reset scope, a variant of six record types, back into plain values: a key, an optional
 * student, an optional group and an optional month and year. The key is chosen by a visitor that
 * covers each alternative, while the three readers probe for the alternatives that carry their
 * field and otherwise return nullopt.
 */
#include "features/finance/domain/entities/finance_reset_scope.h"

namespace quorvi {

namespace {

// Merges several lambdas into one callable: the using line brings each base's call operator into a
// single overload set, so the argument type picks the lambda.
template <class... F>
struct FinanceResetScopeVisitor : F... {
  using F::operator()...;
};
// Spelled out: clang before 17 does not deduce an aggregate's arguments.
template <class... F>
FinanceResetScopeVisitor(F...) -> FinanceResetScopeVisitor<F...>;

}  // namespace

QString financeResetScopeKey(const FinanceResetScope& scope) {
  // With no catch-all lambda, a new alternative in the variant stops this from compiling until it
  // gets a key.
  return std::visit(FinanceResetScopeVisitor{
                        [](const ResetAllFinance&) { return QStringLiteral("all"); },
                        [](const ResetStudentFinance&) { return QStringLiteral("student"); },
                        [](const ResetGroupFinance&) { return QStringLiteral("group"); },
                        [](const ResetMonthFinance&) { return QStringLiteral("month"); },
                        [](const ResetStudentMonthFinance&) { return QStringLiteral("student_month"); },
                        [](const ResetGroupMonthFinance&) { return QStringLiteral("group_month"); },
                    },
                    scope);
}

std::optional<QString> financeResetScopeStudent(const FinanceResetScope& scope) {
  if (const auto* s = std::get_if<ResetStudentFinance>(&scope)) return s->studentId;
  if (const auto* s = std::get_if<ResetStudentMonthFinance>(&scope)) return s->studentId;
  return std::nullopt;
}

std::optional<QString> financeResetScopeGroup(const FinanceResetScope& scope) {
  if (const auto* g = std::get_if<ResetGroupFinance>(&scope)) return g->groupId;
  if (const auto* g = std::get_if<ResetGroupMonthFinance>(&scope)) return g->groupId;
  return std::nullopt;
}

// The pair is month first, so March 2025 comes back as (3, 2025).
std::optional<std::pair<int, int>> financeResetScopePeriod(const FinanceResetScope& scope) {
  if (const auto* m = std::get_if<ResetMonthFinance>(&scope)) return std::pair(m->month, m->year);
  if (const auto* m = std::get_if<ResetStudentMonthFinance>(&scope)) return std::pair(m->month, m->year);
  if (const auto* m = std::get_if<ResetGroupMonthFinance>(&scope)) return std::pair(m->month, m->year);
  return std::nullopt;
}

QString toStorage(FinanceResetMode mode) {
  // Any value other than fullLedger is stored as paymentsOnly.
  return mode == FinanceResetMode::fullLedger ? QStringLiteral("fullLedger") : QStringLiteral("paymentsOnly");
}

}  // namespace quorvi
