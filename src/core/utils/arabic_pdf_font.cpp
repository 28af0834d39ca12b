/*
 * Makes a PDF copy of a TrueType font and uses it to measure, wrap and draw Arabic text.
 * fromBytes() has pdfCopyOf() rewrite the font's tables, keeps the copy in a process-wide cache
 * keyed by the SHA-256 of the source, and registers it with QFontDatabase. Measuring and drawing
 * both turn the text into presentation forms first and share lineWidthFor(), so they agree on
 * widths for the same device. Caches shared between threads are guarded by mutexes, while QRawFont
 * objects are kept per thread.
 */
#include "core/utils/arabic_pdf_font.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/utils/text_side.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QGlyphRun>
#include <QMap>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QThreadStorage>

#include <algorithm>

namespace quorvi {

namespace {

// The isolated presentation forms of the basic letters and their letters.
constexpr std::pair<char32_t, char32_t> kIsolatedForms[] = {
    {0xFE80, 0x0621}, {0xFE81, 0x0622}, {0xFE83, 0x0623}, {0xFE85, 0x0624}, {0xFE87, 0x0625}, {0xFE89, 0x0626},
    {0xFE8D, 0x0627}, {0xFE8F, 0x0628}, {0xFE93, 0x0629}, {0xFE95, 0x062A}, {0xFE99, 0x062B}, {0xFE9D, 0x062C},
    {0xFEA1, 0x062D}, {0xFEA5, 0x062E}, {0xFEA9, 0x062F}, {0xFEAB, 0x0630}, {0xFEAD, 0x0631}, {0xFEAF, 0x0632},
    {0xFEB1, 0x0633}, {0xFEB5, 0x0634}, {0xFEB9, 0x0635}, {0xFEBD, 0x0636}, {0xFEC1, 0x0637}, {0xFEC5, 0x0638},
    {0xFEC9, 0x0639}, {0xFECD, 0x063A}, {0xFED1, 0x0641}, {0xFED5, 0x0642}, {0xFED9, 0x0643}, {0xFEDD, 0x0644},
    {0xFEE1, 0x0645}, {0xFEE5, 0x0646}, {0xFEE9, 0x0647}, {0xFEED, 0x0648}, {0xFEEF, 0x0649}, {0xFEF1, 0x064A},
};

// ---- The PDF copy of a font -------------------------------------------------
//
// The PDF writer tells a reader which characters each embedded glyph stands
// for by looking each glyph up in the font's character map, lowest code
// point first. So the font given to it is a copy whose character map says
// exactly that: control characters and the Presentation Forms-A block (whose
// glyphs repeat those of Forms-B, under code points that mean other
// letters) are left out, and letters that the font would split into a bare
// letter and a mark are drawn whole. The copy gets a family name of its own,
// so it never stands in for the UI font.

quint16 be16(const QByteArray& b, qsizetype at) {
  // TrueType numbers are big-endian. The uchar casts stop bytes from 0x80 up from being
  // sign-extended. Nothing is checked here, so callers must make sure that the bytes exist.
  return quint16((uchar(b[at]) << 8) | uchar(b[at + 1]));
}
quint32 be32(const QByteArray& b, qsizetype at) {
  return (quint32(be16(b, at)) << 16) | be16(b, at + 2);
}
void put16(QByteArray& b, quint16 v) {
  b.append(char(v >> 8));
  b.append(char(v & 0xFF));
}
void put32(QByteArray& b, quint32 v) {
  put16(b, quint16(v >> 16));
  put16(b, quint16(v & 0xFFFF));
}

struct TableRecord {
  QByteArray tag;
  QByteArray data;
};

// Adds the data as big-endian 32-bit words, with zeros filling the last word, and lets the sum
// wrap. The bytes 00 01 00 00 80 give 0x00010000 + 0x80000000 = 0x80010000.
quint32 tableChecksum(const QByteArray& data) {
  quint32 sum = 0;
  QByteArray padded = data;
  while (padded.size() % 4 != 0) padded.append('\0');
  for (qsizetype i = 0; i < padded.size(); i += 4) sum += be32(padded, i);
  return sum;
}

// Reads the table directory: a 12-byte header, then 16 bytes per table. Each table is copied out,
// so later edits do not touch the input. A directory or table that runs past the end of the data
// gives nullopt.
std::optional<QList<TableRecord>> readTables(const QByteArray& font) {
  if (font.size() < 12) return std::nullopt;
  const int count = be16(font, 4);
  if (font.size() < 12 + 16 * count) return std::nullopt;
  QList<TableRecord> tables;
  for (int i = 0; i < count; ++i) {
    const qsizetype rec = 12 + 16 * i;
    const quint32 offset = be32(font, rec + 8);
    const quint32 length = be32(font, rec + 12);
    if (qsizetype(offset) + qsizetype(length) > font.size()) return std::nullopt;
    tables.append({font.mid(rec, 4), font.mid(offset, length)});
  }
  return tables;
}

// The Unicode map of a cmap table (formats 4 and 12 of the Windows Unicode
// subtables).
std::optional<QMap<char32_t, quint16>> readCmap(const QByteArray& cmap) {
  if (cmap.size() < 4) return std::nullopt;
  const int n = be16(cmap, 2);
  // Format 12 is preferred since it reaches beyond the BMP; a format 4 subtable serves until one
  // is found. Among subtables of the same format, the first one wins.
  qsizetype best = -1;
  int bestFormat = 0;
  for (int i = 0; i < n; ++i) {
    const qsizetype rec = 4 + 8 * i;
    if (rec + 8 > cmap.size()) return std::nullopt;
    const int platform = be16(cmap, rec);
    const int encoding = be16(cmap, rec + 2);
    const quint32 offset = be32(cmap, rec + 4);
    if (offset + 2 > quint32(cmap.size())) continue;
    const int format = be16(cmap, offset);
    // Platform 3 is Windows, where encoding 1 covers the BMP and 10 the full range; platform 0 is
    // Unicode throughout.
    const bool unicode = (platform == 3 && (encoding == 1 || encoding == 10)) || platform == 0;
    if (!unicode) continue;
    if (format == 12 && bestFormat != 12) {
      best = offset;
      bestFormat = 12;
    } else if (format == 4 && bestFormat == 0) {
      best = offset;
      bestFormat = 4;
    }
  }
  if (best < 0) return std::nullopt;
  QMap<char32_t, quint16> map;
  if (bestFormat == 12) {
    const quint32 groups = be32(cmap, best + 12);
    if (best + 16 + qsizetype(groups) * 12 > cmap.size()) return std::nullopt;
    for (quint32 g = 0; g < groups; ++g) {
      const qsizetype at = best + 16 + g * 12;
      const quint32 first = be32(cmap, at), last = be32(cmap, at + 4), glyph = be32(cmap, at + 8);
      // A reversed group, or one spanning more than the whole Unicode range, makes the map
      // unreadable; without the limit a damaged group could keep the loop below running for
      // billions of steps.
      if (last < first || last - first > 0x10FFFF) return std::nullopt;
      // Glyph ids run along with the characters: a group from 0x41 to 0x43 starting at glyph 10
      // maps to 10, 11 and 12.
      for (quint32 c = first; c <= last; ++c) map.insert(c, quint16(glyph + (c - first)));
    }
    return map;
  }
  const int segX2 = be16(cmap, best + 6);
  // segX2 is the segment count times two, which is also the byte size of each array. The extra 2
  // skips the padding word after the end codes. With three segments the arrays start at 14, 22, 28
  // and 34 bytes from the subtable.
  const qsizetype ends = best + 14, starts = ends + segX2 + 2, deltas = starts + segX2, ranges = deltas + segX2;
  if (ranges + segX2 > cmap.size()) return std::nullopt;
  for (int s = 0; s < segX2 / 2; ++s) {
    const quint16 end = be16(cmap, ends + 2 * s), start = be16(cmap, starts + 2 * s);
    const quint16 delta = be16(cmap, deltas + 2 * s), range = be16(cmap, ranges + 2 * s);
    // 0xFFFF belongs to the closing segment and stands for no character, so it is never mapped.
    for (quint32 c = start; c <= end && c != 0xFFFF; ++c) {
      quint16 glyph = 0;
      if (range == 0) {
        // The sum wraps at 16 bits by design: character 0x41 with delta 0xFFE2 gives 0x10023, cut
        // to glyph 0x23.
        glyph = quint16(c + delta);
      } else {
        // The offset counts from the position of its own entry in the ranges array, not from the
        // start of the subtable. The third character after start lies 6 bytes further on.
        const qsizetype at = ranges + 2 * s + range + 2 * (c - start);
        if (at + 2 > cmap.size()) return std::nullopt;
        glyph = be16(cmap, at);
        // Zero means no glyph, so the delta must not be added to it; doing so would turn a gap
        // into a real glyph.
        if (glyph != 0) glyph = quint16(glyph + delta);
      }
      if (glyph != 0) map.insert(c, glyph);
    }
  }
  return map;
}

// A cmap with a format 4 subtable for the BMP (one segment per character,
// which every reader takes) and a format 12 subtable for everything.
QByteArray writeCmap(const QMap<char32_t, quint16>& map) {
  QByteArray f4;
  QList<std::pair<quint16, quint16>> bmp;
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    // QMap iterates in ascending key order, which gives the sorted segments that format 4 needs.
    // 0xFFFF is left out because the closing segment takes it.
    if (it.key() < 0xFFFF) bmp.append({quint16(it.key()), it.value()});
  }
  const int segs = int(bmp.size()) + 1;
  int power = 1, log2 = 0;
  // Finds the largest power of two not above segs, for the binary search fields of the header.
  // With 5 segments, power is 4 and log2 is 2, so the fields are 10, 8, 2 and 2.
  while (power * 2 <= segs) {
    power *= 2;
    ++log2;
  }
  put16(f4, 4);
  put16(f4, quint16(16 + 8 * segs));
  put16(f4, 0);
  put16(f4, quint16(2 * segs));
  put16(f4, quint16(2 * power));
  put16(f4, quint16(log2));
  put16(f4, quint16(2 * segs - 2 * power));
  for (const auto& [c, g] : bmp) put16(f4, c);
  put16(f4, 0xFFFF);
  // The padding word between the end codes and the start codes, which readCmap() skips as well.
  put16(f4, 0);
  for (const auto& [c, g] : bmp) put16(f4, c);
  put16(f4, 0xFFFF);
  // The delta is chosen so that character plus delta wraps to the glyph: glyph 5 for 0x41 is
  // stored as 0xFFC4.
  for (const auto& [c, g] : bmp) put16(f4, quint16(g - c));
  // 0xFFFF + 1 wraps to 0, so the closing segment leads to the missing glyph.
  put16(f4, 1);
  // Zero range offsets tell a reader to use the deltas alone, so no glyph array follows.
  for (int i = 0; i < segs; ++i) put16(f4, 0);

  QByteArray f12;
  put16(f12, 12);
  put16(f12, 0);
  put32(f12, quint32(16 + 12 * map.size()));
  put32(f12, 0);
  put32(f12, quint32(map.size()));
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    // The first and last character are the same, as each group holds a single character.
    put32(f12, it.key());
    put32(f12, it.key());
    put32(f12, it.value());
  }

  QByteArray cmap;
  put16(cmap, 0);
  put16(cmap, 2);
  put16(cmap, 3);
  put16(cmap, 1);
  // Offsets count from the start of the cmap: 4 bytes of header and two 8-byte records put the
  // first subtable at 20, and the second follows right behind it.
  put32(cmap, 4 + 16);
  put16(cmap, 3);
  put16(cmap, 10);
  put32(cmap, quint32(4 + 16 + f4.size()));
  cmap += f4;
  cmap += f12;
  return cmap;
}

QByteArray utf16be(const QString& s) {
  QByteArray out;
  for (QChar c : s) put16(out, c.unicode());
  return out;
}

// A name table with the family, style, full and PostScript names.
QByteArray writeName(const QString& family, const QString& style, const QString& postscript) {
  const QList<std::pair<int, QByteArray>> names = {{1, utf16be(family)},
                                                    {2, utf16be(style)},
                                                    {4, utf16be(family + u' ' + style)},
                                                    {6, utf16be(postscript)}};
  QByteArray table;
  put16(table, 0);
  put16(table, quint16(names.size()));
  // The strings begin after a 6-byte header and 12 bytes per record, which is 54 for the four
  // names.
  put16(table, quint16(6 + 12 * names.size()));
  QByteArray strings;
  for (const auto& [id, text] : names) {
    // The Windows platform with its Unicode encoding, in US English. This platform expects
    // big-endian UTF-16, hence utf16be() above.
    put16(table, 3);
    put16(table, 1);
    put16(table, 0x409);
    put16(table, quint16(id));
    put16(table, quint16(text.size()));
    // The size before the text is appended is where this string will begin.
    put16(table, quint16(strings.size()));
    strings += text;
  }
  return table + strings;
}

QByteArray writeFont(QList<TableRecord> tables) {
  // Readers may look a table up by binary search, so the directory must be in tag order. The list
  // was taken by value, so sorting and editing it leave the caller's tables alone.
  std::sort(tables.begin(), tables.end(), [](const TableRecord& a, const TableRecord& b) { return a.tag < b.tag; });
  const int count = int(tables.size());
  int power = 1, log2 = 0;
  while (power * 2 <= count) {
    power *= 2;
    ++log2;
  }
  QByteArray out;
  put32(out, 0x00010000);
  put16(out, quint16(count));
  // The same search fields as in a cmap, but for 16-byte records: 10 tables give 128, 3 and 32.
  put16(out, quint16(16 * power));
  put16(out, quint16(log2));
  put16(out, quint16(16 * count - 16 * power));
  qsizetype offset = 12 + 16 * count;
  qsizetype headAt = -1;
  QByteArray body;
  for (TableRecord& t : tables) {
    if (t.tag == "head" && t.data.size() >= 12) {
      for (int i = 8; i < 12; ++i) t.data[i] = 0;  // checkSumAdjustment, set below
      // Offsets count from the start of the file, so this one can index `out` once the body has
      // been added.
      headAt = offset;
    }
    out += t.tag;
    put32(out, tableChecksum(t.data));
    put32(out, quint32(offset));
    // The directory gives the true length, while the body is padded to four bytes so that the next
    // table starts aligned.
    put32(out, quint32(t.data.size()));
    QByteArray padded = t.data;
    while (padded.size() % 4 != 0) padded.append('\0');
    body += padded;
    offset += padded.size();
  }
  out += body;
  if (headAt >= 0) {
    // The checksum is taken while the adjustment field is still zero. Storing the difference makes
    // the sum over the finished file equal the constant 0xB1B0AFBA. It has to be the last change,
    // as any later edit would spoil that sum.
    const quint32 adjust = 0xB1B0AFBAu - tableChecksum(out);
    for (int i = 0; i < 4; ++i) out[headAt + 8 + i] = char((adjust >> (24 - 8 * i)) & 0xFF);
  }
  return out;
}

// The glyph of each character of `text` set alone with `raw`.
QList<quint32> shapedGlyphs(const QRawFont& raw, const QString& text) {
  // Goes through Qt's text shaping, so the font's substitution rules apply. pdfCopyOf() uses the
  // number of glyphs to see whether a single letter is split.
  QTextLayout layout(text);
  layout.setRawFont(raw);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QList<quint32> glyphs;
  for (const QGlyphRun& run : layout.glyphRuns()) glyphs += run.glyphIndexes();
  return glyphs;
}

// The glyph tables of a TrueType font, able to append a copy of a glyph.
class GlyphTables {
public:
  // Unpacks offsets and metrics into one entry per glyph, so that clone() only has to append. A
  // missing or too short table returns early and leaves valid_ false, which makes clone() refuse.
  explicit GlyphTables(const QList<TableRecord>& tables) {
    for (const TableRecord& t : tables) byTag_.insert(t.tag, t.data);
    const QByteArray& head = byTag_["head"];
    const QByteArray& maxp = byTag_["maxp"];
    const QByteArray& hhea = byTag_["hhea"];
    if (head.size() < 54 || maxp.size() < 6 || hhea.size() < 36 || !byTag_.contains("glyf") ||
        !byTag_.contains("loca") || !byTag_.contains("hmtx")) {
      return;
    }
    const int count = be16(maxp, 4);
    const bool longLoca = be16(head, 50) != 0;
    const QByteArray& loca = byTag_["loca"];
    if (loca.size() < (count + 1) * (longLoca ? 4 : 2)) return;
    // There is one offset more than there are glyphs, so glyph i ends where glyph i + 1 begins.
    // Short offsets are stored halved: an entry of 100 means byte 200.
    for (int i = 0; i <= count; ++i) offsets_ << (longLoca ? be32(loca, 4 * i) : quint32(be16(loca, 2 * i)) * 2);
    const int metrics = be16(hhea, 34);
    const QByteArray& hmtx = byTag_["hmtx"];
    if (metrics < 1 || hmtx.size() < 4 * metrics + 2 * (count - metrics)) return;
    for (int i = 0; i < count; ++i) {
      // Glyphs past the full entries share the last advance and keep only a bearing each. With 3
      // full entries, glyph 5 takes the advance of entry 2 and its bearing from byte 12 + 2 * 2 =
      // 16.
      const int m = qMin(i, metrics - 1);
      advances_ << be16(hmtx, 4 * m);
      bearings_ << (i < metrics ? be16(hmtx, 4 * i + 2) : be16(hmtx, 4 * metrics + 2 * (i - metrics)));
    }
    glyf_ = byTag_["glyf"];
    valid_ = offsets_.constLast() <= quint32(glyf_.size());
  }

  [[nodiscard]] bool valid() const { return valid_; }

  /// The id of a new glyph with the outline and metrics of `glyph`.
  std::optional<quint16> clone(quint16 glyph) {
    const int count = advances_.size();
    // Glyph ids have 16 bits, so no glyph is added once the count has reached 0xFFFF.
    if (!valid_ || glyph >= count || count >= 0xFFFF) return std::nullopt;
    QByteArray outline = glyf_.mid(offsets_[glyph], offsets_[glyph + 1] - offsets_[glyph]);
    while (glyf_.size() % 4 != 0) glyf_.append('\0');
    // The old closing offset becomes the start of the new glyph, and a new closing offset is
    // appended below. The glyph that was last merely gains the zero padding at its end.
    offsets_.last() = quint32(glyf_.size());
    glyf_ += outline;
    while (glyf_.size() % 4 != 0) glyf_.append('\0');
    offsets_ << quint32(glyf_.size());
    advances_ << advances_[glyph];
    bearings_ << bearings_[glyph];
    changed_ = true;
    // Ids count from zero, so the old count is the new id: the first clone in a font of 500 glyphs
    // is 500.
    return quint16(count);
  }

  /// Writes the glyph tables back; tables sized by the old glyph count that
  /// nothing here needs are left out.
  void storeInto(QList<TableRecord>& tables) const {
    // Without a clone the tables stay as they were, the short offsets and the vertical metrics
    // included.
    if (!changed_) return;
    const int count = advances_.size();
    QByteArray loca;
    // Written in the 4-byte form whatever the source used, so the head table has to be switched to
    // long offsets below.
    for (quint32 o : offsets_) put32(loca, o);
    QByteArray hmtx;
    for (int i = 0; i < count; ++i) {
      put16(hmtx, advances_[i]);
      put16(hmtx, bearings_[i]);
    }
    QList<TableRecord> out;
    for (TableRecord t : tables) {
      if (t.tag == "hdmx" || t.tag == "LTSH" || t.tag == "VDMX" || t.tag == "vmtx" || t.tag == "vhea") continue;
      if (t.tag == "glyf") t.data = glyf_;
      else if (t.tag == "loca") t.data = loca;
      else if (t.tag == "hmtx") t.data = hmtx;
      else if (t.tag == "head") {
        t.data[50] = 0;
        t.data[51] = 1;  // long offsets
      } else if (t.tag == "maxp") {
        t.data[4] = char(count >> 8);
        t.data[5] = char(count & 0xFF);
      } else if (t.tag == "hhea") {
        // Each glyph now has a full advance and bearing pair, so the number of full entries equals
        // the glyph count. With the old number a reader would take later pairs for bare bearings.
        t.data[34] = char(count >> 8);
        t.data[35] = char(count & 0xFF);
      } else if (t.tag == "post" && t.data.size() >= 32) {
        // Glyph names are listed per glyph; keep the header only.
        t.data = t.data.left(32);
        // Version 3.0 of this table, which states that it carries no glyph names.
        t.data[0] = 0;
        t.data[1] = 3;
        t.data[2] = 0;
        t.data[3] = 0;
      }
      out.append(t);
    }
    tables = out;
  }

private:
  QHash<QByteArray, QByteArray> byTag_;
  QList<quint32> offsets_;
  QList<quint16> advances_;
  QList<quint16> bearings_;
  QByteArray glyf_;
  bool valid_ = false;
  bool changed_ = false;
};

// Reads the tables, thins out the character map, gives split letters a glyph of their own, renames
// the font and writes it anew. `raw` must be the same font loaded unchanged, since it shows how
// the original rules shape each letter. `family` is set only on success.
std::expected<QByteArray, QString> pdfCopyOf(const QByteArray& font, const QRawFont& raw, QString* family) {
  auto tables = readTables(font);
  if (!tables) return std::unexpected(QStringLiteral("not a TrueType font"));
  auto cmapIt = std::find_if(tables->begin(), tables->end(), [](const TableRecord& t) { return t.tag == "cmap"; });
  if (cmapIt == tables->end()) return std::unexpected(QStringLiteral("the font has no character map"));
  auto map = readCmap(cmapIt->data);
  if (!map) return std::unexpected(QStringLiteral("the font's character map cannot be read"));

  for (auto it = map->begin(); it != map->end();) {
    const char32_t c = it.key();
    // erase() already returns the next entry, so the iterator is advanced only when nothing was
    // removed.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xFB50 && c <= 0xFDFF)) it = map->erase(it);
    else ++it;
  }
  // Letters with a hamza or madda that the font's composition rules split
  // into a bare letter and a mark when they stand alone: such a pair reads
  // back as two characters in the wrong order. The copy draws them with a
  // clone of the letter's own glyph, which no rule touches.
  GlyphTables glyphs(*tables);
  if (glyphs.valid()) {
    for (const auto& [isolated, base] : kIsolatedForms) {
      const auto it = map->constFind(base);
      if (it == map->constEnd()) continue;
      // Fewer than two glyphs means that the font draws the letter whole, so its own glyph can
      // stay.
      if (shapedGlyphs(raw, QString::fromUcs4(&base, 1)).size() < 2) continue;
      const std::optional<quint16> clone = glyphs.clone(*it);
      if (!clone) break;
      // The letter and its isolated form share the clone. Looking the glyph up from the lowest
      // code point then finds the basic letter, for example 0x0622 before 0xFE81.
      map->insert(base, *clone);
      map->insert(isolated, *clone);
    }
    glyphs.storeInto(*tables);
  }

  // Eight hex digits of the source's hash go into both names, so two files with the same family
  // name, such as a regular and a bold one, get separate families.
  const QByteArray digest = QCryptographicHash::hash(font, QCryptographicHash::Sha256).toHex().left(8);
  const QString style = raw.weight() >= QFont::Bold ? QStringLiteral("Bold") : QStringLiteral("Regular");
  *family = QStringLiteral("Quorvi PDF %1 %2").arg(raw.familyName(), QString::fromLatin1(digest));
  QString plain = raw.familyName();
  // Keeps the PostScript name to plain letters and digits: "Noto Sans Arabic" becomes
  // "NotoSansArabic" before the style and the hash are added.
  plain.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
  const QString postscript = QStringLiteral("%1-%2-QuorviPDF%3").arg(plain, style, QString::fromLatin1(digest));
  QList<TableRecord> out;
  for (const TableRecord& t : *tables) {
    if (t.tag == "DSIG") continue;  // a signature of the original file only
    if (t.tag == "cmap") out.append({t.tag, writeCmap(*map)});
    else if (t.tag == "name") out.append({t.tag, writeName(*family, style, postscript)});
    else out.append(t);
  }
  return writeFont(out);
}

// One registration per distinct font file for the process.
QString registerOnce(const QByteArray& bytes, QString* error) {
  static QMutex mutex;
  static QHash<QByteArray, QString> families;
  const QByteArray key = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
  // Held through the registration, so two threads with the same bytes cannot both register them.
  QMutexLocker lock(&mutex);
  if (auto it = families.constFind(key); it != families.constEnd()) return *it;
  const int id = QFontDatabase::addApplicationFontFromData(bytes);
  const QStringList names = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
  // A failure is reported but not stored, so a later call with the same bytes tries again.
  if (names.isEmpty()) {
    *error = QStringLiteral("the font data could not be loaded");
    return {};
  }
  families.insert(key, names.first());
  return names.first();
}

struct Forms {
  // Zero means that the letter has no such form; presentationForms() then writes the letter
  // itself.
  char32_t isolated = 0, final = 0, initial = 0, medial = 0;
};

// The contextual forms of each letter and the lam-alef ligatures (isolated,
// final), from the compatibility decompositions of Presentation Forms-B.
struct PresentationTable {
  QHash<char32_t, Forms> forms;
  QHash<char32_t, std::pair<char32_t, char32_t>> lamAlef;
};

const PresentationTable& presentationTable() {
  // Built on first use and shared from then on; the initialisation of a local static is
  // thread-safe and the table is const.
  static const PresentationTable table = [] {
    PresentationTable t;
    // Runs over the block and turns Qt's decomposition data around, from form to letter into
    // letter to form. Unassigned code points have no decomposition and fall through both branches.
    for (char32_t uc = 0xFE70; uc <= 0xFEFC; ++uc) {
      const QString d = QChar::decomposition(uc);
      const QChar::Decomposition tag = QChar::decompositionTag(uc);
      const QList<uint> parts = d.toUcs4();
      if (parts.size() == 1) {
        // U+FE91 decomposes to U+0628 with the tag Initial, so it becomes the initial form of that
        // letter.
        Forms& f = t.forms[parts[0]];
        if (tag == QChar::Isolated) f.isolated = uc;
        else if (tag == QChar::Final) f.final = uc;
        else if (tag == QChar::Initial) f.initial = uc;
        else if (tag == QChar::Medial) f.medial = uc;
      } else if (parts.size() == 2 && parts[0] == 0x0644) {
        // U+FEFB decomposes to lam and U+0627 with the tag Isolated, so it is stored under U+0627
        // as the first of the pair.
        auto& lig = t.lamAlef[parts[1]];
        if (tag == QChar::Isolated) lig.first = uc;
        else if (tag == QChar::Final) lig.second = uc;
      }
    }
    // Harakat and other marks have isolated and medial forms of their own
    // that are not letters; keep only letters.
    for (auto it = t.forms.begin(); it != t.forms.end();) {
      if (QChar::joiningType(it.key()) == QChar::Joining_Transparent) it = t.forms.erase(it);
      else ++it;
    }
    return t;
  }();
  return table;
}

QFontMetricsF metricsFor(const QFont& font, const QPaintDevice* device) {
  // Metrics depend on the resolution, so text must be measured for the device it will be drawn on.
  // Without a device the default metrics apply.
  return device != nullptr ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

// Letter spacing is added by hand: a QFont's own spacing is dropped when
// the font is matched to a device of another resolution (a 72 dpi PDF).
// Spaced text is set one character (grapheme) at a time; right-to-left
// text is never spaced.
QStringList spacedClusters(const QString& text) {
  QStringList clusters;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  // toNextBoundary() returns -1 at the end, which stops the loop; empty text gives no clusters. A
  // letter and its combining accent stay in one cluster.
  while (finder.toNextBoundary() > 0) {
    clusters << text.mid(start, finder.position() - start);
    start = finder.position();
  }
  return clusters;
}

bool isSpaced(const QString& shaped, qreal letterSpacing) { return letterSpacing != 0 && !shaped.isRightToLeft(); }

qreal lineWidthFor(const QFont& font, const QPaintDevice* device, const QString& shaped, qreal letterSpacing) {
  const QFontMetricsF fm = metricsFor(font, device);
  if (!isSpaced(shaped, letterSpacing)) return fm.horizontalAdvance(shaped);
  qreal width = 0;
  // Spacing follows the last cluster too: advances of 5, 6 and 7 with a spacing of 1 give 21.
  // drawText() steps in the same way, so right-aligned text ends one spacing before the edge.
  for (const QString& cluster : spacedClusters(shaped)) width += fm.horizontalAdvance(cluster) + letterSpacing;
  return width;
}

}  // namespace

std::expected<ArabicPdfFont, QString> ArabicPdfFont::fromBytes(const QByteArray& bytes) {
  if (bytes.isEmpty()) return std::unexpected(QStringLiteral("no font data"));
  // A TrueType file starts with version 1.0 or "true"; OpenType CFF ("OTTO")
  // is refused, since the PDFs embed TrueType outlines.
  const QByteArray tag = bytes.left(4);
  if (tag != QByteArray("\x00\x01\x00\x00", 4) && tag != "true") {
    return std::unexpected(QStringLiteral("not a TrueType font"));
  }
  // The PDF copy of each font file is made once for the process.
  static QMutex mutex;
  static QHash<QByteArray, QByteArray> copies;
  const QByteArray key = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
  std::expected<QByteArray, QString> copy;
  {
    // Held while the copy is made, so a second thread with the same font waits and then finds it.
    // The block ends before registerOnce(), which takes a lock of its own.
    QMutexLocker lock(&mutex);
    if (auto it = copies.constFind(key); it != copies.constEnd()) {
      copy = *it;
    } else {
      const QRawFont original(bytes, 12);
      if (!original.isValid()) return std::unexpected(QStringLiteral("the font data could not be loaded"));
      QString copyFamily;
      copy = pdfCopyOf(bytes, original, &copyFamily);
      if (!copy) return std::unexpected(copy.error());
      copies.insert(key, *copy);
    }
  }
  QString error;
  const QString family = registerOnce(*copy, &error);
  if (family.isEmpty()) return std::unexpected(error);
  // The font database accepting the copy is not enough: raw() loads the same bytes as a QRawFont,
  // and a failure should show here instead of at the first drawing.
  if (!QRawFont(*copy, 12).isValid()) return std::unexpected(QStringLiteral("the font data could not be loaded"));
  return ArabicPdfFont(*copy, family, QCryptographicHash::hash(*copy, QCryptographicHash::Sha256));
}

const QRawFont& ArabicPdfFont::raw() const {
  // A QRawFont belongs to the thread that made it, so each thread loads its own face. The
  // reference returned points into the hash; use it before a call for another font on the same
  // thread can insert an entry and move it.
  static QThreadStorage<QHash<QByteArray, QRawFont>> perThread;
  QHash<QByteArray, QRawFont>& faces = perThread.localData();
  auto it = faces.find(key_);
  if (it == faces.end()) it = faces.insert(key_, QRawFont(bytes_, 12));
  return *it;
}

QString ArabicPdfFont::bundledFilePath(Weight weight) {
  const QString dir = AppFonts::fontDirectory();
  // An empty path means that no font directory was found, and bundled() turns it into an error.
  if (dir.isEmpty()) return {};
  return QDir(dir).filePath(weight == Weight::bold ? QStringLiteral("NotoSansArabic_700Bold.ttf")
                                                   : QStringLiteral("NotoSansArabic_400Regular.ttf"));
}

std::expected<ArabicPdfFont, QString> ArabicPdfFont::bundled(Weight weight) {
  const QString path = bundledFilePath(weight);
  if (path.isEmpty()) return std::unexpected(QStringLiteral("the bundled fonts were not found"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return std::unexpected(QStringLiteral("cannot read %1").arg(QDir::toNativeSeparators(path)));
  }
  return fromBytes(file.readAll());
}

QString ArabicPdfFont::fallbackFamily() {
  AppFonts::registerBundledFonts();
  return AppFonts::resolvedFamily(QString::fromUtf16(AppTheme::kLatinFamily));
}

QFont ArabicPdfFont::font(qreal pointSize) const {
  QFont f;
  // Characters that the copy lacks, such as Latin letters in an Arabic-only font, fall to the
  // second family.
  f.setFamilies({family_, fallbackFamily()});
  f.setPointSizeF(pointSize);
  // Weight and style are read from the face itself, so the request matches what was registered and
  // Qt has no reason to embolden or slant it.
  f.setWeight(static_cast<QFont::Weight>(raw().weight()));
  f.setStyle(raw().style());
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(true);
  return f;
}

bool ArabicPdfFont::hasGlyph(char32_t codePoint) const { return raw().supportsCharacter(codePoint); }

char32_t ArabicPdfFont::baseOfIsolatedForm(char32_t codePoint) {
  // Only isolated forms are turned back: U+FE8D gives U+0627, while its final form U+FE8E is
  // returned unchanged.
  for (const auto& [isolated, base] : kIsolatedForms) {
    if (isolated == codePoint) return base;
  }
  return codePoint;
}

QString ArabicPdfFont::presentationForms(const QString& text) const {
  // Picks for each letter the form that suits its neighbours and keeps the text in logical order.
  // For beh, yeh, teh the result is U+FE91, U+FEF4, U+FE96: initial, medial, final.
  const PresentationTable& table = presentationTable();
  // Code points, with isolated forms back to their letters.
  QList<char32_t> cps;
  for (char32_t c : text.toUcs4()) cps << baseOfIsolatedForm(c);

  const auto joining = [](char32_t c) { return QChar::joiningType(c); };
  const auto joinsLeftward = [&](char32_t c) {  // toward the following letter
    const QChar::JoiningType t = joining(c);
    return t == QChar::Joining_Dual || t == QChar::Joining_Causing || t == QChar::Joining_Left;
  };
  const auto acceptsFromRight = [&](char32_t c) {  // from the preceding letter
    const QChar::JoiningType t = joining(c);
    return t == QChar::Joining_Dual || t == QChar::Joining_Causing || t == QChar::Joining_Right;
  };
  const auto neighbour = [&](qsizetype from, int step) -> qsizetype {
    // Marks are transparent to joining, so the search steps over them: a vowel mark between two
    // letters does not part them. -1 means that no letter or other character is left on that side.
    for (qsizetype k = from + step; k >= 0 && k < cps.size(); k += step) {
      if (joining(cps[k]) != QChar::Joining_Transparent) return k;
    }
    return -1;
  };
  // Forms that the font has no glyph for are not used; the plain letter is written in their place.
  const auto usable = [&](char32_t form) { return form != 0 && raw().supportsCharacter(form); };

  QString out;
  out.reserve(text.size());
  const auto append = [&out](char32_t c) { out += QString::fromUcs4(&c, 1); };
  for (qsizetype i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    const auto it = table.forms.constFind(c);
    if (it == table.forms.constEnd()) {
      // Characters without contextual forms, such as Latin letters, digits, spaces and marks, are
      // copied as they are.
      append(c);
      continue;
    }
    const qsizetype prev = neighbour(i, -1);
    const qsizetype next = neighbour(i, +1);
    // A join needs consent from both sides. Alef accepts a join from the letter before but offers
    // none onward, so the letter after it starts afresh.
    const bool fromPrev = prev >= 0 && joinsLeftward(cps[prev]) && acceptsFromRight(c);
    bool toNext = next >= 0 && joinsLeftward(c) && acceptsFromRight(cps[next]);

    // Lam followed by an alef: one ligature, which joins only the letter before.
    if (c == 0x0644 && next >= 0) {
      const auto lig = table.lamAlef.constFind(cps[next]);
      if (lig != table.lamAlef.constEnd()) {
        // In seen, lam, alef, meem the seen joins the lam, so the final ligature U+FEFC is taken.
        // If the font lacks it, the code below shapes lam and alef as two letters.
        const char32_t form = fromPrev ? lig->second : lig->first;
        if (usable(form)) {
          append(form);
          for (qsizetype k = i + 1; k < next; ++k) append(cps[k]);  // marks on the lam
          // The loop's own step then moves past the alef. cps still holds it, so the next letter
          // looks back at an alef and does not join.
          i = next;
          continue;
        }
      }
    }
    const Forms& f = *it;
    char32_t form = 0;
    if (fromPrev && toNext) form = f.medial;
    else if (fromPrev) form = f.final;
    else if (toNext) form = f.initial;
    append(usable(form) ? form : c);  // standing alone: the letter itself
  }
  return out;
}

qreal ArabicPdfFont::advanceWidth(const QString& text, qreal pointSize, const QPaintDevice* device,
                                  qreal letterSpacing) const {
  return lineWidthFor(font(pointSize), device, presentationForms(text), letterSpacing);
}

QStringList ArabicPdfFont::wrapLines(const QString& text, qreal pointSize, qreal width, const QPaintDevice* device,
                                     qreal letterSpacing, int maxLines) const {
  // Fills each line with as many words as fit. The lines returned hold the original text, not the
  // forms, because drawText() shapes what it is given. Runs of spaces shrink to one, and an empty
  // paragraph gives an empty line.
  const QFont f = font(pointSize);
  const auto widthOf = [&](const QString& s) { return lineWidthFor(f, device, presentationForms(s), letterSpacing); };
  QStringList lines;
  // A limit of zero or less means no limit. Once it is reached, the remaining text is dropped
  // without a mark.
  const auto full = [&] { return maxLines > 0 && lines.size() >= maxLines; };
  for (const QString& paragraph : text.split(u'\n')) {
    const QStringList words = paragraph.split(u' ', Qt::SkipEmptyParts);
    QString line;
    for (const QString& word : words) {
      const QString candidate = line.isEmpty() ? word : line + u' ' + word;
      // The first word is taken whatever its width, so a word wider than the line stands alone and
      // is not broken. With a width of 100, words of 40 and 50 and a blank of 5 fit at 95; a
      // further word of 30 opens a new line.
      if (line.isEmpty() || widthOf(candidate) <= width) {
        line = candidate;
        continue;
      }
      lines << line;
      if (full()) return lines;
      line = word;
    }
    lines << line;
    if (full()) return lines;
  }
  return lines;
}

qreal ArabicPdfFont::ascent(qreal pointSize, const QPaintDevice* device) const {
  return metricsFor(font(pointSize), device).ascent();
}

qreal ArabicPdfFont::descent(qreal pointSize, const QPaintDevice* device) const {
  return metricsFor(font(pointSize), device).descent();
}

qreal ArabicPdfFont::lineSpacing(qreal pointSize, const QPaintDevice* device) const {
  return metricsFor(font(pointSize), device).lineSpacing();
}

void ArabicPdfFont::drawText(QPainter& painter, const QRectF& box, const QString& text, qreal pointSize,
                             Qt::Alignment alignment, std::optional<Qt::LayoutDirection> direction,
                             qreal letterSpacing) const {
  const QFont f = font(pointSize);
  // Without a given direction the original text decides, as QString judges it.
  const Qt::LayoutDirection dir = direction.value_or(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  const QString shaped = presentationForms(text);
  // Place the line by its advance width, so its end meets the box exactly.
  const qreal width = lineWidthFor(f, painter.device(), shaped, letterSpacing);
  // A plain side is logical, as in a painter: left is the start of `dir`.
  const Qt::Alignment h = visualAlignment(dir, alignment) & Qt::AlignHorizontal_Mask;
  qreal x = box.left();
  if (h & Qt::AlignRight) x = box.right() - width;
  else if (h & Qt::AlignHCenter) x = box.center().x() - width / 2;

  const QFontMetricsF fm = metricsFor(f, painter.device());
  // y is the top of the line, not its baseline, because QTextLayout draws downward from the point
  // it is given. Without a vertical flag the text sits at the top.
  qreal y = box.top();
  if (alignment & Qt::AlignVCenter) y = box.center().y() - fm.height() / 2;
  else if (alignment & Qt::AlignBottom) y = box.bottom() - fm.height();

  // One layout per piece: the whole line, or each character of spaced text.
  const auto drawPiece = [&](const QString& piece, qreal at, qreal pieceWidth) {
    QTextLayout layout(piece, f, painter.device());
    QTextOption option;
    option.setTextDirection(dir);
    option.setWrapMode(QTextOption::NoWrap);
    // AlignAbsolute keeps Qt from swapping left and right in right-to-left text. The side was
    // settled above, and a second swap would shift the line.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(pieceWidth + 1);
    layout.endLayout();
    if (line.isValid()) layout.draw(&painter, QPointF(at, y));
  };
  painter.save();
  // The font set here is undone by restore(), so the caller's painter keeps its own.
  painter.setFont(f);
  if (isSpaced(shaped, letterSpacing)) {
    for (const QString& cluster : spacedClusters(shaped)) {
      const qreal advance = fm.horizontalAdvance(cluster);
      drawPiece(cluster, x, advance);
      // The same sum as in lineWidthFor(), which keeps the spaced characters within the width the
      // line was placed by.
      x += advance + letterSpacing;
    }
  } else {
    drawPiece(shaped, x, width);
  }
  painter.restore();
}

// Replaces only the name table and drops any signature; the glyphs and the character map stay as
// they are, unlike in pdfCopyOf(). Data that is not TrueType or is cut short gives an empty array.
QByteArray renamedTrueTypeFont(const QByteArray& bytes, const QString& family, const QString& style) {
  const QByteArray version = bytes.left(4);
  if (version != QByteArray("\x00\x01\x00\x00", 4) && version != "true") return {};
  auto tables = readTables(bytes);
  if (!tables) return {};
  QList<TableRecord> out;
  for (const TableRecord& t : *tables) {
    if (t.tag == "DSIG") continue;  // a signature of the original file only
    if (t.tag == "name") out.append({t.tag, writeName(family, style, family + u'-' + style)});
    else out.append(t);
  }
  return writeFont(out);
}

}  // namespace quorvi
