#pragma once

#include "features/daily_followup/domain/follow_up_field_config.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <functional>
#include <vector>

namespace quorvi {

/// The follow-up fields as list rows, in sort order. A view's drop moves a
/// row and reports the move with the view's indexes: `newIndex` counts the
/// positions before the moved row is taken out.
class FollowUpFieldListModel final : public QAbstractListModel {
  Q_OBJECT
public:
  explicit FollowUpFieldListModel(QObject* parent = nullptr);

  /// Resets only when the list differs (a move already shown stays).
  void setFields(std::vector<FollowUpFieldConfig> fields);
  [[nodiscard]] const std::vector<FollowUpFieldConfig>& fields() const { return fields_; }
  [[nodiscard]] const FollowUpFieldConfig& field(int row) const { return fields_.at(static_cast<std::size_t>(row)); }
  void setOnMove(std::function<void(int oldIndex, int newIndex)> onMove) { onMove_ = std::move(onMove); }

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
  [[nodiscard]] Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  [[nodiscard]] Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
  bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                int destinationChild) override;

private:
  std::vector<FollowUpFieldConfig> fields_;
  std::function<void(int, int)> onMove_;
};

/// Paints a field row as a card (drag handle, icon badge, name, tags, the
/// custom field's menu, the two switches) and answers taps on its parts.
class FollowUpFieldRowDelegate final : public QStyledItemDelegate {
  Q_OBJECT
public:
  struct Actions {
    std::function<void(const FollowUpFieldConfig&, bool)> setEnabled;
    std::function<void(const FollowUpFieldConfig&, bool)> setIncludeInReport;
    /// The custom field's menu, to open at a global position.
    std::function<void(const FollowUpFieldConfig&, const QPoint&)> openMenu;
  };

  /// Where a row's parts lie, for a row rectangle and a direction.
  struct Geometry {
    QRect card;
    QRect handle;
    QRect badge;
    QRect name;
    QRect tags;
    QRect menu;
    QRect divider;
    QRect enabledTile;
    QRect reportTile;
  };
  [[nodiscard]] static Geometry geometry(const QRect& row, Qt::LayoutDirection direction, bool hasMenu);
  static constexpr int kRowHeight = 146;

  FollowUpFieldRowDelegate(const FollowUpFieldListModel& model, Actions actions, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
  const FollowUpFieldListModel& model_;
  Actions actions_;
};

/// The reorderable list of the settings screen: one card per field, moved
/// by dragging.
class FollowUpFieldListView final : public QListView {
  Q_OBJECT
public:
  explicit FollowUpFieldListView(QWidget* parent = nullptr);

  /// Empty room under the last card (for a floating button).
  void setBottomInset(int pixels) { setViewportMargins(0, 0, 0, pixels); }
};

/// The icon of a field's badge, by key and value type.
[[nodiscard]] char16_t followUpFieldIconCodePoint(const FollowUpFieldConfig& field);

}  // namespace quorvi
