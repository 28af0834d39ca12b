#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

namespace quorvi {

/// An action button of a rich remote notice.
struct RichPushButton {
  QString id;
  QString label;
  friend bool operator==(const RichPushButton&, const RichPushButton&) = default;
};

/// How a rich remote notice is laid out.
enum class RichPushStyle { standard, bigText, bigPicture };

/// A remote notice's data read as a rich notice: the checked, trimmed and
/// cut texts, its look, its buttons and the payload handed back on a tap.
struct RichPushContent {
  static constexpr int kTitleLimit = 120;
  static constexpr int kBodyLimit = 500;
  static constexpr int kButtonLabelLimit = 25;
  static constexpr int kMaxButtons = 2;
  static constexpr int kPayloadLimit = 4000;
  static constexpr int kImageUrlLimit = 512;

  int id = 0;
  QString title;
  QString body;
  RichPushStyle style = RichPushStyle::standard;
  std::optional<QColor> color;
  bool silent = false;
  std::optional<QUrl> imageUrl;
  QList<RichPushButton> buttons;
  /// JSON of the data without title, body and image; "{}" when too long.
  QString payload;

  /// The rich notice of `data`, or none when the data is not one. Pictures
  /// are accepted only from hosts ending with the deployment's suffix.
  [[nodiscard]] static std::optional<RichPushContent> fromData(const QVariantMap& data);
  /// As above, with the host suffix given (empty: no picture).
  [[nodiscard]] static std::optional<RichPushContent> fromData(const QVariantMap& data, const QString& imageHostSuffix);

  /// The picture URL when `value` is an https URL of at most 512 characters
  /// on a host ending with `hostSuffix`, under the public notification
  /// pictures folder, without "..".
  [[nodiscard]] static std::optional<QUrl> safeImageUrl(const QVariant& value, const QString& hostSuffix);

  /// The style's name as the data writes it.
  [[nodiscard]] static QString styleName(RichPushStyle style);
};

}  // namespace quorvi
