#pragma once

#include <QFuture>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace quorvi {

/// A tapped action of a notification: its payload and the action's id.
struct NotificationActionResponse {
  std::optional<QString> payload;
  std::optional<QString> actionId;
};

/// What the start notice's action handler reads of the process.
struct StartNoticeActionEnvironment {
  /// The signed-in user's uid, or none.
  std::function<std::optional<QString>()> signedInUid;
  /// Registers the global services; called when the container has no
  /// settings store yet.
  std::function<void()> initDependencies;
  /// How long an action waits for the running app to open the signed-in
  /// user's account scope (during sign-in) before it is given up.
  std::chrono::milliseconds accountWait{30000};

  /// The identity service's user and the process's settings store.
  [[nodiscard]] static StartNoticeActionEnvironment process();
};

/// The start notice's actions: "start_session" marks the lesson attended and
/// shows its "in progress" notice with an "end_session" button;
/// "end_session" marks it attended and removes that notice. The work runs in
/// the signed-in user's account scope, which is never opened twice and never
/// closed by a task that did not open it: the running app's open scope is
/// used as it is (and waited for while it is being opened); only a fresh
/// container, without the app's global services, gets a scope opened for
/// the task and closed after it. Another account's scope is left alone.
/// Failures are logged.
QFuture<void> notificationTapBackground(const NotificationActionResponse& response,
                                        const StartNoticeActionEnvironment& environment =
                                            StartNoticeActionEnvironment::process());

}  // namespace quorvi
