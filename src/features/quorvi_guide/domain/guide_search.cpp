/*
 * Turns free text into comparable search words and scores an entry's word lists against a query.
 * Queries and entry texts take the same path through guideTokens, so spelling variants meet in one
 * form before guideTokenHits compares them. guideEntryScore adds up the hits, and
 * searchGuideTokenized keeps the entries that score above zero.
 */
#include "features/quorvi_guide/domain/guide_search.h"

#include <QChar>

#include <array>

namespace quorvi {

namespace {

char32_t foldGuideLetter(char32_t c) {
  switch (c) {
    case 0x0623: case 0x0625: case 0x0622: case 0x0671: return 0x0627;
    case 0x0629: return 0x0647;
    case 0x0649: return 0x064A;
    case 0x0624: return 0x0648;
    case 0x0626: return 0x064A;
    default: return c;
  }
}

bool isGuideMark(char32_t c) {
  return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || c == 0x0640;
}

}  // namespace

QString normalizeGuideText(const QString& text) {
  const QList<uint> lowered = text.toLower().toUcs4();
  QString out;
  out.reserve(text.size());
  bool pendingSpace = false;
  for (const uint raw : lowered) {
    const auto c = static_cast<char32_t>(raw);
    // Skipped before the letter test: a diacritic is not a letter and would otherwise split its
    // word in two.
    if (isGuideMark(c)) continue;
    const char32_t folded = foldGuideLetter(c);
    const bool keep = QChar::isLetter(folded) || QChar::isNumber(folded);
    if (!keep) {
      // Anything else (space or not) becomes one separating space.
      pendingSpace = true;
      continue;
    }
    // Written only ahead of a kept character, so leading and trailing separators leave nothing
    // behind.
    if (pendingSpace && !out.isEmpty()) out += u' ';
    pendingSpace = false;
    out += QString::fromUcs4(&folded, 1);
  }
  return out;
}

QString guideStripArticle(const QString& token) {
  static const std::array<QString, 6> prefixes = {
      QStringLiteral("وال"), QStringLiteral("بال"), QStringLiteral("فال"),
      QStringLiteral("كال"), QStringLiteral("ال"),  QStringLiteral("لل"),
  };
  for (const QString& prefix : prefixes) {
    // At most one prefix comes off: "والطالب" has 7 characters, at least 3 + 2, and becomes
    // "طالب".
    if (token.startsWith(prefix) && token.size() >= prefix.size() + 2) return token.mid(prefix.size());
  }
  return token;
}

QStringList guideTokens(const QString& text) {
  QStringList tokens;
  const QString normal = normalizeGuideText(text);
  for (const QString& piece : normal.split(u' ', Qt::SkipEmptyParts)) {
    const QString stripped = guideStripArticle(piece);
    if (stripped.size() >= 2) tokens.push_back(stripped);
  }
  return tokens;
}

bool guideTokenHits(const QString& token, const QStringList& tokens) {
  for (const QString& other : tokens) {
    if (other == token) return true;
    if (other.size() >= 3 && token.size() >= 3) {
      const bool otherLonger = other.size() >= token.size();
      // Prefix matching works both ways: "pay" and "payments" hit each other.
      if (otherLonger ? other.startsWith(token) : token.startsWith(other)) return true;
    }
  }
  return false;
}

int guideEntryScore(const QStringList& queryTokens, const QStringList& titleTokens,
                    const QStringList& keywordTokens, const QStringList& bodyTokens) {
  int score = 0;
  for (const QString& token : queryTokens) {
    // The three lists count independently, so one word can add up to 10, and a repeated query word
    // counts again.
    if (guideTokenHits(token, titleTokens)) score += 5;
    if (guideTokenHits(token, keywordTokens)) score += 4;
    if (guideTokenHits(token, bodyTokens)) score += 1;
  }
  return score;
}

}  // namespace quorvi
