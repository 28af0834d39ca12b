/*
 * Runs RichPushPresenter against a local HTTP peer, a temporary picture folder and a recorder in
 * place of real notifications. SetUp() ties the peer's picture route to the shared `reply`, so a
 * test chooses the answer first, then builds a presenter and calls download(), which yields the
 * stored path or nothing. The tests then look at the files, the log lines, the peer's request
 * count and the recorded notices. The last test needs none of this, since it calls a static
 * function on plain values.
 */
#include "features/notifications/data/notification_helper.h"
#include "features/notifications/remote_push/rich_push_presenter.h"

#include "../notification_test_support.h"
#include "backend_peer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace quorvi {
namespace {

using testing::BackendPeer;
using testing::PeerReply;

// Used both as the path of the request and as the text that is hashed for the file name, so the
// peer's host and port have no part in that name.
const QString kPicturePath = QStringLiteral("/storage/v1/object/public/notification-images/spring.png");

class RichPushPresenterTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The handler reads `reply` when a request arrives, not when the route is added, so a test can
    // change the answer between two downloads.
    peer.addRoute(QStringLiteral("/storage/v1/object/public/notification-images/"),
                  [this](testing::PeerCall&) { return reply; });
  }

  // The presenter gets a pointer to the recorder and a log callback that captures the fixture, so
  // it must not outlive the test.
  RichPushPresenter makePresenter(std::chrono::milliseconds timeout = RichPushPresenter::kImageTimeout) {
    RichPushPresenter::Dependencies deps;
    deps.notifications = &notifications;
    deps.pictureFolder = pictureFolder();
    deps.imageTimeout = timeout;
    deps.imageHostSuffix = QStringLiteral("projects.example.test");
    deps.log = [this](const QString& line) { logs.append(line); };
    return RichPushPresenter(std::move(deps));
  }

  // The fixture creates neither `cache` nor the folder inside it; a stored picture therefore also
  // shows that the presenter makes the missing folders.
  [[nodiscard]] QString pictureFolder() const { return temp.filePath(QStringLiteral("cache/notice-pictures")); }
  [[nodiscard]] QUrl pictureUrl() const {
    QUrl url = peer.url();
    url.setPath(kPicturePath);
    return url;
  }
  // The name for the first picture stored from this path. When it is already taken, by a file or
  // by a link, the presenter must choose another.
  [[nodiscard]] QString expectedFile() const {
    return QDir(pictureFolder()).filePath(QStringLiteral("quorvi_push_") +
                                          QString::number(notificationTextHash(kPicturePath)));
  }

  // EXPECT is used because ASSERT cannot return from a function with a result. If the wait gives
  // up, result() still blocks until the future has one.
  std::optional<QString> download(RichPushPresenter& presenter) {
    const QFuture<std::optional<QString>> stored = presenter.downloadImage(pictureUrl());
    EXPECT_TRUE(testing::waitForFuture(stored));
    return stored.result();
  }

  BackendPeer peer;
  // The body is not a real PNG, yet it is stored: status, declared type and size decide, not the
  // bytes.
  PeerReply reply{200, QByteArray("PNGDATA"), "image/png"};
  testing::TempDir temp;
  testing::RecordingNotifications notifications;
  QStringList logs;
};

TEST_F(RichPushPresenterTest, KeepsOnlyAnImageAnsweredWith200WithinTheLimit) {
  struct Case {
    const char* name;
    int status;
    qsizetype bytes;
    QByteArray type;
    bool stored;
  };
  // The limit is inclusive: 1,114,112 bytes are kept and one more is refused. The 201 row shows
  // that other success codes do not count as 200.
  const std::vector<Case> cases = {
      {"png", 200, 7, "image/png", true},
      {"at_limit", 200, 1'114'112, "image/jpeg", true},
      {"over_limit", 200, 1'114'113, "image/jpeg", false},
      {"html", 200, 7, "text/html", false},
      {"not_found", 404, 7, "image/png", false},
      {"created", 201, 7, "image/png", false},
  };
  for (const Case& c : cases) {
    // Without an empty folder the second stored case would find the name taken, get a different
    // path and fail the comparison with expectedFile().
    QDir(pictureFolder()).removeRecursively();
    reply = PeerReply{c.status, QByteArray(c.bytes, 'p'), c.type};
    RichPushPresenter presenter = makePresenter();
    const std::optional<QString> path = download(presenter);
    EXPECT_EQ(path.has_value(), c.stored) << c.name;
    if (path) {
      EXPECT_EQ(*path, expectedFile()) << c.name;
      QFile file(*path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.size(), c.bytes) << c.name;
    }
  }
  // One request per case: a refused answer is not retried, and a picture stored earlier does not
  // replace the request.
  EXPECT_EQ(peer.requestCount(QStringLiteral("notification-images")), int(cases.size()));
}

TEST_F(RichPushPresenterTest, TimeOutGivesNoPictureAndIsLogged) {
  // The answer is held for 1500 ms against a limit of 150 ms, so the presenter gives up long
  // before it comes.
  peer.injectFault({testing::PeerFault::Kind::delay, QStringLiteral("notification-images"), {}, 1,
                    std::chrono::milliseconds(1500)});
  RichPushPresenter presenter = makePresenter(std::chrono::milliseconds(150));
  EXPECT_FALSE(download(presenter).has_value());
  ASSERT_EQ(logs.size(), 1);
  EXPECT_TRUE(logs.first().startsWith(QStringLiteral("[Notification] Rich push image failed: "))) << logs.first().toStdString();
}

TEST_F(RichPushPresenterTest, PictureGoesIntoAnOwnerOnlyFolderAndNeverReplacesAFile) {
  RichPushPresenter presenter = makePresenter();
  const std::optional<QString> first = download(presenter);
  ASSERT_TRUE(first);
  struct stat folder {};
  struct stat file {};
  // lstat() describes the entry itself, so a link would not pass with the mode of its target.
  ASSERT_EQ(::lstat(QFile::encodeName(pictureFolder()).constData(), &folder), 0);
  ASSERT_EQ(::lstat(QFile::encodeName(*first).constData(), &file), 0);
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(file.st_mode & 0777, 0600u);

  // The same picture again: a new file beside the first, which stays as it was.
  reply.body = "SECOND";
  // The body differs from the first one, so overwriting the first file would show when it is read
  // back.
  const std::optional<QString> second = download(presenter);
  ASSERT_TRUE(second);
  EXPECT_NE(*second, *first);
  QFile kept(*first);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "PNGDATA");
}

TEST_F(RichPushPresenterTest, LinksAreNeverFollowed) {
  const QString victim = temp.filePath(QStringLiteral("victim.txt"));
  QFile seed(victim);
  ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
  seed.write("keep");
  // Closing writes the text out and lets the same object be opened for reading at the end.
  seed.close();

  // A link where the picture's file goes: left alone, the picture lands elsewhere.
  ASSERT_TRUE(QDir().mkpath(pictureFolder()));
  ASSERT_TRUE(QFile::link(victim, expectedFile()));
  RichPushPresenter presenter = makePresenter();
  const std::optional<QString> stored = download(presenter);
  ASSERT_TRUE(stored);
  EXPECT_NE(*stored, expectedFile());
  // The entry must still be a link: replacing it with a regular file would also be wrong.
  EXPECT_TRUE(QFileInfo(expectedFile()).isSymLink());

  // A link in place of the folder: nothing is written.
  ASSERT_TRUE(QDir(pictureFolder()).removeRecursively());
  const QString elsewhere = temp.filePath(QStringLiteral("elsewhere"));
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  // QFile::link() does not overwrite an existing entry, so the real folder had to go first.
  ASSERT_TRUE(QFile::link(elsewhere, pictureFolder()));
  EXPECT_FALSE(download(presenter).has_value());
  EXPECT_TRUE(QDir(elsewhere).isEmpty());
  ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
  EXPECT_EQ(seed.readAll(), "keep");
}

TEST_F(RichPushPresenterTest, ShowsARichNoticeAndNothingElse) {
  RichPushPresenter presenter = makePresenter();
  const QVariantMap data{{"quorvi", "2"},
                         {"title", "Spring offer"},
                         {"body", "Half price"},
                         {"sound", "silent"},
                         {"campaignId", "spring"},
                         {"buttons", R"([{"id":"b1","label":"Open"}])"}};
  QFuture<bool> shown = presenter.show(data, true);
  ASSERT_TRUE(testing::waitForFuture(shown));
  EXPECT_TRUE(shown.result());
  ASSERT_EQ(notifications.shown.size(), 1);
  const LocalNotification& notice = notifications.shown.first();
  // Masking the top bit keeps the id non-negative as an int, and the same campaign gives the same
  // id again.
  EXPECT_EQ(notice.id, int(notificationTextHash("spring") & 0x7FFFFFFF));
  EXPECT_EQ(notice.title, "Spring offer");
  EXPECT_EQ(notice.body, "Half price");
  EXPECT_FALSE(notice.sound);
  EXPECT_EQ(notice.actions, (QList<LocalNotificationAction>{{"b1", "Open"}}));
  EXPECT_FALSE(notice.payload.contains("Spring offer"));

  QFuture<bool> refused = presenter.show({{"quorvi", "1"}, {"title", "T"}, {"body", "B"}});
  ASSERT_TRUE(testing::waitForFuture(refused));
  EXPECT_FALSE(refused.result());
  EXPECT_EQ(notifications.shown.size(), 1);
  // Neither message names a picture, so no request may reach the peer.
  EXPECT_EQ(peer.requestCount(), 0);
}

TEST_F(RichPushPresenterTest, StyleDecidesHowTheNoticeIsLaidOut) {
  struct Case {
    RichPushStyle style;
    std::optional<QString> picture;
    std::optional<QString> largePicture;
    bool expanded;
  };
  const QString png = QStringLiteral("/cache/p.png");
  // A big picture notice without a picture falls back to the expanded text, while the other two
  // styles ignore a picture they are given.
  const std::vector<Case> cases = {
      {RichPushStyle::bigPicture, png, png, false},
      {RichPushStyle::bigPicture, std::nullopt, std::nullopt, true},
      {RichPushStyle::bigText, png, std::nullopt, true},
      {RichPushStyle::standard, png, std::nullopt, false},
  };
  for (const Case& c : cases) {
    RichPushContent content;
    content.style = c.style;
    content.color = QColor(0x12, 0x34, 0x56);
    const RichPushDetails details = RichPushPresenter::androidDetails(content, c.picture);
    EXPECT_EQ(details.largePicturePath, c.largePicture) << RichPushContent::styleName(c.style).toStdString();
    EXPECT_EQ(details.expandedBody, c.expanded) << RichPushContent::styleName(c.style).toStdString();
    EXPECT_EQ(details.color, content.color);
  }
}

}  // namespace
}  // namespace quorvi
