#pragma once

#include <QWidget>

namespace quorvi::wizard_blocks {

/// "مختار N" / "N selected" in a primary pill; hidden at 0.
class CountBadge final : public QWidget {
  Q_OBJECT
public:
  explicit CountBadge(int count, QWidget* parent = nullptr);

  void setCount(int count);
  [[nodiscard]] int count() const { return count_; }
  /// The text shown; empty at 0.
  [[nodiscard]] QString text() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] QFont textFont() const;

  int count_;
};

}  // namespace quorvi::wizard_blocks
