#include "features/parent_reports/domain/messages/parent_report_message_template_engine.h"

#include <QRegularExpression>
#include <QStringList>

namespace quorvi {

namespace message_engine_detail {

QString renderSections(QStringView text, const ParentReportTokenMap& tokens) {
  QString out;
  out.reserve(text.size());
  qsizetype position = 0;
  while (true) {
    const qsizetype open = text.indexOf(u"{{#", position);
    if (open < 0) {
      out += text.mid(position);
      break;
    }
    out += text.mid(position, open - position);
    const qsizetype openEnd = text.indexOf(u"}}", open);
    if (openEnd < 0) {
      out += text.mid(open);
      break;
    }
    const QStringView key = text.mid(open + 3, openEnd - open - 3);
    const QString closing = QStringLiteral("{{/") + key.toString() + QStringLiteral("}}");
    const qsizetype innerStart = openEnd + 2;
    const qsizetype close = text.indexOf(closing, innerStart);
    if (close < 0) {
      // An unclosed block keeps its tag; what follows is read as usual.
      out += text.mid(open, innerStart - open);
      position = innerStart;
      continue;
    }
    if (!tokens.value(key).trimmed().isEmpty()) {
      out += renderSections(text.mid(innerStart, close - innerStart), tokens);
    }
    position = close + closing.size();
  }
  return out;
}

const QRegularExpression& placeholderPattern() {
  // ASCII word characters only, compiled once.
  static const QRegularExpression pattern(QStringLiteral("\\{\\{([A-Za-z0-9_]+)\\}\\}"));
  return pattern;
}

QString fillPlaceholders(const QString& text, const ParentReportTokenMap& tokens) {
  QString out;
  out.reserve(text.size());
  qsizetype position = 0;
  QRegularExpressionMatchIterator it = placeholderPattern().globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch match = it.next();
    out += QStringView(text).mid(position, match.capturedStart() - position);
    out += tokens.value(match.capturedView(1));
    position = match.capturedEnd();
  }
  out += QStringView(text).mid(position);
  return out;
}

bool isTrailingSpace(QChar c) { return c.isSpace(); }

QString collapseBlankLines(const QString& text) {
  const QStringList lines = text.split(u'\n');
  QStringList kept;
  kept.reserve(lines.size());
  bool previousBlank = false;
  for (QString line : lines) {
    qsizetype end = line.size();
    while (end > 0 && isTrailingSpace(line.at(end - 1))) --end;
    line.truncate(end);
    const bool blank = line.trimmed().isEmpty();
    if (blank && previousBlank) continue;
    if (blank) line.clear();
    kept << line;
    previousBlank = blank;
  }
  while (!kept.isEmpty() && kept.first().isEmpty()) kept.removeFirst();
  while (!kept.isEmpty() && kept.last().isEmpty()) kept.removeLast();
  return kept.join(u'\n');
}

}  // namespace message_engine_detail

QString ParentReportMessageTemplateEngine::render(const QString& messageTemplate,
                                                  const ParentReportTokenMap& tokens) {
  using namespace message_engine_detail;
  return collapseBlankLines(fillPlaceholders(renderSections(messageTemplate, tokens), tokens));
}

}  // namespace quorvi
