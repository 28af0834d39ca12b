#pragma once

#include "core/services/backup_restore_service.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <vector>

namespace quorvi {

/// The backups of the list page, newest first, as the list view reads them.
class BackupListModel final : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role {
    pathRole = Qt::UserRole + 1,
    /// The date, "  •  " and the size, digits in the current language.
    subtitleRole,
    automaticRole,
  };

  explicit BackupListModel(QObject* parent = nullptr);

  void setBackups(std::vector<BackupInfo> backups);
  [[nodiscard]] const std::vector<BackupInfo>& backups() const { return backups_; }
  [[nodiscard]] const BackupInfo& backupAt(int row) const { return backups_.at(static_cast<std::size_t>(row)); }

  /// A file whose name starts with "Auto" (exactly so) was written by the
  /// automatic backup; any other is manual.
  [[nodiscard]] static bool isAutomatic(const QString& fileName);
  [[nodiscard]] static QString subtitleOf(const BackupInfo& backup);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
  std::vector<BackupInfo> backups_;
};

/// One backup of the list, painted as a card: the kind's badge, the name with
/// its date and size, and the export and delete buttons, which it reports.
class BackupListItem final : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit BackupListItem(QObject* parent = nullptr);

  /// Where an item drawn in `itemRect` has its parts.
  [[nodiscard]] static QRect cardRect(const QRect& itemRect);
  [[nodiscard]] static QRect badgeRect(const QRect& itemRect, Qt::LayoutDirection direction);
  [[nodiscard]] static QRect exportButtonRect(const QRect& itemRect, Qt::LayoutDirection direction);
  [[nodiscard]] static QRect deleteButtonRect(const QRect& itemRect, Qt::LayoutDirection direction);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  static constexpr int kHeight = 84;
  static constexpr int kGap = 10;

Q_SIGNALS:
  void exportRequested(int row);
  void deleteRequested(int row);
};

/// The list of backups: as tall as its rows (the page scrolls, not the list).
class BackupListView final : public QListView {
  Q_OBJECT
public:
  explicit BackupListView(QWidget* parent = nullptr);

  [[nodiscard]] BackupListModel* backupModel() const { return model_; }
  [[nodiscard]] BackupListItem* item() const { return item_; }
  void setBackups(std::vector<BackupInfo> backups);

  [[nodiscard]] QSize sizeHint() const override;

private:
  void fitRows();

  BackupListModel* model_;
  BackupListItem* item_;
};

}  // namespace quorvi
