/*
 * Tells a reader's fast bursts from slow typing by comparing the time of each character with that
 * of the one before. A terminator takes what was gathered, empties the buffer and decides whether
 * it counts as a code. Both steps read the time through now(), so an injected clock drives every
 * timing rule.
 */
#include "core/input/barcode/scanner_keystroke_parser.h"

namespace quorvi {

ScannerKeystrokeParser::ScannerKeystrokeParser(ScannerKeystrokeConfig config, Clock clock)
    : config_(config), clock_(std::move(clock)) {
  buffer_.reserve(config_.maxLength);
}

QDateTime ScannerKeystrokeParser::now() const {
  return clock_ ? clock_() : QDateTime::currentDateTime();
}

bool ScannerKeystrokeParser::withinKeyGap(const QDateTime& at) const {
  return lastCharacterAt_ && lastCharacterAt_->msecsTo(at) <= config_.maxKeyGapMs;
}

void ScannerKeystrokeParser::addCharacter(QChar character) {
  const QDateTime at = now();
  // A slow key press starts a new code.
  if (!withinKeyGap(at)) buffer_.clear();
  lastCharacterAt_ = at;
  if (buffer_.size() >= config_.maxLength) {
    buffer_.clear();
    return;
  }
  buffer_.append(character);
}

std::optional<QString> ScannerKeystrokeParser::addTerminator() {
  const QDateTime at = now();
  // Copied before reset() clears the buffer. With the defaults, a terminator 51 ms after the last
  // character leaves this empty, and the length check rejects it.
  const QString candidate = withinKeyGap(at) ? buffer_ : QString();
  reset();
  if (candidate.size() < config_.minLength) return std::nullopt;
  const bool duplicate = lastCode_ && *lastCode_ == candidate && lastCodeAt_.msecsTo(at) < config_.duplicateWindowMs;
  if (duplicate) return std::nullopt;
  // Dropped repeats do not move this time: after a report at 0 ms, a repeat at 200 ms is dropped
  // and one at 350 ms is reported.
  lastCode_ = candidate;
  lastCodeAt_ = at;
  return candidate;
}

void ScannerKeystrokeParser::reset() {
  buffer_.clear();
  lastCharacterAt_.reset();
}

bool ScannerKeystrokeParser::isCollecting() const {
  return !buffer_.isEmpty() && withinKeyGap(now());
}

}  // namespace quorvi
