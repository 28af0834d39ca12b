#pragma once

// The steps of the upgrade and what they share; used by upgrade_ladder.cpp
// and its step files only.
#include "core/database/function_ref.h"
#include "core/database/migration/upgrade_ladder.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <vector>

namespace quorvi {

class DatabaseConnection;
class Migrator;
class TableInfo;

namespace upgrade {

/// What a step works with.
struct StepContext {
  Migrator& migrator;
  DatabaseConnection& db;
  const UpgradeLadderOptions& options;

  [[nodiscard]] QDateTime now() const;
  [[nodiscard]] qint64 nowSeconds() const;
  [[nodiscard]] const ScheduleRepairServiceFactories& repairs() const;
};

struct Step {
  int version;
  /// The step's actions; runs inside the step's transaction.
  void (*run)(StepContext&);
  /// When set and true for this file, the step drops or rebuilds tables
  /// with their rows: the file is copied aside first and foreign keys are
  /// kept off while it runs.
  bool (*rebuildsRows)(DatabaseConnection&) = nullptr;
};

/// v2 … v41, ascending.
[[nodiscard]] const std::vector<Step>& earlySteps();
/// v42 … v67, ascending.
[[nodiscard]] const std::vector<Step>& lateSteps();

/// The declaration of a table by its SQL name.
[[nodiscard]] const TableInfo& declaredTable(QStringView sqlName);
/// "create": CREATE TABLE IF NOT EXISTS from each declaration.
void create(StepContext& ctx, std::initializer_list<QStringView> tables);
/// "create if missing": createTableIfNotExists for each.
void createIfMissing(StepContext& ctx, std::initializer_list<QStringView> tables);
/// "add": addColumnIfNotExists with the given definition.
void add(StepContext& ctx, QStringView table, QStringView column, QStringView definition);
/// "add from its declaration", skipped when the column exists.
void addDeclared(StepContext& ctx, QStringView table, QStringView column);
/// Runs `work` in a savepoint; an error rolls the savepoint back, is logged
/// and goes no further (the steps whose errors are ignored).
void runIgnoringError(StepContext& ctx, QStringView what, FunctionRef<void()> work);

}  // namespace upgrade
}  // namespace quorvi
