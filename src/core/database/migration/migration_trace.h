#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

/// How far the latest opening of an account database got. Process-wide and
/// touched on the UI thread only; each opening resets it (the listener
/// stays), and its description goes into every database failure report.
class MigrationTrace {
public:
  MigrationTrace() = delete;

  [[nodiscard]] static std::optional<int> fromVersion();
  [[nodiscard]] static std::optional<int> toVersion();
  [[nodiscard]] static std::optional<QString> currentStep();
  [[nodiscard]] static std::optional<QString> lastCompletedStep();
  [[nodiscard]] static bool openCompleted();

  /// Receives every step label, and "open complete" at the end.
  static void setOnStep(std::function<void(const QString&)> listener);

  /// Forgets the last opening (not the listener).
  static void reset();
  /// Records the start of an upgrade: step "upgrade <from>-><to>".
  static void upgrade(int from, int to);
  static void step(const QString& label);
  static void complete();
  /// "upgrade=<from>-><to> failedAt=<step> lastCompleted=<step>".
  [[nodiscard]] static QString describe();
};

}  // namespace quorvi
