#pragma once

#include "features/finance/domain/entities/student_credit_ledger.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvi {

enum class CreditBalancesSort { highest, lowest, newest, studentName };

/// Every (student, currency) holding credit, with the tab's search, sort
/// and filters.
struct CreditBalancesState {
  std::vector<StudentCreditSummary> entries;
  QString searchQuery;
  CreditBalancesSort sort = CreditBalancesSort::highest;
  std::optional<QString> groupId;
  std::optional<QString> currency;
  bool isLoading = false;
  std::optional<QString> errorMessage;

  struct Changes {
    std::optional<std::vector<StudentCreditSummary>> entries;
    std::optional<QString> searchQuery;
    std::optional<CreditBalancesSort> sort;
    std::optional<QString> groupId;
    std::optional<QString> currency;
    std::optional<bool> isLoading;
    std::optional<QString> errorMessage;
    bool clearGroup = false;
    bool clearCurrency = false;
    bool clearError = false;
  };
  [[nodiscard]] CreditBalancesState copyWith(const Changes& changes) const;

  /// Filtered by search, group and currency, in `sort` order (ties by
  /// lower-cased name).
  [[nodiscard]] std::vector<StudentCreditSummary> visibleEntries() const;
  /// The entries' distinct currencies, sorted.
  [[nodiscard]] QStringList currencies() const;

  friend bool operator==(const CreditBalancesState&, const CreditBalancesState&) = default;
};

}  // namespace quorvi
