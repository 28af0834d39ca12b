#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// "/certificates/new": the composer; a CertificateComposerArgs extra gives
/// its starting values, any other extra counts as none.
[[nodiscard]] QWidget* certificateComposerRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

/// "/certificates": the history of issued certificates.
[[nodiscard]] QWidget* certificatesHomeRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
