#pragma once

// Offered for reuse by other features.

#include "core/startup/delay_scheduler.h"

#include <QFuture>

#include <memory>

class QWidget;

namespace quorvi {

class AppDialog;
class BackupRestoreService;

/// "Time for a Backup": asks once per reminder interval for a local backup.
/// The home page asks for it once it is first shown.
class BackupReminderDialog final {
public:
  BackupReminderDialog() = delete;

  struct Dependencies {
    std::shared_ptr<BackupRestoreService> service;
    /// The wait before the dialog.
    DelayScheduler delay;

    /// The account's backup service (none without one) and the Qt timer.
    [[nodiscard]] static Dependencies defaults();
  };

  /// When a reminder is due: waits two seconds, shows the dialog over
  /// `context`'s window while `context` is still shown, and records the
  /// reminder once the dialog closed, whatever closed it. Completes when
  /// done; at once when no reminder is due.
  static QFuture<void> showIfNeeded(QWidget* context);
  static QFuture<void> showIfNeeded(QWidget* context, Dependencies deps);

  /// The dialog itself, reading the last backup's date now. `context` is the
  /// page that asked, where the success message of a backup appears.
  [[nodiscard]] static AppDialog* build(const std::shared_ptr<BackupRestoreService>& service, QWidget* context);
};

}  // namespace quorvi
