#pragma once

#include "core/utils/whatsapp_settings.h"

#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

namespace quorvi {

/// Recognises a WhatsApp group invite link and rebuilds it in canonical form,
/// "https://<group-invite host>/<code>", with nothing else (no query,
/// fragment, port or user). The code is at least ten of A-Z, a-z, 0-9, "_"
/// and "-". Accepts invisible marks around the link, any letter case of
/// scheme and host, a trailing slash, and a whole-text Markdown link.
class WhatsAppGroupLink final {
public:
  WhatsAppGroupLink() = delete;

  [[nodiscard]] static std::optional<QUrl> parse(
      QStringView text, const WhatsAppSettings& settings = WhatsAppSettings::current());
  [[nodiscard]] static std::optional<QString> normalize(
      QStringView text, const WhatsAppSettings& settings = WhatsAppSettings::current());
  [[nodiscard]] static bool isValid(QStringView text,
                                    const WhatsAppSettings& settings = WhatsAppSettings::current());
};

}  // namespace quorvi
