#include "core/platform/hosted_backend.h"

#include "core/platform/local_hosted_backend_client.h"
#include "core/platform/platform_services.h"
#include "core/utils/log.h"

#include <stdexcept>

namespace quorvi {

void HostedBackend::initialize(const QUrl& url, const QString& anonKey, AccessTokenProvider accessToken) {
  if (client_) throw std::logic_error("The hosted backend client is already initialised.");
  Q_UNUSED(anonKey);  // only the HTTP client of a configured backend sends it
  url_ = url;
  accessToken_ = std::move(accessToken);
  // The client for a hosted backend's HTTP protocol comes with the sign-in
  // work; until then every installation answers locally.
  if (!url.isEmpty()) {
    logEvent(u"HostedBackend", {{u"configured", QStringLiteral("true")},
                                {u"client", QStringLiteral("local")},
                                {u"reason", QStringLiteral("no HTTP client in this build")}});
  }
  client_ = std::make_unique<LocalHostedBackendClient>(platformServices().identity);
}

HostedBackendClient& HostedBackend::client() const {
  if (!client_) throw std::logic_error("The hosted backend client is not initialised yet.");
  return *client_;
}

QString HostedBackend::projectRef(const QUrl& url) {
  return url.host().section(u'.', 0, 0);
}

}  // namespace quorvi
