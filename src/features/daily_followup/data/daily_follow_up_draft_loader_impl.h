#pragma once

#include "features/daily_followup/domain/daily_follow_up_draft_loader.h"

#include <memory>

namespace quorvi {

class AppDatabase;
class WorkspaceOutboxDao;
class WorkspaceSessionService;
class WorkspaceSessionsSyncService;

/// The draft loader over the account database. A save first asks the
/// workspace gate for the attendance right (no gate refuses); the written
/// follow-up rows and their outbox rows commit together, a sync run is
/// started and not awaited, then the changed custom values follow.
/// Without an outbox nothing is queued; without a sessions sync none starts.
class DailyFollowUpDraftLoaderImpl final : public DailyFollowUpDraftLoader {
public:
  struct Dependencies {
    AppDatabase* database = nullptr;
    std::shared_ptr<DailyFollowUpReportService> reports;
    WorkspaceOutboxDao* outbox = nullptr;
    WorkspaceSessionsSyncService* sessionsSync = nullptr;
    const WorkspaceSessionService* gate = nullptr;
  };

  explicit DailyFollowUpDraftLoaderImpl(Dependencies dependencies) : deps_(std::move(dependencies)) {}

  [[nodiscard]] Result<DailyFollowUpDraftBundle> load(const QString& sessionId) override;
  [[nodiscard]] Result<Unit> save(const QString& sessionId, const QMap<QString, DailyFollowUpDraft>& drafts) override;
  [[nodiscard]] Result<Unit> saveHomeworkStatus(const QString& sessionId, HomeworkStatus status,
                                                const QString& studentId) override;

private:
  [[nodiscard]] std::optional<Failure> refusal() const;
  /// Inside the caller's transaction: one outbox row per written row.
  void enqueueFollowUps(const QString& sessionId, const QStringList& studentIds);
  void startSync();

  Dependencies deps_;
};

}  // namespace quorvi
