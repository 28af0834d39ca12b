#pragma once

#include <QFuture>
#include <QString>

#include <memory>
#include <optional>

namespace quorvi {

class SecureStore;

/// The device's guardian session token.
class GuardianSessionLocalDataSource {
public:
  virtual ~GuardianSessionLocalDataSource() = default;
  [[nodiscard]] virtual QFuture<std::optional<QString>> getSessionToken() = 0;
  /// The stored token; the first time, a new random one is stored and given.
  [[nodiscard]] virtual QFuture<QString> getOrCreateSessionToken() = 0;
};

/// Keeps the token in the secure store under `guardian_session_token`; it is
/// never deleted, so the backend keeps the device's linked students.
class GuardianSessionLocalDataSourceImpl final : public GuardianSessionLocalDataSource {
public:
  static constexpr auto kSessionTokenKey = "guardian_session_token";

  explicit GuardianSessionLocalDataSourceImpl(std::shared_ptr<SecureStore> store);

  QFuture<std::optional<QString>> getSessionToken() override;
  QFuture<QString> getOrCreateSessionToken() override;

private:
  std::shared_ptr<SecureStore> store_;
};

}  // namespace quorvi
