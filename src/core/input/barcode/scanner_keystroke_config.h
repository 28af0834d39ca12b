#pragma once

namespace quorvi {

/// Timing and length rules of a keyboard-wedge barcode reader. One instance
/// (the defaults) is used everywhere.
struct ScannerKeystrokeConfig {
  /// Longest pause between two characters of one code, and between the last
  /// character and the terminator.
  int maxKeyGapMs = 50;
  /// Shortest code reported.
  int minLength = 3;
  /// Longest code collected.
  int maxLength = 64;
  /// A code equal to the last reported one within this time is dropped.
  int duplicateWindowMs = 300;

  friend bool operator==(const ScannerKeystrokeConfig&, const ScannerKeystrokeConfig&) = default;
};

}  // namespace quorvi
