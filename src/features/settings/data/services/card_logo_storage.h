#pragma once

#include <QString>

#include <filesystem>
#include <functional>

namespace quorvi {

/// Copies a logo the teacher picked into the documents folder, so the card
/// keeps it when the original moves.
class CardLogoStorage final {
public:
  CardLogoStorage() = delete;

  /// Copies `sourcePath` to "<documents>/card_logos/card_logo_<microseconds
  /// since the epoch><extension>" (".jpg" without one) and returns the copy's
  /// path. Throws std::filesystem::filesystem_error "Selected card logo does
  /// not exist." for a missing source (making no folder), and when the
  /// folder or the copy cannot be made.
  [[nodiscard]] static QString persist(const QString& sourcePath);

  /// The clock of the stamp (microseconds since the epoch); tests set it.
  static void setClockForTesting(std::function<qint64()> clock);
};

}  // namespace quorvi
