#pragma once

#include <QString>

class QSettings;

namespace quorvi {

/// Deployment settings of the WhatsApp links: the service's hosts and the
/// support chat's number. Read from the settings store under "whatsapp/";
/// a missing key takes the default below.
struct WhatsAppSettings {
  static constexpr const char* kGroupInviteHostKey = "whatsapp/groupInviteHost";
  static constexpr const char* kClickToChatHostKey = "whatsapp/clickToChatHost";
  static constexpr const char* kSupportNumberKey = "whatsapp/supportNumber";

  /// Host of group invite links, "https://<host>/<code>".
  QString groupInviteHost = QStringLiteral("chat.whatsapp.com");
  /// Host of click-to-chat links, "https://<host>/<number>?text=<message>".
  QString clickToChatHost = QStringLiteral("wa.me");
  /// The support chat's number in international form; no default, so a
  /// deployment that sets none gets a clear notice instead of a stranger's chat.
  QString supportNumber;

  [[nodiscard]] static WhatsAppSettings load(const QSettings& settings);

  /// The settings in use: loaded once from the default settings store, or
  /// the value last given to setCurrent.
  [[nodiscard]] static WhatsAppSettings current();
  static void setCurrent(const WhatsAppSettings& settings);

  friend bool operator==(const WhatsAppSettings&, const WhatsAppSettings&) = default;
};

}  // namespace quorvi
