#include "features/teacher_profile/domain/teacher_profile_number.h"

namespace quorvi {

std::optional<qint64> parseTeacherProfileNumber(const QString& text) {
  QString western = text.trimmed();
  for (QChar& ch : western) {
    const char16_t u = ch.unicode();
    if (u >= 0x0660 && u <= 0x0669) ch = QChar(u'0' + (u - 0x0660));
    else if (u >= 0x06F0 && u <= 0x06F9) ch = QChar(u'0' + (u - 0x06F0));
  }
  bool ok = false;
  const qint64 value = western.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace quorvi
