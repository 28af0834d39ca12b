#pragma once

#include "features/groups/presentation/bloc/group_payments_view_cubit.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_payments_services.h"
#include "features/students/domain/student.h"

#include <QAbstractListModel>
#include <QDate>
#include <QFuture>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <vector>

namespace quorvi {

/// Item 0 is the header; then one item per payment row, or one empty-state
/// item when there is none.
class GroupPaymentsRowModel final : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { kindRole = Qt::UserRole + 1, nameRole, statusRole };
  enum class Kind { header, row, empty };

  using QAbstractListModel::QAbstractListModel;

  /// Replaces the rows in one reset; the header item stays first.
  void setRows(std::vector<GroupPaymentRow> rows, std::vector<const Student*> students, QString emptyMessage,
               bool emptyForSearch);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  [[nodiscard]] Kind kindAt(int item) const;
  [[nodiscard]] const std::vector<GroupPaymentRow>& rows() const { return rows_; }
  /// The row and student of item i (i >= 1).
  [[nodiscard]] const GroupPaymentRow& rowAt(int item) const { return rows_.at(std::size_t(item - 1)); }
  [[nodiscard]] const Student& studentAt(int item) const { return *students_.at(std::size_t(item - 1)); }
  [[nodiscard]] const QString& emptyMessage() const { return emptyMessage_; }
  [[nodiscard]] bool emptyForSearch() const { return emptyForSearch_; }

private:
  std::vector<GroupPaymentRow> rows_;
  std::vector<const Student*> students_;
  QString emptyMessage_;
  bool emptyForSearch_ = false;
};

/// The student list of the month: a lazily drawn list whose first item is
/// the header widget (summaries and filters) and scrolls away with it.
class GroupMonthPaymentsStudentList final : public QListView {
  Q_OBJECT
public:
  struct Inputs {
    QString groupId;
    QString groupName;
    std::vector<Student> students;
    std::vector<GroupFinanceSnapshot> snapshots;
    QString searchQuery;
    QString selectedFilter = QStringLiteral("all");
    QDate selectedMonth;
    std::function<QFuture<void>()> onRecorded;
    std::function<QFuture<bool>(QWidget*, const GroupPaymentAction&)> openPayment;
  };

  GroupMonthPaymentsStudentList(Inputs inputs, QWidget* header, QWidget* parent = nullptr);

  /// New inputs: the rows are built again and the model refilled.
  void update(Inputs inputs);

  [[nodiscard]] GroupPaymentsRowModel* rowModel() const { return model_; }
  [[nodiscard]] QWidget* header() const { return header_; }
  [[nodiscard]] const QDate& selectedMonth() const { return inputs_.selectedMonth; }
  /// Runs the pay action of item i (i >= 1), as a press on its button does.
  QFuture<void> record(int item);

  /// The text shown when there are no rows.
  [[nodiscard]] static QString emptyMessage(bool groupHasStudents, const QString& searchQuery);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void refill();

  Inputs inputs_;
  GroupPaymentsRowModel* model_ = nullptr;
  QPointer<QWidget> header_;
};

/// Draws the payment cards, the header's room and the empty-state view;
/// a press on a card's "Pay" button runs `onPay` with its item.
class GroupPaymentStudentCardDelegate final : public QStyledItemDelegate {
  Q_OBJECT
public:
  GroupPaymentStudentCardDelegate(GroupMonthPaymentsStudentList* list, std::function<void(int)> onPay);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  /// The header widget takes its item's whole width.
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

private:
  GroupMonthPaymentsStudentList* list_;
  std::function<void(int)> onPay_;
};

}  // namespace quorvi
