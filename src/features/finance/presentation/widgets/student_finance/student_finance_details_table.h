#pragma once

#include "features/finance/presentation/widgets/student_finance/finance_detail_item.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace quorvi {

/// The statement of the selected month: a heading, then one row per due in
/// statement order (or an empty card). Tapping a row runs the action with
/// its item.
class StudentFinanceDetailsTable final : public QWidget {
  Q_OBJECT
public:
  using OnTap = std::function<void(const FinanceDetailItem& item)>;

  StudentFinanceDetailsTable(std::vector<FinanceDetailItem> items, OnTap onTap, QWidget* parent = nullptr);
  /// `groupNames`: the teacher's groups by id; a due issued by a group
  /// names that group.
  StudentFinanceDetailsTable(std::vector<FinanceDetailItem> items, OnTap onTap, QHash<QString, QString> groupNames,
                             QWidget* parent = nullptr);

  void setItems(std::vector<FinanceDetailItem> items);
  /// As the constructor's `groupNames`.
  void setGroupNames(QHash<QString, QString> groupNames);
  /// The items as shown, in statement order.
  [[nodiscard]] const std::vector<FinanceDetailItem>& items() const { return items_; }

  /// Open dues first, then oldest first (due date, else creation time);
  /// ties keep the given order.
  [[nodiscard]] static std::vector<FinanceDetailItem> statementOrder(const std::vector<FinanceDetailItem>& items);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  std::vector<FinanceDetailItem> items_;
  QHash<QString, QString> groupNames_;
  OnTap onTap_;
  QVBoxLayout* layout_ = nullptr;
};

}  // namespace quorvi
