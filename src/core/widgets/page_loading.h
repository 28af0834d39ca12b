#pragma once

// A page says while it is still loading what it shows (its state holder
// reading), so that whatever waits for a page to be ready (a walk over the
// routes, a screenshot) waits for the page's own end of loading rather than
// for a window that has stopped changing. The kit's loading views say it for
// the page that shows them; a page that loads without one says it itself.

#include <QVariant>
#include <QWidget>

namespace quorvi {

inline constexpr char kPageLoadingProperty[] = "quorviPageLoading";

/// Marks `widget` (a page or a part of it) as loading what it shows, or done.
inline void setPageLoading(QWidget* widget, bool loading) {
  if (widget != nullptr) widget->setProperty(kPageLoadingProperty, loading);
}

/// Whether `widget` itself is marked loading.
[[nodiscard]] inline bool isPageLoading(const QWidget* widget) {
  return widget != nullptr && widget->property(kPageLoadingProperty).toBool();
}

/// The first widget under `root` (itself included) that is shown and marked
/// loading; null once everything shown there is done.
[[nodiscard]] inline const QWidget* shownPageLoading(const QWidget& root) {
  if (!root.isVisible()) return nullptr;
  if (isPageLoading(&root)) return &root;
  for (const QWidget* w : root.findChildren<QWidget*>())
    if (isPageLoading(w) && w->isVisible()) return w;
  return nullptr;
}

}  // namespace quorvi
