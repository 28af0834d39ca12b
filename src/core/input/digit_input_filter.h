#pragma once

#include <QValidator>

namespace quorvi {

/// The input rule of number fields that are not amounts (counts, minutes,
/// prices typed freely): Arabic-Indic and Extended Arabic-Indic digits become
/// ASCII digits as they are typed or pasted; everything else is left for the
/// owning form to judge.
class DigitInputFilter final : public QValidator {
  Q_OBJECT
public:
  explicit DigitInputFilter(QObject* parent = nullptr) : QValidator(parent) {}

  /// `text` with every Arabic-Indic (U+0660..U+0669) and Extended Arabic-Indic
  /// (U+06F0..U+06F9) digit replaced by the ASCII digit of the same value:
  /// ArabicNumerals::toAsciiDigits, the digit rule the amount fields' rule
  /// (WholeAmountInputFormatter) shares; this one keeps every other character.
  [[nodiscard]] static QString toAsciiDigits(const QString& text);

  State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;
};

}  // namespace quorvi
