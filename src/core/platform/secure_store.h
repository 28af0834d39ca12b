#pragma once

#include <QFuture>
#include <QString>

#include <memory>
#include <optional>

namespace quorvi {

/// A key-value store for secrets (the identity service's refresh token, the
/// guardian portal's session token): the system keyring where one answers,
/// otherwise a file only its owner may read. Values are never logged.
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

/// The system keyring (QtKeychain, entries under `service`) while a Secret
/// Service answers; the owner-only `fallback` file from the first time none
/// does (logged once, without the value). A value still in the file is the
/// newest one: a read takes it and moves it into the keyring, and every
/// keyring write drops the file's copy.
class KeychainSecureStore final : public SecureStore {
public:
  KeychainSecureStore(QString service, std::shared_ptr<FileSecureStore> fallback);
  ~KeychainSecureStore() override;
  QFuture<std::optional<QString>> read(const QString& key) override;
  QFuture<void> write(const QString& key, const QString& value) override;
  QFuture<void> remove(const QString& key) override;

  /// Whether this build can reach a system keyring at all.
  [[nodiscard]] static bool keyringCompiledIn();
  /// True once the keyring failed to answer: from then on only the file.
  [[nodiscard]] bool usesFallback() const;

  struct State;

private:
  std::shared_ptr<State> state_;
};

/// The keyring store of the data folder's secrets, with `fallback` as its file.
[[nodiscard]] std::shared_ptr<SecureStore> makeSecureStore(const QString& service,
                                                           std::shared_ptr<FileSecureStore> fallback);

}  // namespace quorvi
