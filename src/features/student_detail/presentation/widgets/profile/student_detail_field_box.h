#pragma once

#include <QWidget>

namespace quorvi {

/// A rounded box in the field surface colour that holds other widgets (the
/// billing lines, the ID card's side switch).
class StudentDetailFieldBox final : public QWidget {
  Q_OBJECT
public:
  explicit StudentDetailFieldBox(int radius = 12, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int radius_;
};

}  // namespace quorvi
