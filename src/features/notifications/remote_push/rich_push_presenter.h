#pragma once

#include "features/notifications/remote_push/rich_push_content.h"

#include <QFuture>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class HttpClient;
class LocalNotifications;
struct LocalNotification;

/// How a rich notice is presented, before it becomes a local notification.
struct RichPushDetails {
  RichPushStyle style = RichPushStyle::standard;
  /// The stored picture, shown large (big-picture style with a picture only).
  std::optional<QString> largePicturePath;
  /// The body shown expanded (big-text style, or big-picture without a picture).
  bool expandedBody = false;
  std::optional<QColor> color;
  bool silent = false;
  QList<RichPushButton> actions;
  friend bool operator==(const RichPushDetails&, const RichPushDetails&) = default;
};

/// Shows the rich remote notices as local notifications, fetching a notice's
/// picture first (10 s at most; only a 200 answer of at most 1,114,112 bytes
/// whose type is an image is kept).
class RichPushPresenter final {
public:
  static constexpr qsizetype kMaxImageBytes = 1'114'112;
  static constexpr std::chrono::milliseconds kImageTimeout{10'000};

  struct Dependencies {
    /// The notification service; the process's own when null.
    LocalNotifications* notifications = nullptr;
    /// The HTTP client; a new one of the presenter's own when null.
    HttpClient* http = nullptr;
    /// The private folder pictures are stored in; the user's own cache
    /// folder for notice pictures when empty.
    QString pictureFolder;
    std::chrono::milliseconds imageTimeout = kImageTimeout;
    /// The host suffix pictures must come from; the build setting when none.
    std::optional<QString> imageHostSuffix;
    /// Takes log lines; qWarning when empty.
    std::function<void(const QString&)> log;
  };

  RichPushPresenter();
  explicit RichPushPresenter(Dependencies dependencies);
  ~RichPushPresenter();
  RichPushPresenter(const RichPushPresenter&) = delete;
  RichPushPresenter& operator=(const RichPushPresenter&) = delete;

  /// True when a notice was shown, false when the data is not a rich notice.
  [[nodiscard]] QFuture<bool> show(const QVariantMap& data, bool initializePlugin = false);

  /// The presentation of a content, given its stored picture.
  [[nodiscard]] static RichPushDetails androidDetails(const RichPushContent& content,
                                                      const std::optional<QString>& picturePath);
  /// The local notification shown for a content and its presentation.
  [[nodiscard]] static LocalNotification notificationFor(const RichPushContent& content,
                                                         const RichPushDetails& details);

  /// Fetches and stores the picture; its path, or none.
  [[nodiscard]] QFuture<std::optional<QString>> downloadImage(const QUrl& url);

  /// The per-user private folder of notice pictures (made owner-only when
  /// used); empty when the platform gives no cache folder.
  [[nodiscard]] static QString defaultPictureFolder();

private:
  struct Impl;
  std::shared_ptr<Impl> d_;
};

}  // namespace quorvi
