#pragma once

#include "features/finance/domain/entities/group_finance_snapshot.h"

#include <QDate>
#include <QString>

#include <variant>
#include <vector>

namespace quorvi {

struct GroupFinanceInitial {
  friend bool operator==(const GroupFinanceInitial&, const GroupFinanceInitial&) = default;
};
struct GroupFinanceLoading {
  friend bool operator==(const GroupFinanceLoading&, const GroupFinanceLoading&) = default;
};
/// The group's finance of one month, one snapshot per currency.
struct GroupFinanceLoaded {
  /// The first day of the month the snapshots were read for.
  QDate month;
  std::vector<GroupFinanceSnapshot> snapshots;
  friend bool operator==(const GroupFinanceLoaded&, const GroupFinanceLoaded&) = default;
};
struct GroupFinanceError {
  QString message;
  friend bool operator==(const GroupFinanceError&, const GroupFinanceError&) = default;
};

using GroupFinanceState = std::variant<GroupFinanceInitial, GroupFinanceLoading, GroupFinanceLoaded, GroupFinanceError>;

}  // namespace quorvi
