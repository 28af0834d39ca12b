#pragma once

#include <QString>
#include <QUrl>
#include <QStringView>

namespace quorvi {

/// One canonical form of a phone number for storage and comparison, one
/// spaced form for display, and removal of direction marks for exports.
///
/// Input may come from Arabic or English keyboards or be pasted from chat
/// apps: Eastern Arabic or Persian digits, blanks, dashes and invisible
/// direction or format marks are all accepted.
class PhoneNumberNormalizer final {
public:
  PhoneNumberNormalizer() = delete;

  /// ASCII digits only, with one leading "+" when the text (after removing
  /// invisible marks and trimming) began with "+"; empty when it holds no
  /// digit. normalize(formatForDisplay(x)) == normalize(x) for every x.
  [[nodiscard]] static QString normalize(QStringView text);

  /// Empty for a blank text; otherwise U+200E followed by the canonical
  /// number, spaced for the Egyptian shapes "+20 XXX XXX XXXX" and
  /// "01X XXXX XXXX" and unspaced otherwise. The mark keeps the number
  /// reading left to right inside Arabic text.
  [[nodiscard]] static QString formatForDisplay(QStringView text);

  /// The "tel:" link of a stored phone, carrying its canonical form (never
  /// the stored text, whose blanks and marks break the link); empty when
  /// the phone holds no digit.
  [[nodiscard]] static QUrl telUrl(QStringView phone);

  /// The text without the direction marks U+200E, U+200F, U+202A..U+202C and
  /// U+2066..U+2069; used before writing numbers into PDFs and exports.
  [[nodiscard]] static QString sanitizeBiDi(QStringView text);

  /// The text without any invisible direction or format mark: U+200B..U+200F,
  /// U+202A..U+202E, U+2066..U+2069 and U+FEFF.
  [[nodiscard]] static QString removeInvisibleMarks(QStringView text);
};

}  // namespace quorvi
