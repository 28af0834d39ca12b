/*
 * Turns the data of a tapped notice into a target, or into a short reason text when it does not
 * fit. parsePayload converts JSON text to Qt variants and hands the map to parseData, which picks
 * one of four readings: a tapped button, the versioned form, the unrecorded-session form or a
 * remote action. Whichever is picked decides the result, with no second try at another. Ids and
 * web addresses pass through shared checks, payloadWithId and payloadExternal, so every reading
 * applies the same rules to those it looks at.
 */
#include "features/notifications/domain/notification_payload_parser.h"

#include <nlohmann/json.hpp>

#include <QVariantList>

namespace quorvi {

namespace {

using ParseResult = NotificationParseResult;

ParseResult payloadFailure(const char* reason) { return ParseResult{QString::fromLatin1(reason)}; }

// Remote action names and button routes.
std::optional<NotificationTargetType> payloadRemoteActionType(const QVariant& value) {
  // A number or map is refused here instead of being converted to text. Of the names below only
  // "payments" differs from its target, finance.
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  const QString name = value.toString();
  if (name == u"home") return NotificationTargetType::home;
  if (name == u"payments") return NotificationTargetType::finance;
  if (name == u"reports") return NotificationTargetType::reports;
  if (name == u"notifications") return NotificationTargetType::notifications;
  if (name == u"student") return NotificationTargetType::student;
  if (name == u"group") return NotificationTargetType::group;
  if (name == u"session") return NotificationTargetType::session;
  return std::nullopt;
}

// Numbers from JSON text arrive as 64-bit integers; the narrower types cover maps built elsewhere.
// A double such as 1.0, a boolean or the text "1" does not count.
bool payloadIsInteger(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}

// Exactly "b0" to "b9". With any other action id, "b10" included, parseData reads the data as for
// a tap on the notice itself.
bool payloadIsButtonId(const QString& id) {
  return id.size() == 2 && id[0] == u'b' && id[1] >= u'0' && id[1] <= u'9';
}

ParseResult payloadWithId(NotificationTargetType type, const QVariant& value) {
  // A type without an id ignores the value, even a malformed one.
  if (!notificationTargetNeedsId(type)) return ParseResult{NotificationTarget{type}};
  // An absent key gives an invalid variant and a JSON null a valid but null one; both count as
  // missing.
  if (!value.isValid() || value.isNull()) return payloadFailure("missing_id");
  if (value.typeId() != QMetaType::QString) return payloadFailure("invalid_id");
  const QString text = value.toString();
  if (text.trimmed().isEmpty()) return payloadFailure("missing_id");
  // The untrimmed text is checked: "  " was already reported as missing, while " a1" fails here
  // because of its space.
  if (!NotificationPayloadParser::isValidId(text)) return payloadFailure("invalid_id");
  return ParseResult{NotificationTarget{type, text}};
}

ParseResult payloadExternal(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return payloadFailure("missing_url");
  if (value.typeId() != QMetaType::QString) return payloadFailure("unsafe_url");
  const auto url = NotificationTarget::safeExternalUrl(value.toString());
  if (!url) return payloadFailure("unsafe_url");
  // Uses the address that safeExternalUrl returned, not the raw text.
  return ParseResult{NotificationTarget{NotificationTargetType::external, std::nullopt, *url}};
}

ParseResult payloadCanonical(const QVariantMap& data) {
  const QVariant version = data.value(QStringLiteral("v"));
  // Checked before the target, so data of a higher version is reported as unsupported_version even
  // if its target is unknown too. Version 1 passes, 2 does not, and a target without "v" ends as
  // missing_version.
  if (!payloadIsInteger(version)) return payloadFailure("missing_version");
  if (version.toLongLong() > 1) return payloadFailure("unsupported_version");
  const QVariant target = data.value(QStringLiteral("target"));
  const auto type = target.typeId() == QMetaType::QString ? notificationTargetTypeFromWireName(target.toString())
                                                          : std::nullopt;
  if (!type) return payloadFailure("unknown_type");
  if (*type == NotificationTargetType::external) return payloadExternal(data.value(QStringLiteral("url")));
  return payloadWithId(*type, data.value(QStringLiteral("id")));
}

ParseResult payloadRemoteAction(const QVariantMap& data) {
  const QVariant action = data.value(QStringLiteral("action"));
  // These two open an address and have no entry in payloadRemoteActionType, so they must be caught
  // before the lookup.
  if (action.typeId() == QMetaType::QString &&
      (action.toString() == u"whatsapp" || action.toString() == u"store")) {
    return payloadExternal(data.value(QStringLiteral("actionUrl")));
  }
  const auto type = payloadRemoteActionType(action);
  if (!type) return payloadFailure("unknown_type");
  // Without an "actionValue" key the target carries the type alone. With the key present its value
  // must hold up: null gives missing_id.
  if (notificationTargetNeedsId(*type) && data.contains(QStringLiteral("actionValue"))) {
    return payloadWithId(*type, data.value(QStringLiteral("actionValue")));
  }
  return ParseResult{NotificationTarget{*type}};
}

// Works through nested objects and arrays by recursion. Each JSON kind gets its own variant type,
// which the typeId checks of the other functions depend on.
QVariant payloadJsonToVariant(const nlohmann::json& json) {
  switch (json.type()) {
    case nlohmann::json::value_t::object: {
      QVariantMap map;
      for (auto it = json.begin(); it != json.end(); ++it) {
        map.insert(QString::fromStdString(it.key()), payloadJsonToVariant(it.value()));
      }
      return map;
    }
    case nlohmann::json::value_t::array: {
      QVariantList list;
      for (const auto& element : json) list.append(payloadJsonToVariant(element));
      return list;
    }
    case nlohmann::json::value_t::string:
      return QString::fromStdString(json.get<std::string>());
    case nlohmann::json::value_t::boolean:
      return json.get<bool>();
    case nlohmann::json::value_t::number_integer:
      return QVariant::fromValue(json.get<qint64>());
    case nlohmann::json::value_t::number_unsigned:
      return QVariant::fromValue(json.get<quint64>());
    case nlohmann::json::value_t::number_float:
      return json.get<double>();
    default:
      // JSON null ends here as a null variant, which the id and address checks report as missing.
      return QVariant::fromValue(nullptr);
  }
}

ParseResult payloadButton(const QVariant& buttons, const QString& actionId) {
  QVariant list = buttons;
  // The buttons may come as a ready list or as JSON text holding one; text is decoded first so
  // that the loop sees one shape.
  if (buttons.typeId() == QMetaType::QString) {
    try {
      list = payloadJsonToVariant(nlohmann::json::parse(buttons.toString().toStdString()));
    } catch (const nlohmann::json::parse_error&) {
      return payloadFailure("invalid_buttons");
    }
  }
  // Also catches data without any "buttons" entry.
  if (list.typeId() != QMetaType::QVariantList) return payloadFailure("invalid_buttons");
  for (const QVariant& element : list.toList()) {
    // An odd element is passed over, so it does not spoil the buttons after it. The first button
    // with the tapped id decides, even when its own content then fails.
    if (element.typeId() != QMetaType::QVariantMap) continue;
    const QVariantMap button = element.toMap();
    const QVariant id = button.value(QStringLiteral("id"));
    if (id.typeId() != QMetaType::QString || id.toString() != actionId) continue;
    // A "url" key wins over "route" by being present: with a null value the result is missing_url,
    // and the route is not tried.
    if (button.contains(QStringLiteral("url"))) return payloadExternal(button.value(QStringLiteral("url")));
    const auto type = payloadRemoteActionType(button.value(QStringLiteral("route")));
    // A button leads to a page, never to one student, group or session.
    if (!type || notificationTargetNeedsId(*type)) return payloadFailure("unknown_type");
    return ParseResult{NotificationTarget{*type}};
  }
  return payloadFailure("unknown_button");
}

}  // namespace

NotificationParseResult NotificationPayloadParser::parseData(const QVariantMap& data,
                                                             const std::optional<QString>& actionId) {
  // Comes first because a tapped button must lead to its own target even when the notice's data
  // names another one.
  if (actionId && payloadIsButtonId(*actionId)) return payloadButton(data.value(QStringLiteral("buttons")), *actionId);
  // Either key is enough, so half-complete data gets a precise reason from payloadCanonical
  // instead of unknown_format.
  if (data.contains(QStringLiteral("v")) || data.contains(QStringLiteral("target"))) return payloadCanonical(data);
  const QVariant type = data.value(QStringLiteral("type"));
  // Any other "type" value is no failure by itself; the data may still hold an "action".
  if (type.typeId() == QMetaType::QString && type.toString() == u"unrecorded_session") {
    return payloadWithId(NotificationTargetType::unrecordedSession, data.value(QStringLiteral("sessionId")));
  }
  if (data.contains(QStringLiteral("action"))) return payloadRemoteAction(data);
  return payloadFailure("unknown_format");
}

NotificationParseResult NotificationPayloadParser::parsePayload(const QString& payload,
                                                                const std::optional<QString>& actionId) {
  // The false turns exceptions off: broken text gives a discarded value, tested on the next line.
  const auto json = nlohmann::json::parse(payload.toStdString(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return payloadFailure("unknown_format");
  return parseData(payloadJsonToVariant(json).toMap(), actionId);
}

bool NotificationPayloadParser::isValidId(const QString& text) {
  if (text.isEmpty() || text.size() > 128) return false;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // Compares plain ASCII ranges, so letters and digits of other scripts are refused, as are
    // spaces and slashes.
    const bool ok = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_' ||
                    u == u'-' || u == u':' || u == u'.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace quorvi
