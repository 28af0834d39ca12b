#pragma once

#include <QString>

#include <optional>

namespace quorvi {

/// The optional exam of one lesson. Value-equal over id, name and maxScore.
struct SessionExam {
  /// The stored row's id; none for an exam just added.
  std::optional<QString> id;
  QString name;
  int maxScore = 0;

  /// A trimmed name that is not empty and a maximum above 0.
  [[nodiscard]] bool isValid() const { return !name.trimmed().isEmpty() && maxScore > 0; }
  /// Each argument left out keeps its value; the id stays.
  [[nodiscard]] SessionExam copyWith(std::optional<int> newMaxScore = std::nullopt,
                                     std::optional<QString> newName = std::nullopt) const {
    return SessionExam{id, newName.value_or(name), newMaxScore.value_or(maxScore)};
  }
  /// What the teacher gets when adding an exam: no id, no name, maximum 0.
  [[nodiscard]] static SessionExam empty() { return {}; }

  friend bool operator==(const SessionExam&, const SessionExam&) = default;
};

}  // namespace quorvi
