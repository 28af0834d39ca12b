#pragma once

#include "core/widgets/icons/material_icon.h"

#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

struct HugeIcon;

/// An icon of a sidebar row: one of the general icon set, or a Material icon
/// where that set has none.
struct SidebarIcon {
  const HugeIcon* huge = nullptr;
  std::optional<MaterialIcon> material;

  static SidebarIcon of(const HugeIcon& icon) { return {&icon, std::nullopt}; }
  static SidebarIcon of(const MaterialIcon& icon) { return {nullptr, icon}; }
  friend bool operator==(const SidebarIcon&, const SidebarIcon&) = default;
};

/// One entry of the tools list or of a section.
struct SidebarTool {
  SidebarIcon icon;
  QString label;
  std::function<void()> action;
  bool selected = false;
};

/// A titled group of tools.
struct SidebarSection {
  QString title;
  QList<SidebarTool> items;
};

}  // namespace quorvi
