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

Q_SIGNALS:
  void openCountChanged(int count);

private:
  friend class AppDialogOverlay;
  AppDialogOverlayCounter() = default;
  void change(int delta);
  int count_ = 0;
};

}  // namespace quorvi
