#pragma once

#include "core/input/barcode/scanner_keystroke_config.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

/// Turns keystroke bursts into scanned codes by their timing: characters
/// arriving at most `maxKeyGapMs` apart form one code, a terminator ends it.
/// Slow (human) typing keeps restarting the buffer, so it never yields a
/// code. Pure: the time comes from the injected clock.
class ScannerKeystrokeParser final {
public:
  using Clock = std::function<QDateTime()>;

  explicit ScannerKeystrokeParser(ScannerKeystrokeConfig config = {}, Clock clock = {});

  /// Adds one character of a possible code.
  void addCharacter(QChar character);
  /// Ends a possible code; the code, or nothing.
  [[nodiscard]] std::optional<QString> addTerminator();
  /// Empties the buffer and forgets the last character's time; the last
  /// reported code stays remembered.
  void reset();
  /// True while the buffer holds characters and the last one came at most
  /// `maxKeyGapMs` ago.
  [[nodiscard]] bool isCollecting() const;

  [[nodiscard]] const ScannerKeystrokeConfig& config() const { return config_; }

private:
  [[nodiscard]] QDateTime now() const;
  [[nodiscard]] bool withinKeyGap(const QDateTime& at) const;

  ScannerKeystrokeConfig config_;
  Clock clock_;
  QString buffer_;
  std::optional<QDateTime> lastCharacterAt_;
  std::optional<QString> lastCode_;
  QDateTime lastCodeAt_;
};

}  // namespace quorvi
