#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quorvi {

/// How the exam sheet reads what is typed into its number inputs.
struct PrivateExamInput {
  PrivateExamInput() = delete;

  /// Trimmed, Eastern Arabic digits made Western and "٫" made ".", then
  /// parsed as a decimal; none when it does not parse.
  [[nodiscard]] static std::optional<double> number(QStringView text);
  /// `text` without the characters the number inputs do not accept.
  [[nodiscard]] static QString filtered(QStringView text);
  /// The total mark to store: rounded, halves away from zero.
  [[nodiscard]] static qint64 roundedTotal(double total);

  /// The message under the total input, or none when it is valid.
  [[nodiscard]] static std::optional<QString> totalError(QStringView totalText, bool english);
  /// The message under the score input, or none when it is valid.
  [[nodiscard]] static std::optional<QString> scoreError(QStringView scoreText, QStringView totalText, bool absent,
                                                         bool english);
};

}  // namespace quorvi
