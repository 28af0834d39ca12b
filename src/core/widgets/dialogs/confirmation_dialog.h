#pragma once

#include "core/widgets/dialogs/app_dialog.h"

#include <QFuture>
#include <QString>

namespace quorvi {

class AppButton;

/// The yes-or-no question asked before an action that changes or deletes
/// data: an AppDialog with the help icon in the primary colour (the warning
/// icon in the error colour when destructive), the message, and the cancel
/// and confirm buttons in that order.
class ConfirmationDialog : public AppDialog {
  Q_OBJECT
public:
  ConfirmationDialog(const QString& title, const QString& message, const QString& cancelLabel = {},
                     const QString& confirmLabel = {}, bool isDestructive = false, QWidget* parent = nullptr);

  /// Opens the question over the window of `context`. The answer is true only
  /// when the confirm button is pressed; cancel, a tap outside, Escape or any
  /// other close gives false. It completes exactly once. Empty labels take
  /// the default texts.
  ///
  ///   ConfirmationDialog::show(this, title, message).then(this, [](bool yes) { ... });
  static QFuture<bool> show(QWidget* context, const QString& title, const QString& message,
                            const QString& cancelLabel = {}, const QString& confirmLabel = {},
                            bool isDestructive = false);

  [[nodiscard]] AppButton* cancelButton() const { return cancel_; }
  [[nodiscard]] AppButton* confirmButton() const { return confirm_; }
  [[nodiscard]] bool isDestructive() const { return destructive_; }

  /// The default texts of the two buttons.
  [[nodiscard]] static QString defaultCancelLabel();
  [[nodiscard]] static QString defaultConfirmLabel();

private:
  AppButton* cancel_ = nullptr;
  AppButton* confirm_ = nullptr;
  bool destructive_ = false;
};

}  // namespace quorvi
