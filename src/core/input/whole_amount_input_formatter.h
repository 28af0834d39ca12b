#pragma once

#include <QString>
#include <QValidator>

#include <optional>

namespace quorvi {

/// The text and selection of an input field.
struct AmountFieldValue {
  QString text;
  int selectionStart = 0;
  int selectionEnd = 0;
  friend bool operator==(const AmountFieldValue&, const AmountFieldValue&) = default;
};

/// Why a typed amount is not a whole amount.
enum class WholeAmountRefusal { decimalSeparator, sign, otherCharacter };

/// The input rule of every amount field: Western or Arabic digits, with or
/// without thousands separators, become plain ASCII digits; anything else
/// (a decimal point, a sign, a letter) is refused. A refused text is kept
/// as typed, never shortened: "12.5" must not turn into 125. Empty text is
/// accepted; whether the number is positive is the owning sheet's check.
class WholeAmountInputFormatter final : public QValidator {
  Q_OBJECT
public:
  explicit WholeAmountInputFormatter(QObject* parent = nullptr) : QValidator(parent) {}

  /// Why `text` is refused, or none for digits (of either script) only.
  [[nodiscard]] static std::optional<WholeAmountRefusal> refusalOf(const QString& text);
  /// What the field says about a refused amount.
  [[nodiscard]] static QString refusalMessage(WholeAmountRefusal refusal, bool english);

  /// Arabic-Indic and Extended Arabic-Indic digits to ASCII (the digit rule
  /// DigitInputFilter shares, ArabicNumerals::asciiDigit); commas,
  /// whitespace and the Arabic thousands separator removed.
  [[nodiscard]] static QString normalize(const QString& text);
  /// The value the field shows after an edit from `oldValue` to `newValue`:
  /// normalised digits, or a refused edit exactly as typed.
  [[nodiscard]] static AmountFieldValue formatEditUpdate(const AmountFieldValue& oldValue,
                                                         const AmountFieldValue& newValue);

  /// As a validator: a refused text is Intermediate (kept as typed, never
  /// acceptable input); a text that needed normalising is replaced, cursor
  /// at its end.
  State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;
};

}  // namespace quorvi
