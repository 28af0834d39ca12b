#include "core/database/migration/migration_strategy.h"

#include "core/database/migration/migration_trace.h"
#include "core/database/migration/opening_steps.h"
#include "core/database/migration/schema_creation.h"

namespace quorvi {

MigrationStrategy buildMigrationStrategy() {
  MigrationStrategy strategy;
  strategy.onCreate = [](Migrator& m) { createSchema(m); };
  strategy.onUpgrade = [](Migrator&, int from, int to) { MigrationTrace::upgrade(from, to); };
  strategy.beforeOpen = [](DatabaseConnection& db, const OpeningDetails& details) { runOpeningSteps(db, details); };
  strategy.onConnection = prepareFurtherConnection;
  return strategy;
}

}  // namespace quorvi
