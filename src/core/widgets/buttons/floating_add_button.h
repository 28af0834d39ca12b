#pragma once

#include <QAbstractButton>

namespace quorvi {

struct HugeIcon;

/// The round 60 px add button that floats over a list page's bottom corner:
/// the primary colour with a soft shadow and the given stroke icon.
class FloatingAddButton final : public QAbstractButton {
  Q_OBJECT
public:
  FloatingAddButton(const HugeIcon& icon, const QString& objectName, QWidget* parent = nullptr);

  static constexpr int kSize = 60;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  const HugeIcon& icon_;
};

}  // namespace quorvi
