#include "month_steps.h"

#include <vector>

namespace quorvi::e2e {

const RoadStep* monthSteps(int* count) {
  static const std::vector<RoadStep> steps = {
      {10, "backup", &stepMonthBackup},
  };
  *count = static_cast<int>(steps.size());
  return steps.data();
}

}  // namespace quorvi::e2e
