#pragma once

#include <QWidget>

namespace quorvi {

class AppEmptyState;

/// What the list shows without backups: the cloud picture, "No Backups Yet"
/// and a pointer to the create button, in a rounded box.
class BackupEmptyStateView final : public QWidget {
  Q_OBJECT
public:
  explicit BackupEmptyStateView(QWidget* parent = nullptr);

  [[nodiscard]] AppEmptyState* emptyState() const { return state_; }

  static constexpr int kIllustrationSize = 168;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  AppEmptyState* state_;
};

}  // namespace quorvi
