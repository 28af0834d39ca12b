#include "features/groups/presentation/pages/bulk_add_students_screen_line_seam.h"

#include "core/utils/phone_number_normalizer.h"

#include <QRegularExpression>

namespace quorvi {

std::vector<BulkStudentLine> BulkStudentLineParser::parse(const QString& text) {
  static const QRegularExpression bulkSeamPhone(QStringLiteral("\\+?[0-9٠-٩۰-۹][0-9٠-٩۰-۹\\s\\-().]*[0-9٠-٩۰-۹]"));
  std::vector<BulkStudentLine> lines;
  for (QString line : text.split(QRegularExpression(QStringLiteral("\\r?\\n")))) {
    line = line.replace(u'\t', QStringLiteral(" , ")).trimmed();
    if (line.isEmpty()) continue;
    static const QRegularExpression bulkSeamNumbering(
        QStringLiteral("^\\s*[0-9٠-٩۰-۹]{1,3}\\s*[.)\\-–]\\s*(?![0-9٠-٩۰-۹])"));
    line.remove(bulkSeamNumbering);
    QString phone;
    qsizetype at = -1;
    qsizetype length = 0;
    for (auto it = bulkSeamPhone.globalMatch(line); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString normalized = PhoneNumberNormalizer::normalize(m.captured());
      if (QString(normalized).remove(u'+').size() > 6) {
        phone = normalized;
        at = m.capturedStart();
        length = m.capturedLength();
      }
    }
    if (at >= 0) line = line.left(at) + u' ' + line.mid(at + length);
    QString name = line.replace(QRegularExpression(QStringLiteral("\\s*,\\s*")), QStringLiteral(" ")).simplified();
    if (!name.isEmpty() || !phone.isEmpty()) lines.push_back({name, phone});
  }
  return lines;
}

}  // namespace quorvi
