#pragma once

#include "features/notifications/domain/notification_target.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace quorvi {

/// Reads the data of a tapped notification (a local payload decoded to a
/// map, or a remote notice's data) into a target or a failure reason. Never
/// throws for malformed data.
class NotificationPayloadParser final {
public:
  /// `actionId`: the tapped action button, none for a tap on the notice.
  [[nodiscard]] static NotificationParseResult parseData(const QVariantMap& data,
                                                         const std::optional<QString>& actionId = std::nullopt);
  /// A local notification's payload text: its JSON object, parsed as above;
  /// "unknown_format" when it is not a JSON object.
  [[nodiscard]] static NotificationParseResult parsePayload(const QString& payload,
                                                            const std::optional<QString>& actionId = std::nullopt);
  /// 1 to 128 characters of A-Z a-z 0-9 _ - : .
  [[nodiscard]] static bool isValidId(const QString& text);
};

}  // namespace quorvi
