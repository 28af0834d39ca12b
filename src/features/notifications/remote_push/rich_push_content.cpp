/*
 * Turns the loose key and value data of a remote message into a RichPushContent, or into nothing
 * when the marker, the title or the body is unusable. The local helpers each read one key and fall
 * back to a default on bad input, so a broken colour, style or button list costs only that detail.
 * fromData runs them in turn, then derives the notice's id and payload from the same data. No
 * state passes from one call to the next.
 */
#include "features/notifications/remote_push/rich_push_content.h"

#include "core/config/app_environment.h"
#include "features/notifications/data/notification_helper.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

namespace quorvi {

namespace {

// The closing slash matters: a sibling folder such as notification-images-old does not match this
// prefix.
const QString kRichPushImageFolder = QStringLiteral("/storage/v1/object/public/notification-images/");

// A text member trimmed and cut to `limit`; none when absent, not a text or blank.
std::optional<QString> richPushText(const QVariantMap& data, const QString& key, int limit) {
  // A number or a list is refused here instead of being converted to text. The cut comes after the
  // trimming, so leading blanks do not use up the limit.
  const auto it = data.constFind(key);
  if (it == data.constEnd() || it->typeId() != QMetaType::QString) return std::nullopt;
  const QString text = it->toString().trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text.left(limit);
}

std::optional<QString> richPushString(const QVariantMap& data, const QString& key) {
  const auto it = data.constFind(key);
  if (it == data.constEnd() || it->typeId() != QMetaType::QString) return std::nullopt;
  return it->toString();
}

std::optional<QColor> richPushColor(const QVariantMap& data) {
  // The pattern admits "#1A73E8" but neither "#abc" nor a colour name. The six digits fill the low
  // 24 bits, 0x1A73E8 here, and the top byte makes the colour opaque.
  static const QRegularExpression pattern(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
  const std::optional<QString> text = richPushString(data, QStringLiteral("color"));
  if (!text || !pattern.match(*text).hasMatch()) return std::nullopt;
  const uint rgb = text->mid(1).toUInt(nullptr, 16);
  return QColor::fromRgb(0xFF000000u | rgb);
}

QList<RichPushButton> richPushButtons(const QVariantMap& data) {
  static const QRegularExpression idPattern(QStringLiteral("^b[0-9]$"));
  QList<RichPushButton> buttons;
  const std::optional<QString> text = richPushString(data, QStringLiteral("buttons"));
  if (!text) return buttons;
  nlohmann::json list;
  try {
    list = nlohmann::json::parse(text->toStdString());
  } catch (const nlohmann::json::parse_error&) {
    return buttons;
  }
  if (!list.is_array()) return buttons;
  // The limit applies to the entries looked at, not to those kept: one bad entry followed by b1
  // and b2 yields b1 alone.
  for (std::size_t i = 0; i < list.size() && i < std::size_t(RichPushContent::kMaxButtons); ++i) {
    const nlohmann::json& item = list[i];
    if (!item.is_object()) continue;
    const auto id = item.find("id");
    const auto label = item.find("label");
    // The types are checked before get, which throws on a member that is not a string; the catch
    // above covers parsing only.
    if (id == item.end() || !id->is_string() || label == item.end() || !label->is_string()) continue;
    const QString idText = QString::fromStdString(id->get<std::string>());
    const QString labelText = QString::fromStdString(label->get<std::string>()).trimmed();
    if (!idPattern.match(idText).hasMatch() || labelText.isEmpty()) continue;
    buttons.append({idText, labelText.left(RichPushContent::kButtonLabelLimit)});
  }
  return buttons;
}

RichPushStyle richPushStyle(const QVariantMap& data) {
  // A missing style compares unequal to both names and so ends as standard, as an unknown one
  // does.
  const std::optional<QString> text = richPushString(data, QStringLiteral("style"));
  if (text == QStringLiteral("big_text")) return RichPushStyle::bigText;
  if (text == QStringLiteral("big_picture")) return RichPushStyle::bigPicture;
  return RichPushStyle::standard;
}

}  // namespace

QString RichPushContent::styleName(RichPushStyle style) {
  switch (style) {
    case RichPushStyle::bigText: return QStringLiteral("big_text");
    case RichPushStyle::bigPicture: return QStringLiteral("big_picture");
    case RichPushStyle::standard: break;
  }
  return QStringLiteral("standard");
}

std::optional<QUrl> RichPushContent::safeImageUrl(const QVariant& value, const QString& hostSuffix) {
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  const QString text = value.toString();
  // The suffix is matched on a label boundary, so "evil-example.test" does
  // not pass for ".example.test".
  QString domain = hostSuffix.trimmed().toLower();
  while (domain.startsWith(QLatin1Char('.'))) domain.remove(0, 1);
  // A suffix made of dots alone is empty by now and admits no picture, just like a missing one.
  if (text.isEmpty() || text.size() > kImageUrlLimit || domain.isEmpty()) return std::nullopt;
  // Strict mode rejects malformed text that the tolerant mode would repair.
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QStringLiteral("https")) return std::nullopt;
  const QString host = url.host().toLower();
  if (host != domain && !host.endsWith(QLatin1Char('.') + domain)) return std::nullopt;
  // Decoding first lets an escaped "%2E%2E" show up as ".." and fail the test below.
  const QString path = url.path(QUrl::FullyDecoded);
  if (!path.startsWith(kRichPushImageFolder) || path.contains(QStringLiteral("..")) ||
      url.path(QUrl::FullyEncoded).contains(QStringLiteral(".."))) {
    return std::nullopt;
  }
  return url;
}

std::optional<RichPushContent> RichPushContent::fromData(const QVariantMap& data) {
  return fromData(data, AppEnvironment::pushImageHostSuffix());
}

std::optional<RichPushContent> RichPushContent::fromData(const QVariantMap& data, const QString& imageHostSuffix) {
  // The marker must be the string "2"; a numeric 2 counts as absent.
  if (richPushString(data, QStringLiteral("quorvi")) != QStringLiteral("2")) return std::nullopt;
  const std::optional<QString> title = richPushText(data, QStringLiteral("title"), kTitleLimit);
  const std::optional<QString> body = richPushText(data, QStringLiteral("body"), kBodyLimit);
  if (!title || !body) return std::nullopt;

  RichPushContent content;
  content.title = *title;
  content.body = *body;
  content.style = richPushStyle(data);
  content.color = richPushColor(data);
  content.buttons = richPushButtons(data);
  content.silent = richPushString(data, QStringLiteral("sound")) == QStringLiteral("silent");
  content.imageUrl = safeImageUrl(data.value(QStringLiteral("image")), imageHostSuffix);

  const std::optional<QString> campaign = richPushString(data, QStringLiteral("campaignId"));
  // The mask clears the top bit so that the hash fits a non-negative int: 0xFFFFFFFF would become
  // 2147483647. Notices of one campaign share an id, and without a campaign the same title and
  // body give the same id again.
  content.id = static_cast<int>(notificationTextHash(campaign ? *campaign : content.title + content.body) & 0x7FFFFFFFu);

  QVariantMap rest = data;
  rest.remove(QStringLiteral("title"));
  rest.remove(QStringLiteral("body"));
  rest.remove(QStringLiteral("image"));
  const QString payload =
      QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(rest)).toJson(QJsonDocument::Compact));
  // Cutting the text would leave broken JSON, so a payload of 4001 characters is replaced as a
  // whole while one of 4000 is kept.
  content.payload = payload.size() > kPayloadLimit ? QStringLiteral("{}") : payload;
  return content;
}

}  // namespace quorvi
