/*
 * Presents rich remote notices as local notifications and fetches their pictures over HTTP into an
 * owner-only folder. show() reads the data, optionally waits for the notification service to
 * initialize, runs downloadImage() if there is a picture URL, and then passes the content through
 * androidDetails() and notificationFor(). A failed picture never stops the notice; it goes on with
 * no picture path. The asynchronous steps share one Impl through weak pointers, so a presenter
 * destroyed midway still has its pending futures completed as their callbacks run.
 */
#include "features/notifications/remote_push/rich_push_presenter.h"

#include "core/config/app_environment.h"
#include "core/di/async_support.h"
#include "core/platform/http_client.h"
#include "core/platform/local_notifications.h"
#include "core/platform/platform_services.h"
#include "features/notifications/data/notification_helper.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPromise>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvi {

namespace {

// Makes `folder` an owner-only folder of this user, refusing a symbolic link
// or a folder someone else owns.
bool richPushPrivateFolder(const QString& folder) {
  // mkdir rather than mkpath makes the last folder, so that it starts out with mode 0700 instead
  // of being narrowed later. An existing folder is accepted at first and judged by the checks
  // below.
  const QFileInfo info(folder);
  if (!QDir().mkpath(info.absolutePath())) return false;
  const QByteArray path = QFile::encodeName(info.absoluteFilePath());
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  // lstat describes the link itself, so a symbolic link fails the directory test even when it
  // points to a proper folder.
  if (::lstat(path.constData(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  // A folder of this user left at 0755, for example, is tightened here; if that fails, the folder
  // is refused.
  if ((st.st_mode & 0777) != 0700 && ::chmod(path.constData(), 0700) != 0) return false;
  return true;
}

// Writes `bytes` to a file created for it alone: never an existing file or
// link. The notice's own name first, then numbered ones while that is taken.
std::optional<QString> richPushWriteNewFile(const QString& folder, const QString& baseName, const QByteArray& bytes) {
  // The names tried are the base name, then the base name with _1 up to _99. A picture whose URL
  // path was stored before therefore gets the next free number, and after 100 taken names the
  // result is none.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString name = attempt == 0 ? baseName : baseName + QLatin1Char('_') + QString::number(attempt);
    const QString filePath = QDir(folder).filePath(name);
    const QByteArray encoded = QFile::encodeName(filePath);
    // O_CREAT with O_EXCL makes the existence check and the creation one step, so no other process
    // can slip a file or link in between.
    const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    qsizetype written = 0;
    bool ok = true;
    // write may take fewer bytes than offered: if 65,536 of 100,000 go out first, the next round
    // offers the remaining 34,464. An interrupted call is repeated, while a result of zero counts
    // as failure, which keeps the loop from spinning.
    while (written < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = false;
        break;
      }
      written += n;
    }
    // The calls stand before "&& ok" so that they run even after a failed write; otherwise the
    // descriptor would stay open.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // A partly written picture is removed, so a returned path names a file that was written in
    // full.
    if (!ok) {
      ::unlink(encoded.constData());
      return std::nullopt;
    }
    return filePath;
  }
  return std::nullopt;
}

}  // namespace

// Held by shared_ptr so that callbacks can keep a weak pointer to it and notice when the presenter
// is gone.
struct RichPushPresenter::Impl {
  Dependencies deps;
  std::unique_ptr<HttpClient> ownHttp;

  [[nodiscard]] LocalNotifications& notifications() const {
    return deps.notifications ? *deps.notifications : localNotifications();
  }
  // The presenter's own client is created on the first download and then reused; it lives as long
  // as Impl, since requests are sent through it.
  [[nodiscard]] HttpClient& http() {
    if (deps.http) return *deps.http;
    if (!ownHttp) ownHttp = std::make_unique<HttpClient>();
    return *ownHttp;
  }
  void log(const QString& line) const {
    if (deps.log) {
      deps.log(line);
    } else {
      qWarning().noquote() << line;
    }
  }
};

RichPushPresenter::RichPushPresenter(Dependencies dependencies) : d_(std::make_shared<Impl>()) {
  d_->deps = std::move(dependencies);
}

RichPushPresenter::RichPushPresenter() : RichPushPresenter(Dependencies{}) {}

// Drops the one lasting reference to Impl. Callbacks that run later find their weak pointer
// expired and finish with false or with no picture.
RichPushPresenter::~RichPushPresenter() = default;

QString RichPushPresenter::defaultPictureFolder() {
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  // No cache folder: no picture, rather than one in the working folder.
  return cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("notice-pictures"));
}

RichPushDetails RichPushPresenter::androidDetails(const RichPushContent& content,
                                                  const std::optional<QString>& picturePath) {
  RichPushDetails details;
  details.style = content.style;
  // The large picture and the expanded body exclude each other. A big-text notice stays expanded
  // even when a picture path is given, and a standard one gets neither.
  if (content.style == RichPushStyle::bigPicture && picturePath) {
    details.largePicturePath = picturePath;
  } else if (content.style != RichPushStyle::standard) {
    details.expandedBody = true;
  }
  details.color = content.color;
  details.silent = content.silent;
  details.actions = content.buttons;
  return details;
}

LocalNotification RichPushPresenter::notificationFor(const RichPushContent& content, const RichPushDetails& details) {
  LocalNotification notice;
  notice.id = content.id;
  notice.title = content.title;
  notice.body = content.body;
  notice.payload = content.payload;
  notice.sound = !details.silent;
  for (const RichPushButton& button : details.actions) notice.actions.append({button.id, button.label});
  return notice;
}

QFuture<std::optional<QString>> RichPushPresenter::downloadImage(const QUrl& url) {
  auto promise = std::make_shared<QPromise<std::optional<QString>>>();
  promise->start();
  QFuture<std::optional<QString>> result = promise->future();
  std::weak_ptr<Impl> weak = d_;
  // Each failure ends here as an empty result, so callers receive no exception. The promise may be
  // finished only once, which is why every use of fail is followed by a return or is one.
  const auto fail = [weak, promise](const QString& error) {
    if (auto d = weak.lock()) d->log(QStringLiteral("[Notification] Rich push image failed: ") + error);
    promise->addResult(std::nullopt);
    promise->finish();
  };
  QFuture<HttpResponse> sent;
  // Creating the client or sending can throw before a future exists; this turns that into the same
  // failure as a later network error.
  try {
    HttpRequest request;
    request.url = url;
    request.timeLimit = HttpTimeLimit::total(d_->deps.imageTimeout);
    sent = d_->http().send(std::move(request));
  } catch (...) {
    fail(errorText(std::current_exception()));
    return result;
  }
  whenFinished(sent, [weak, promise, fail, url](const QFuture<HttpResponse>& done) {
    if (const std::exception_ptr error = futureError(done)) return fail(errorText(error));
    std::shared_ptr<Impl> d = weak.lock();
    const HttpResponse response = done.result();
    // A refused answer, a 302 or an HTML page for example, gives no picture and no log line,
    // unlike the failures that go through fail. The type is compared by its prefix, so "Image/PNG"
    // passes.
    const bool accepted = d && response.statusCode == 200 && response.body.size() <= kMaxImageBytes &&
                          response.header("content-type").trimmed().toLower().startsWith("image/");
    if (!accepted) {
      promise->addResult(std::nullopt);
      promise->finish();
      return;
    }
    const QString folder = d->deps.pictureFolder.isEmpty() ? defaultPictureFolder() : d->deps.pictureFolder;
    if (folder.isEmpty() || !richPushPrivateFolder(folder)) return fail(QStringLiteral("the picture folder is not private: ") + folder);
    // Hashing the path keeps URL text, with its slashes, out of the file name. The query plays no
    // part in it.
    const QString name = QStringLiteral("quorvi_push_") + QString::number(notificationTextHash(url.path()));
    const std::optional<QString> path = richPushWriteNewFile(folder, name, response.body);
    if (!path) return fail(QStringLiteral("the picture could not be written"));
    promise->addResult(path);
    promise->finish();
  });
  return result;
}

QFuture<bool> RichPushPresenter::show(const QVariantMap& data, bool initializePlugin) {
  // A suffix injected as an empty string turns pictures off, whereas none at all falls back to the
  // build setting.
  const std::optional<RichPushContent> content =
      RichPushContent::fromData(data, d_->deps.imageHostSuffix.value_or(AppEnvironment::pushImageHostSuffix()));
  if (!content) return readyFuture(false);

  auto promise = std::make_shared<QPromise<bool>>();
  promise->start();
  QFuture<bool> result = promise->future();
  std::weak_ptr<Impl> weak = d_;
  // The content is copied into the callback, as the local one is gone by the time a download ends.
  auto present = [weak, promise, content = *content](const std::optional<QString>& picture) {
    std::shared_ptr<Impl> d = weak.lock();
    if (!d) {
      promise->addResult(false);
      promise->finish();
      return;
    }
    d->notifications().show(notificationFor(content, androidDetails(content, picture)));
    promise->addResult(true);
    promise->finish();
  };
  // The captured this is used only after the weak pointer has shown that Impl, which the presenter
  // owns, still exists.
  auto fetchAndPresent = [this, weak, present, promise, content = *content] {
    if (weak.expired()) {
      promise->addResult(false);
      promise->finish();
      return;
    }
    if (!content.imageUrl) return present(std::nullopt);
    whenFinished(downloadImage(*content.imageUrl), [present](const QFuture<std::optional<QString>>& done) {
      present(futureError(done) ? std::nullopt : done.result());
    });
  };
  if (!initializePlugin) {
    fetchAndPresent();
    return result;
  }
  // The outcome of the initialization is not looked at: the notice is attempted even if it failed.
  whenFinished(d_->notifications().initialize(), [fetchAndPresent](const QFuture<void>&) { fetchAndPresent(); });
  return result;
}

}  // namespace quorvi
