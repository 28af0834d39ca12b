/*
 * Converts the digits to ASCII before one strict parse, so "٦٠" gives 60 while "", "12.5" and a
 * value too large for 64 bits give nullopt.
 */
#include "features/teacher_profile/domain/teacher_profile_number.h"

#include "core/utils/arabic_numerals.h"

namespace quorvi {

std::optional<qint64> parseTeacherProfileNumber(const QString& text) {
  const QString western = ArabicNumerals::toAsciiDigits(text.trimmed());
  bool ok = false;
  const qint64 value = western.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace quorvi
