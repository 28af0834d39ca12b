#pragma once

#include "core/bloc/cubit.h"
#include "features/groups/presentation/bloc/group_sessions_state.h"

#include <QDateTime>
#include <QFuture>

#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace quorvi {

class GroupSessionAttendanceDao;
class SessionDao;

/// A group's lessons month by month. A month change reads again only when
/// the schedule engine inserted lessons for that month; otherwise the
/// lessons held (every month of the group) serve it. Only the latest of
/// overlapping month changes emits.
class GroupSessionsCubit final : public SafeEmitMixin<Cubit<GroupSessionsState>> {
public:
  struct Dependencies {
    SessionDao* sessions = nullptr;
    GroupSessionAttendanceDao* attendance = nullptr;
    /// Materialises the group's schedule over [from, to]; answers the
    /// number of lessons inserted.
    std::function<QFuture<int>(const QString& groupId, const QDateTime& from, const QDateTime& to)> ensureMaterialized;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit GroupSessionsCubit(Dependencies dependencies);
  ~GroupSessionsCubit() override;

  /// Loads the month on show (the current month after an error or at first).
  void loadSessions(const QString& groupId);
  /// Moves the month on show by `delta` months.
  void changeMonth(int delta);

private:
  [[nodiscard]] QFuture<int> ensureMonth(const QString& groupId, const QDateTime& month);
  [[nodiscard]] GroupSessionsLoaded read(const QString& groupId, const QDateTime& month);
  [[nodiscard]] QDateTime currentMonth() const;

  Dependencies deps_;
  std::optional<QString> groupId_;
  int monthChange_ = 0;
  /// Receives the finished steps; goes with the cubit, so late ones are dropped.
  std::unique_ptr<QObject> context_;
};

}  // namespace quorvi
