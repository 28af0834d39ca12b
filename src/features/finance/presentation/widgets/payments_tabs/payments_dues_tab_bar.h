#pragma once

#include <QWidget>

namespace quorvi {

class PaymentsDuesTabController;
class QuorviSegmentedTabBar;

/// The segmented bar of the dues page's five tabs, on the screen's tab
/// controller: a tap starts an animated change, a controller change moves the
/// bar.
class PaymentsDuesTabBar final : public QWidget {
  Q_OBJECT
public:
  explicit PaymentsDuesTabBar(PaymentsDuesTabController* controller, QWidget* parent = nullptr);

  [[nodiscard]] QuorviSegmentedTabBar* bar() const { return bar_; }
  /// The five labels in the current language.
  [[nodiscard]] static QStringList labels(bool english);

protected:
  void changeEvent(QEvent* event) override;

private:
  PaymentsDuesTabController* controller_ = nullptr;
  QuorviSegmentedTabBar* bar_ = nullptr;
};

}  // namespace quorvi
