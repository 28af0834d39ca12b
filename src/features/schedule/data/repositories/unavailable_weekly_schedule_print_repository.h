#pragma once

#include "features/schedule/domain/repositories/weekly_schedule_print_repository.h"

namespace quorvi {

/// Stands in until the weekly PDF lands: every print fails with
/// WeeklySchedulePrintUnavailable, which the print button shows as info.
class UnavailableWeeklySchedulePrintRepository final : public WeeklySchedulePrintRepository {
public:
  [[nodiscard]] QFuture<bool> print(const WeeklySchedulePrintData& data) override;
};

}  // namespace quorvi
