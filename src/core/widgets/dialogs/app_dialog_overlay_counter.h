#pragma once

#include <QObject>

namespace quorvi {

/// Counts the dialog overlays open in the process (opened and not yet
/// finished or deleted) and tells of every change; never below 0. Every
/// dialog and sheet of the app is an AppDialogOverlay. UI thread only.
class AppDialogOverlayCounter final : public QObject {
  Q_OBJECT
public:
  [[nodiscard]] static AppDialogOverlayCounter& instance();
  [[nodiscard]] int openCount() const { return count_; }
  /// Moves the count by `delta` (an overlay opening or leaving), kept at 0
  /// or above.
  void change(int delta);

Q_SIGNALS:
  void openCountChanged(int count);

private:
  AppDialogOverlayCounter() = default;
  int count_ = 0;
};

}  // namespace quorvi
