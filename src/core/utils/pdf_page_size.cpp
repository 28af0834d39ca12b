/*
 * Rewrites the bytes of a PDF: it collects an edit for each MediaBox, checks the cross-reference
 * table, copies the input with the edits put in, and then writes the table again with shifted
 * offsets. Any failed check ends in an error and no bytes, so exact() falls back to the untouched
 * input. A table whose trailer has /Prev is refused, so this step has to run before PdfTextLayer,
 * which appends such a trailer when it changes a map.
 */
#include "core/utils/pdf_page_size.h"

#include <QDebug>

#include <cmath>
#include <optional>
#include <vector>

namespace quorvi {

namespace {

bool pdfSizeIsSpace(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

// Skips blanks, then reads one number and leaves `at` behind it, so calls in a row read a list
// such as 0 0 842 595.
std::optional<double> pdfSizeReadNumber(const QByteArray& pdf, qsizetype& at) {
  while (at < pdf.size() && pdfSizeIsSpace(pdf[at])) ++at;
  const qsizetype start = at;
  while (at < pdf.size() && (pdf[at] == '-' || pdf[at] == '.' || (pdf[at] >= '0' && pdf[at] <= '9'))) ++at;
  if (at == start) return std::nullopt;
  bool ok = false;
  const double value = pdf.mid(start, at - start).toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

QByteArray pdfSizeNumber(double value) {
  // Three decimals are written first, so the zeros cut off are always decimals: 841.890 becomes
  // 841.89 and 100.000 becomes 100, not 1.
  QByteArray text = QByteArray::number(value, 'f', 3);
  while (text.endsWith('0')) text.chop(1);
  if (text.endsWith('.')) text.chop(1);
  return text;
}

// Edits are gathered front to back and do not overlap; the copying in withMediaBox() relies on
// that order.
struct PdfSizeEdit {
  qsizetype at;      // where the replaced text starts in the input
  qsizetype length;  // its length there
  QByteArray text;   // what stands there now
};

}  // namespace

std::expected<QByteArray, QString> PdfPageSize::withMediaBox(const QByteArray& pdf, QSizeF points) {
  static const QByteArray key = QByteArrayLiteral("/MediaBox");
  std::vector<PdfSizeEdit> edits;
  for (qsizetype found = pdf.indexOf(key); found >= 0; found = pdf.indexOf(key, found + key.size())) {
    qsizetype at = found + key.size();
    while (at < pdf.size() && pdfSizeIsSpace(pdf[at])) ++at;
    if (at >= pdf.size() || pdf[at] != '[') return std::unexpected(QStringLiteral("a MediaBox is not an array"));
    ++at;
    double box[4];
    for (double& v : box) {
      const auto number = pdfSizeReadNumber(pdf, at);
      if (!number) return std::unexpected(QStringLiteral("a MediaBox cannot be read"));
      v = *number;
    }
    while (at < pdf.size() && pdfSizeIsSpace(pdf[at])) ++at;
    if (at >= pdf.size() || pdf[at] != ']') return std::unexpected(QStringLiteral("a MediaBox is not closed"));
    const double w = box[2] - box[0];
    const double h = box[3] - box[1];
    // Each page keeps its own orientation.
    QSizeF exact = points;
    // For points of 841.89 x 595.276, a page of 595 x 842 is compared with 595.276 x 841.89. A
    // square page has no orientation and takes the points as given.
    if ((w > h) != (points.width() > points.height()) && w != h) exact.transpose();
    if (std::abs(w - exact.width()) > 1 || std::abs(h - exact.height()) > 1)
      return std::unexpected(QStringLiteral("a page is %1 x %2 pt, not about %3 x %4")
                                 .arg(w)
                                 .arg(h)
                                 .arg(exact.width())
                                 .arg(exact.height()));
    // The lower left corner stays; the upper right one is moved to give the exact size.
    edits.push_back({found, at + 1 - found,
                     key + " [" + pdfSizeNumber(box[0]) + ' ' + pdfSizeNumber(box[1]) + ' ' +
                         pdfSizeNumber(box[0] + exact.width()) + ' ' + pdfSizeNumber(box[1] + exact.height()) + ']'});
  }
  if (edits.empty()) return std::unexpected(QStringLiteral("no MediaBox"));

  const qsizetype startxref = pdf.lastIndexOf("startxref");
  if (startxref < 0) return std::unexpected(QStringLiteral("no startxref"));
  qsizetype at = startxref + 9;
  const auto xrefAt = pdfSizeReadNumber(pdf, at);
  if (!xrefAt) return std::unexpected(QStringLiteral("no cross-reference offset"));
  const qsizetype xref = qsizetype(*xrefAt);
  if (xref < 0 || xref >= pdf.size() || pdf.mid(xref, 4) != "xref")
    return std::unexpected(QStringLiteral("no cross-reference table"));
  if (pdf.indexOf("/Prev", xref) >= 0) return std::unexpected(QStringLiteral("the file was updated before"));
  // Edits are put in only while copying the bytes before the table, so each one has to lie there.
  for (const PdfSizeEdit& e : edits) {
    if (e.at > xref) return std::unexpected(QStringLiteral("a MediaBox after the cross-reference table"));
  }
  // How far a byte of the input moves.
  const auto moved = [&](qsizetype offset) {
    // [0 0 842 595] becoming [0 0 841.89 595.276] adds 7 bytes, so what follows moves by 7 for
    // each such page before it.
    qsizetype shift = 0;
    for (const PdfSizeEdit& e : edits) {
      if (e.at < offset) shift += e.text.size() - e.length;
    }
    return offset + shift;
  };

  QByteArray out;
  out.reserve(pdf.size() + qsizetype(edits.size()) * 16);
  qsizetype from = 0;
  for (const PdfSizeEdit& e : edits) {
    out += pdf.mid(from, e.at - from);
    out += e.text;
    from = e.at + e.length;
  }
  out += pdf.mid(from, xref - from);

  // The table: subsections "<first> <count>" of 20-byte entries up to the trailer.
  at = xref + 4;
  // Input up to this mark is already in the output; subsection headers are copied unchanged from
  // here.
  qsizetype copied = xref;
  while (true) {
    qsizetype probe = at;
    while (probe < pdf.size() && pdfSizeIsSpace(pdf[probe])) ++probe;
    if (pdf.mid(probe, 7) == "trailer") break;
    const auto first = pdfSizeReadNumber(pdf, at);
    const auto count = pdfSizeReadNumber(pdf, at);
    if (!first || !count || *count < 0) return std::unexpected(QStringLiteral("a cross-reference subsection cannot be read"));
    while (at < pdf.size() && pdfSizeIsSpace(pdf[at])) ++at;
    out += pdf.mid(copied, at - copied);
    for (qsizetype k = 0; k < qsizetype(*count); ++k) {
      QByteArray entry = pdf.mid(at, 20);
      if (entry.size() != 20) return std::unexpected(QStringLiteral("a cross-reference entry is cut short"));
      // An entry is a ten-digit offset, a five-digit generation and a type letter at index 17.
      // Free entries hold no byte offset, so they are copied as they are.
      if (entry[17] == 'n') {
        bool ok = false;
        const qsizetype offset = entry.left(10).toLongLong(&ok);
        if (!ok) return std::unexpected(QStringLiteral("a cross-reference entry cannot be read"));
        // Padding to ten digits keeps the entry at 20 bytes.
        entry.replace(0, 10, QByteArray::number(moved(offset)).rightJustified(10, '0'));
      }
      out += entry;
      at += 20;
    }
    copied = at;
  }
  const QByteArray tail = pdf.mid(copied, startxref - copied);
  out += tail;
  out += "startxref\n" + QByteArray::number(moved(xref)) + "\n%%EOF\n";
  return out;
}

QByteArray PdfPageSize::exact(const QByteArray& pdf, QSizeF points) {
  auto sized = withMediaBox(pdf, points);
  if (sized) return std::move(*sized);
  qWarning().noquote() << "[PdfPageSize] page size left as written:" << sized.error();
  return pdf;
}

}  // namespace quorvi
