#pragma once

// Offered for reuse by other features.

#include "features/finance/domain/entities/session_cycle_arrears_snapshot.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace quorvi {

class AppButton;

/// A student's unpaid earlier cycles: how many and how much, with a button
/// that shows or hides their cards. The host owns the expanded flag; a tap
/// on the button or anywhere on the banner runs the toggle.
class SessionCycleArrearsBanner final : public QWidget {
  Q_OBJECT
public:
  SessionCycleArrearsBanner(SessionCycleArrearsSnapshot snapshot, bool expanded, std::function<void()> onToggle,
                            QWidget* parent = nullptr);

  [[nodiscard]] QString titleText() const;
  [[nodiscard]] QString countText() const;
  [[nodiscard]] QString amountText() const;
  [[nodiscard]] AppButton* toggleButton() const { return toggle_; }

protected:
  void changeEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void refresh();

  SessionCycleArrearsSnapshot snapshot_;
  bool expanded_;
  std::function<void()> onToggle_;
  QLabel* title_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* amount_ = nullptr;
  AppButton* toggle_ = nullptr;
};

}  // namespace quorvi
