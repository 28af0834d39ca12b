/*
 * Records the progress of a database opening in one process-wide state and turns it into a line
 * for failure reports. Each step() closes the one before it, and complete() closes the last; an
 * opening that throws calls neither, so the step it failed in stays current.
 */
#include "core/database/migration/migration_trace.h"

namespace quorvi {

namespace {

struct MigrationTraceState {
  std::optional<int> fromVersion;
  std::optional<int> toVersion;
  std::optional<QString> currentStep;
  std::optional<QString> lastCompletedStep;
  bool openCompleted = false;
  std::function<void(const QString&)> onStep;
};

MigrationTraceState& traceState() {
  static MigrationTraceState s;
  return s;
}

void tell(const QString& label) {
  if (traceState().onStep) traceState().onStep(label);
}

}  // namespace

std::optional<int> MigrationTrace::fromVersion() { return traceState().fromVersion; }
std::optional<int> MigrationTrace::toVersion() { return traceState().toVersion; }
std::optional<QString> MigrationTrace::currentStep() { return traceState().currentStep; }
std::optional<QString> MigrationTrace::lastCompletedStep() { return traceState().lastCompletedStep; }
bool MigrationTrace::openCompleted() { return traceState().openCompleted; }

void MigrationTrace::setOnStep(std::function<void(const QString&)> listener) { traceState().onStep = std::move(listener); }

void MigrationTrace::reset() {
  auto& s = traceState();
  s.fromVersion.reset();
  s.toVersion.reset();
  s.currentStep.reset();
  s.lastCompletedStep.reset();
  s.openCompleted = false;
}

void MigrationTrace::upgrade(int from, int to) {
  traceState().fromVersion = from;
  traceState().toVersion = to;
  step(QStringLiteral("upgrade %1->%2").arg(from).arg(to));
}

void MigrationTrace::step(const QString& label) {
  auto& s = traceState();
  // Starting a step is the only sign that the previous one finished.
  if (s.currentStep) s.lastCompletedStep = s.currentStep;
  s.currentStep = label;
  s.openCompleted = false;
  // Told last, so a listener that reads the trace sees the new step.
  tell(label);
}

void MigrationTrace::complete() {
  auto& s = traceState();
  if (s.currentStep) s.lastCompletedStep = s.currentStep;
  s.currentStep.reset();
  s.openCompleted = true;
  tell(QStringLiteral("open complete"));
}

// If upgrade(3, 5) is followed by a step "a" that throws, this gives "upgrade=3->5 failedAt=a
// lastCompleted=upgrade 3->5". An opening that has not reached a step reports "before migrations".
QString MigrationTrace::describe() {
  const auto& s = traceState();
  const auto version = [](const std::optional<int>& v) { return v ? QString::number(*v) : QStringLiteral("none"); };
  const QString failedAt = s.openCompleted ? QStringLiteral("none")
                                           : s.currentStep.value_or(QStringLiteral("before migrations"));
  return QStringLiteral("upgrade=") + version(s.fromVersion) + QStringLiteral("->") + version(s.toVersion) +
         QStringLiteral(" failedAt=") + failedAt + QStringLiteral(" lastCompleted=") +
         s.lastCompletedStep.value_or(QStringLiteral("none"));
}

}  // namespace quorvi
