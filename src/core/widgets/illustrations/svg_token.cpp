/*
 * Copies the SVG in one left-to-right pass, swapping tokens as it goes; inserted values are not
 * scanned again for tokens.
 */
#include "core/widgets/illustrations/svg_token.h"

#include <QRegularExpression>

namespace quorvi {

QString resolveSvgTokens(const QString& svg, const QHash<QString, QString>& values) {
  // ASCII word characters: QRegularExpression's \w would take any letter.
  static const QRegularExpression token(QStringLiteral(R"(\{\{([A-Za-z0-9_]+)\}\})"));
  static const QString missing = QStringLiteral("#FF00FF");
  QString out;
  out.reserve(svg.size());
  qsizetype last = 0;
  auto it = token.globalMatch(svg);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    // last marks the end of the previous token; for "a{{x}}b" this adds "a", and the tail "b"
    // follows the loop.
    out += QStringView(svg).mid(last, m.capturedStart() - last);
    out += values.value(m.captured(1), missing);
    last = m.capturedEnd();
  }
  out += QStringView(svg).mid(last);
  return out;
}

}  // namespace quorvi
