#include "core/startup/crash_reporting.h"

namespace quorvi {

// No crash-report service exists for the desktop build. Were there one,
// installing would hook the migration trace's step listener, the toolkit's
// error handler and uncaught errors; recording would go through one guarded
// call that logs and drops its own failures.
bool crashReportingSupported() { return false; }

void installCrashReporting() {
  if (!crashReportingSupported()) return;
}

QFuture<void> recordNonFatalError(const QString& error, const QString& stackTrace, const QString& reason) {
  Q_UNUSED(error);
  Q_UNUSED(stackTrace);
  Q_UNUSED(reason);
  return QtFuture::makeReadyFuture();
}

}  // namespace quorvi
