#pragma once

#include "core/services/backup_restore_service.h"
#include "features/settings/presentation/backup_management/backup_export_sheets.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class BackupEmptyStateView;
class BackupListView;
class BackupPathCard;

/// The backups folder and its backups, newest first, each with export and
/// delete, and the button that creates a new backup.
class BackupManagementScreen final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    BackupExportTools tools;
    /// Closes the page (the app bar's back button, Escape).
    std::function<void()> onBack;

    /// The account's service and the desktop's folder dialog.
    [[nodiscard]] static Dependencies defaults(std::function<void()> onBack);
  };

  explicit BackupManagementScreen(Dependencies deps, QWidget* parent = nullptr);

  /// Reads the folder and its backups again (the refresh, also F5).
  void load();
  /// Asks, then deletes the backup of `row` and says how that went.
  void requestDelete(int row);
  /// Opens the export sheet of the backup of `row`.
  void requestExport(int row);
  /// Opens the sheet behind "Create Backup".
  void openCreateOptions();

  [[nodiscard]] bool isLoading() const { return loading_; }
  [[nodiscard]] const QString& folderPath() const { return folderPath_; }
  [[nodiscard]] const std::vector<BackupInfo>& backups() const { return backups_; }
  [[nodiscard]] AppButton* createButton() const { return create_; }
  /// Null while loading or when the list is empty.
  [[nodiscard]] BackupListView* listView() const { return list_; }
  /// Null while loading or when there are backups.
  [[nodiscard]] BackupEmptyStateView* emptyView() const { return empty_; }
  /// Null while loading.
  [[nodiscard]] BackupPathCard* pathCard() const { return pathCard_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void build();
  void showBody();
  void placeCreateButton();

  Dependencies deps_;
  QString folderPath_;
  std::vector<BackupInfo> backups_;
  bool loading_ = true;
  int loadGeneration_ = 0;
  QVBoxLayout* root_ = nullptr;
  QWidget* body_ = nullptr;
  AppButton* create_ = nullptr;
  BackupListView* list_ = nullptr;
  BackupEmptyStateView* empty_ = nullptr;
  BackupPathCard* pathCard_ = nullptr;
};

}  // namespace quorvi
