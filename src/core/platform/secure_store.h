#pragma once

#include <QFuture>
#include <QString>

#include <memory>
#include <optional>

namespace quorvi {

/// A key-value store for secrets (the identity service's refresh token):
/// the system keyring where one answers, otherwise a file only its owner
/// may read. Values are never logged.
class SecureStore {
public:
  virtual ~SecureStore() = default;
  [[nodiscard]] virtual QFuture<std::optional<QString>> read(const QString& key) = 0;
  [[nodiscard]] virtual QFuture<void> write(const QString& key, const QString& value) = 0;
  [[nodiscard]] virtual QFuture<void> remove(const QString& key) = 0;
};

/// The file form: one JSON object in `file`, written atomically with
/// owner-only permissions.
class FileSecureStore final : public SecureStore {
public:
  explicit FileSecureStore(QString file) : file_(std::move(file)) {}
  QFuture<std::optional<QString>> read(const QString& key) override;
  QFuture<void> write(const QString& key, const QString& value) override;
  QFuture<void> remove(const QString& key) override;

private:
  QString file_;
};

/// The system keyring (service `service`) when this build has QtKeychain,
/// falling back to `fallback` when the keyring does not answer.
[[nodiscard]] std::shared_ptr<SecureStore> makeSecureStore(const QString& service,
                                                           std::shared_ptr<SecureStore> fallback);

}  // namespace quorvi
