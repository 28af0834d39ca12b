#pragma once

#include <QString>

#include <vector>

namespace quorvi {

class DatabaseConnection;
struct OpeningDetails;

/// The steps every opening of an account database runs, in order, each
/// recorded in MigrationTrace with its label before its work: foreign keys,
/// indexes, null repair, follow-up fields, finance change capture, default
/// teacher. The first failing step fails the opening (a failing repair is
/// only logged). Every step is safe to run again, so an opening that failed
/// part-way succeeds at the next attempt.
void runOpeningSteps(DatabaseConnection& db, const OpeningDetails& details);

/// The per-connection part of the opening steps, for every further
/// connection to an opened file: foreign keys and the finance change
/// capture's temporary guard and triggers.
void prepareFurtherConnection(DatabaseConnection& db);

/// Creates `ledger_operation_requests` when the file lacks it: the adjusting
/// ledger requests (a hand-set amount, an invalidation) under their
/// operation ids. It is no table of the declared schema, so neither the
/// creation nor the upgrade ladder makes it; every opening does, for new
/// and existing files alike, without changing the schema version.
void ensureLedgerOperationRequests(DatabaseConnection& db);

/// One repair of values that older files left missing or blank.
struct OpeningRepair {
  QString table;
  QString sql;
};

/// The eight repairs, in the order they run. Each touches only rows that
/// still need it.
[[nodiscard]] const std::vector<OpeningRepair>& openingRepairs();

/// Runs the repairs one by one; a repair that fails (an old file may lack a
/// column) is logged and skipped.
void repairMissingValues(DatabaseConnection& db);

}  // namespace quorvi
