#include "core/database/migration/migration_trace.h"

namespace quorvi {

namespace {

struct TraceState {
  std::optional<int> fromVersion;
  std::optional<int> toVersion;
  std::optional<QString> currentStep;
  std::optional<QString> lastCompletedStep;
  bool openCompleted = false;
  std::function<void(const QString&)> onStep;
};

TraceState& state() {
  static TraceState s;
  return s;
}

void tell(const QString& label) {
  if (state().onStep) state().onStep(label);
}

}  // namespace

std::optional<int> MigrationTrace::fromVersion() { return state().fromVersion; }
std::optional<int> MigrationTrace::toVersion() { return state().toVersion; }
std::optional<QString> MigrationTrace::currentStep() { return state().currentStep; }
std::optional<QString> MigrationTrace::lastCompletedStep() { return state().lastCompletedStep; }
bool MigrationTrace::openCompleted() { return state().openCompleted; }

void MigrationTrace::setOnStep(std::function<void(const QString&)> listener) { state().onStep = std::move(listener); }

void MigrationTrace::reset() {
  auto& s = state();
  s.fromVersion.reset();
  s.toVersion.reset();
  s.currentStep.reset();
  s.lastCompletedStep.reset();
  s.openCompleted = false;
}

void MigrationTrace::upgrade(int from, int to) {
  state().fromVersion = from;
  state().toVersion = to;
  step(QStringLiteral("upgrade %1->%2").arg(from).arg(to));
}

void MigrationTrace::step(const QString& label) {
  auto& s = state();
  if (s.currentStep) s.lastCompletedStep = s.currentStep;
  s.currentStep = label;
  s.openCompleted = false;
  tell(label);
}

void MigrationTrace::complete() {
  auto& s = state();
  if (s.currentStep) s.lastCompletedStep = s.currentStep;
  s.currentStep.reset();
  s.openCompleted = true;
  tell(QStringLiteral("open complete"));
}

QString MigrationTrace::describe() {
  const auto& s = state();
  const auto version = [](const std::optional<int>& v) { return v ? QString::number(*v) : QStringLiteral("none"); };
  const QString failedAt = s.openCompleted ? QStringLiteral("none")
                                           : s.currentStep.value_or(QStringLiteral("before migrations"));
  return QStringLiteral("upgrade=") + version(s.fromVersion) + QStringLiteral("->") + version(s.toVersion) +
         QStringLiteral(" failedAt=") + failedAt + QStringLiteral(" lastCompleted=") +
         s.lastCompletedStep.value_or(QStringLiteral("none"));
}

}  // namespace quorvi
