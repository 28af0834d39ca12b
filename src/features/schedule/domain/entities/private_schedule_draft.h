#pragma once

#include <QString>

#include <optional>

namespace quorvi {

/// One weekly lesson time of a private student while it is being edited.
struct PrivateScheduleDraft {
  /// The stored weekly slot this draft edits; none for a new one.
  std::optional<QString> id;
  /// 0 = Sunday … 6 = Saturday.
  int dayOfWeek = 0;
  /// "HH:mm"; further ":" parts (seconds) are ignored.
  QString startTime;
  int durationMinutes = 60;

  /// hour × 60 + minute when the first two parts are whole numbers with the
  /// hour in 0..23 and the minute in 0..59; none otherwise.
  [[nodiscard]] std::optional<int> startMinutes() const;
  [[nodiscard]] bool isValid() const;
  /// Keeps the id.
  [[nodiscard]] PrivateScheduleDraft copyWith(std::optional<int> dayOfWeek = std::nullopt,
                                              std::optional<QString> startTime = std::nullopt,
                                              std::optional<int> durationMinutes = std::nullopt) const;

  friend bool operator==(const PrivateScheduleDraft&, const PrivateScheduleDraft&) = default;
};

}  // namespace quorvi
