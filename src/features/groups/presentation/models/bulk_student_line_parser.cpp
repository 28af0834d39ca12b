#include "features/groups/presentation/models/bulk_student_line_parser.h"

#include "core/utils/phone_number_normalizer.h"

#include <QRegularExpression>

#include <optional>

namespace quorvi {

namespace {

// Unicode properties so that "\s" also matches non-breaking and other Unicode
// spaces, which chat apps put into pasted lists.
QRegularExpression bulkLineRegex(const QString& pattern) {
  QRegularExpression re(pattern, QRegularExpression::UseUnicodePropertiesOption);
  re.optimize();
  return re;
}

const QRegularExpression& bulkLineListNumbering() {
  static const QRegularExpression re =
      bulkLineRegex(QStringLiteral(u"^\\s*[0-9٠-٩۰-۹]{1,3}\\s*[.)\\-–]\\s*(?![0-9٠-٩۰-۹])"));
  return re;
}

const QRegularExpression& bulkLinePhoneCandidate() {
  static const QRegularExpression re =
      bulkLineRegex(QStringLiteral(u"\\+?[0-9٠-٩۰-۹][0-9٠-٩۰-۹\\s\\-().]*[0-9٠-٩۰-۹]"));
  return re;
}

const QRegularExpression& bulkLineEdgeSeparators() {
  static const QRegularExpression re =
      bulkLineRegex(QStringLiteral(u"^[\\s,;:|\\-–—\\t]+|[\\s,;:|\\-–—\\t]+$"));
  return re;
}

const QRegularExpression& bulkLineBreak() {
  static const QRegularExpression re = bulkLineRegex(QStringLiteral("\\r?\\n"));
  return re;
}

const QRegularExpression& bulkLineComma() {
  static const QRegularExpression re = bulkLineRegex(QStringLiteral("\\s*,\\s*"));
  return re;
}

const QRegularExpression& bulkLineSpaceRun() {
  static const QRegularExpression re = bulkLineRegex(QStringLiteral("\\s+"));
  return re;
}

// Fewer digits than this is a number inside the name (a class, a house
// number), not a phone.
constexpr qsizetype kBulkLineMinPhoneDigits = 7;

std::optional<BulkStudentLine> parseBulkStudentLine(QString line) {
  line.replace(u'\t', QStringLiteral(" , "));
  line = line.trimmed();
  if (line.isEmpty()) return std::nullopt;

  const QRegularExpressionMatch numbering = bulkLineListNumbering().match(line);
  if (numbering.hasMatch()) line.remove(numbering.capturedStart(), numbering.capturedLength());

  QString phone;
  qsizetype phoneStart = -1;
  qsizetype phoneLength = 0;
  auto candidates = bulkLinePhoneCandidate().globalMatch(line);
  while (candidates.hasNext()) {
    const QRegularExpressionMatch m = candidates.next();
    QString normalized = PhoneNumberNormalizer::normalize(m.capturedView());
    const qsizetype digits = normalized.size() - (normalized.startsWith(u'+') ? 1 : 0);
    if (digits < kBulkLineMinPhoneDigits) continue;
    phone = std::move(normalized);
    phoneStart = m.capturedStart();
    phoneLength = m.capturedLength();
  }
  if (phoneStart >= 0) line = line.left(phoneStart) + u' ' + line.mid(phoneStart + phoneLength);

  line.replace(bulkLineComma(), QStringLiteral(" "));
  line.replace(bulkLineSpaceRun(), QStringLiteral(" "));
  line.remove(bulkLineEdgeSeparators());
  QString name = line.trimmed();

  if (name.isEmpty() && phone.isEmpty()) return std::nullopt;
  return BulkStudentLine{.name = std::move(name), .phone = std::move(phone)};
}

}  // namespace

std::vector<BulkStudentLine> BulkStudentLineParser::parse(QStringView text) {
  std::vector<BulkStudentLine> lines;
  const QString whole = text.toString();
  for (const QString& raw : whole.split(bulkLineBreak())) {
    if (auto line = parseBulkStudentLine(raw)) lines.push_back(std::move(*line));
  }
  return lines;
}

}  // namespace quorvi
