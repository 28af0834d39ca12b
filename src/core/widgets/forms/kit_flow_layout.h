#pragma once

#include <QLayout>
#include <QList>

#include <functional>

namespace quorvi {

/// Lays its items out in rows from the start edge, wrapping to a new row
/// when the next item does not fit. With a fixed item width every item takes
/// exactly that width (the choice grid); otherwise items keep their size
/// hints (the hero pills). Mirrors for right to left.
class KitFlowLayout final : public QLayout {
public:
  KitFlowLayout(int horizontalGap, int verticalGap, QWidget* parent = nullptr);
  ~KitFlowLayout() override;

  /// 0: items keep their own width.
  void setItemWidth(int width);
  [[nodiscard]] int itemWidth() const { return itemWidth_; }

  void addItem(QLayoutItem* item) override;
  [[nodiscard]] int count() const override { return int(items_.size()); }
  [[nodiscard]] QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSize() const override;

  /// Set by the owner before a layout pass when the item width depends on
  /// the width (the grid decides its columns from it).
  std::function<int(int width)> itemWidthFor;

private:
  int place(const QRect& rect, bool apply) const;
  [[nodiscard]] QSize itemSize(QLayoutItem* item, int width) const;

  QList<QLayoutItem*> items_;
  int hGap_;
  int vGap_;
  int itemWidth_ = 0;
};

}  // namespace quorvi
