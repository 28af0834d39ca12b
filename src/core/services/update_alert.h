#pragma once

#include "core/services/store_version_checker.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QWidget;

namespace quorvi {

/// Watches the store listing for the shell: once started it checks the
/// listing once and, when a newer version is published, shows the update
/// dialog over the window of the host. A required update offers no "later"
/// and cannot be dismissed. A check that fails (offline, no listing) means no
/// update is known: nothing is shown and the shell is not blocked.
class UpdateAlert : public QObject {
  Q_OBJECT
public:
  using UrlOpener = std::function<bool(const QUrl&)>;

  /// `checker` must outlive the alert's check.
  UpdateAlert(QWidget* host, StoreVersionChecker& checker, QObject* parent = nullptr);

  /// Runs the check; later calls do nothing.
  void start();
  [[nodiscard]] bool started() const { return started_; }
  /// The dialog on screen, if any.
  [[nodiscard]] AppDialogOverlay* dialog() const { return dialog_; }

  /// How the update action opens the store page (tests replace it).
  void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

  /// Shows the dialog for `status` (nothing when no update is available).
  void present(const StoreVersionStatus& status);

private:
  QPointer<QWidget> host_;
  StoreVersionChecker& checker_;
  QString languageCode_;
  UrlOpener opener_;
  bool started_ = false;
  QPointer<AppDialogOverlay> dialog_;
};

}  // namespace quorvi
