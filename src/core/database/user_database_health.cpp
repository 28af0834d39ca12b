/*
 * Probes whether the account database opens and is intact, and turns a failure into a details
 * text. It reaches the application only through one shared set of hooks, so
 * installUserDatabaseHooks() has to run first; with empty hooks the probes find no database and
 * report nothing. Failures go through reportFailure(), which logs them, sends a crash report and
 * builds the text. reopenUserDatabase() runs both probes on the calling thread, while
 * checkUserDatabaseIntegrity() moves the quick check to a worker.
 */
#include "core/database/user_database_health.h"

#include "core/database/app_database.h"
#include "core/database/migration/migration_trace.h"
#include "core/di/async_support.h"
#include "core/utils/log.h"

#include <QCoreApplication>
#include <QStringList>

#include <exception>

namespace quorvi {

namespace {

// One set for the whole process, without a lock, so the worker task below stays off it and uses
// only the connection it was given.
UserDatabaseHooks& hooks() {
  static UserDatabaseHooks h;
  return h;
}

// Falls back to QCoreApplication's version when the hook is absent, throws or returns an empty
// text, and to "unknown" when that is empty too.
QString appVersionText() {
  try {
    if (hooks().appVersion) {
      const QString v = hooks().appVersion();
      if (!v.isEmpty()) return v;
    }
  } catch (...) {
  }
  const QString version = QCoreApplication::applicationVersion();
  return version.isEmpty() ? QStringLiteral("unknown") : version;
}

// C++ exceptions carry no stack trace; the details then end after the trace.
QString reportFailure(const QString& error, const QString& context) {
  // Read once, so the log line, the crash report and the details text carry the same trace.
  const QString trace = MigrationTrace::describe();
  const QString reason = context + QStringLiteral(" (") + trace + u')';
  logEvent(u"DB", {{u"event", QStringLiteral("failure")}, {u"reason", reason}, {u"error", error}});
  try {
    // A failing crash reporter must not hide the database error: whatever it throws stops here,
    // and the details are still returned.
    if (hooks().recordNonFatalError) hooks().recordNonFatalError(error, QString(), reason);
  } catch (const std::exception& e) {
    logEvent(u"DB", {{u"event", QStringLiteral("crash_reporting_failed")}, {u"error", QString::fromUtf8(e.what())}});
  } catch (...) {
  }
  return databaseFailureDetails(appVersionText(), error, QString(), trace);
}

// The error line of a failed quick check; "malformed" makes it read as a
// damaged database wherever errors are sorted by kind.
QString integrityErrorText(const QString& problems) {
  return QStringLiteral("database disk image is malformed (quick_check: ") + problems + u')';
}

const QString kIntegrityContext = QStringLiteral("user database failed its integrity check");

}  // namespace

void installUserDatabaseHooks(UserDatabaseHooks h) { hooks() = std::move(h); }

const UserDatabaseHooks& userDatabaseHooks() { return hooks(); }

std::optional<QString> checkUserDatabaseOpens() {
  try {
    AppDatabase* db = hooks().registeredDatabase ? hooks().registeredDatabase() : nullptr;
    if (db == nullptr) return std::nullopt;
    (void)db->connection().query("SELECT 1");
    return std::nullopt;
  } catch (...) {
    return reportFailure(errorText(std::current_exception()), QStringLiteral("user database failed to open"));
  }
}

// Keeps the rows other than "ok". Rows "a" and "b" give "a; b", which integrityErrorText() turns
// into "database disk image is malformed (quick_check: a; b)".
std::optional<QString> quickCheckProblems(DatabaseConnection& db) {
  QStringList problems;
  for (const SqlRow& row : db.query("PRAGMA quick_check")) {
    const QString line = row.at(0).toText();
    if (line != u"ok") problems << line;
  }
  if (problems.isEmpty()) return std::nullopt;
  return problems.join(QStringLiteral("; "));
}

QFuture<std::optional<QString>> checkUserDatabaseIntegrity() {
  std::shared_ptr<DatabaseConnection> worker;
  try {
    AppDatabase* db = hooks().registeredDatabase ? hooks().registeredDatabase() : nullptr;
    if (db == nullptr) return QtFuture::makeReadyFuture(std::optional<QString>());
    // Opened on the calling thread, next to the read of the hooks; the shared pointer then keeps
    // the connection alive inside the task after this function has returned.
    worker = db->openWorkerConnection();
  } catch (...) {
    return QtFuture::makeReadyFuture(
        std::optional<QString>(reportFailure(errorText(std::current_exception()), kIntegrityContext)));
  }
  QFuture<std::optional<QString>> checked = runOnWorkerThread([worker]() -> std::optional<QString> {
    std::optional<QString> problem;
    try {
      if (auto found = quickCheckProblems(*worker)) problem = integrityErrorText(*found);
    } catch (...) {
      // Kept as text, so a check that throws and one that lists problems leave the task the same
      // way and are reported once, in the continuation.
      problem = errorText(std::current_exception());
    }
    worker->close();
    return problem;
  });
  // Reported on the app's thread, where the crash reporting lives, through
  // the app's own hand-off (a sanitizer sees it; Qt's then() with a context
  // hands its continuation over inside Qt).
  return thenOnAppThread(checked, [](const QFuture<std::optional<QString>>& done) -> std::optional<QString> {
    if (std::exception_ptr error = futureError(done)) std::rethrow_exception(error);
    const std::optional<QString> problem = done.result();
    if (!problem) return std::nullopt;
    return reportFailure(*problem, kIntegrityContext);
  });
}

UserDatabaseReopenOutcome reopenUserDatabase() {
  using Status = UserDatabaseReopenOutcome::Status;
  std::optional<QString> uid;
  try {
    if (hooks().signedInUid) uid = hooks().signedInUid();
  } catch (...) {
    return {Status::failed,
            reportFailure(errorText(std::current_exception()), QStringLiteral("user database reopen failed"))};
  }
  // The uid is settled before anything is closed, so with nobody signed in the current scope stays
  // as it is.
  if (!uid) return {Status::notSignedIn, {}};
  try {
    // Tested before disposing: with only the first hook installed, the scope would be closed and
    // not opened again. The throw lands in the catch below and is reported like other failures.
    if (!hooks().disposeUserScope || !hooks().initializeUserScope) {
      throw std::runtime_error("the account scope cannot be reopened: no scope hooks are installed");
    }
    hooks().disposeUserScope();
    hooks().initializeUserScope(*uid);
  } catch (...) {
    return {Status::failed,
            reportFailure(errorText(std::current_exception()), QStringLiteral("user database reopen failed"))};
  }
  // The probe has already reported its failure, so its details are passed on as they are; another
  // reportFailure() would send it twice.
  if (auto details = checkUserDatabaseOpens()) return {Status::failed, *details};
  try {
    AppDatabase* db = hooks().registeredDatabase ? hooks().registeredDatabase() : nullptr;
    if (db != nullptr) {
      if (auto problems = quickCheckProblems(db->connection()))
        return {Status::failed, reportFailure(integrityErrorText(*problems), kIntegrityContext)};
    }
  } catch (...) {
    return {Status::failed, reportFailure(errorText(std::current_exception()), kIntegrityContext)};
  }
  return {Status::healthy, {}};
}

QString databaseFailureDetails(const QString& appVersion, const QString& error, const QString& stackTrace,
                               const QString& trace) {
  QStringList lines{error, QString(), QStringLiteral("app=") + appVersion + QStringLiteral(" schema=") + QString::number(AppDatabase::schemaVersion), trace,
                    QString()};
  // Counts only the lines kept: 10 blank and 40 filled lines give 30. An empty stack trace, as
  // reportFailure() passes, splits into one blank line and adds nothing.
  int kept = 0;
  for (const QString& line : stackTrace.split(u'\n')) {
    if (kept == 30) break;
    if (line.trimmed().isEmpty()) continue;
    lines << line;
    ++kept;
  }
  return lines.join(u'\n');
}

}  // namespace quorvi
