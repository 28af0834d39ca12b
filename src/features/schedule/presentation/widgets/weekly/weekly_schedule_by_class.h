#pragma once

#include "features/schedule/presentation/views/weekly_slot_rows.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QWidget>

#include <vector>

namespace quorvi {

class WeeklyFlatListView;

/// One owner's card in the By class mode.
struct WeeklyClassCard {
  QString ownerKey;
  QString name;
  QColor color;
  /// The owner's slots: Saturday first, then by start.
  std::vector<WeeklySlotRow> slots;
};

/// Groups the rows by owner, sorts each owner's slots by display day and
/// start, and the owners by name (code unit by code unit).
[[nodiscard]] std::vector<WeeklyClassCard> weeklyClassCards(const std::vector<WeeklySlotRow>& rows);

/// The owners' cards.
class WeeklyClassCardsModel final : public QAbstractListModel {
  Q_OBJECT
public:
  using QAbstractListModel::QAbstractListModel;
  void setCards(std::vector<WeeklyClassCard> cards, QStringList dayNames);
  [[nodiscard]] const WeeklyClassCard& cardAt(int index) const { return cards_.at(size_t(index)); }
  [[nodiscard]] const QStringList& dayNames() const { return dayNames_; }
  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
  std::vector<WeeklyClassCard> cards_;
  QStringList dayNames_;
};

/// Paints an owner's card: the initial tile, the colour dot and name, the
/// times-per-week line and one chip per slot, flowing onto further lines.
class WeeklyClassCardDelegate final : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  /// The chip rectangles of a card laid out `width` wide, from the start
  /// side, relative to the card's top-left.
  [[nodiscard]] static std::vector<QRectF> chipRects(const WeeklyClassCard& card, const QStringList& dayNames,
                                                     qreal width, Qt::LayoutDirection direction);
  /// "Saturday | 10:00 AM".
  [[nodiscard]] static QString chipDay(const WeeklySlotRow& row, const QStringList& dayNames);
};

/// The By class list.
class WeeklyScheduleByClass final : public QWidget {
  Q_OBJECT
public:
  WeeklyScheduleByClass(const std::vector<WeeklySlotRow>& rows, QStringList dayNames, QWidget* parent = nullptr);
  [[nodiscard]] WeeklyClassCardsModel* model() const { return model_; }
  [[nodiscard]] WeeklyFlatListView* view() const { return view_; }

private:
  WeeklyClassCardsModel* model_ = nullptr;
  WeeklyFlatListView* view_ = nullptr;
};

}  // namespace quorvi
