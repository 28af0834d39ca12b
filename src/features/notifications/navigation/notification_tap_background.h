#pragma once

#include <QFuture>
#include <QString>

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

  /// The identity service's user and the process's settings store.
  [[nodiscard]] static StartNoticeActionEnvironment process();
};

/// The start notice's actions: "start_session" marks the lesson attended and
/// shows its "in progress" notice with an "end_session" button;
/// "end_session" marks it attended and removes that notice. The work runs in
/// the signed-in user's account scope: the open one when it is live, which
/// is then neither reopened nor closed; with no account scope open at all, a
/// scope opened for the task and closed after it. Failures are logged.
QFuture<void> notificationTapBackground(const NotificationActionResponse& response,
                                        const StartNoticeActionEnvironment& environment =
                                            StartNoticeActionEnvironment::process());

}  // namespace quorvi
