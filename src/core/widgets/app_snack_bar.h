#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace quorvi {

enum class SnackBarType { success, error, info, warning };

/// The one way to show a short notice at the bottom of a page. Each call
/// builds one floating notice and hands it to the window's notice host,
/// which removes the notice it is showing first. `context` is any widget of
/// the calling page. Callers pass texts already in the current language.
class AppSnackBar final {
public:
  AppSnackBar() = delete;

  static void showSuccess(QWidget* context, const QString& message);
  static void showInfo(QWidget* context, const QString& message);
  static void showWarning(QWidget* context, const QString& message);

  /// A technical failure text (database, storage, network, raw exception) is
  /// replaced by the friendly title and explanation of its error kind in the
  /// page's language and logged; any other text is shown as it is.
  static void showError(QWidget* context, const QString& message);

  /// Stays until the user presses the action or dismisses the notice; the
  /// action runs `onUndo` once.
  static void showSuccessWithUndo(QWidget* context, const QString& message,
                                  std::function<void()> onUndo, const QString& undoLabel);

  /// An untitled notice: the message alone. Without an action it hides after
  /// the display time; with one it stays until the user presses the action
  /// (which runs `onAction` once) or dismisses it.
  static void showMessage(QWidget* context, const QString& message, const QString& actionLabel = {},
                          std::function<void()> onAction = {});

  /// An information notice that stays until the user presses the action
  /// (which runs `onAction` once) or dismisses it.
  static void showInfoWithAction(QWidget* context, const QString& message, const QString& actionLabel,
                                 std::function<void()> onAction);
};

}  // namespace quorvi
