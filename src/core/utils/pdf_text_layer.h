#pragma once

#include <QByteArray>
#include <QString>

#include <expected>

namespace quorvi {

/// The text layer of the application's PDFs: what a viewer copies, searches
/// and extracts.
///
/// Qt's PDF writer names the characters of each embedded glyph (the font's
/// ToUnicode map) by looking the glyph up in the font's character map. The
/// Arabic text is drawn in contextual presentation forms (see
/// ArabicPdfFont), so those maps name the forms (U+FE8F, U+FEFB, ...), and
/// a search for a typed name, in plain letters, finds nothing.
/// withLogicalLetters() appends an incremental update to such a PDF that
/// replaces every ToUnicode map by one naming the letters themselves: each
/// Arabic presentation form becomes its compatibility decomposition (a
/// lam-alef ligature reads as lam and alef; the letters of a ligature are
/// written in the order in which readers, which reverse right-to-left runs
/// character by character, give them back as typed). Pages and fonts are
/// untouched.
class PdfTextLayer final {
public:
  /// `pdf` with its text layer in logical letters; the bytes unchanged when
  /// no map needs it. An error when the file's structure cannot be read
  /// (not a PDF with a classic cross-reference table).
  [[nodiscard]] static std::expected<QByteArray, QString> withLogicalLetters(const QByteArray& pdf);

  /// The same, done in place on the file at `path`.
  [[nodiscard]] static std::expected<void, QString> rewriteFile(const QString& path);

  /// What the PDF writers hand out: withLogicalLetters(), or the bytes as
  /// written when that fails (the document is whole either way; the failure
  /// is logged).
  [[nodiscard]] static QByteArray finished(const QByteArray& pdf);
  /// finished() on the file at `path`.
  static void finishFile(const QString& path);

  /// The ToUnicode CMap `cmap` with the presentation forms it maps to
  /// replaced by their letters; the same bytes when none occurs, none when it
  /// cannot be read.
  [[nodiscard]] static std::expected<QByteArray, QString> logicalCMap(const QByteArray& cmap);

  /// The letters one character of a text layer stands for: an Arabic
  /// presentation form's compatibility decomposition, a tab (the space
  /// glyph's other name) a space, anything else itself.
  [[nodiscard]] static QString logicalLetters(char32_t codePoint);
};

}  // namespace quorvi
