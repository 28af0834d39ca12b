#pragma once

class QWidget;

namespace quorvi {

class AppRouter;

/// The teacher's home page over the open account scope; null without one
/// (the router then shows its placeholder).
[[nodiscard]] QWidget* dashboardRoutePage(AppRouter& router, QWidget* parent);

}  // namespace quorvi
