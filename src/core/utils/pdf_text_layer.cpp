/*
 * Makes the ToUnicode maps of a PDF name plain letters instead of Arabic presentation forms.
 * withLogicalLetters() finds the maps through the cross-reference table, passes each through
 * logicalCMap(), and appends the changed ones as an incremental update, so the original bytes stay
 * in place at the front. A map is read into one table of glyph codes and, if its text changes,
 * written out again as bfchar blocks. A structure or map that cannot be read gives an error
 * instead of a partial result; finished() and finishFile() log that error and leave the document
 * as it was.
 */
#include "core/utils/pdf_text_layer.h"

#include "core/utils/log.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace quorvi {

namespace {

// The two blocks of Arabic presentation forms; the second stops at 0xFEFE because U+FEFF is the
// byte order mark.
bool pdfTextIsArabicPresentationForm(char32_t c) {
  return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE);
}

// ---- ToUnicode CMaps ---------------------------------------------------------

struct PdfCMapEntries {
  // Source code (a glyph's CID) to the UTF-16 text it stands for.
  QMap<quint32, QString> text;
  // Hex digits in a source code, taken from the entry read last; the codes are padded to it when
  // written back.
  int sourceDigits = 4;
};

// Reads big-endian UTF-16: 06440627 gives U+0644 and U+0627. A last byte without a partner is
// dropped.
QString pdfTextFromHex(QByteArrayView hex) {
  const QByteArray bytes = QByteArray::fromHex(hex.toByteArray());
  QString out;
  for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) out += QChar(char16_t((uchar(bytes[i]) << 8) | uchar(bytes[i + 1])));
  return out;
}

QByteArray pdfTextToHex(const QString& text) {
  QByteArray out;
  // Four digits for each UTF-16 unit, so U+0627 is written 0627 and can be read back by
  // pdfTextFromHex().
  for (const QChar c : text) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
  return out;
}

// The tokens of one bfchar or bfrange block: hex strings (without their
// brackets) and the array brackets.
std::optional<QList<QByteArrayView>> pdfCMapTokens(QByteArrayView block) {
  QList<QByteArrayView> tokens;
  qsizetype i = 0;
  while (i < block.size()) {
    const char c = block[i];
    if (c == '<') {
      const qsizetype end = block.indexOf('>', i);
      if (end < 0) return std::nullopt;
      // The tokens are views into the block, so the CMap bytes have to outlive the list.
      tokens << block.sliced(i + 1, end - i - 1);
      i = end + 1;
    } else if (c == '[' || c == ']') {
      tokens << block.sliced(i, 1);
      ++i;
    } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      ++i;
    } else {
      // Anything else, such as a name or a comment, fails the whole block instead of being
      // skipped.
      return std::nullopt;
    }
  }
  return tokens;
}

// Takes the tokens in pairs of code and text; a code listed again replaces its earlier text.
bool pdfCMapReadChars(QByteArrayView block, PdfCMapEntries& into) {
  const auto tokens = pdfCMapTokens(block);
  if (!tokens || tokens->size() % 2 != 0) return false;
  for (qsizetype i = 0; i < tokens->size(); i += 2) {
    bool ok = false;
    const quint32 code = (*tokens)[i].toByteArray().toUInt(&ok, 16);
    if (!ok) return false;
    into.sourceDigits = int((*tokens)[i].size());
    into.text.insert(code, pdfTextFromHex((*tokens)[i + 1]));
  }
  return true;
}

// Each range is a low code, a high code and either an array with one text per code or a single
// text to count up from.
bool pdfCMapReadRanges(QByteArrayView block, PdfCMapEntries& into) {
  const auto tokens = pdfCMapTokens(block);
  if (!tokens) return false;
  qsizetype i = 0;
  while (i < tokens->size()) {
    if (i + 2 >= tokens->size()) return false;
    bool okLow = false, okHigh = false;
    const quint32 low = (*tokens)[i].toByteArray().toUInt(&okLow, 16);
    const quint32 high = (*tokens)[i + 1].toByteArray().toUInt(&okHigh, 16);
    // The limit of 65536 codes keeps one damaged range from filling the map with billions of
    // entries.
    if (!okLow || !okHigh || high < low || high - low > 0xFFFF) return false;
    into.sourceDigits = int((*tokens)[i].size());
    i += 2;
    if ((*tokens)[i] == "[") {
      ++i;
      for (quint32 code = low; code <= high; ++code, ++i) {
        if (i >= tokens->size() || (*tokens)[i] == "]") return false;
        into.text.insert(code, pdfTextFromHex((*tokens)[i]));
      }
      // The array must close right after the text for the high code, so too many texts fail like
      // too few.
      if (i >= tokens->size() || (*tokens)[i] != "]") return false;
      ++i;
    } else {
      // One destination, its last code unit counting up over the range.
      const QString first = pdfTextFromHex((*tokens)[i]);
      if (first.isEmpty()) return false;
      for (quint32 code = low; code <= high; ++code) {
        QString text = first;
        // Low 0010, high 0012 and text 0041 give A, B and C. Only the last unit counts up; any
        // before it stay the same.
        text.back() = QChar(char16_t(text.back().unicode() + (code - low)));
        into.text.insert(code, text);
      }
      ++i;
    }
  }
  return true;
}

// Where the line "<count> begin<kind>" starts, given where its keyword starts.
qsizetype pdfCMapBlockLineStart(const QByteArray& cmap, qsizetype keyword) {
  // Steps back over blanks and digits, so for "12 beginbfchar" the result is the position of the 1
  // and the old count is replaced along with its block.
  qsizetype at = keyword;
  while (at > 0 && (cmap[at - 1] == ' ' || cmap[at - 1] == '\t')) --at;
  while (at > 0 && cmap[at - 1] >= '0' && cmap[at - 1] <= '9') --at;
  return at;
}

// The letters of one right-to-left glyph as a PDF reader expects them.
// Readers (poppler, pdf.js) take the glyphs in the order they are drawn,
// left to right, split a glyph that stands for several letters into that
// many pieces side by side, and reverse each right-to-left run piece by
// piece. So the letters of an Arabic ligature are named from its left end:
// lam-alef as alef, lam, which reads back as lam, alef.
QString pdfTextDrawnOrder(char32_t form, const QString& letters) {
  const auto cps = letters.toUcs4();
  if (cps.size() < 2) return letters;
  // The drawn form decides, not its letters: a left-to-right character that stands for several
  // letters keeps their order.
  const QChar::Direction d = QChar::direction(form);
  if (d != QChar::DirAL && d != QChar::DirR) return letters;
  QString out;
  // Reversed by code point, since turning UTF-16 units around would break surrogate pairs.
  for (auto it = cps.crbegin(); it != cps.crend(); ++it) out += QStringView(QChar::fromUcs4(char32_t(*it))).toString();
  return out;
}

// ---- The file's structure -------------------------------------------------------

struct PdfXrefEntry {
  qsizetype offset = 0;
  int generation = 0;
};

struct PdfStructure {
  // Keyed by object number; only entries in use are listed.
  QMap<int, PdfXrefEntry> objects;
  qsizetype xrefOffset = 0;
  QByteArray trailer;  // the trailer dictionary, "<<" to ">>"
};

// Takes digits only, without a sign, so the result is never negative.
std::optional<qsizetype> pdfReadInteger(const QByteArray& pdf, qsizetype& at) {
  while (at < pdf.size() && QByteArrayView(" \r\n\t").contains(pdf[at])) ++at;
  const qsizetype start = at;
  while (at < pdf.size() && pdf[at] >= '0' && pdf[at] <= '9') ++at;
  if (at == start) return std::nullopt;
  bool ok = false;
  const qsizetype value = pdf.mid(start, at - start).toLongLong(&ok);
  if (!ok) return std::nullopt;
  return value;
}

// Starts from the last startxref, so in a file updated before, only the newest table is read, and
// an object listed only in an older one counts as not listed.
std::expected<PdfStructure, QString> pdfReadStructure(const QByteArray& pdf) {
  const qsizetype startxref = pdf.lastIndexOf("startxref");
  if (startxref < 0) return std::unexpected(QStringLiteral("no startxref"));
  qsizetype at = startxref + 9;
  const auto xref = pdfReadInteger(pdf, at);
  if (!xref || *xref >= pdf.size() || pdf.mid(*xref, 4) != "xref")
    return std::unexpected(QStringLiteral("no cross-reference table"));
  PdfStructure out;
  out.xrefOffset = *xref;
  at = *xref + 4;
  // Subsections "<first> <count>" of 20-byte entries, up to the trailer.
  while (true) {
    qsizetype probe = at;
    while (probe < pdf.size() && QByteArrayView(" \r\n\t").contains(pdf[probe])) ++probe;
    if (pdf.mid(probe, 7) == "trailer") {
      at = probe + 7;
      break;
    }
    const auto first = pdfReadInteger(pdf, at);
    const auto count = pdfReadInteger(pdf, at);
    if (!first || !count) return std::unexpected(QStringLiteral("a cross-reference subsection cannot be read"));
    while (at < pdf.size() && QByteArrayView(" \r\n\t").contains(pdf[at])) ++at;
    for (qsizetype k = 0; k < *count; ++k) {
      const QByteArray entry = pdf.mid(at + 20 * k, 20);
      if (entry.size() != 20) return std::unexpected(QStringLiteral("a cross-reference entry is cut short"));
      if (entry[17] != 'n') continue;
      bool okOffset = false, okGeneration = false;
      const qsizetype offset = entry.left(10).toLongLong(&okOffset);
      const int generation = entry.mid(11, 5).toInt(&okGeneration);
      if (!okOffset || !okGeneration || offset >= pdf.size())
        return std::unexpected(QStringLiteral("a cross-reference entry cannot be read"));
      out.objects.insert(int(*first + k), {offset, generation});
    }
    at += 20 * *count;
  }
  const qsizetype open = pdf.indexOf("<<", at);
  // The last >> before startxref closes the outer dictionary, so nested ones stay inside.
  const qsizetype close = pdf.lastIndexOf(">>", startxref);
  if (open < 0 || close < open) return std::unexpected(QStringLiteral("no trailer dictionary"));
  out.trailer = pdf.mid(open, close + 2 - open);
  return out;
}

struct PdfStream {
  QByteArray dictionary;
  QByteArray data;
};

// The stream object `number`, when it is a plain (unfiltered) stream.
std::expected<PdfStream, QString> pdfReadStream(const QByteArray& pdf, const PdfStructure& structure, int number) {
  const auto entry = structure.objects.constFind(number);
  if (entry == structure.objects.constEnd()) return std::unexpected(QStringLiteral("object %1 is not listed").arg(number));
  // The listed offset must lead exactly to a header such as "7 0 obj"; this catches a table that
  // does not match the bytes.
  const QByteArray head = QByteArray::number(number) + ' ' + QByteArray::number(entry->generation) + " obj";
  if (pdf.mid(entry->offset, head.size()) != head) return std::unexpected(QStringLiteral("object %1 is not where listed").arg(number));
  const qsizetype open = pdf.indexOf("<<", entry->offset + head.size());
  const qsizetype streamKeyword = pdf.indexOf("stream", open);
  if (open < 0 || streamKeyword < 0) return std::unexpected(QStringLiteral("object %1 is not a stream").arg(number));
  const qsizetype close = pdf.lastIndexOf(">>", streamKeyword);
  if (close < open) return std::unexpected(QStringLiteral("object %1 is not a stream").arg(number));
  PdfStream out;
  out.dictionary = pdf.mid(open, close + 2 - open);
  if (out.dictionary.contains("/Filter")) return std::unexpected(QStringLiteral("object %1 is compressed").arg(number));
  static const QRegularExpression lengthPattern(QStringLiteral("/Length\\s+(\\d+)(\\s+(\\d+)\\s+R)?"));
  const auto length = lengthPattern.match(QString::fromLatin1(out.dictionary));
  // A second capture means "/Length 12 0 R", where 12 is an object number and not a size.
  if (!length.hasMatch() || length.capturedLength(2) > 0)
    return std::unexpected(QStringLiteral("object %1 has no direct length").arg(number));
  // The line break after the keyword is not part of the data and does not count towards /Length.
  qsizetype dataStart = streamKeyword + 6;
  if (pdf.mid(dataStart, 2) == "\r\n") dataStart += 2;
  else if (dataStart < pdf.size() && pdf[dataStart] == '\n') dataStart += 1;
  const qsizetype size = length.captured(1).toLongLong();
  if (dataStart + size > pdf.size()) return std::unexpected(QStringLiteral("object %1 is cut short").arg(number));
  out.data = pdf.mid(dataStart, size);
  return out;
}

}  // namespace

QString PdfTextLayer::logicalLetters(char32_t codePoint) {
  const QString self = QStringView(QChar::fromUcs4(codePoint)).toString();
  // The font's space glyph may be named by the tab that shares it.
  if (codePoint == U'\t') return QStringLiteral(" ");
  // Only presentation forms are decomposed, because NFKC would also change other characters, such
  // as a superscript 2 into a plain 2.
  if (!pdfTextIsArabicPresentationForm(codePoint)) return self;
  // U+FEFB, the lam-alef ligature, becomes U+0644 U+0627.
  QString letters = self.normalized(QString::NormalizationForm_KC);
  // The spacing forms of the marks decompose to a space and the mark.
  if (letters.size() > 1 && letters.front() == u' ') letters.remove(0, 1);
  return letters.isEmpty() ? self : letters;
}

// Merges the entries of all blocks, then puts new blocks in place of everything from the first
// block's count line to the last block's end keyword.
std::expected<QByteArray, QString> PdfTextLayer::logicalCMap(const QByteArray& cmap) {
  PdfCMapEntries entries;
  qsizetype firstBlock = -1;
  qsizetype afterLastBlock = -1;
  qsizetype at = 0;
  while (true) {
    const qsizetype chars = cmap.indexOf("beginbfchar", at);
    const qsizetype ranges = cmap.indexOf("beginbfrange", at);
    if (chars < 0 && ranges < 0) break;
    const bool isChars = chars >= 0 && (ranges < 0 || chars < ranges);
    const qsizetype begin = isChars ? chars : ranges;
    const QByteArray endKeyword = isChars ? "endbfchar" : "endbfrange";
    const qsizetype bodyStart = begin + (isChars ? 11 : 12);
    const qsizetype end = cmap.indexOf(endKeyword, bodyStart);
    if (end < 0) return std::unexpected(QStringLiteral("an unterminated CMap block"));
    if (firstBlock < 0) firstBlock = pdfCMapBlockLineStart(cmap, begin);
    const QByteArrayView body = QByteArrayView(cmap).sliced(bodyStart, end - bodyStart);
    if (!(isChars ? pdfCMapReadChars(body, entries) : pdfCMapReadRanges(body, entries)))
      return std::unexpected(QStringLiteral("a CMap block cannot be read"));
    at = end + endKeyword.size();
    afterLastBlock = at;
  }
  if (firstBlock < 0) return cmap;

  bool changed = false;
  for (auto it = entries.text.begin(); it != entries.text.end(); ++it) {
    QString letters;
    // Each code point is handled alone: a text of several ligatures keeps their order, and only
    // the letters within each are turned.
    for (const char32_t c : it->toUcs4()) letters += pdfTextDrawnOrder(c, logicalLetters(c));
    if (letters != *it) {
      *it = letters;
      changed = true;
    }
  }
  // Returning the input unchanged tells withLogicalLetters() that this map needs no new object.
  if (!changed) return cmap;

  // One bfchar block per hundred mappings, the most a block may hold.
  QByteArray out = cmap.left(firstBlock);
  const QList<quint32> codes = entries.text.keys();
  for (qsizetype start = 0; start < codes.size(); start += 100) {
    // 250 mappings give blocks of 100, 100 and 50.
    const qsizetype n = std::min<qsizetype>(100, codes.size() - start);
    out += QByteArray::number(n) + " beginbfchar\n";
    for (qsizetype k = start; k < start + n; ++k) {
      out += '<' + QByteArray::number(codes[k], 16).rightJustified(entries.sourceDigits, '0').toUpper() + "> <" +
             pdfTextToHex(entries.text.value(codes[k])) + ">\n";
    }
    out += "endbfchar\n";
  }
  qsizetype rest = afterLastBlock;
  while (rest < cmap.size() && (cmap[rest] == '\n' || cmap[rest] == '\r')) ++rest;
  out += cmap.mid(rest);
  return out;
}

std::expected<QByteArray, QString> PdfTextLayer::withLogicalLetters(const QByteArray& pdf) {
  const auto structure = pdfReadStructure(pdf);
  if (!structure) return std::unexpected(structure.error());

  // Latin-1 turns each byte into one character, so binary data in the file does not upset the
  // search.
  static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode\\s+(\\d+)\\s+(\\d+)\\s+R"));
  QList<int> maps;
  for (auto it = toUnicode.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
    const int number = it.next().captured(1).toInt();
    // Several fonts can share one map, which is then rewritten once.
    if (!maps.contains(number)) maps << number;
  }
  std::sort(maps.begin(), maps.end());

  QMap<int, QByteArray> replaced;
  for (const int number : maps) {
    const auto stream = pdfReadStream(pdf, *structure, number);
    if (!stream) return std::unexpected(stream.error());
    const auto cmap = logicalCMap(stream->data);
    if (!cmap) return std::unexpected(QStringLiteral("object %1: %2").arg(number).arg(cmap.error()));
    if (*cmap != stream->data) replaced.insert(number, *cmap);
  }
  if (replaced.isEmpty()) return pdf;

  // An incremental update: the new maps under their old numbers, a
  // cross-reference section for them and a trailer pointing back.
  QByteArray out = pdf;
  if (!out.endsWith('\n')) out += '\n';
  QMap<int, qsizetype> offsets;
  for (auto it = replaced.cbegin(); it != replaced.cend(); ++it) {
    // The offset is taken before the header is appended, as the table must point at the object
    // number.
    offsets.insert(it.key(), out.size());
    // The generation stays the same because the fonts' existing references name it.
    out += QByteArray::number(it.key()) + ' ' + QByteArray::number(structure->objects.value(it.key()).generation) +
           " obj\n<< /Length " + QByteArray::number(it->size()) + " >>\nstream\n" + *it + "\nendstream\nendobj\n";
  }
  const qsizetype xref = out.size();
  out += "xref\n";
  for (auto it = offsets.cbegin(); it != offsets.cend(); ++it) {
    // Ten digits, a blank, five digits and the four characters of the ending make the 20 bytes an
    // entry must have.
    out += QByteArray::number(it.key()) + " 1\n" + QByteArray::number(it.value()).rightJustified(10, '0') + ' ' +
           QByteArray::number(structure->objects.value(it.key()).generation).rightJustified(5, '0') + " n \n";
  }
  QByteArray trailer = structure->trailer;
  // The new /Prev points at the table just read, which keeps its own /Prev, so the chain to older
  // tables holds.
  static const QRegularExpression previous(QStringLiteral("/Prev\\s+\\d+"));
  trailer = QString::fromLatin1(trailer).remove(previous).toLatin1();
  trailer.insert(2, " /Prev " + QByteArray::number(structure->xrefOffset) + ' ');
  out += "trailer\n" + trailer + "\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return out;
}

std::expected<void, QString> PdfTextLayer::rewriteFile(const QString& path) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return std::unexpected(QStringLiteral("%1 cannot be read").arg(path));
  const QByteArray pdf = in.readAll();
  // Closed before the commit, as Windows does not replace a file that is still open.
  in.close();
  const auto rewritten = withLogicalLetters(pdf);
  if (!rewritten) return std::unexpected(rewritten.error());
  if (*rewritten == pdf) return {};
  // QSaveFile writes to a temporary file and swaps it in at commit(), so a failed write leaves the
  // old file whole.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(*rewritten) != rewritten->size() || !out.commit())
    return std::unexpected(QStringLiteral("%1 cannot be written").arg(path));
  return {};
}

QByteArray PdfTextLayer::finished(const QByteArray& pdf) {
  // Not const, so that the bytes can be moved out instead of copied.
  auto rewritten = withLogicalLetters(pdf);
  if (rewritten) return std::move(*rewritten);
  logEvent(u"PdfTextLayer", {{u"kept", QStringLiteral("as written")}, {u"reason", rewritten.error()}});
  return pdf;
}

void PdfTextLayer::finishFile(const QString& path) {
  if (auto rewritten = rewriteFile(path); !rewritten)
    logEvent(u"PdfTextLayer", {{u"kept", QStringLiteral("as written")}, {u"reason", rewritten.error()}});
}

}  // namespace quorvi
