#include "core/access/workspace_session_service.h"

#include "core/access/workspace_context_store.h"
#include "core/access/workspace_exceptions.h"
#include "core/access/workspace_membership_repository.h"
#include "core/di/async_support.h"
#include "core/platform/future_support.h"
#include "core/utils/log.h"

#include <QPromise>
#include <QTimer>

#include <stdexcept>

namespace quorvi {

namespace {

constexpr QStringView kSessionLogTag = u"WorkspaceSession";

/// The status of a resolution that failed with `error`, or none for a
/// programming error, which is passed on.
std::optional<WorkspaceSessionStatus> sessionStatusOfFailure(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const WorkspaceTimeoutException&) {
    return WorkspaceSessionStatus::networkError;
  } catch (const WorkspaceNetworkException&) {
    return WorkspaceSessionStatus::networkError;
  } catch (const WorkspaceAuthException&) {
    return WorkspaceSessionStatus::authError;
  } catch (const WorkspaceBackendException&) {
    return WorkspaceSessionStatus::workspaceError;
  } catch (const WorkspaceException&) {
    return WorkspaceSessionStatus::workspaceError;
  } catch (const std::logic_error&) {
    return std::nullopt;
  } catch (...) {
    logEvent(kSessionLogTag, {{u"state", QStringLiteral("workspaceError")}, {u"type", errorTypeName(error)}});
    return WorkspaceSessionStatus::workspaceError;
  }
}

}  // namespace

QString toWire(WorkspaceSessionStatus status) {
  switch (status) {
    case WorkspaceSessionStatus::noInvitation: return QStringLiteral("noInvitation");
    case WorkspaceSessionStatus::pending: return QStringLiteral("pending");
    case WorkspaceSessionStatus::disabled: return QStringLiteral("disabled");
    case WorkspaceSessionStatus::activeOwner: return QStringLiteral("activeOwner");
    case WorkspaceSessionStatus::activeAssistant: return QStringLiteral("activeAssistant");
    case WorkspaceSessionStatus::networkError: return QStringLiteral("networkError");
    case WorkspaceSessionStatus::authError: return QStringLiteral("authError");
    case WorkspaceSessionStatus::workspaceError: return QStringLiteral("workspaceError");
  }
  return QStringLiteral("workspaceError");
}

/// One resolution: the time-limited answer handed to the callers, and the
/// work behind it, which may outlive the limit.
struct WorkspaceSessionService::Resolution {
  quint64 generation = 0;
  QPromise<WorkspaceSessionResolution> promise;
  bool settled = false;
  QTimer* limit = nullptr;
};

WorkspaceSessionService::WorkspaceSessionService(Dependencies dependencies, QObject* parent)
    : QObject(parent), deps_(std::move(dependencies)) {}

WorkspaceSessionService::WorkspaceSessionService(std::function<void()> onScopeChanged, QObject* parent)
    : QObject(parent) {
  deps_.onScopeChanged = std::move(onScopeChanged);
}

WorkspaceSessionService::~WorkspaceSessionService() = default;

std::optional<WorkspaceContext> WorkspaceSessionService::currentContext() const {
  return resolved_ ? context_ : deps_.lastKnown;
}

std::optional<Failure> WorkspaceSessionService::writeRefusal(std::optional<WorkspacePermission> needed) const {
  const std::optional<WorkspaceContext>& known = resolved_ ? context_ : deps_.lastKnown;
  if (!known) return std::nullopt;
  if (!known->isActive()) return WorkspacePermissionFailure::instance();
  if (known->role == WorkspaceRole::owner) return std::nullopt;
  // An assistant's rights count only once the backend has confirmed them.
  if (!resolved_) return WorkspacePermissionFailure::instance();
  if (needed && (ownerOnlyPermissions().contains(*needed) || !known->permissions.contains(*needed))) {
    return WorkspacePermissionFailure::instance();
  }
  return std::nullopt;
}

void WorkspaceSessionService::setCurrentContext(std::optional<WorkspaceContext> context) {
  resolved_ = true;
  if (context != context_) {
    context_ = std::move(context);
    Q_EMIT contextChanged();
  }
  raiseRevision();
}

void WorkspaceSessionService::raiseRevision() {
  if (deps_.onScopeChanged) deps_.onScopeChanged();
}

void WorkspaceSessionService::resolveOnce() {
  if (resolveRequested_) return;
  resolveRequested_ = true;
  // Nobody waits here: the outcome is published and logged.
  (void)initialize();
}

QFuture<WorkspaceSessionResolution> WorkspaceSessionService::initialize() {
  resolveRequested_ = true;
  if (hasInFlight_) return inFlight_;
  auto run = std::make_shared<Resolution>();
  run->generation = ++generation_;
  run->promise.start();
  inFlight_ = run->promise.future();
  hasInFlight_ = true;

  run->limit = new QTimer(this);
  run->limit->setSingleShot(true);
  connect(run->limit, &QTimer::timeout, this, [this, run] {
    if (run->settled) return;
    logEvent(kSessionLogTag, {{u"state", QStringLiteral("networkError")}, {u"reason", QStringLiteral("timeout")}});
    finishResolution(run, {WorkspaceSessionStatus::networkError, std::nullopt});
  });
  run->limit->start(deps_.resolveLimit);

  const QFuture<WorkspaceSessionResolution> answer = inFlight_;
  runResolution(run);
  return answer;
}

// The first outcome answers the callers; a later one (after the time
// limit) changes nothing for them.
bool WorkspaceSessionService::settle(const std::shared_ptr<Resolution>& run) {
  if (run->settled) return false;
  run->settled = true;
  if (run->limit) {
    run->limit->deleteLater();
    run->limit = nullptr;
  }
  if (run->generation == generation_) hasInFlight_ = false;
  return true;
}

void WorkspaceSessionService::finishResolution(const std::shared_ptr<Resolution>& run,
                                               WorkspaceSessionResolution result) {
  if (!settle(run)) return;
  run->promise.addResult(std::move(result));
  run->promise.finish();
}

void WorkspaceSessionService::failResolution(const std::shared_ptr<Resolution>& run, std::exception_ptr error) {
  const std::optional<WorkspaceSessionStatus> status = sessionStatusOfFailure(error);
  if (status) return finishResolution(run, {*status, std::nullopt});
  if (!settle(run)) return;
  run->promise.setException(error);
  run->promise.finish();
}

WorkspaceSessionResolution WorkspaceSessionService::resolvedAs(const WorkspaceContext& context) const {
  WorkspaceSessionStatus status = WorkspaceSessionStatus::pending;
  switch (context.status) {
    case WorkspaceMemberStatus::pending:
    case WorkspaceMemberStatus::rejected: status = WorkspaceSessionStatus::pending; break;
    case WorkspaceMemberStatus::disabled: status = WorkspaceSessionStatus::disabled; break;
    case WorkspaceMemberStatus::active:
      status = context.role == WorkspaceRole::owner ? WorkspaceSessionStatus::activeOwner
                                                    : WorkspaceSessionStatus::activeAssistant;
      break;
  }
  logEvent(kSessionLogTag, {{u"state", toWire(status)},
                            {u"role", toWire(context.role)},
                            {u"memberStatus", toWire(context.status)}});
  return {status, context};
}

// The cache write is awaited first: a context that could not be stored is
// not published.
void WorkspaceSessionService::publishResolved(const std::shared_ptr<Resolution>& run, const WorkspaceContext& context) {
  onFinished(deps_.store->write(context), this, [this, run, context](const QFuture<void>& written) {
    if (auto error = futureException(written)) return failResolution(run, error);
    setCurrentContext(context);
    finishResolution(run, resolvedAs(context));
  });
}

void WorkspaceSessionService::runResolution(const std::shared_ptr<Resolution>& run) {
  WorkspaceMembershipRepository* repository = nullptr;
  try {
    repository = deps_.repository ? deps_.repository() : nullptr;
  } catch (...) {
    // The repository could not be built (no backend client yet).
    return failResolution(run, std::current_exception());
  }
  if (repository == nullptr || !deps_.store) {
    return failResolution(run, std::make_exception_ptr(WorkspaceBackendException()));
  }
  QFuture<std::optional<WorkspaceContext>> resolving;
  try {
    resolving = repository->resolveCurrentMembership();
  } catch (...) {
    return failResolution(run, std::current_exception());
  }
  onFinished(resolving, this, [this, run, repository](const QFuture<std::optional<WorkspaceContext>>& done) {
    if (auto error = futureException(done)) return failResolution(run, error);
    if (const auto context = done.result()) return publishResolved(run, *context);

    // No membership: forget the old one, then claim a waiting invitation or
    // create the owner's workspace.
    onFinished(deps_.store->clear(), this, [this, run, repository](const QFuture<void>& cleared) {
      if (auto error = futureException(cleared)) return failResolution(run, error);
      setCurrentContext(std::nullopt);
      QFuture<std::optional<WorkspaceBootstrapProfile>> profiling =
          deps_.bootstrapProfile ? deps_.bootstrapProfile()
                                 : QtFuture::makeReadyFuture(std::optional<WorkspaceBootstrapProfile>());
      onFinished(profiling, this, [this, run, repository](const QFuture<std::optional<WorkspaceBootstrapProfile>>& p) {
        if (auto error = futureException(p)) return failResolution(run, error);
        const std::optional<WorkspaceBootstrapProfile> profile = p.result();
        QFuture<std::optional<WorkspaceContext>> claiming;
        try {
          claiming = repository->claimEmailInvitation(profile ? std::optional(profile->displayName) : std::nullopt);
        } catch (...) {
          return failResolution(run, std::current_exception());
        }
        onFinished(claiming, this, [this, run, repository, profile](const QFuture<std::optional<WorkspaceContext>>& c) {
          if (auto error = futureException(c)) return failResolution(run, error);
          if (const auto claimed = c.result()) return publishResolved(run, *claimed);
          if (!profile) return finishResolution(run, {WorkspaceSessionStatus::noInvitation, std::nullopt});
          QFuture<WorkspaceContext> bootstrapping;
          try {
            bootstrapping = repository->bootstrapOwner(profile->displayName, profile->email, profile->workspaceName);
          } catch (...) {
            return failResolution(run, std::current_exception());
          }
          onFinished(bootstrapping, this, [this, run](const QFuture<WorkspaceContext>& b) {
            if (auto error = futureException(b)) return failResolution(run, error);
            publishResolved(run, b.result());
          });
        });
      });
    });
  });
}

QFuture<WorkspaceContext> WorkspaceSessionService::join(const QString& inviteCode, const QString& displayName,
                                                        const QString& email) {
  WorkspaceMembershipRepository* repository = nullptr;
  try {
    repository = deps_.repository ? deps_.repository() : nullptr;
  } catch (...) {
    return exceptionalFuture<WorkspaceContext>(std::current_exception());
  }
  if (repository == nullptr || !deps_.store) return exceptionalFuture<WorkspaceContext>(WorkspaceBackendException());
  auto promise = std::make_shared<QPromise<WorkspaceContext>>();
  promise->start();
  QFuture<WorkspaceContext> submitting;
  try {
    submitting = repository->submitJoinRequest(inviteCode, displayName, email);
  } catch (...) {
    return exceptionalFuture<WorkspaceContext>(std::current_exception());
  }
  onFinished(submitting, this, [this, promise](const QFuture<WorkspaceContext>& done) {
    if (auto error = futureException(done)) {
      promise->setException(error);
      promise->finish();
      return;
    }
    const WorkspaceContext context = done.result();
    onFinished(deps_.store->write(context), this, [this, promise, context](const QFuture<void>& written) {
      if (auto error = futureException(written)) {
        promise->setException(error);
      } else {
        setCurrentContext(context);
        promise->addResult(context);
      }
      promise->finish();
    });
  });
  return promise->future();
}

}  // namespace quorvi
