#pragma once

#include "features/schedule/presentation/views/weekly_slot_rows.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <QWidget>

#include <vector>

class QAbstractButton;

namespace quorvi {

/// The slot rows of one day card.
class WeeklySlotRowsModel final : public QAbstractListModel {
  Q_OBJECT
public:
  using QAbstractListModel::QAbstractListModel;
  void setRows(std::vector<WeeklySlotRow> rows);
  [[nodiscard]] const WeeklySlotRow& rowAt(int index) const { return rows_.at(size_t(index)); }
  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
  std::vector<WeeklySlotRow> rows_;
};

/// Paints one slot row: the start (hh:mm over its period marker), the owner
/// with its colour dot, the muted line and the delete button at the end
/// side; a press on the button asks for the slot's removal.
class WeeklyScheduleItemCard final : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit WeeklyScheduleItemCard(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  /// The delete button of a row, mirrored for right to left.
  [[nodiscard]] static QRectF deleteRect(const QRect& row, Qt::LayoutDirection direction);
  static constexpr int kRowHeight = 66;

Q_SIGNALS:
  void deleteRequested(int row);
};

/// A list view as tall as its rows, for lists inside a scrolling page.
class WeeklyFlatListView final : public QListView {
  Q_OBJECT
public:
  explicit WeeklyFlatListView(QWidget* parent = nullptr);
  /// Sets the height to the rows' height.
  void fitToRows();

protected:
  void resizeEvent(QResizeEvent* event) override;
};

/// The thin track of a day from 08:00 to 24:00 with one segment per slot.
class WeeklyDayBar final : public QWidget {
  Q_OBJECT
public:
  WeeklyDayBar(std::vector<WeeklySlotRow> rows, QWidget* parent = nullptr);
  /// A slot's segment, from the start side.
  [[nodiscard]] QRectF segmentRect(const WeeklySlotRow& row) const;
  [[nodiscard]] const std::vector<WeeklySlotRow>& rows() const { return rows_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::vector<WeeklySlotRow> rows_;
};

/// The card of one day in the By day mode: the header with its summary, day
/// bar and add button, then the day's slot rows in start order.
class WeeklyScheduleDayCard final : public QWidget {
  Q_OBJECT
public:
  WeeklyScheduleDayCard(int dayOfWeek, QString dayName, bool isToday, std::vector<WeeklySlotRow> rows,
                        QWidget* parent = nullptr);

  [[nodiscard]] int dayOfWeek() const { return day_; }
  [[nodiscard]] bool isToday() const { return today_; }
  [[nodiscard]] QString summaryText() const;
  [[nodiscard]] QAbstractButton* addButton() const { return add_; }
  [[nodiscard]] WeeklyFlatListView* rowsView() const { return list_; }
  [[nodiscard]] WeeklySlotRowsModel* rowsModel() const { return model_; }
  [[nodiscard]] WeeklyDayBar* dayBar() const { return bar_; }
  /// The rows in the order shown.
  [[nodiscard]] const std::vector<WeeklySlotRow>& rows() const { return rows_; }

Q_SIGNALS:
  void addRequested(int dayOfWeek);
  void deleteRequested(const QString& slotId);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int day_;
  QString dayName_;
  bool today_;
  std::vector<WeeklySlotRow> rows_;
  QAbstractButton* add_ = nullptr;
  WeeklyDayBar* bar_ = nullptr;
  WeeklySlotRowsModel* model_ = nullptr;
  WeeklyFlatListView* list_ = nullptr;
};

}  // namespace quorvi
