#pragma once

#include <QString>
#include <QStringView>

namespace quorvi {

/// The one matching rule of every search field: the query and the searched
/// text are both folded so that the ways people type Arabic find each other.
/// Folding lower-cases; reads the alef forms (أ إ آ ٱ) as ا, ة as ه and ى as
/// ي; drops the diacritics (tashkeel) and the tatweel; and reads Arabic-Indic
/// and Extended Arabic-Indic digits as ASCII digits. "احمد" finds "أحمد", and
/// "٠١٠" finds a phone stored as 0101234567.
class SearchText final {
public:
  SearchText() = delete;

  /// The folded form of `text` (not trimmed).
  [[nodiscard]] static QString normalize(QStringView text);

  /// As `normalize` without lower-casing: for the searches that keep the
  /// case of Latin letters.
  [[nodiscard]] static QString foldArabic(QStringView text);

  /// Whether the folded `text` contains the folded `query`; an empty query
  /// matches everything.
  [[nodiscard]] static bool matches(QStringView text, QStringView query);

  /// As `matches`, with a query that is already folded (for filtering many
  /// texts with one query).
  [[nodiscard]] static bool matchesNormalized(QStringView text, QStringView normalizedQuery);
};

}  // namespace quorvi
