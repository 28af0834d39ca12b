#pragma once

#include <QFuture>

#include "features/settings/presentation/data_backup/backup_status_card.h"
#include "features/settings/presentation/data_backup/data_management_card.h"
#include "features/settings/presentation/data_backup/local_backup_card.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace quorvi {

class AppButton;

/// The page about the safety of the teacher's data: the backup status, the
/// cloud and the local backup cards and the data management card, in one
/// scrolling column. It owns no data; the cloud and the local card call
/// `onStatusChanged` after they changed something, and the page then has
/// the status card and the local card read again.
class DataAndBackupScreen final : public QWidget {
  Q_OBJECT
public:
  /// Builds the cloud backup card, handed the page's `onStatusChanged`.
  using CloudCardFactory = std::function<QWidget*(std::function<void()> onStatusChanged, QWidget* parent)>;

  struct Dependencies {
    BackupStatusCard::Sources status;
    /// May be empty or answer null: the page then shows no cloud card.
    CloudCardFactory cloudCard;
    LocalBackupCard::Dependencies local;
    DataManagementCard::Dependencies data;
    /// The workspace rows this device could not apply, one line each
    /// ("<table>: <error>"); none when they could not be read. Empty: no
    /// workspace notice.
    std::function<std::optional<QStringList>()> workspaceFailures;
    /// The teacher's sync of every workspace table, which tries those rows
    /// again; empty: the notice offers no retry.
    std::function<QFuture<void>()> retryWorkspace;
    /// Closes the page (the app bar's back button, Escape); may be empty.
    std::function<void()> onBack;
  };

  struct Navigation {
    /// Opens a route on top; `closed` runs once that page has been closed.
    std::function<void(const QString& location, std::function<void()> closed)> push;
    std::function<void(const QString& location)> go;
    std::function<void()> back;
  };

  /// The open account's services; the cloud card is left to `cloudCard`.
  [[nodiscard]] static Dependencies defaults(Navigation navigation, CloudCardFactory cloudCard = {});

  explicit DataAndBackupScreen(Dependencies deps, QWidget* parent = nullptr);

  /// Has the status card and the local card read their state again.
  void refreshStatus();

  [[nodiscard]] BackupStatusCard* statusCard() const { return status_; }
  /// Null when the factory made none.
  [[nodiscard]] QWidget* cloudCard() const { return cloud_; }
  [[nodiscard]] LocalBackupCard* localCard() const { return local_; }
  [[nodiscard]] DataManagementCard* dataCard() const { return data_; }
  /// The notice of workspace rows that could not be applied; null while
  /// there are none.
  [[nodiscard]] QLabel* workspaceNotice() const;
  /// The notice's retry button; null while there is no notice.
  [[nodiscard]] AppButton* workspaceRetryButton() const;

  /// The page's title, the same in both languages.
  [[nodiscard]] static QString title();

protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  Dependencies deps_;
  BackupStatusCard* status_ = nullptr;
  QWidget* cloud_ = nullptr;
  LocalBackupCard* local_ = nullptr;
  DataManagementCard* data_ = nullptr;
  void showWorkspaceFailures();
  void retryWorkspace();

  QLabel* workspace_ = nullptr;
  AppButton* workspaceRetry_ = nullptr;
  bool retrying_ = false;
};

}  // namespace quorvi
