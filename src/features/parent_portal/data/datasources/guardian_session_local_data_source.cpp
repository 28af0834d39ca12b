/*
 * Reads the guardian session token from the secure store and, when none is there, creates and
 * stores one.
 */
#include "features/parent_portal/data/datasources/guardian_session_local_data_source.h"

#include "core/platform/secure_store.h"

#include <QUuid>

namespace quorvi {

GuardianSessionLocalDataSourceImpl::GuardianSessionLocalDataSourceImpl(std::shared_ptr<SecureStore> store)
    : store_(std::move(store)) {}

QFuture<std::optional<QString>> GuardianSessionLocalDataSourceImpl::getSessionToken() {
  return store_->read(QString::fromLatin1(kSessionTokenKey));
}

QFuture<QString> GuardianSessionLocalDataSourceImpl::getOrCreateSessionToken() {
  std::shared_ptr<SecureStore> store = store_;
  return getSessionToken()
      .then([store](const std::optional<QString>& stored) -> QFuture<QString> {
        // An empty stored text counts as no token. A failed read skips this step and passes on, so
        // it never replaces a token.
        if (stored && !stored->isEmpty()) return QtFuture::makeReadyFuture(*stored);
        const QString created = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The new token is handed out only once the write has finished.
        return store->write(QString::fromLatin1(kSessionTokenKey), created).then([created] { return created; });
      })
      .unwrap();
}

}  // namespace quorvi
