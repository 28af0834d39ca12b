/*
 * Holds one backend client and chooses its kind at initialisation: an empty URL gives the local
 * client, any other URL the HTTP one. A set client_ marks the object as initialised, so
 * initialize() must run once, before client().
 */
#include "core/platform/hosted_backend.h"

#include "core/platform/http_hosted_backend_client.h"
#include "core/platform/local_hosted_backend_client.h"
#include "core/platform/platform_services.h"
#include "core/utils/log.h"

#include <stdexcept>

namespace quorvi {

void HostedBackend::initialize(const QUrl& url, const QString& anonKey, AccessTokenProvider accessToken) {
  // Checked before anything is stored, so a rejected second call leaves the URL and provider
  // unchanged.
  if (client_) throw std::logic_error("The hosted backend client is already initialised.");
  url_ = url;
  accessToken_ = std::move(accessToken);
  if (url.isEmpty()) {
    client_ = std::make_unique<LocalHostedBackendClient>(platformServices().identity);
    return;
  }
  logEvent(u"HostedBackend", {{u"configured", QStringLiteral("true")},
                              {u"client", QStringLiteral("http")},
                              {u"host", url.host()}});
  // The member is passed because the accessToken parameter was moved from above.
  client_ = std::make_unique<HttpHostedBackendClient>(url, anonKey, accessToken_);
}

HostedBackendClient& HostedBackend::client() const {
  if (!client_) throw std::logic_error("The hosted backend client is not initialised yet.");
  return *client_;
}

QString HostedBackend::projectRef(const QUrl& url) {
  return url.host().section(u'.', 0, 0);
}

}  // namespace quorvi
