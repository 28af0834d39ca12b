/*
 * Turns notification taps into page changes or opened links. A parsed tap that is no duplicate is
 * either queued at once as a link or put in the single pending_ slot. onReadinessChanged moves
 * that slot into the work queue once router and account are ready; it runs after a submitted
 * in-app tap, a location change, an account scope change and a navigator change. The queue starts
 * a step only when the one before has finished, and generation_ lets a slow lookup notice that a
 * newer navigation was dispatched. This state has no locks and belongs to the UI thread.
 */
#include "features/notifications/navigation/notification_navigation_coordinator.h"

#include "core/di/injection_container.h"
#include "core/di/revision_notifier.h"
#include "core/platform/future_support.h"
#include "core/platform/identity_service.h"
#include "core/platform/platform_services.h"
#include "core/router/app_router.h"
#include "core/startup/crash_reporting.h"
#include "features/notifications/domain/notification_payload_parser.h"
#include "features/notifications/navigation/notification_route_resolver.h"
#include "features/notifications/navigation/router_notification_navigator.h"

#include <QDebug>
#include <QDesktopServices>
#include <QObject>
#include <QPromise>
#include <QStringList>

namespace quorvi {

namespace {

// Rethrows the stored exception to pick its text by type. A null pointer, or an exception of
// neither caught type, gives "unknown error".
QString navigationErrorText(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const NotificationLookupException& e) {
    return e.toString();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
  }
  return QStringLiteral("unknown error");
}

QString navigationRemoteKey(const QVariantMap& data, const std::optional<QString>& messageId) {
  // With a message id the content does not count: two messages with equal data but different ids
  // are two taps.
  if (messageId) return QStringLiteral("remote:") + *messageId;
  QStringList entries;
  // QVariantMap iterates in key order, so equal data gives an equal key. The entries
  // target=session and id=s1 give "remote:id=s1&target=session".
  for (auto it = data.cbegin(); it != data.cend(); ++it) entries << it.key() + u'=' + it.value().toString();
  return QStringLiteral("remote:") + entries.join(u'&');
}

}  // namespace

QString notificationTapSourceName(NotificationTapSource source) {
  switch (source) {
    case NotificationTapSource::foreground: return QStringLiteral("foreground");
    case NotificationTapSource::background: return QStringLiteral("background");
    case NotificationTapSource::launch: return QStringLiteral("launch");
  }
  return QStringLiteral("unknown");
}

const QStringList& NotificationNavigationCoordinator::startupGateLocations() {
  // These are compared as prefixes, so "/login" also covers paths below it. The trailing slash of
  // "/p/" matters: without it, a path such as "/people" would hold taps back too.
  static const QStringList gates{QStringLiteral("/splash"),        QStringLiteral("/onboarding"),
                                 QStringLiteral("/login"),         QStringLiteral("/post-login-loading"),
                                 QStringLiteral("/teacher-setup"), QStringLiteral("/p/")};
  return gates;
}

NotificationNavigationCoordinator::Dependencies NotificationNavigationCoordinator::defaultDependencies() {
  Dependencies deps;
  deps.resolve = [](const NotificationTarget& target) {
    return NotificationRouteResolver::fromServiceLocator().resolve(target);
  };
  deps.isAccountReady = [] {
    const auto user = identityService().currentUser();
    // A signed-in user is not enough: the open account scope must carry the same uid, or a target
    // could be looked up while another account's scope is open.
    return user && liveAccountUid() == user->uid;
  };
  deps.openExternal = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  deps.readiness = &accountScopeRevision();
  deps.clock = [] { return QDateTime::currentDateTime(); };
  deps.log = [](const QString& message) { qDebug().noquote() << QStringLiteral("[Notification] ") + message; };
  deps.reportError = [](const QString& error) {
    (void)recordNonFatalError(error, QString(), QStringLiteral("Notification navigation failed"));
  };
  return deps;
}

// context_ is the context object of the finish callbacks and of the readiness connection, which
// all capture this.
NotificationNavigationCoordinator::NotificationNavigationCoordinator(Dependencies dependencies)
    : deps_(std::move(dependencies)), context_(std::make_unique<QObject>()) {
  // submit and onReadinessChanged call the clock without checking it, so it must exist. The other
  // dependencies may be empty and are tested where they are used.
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
}

NotificationNavigationCoordinator::~NotificationNavigationCoordinator() { detachListeners(); }

void NotificationNavigationCoordinator::log(const QString& message) const {
  if (deps_.log) deps_.log(message);
}

void NotificationNavigationCoordinator::report(const QString& error) const {
  if (deps_.reportError) deps_.reportError(error);
}

// Keeps exceptions from parsing and submitting away from the caller that delivered the tap.
// Failures inside queued steps do not come here; runNextWork passes them to the step's onError.
void NotificationNavigationCoordinator::guard(const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
    const QString error = navigationErrorText(std::current_exception());
    log(QStringLiteral("Navigation failed reason=unexpected_error"));
    report(error);
  }
}

void NotificationNavigationCoordinator::handleRemoteMessage(const QVariantMap& data,
                                                            const std::optional<QString>& messageId,
                                                            NotificationTapSource source) {
  guard([&] {
    log(QStringLiteral("Received remote tap source=") + notificationTapSourceName(source) +
        QStringLiteral(" messageId=") + messageId.value_or(QStringLiteral("null")));
    submit(NotificationPayloadParser::parseData(data), navigationRemoteKey(data, messageId));
  });
}

void NotificationNavigationCoordinator::handleLocalNotification(int notificationId, const QString& payload,
                                                                const std::optional<QString>& actionId) {
  guard([&] {
    // The action id is not part of the key, so a tap on the notice and one on its button within
    // the window count as one.
    submit(NotificationPayloadParser::parsePayload(payload, actionId),
           QStringLiteral("local:") + QString::number(notificationId) + payload);
  });
}

void NotificationNavigationCoordinator::submit(const NotificationParseResult& result, const QString& key) {
  if (!result.ok()) {
    log(QStringLiteral("Ignored tap reason=") + result.reason());
    return;
  }
  const NotificationTarget& target = result.target();
  const QDateTime now = deps_.clock();
  const qint64 window = kDuplicateWindow.count();
  // Forgetting old keys first keeps the map small and lets the check below be a plain lookup. A
  // key 30 seconds old still blocks; at 31 seconds it is gone.
  std::erase_if(recentKeys_, [&](const auto& entry) { return entry.second.secsTo(now) > window; });
  // A dropped duplicate does not renew the stored time, so the window runs from the last accepted
  // tap. With equal taps at 0, 20 and 35 seconds, the second is ignored and the third accepted.
  if (recentKeys_.contains(key)) {
    log(QStringLiteral("Ignored duplicate tap target=") + target.toString());
    return;
  }
  recentKeys_[key] = now;
  log(QStringLiteral("Parsed target=") + target.toString());

  // Links need neither router nor account, so they skip the readiness check. They leave pending_
  // and generation_ alone, so a held in-app tap stays held.
  if (target.target == NotificationTargetType::external) {
    appendWork({[this, target] { return launchExternal(target); },
                [this](std::exception_ptr error) { report(navigationErrorText(error)); }});
    return;
  }
  // Overwrites a tap still being held: only the latest one is navigated to once the app is ready.
  pending_ = PendingTap{target, now};
  onReadinessChanged();
}

void NotificationNavigationCoordinator::onReadinessChanged() {
  if (!pending_) return;
  // A copy, because pending_ is reset below while the tap is still in use.
  const PendingTap tap = *pending_;
  // No timer runs for this: an expired tap stays in the slot until the next event calls this
  // method. At 300 seconds it may still go, at 301 it is dropped.
  if (tap.receivedAt.secsTo(deps_.clock()) > kPendingLifetime.count()) {
    pending_.reset();
    log(QStringLiteral("Dropped expired pending target=") + tap.target.toString());
    return;
  }
  if (const auto reason = notReadyReason()) {
    log(QStringLiteral("App ready: false (") + *reason + QStringLiteral("), holding target=") +
        tap.target.toString());
    return;
  }
  // The slot must be empty before the step is queued. appendWork may start the step within this
  // call, and a resulting location change calls this method again, which would dispatch the same
  // tap twice.
  pending_.reset();
  const int generation = ++generation_;
  const NotificationTarget target = tap.target;
  appendWork({[this, target, generation] { return navigate(target, generation); },
              [this, target](std::exception_ptr error) {
                log(QStringLiteral("Navigation failed target=") + target.toString() +
                    QStringLiteral(" reason=unexpected_error"));
                report(navigationErrorText(error));
              }});
}

// Asked twice for each navigation: before it is queued and again after its lookup. A missing
// isAccountReady callback counts as not ready.
std::optional<QString> NotificationNavigationCoordinator::notReadyReason() const {
  if (!navigator_) return QStringLiteral("router_not_ready");
  if (!deps_.isAccountReady || !deps_.isAccountReady()) return QStringLiteral("account_not_ready");
  const auto location = navigator_->currentLocation();
  if (!location) return QStringLiteral("router_not_ready");
  for (const QString& gate : startupGateLocations()) {
    if (location->startsWith(gate)) return QStringLiteral("startup_gate:") + *location;
  }
  return std::nullopt;
}

// The returned future finishes after finishNavigation, not just after the lookup, so the queue
// also waits for the page change.
QFuture<void> NotificationNavigationCoordinator::navigate(const NotificationTarget& target, int generation) {
  QFuture<NotificationDestination> resolving;
  try {
    if (!deps_.resolve) throw std::logic_error("no route resolver");
    resolving = deps_.resolve(target);
  } catch (...) {
    // A resolver that throws at once is turned into a failed future, so both kinds of failure take
    // the one path in the callback.
    resolving = QtFuture::makeExceptionalFuture<NotificationDestination>(std::current_exception());
  }
  // QPromise can only be moved; the shared pointer lets the callback hold it after this function
  // has returned.
  auto done = std::make_shared<QPromise<void>>();
  done->start();
  QFuture<void> future = done->future();
  onFinished(resolving, context_.get(), [this, target, generation, done](const QFuture<NotificationDestination>& f) {
    try {
      NotificationDestination destination;
      if (const auto error = futureException(f)) {
        log(QStringLiteral("Navigation failed target=") + target.toString() + QStringLiteral(" reason=resolve_error"));
        report(navigationErrorText(error));
        // A failed lookup still leads somewhere: a student target goes to "/students".
        destination = {notificationFallbackRoute(target.target), std::nullopt, QStringLiteral("resolve_error")};
      } else {
        destination = f.result();
      }
      finishNavigation(target, generation, destination);
    } catch (...) {
      done->setException(std::current_exception());
    }
    // Must be reached on success and on error alike: without it the step would not end,
    // workRunning_ would stay true and later taps would wait in the queue.
    done->finish();
  });
  return future;
}

void NotificationNavigationCoordinator::finishNavigation(const NotificationTarget& target, int generation,
                                                         const NotificationDestination& destination) {
  // If tap A is dispatched as 1 and tap B as 2 while A's lookup runs, A finds generation_ at 2 and
  // stops here; B follows as the next step.
  if (generation != generation_) {
    log(QStringLiteral("Superseded target=") + target.toString());
    return;
  }
  // The account or location may have changed during the lookup. The tap is then dropped, not put
  // back into pending_.
  if (const auto reason = notReadyReason()) {
    log(QStringLiteral("Navigation cancelled target=") + target.toString() + QStringLiteral(" reason=") + *reason);
    return;
  }
  if (destination.reason) {
    log(QStringLiteral("Navigation fallback type=") + notificationTargetWireName(target.target) +
        QStringLiteral(" id=") + target.id.value_or(QStringLiteral("null")) + QStringLiteral(" reason=") +
        *destination.reason);
  }
  log(QStringLiteral("Navigating to: ") + destination.location);
  try {
    // The group travels as the page's extra data; an empty std::any means there is none.
    navigator_->go(destination.location, destination.group ? std::any(*destination.group) : std::any());
  } catch (...) {
    log(QStringLiteral("Navigation failed target=") + target.toString() + QStringLiteral(" reason=router_error"));
    report(navigationErrorText(std::current_exception()));
  }
}

// Logs its failures and still returns a finished future, so a link that cannot be opened does not
// hold up the queue.
QFuture<void> NotificationNavigationCoordinator::launchExternal(const NotificationTarget& target) {
  const QString failed = QStringLiteral("Navigation failed target=") + target.toString() + QStringLiteral(" reason=");
  if (!target.url) {
    log(failed + QStringLiteral("external_unavailable"));
    return QtFuture::makeReadyFuture();
  }
  log(QStringLiteral("Opening external: ") + target.url->host());
  try {
    if (!deps_.openExternal || !deps_.openExternal(*target.url)) log(failed + QStringLiteral("external_not_opened"));
  } catch (...) {
    log(failed + QStringLiteral("external_error"));
    report(navigationErrorText(std::current_exception()));
  }
  return QtFuture::makeReadyFuture();
}

void NotificationNavigationCoordinator::attachNavigator(std::shared_ptr<NotificationNavigator> navigator) {
  if (navigator == navigator_) return;
  // Runs before the assignment, so the old subscription is cancelled while its navigator is still
  // held, and the readiness signal is not connected twice.
  detachListeners();
  navigator_ = std::move(navigator);
  // A null navigator is allowed: taps are then held as "router_not_ready" until another one is
  // attached.
  if (navigator_) {
    locationSubscription_ = navigator_->listenLocationChanges([this] { onReadinessChanged(); });
  }
  if (deps_.readiness) {
    readinessConnection_ = QObject::connect(deps_.readiness, &RevisionNotifier::changed, context_.get(),
                                            [this](int) { onReadinessChanged(); });
  }
  log(QStringLiteral("Router attached"));
  // Taps may have arrived before the router did, so the held one gets its chance now.
  onReadinessChanged();
}

void NotificationNavigationCoordinator::detachListeners() {
  locationSubscription_.cancel();
  if (readinessConnection_) QObject::disconnect(readinessConnection_);
  readinessConnection_ = {};
}

void NotificationNavigationCoordinator::appendWork(WorkStep step) {
  work_.push_back(std::move(step));
  runNextWork();
}

void NotificationNavigationCoordinator::runNextWork() {
  if (workRunning_ || work_.empty()) return;
  WorkStep step = std::move(work_.front());
  // The step leaves the queue before it runs, because it may append more work while running.
  work_.pop_front();
  // Set before run(), so work appended from inside the step is only queued and not started
  // alongside it.
  workRunning_ = true;
  QFuture<void> running;
  try {
    running = step.run();
  } catch (...) {
    running = QtFuture::makeExceptionalFuture(std::current_exception());
  }
  onFinished(running, context_.get(), [this, onError = std::move(step.onError)](const QFuture<void>& f) {
    if (const auto error = futureException(f)) {
      if (onError) onError(error);
    }
    // Cleared after onError, so work queued by the error handler still waits its turn. The next
    // step then starts from here, whether this one succeeded or failed.
    workRunning_ = false;
    runNextWork();
  });
}

NotificationNavigationCoordinator& notificationNavigation() {
  // Lives until the process ends: taps may arrive at any time.
  static auto* coordinator = new NotificationNavigationCoordinator();
  return *coordinator;
}

QFuture<void> captureNotificationLaunch() {
  static bool captured = false;
  if (captured) return QtFuture::makeReadyFuture();
  captured = true;
  // A desktop notification cannot launch the process: nothing to read.
  return QtFuture::makeReadyFuture();
}

void attachNotificationNavigation(AppRouter& router) {
  NotificationNavigationCoordinator& coordinator = notificationNavigation();
  // Compares routers, not navigators: each attach makes a new navigator, so the pointer check in
  // attachNavigator would not recognise a repeated call. A null navigator or one of another type
  // gives null here and is replaced.
  const auto* attached = dynamic_cast<const RouterNotificationNavigator*>(coordinator.navigator());
  if (attached && attached->router() == &router) return;
  coordinator.attachNavigator(std::make_shared<RouterNotificationNavigator>(router));
}

}  // namespace quorvi
