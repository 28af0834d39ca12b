#pragma once

#include "core/widgets/filters/kit_icon.h"

#include <QWidget>

namespace quorvi {

/// A small rounded box of the field surface with a stroke icon in the
/// theme's primary colour: the leading tile of rows whose icon has no brand
/// glyph.
class StudentDetailIconBox final : public QWidget {
  Q_OBJECT
public:
  StudentDetailIconBox(KitIcon icon, int size, QWidget* parent = nullptr);

  [[nodiscard]] const KitIcon& icon() const { return icon_; }
  [[nodiscard]] QSize sizeHint() const override { return {size_, size_}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  KitIcon icon_;
  int size_;
};

}  // namespace quorvi
