/*
 * Opens the package with libzip, loads each needed part into memory through xlsxEntry and walks it
 * with QXmlStreamReader. readXlsx takes the shared strings first, because text cells hold only an
 * index into them, then the sheet names in workbook order, then the cells of each sheet. The
 * result is plain data that stays valid after the archive is closed, and rows turns a sheet's
 * cells into a grid for comparison.
 */
#pragma once

// Reads a written workbook back for the export tests: its sheets and the
// cells of each, straight from the package's XML.
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

#include <zip.h>

#include <optional>
#include <vector>

namespace quorvi::testing {

/// One cell as stored: a number cell keeps its digits, a text cell its text.
struct XlsxReadCell {
  bool isNumber = false;
  QString value;
  friend bool operator==(const XlsxReadCell&, const XlsxReadCell&) = default;
};

struct XlsxReadSheet {
  QString name;
  bool rightToLeft = false;
  /// By reference ("A1", "D2").
  QHash<QString, XlsxReadCell> cells;
  /// Rows of cell values (numbers as digits), empty cells as "", up to
  /// `columns` columns.
  [[nodiscard]] std::vector<QStringList> rows(int columns) const {
    // The hash has no order, so every key is visited to find the last row; "D12" without its
    // letters gives 12.
    int last = 0;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
      QString digits = it.key();
      digits.remove(QRegularExpression(QStringLiteral("[A-Z]")));
      last = std::max(last, digits.toInt());
    }
    std::vector<QStringList> out;
    for (int r = 1; r <= last; ++r) {
      QStringList row;
      // The column letter is counted up from "A", so columns must not exceed 26. A reference that
      // is not in the hash yields a default cell, whose value is the empty string.
      for (int c = 0; c < columns; ++c) row << cells.value(QString(QChar(u'A' + c)) + QString::number(r)).value;
      out.push_back(row);
    }
    return out;
  }
};

struct XlsxReadBook {
  std::vector<XlsxReadSheet> sheets;
  /// The sheet that opens first.
  int activeSheet = 0;
};

// Gives the unpacked bytes of one entry, or none when it is absent, cannot be opened or yields
// fewer bytes than its recorded size. The archive stays open and remains the caller's to close.
[[nodiscard]] inline std::optional<QByteArray> xlsxEntry(zip_t* archive, const char* name) {
  zip_stat_t stat;
  if (zip_stat(archive, name, 0, &stat) != 0) return std::nullopt;
  zip_file_t* file = zip_fopen(archive, name, 0);
  if (!file) return std::nullopt;
  QByteArray bytes(static_cast<qsizetype>(stat.size), '\0');
  const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
  // Closed before the length check, so a short read releases the entry too.
  zip_fclose(file);
  if (read != static_cast<zip_int64_t>(stat.size)) return std::nullopt;
  return bytes;
}

/// The workbook at `path`, or none when it is not a readable XLSX package.
[[nodiscard]] inline std::optional<XlsxReadBook> readXlsx(const QString& path) {
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  if (!archive) return std::nullopt;
  XlsxReadBook book;
  QStringList shared;
  // The part may be absent, for instance in a workbook without text, and the list then stays
  // empty.
  if (const auto strings = xlsxEntry(archive, "xl/sharedStrings.xml")) {
    QXmlStreamReader xml(*strings);
    while (!xml.atEnd()) {
      // The order of reading matters, since a cell names its text by position in this list.
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"t") shared << xml.readElementText();
    }
  }
  const auto workbook = xlsxEntry(archive, "xl/workbook.xml");
  if (!workbook) {
    // The archive has to be closed on this early return as well as at the end.
    zip_close(archive);
    return std::nullopt;
  }
  QXmlStreamReader wb(*workbook);
  while (!wb.atEnd()) {
    if (wb.readNext() != QXmlStreamReader::StartElement) continue;
    if (wb.name() == u"workbookView" && wb.attributes().hasAttribute(QLatin1StringView("activeTab")))
      book.activeSheet = wb.attributes().value(QLatin1StringView("activeTab")).toInt();
    if (wb.name() == u"sheet") book.sheets.push_back({wb.attributes().value(QLatin1StringView("name")).toString(), false, {}});
  }
  for (std::size_t i = 0; i < book.sheets.size(); ++i) {
    // Part names count from one, so the sheet at index 0 is read from sheet1.xml.
    const QByteArray entry = "xl/worksheets/sheet" + QByteArray::number(static_cast<qsizetype>(i + 1)) + ".xml";
    const auto sheetXml = xlsxEntry(archive, entry.constData());
    // A sheet whose part cannot be read keeps its name and has no cells.
    if (!sheetXml) continue;
    QXmlStreamReader xml(*sheetXml);
    QString ref;
    QString type;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == u"sheetView") book.sheets[i].rightToLeft = xml.attributes().value(QLatin1StringView("rightToLeft")) == u"1";
      if (xml.name() == u"c") {
        // Reference and type are attributes of the cell, while its value is a nested element that
        // arrives later, so both are held until then.
        ref = xml.attributes().value(QLatin1StringView("r")).toString();
        type = xml.attributes().value(QLatin1StringView("t")).toString();
      }
      if (xml.name() == u"v") {
        const QString v = xml.readElementText();
        // For type "s" the value is an index: a cell A1 holding 2 gets the third shared string.
        // Other types keep the stored text and are marked as numbers.
        book.sheets[i].cells.insert(ref, type == u"s" ? XlsxReadCell{false, shared.value(v.toInt())}
                                                      : XlsxReadCell{true, v});
      }
    }
  }
  zip_close(archive);
  return book;
}

}  // namespace quorvi::testing
