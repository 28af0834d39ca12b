/*
 * Binds schema creation, the upgrade ladder and the opening steps to the callbacks of a strategy;
 * building it runs none of them.
 */
#include "core/database/migration/migration_strategy.h"

#include "core/database/migration/opening_steps.h"
#include "core/database/migration/schedule_repair_services.h"
#include "core/database/migration/schema_creation.h"
#include "core/database/migration/upgrade_ladder.h"

namespace quorvi {

MigrationStrategy buildMigrationStrategy() {
  MigrationStrategy strategy;
  strategy.onCreate = [](Migrator& m) { createSchema(m); };
  strategy.onUpgrade = [](Migrator& m, int from, int to) {
    UpgradeLadderOptions options;
    // Read when an upgrade starts, not when the strategy is built, so it takes the services
    // installed at that moment.
    options.repairs = ScheduleRepairServices::installed();
    runUpgradeLadder(m, from, to, options);
  };
  strategy.beforeOpen = [](DatabaseConnection& db, const OpeningDetails& details) { runOpeningSteps(db, details); };
  strategy.onConnection = prepareFurtherConnection;
  return strategy;
}

}  // namespace quorvi
