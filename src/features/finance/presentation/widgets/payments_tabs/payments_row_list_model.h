#pragma once

#include <QAbstractListModel>

#include <utility>
#include <vector>

namespace quorvi {

/// A list model over a vector of value rows; subclasses say what a row shows.
template <class Row>
class PaymentsRowListModel : public QAbstractListModel {
public:
  using QAbstractListModel::QAbstractListModel;

  /// Replaces every row in one reset.
  void setRows(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  [[nodiscard]] const std::vector<Row>& rows() const { return rows_; }
  [[nodiscard]] const Row& at(int row) const { return rows_.at(std::size_t(row)); }

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    return rowData(rows_[std::size_t(index.row())], role);
  }

protected:
  [[nodiscard]] virtual QVariant rowData(const Row& row, int role) const = 0;

private:
  std::vector<Row> rows_;
};

}  // namespace quorvi
