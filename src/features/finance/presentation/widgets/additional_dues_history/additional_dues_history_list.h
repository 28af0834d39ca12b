#pragma once

#include <QAbstractListModel>

#include <functional>
#include <memory>
#include <vector>

class QListView;

namespace quorvi {

struct StudentAdditionalDueView;

/// The rows of the additional dues history: views into one read's items,
/// kept alive by the model.
class AdditionalDuesHistoryModel final : public QAbstractListModel {
  Q_OBJECT
public:
  using NameLookup = std::function<QString(const QString& studentId)>;

  explicit AdditionalDuesHistoryModel(NameLookup nameOf, QObject* parent = nullptr);

  /// Replaces every row in one reset.
  void setRows(std::shared_ptr<const std::vector<StudentAdditionalDueView>> owner,
               std::vector<const StudentAdditionalDueView*> rows);
  [[nodiscard]] const StudentAdditionalDueView& at(int row) const { return *rows_.at(std::size_t(row)); }
  [[nodiscard]] QString studentName(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;

private:
  NameLookup nameOf_;
  std::shared_ptr<const std::vector<StudentAdditionalDueView>> owner_;
  std::vector<const StudentAdditionalDueView*> rows_;
};

/// A list view drawing each row as a card: the student's name and the due's
/// name on the start side, the status badge over the original amount on the
/// end side. A click on a row calls `onOpen` with its index.
[[nodiscard]] QListView* makeAdditionalDuesHistoryList(AdditionalDuesHistoryModel* model,
                                                       std::function<void(int row)> onOpen, QWidget* parent);

}  // namespace quorvi
