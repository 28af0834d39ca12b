#pragma once

#include "core/services/backup_restore_service.h"

#include <QAbstractButton>
#include <QString>

#include <functional>
#include <memory>

namespace quorvi {

class FolderPicker;

/// One choice of an export sheet: an icon, a title and a one-line subtitle.
class BackupSheetChoice final : public QAbstractButton {
  Q_OBJECT
public:
  BackupSheetChoice(char16_t icon, const QString& title, const QString& subtitle, QWidget* parent = nullptr);

  [[nodiscard]] const QString& title() const { return title_; }
  [[nodiscard]] const QString& subtitle() const { return subtitle_; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  char16_t icon_;
  QString title_;
  QString subtitle_;
  bool hovered_ = false;
};

/// What the export sheets need besides the backup: the service that writes
/// backups and the folder picker.
struct BackupExportTools {
  std::shared_ptr<BackupRestoreService> service;
  std::shared_ptr<FolderPicker> folderPicker;
};

/// The sheet behind "Create Backup": save into the backups folder, into a
/// picked folder, or create one and share it.
class BackupExportOptionsSheet final {
public:
  BackupExportOptionsSheet() = delete;

  enum class Choice { defaultPath, customPath, share };

  /// Opens the sheet over `context`'s window and returns at once. `onDone`
  /// runs after a backup was written. Follow-ups (the success dialog, the
  /// share) appear only while `context` lives.
  static void show(QWidget* context, const BackupExportTools& tools, const QString& backupsFolder,
                   std::function<void()> onDone);
  /// Runs one choice as a tap on it does once the sheet is closed.
  static void run(Choice choice, QWidget* context, const BackupExportTools& tools, std::function<void()> onDone);
};

/// The sheet behind a backup's export button: share the file or copy it into
/// a picked folder.
class SingleBackupExportSheet final {
public:
  SingleBackupExportSheet() = delete;

  enum class Choice { share, customPath };

  static void show(QWidget* context, const BackupExportTools& tools, const BackupInfo& backup);
  static void run(Choice choice, QWidget* context, const BackupExportTools& tools, const BackupInfo& backup);

  /// Copies `backup` into `folder` (replacing a file of that name) and
  /// answers the copy's path; a copy onto the backup itself leaves it as it
  /// is. Throws std::runtime_error.
  static QString copyInto(const BackupInfo& backup, const QString& folder);
};

/// "Backup saved to:" with the path and an OK button, over `context`'s window.
void showBackupSavedDialog(QWidget* context, const QString& savedPath);

}  // namespace quorvi
