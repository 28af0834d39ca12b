#pragma once

#include "core/error/result.h"
#include "features/daily_followup/domain/daily_follow_up_draft.h"

#include <QMap>
#include <QString>

#include <vector>

namespace quorvi {

/// The follow-up of one lesson as the attendance editor opens it.
struct DailyFollowUpDraftBundle {
  std::vector<DailyFollowUpField> fields;
  /// Student id to draft; each draft's current values equal its loaded ones.
  QMap<QString, DailyFollowUpDraft> drafts;

  friend bool operator==(const DailyFollowUpDraftBundle&, const DailyFollowUpDraftBundle&) = default;
};

/// Loads and stores the daily follow-up drafts of one lesson.
class DailyFollowUpDraftLoader {
public:
  virtual ~DailyFollowUpDraftLoader() = default;
  [[nodiscard]] virtual Result<DailyFollowUpDraftBundle> load(const QString& sessionId) = 0;
  /// Stores the drafts whose isChanged() holds and queues them for sync.
  [[nodiscard]] virtual Result<Unit> save(const QString& sessionId, const QMap<QString, DailyFollowUpDraft>& drafts) = 0;
};

/// No follow-up fields or drafts, and nothing to store: what the account
/// uses until the daily follow-up lands.
class NoDailyFollowUpDrafts final : public DailyFollowUpDraftLoader {
public:
  [[nodiscard]] Result<DailyFollowUpDraftBundle> load(const QString&) override { return DailyFollowUpDraftBundle{}; }
  [[nodiscard]] Result<Unit> save(const QString&, const QMap<QString, DailyFollowUpDraft>&) override {
    return Unit{};
  }
};

}  // namespace quorvi
