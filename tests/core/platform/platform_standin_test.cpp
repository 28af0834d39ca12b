/*
 * Tests the platform services that work on the desktop without a server: password hashing,
 * accounts in a local file, the backend client used when no URL is given, the background worker
 * and notifications. Most asynchronous calls pass through settled, which runs the event loop until
 * the future is done; errors are then read from the future as an exception pointer. The account
 * tests look past the service at its file, or open a second service over it, to see what was
 * persisted. Notifications run on a fixed clock that the test moves by hand.
 */
#include "core/error/exceptions.h"
#include "core/platform/background_worker.h"
#include "core/platform/desktop_local_notifications.h"
#include "core/platform/future_support.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/identity_exception.h"
#include "core/platform/local_identity_service.h"
#include "core/platform/password_hasher.h"
#include "backend_peer_wait.h"
#include "test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::processEvents;

/// Waits (running the event loop) until the future is done.
template <class T>
QFuture<T> settled(QFuture<T> f) {
  // A timeout is recorded as a failure but does not end the test, so the future can come back
  // unfinished.
  EXPECT_TRUE(testing::waitForFuture(f, std::chrono::seconds(10))) << "the future did not finish";
  // One more pass lets events that were queued by the time the future finished run too, so
  // listeners are up to date when a test looks at them.
  processEvents();
  return f;
}

// Expects a future that has failed, since rethrow_exception needs a non-null pointer. An exception
// of another type becomes "<other>", so the comparison shows a mismatch instead of the test ending
// in a stray exception.
template <class T>
QString errorCode(const QFuture<T>& f) {
  try {
    std::rethrow_exception(futureException(f));
  } catch (const IdentityException& e) {
    return e.code();
  } catch (...) {
    return "<other>";
  }
}

TEST(PasswordHasherTest, DerivesPbkdf2Sha256AndSaltsEachHash) {
  // RFC 7914, section 11: PBKDF2-HMAC-SHA256("passwd", "salt", 1, 64), first 32 bytes.
  PasswordHash known;
  // verify is static and takes the iteration count and salt from the hash it is given, 1 here and
  // 1000 below. Hashes made with different counts can thus be verified side by side.
  known.iterations = 1;
  known.salt = "salt";
  // PBKDF2 builds its output in blocks, 32 bytes each for SHA-256, so the first half of the
  // 64-byte vector equals a 32-byte derivation.
  known.hash = QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
  EXPECT_TRUE(PasswordHasher::verify("passwd", known));
  EXPECT_FALSE(PasswordHasher::verify("passwd ", known));

  const PasswordHasher hasher(1000);
  const PasswordHash a = hasher.hash("same password");
  const PasswordHash b = hasher.hash("same password");
  EXPECT_EQ(a.salt.size(), PasswordHasher::kSaltBytes);
  EXPECT_NE(a.salt, b.salt);
  EXPECT_NE(a.hash, b.hash);
  EXPECT_TRUE(PasswordHasher::verify("same password", a));

  // Salt and hash still fit the password; the unknown algorithm name alone is enough for a
  // refusal.
  PasswordHash unknown = a;
  unknown.algorithm = "md5";
  EXPECT_FALSE(PasswordHasher::verify("same password", unknown));
}

class LocalIdentityServiceTest : public ::testing::Test {
protected:
  // Builds a new service over the same file on each call and waits for its initialization, so a
  // second open within a test acts as a restart of the app.
  std::unique_ptr<LocalIdentityService> open() {
    auto service = std::make_unique<LocalIdentityService>(file(), 1000);
    settled(service->initializeApp({}));
    return service;
  }
  // The tests do not create the accounts directory; that is left to the service.
  QString file() const { return dir.filePath("accounts/local_accounts.json"); }
  QJsonObject stored() const {
    QFile f(file());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(f.readAll()).object();
  }

  testing::TempDir dir;
};

TEST_F(LocalIdentityServiceTest, SignUpSignOutAndSignInAgain) {
  auto service = open();
  std::vector<std::optional<IdentityUser>> events;
  auto sub = service->listenAuthState([&](const auto& user) { events.push_back(user); });
  processEvents();
  ASSERT_EQ(events.size(), 1u);  // the first state: nobody
  EXPECT_FALSE(events[0]);

  auto created = settled(service->createUserWithEmailAndPassword("  Mona@Example.com ", "s3cret pass"));
  ASSERT_EQ(futureException(created), nullptr) << describeException(futureException(created)).toStdString();
  const IdentityUser user = created.result();
  // Blanks around the address are dropped, but its letter case is kept as typed.
  EXPECT_EQ(user.email, "Mona@Example.com");
  EXPECT_EQ(user.uid.size(), 28);
  EXPECT_EQ(user.providerIds, QStringList{"password"});
  EXPECT_EQ(service->currentUser(), user);
  EXPECT_FALSE(settled(service->idToken()).result().isEmpty());

  settled(service->signOut());
  EXPECT_FALSE(service->currentUser());
  // Signed out, idToken succeeds with an empty string and does not fail.
  EXPECT_TRUE(settled(service->idToken()).result().isEmpty());

  // The address matches whatever its case and blanks; the password is exact.
  auto signedIn = settled(service->signInWithEmailAndPassword("mona@example.com", "s3cret pass"));
  ASSERT_EQ(futureException(signedIn), nullptr);
  EXPECT_EQ(signedIn.result().uid, user.uid);
  // Four events in all: nobody at first, the user on creation, nobody after signing out, and the
  // user again on signing in.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[1], user);
  EXPECT_FALSE(events[2]);
  EXPECT_EQ(events[3], user);

  // A new process restores the signed-in account.
  auto again = open();
  EXPECT_EQ(again->currentUser(), user);
}

TEST_F(LocalIdentityServiceTest, RefusalsCarryTheServiceCodes) {
  auto service = open();
  ASSERT_EQ(futureException(settled(service->createUserWithEmailAndPassword("a@example.com", "password1"))), nullptr);
  // Creating an account signs it in, so without this the checks for no current user would fail.
  settled(service->signOut());

  struct Case {
    const char* what;
    // Held as a function so that each attempt starts in its turn, and the check for a signed-in
    // user belongs to that attempt alone.
    std::function<QFuture<IdentityUser>()> call;
    const char* code;
  };
  const std::vector<Case> cases{
      {"wrong password", [&] { return service->signInWithEmailAndPassword("a@example.com", "password2"); },
       "invalid-credential"},
      {"password with a trailing blank", [&] { return service->signInWithEmailAndPassword("a@example.com", "password1 "); },
       "invalid-credential"},
      {"unknown address", [&] { return service->signInWithEmailAndPassword("b@example.com", "password1"); },
       "invalid-credential"},
      {"not an address", [&] { return service->signInWithEmailAndPassword("a.example.com", "password1"); },
       "invalid-email"},
      {"taken address", [&] { return service->createUserWithEmailAndPassword(" A@example.com", "password9"); },
       "email-already-in-use"},
      {"short password", [&] { return service->createUserWithEmailAndPassword("c@example.com", "12345"); },
       "weak-password"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(errorCode(settled(c.call())), c.code) << c.what;
    EXPECT_FALSE(service->currentUser()) << c.what;
  }
}

TEST_F(LocalIdentityServiceTest, StoresOnlySaltedHashesAndRandomUids) {
  auto service = open();
  const QString password = "shared password 123";
  const auto first = settled(service->createUserWithEmailAndPassword("one@example.com", password)).result();
  const auto second = settled(service->createUserWithEmailAndPassword("two@example.com", password)).result();
  EXPECT_NE(first.uid, second.uid);

  QFile raw(file());
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  const QByteArray bytes = raw.readAll();
  // Searches the raw bytes, so the password would be found in whatever field it was written to.
  EXPECT_FALSE(bytes.contains(password.toUtf8()));
  EXPECT_EQ(raw.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

  const QJsonArray accounts = stored().value("accounts").toArray();
  ASSERT_EQ(accounts.size(), 2);
  const QJsonObject a = accounts[0].toObject().value("password").toObject();
  const QJsonObject b = accounts[1].toObject().value("password").toObject();
  EXPECT_EQ(a.value("algorithm").toString(), "pbkdf2-sha256");
  // Both accounts use the same password. With a salt for each, the file does not show that the two
  // are equal.
  EXPECT_NE(a.value("salt"), b.value("salt"));
  EXPECT_NE(a.value("hash"), b.value("hash"));
}

TEST_F(LocalIdentityServiceTest, UnreadableFileIsKeptAsideNotOverwritten) {
  {
    // The inner scope destroys this service before the file is damaged, so the next one starts
    // from the damaged file with no other service on it.
    auto service = open();
    settled(service->createUserWithEmailAndPassword("one@example.com", "password1"));
  }
  QFile f(file());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("{ not json");
  f.close();

  auto service = open();
  EXPECT_FALSE(service->currentUser());
  // The wildcard stands for the rest of the name, which the test does not fix. One match means
  // that the damaged file was set aside a single time.
  const QStringList kept = QDir(dir.filePath("accounts")).entryList({"local_accounts.json.unreadable-*"});
  EXPECT_EQ(kept.size(), 1);
}

TEST(HostedBackendTest, LocalClientAnswersAsAnEmptyBackend) {
  HostedBackend backend;
  // client() needs initialize first, and initialize can run once; either mistake is a logic_error.
  EXPECT_THROW((void)backend.client(), std::logic_error);
  // An empty URL selects the local client, which needs no server.
  backend.initialize(QUrl(), QString(), {});
  EXPECT_THROW(backend.initialize(QUrl(), QString(), {}), std::logic_error);

  HostedBackendClient& client = backend.client();
  EXPECT_TRUE(settled(client.select(TableQuery("workspace_students"))).result().empty());
  EXPECT_TRUE(settled(client.listObjects("teacher-backups", "u1/")).result().isEmpty());
  // Reads answer as if there were no data, but a write fails with a code of its own, so a caller
  // cannot take a lost write for a stored one.
  try {
    std::rethrow_exception(futureException(settled(client.upsert("workspace_students", BackendJson::array({BackendJson::object()})))));
  } catch (const ServerException& e) {
    EXPECT_EQ(e.code(), "BACKEND_NOT_CONFIGURED");
  }
  EXPECT_NE(futureException(settled(client.downloadObject("teacher-backups", "u1/latest"))), nullptr);
  // The project reference is the first label of the host name.
  EXPECT_EQ(HostedBackend::projectRef(QUrl("https://abcd1234.supabase.co")), "abcd1234");
}

TEST(BackgroundWorkerTest, FailsAsUnimplementedOnTheDesktop) {
  BackgroundWorker worker;
  // The event loop is not run here, so the failure has to reach the future without it.
  for (auto future : {worker.init(), worker.registerPeriodicScan()}) {
    try {
      std::rethrow_exception(futureException(future));
    } catch (const UnimplementedError& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains("not been implemented"));
    } catch (...) {
      ADD_FAILURE() << "not an UnimplementedError";
    }
  }
}

TEST(DesktopLocalNotificationsTest, ShowsWhatIsDueInTimeOrderAndForgetsCancelled) {
  testing::FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
  QList<int> shown;
  DesktopLocalNotifications notifications(clock.fn(), [&](const LocalNotification& n) {
    shown.append(n.id);
    return true;
  });
  settled(notifications.initialize());
  EXPECT_TRUE(settled(notifications.requestPermissions()).result());

  // The clock starts at 9:00, so these fall due at 10:00, 9:30 and 9:10. Scheduling id 2 again
  // replaces its entry and moves it to 9:20, and cancelling 3 leaves two pending.
  notifications.schedule({1, "Lesson", "at ten", "session:1"}, clock.now().addSecs(3600));
  notifications.schedule({2, "Lesson", "at half past nine", "session:2"}, clock.now().addSecs(1800));
  notifications.schedule({3, "Lesson", "cancelled", "session:3"}, clock.now().addSecs(600));
  notifications.schedule({2, "Lesson", "moved to 9:20", "session:2"}, clock.now().addSecs(1200));
  notifications.cancel(3);
  EXPECT_EQ(notifications.pending().size(), 2);

  // At 10:00 both are due, 1 to the second, so the due time itself counts. They are shown by time,
  // not by id or order of scheduling: 2 from 9:20, then 1.
  clock.advanceSecs(3600);
  notifications.deliverDue();
  EXPECT_EQ(shown, (QList<int>{2, 1}));
  EXPECT_TRUE(notifications.pending().isEmpty());

  // Due five seconds ago, it is shown by schedule itself; deliverDue is not called again.
  notifications.schedule({4, "Past", "shown at once", {}}, clock.now().addSecs(-5));
  EXPECT_EQ(shown.last(), 4);
}

}  // namespace
}  // namespace quorvi
