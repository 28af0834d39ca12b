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

#include <stdexcept>

namespace quorvi {

namespace {

QJsonObject readSecureFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

bool writeSecureFile(const QString& path, const QJsonObject& values) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile out(path);
  return out.open(QIODevice::WriteOnly) && out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
         out.write(QJsonDocument(values).toJson(QJsonDocument::Compact)) >= 0 && out.commit();
}

}  // namespace

QFuture<std::optional<QString>> FileSecureStore::read(const QString& key) {
  const QJsonObject values = readSecureFile(file_);
  if (!values.contains(key)) return QtFuture::makeReadyFuture(std::optional<QString>());
  return QtFuture::makeReadyFuture(std::optional<QString>(values.value(key).toString()));
}

QFuture<void> FileSecureStore::write(const QString& key, const QString& value) {
  QJsonObject values = readSecureFile(file_);
  values.insert(key, value);
  if (!writeSecureFile(file_, values)) {
    return exceptionalFuture<void>(std::runtime_error("the secure store file could not be written"));
  }
  return QtFuture::makeReadyFuture();
}

QFuture<void> FileSecureStore::remove(const QString& key) {
  QJsonObject values = readSecureFile(file_);
  if (!values.contains(key)) return QtFuture::makeReadyFuture();
  values.remove(key);
  if (!writeSecureFile(file_, values)) {
    return exceptionalFuture<void>(std::runtime_error("the secure store file could not be written"));
  }
  return QtFuture::makeReadyFuture();
}

#if QUORVI_HAVE_QTKEYCHAIN
namespace {

/// The keyring; a job that fails (no keyring on this desktop) goes to the
/// fallback file instead, and so do later calls.
class KeychainSecureStore final : public SecureStore {
public:
  KeychainSecureStore(QString service, std::shared_ptr<SecureStore> fallback)
      : service_(std::move(service)), fallback_(std::move(fallback)) {}

  QFuture<std::optional<QString>> read(const QString& key) override {
    if (*useFallback_) return fallback_->read(key);
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    auto* job = new QKeychain::ReadPasswordJob(service_);
    job->setAutoDelete(true);
    job->setKey(key);
    auto fallback = fallback_;
    auto useFallback = useFallback_;
    QObject::connect(job, &QKeychain::Job::finished, [promise, fallback, useFallback, key](QKeychain::Job* j) {
      auto* read = static_cast<QKeychain::ReadPasswordJob*>(j);
      if (read->error() == QKeychain::NoError) {
        promise->addResult(std::optional<QString>(read->textData()));
        return promise->finish();
      }
      if (read->error() != QKeychain::EntryNotFound) *useFallback = true;
      // The fallback is the file store, whose answers are ready at once.
      const QFuture<std::optional<QString>> f = fallback->read(key);
      promise->addResult(futureException(f) ? std::optional<QString>() : f.result());
      promise->finish();
    });
    job->start();
    return promise->future();
  }

  QFuture<void> write(const QString& key, const QString& value) override {
    if (*useFallback_) return fallback_->write(key, value);
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    auto* job = new QKeychain::WritePasswordJob(service_);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(value);
    auto fallback = fallback_;
    auto useFallback = useFallback_;
    QObject::connect(job, &QKeychain::Job::finished, [promise, fallback, useFallback, key, value](QKeychain::Job* j) {
      if (j->error() == QKeychain::NoError) return promise->finish();
      *useFallback = true;
      logEvent(u"SecureStore", {{u"keyring", QStringLiteral("unavailable")}, {u"fallback", QStringLiteral("file")}});
      if (auto e = futureException(fallback->write(key, value))) promise->setException(e);
      promise->finish();
    });
    job->start();
    return promise->future();
  }

  QFuture<void> remove(const QString& key) override {
    // Removed from both: a value may have gone to either.
    auto* job = new QKeychain::DeletePasswordJob(service_);
    job->setAutoDelete(true);
    job->setKey(key);
    job->start();
    return fallback_->remove(key);
  }

private:
  QString service_;
  std::shared_ptr<SecureStore> fallback_;
  std::shared_ptr<bool> useFallback_ = std::make_shared<bool>(false);
};

}  // namespace
#endif

std::shared_ptr<SecureStore> makeSecureStore(const QString& service, std::shared_ptr<SecureStore> fallback) {
#if QUORVI_HAVE_QTKEYCHAIN
  return std::make_shared<KeychainSecureStore>(service, std::move(fallback));
#else
  Q_UNUSED(service);
  return fallback;
#endif
}

}  // namespace quorvi
