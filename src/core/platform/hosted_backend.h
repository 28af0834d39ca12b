#pragma once

#include "core/platform/hosted_backend_client.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace quorvi {

/// The process's connection to the hosted backend, initialised once by
/// start-up. Without a configured backend URL the client is the local one,
/// which answers as a backend with nothing in it.
class HostedBackend {
public:
  HostedBackend() = default;
  HostedBackend(const HostedBackend&) = delete;
  HostedBackend& operator=(const HostedBackend&) = delete;

  /// Sets the URL, the anonymous key and the token provider. Throws
  /// std::logic_error when called twice.
  void initialize(const QUrl& url, const QString& anonKey, AccessTokenProvider accessToken);
  [[nodiscard]] bool isInitialized() const { return client_ != nullptr; }

  /// The client; throws std::logic_error before initialize().
  [[nodiscard]] HostedBackendClient& client() const;
  /// The provider given to initialize() (empty before).
  [[nodiscard]] const AccessTokenProvider& accessTokenProvider() const { return accessToken_; }
  [[nodiscard]] const QUrl& url() const { return url_; }

  /// The first label of the backend host ("abc" for abc.supabase.co);
  /// empty without a host.
  [[nodiscard]] static QString projectRef(const QUrl& url);

private:
  QUrl url_;
  AccessTokenProvider accessToken_;
  std::unique_ptr<HostedBackendClient> client_;
};

}  // namespace quorvi
