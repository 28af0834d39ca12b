#pragma once

#include "features/students/domain/student.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <functional>
#include <vector>

namespace quorvi {

/// The group's members that pass the search, one row each in the holder's
/// order. The searchable values are normalised once per member list, so a
/// keystroke only compares.
class GroupRegisteredStudentsModel final : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { keyRole = Qt::UserRole + 1, idRole };

  using QAbstractListModel::QAbstractListModel;

  void setMembers(std::vector<Student> members);
  /// `query` is already normalised.
  void setQuery(const QString& query);

  [[nodiscard]] const Student* studentAt(int row) const;
  [[nodiscard]] int memberCount() const { return int(members_.size()); }

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
  void refilter();

  std::vector<Student> members_;
  // Per member: name, phone, parent phone and code, normalised.
  std::vector<QStringList> searchable_;
  std::vector<int> shown_;
  QString query_;
};

/// Paints one member as a card: the initials avatar, the name, the phone (or
/// "No phone number") with the "#code" pill, and the menu's dots at the end.
class GroupRegisteredStudentTile final : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  static constexpr int kHeight = 76;
  static constexpr int kGap = 8;
  static constexpr int kMenuWidth = 44;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  /// The menu button's square inside a row's rectangle.
  [[nodiscard]] static QRect menuRect(const QRect& itemRect, Qt::LayoutDirection direction);
};

/// The members as one scrolling view over the model: a click on a card
/// opens the student, a click on its dots opens the member menu.
class GroupRegisteredStudentsListView final : public QListView {
  Q_OBJECT
public:
  explicit GroupRegisteredStudentsListView(QWidget* parent = nullptr);

  [[nodiscard]] GroupRegisteredStudentsModel* membersModel() const { return model_; }
  /// The rectangle of the member's menu button, in the viewport.
  [[nodiscard]] QRect menuRectOf(int row) const;

  std::function<void(const Student&)> onOpen;
  std::function<void(const Student&, QPoint globalPos)> onMenu;

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;

private:
  GroupRegisteredStudentsModel* model_;
};

}  // namespace quorvi
