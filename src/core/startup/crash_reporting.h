#pragma once

#include <QFuture>
#include <QString>

namespace quorvi {

/// Whether a crash-report service exists on this build: never on the desktop.
[[nodiscard]] bool crashReportingSupported();

/// Connects the error paths to the crash-report service where there is one;
/// does nothing on the desktop build (the migration trace's step listener
/// stays empty, toolkit and uncaught errors keep their default handling).
void installCrashReporting();

/// Sends a non-fatal error report where the service exists; on the desktop
/// build it finishes at once and sends nothing. Never fails.
QFuture<void> recordNonFatalError(const QString& error, const QString& stackTrace, const QString& reason);

}  // namespace quorvi
