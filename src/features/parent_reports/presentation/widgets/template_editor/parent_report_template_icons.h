#pragma once

#include "core/widgets/icons/material_icon.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace quorvi {

/// The Material icons of the template screens that the shared list lacks.
namespace TemplateEditorIcons {
using enum MaterialIconStyle;
inline constexpr MaterialIcon dragIndicator{0xe945, rounded};
inline constexpr MaterialIcon formatBold{0xe238, rounded};
inline constexpr MaterialIcon restore{0xe8b3, rounded};
inline constexpr MaterialIcon visibility{0xe8f4, rounded};
inline constexpr MaterialIcon expandMore{0xe5cf, rounded};
inline constexpr MaterialIcon expandLess{0xe5ce, rounded};
inline constexpr MaterialIcon add{0xe145, rounded};
inline constexpr MaterialIcon close{0xe5cd, rounded};
}  // namespace TemplateEditorIcons

/// A Material icon that takes no input, painted in a colour asked at every
/// paint, so theme changes follow at once.
class TemplateEditorIcon final : public QWidget {
public:
  TemplateEditorIcon(MaterialIcon icon, int size, std::function<QColor()> color, QWidget* parent = nullptr);

  void setIcon(MaterialIcon icon);
  [[nodiscard]] MaterialIcon icon() const { return icon_; }
  [[nodiscard]] QSize sizeHint() const override { return {size_, size_}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  MaterialIcon icon_;
  int size_;
  std::function<QColor()> color_;
};

}  // namespace quorvi
