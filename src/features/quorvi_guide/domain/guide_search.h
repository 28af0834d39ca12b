#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace quorvi {

/// One searchable item of the guide: the value handed back when it matches,
/// with the texts it is found by. A keyword may hold several words.
template <typename Value>
struct GuideSearchEntry {
  Value value;
  QString title;
  QString body;
  QStringList keywords;
};

/// Lower-cases, removes Arabic diacritics and elongation, folds the variant
/// alef, teh marbuta, alef maksura and hamza-seat letters, turns everything
/// that is not a letter, number or space into a space, and collapses spaces.
[[nodiscard]] QString normalizeGuideText(const QString& text);

/// The search words of `text`: normalised, split at spaces, the Arabic
/// article stripped, words shorter than 2 characters dropped. Order and
/// repeats are kept.
[[nodiscard]] QStringList guideTokens(const QString& text);

/// `token` without its leading article ("وال", "بال", "فال", "كال", "ال",
/// "لل"), when at least 2 characters remain; otherwise unchanged.
[[nodiscard]] QString guideStripArticle(const QString& token);

/// Whether `token` matches one of `tokens`: equal, or both at least 3
/// characters long and the longer starting with the shorter.
[[nodiscard]] bool guideTokenHits(const QString& token, const QStringList& tokens);

/// The score of one entry's token lists for the query tokens: 5 for a title
/// hit, 4 for a keyword hit and 1 for a body hit, per query token.
[[nodiscard]] int guideEntryScore(const QStringList& queryTokens, const QStringList& titleTokens,
                                  const QStringList& keywordTokens, const QStringList& bodyTokens);

/// An entry with its texts already split into search words.
template <typename Value>
struct GuideTokenizedEntry {
  Value value;
  QStringList titleTokens;
  QStringList keywordTokens;
  QStringList bodyTokens;
};

template <typename Value>
[[nodiscard]] std::vector<GuideTokenizedEntry<Value>> tokenizeGuideEntries(
    const std::vector<GuideSearchEntry<Value>>& entries) {
  std::vector<GuideTokenizedEntry<Value>> tokenized;
  tokenized.reserve(entries.size());
  for (const auto& entry : entries) {
    QStringList keywordTokens;
    for (const QString& keyword : entry.keywords) keywordTokens += guideTokens(keyword);
    tokenized.push_back({entry.value, guideTokens(entry.title), std::move(keywordTokens), guideTokens(entry.body)});
  }
  return tokenized;
}

/// The values of the tokenised entries that match `query`, best first;
/// equal scores keep the entries' order.
template <typename Value>
[[nodiscard]] std::vector<Value> searchGuideTokenized(const QString& query,
                                                      const std::vector<GuideTokenizedEntry<Value>>& entries) {
  const QStringList queryTokens = guideTokens(query);
  if (queryTokens.isEmpty()) return {};
  struct Scored {
    int score;
    const Value* value;
  };
  std::vector<Scored> scored;
  for (const auto& entry : entries) {
    const int score = guideEntryScore(queryTokens, entry.titleTokens, entry.keywordTokens, entry.bodyTokens);
    if (score > 0) scored.push_back({score, &entry.value});
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const Scored& a, const Scored& b) { return a.score > b.score; });
  std::vector<Value> values;
  values.reserve(scored.size());
  for (const Scored& s : scored) values.push_back(*s.value);
  return values;
}

/// The values of the entries that match `query`, best first; equal scores
/// keep the entries' order. Empty when the query has no usable words.
template <typename Value>
[[nodiscard]] std::vector<Value> searchGuide(const QString& query,
                                             const std::vector<GuideSearchEntry<Value>>& entries) {
  if (guideTokens(query).isEmpty()) return {};
  return searchGuideTokenized(query, tokenizeGuideEntries(entries));
}

}  // namespace quorvi
