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

/// "/certificates/:id": one issued certificate; a CertificateRecord extra is
/// drawn without reading it again, any other extra counts as none.
[[nodiscard]] QWidget* certificateDetailRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

/// "/certificates/settings": the certificate settings.
[[nodiscard]] QWidget* certificateSettingsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
