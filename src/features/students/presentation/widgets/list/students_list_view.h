#pragma once

#include "features/students/domain/student.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <functional>
#include <vector>

namespace quorvi {

/// The students to show, one row each, in the order given.
class StudentsListModel final : public QAbstractListModel {
  Q_OBJECT
public:
  static constexpr int kStudentIdRole = Qt::UserRole + 1;

  using QAbstractListModel::QAbstractListModel;

  void setStudents(std::vector<Student> students);
  [[nodiscard]] const std::vector<Student>& students() const { return students_; }
  [[nodiscard]] const Student* studentAt(int row) const;

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
  std::vector<Student> students_;
};

class StudentsListView;

/// Paints a row as a student card.
class StudentCardDelegate final : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit StudentCardDelegate(StudentsListView* view);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  /// The card inside a row's rectangle (the rest is the gap to the next).
  [[nodiscard]] QRect cardRect(const QRect& itemRect) const;

private:
  StudentsListView* view_;
};

/// The student cards as one scrolling view over a model, so a roster of
/// thousands costs no widgets: from 650 px wide a wrapping grid of
/// 380-wide cards 16 apart, below that one card per row. 100 px stay free
/// under the last card for the floating button. A click opens the student.
class StudentsListView final : public QListView {
  Q_OBJECT
public:
  static constexpr int kWrapWidth = 650;
  static constexpr int kGap = 16;
  static constexpr int kBottomRoom = 100;

  explicit StudentsListView(std::function<void(const Student&)> onOpen, QWidget* parent = nullptr);

  void setStudents(std::vector<Student> students);
  [[nodiscard]] StudentsListModel* studentsModel() const { return model_; }
  /// True at 650 px and more: the grid.
  [[nodiscard]] bool isGrid() const { return width() >= kWrapWidth; }
  /// The card's rectangle of a row, in the viewport.
  [[nodiscard]] QRect cardRectOf(int row) const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;
  void changeEvent(QEvent* event) override;

private:
  void applyLayoutMode();

  std::function<void(const Student&)> onOpen_;
  StudentsListModel* model_;
  StudentCardDelegate* delegate_;
  bool grid_ = false;
};

}  // namespace quorvi
