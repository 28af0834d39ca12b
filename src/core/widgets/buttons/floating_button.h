#pragma once

#include <QVariant>
#include <QWidget>

namespace quorvi {

/// Marks a button a page floats over its own content (an add button in a
/// bottom corner), so that other floating helpers can keep clear of it.
inline constexpr char kFloatingButtonProperty[] = "quorviFloatingButton";

inline void markFloatingButton(QWidget* button) {
  if (button != nullptr) button->setProperty(kFloatingButtonProperty, true);
}

[[nodiscard]] inline bool isFloatingButton(const QWidget* widget) {
  return widget != nullptr && widget->property(kFloatingButtonProperty).toBool();
}

}  // namespace quorvi
