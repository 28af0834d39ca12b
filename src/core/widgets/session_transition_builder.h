#pragma once

#include "core/utils/session_time_window.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace quorvi {

/// Shows content built for "now" and rebuilds it by itself exactly when one
/// of the watched lessons starts or ends, and, on request, at every whole
/// minute before a start (for countdowns). It holds at most one timer, which
/// sleeps until the next relevant instant, so a screen of finished lessons
/// sets none. Coming back to the foreground and new arguments also rebuild.
class SessionTransitionBuilder final : public QWidget {
  Q_OBJECT
public:
  /// Builds the content for the time of the refresh; the widget is owned
  /// here and replaced on the next refresh. May return null for no content.
  using Builder = std::function<QWidget*(const QDateTime& now)>;
  using Clock = std::function<QDateTime()>;

  SessionTransitionBuilder(QList<SessionTimeWindow> windows, Builder builder,
                           bool refreshEachMinuteBeforeStart = false,
                           Clock clock = [] { return QDateTime::currentDateTime(); },
                           QWidget* parent = nullptr);
  ~SessionTransitionBuilder() override;

  /// New arguments: refreshes at once.
  void setArguments(QList<SessionTimeWindow> windows, Builder builder,
                    bool refreshEachMinuteBeforeStart);
  void setWindows(QList<SessionTimeWindow> windows);

  [[nodiscard]] const QList<SessionTimeWindow>& windows() const { return windows_; }
  [[nodiscard]] bool refreshEachMinuteBeforeStart() const { return eachMinute_; }
  [[nodiscard]] QDateTime lastRefresh() const { return lastRefresh_; }
  /// The instant the pending timer aims at; none when no timer is set.
  [[nodiscard]] std::optional<QDateTime> nextRefreshAt() const { return nextRefreshAt_; }
  [[nodiscard]] QWidget* content() const { return content_; }

  /// When the content should next be rebuilt after a refresh at `lastRefresh`:
  /// the next start or end, or an earlier whole minute before a start.
  [[nodiscard]] static std::optional<QDateTime> nextRefreshAfter(
      const QList<SessionTimeWindow>& windows, const QDateTime& lastRefresh,
      bool refreshEachMinuteBeforeStart);

public Q_SLOTS:
  /// Rebuilds the content for the current time and schedules the next refresh.
  void refresh();

private:
  void rebuild();
  void scheduleNext();

  QList<SessionTimeWindow> windows_;
  Builder builder_;
  bool eachMinute_;
  Clock clock_;
  QDateTime lastRefresh_;
  std::optional<QDateTime> nextRefreshAt_;
  QTimer timer_;
  QVBoxLayout* layout_;
  QPointer<QWidget> content_;
};

}  // namespace quorvi
