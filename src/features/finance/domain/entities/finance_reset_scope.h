#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace quorvi {

/// Every money record of the account.
struct ResetAllFinance {
  friend bool operator==(const ResetAllFinance&, const ResetAllFinance&) = default;
};
/// One student's records.
struct ResetStudentFinance {
  QString studentId;
  friend bool operator==(const ResetStudentFinance&, const ResetStudentFinance&) = default;
};
/// One group's records.
struct ResetGroupFinance {
  QString groupId;
  friend bool operator==(const ResetGroupFinance&, const ResetGroupFinance&) = default;
};
/// One month's records (month 1-12).
struct ResetMonthFinance {
  int month = 1;
  int year = 0;
  friend bool operator==(const ResetMonthFinance&, const ResetMonthFinance&) = default;
};
struct ResetStudentMonthFinance {
  QString studentId;
  int month = 1;
  int year = 0;
  friend bool operator==(const ResetStudentMonthFinance&, const ResetStudentMonthFinance&) = default;
};
struct ResetGroupMonthFinance {
  QString groupId;
  int month = 1;
  int year = 0;
  friend bool operator==(const ResetGroupMonthFinance&, const ResetGroupMonthFinance&) = default;
};

/// Which part of the books a finance reset clears.
using FinanceResetScope = std::variant<ResetAllFinance, ResetStudentFinance, ResetGroupFinance, ResetMonthFinance,
                                       ResetStudentMonthFinance, ResetGroupMonthFinance>;

/// `paymentsOnly` keeps the dues (they become unpaid again); `fullLedger`
/// removes them too and keeps the billing engine from creating them again.
enum class FinanceResetMode { paymentsOnly, fullLedger };

/// The scope's storage key ("all", "student", "group", "month",
/// "student_month", "group_month").
[[nodiscard]] QString financeResetScopeKey(const FinanceResetScope& scope);
/// The student of a student or student-month scope.
[[nodiscard]] std::optional<QString> financeResetScopeStudent(const FinanceResetScope& scope);
/// The group of a group or group-month scope.
[[nodiscard]] std::optional<QString> financeResetScopeGroup(const FinanceResetScope& scope);
/// (month, year) of the three month scopes.
[[nodiscard]] std::optional<std::pair<int, int>> financeResetScopePeriod(const FinanceResetScope& scope);
/// "paymentsOnly" or "fullLedger".
[[nodiscard]] QString toStorage(FinanceResetMode mode);

}  // namespace quorvi
