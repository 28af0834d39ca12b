/*
 * Stores string secrets either in the system keyring, through asynchronous QtKeychain jobs, or in
 * one JSON file that is read and rewritten on the spot. The keyring store owns a shared State, and
 * each job's callback holds its own reference to it, so a job may finish after the store is gone.
 * A keyring failure sets the fallback flag there, and later calls then go straight to the file
 * store. While the keyring is in use, a value found in the file takes precedence over the
 * keyring's. Builds without QtKeychain send the three operations to the file directly.
 */
#include "core/platform/secure_store.h"

#include "core/platform/future_support.h"
#include "core/utils/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#if QUORVI_HAVE_QTKEYCHAIN
#include <qt6keychain/keychain.h>
#endif

#include <functional>
#include <stdexcept>

namespace quorvi {

namespace {

// A file that cannot be opened and text that is not a JSON object both give an empty object, so
// callers see "no keys" rather than an error.
QJsonObject readSecureFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

bool writeSecureFile(const QString& path, const QJsonObject& values) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile out(path);
  // The order matters: the permissions are narrowed before the first byte of a secret is written.
  // QSaveFile works on a temporary file and puts it in place at commit(), so a failure at an
  // earlier step leaves the previous file as it was.
  return out.open(QIODevice::WriteOnly) && out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
         out.write(QJsonDocument(values).toJson(QJsonDocument::Compact)) >= 0 && out.commit();
}

}  // namespace

QFuture<std::optional<QString>> FileSecureStore::read(const QString& key) {
  const QJsonObject values = readSecureFile(file_);
  if (!values.contains(key)) return QtFuture::makeReadyFuture(std::optional<QString>());
  // A key that is present with a value that is not a string answers an empty string, which differs
  // from the empty optional of a missing key.
  return QtFuture::makeReadyFuture(std::optional<QString>(values.value(key).toString()));
}

QFuture<void> FileSecureStore::write(const QString& key, const QString& value) {
  // The whole object is loaded and written back, because the file is replaced as one piece: the
  // other keys survive by being carried along.
  QJsonObject values = readSecureFile(file_);
  values.insert(key, value);
  if (!writeSecureFile(file_, values)) {
    return exceptionalFuture<void>(std::runtime_error("the secure store file could not be written"));
  }
  return QtFuture::makeReadyFuture();
}

QFuture<void> FileSecureStore::remove(const QString& key) {
  QJsonObject values = readSecureFile(file_);
  // A missing key counts as removed and leaves the file untouched, so no file is created just to
  // delete from it.
  if (!values.contains(key)) return QtFuture::makeReadyFuture();
  values.remove(key);
  if (!writeSecureFile(file_, values)) {
    return exceptionalFuture<void>(std::runtime_error("the secure store file could not be written"));
  }
  return QtFuture::makeReadyFuture();
}

// What the store and its running jobs have in common. Callbacks capture the shared pointer to this
// and not the store itself.
struct KeychainSecureStore::State {
  QString service;
  std::shared_ptr<FileSecureStore> file;
  bool fallback = false;
  bool logged = false;

  // The file's copy of `key`; its answers are ready at once.
  std::optional<QString> fileValue(const QString& key) const {
    // The exception is looked at first because result() would throw it; a failed read is then the
    // same as no copy.
    const QFuture<std::optional<QString>> f = file->read(key);
    return futureException(f) ? std::nullopt : f.result();
  }
  // Also true when the file had no such key, since remove() succeeds on a missing one.
  bool dropFileCopy(const QString& key) const { return !futureException(file->remove(key)); }

  // From the first failed answer on, the file alone; said once.
  void useFallback(const QString& reason) {
    // Set before the check on `logged`: when two jobs in flight both fail, the second repeats the
    // switch but writes no second log entry.
    fallback = true;
    if (logged) return;
    logged = true;
    logEvent(u"SecureStore", {{u"keyring", QStringLiteral("unavailable")},
                              {u"fallback", QStringLiteral("owner-only file")},
                              {u"reason", reason}});
  }
};

KeychainSecureStore::KeychainSecureStore(QString service, std::shared_ptr<FileSecureStore> fallback)
    : state_(std::make_shared<State>()) {
  state_->service = std::move(service);
  state_->file = std::move(fallback);
#if !QUORVI_HAVE_QTKEYCHAIN
  // Makes usesFallback() answer true from the start in a build that has no keyring to try.
  state_->fallback = true;
#endif
}

KeychainSecureStore::~KeychainSecureStore() = default;

bool KeychainSecureStore::usesFallback() const { return state_->fallback; }

#if QUORVI_HAVE_QTKEYCHAIN

bool KeychainSecureStore::keyringCompiledIn() { return true; }

namespace {

// A job that did not reach a keyring (none on this desktop, or it refused).
bool keychainDidNotAnswer(QKeychain::Error error) {
  // EntryNotFound is an answer too: the keyring was reached and has nothing under the key, so it
  // must not switch the store to the file.
  return error != QKeychain::NoError && error != QKeychain::EntryNotFound;
}

// Writes `value` under `key` in the keyring; `done` gets the job's error.
void startKeychainWrite(const std::shared_ptr<KeychainSecureStore::State>& state, const QString& key,
                        const QString& value, std::function<void(QKeychain::Error, const QString&)> done) {
  auto* job = new QKeychain::WritePasswordJob(state->service);
  job->setAutoDelete(true);
  job->setKey(key);
  job->setTextData(value);
  // Connected before start(), so the end of the job cannot be missed. The job deletes itself after
  // finishing, so the error is taken from it here and passed on.
  QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* j) {
    done(j->error(), j->errorString());
  });
  job->start();
}

}  // namespace

QFuture<std::optional<QString>> KeychainSecureStore::read(const QString& key) {
  const std::shared_ptr<State> state = state_;
  if (state->fallback) return state->file->read(key);
  // A copy in the file is newer than the keyring's (every keyring write
  // drops it): it is the answer, and it moves into the keyring. The file
  // keeps it until the keyring has it.
  if (const std::optional<QString> stored = state->fileValue(key)) {
    // The move runs in the background while the caller gets the file's value at once. Should the
    // file hold "B" by the time "A" has reached the keyring, the comparison in the callback fails
    // and "B" stays.
    startKeychainWrite(state, key, *stored, [state, key, stored](QKeychain::Error error, const QString& reason) {
      if (error != QKeychain::NoError) return state->useFallback(reason);
      // Dropped only while it is still the value just moved.
      if (state->fileValue(key) == stored && !state->dropFileCopy(key))
        logEvent(u"SecureStore", {{u"moved", QStringLiteral("keyring")}, {u"file", QStringLiteral("not cleared")}});
    });
    return QtFuture::makeReadyFuture(stored);
  }
  auto promise = std::make_shared<QPromise<std::optional<QString>>>();
  promise->start();
  auto* job = new QKeychain::ReadPasswordJob(state->service);
  job->setAutoDelete(true);
  job->setKey(key);
  QObject::connect(job, &QKeychain::Job::finished, [promise, state, key](QKeychain::Job* j) {
    auto* done = static_cast<QKeychain::ReadPasswordJob*>(j);
    if (done->error() == QKeychain::NoError) {
      promise->addResult(std::optional<QString>(done->textData()));
    } else {
      // Both kinds of error end at the file. A key that is not in the keyring leaves the keyring
      // in use; other errors also switch later calls over. The file is asked again because a write
      // may have landed there while this job ran.
      if (keychainDidNotAnswer(done->error())) state->useFallback(done->errorString());
      promise->addResult(state->fileValue(key));
    }
    promise->finish();
  });
  job->start();
  return promise->future();
}

QFuture<void> KeychainSecureStore::write(const QString& key, const QString& value) {
  const std::shared_ptr<State> state = state_;
  if (state->fallback) return state->file->write(key, value);
  // The old copy goes now: the new value lands in the keyring, or in the
  // file when the keyring does not answer.
  state->dropFileCopy(key);
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  startKeychainWrite(state, key, value, [promise, state, key, value](QKeychain::Error error, const QString& reason) {
    // A keyring failure is not yet a failure for the caller: the value goes to the file, and the
    // future carries an exception when that write fails as well.
    if (error != QKeychain::NoError) {
      state->useFallback(reason);
      if (auto e = futureException(state->file->write(key, value))) promise->setException(e);
    }
    promise->finish();
  });
  return promise->future();
}

QFuture<void> KeychainSecureStore::remove(const QString& key) {
  const std::shared_ptr<State> state = state_;
  // Removed from both: a value may have gone to either.
  const QFuture<void> fromFile = state->file->remove(key);
  // The file's removal is already done at this point, so its finished future is the whole answer
  // in fallback mode.
  if (state->fallback) return fromFile;
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  auto* job = new QKeychain::DeletePasswordJob(state->service);
  job->setAutoDelete(true);
  job->setKey(key);
  QObject::connect(job, &QKeychain::Job::finished, [promise, state, fromFile](QKeychain::Job* j) {
    // EntryNotFound and CouldNotDeleteEntry leave the keyring in use; other errors send later
    // calls to the file.
    if (keychainDidNotAnswer(j->error()) && j->error() != QKeychain::CouldNotDeleteEntry)
      state->useFallback(j->errorString());
    // The file's result was settled before the job started and is handed on here, once the keyring
    // has finished too.
    if (auto e = futureException(fromFile)) promise->setException(e);
    promise->finish();
  });
  job->start();
  return promise->future();
}

#else

bool KeychainSecureStore::keyringCompiledIn() { return false; }
QFuture<std::optional<QString>> KeychainSecureStore::read(const QString& key) { return state_->file->read(key); }
QFuture<void> KeychainSecureStore::write(const QString& key, const QString& value) {
  return state_->file->write(key, value);
}
QFuture<void> KeychainSecureStore::remove(const QString& key) { return state_->file->remove(key); }

#endif

std::shared_ptr<SecureStore> makeSecureStore(const QString& service, std::shared_ptr<FileSecureStore> fallback) {
  return std::make_shared<KeychainSecureStore>(service, std::move(fallback));
}

}  // namespace quorvi
