/*
 * Reads, filters and checks the text typed into the exam number inputs. Both error checks parse
 * through number(), so Eastern and Western digits are judged alike, and they return a message in
 * the asked language or nothing when the input passes.
 */
#include "features/private_students/domain/private_exam_input.h"

#include "core/utils/arabic_numerals.h"

#include <cmath>

namespace quorvi {

std::optional<double> PrivateExamInput::number(QStringView text) {
  QString western = ArabicNumerals::toWestern(text.trimmed());
  western.replace(u'٫', u'.');
  if (western.isEmpty()) return std::nullopt;
  bool ok = false;
  const double value = western.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString PrivateExamInput::filtered(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if ((u >= u'0' && u <= u'9') || (u >= 0x0660 && u <= 0x0669) || u == u'.' || u == u'٫') out += ch;
  }
  return out;
}

qint64 PrivateExamInput::roundedTotal(double total) { return qint64(std::lround(total)); }

std::optional<QString> PrivateExamInput::totalError(QStringView totalText, bool english) {
  const auto total = number(totalText);
  if (total && *total >= 1) return std::nullopt;
  return english ? QStringLiteral("Please enter a valid total score") : QStringLiteral("يرجى إدخال درجة نهائية صحيحة");
}

std::optional<QString> PrivateExamInput::scoreError(QStringView scoreText, QStringView totalText, bool absent,
                                                    bool english) {
  // A blank score is valid, and an absent student's score is not looked at.
  if (absent || scoreText.trimmed().isEmpty()) return std::nullopt;
  const auto score = number(scoreText);
  const auto total = number(totalText);
  // Without a readable total only the lower bound is checked; with a total of 20, a score of 20
  // passes and 20.5 does not.
  if (score && *score >= 0 && (!total || *score <= *total)) return std::nullopt;
  const QString message = (english ? QStringLiteral("The score must be between 0 and ")
                                   : QStringLiteral("الدرجة يجب أن تكون بين ٠ و")) +
                          totalText.trimmed().toString();
  return ArabicNumerals::localize(message, english ? u"en" : u"ar");
}

}  // namespace quorvi
