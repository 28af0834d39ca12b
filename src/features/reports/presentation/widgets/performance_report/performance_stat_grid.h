#pragma once

#include <QWidget>

#include <vector>

namespace quorvi {

/// Figure cells in rows of equal-width columns: 4 from 560 wide, else 3.
class PerformanceStatGrid final : public QWidget {
  Q_OBJECT
public:
  explicit PerformanceStatGrid(std::vector<QWidget*> children, QWidget* parent = nullptr);
  static constexpr int kFourColumnsWidth = 560;
  [[nodiscard]] static int columnsFor(int width) { return width >= kFourColumnsWidth ? 4 : 3; }
  [[nodiscard]] const std::vector<QWidget*>& cells() const { return cells_; }

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  [[nodiscard]] int rowHeight() const;
  std::vector<QWidget*> cells_;
};

}  // namespace quorvi
