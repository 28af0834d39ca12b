#pragma once

#include "core/bloc/cubit.h"
#include "features/billing/domain/lesson_billing_impact.h"
#include "features/sessions/domain/session.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class AppBottomSheet;
class GroupsCubit;
class GroupsRepository;
class MissedSessionsSheet;
class SessionsBloc;
class StudentsCubit;
class UnrecordedSessionsCubit;

/// The top-bar alert of lessons still to record: a calendar icon with a
/// count badge, shown only while there are such lessons. Pressing it runs the
/// recording loop: the sheet of lessons, the editor of the one picked, the
/// sheet again, until the sheet closes without a pick or the alert goes.
class MissedSessionsAlertWidget final : public QWidget {
  Q_OBJECT
public:
  /// Opens a route on top and calls back when that page is closed.
  using Push = std::function<void(const QString& location, std::any extra, std::function<void(const std::any&)>)>;
  /// Opens the attendance editor of a private lesson as a full page titled
  /// `title`, and calls `closed` when it is left.
  using OpenPrivateEditor =
      std::function<void(QWidget* context, const QString& sessionId, const QString& title, std::function<void()> closed)>;

  struct Dependencies {
    std::shared_ptr<UnrecordedSessionsCubit> unrecorded;
    /// Shared holders of names; may be null.
    std::shared_ptr<GroupsCubit> groups;
    std::shared_ptr<StudentsCubit> students;
    /// Where a group missing from the loaded ones is looked up.
    std::shared_ptr<GroupsRepository> groupsRepository;
    /// The page's lesson bloc (made on first use); status changes go there.
    std::function<SessionsBloc*()> sessionsBloc;
    Push push;
    /// Empty: a full-window attendance editor from the container.
    OpenPrivateEditor openPrivateEditor;
    /// The lesson dues' preview; empty: the container's.
    LessonChangePreview billingPreview;
    std::function<QDateTime()> clock;
  };

  explicit MissedSessionsAlertWidget(Dependencies deps, QWidget* parent = nullptr);
  ~MissedSessionsAlertWidget() override;

  /// How many lessons the badge counts.
  [[nodiscard]] int count() const { return count_; }
  /// The badge text of `count`: the number up to 99, "99+" from 100 on, in
  /// the digits of `language`.
  [[nodiscard]] static QString badgeText(int count, QStringView language);
  [[nodiscard]] QWidget* button() const { return button_; }
  /// The sheet of the loop while it is open, else null.
  [[nodiscard]] MissedSessionsSheet* openSheet() const;

  /// What a press does: the sheet, then the editor of the lesson picked.
  void recordMissedSessions();
  /// Opens the editor of `session` (or records a group lesson without
  /// students at once); `done` runs when the user is back.
  void openEditor(const Session& session, std::function<void()> done = {});

  static constexpr const char* kButtonKey = "dashboard-missed-sessions-button";

private:
  void showCount(int count);
  [[nodiscard]] QString titleOf(const Session& session) const;
  void markAttended(const Session& session);
  void applyStatus(QWidget* row, const Session& session, const QString& status);

  Dependencies deps_;
  Subscription subscription_;
  QWidget* button_ = nullptr;
  QPointer<AppBottomSheet> sheet_;
  int count_ = 0;
};

}  // namespace quorvi
