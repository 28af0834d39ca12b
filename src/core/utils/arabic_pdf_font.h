#pragma once

#include <QByteArray>
#include <QFont>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <expected>
#include <optional>

class QPainter;
class QPaintDevice;

namespace quorvi {

/// The embedded TrueType font that every PDF of the application writes its
/// text in. It wraps the font bytes the caller gives (for most documents the
/// bundled Arabic regular or bold file), registers them with the font
/// database once, and hands out the font and its metrics for a PDF painter.
///
/// PDFs are painted with QPdfWriter + QPainter, which embeds the glyphs it
/// uses and lays out right-to-left text. A PDF keeps text readable (copy,
/// search, text extraction) only through the characters each embedded glyph
/// stands for, and glyphs that the font reaches only through its own joining
/// substitutions stand for none. So Arabic is written here in its contextual
/// presentation forms (initial, medial, final, and the lam-alef ligatures),
/// each a character of its own with a glyph of the font; a letter standing
/// alone is written as the letter itself, and isolated presentation forms in
/// the input become their base letters. The finished document's text layer
/// names the letters again, not the forms (PdfTextLayer). Widths are the sums of the glyphs'
/// advance widths, so right-aligned and centred text lines up with its box
/// whatever the glyphs' own bounding boxes are. Characters the font lacks
/// are drawn and embedded from the fallback family, measured the same way.
class ArabicPdfFont {
public:
  enum class Weight { regular, bold };

  /// A font from TrueType bytes; an error when they do not load as a font.
  [[nodiscard]] static std::expected<ArabicPdfFont, QString> fromBytes(const QByteArray& bytes);
  /// The bundled Arabic font of that weight (assets/fonts, found via AppFonts).
  [[nodiscard]] static std::expected<ArabicPdfFont, QString> bundled(Weight weight = Weight::regular);
  /// Where the bundled file of that weight is; empty when the fonts are not found.
  [[nodiscard]] static QString bundledFilePath(Weight weight);

  /// The family of the PDF copy of the font (a name of its own, so the copy
  /// never stands in for the UI font of the same design).
  [[nodiscard]] const QString& family() const { return family_; }
  /// The bytes of the PDF copy: the given font with its character map made
  /// exact for text extraction and its own names.
  [[nodiscard]] const QByteArray& bytes() const { return bytes_; }
  /// The family used for characters the font lacks.
  [[nodiscard]] static QString fallbackFamily();

  /// The font at `pointSize` points (a PDF's unit), with the fallback family
  /// behind it. Hinting is off so that measures do not depend on the device.
  [[nodiscard]] QFont font(qreal pointSize) const;

  /// `text` with its Arabic letters in the contextual presentation forms that
  /// the font has (see above); other characters are kept. What drawText and
  /// advanceWidth set.
  [[nodiscard]] QString presentationForms(const QString& text) const;
  /// The base letter of one of the 36 isolated presentation forms of the
  /// basic Arabic letters, or the code point itself.
  [[nodiscard]] static char32_t baseOfIsolatedForm(char32_t codePoint);

  /// Whether the font itself has a glyph for `codePoint`.
  [[nodiscard]] bool hasGlyph(char32_t codePoint) const;

  /// The width of `text` set on one line: the sum of its advances after
  /// shaping, in the device's pixels (points when `device` is null).
  /// `letterSpacing` (device units: points on a 72 dpi PDF) follows every
  /// character of left-to-right text; right-to-left text is never spaced,
  /// which would break its joins.
  [[nodiscard]] qreal advanceWidth(const QString& text, qreal pointSize, const QPaintDevice* device = nullptr,
                                   qreal letterSpacing = 0) const;
  /// `text` broken into lines no wider than `width` at word boundaries (a
  /// line break in the text always breaks); a word wider than `width` stands
  /// on a line of its own. With `maxLines` > 0 at most that many lines.
  [[nodiscard]] QStringList wrapLines(const QString& text, qreal pointSize, qreal width,
                                      const QPaintDevice* device = nullptr, qreal letterSpacing = 0,
                                      int maxLines = 0) const;
  /// Ascent, descent and line spacing at `pointSize`, like advanceWidth.
  [[nodiscard]] qreal ascent(qreal pointSize, const QPaintDevice* device = nullptr) const;
  [[nodiscard]] qreal descent(qreal pointSize, const QPaintDevice* device = nullptr) const;
  [[nodiscard]] qreal lineSpacing(qreal pointSize, const QPaintDevice* device = nullptr) const;

  /// Draws `text` on one line in `box` with `alignment`, placed by its
  /// advance width. As in Qt, left and right are logical (left is the right
  /// side for right-to-left text) unless Qt::AlignAbsolute is given. The
  /// direction follows the text's first strong character unless `direction`
  /// is given.
  void drawText(QPainter& painter, const QRectF& box, const QString& text, qreal pointSize,
                Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter,
                std::optional<Qt::LayoutDirection> direction = std::nullopt, qreal letterSpacing = 0) const;

private:
  ArabicPdfFont(QByteArray bytes, QString family, QByteArray key)
      : bytes_(std::move(bytes)), family_(std::move(family)), key_(std::move(key)) {}

  // The face loaded on the calling thread. A Qt font engine must be freed on
  // the thread that made it, and these objects travel to render threads, so
  // each thread keeps its own, freed when that thread ends.
  [[nodiscard]] const QRawFont& raw() const;

  QByteArray bytes_;
  QString family_;
  QByteArray key_;  // hash of bytes_: names this face in each thread's cache
};

/// A copy of the TrueType font `bytes` whose name table names it `family`
/// with `style` (full name "family style", PostScript name "family-style"),
/// without the original's signature; empty when the bytes are no TrueType
/// font. Qt registers the copy under that family.
[[nodiscard]] QByteArray renamedTrueTypeFont(const QByteArray& bytes, const QString& family, const QString& style);

}  // namespace quorvi
