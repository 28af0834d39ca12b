#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;

namespace quorvi {

/// The switch row of a session-cycle plan's automatic renewal: a title, a
/// subtitle saying what "off" means, and the switch. It shows the value it
/// is given; switching calls `onChanged` with the new value, and the host
/// passes the stored value back.
class SessionCycleAutoRenewSwitch final : public QWidget {
  Q_OBJECT
public:
  SessionCycleAutoRenewSwitch(bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

  void setValue(bool value);
  [[nodiscard]] bool value() const;
  [[nodiscard]] QCheckBox* toggle() const { return switch_; }
  [[nodiscard]] QString title() const;
  [[nodiscard]] QString subtitle() const;

protected:
  void changeEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void retranslate();
  void restyle();

  std::function<void(bool)> onChanged_;
  QCheckBox* switch_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
};

}  // namespace quorvi
