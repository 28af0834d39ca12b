#pragma once

#include "features/groups/domain/student_group.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <vector>

namespace quorvi {

class SwipeActionPane;

/// The groups to show, one row each, in the order given.
class GroupsListModel final : public QAbstractListModel {
  Q_OBJECT
public:
  static constexpr int kGroupRole = Qt::UserRole + 1;

  using QAbstractListModel::QAbstractListModel;

  void setGroups(std::vector<StudentGroup> groups);
  [[nodiscard]] const std::vector<StudentGroup>& groups() const { return groups_; }
  [[nodiscard]] const StudentGroup* groupAt(int row) const;

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
  std::vector<StudentGroup> groups_;
};

/// Paints a row as a group card; the card's size follows the view's width.
class GroupCardDelegate final : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit GroupCardDelegate(QListView* view);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  /// The card inside a row's rectangle (the rest is the gap to the next).
  [[nodiscard]] QRect cardRect(const QRect& itemRect) const;

private:
  QListView* view_;
};

/// The group cards as a view over a model: 380-wide cards in wrapping rows
/// from 650 wide, one full-width card per row below. It does not scroll:
/// its height is that of all its rows, and the page around it scrolls.
/// A tap opens the group, a sideways drag (or a right click) opens the
/// card's edit and delete pane, the cover button opens its WhatsApp group.
class GroupsList final : public QListView {
  Q_OBJECT
public:
  struct Actions {
    std::function<void(const StudentGroup&)> open;
    std::function<void(const StudentGroup&)> edit;
    std::function<void(const StudentGroup&)> remove;
    std::function<void(const QString& link)> openWhatsApp;
  };

  static constexpr int kWrapWidth = 650;
  static constexpr int kGap = 16;

  explicit GroupsList(Actions actions, QWidget* parent = nullptr);

  void setGroups(std::vector<StudentGroup> groups);
  [[nodiscard]] GroupsListModel* groupsModel() const { return model_; }
  [[nodiscard]] bool isWrapping() const;
  /// Cards per row at the current width.
  [[nodiscard]] int columns() const;
  /// The card's rectangle of a row, in the list's viewport.
  [[nodiscard]] QRect cardRectOf(int row) const;

  /// Opens the swipe pane of a row over its card; one at a time.
  SwipeActionPane* openActions(int row);
  void closeActions();
  [[nodiscard]] SwipeActionPane* openPane() const;
  /// The row whose pane is open (its card is drawn by the pane), or -1.
  [[nodiscard]] int paneRow() const;

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  /// A tap at a point of the viewport, as a mouse release would act.
  void tapAt(const QPoint& viewportPos);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] int columnsFor(int width) const;
  void relayout();

  Actions actions_;
  GroupsListModel* model_;
  GroupCardDelegate* delegate_;
  QPointer<SwipeActionPane> pane_;
  int paneRow_ = -1;
  QPoint pressPos_;
  int pressRow_ = -1;
  bool dragged_ = false;
};

}  // namespace quorvi
