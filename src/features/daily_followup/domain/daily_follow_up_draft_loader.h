#pragma once

#include "core/error/result.h"
#include "features/attendance/domain/homework_status.h"
#include "features/daily_followup/domain/daily_follow_up_draft.h"
#include "features/daily_followup/domain/daily_follow_up_report_service.h"
#include "features/daily_followup/domain/follow_up_field_config.h"

#include <QMap>
#include <QString>

#include <vector>

namespace quorvi {

/// The follow-up of one lesson as the editors open it; a snapshot.
struct DailyFollowUpDraftBundle {
  /// The editable fields.
  std::vector<FollowUpFieldConfig> fields;
  /// The report data of every student of the lesson.
  std::vector<DailyStudentReportData> reports;
  /// Student id to draft; each draft's current values equal its loaded ones.
  QMap<QString, DailyFollowUpDraft> drafts;

  friend bool operator==(const DailyFollowUpDraftBundle&, const DailyFollowUpDraftBundle&) = default;
};

/// The one write path of `daily_follow_ups`: loads a lesson's drafts and
/// stores what changed, queuing the written rows for the workspace.
class DailyFollowUpDraftLoader {
public:
  virtual ~DailyFollowUpDraftLoader() = default;
  [[nodiscard]] virtual Result<DailyFollowUpDraftBundle> load(const QString& sessionId) = 0;
  /// Stores the drafts whose isChanged() holds (only their changed values)
  /// and their changed custom values.
  [[nodiscard]] virtual Result<Unit> save(const QString& sessionId, const QMap<QString, DailyFollowUpDraft>& drafts) = 0;
  /// Records one student's homework status, leaving the rest of the row.
  [[nodiscard]] virtual Result<Unit> saveHomeworkStatus(const QString& sessionId, HomeworkStatus status,
                                                        const QString& studentId) = 0;
};

}  // namespace quorvi
