#pragma once

#include "core/error/result.h"

#include <QString>

#include <utility>
#include <vector>

namespace quorvi {

/// The groups the follow-up lists can be filtered by.
class DailyFollowUpGroupOptions {
public:
  virtual ~DailyFollowUpGroupOptions() = default;

  /// Live groups as (id, name), by name in code-unit order.
  [[nodiscard]] virtual Result<std::vector<std::pair<QString, QString>>> loadGroupOptions() = 0;
};

}  // namespace quorvi
