#pragma once

class QLineEdit;

namespace quorvi::form_limits {

/// The longest name a student, group or teacher may have: the bound the
/// tables check (UTF-16 units, which is what QLineEdit counts).
inline constexpr int kNameMaxLength = 100;
/// The most digits of a lesson price: up to 9,999,999 in any currency, far
/// above any real price and well inside what the totals can add up.
inline constexpr int kPriceMaxDigits = 7;

/// A name field stops taking characters at the tables' bound, so a save
/// is never refused for its length.
void limitName(QLineEdit* field);
/// A price field takes at most kPriceMaxDigits digits, and its number
/// starts at the start edge (see alignNumberToStart).
void limitPrice(QLineEdit* field);

/// A field of digits keeps its text at the start edge of its layout
/// direction, also when it follows a later direction change. A line edit
/// otherwise takes the direction of its text, and digits read left to
/// right, so in an Arabic form the number would sit at the left.
void alignNumberToStart(QLineEdit* field);

}  // namespace quorvi::form_limits
