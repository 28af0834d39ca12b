/*
 * Checks a stored flag, recounts through the reconciler and sets the flag last, so that an
 * exception in the recount leaves the flag unset.
 */
#include "features/finance/data/services/session_cycle_group_recount_runner.h"

#include "core/database/daos/app_preferences_dao.h"
#include "features/finance/data/services/session_cycle_reconciler_impl.h"

namespace quorvi {

std::optional<int> SessionCycleGroupRecountRunner::runOnce() {
  const QString key = QString::fromLatin1(kCompletedKey);
  if (preferences_.getBool(key)) return std::nullopt;
  const int recounted = reconciler_.recountAllGroupCycles();
  preferences_.setBool(key);
  return recounted;
}

}  // namespace quorvi
