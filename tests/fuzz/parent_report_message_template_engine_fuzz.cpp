// ParentReportMessageTemplateEngine over any stored template, with every
// token filled, none filled and every other one filled: the result has no
// blank line at either end, no run of blank lines and no trailing spaces,
// it grows only by the values put in, and a text without braces reads the
// same whatever the tokens hold. Blocks read as the plain reading does
// (one search per tag), which short texts are checked against.
#include "features/parent_reports/domain/messages/parent_report_message_template_engine.h"
#include "features/parent_reports/domain/messages/parent_report_template_token.h"
#include "fuzz_support.h"

#include <QStringList>

namespace {

using quorvi::ParentReportTokenMap;

// Values that look like template syntax, so a value read as a template
// again shows.
ParentReportTokenMap tokenMap(int everyNth) {
  ParentReportTokenMap map;
  int i = 0;
  for (const quorvi::ParentReportTemplateToken token : quorvi::parentReportTemplateTokens()) {
    const QString key = quorvi::parentReportTemplateTokenKey(token);
    const bool filled = everyNth > 0 && i++ % everyNth == 0;
    map.set(key, filled ? QStringLiteral("{{#") + key + QStringLiteral("}}") : QString());
  }
  return map;
}

// The plain reading of the blocks: the first closing tag of the key after
// each opening tag ends its block.
QString plainSections(QStringView text, const ParentReportTokenMap& tokens) {
  QString out;
  qsizetype position = 0;
  while (true) {
    const qsizetype open = text.indexOf(u"{{#", position);
    if (open < 0) return out += text.mid(position);
    out += text.mid(position, open - position);
    const qsizetype openEnd = text.indexOf(u"}}", open);
    if (openEnd < 0) return out += text.mid(open);
    const QStringView key = text.mid(open + 3, openEnd - open - 3);
    const QString closing = QStringLiteral("{{/") + key.toString() + QStringLiteral("}}");
    const qsizetype close = text.indexOf(closing, openEnd + 2);
    if (close < 0) {
      out += text.mid(open, openEnd + 2 - open);
      position = openEnd + 2;
      continue;
    }
    if (!tokens.value(key).trimmed().isEmpty()) out += plainSections(text.mid(openEnd + 2, close - openEnd - 2), tokens);
    position = close + closing.size();
  }
}

void checkShape(const QString& out) {
  using quorvi::fuzz::require;
  const QStringList lines = out.split(u'\n');
  require(out.isEmpty() || !lines.first().trimmed().isEmpty(), "no blank first line");
  require(out.isEmpty() || !lines.last().trimmed().isEmpty(), "no blank last line");
  bool previousBlank = false;
  for (const QString& line : lines) {
    require(line.isEmpty() || !line.back().isSpace(), "no trailing spaces");
    const bool blank = line.isEmpty();
    require(!(blank && previousBlank), "no run of blank lines");
    previousBlank = blank;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using quorvi::ParentReportMessageTemplateEngine;
  using quorvi::fuzz::require;
  static const ParentReportTokenMap all = tokenMap(1);
  static const ParentReportTokenMap none = tokenMap(0);
  static const ParentReportTokenMap half = tokenMap(2);
  const QString templ = quorvi::fuzz::text(data, size);
  const QString empty = ParentReportMessageTemplateEngine::render(templ, none);
  for (const ParentReportTokenMap* tokens : {&all, &half}) {
    const QString out = ParentReportMessageTemplateEngine::render(templ, *tokens);
    checkShape(out);
    // The longest value is 26 characters and the shortest placeholder 5.
    require(out.size() <= templ.size() * 7 + 1, "the result grows only by the values");
    if (!templ.contains(u'{')) require(out == empty, "a text without braces ignores the tokens");
    if (templ.size() <= 4096) {
      // Blocks read, what is left holds no block: it renders as the whole.
      const QString sections = plainSections(templ, *tokens);
      if (!sections.contains(QStringLiteral("{{#"))) {
        require(out == ParentReportMessageTemplateEngine::render(sections, *tokens),
                "blocks read as the plain reading does");
      }
    }
  }
  checkShape(empty);
  require(empty.size() <= templ.size(), "with no values the result never grows");
  return 0;
}
