#pragma once

#include "features/schedule/domain/entities/session_cycle_round_status.h"
#include "features/schedule/domain/services/session_cycle_round_updater.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

class DatabaseConnection;
class SessionNotificationScheduler;

/// Keeps a manual-renew "specific_sessions" owner's calendar within the
/// lessons bought: of the live lessons from the round's start only the first
/// N stay, later generated ones are paused (soft-deleted, so they keep their
/// slot) until a renewal. Every operation takes exactly one owner id.
class SessionCycleRoundService : public SessionCycleRoundUpdater {
public:
  struct Dependencies {
    DatabaseConnection* db = nullptr;
    SessionNotificationScheduler* notifications = nullptr;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };
  explicit SessionCycleRoundService(Dependencies deps);
  ~SessionCycleRoundService() override = default;

  /// The ids of the lessons this call paused.
  virtual QSet<QString> enforce(const std::optional<QString>& groupId, const std::optional<QString>& studentId);
  [[nodiscard]] std::optional<SessionCycleRoundStatus> status(const std::optional<QString>& groupId,
                                                              const std::optional<QString>& studentId);
  /// A new round from now.
  void renew(const std::optional<QString>& groupId, const std::optional<QString>& studentId);
  /// After the owner's billing settings were saved.
  void onSettingsSaved(bool previousAutoRenew, const std::optional<QString>& groupId,
                       const std::optional<QString>& studentId) override;

private:
  struct Owner;
  struct Lesson;
  [[nodiscard]] std::optional<Owner> resolveOwner(const std::optional<QString>& groupId,
                                                  const std::optional<QString>& studentId);
  [[nodiscard]] std::vector<Lesson> lessons(const Owner& owner, bool paused, const QDateTime& from);
  [[nodiscard]] QDateTime currentRoundStart(const Owner& owner);
  void writeRoundStart(const Owner& owner, const std::optional<QDateTime>& at);
  void setPaused(const QStringList& ids, bool paused);
  [[nodiscard]] QDateTime now() const { return deps_.clock(); }

  Dependencies deps_;
};

}  // namespace quorvi
