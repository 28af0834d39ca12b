#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quorvi {

class AppLocalizations;

/// A 1-to-5 rating and an optional score in words: "Good — 8/10".
class RecitationEvaluationText final {
public:
  RecitationEvaluationText() = delete;

  /// The rating's word (a rating outside 1 to 5 as its number), then the
  /// score over its maximum (the score itself without one), joined by " — ";
  /// none when neither is given. Numbers are digit-localised.
  [[nodiscard]] static std::optional<QString> build(const AppLocalizations& localizations, QStringView languageCode,
                                                    std::optional<int> rating, std::optional<int> maxScore,
                                                    std::optional<int> score);
};

}  // namespace quorvi
