#include "features/parent_reports/domain/messages/parent_report_message_template_engine.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorvi {

namespace message_engine_detail {

// Where every closing tag of a template sits, so that finding a block's end
// never scans the text again: a template of thousands of unclosed or
// distinct tags (a pasted or synced text) is read in one pass, not one pass
// per tag. A tag's key runs to the first "}}" after it, so the key of a
// closing tag is known from where it starts; keys are compared by a hash
// of the text first and by the text itself after.
class ClosingTags {
public:
  explicit ClosingTags(QStringView text) : text_(text) {
    const qsizetype n = text.size();
    prefix_.resize(std::size_t(n) + 1, 0);
    power_.resize(std::size_t(n) + 1, quint64(1) << 32 | 1);
    for (qsizetype i = 0; i < n; ++i) {
      const quint64 unit = quint64(text[i].unicode()) + 1;
      prefix_[i + 1] = add(multiply(prefix_[i], kBase), unit << 32 | unit);
      power_[i + 1] = multiply(power_[i], kBase);
    }
    nextEnd_.resize(std::size_t(n) + 1, -1);
    for (qsizetype i = n - 2; i >= 0; --i) {
      nextEnd_[i] = (text[i] == u'}' && text[i + 1] == u'}') ? i : nextEnd_[i + 1];
    }
    for (qsizetype at = text.indexOf(u"{{/"); at >= 0; at = text.indexOf(u"{{/", at + 1)) {
      const qsizetype keyEnd = nextEnd(at + 3);
      if (keyEnd >= 0) byKey_[{hashOf(at + 3, keyEnd), keyEnd - at - 3}].push_back(at);
    }
  }

  /// The first "}}" at or after `from`, or -1.
  [[nodiscard]] qsizetype nextEnd(qsizetype from) const { return from < text_.size() ? nextEnd_[from] : -1; }

  /// Where the first "{{/key}}" at or after `from` starts, when it ends by
  /// `limit`; else -1. The key is text[keyStart, keyEnd).
  [[nodiscard]] qsizetype find(qsizetype keyStart, qsizetype keyEnd, qsizetype from, qsizetype limit) const {
    const qsizetype length = keyEnd - keyStart;
    const auto it = byKey_.find({hashOf(keyStart, keyEnd), length});
    if (it == byKey_.end()) return -1;
    const std::vector<qsizetype>& starts = it->second;
    for (auto at = std::lower_bound(starts.begin(), starts.end(), from); at != starts.end(); ++at) {
      if (*at + length + 5 > limit) return -1;
      if (text_.sliced(*at + 3, length) == text_.sliced(keyStart, length)) return *at;
    }
    return -1;
  }

private:
  // Two hashes modulo two primes below 2^30, side by side in one word;
  // each product fits in 64 bits.
  static constexpr quint64 kModuli[2] = {1000000007, 998244353};
  static constexpr quint64 kBases[2] = {131071, 65599};
  static quint64 add(quint64 a, quint64 b) {
    return ((a >> 32) + (b >> 32)) % kModuli[0] << 32 | ((a & 0xffffffffu) + (b & 0xffffffffu)) % kModuli[1];
  }
  static quint64 multiply(quint64 a, quint64 b) {
    return ((a >> 32) * (b >> 32)) % kModuli[0] << 32 | ((a & 0xffffffffu) * (b & 0xffffffffu)) % kModuli[1];
  }
  static quint64 negate(quint64 a) {
    return (kModuli[0] - (a >> 32)) % kModuli[0] << 32 | (kModuli[1] - (a & 0xffffffffu)) % kModuli[1];
  }
  static constexpr quint64 kBase = kBases[0] << 32 | kBases[1];
  [[nodiscard]] quint64 hashOf(qsizetype start, qsizetype end) const {
    return add(prefix_[end], negate(multiply(prefix_[start], power_[end - start])));
  }

  struct KeyHash {
    std::size_t operator()(const std::pair<quint64, qsizetype>& key) const {
      return std::size_t(key.first ^ (quint64(key.second) * 0x9E3779B97F4A7C15ull));
    }
  };

  QStringView text_;
  std::vector<quint64> prefix_;
  std::vector<quint64> power_;
  std::vector<qsizetype> nextEnd_;
  std::unordered_map<std::pair<quint64, qsizetype>, std::vector<qsizetype>, KeyHash> byKey_;
};

// The blocks of text[begin, end): a block stays when its key's value is
// not blank. Nested blocks recurse; along any chain their keys differ and
// hold values, so the depth stays within the number of tokens.
void renderSections(QStringView text, qsizetype begin, qsizetype end, const ClosingTags& tags,
                    const ParentReportTokenMap& tokens, QString& out) {
  const QStringView range = text.first(end);
  qsizetype position = begin;
  while (true) {
    const qsizetype open = range.indexOf(u"{{#", position);
    if (open < 0) {
      out += range.sliced(position);
      return;
    }
    out += range.sliced(position, open - position);
    const qsizetype openEnd = tags.nextEnd(open + 3);
    if (openEnd < 0 || openEnd + 2 > end) {
      out += range.sliced(open);
      return;
    }
    const qsizetype innerStart = openEnd + 2;
    const qsizetype close = tags.find(open + 3, openEnd, innerStart, end);
    if (close < 0) {
      // An unclosed block keeps its tag; what follows is read as usual.
      out += range.sliced(open, innerStart - open);
      position = innerStart;
      continue;
    }
    if (!tokens.value(text.sliced(open + 3, openEnd - open - 3)).trimmed().isEmpty()) {
      renderSections(text, innerStart, close, tags, tokens, out);
    }
    position = close + (openEnd - open - 3) + 5;
  }
}

QString renderSections(const QString& text, const ParentReportTokenMap& tokens) {
  QString out;
  out.reserve(text.size());
  const ClosingTags tags(text);
  renderSections(text, 0, text.size(), tags, tokens, out);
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
