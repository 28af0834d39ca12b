/*
 * Creates the tables before seeding them, since both inserts need theirs, and passes it all as one
 * transaction body.
 */
#include "core/database/migration/schema_creation.h"

#include "core/database/migration/migrator.h"
#include "core/database/migration/seed_data.h"

namespace quorvi {

void createSchema(Migrator& migrator) {
  DatabaseConnection& db = migrator.database();
  db.transaction([&] {
    migrator.createAll();
    insertDefaultCurrencies(db);
    insertDefaultTeacher(db);
  });
}

}  // namespace quorvi
