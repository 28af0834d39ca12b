/*
 * Collects sheets in memory and writes them through libxlsxwriter in a single pass. save() checks
 * the sheet list and the default index before it creates anything, then takes the sheets in order:
 * name check, column widths, cells. The first problem ends the pass with an error text, and the
 * smart pointer's deleter discards the unfinished workbook. On success the pointer gives up
 * ownership before the final close, so each path closes the workbook once.
 */
#include "core/utils/xlsx_workbook.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace quorvi {

namespace {

// Whole numbers are stored as doubles in XLSX; beyond 2^53 they would no
// longer read back exactly.
constexpr qint64 kXlsxExactIntegerLimit = qint64(1) << 53;

QString xlsxErrorText(lxw_error error) { return QString::fromUtf8(lxw_strerror(error)); }

// Closing a workbook writes it; one given up on is closed and its file
// removed, so a refused export leaves no half workbook behind.
struct XlsxWorkbookDiscarder {
  // The same path that was given to workbook_new, since the deleter can't ask the workbook for it.
  QString path;
  void operator()(lxw_workbook* workbook) const {
    if (!workbook) return;
    workbook_close(workbook);
    QFile::remove(path);
  }
};

// Row and column count from zero as in libxlsxwriter, while the messages count from one: a failure
// at row 0 is reported as row 1.
std::expected<void, QString> writeXlsxCell(lxw_worksheet* worksheet, const XlsxSheet& sheet, std::size_t row,
                                           std::size_t column, const XlsxCell& cell) {
  const auto r = static_cast<lxw_row_t>(row);
  const auto c = static_cast<lxw_col_t>(column);
  lxw_error error = LXW_NO_ERROR;
  if (const auto* text = std::get_if<QString>(&cell.value)) {
    // An empty text is an empty cell.
    if (text->isEmpty()) return {};
    const QByteArray utf8 = text->toUtf8();
    error = worksheet_write_string(worksheet, r, c, utf8.constData(), nullptr);
  } else {
    const qint64 number = std::get<qint64>(cell.value);
    // The limit itself still passes: 9007199254740992 is written, but 9007199254740993 would round
    // to its neighbour as a double and is refused instead.
    if (number > kXlsxExactIntegerLimit || number < -kXlsxExactIntegerLimit)
      return std::unexpected(QStringLiteral("The number in row %1 of sheet \"%2\" is too large for a workbook cell.")
                                 .arg(row + 1)
                                 .arg(sheet.name));
    error = worksheet_write_number(worksheet, r, c, static_cast<double>(number), nullptr);
  }
  if (error != LXW_NO_ERROR)
    return std::unexpected(QStringLiteral("Row %1 of sheet \"%2\" could not be written: %3")
                               .arg(row + 1)
                               .arg(sheet.name, xlsxErrorText(error)));
  return {};
}

// Each column as wide as its longest entry (within bounds), so dates and
// names are readable when the file opens.
void fitXlsxColumns(lxw_worksheet* worksheet, const XlsxSheet& sheet) {
  std::vector<qsizetype> widest;
  for (const XlsxRow& row : sheet.rows)
    for (std::size_t c = 0; c < row.size(); ++c) {
      // Rows may differ in length, so the list grows to the longest row met; a shorter row leaves
      // the later columns untouched.
      if (widest.size() <= c) widest.resize(c + 1, 0);
      // Counts characters of the text or of the printed number, sign included: -120 counts as 4.
      const qsizetype length = std::holds_alternative<QString>(row[c].value)
                                   ? std::get<QString>(row[c].value).size()
                                   : QString::number(std::get<qint64>(row[c].value)).size();
      widest[c] = std::max(widest[c], length);
    }
  for (std::size_t c = 0; c < widest.size(); ++c) {
    // Two extra characters serve as padding. A longest entry of 3 gives 5, raised to 8; 10 gives
    // 12; 100 gives 102, cut to 60.
    const double width = std::clamp(static_cast<double>(widest[c]) + 2.0, 8.0, 60.0);
    worksheet_set_column(worksheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr);
  }
}

}  // namespace

XlsxSheet& XlsxWorkbook::addSheet(const QString& name, bool rightToLeft) {
  // A deque's push_back leaves references to earlier sheets valid, which a vector's would not when
  // it reallocates.
  sheets_.push_back(XlsxSheet{.name = name, .rightToLeft = rightToLeft, .rows = {}});
  return sheets_.back();
}

std::expected<void, QString> XlsxWorkbook::save(const QString& path) const {
  if (sheets_.empty()) return std::unexpected(QStringLiteral("A workbook needs at least one sheet."));
  // setDefaultSheet() accepts any index, so the range is checked here, before the index is used to
  // pick the sheet to activate.
  if (defaultSheet_ < 0 || defaultSheet_ >= static_cast<int>(sheets_.size()))
    return std::unexpected(QStringLiteral("The default sheet is not one of the workbook's sheets."));

  const QByteArray file = path.toUtf8();
  std::unique_ptr<lxw_workbook, XlsxWorkbookDiscarder> workbook(workbook_new(file.constData()),
                                                              XlsxWorkbookDiscarder{path});
  if (!workbook) return std::unexpected(QStringLiteral("The workbook could not be created."));

  std::vector<lxw_worksheet*> worksheets;
  for (const XlsxSheet& sheet : sheets_) {
    const QByteArray name = sheet.name.toUtf8();
    // Checked against the sheets already added, so a duplicate name is refused as well as one that
    // is too long or has forbidden characters. Checking first also yields a reason, where a failed
    // add gives just a null pointer.
    if (const lxw_error invalid = workbook_validate_sheet_name(workbook.get(), name.constData());
        invalid != LXW_NO_ERROR)
      return std::unexpected(QStringLiteral("The sheet name \"%1\" is not allowed: %2").arg(sheet.name, xlsxErrorText(invalid)));
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook.get(), name.constData());
    if (!worksheet) return std::unexpected(QStringLiteral("The sheet \"%1\" could not be added.").arg(sheet.name));
    if (sheet.rightToLeft) worksheet_right_to_left(worksheet);
    fitXlsxColumns(worksheet, sheet);
    for (std::size_t r = 0; r < sheet.rows.size(); ++r)
      for (std::size_t c = 0; c < sheet.rows[r].size(); ++c)
        if (auto written = writeXlsxCell(worksheet, sheet, r, c, sheet.rows[r][c]); !written) return written;
    worksheets.push_back(worksheet);
  }
  // The worksheets were gathered in the order of sheets_, so the default index fits both lists.
  worksheet_activate(worksheets[static_cast<std::size_t>(defaultSheet_)]);

  // workbook_close frees the workbook even when it fails, so ownership is released first;
  // otherwise the deleter would close it a second time. The file is assembled during this call,
  // which is why an unwritable path shows up here and not at creation.
  const lxw_error closed = workbook_close(workbook.release());
  if (closed != LXW_NO_ERROR)
    return std::unexpected(QStringLiteral("The workbook could not be written to %1: %2").arg(path, xlsxErrorText(closed)));
  return {};
}

}  // namespace quorvi
