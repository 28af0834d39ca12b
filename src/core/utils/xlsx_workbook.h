#pragma once

#include <QString>
#include <QtGlobal>

#include <deque>
#include <expected>
#include <variant>
#include <vector>

namespace quorvi {

/// One cell of an exported sheet: a text or a whole number. Texts are
/// always stored as texts (a leading "=" never becomes a formula).
struct XlsxCell {
  std::variant<QString, qint64> value;

  [[nodiscard]] static XlsxCell text(QString text) { return {std::move(text)}; }
  [[nodiscard]] static XlsxCell integer(qint64 number) { return {number}; }
  friend bool operator==(const XlsxCell&, const XlsxCell&) = default;
};

using XlsxRow = std::vector<XlsxCell>;

/// One named sheet, filled row by row from the top.
struct XlsxSheet {
  QString name;
  /// Column A on the right, as Arabic readers expect.
  bool rightToLeft = false;
  std::vector<XlsxRow> rows;

  /// Adds `row` after the last used row.
  void appendRow(XlsxRow row) { rows.push_back(std::move(row)); }
};

/// A small workbook for the exports: named sheets of text and integer cells,
/// optionally right to left, one of them opened first. Kept in memory and
/// written in one go by save().
class XlsxWorkbook final {
public:
  /// Adds a sheet and answers it (the reference stays valid while the
  /// workbook lives); the first sheet is the default one until
  /// setDefaultSheet() says otherwise.
  XlsxSheet& addSheet(const QString& name, bool rightToLeft = false);
  /// The sheet that opens first (an index into sheets()).
  void setDefaultSheet(int index) { defaultSheet_ = index; }

  [[nodiscard]] const std::deque<XlsxSheet>& sheets() const { return sheets_; }
  [[nodiscard]] int defaultSheet() const { return defaultSheet_; }

  /// Writes the workbook to `path`; the error text names what failed (an
  /// invalid sheet name, a text too long for a cell, the file).
  [[nodiscard]] std::expected<void, QString> save(const QString& path) const;

private:
  std::deque<XlsxSheet> sheets_;
  int defaultSheet_ = 0;
};

}  // namespace quorvi
