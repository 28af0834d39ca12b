#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <chrono>
#include <functional>

namespace quorvi {

/// Drops a code read again within 4 seconds of its last accepted read.
class BarcodeScanGuard {
public:
  static constexpr std::chrono::milliseconds kWindow{4000};

  explicit BarcodeScanGuard(std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); })
      : clock_(std::move(clock)) {}

  /// True, and the code remembered from now, unless it was accepted less
  /// than 4 seconds ago. Entries 4 seconds old or older are dropped.
  [[nodiscard]] bool shouldAccept(const QString& code);
  /// The code may be read again at once.
  void forget(const QString& code) { lastAccepted_.remove(code); }

private:
  std::function<QDateTime()> clock_;
  QHash<QString, QDateTime> lastAccepted_;
};

}  // namespace quorvi
