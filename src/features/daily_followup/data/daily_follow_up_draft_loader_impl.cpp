/*
 * Loads a lesson's follow-up drafts and writes back what was changed in them. Loading joins the
 * editable fields, the built reports and the stored custom values into one bundle, keeping beside
 * each draft the values it was loaded with. Saving compares the two, so untouched fields are not
 * written. Both ways of saving run in the same order: ask for permission, write rows and outbox
 * entries in one transaction, then start a sync once that has committed.
 */
#include "features/daily_followup/data/daily_follow_up_draft_loader_impl.h"

#include "core/access/workspace_permission.h"
#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "core/database/daos/daily_follow_up_dao.h"
#include "core/database/daos/follow_up_field_dao.h"
#include "core/database/daos/lesson_errors.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/database_connection.h"
#include "core/database/identity/session_child_identity.h"
#include "core/error/current_exception_text.h"
#include "features/daily_followup/data/follow_up_call.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"

#include <QDebug>

namespace quorvi {

namespace {

// Keeps "not changed" apart from "cleared". Equal values leave the column unset; a level that was
// loaded and is now empty sets the column to an explicit null; a new level sets its name.
template <class Level, class NameOf>
void setChangedLevel(Value<std::optional<QString>>& column, const std::optional<Level>& current,
                     const std::optional<Level>& loaded, NameOf nameOf) {
  if (current == loaded) return;
  column = current ? std::optional<QString>(nameOf(*current)) : std::optional<QString>();
}

}  // namespace

// An empty result lets the write go ahead. Both save methods ask before opening a transaction;
// load does not ask, so a loader without a gate can still read.
std::optional<Failure> DailyFollowUpDraftLoaderImpl::refusal() const {
  // Without a gate nobody can tell who writes: refused.
  if (!deps_.gate) return WorkspacePermissionFailure::instance();
  return deps_.gate->writeRefusal(WorkspacePermission::manageAttendance);
}

Result<DailyFollowUpDraftBundle> DailyFollowUpDraftLoaderImpl::load(const QString& sessionId) {
  // A failure of the fields or of the reports ends the load with that error, before any custom
  // value is read.
  Result<std::vector<FollowUpFieldConfig>> fields = deps_.reports->getEditableFieldDefinitions();
  if (!fields) return failed<DailyFollowUpDraftBundle>(fields.error());
  Result<std::vector<DailyStudentReportData>> reports = deps_.reports->buildSessionReports(sessionId);
  if (!reports) return failed<DailyFollowUpDraftBundle>(reports.error());
  return followUpCall<DailyFollowUpDraftBundle>([&] {
    QHash<QString, FollowUpCustomValues> custom;
    for (const auto& v : deps_.database->dao<FollowUpFieldDao>().getValuesForSession(sessionId)) {
      custom[v.studentId][v.fieldId] = v.value;
    }
    DailyFollowUpDraftBundle bundle;
    bundle.fields = std::move(*fields);
    // Runs before the reports are moved into the bundle, as it still reads them. A student without
    // stored custom values gets an empty set.
    for (const auto& report : *reports) {
      bundle.drafts.insert(report.studentId, DailyFollowUpDraft::fromReport(report, custom.value(report.studentId)));
    }
    bundle.reports = std::move(*reports);
    return bundle;
  });
}

// Call it after the rows are written, within the same transaction, so that the id lookup finds
// rows the save has just inserted.
void DailyFollowUpDraftLoaderImpl::enqueueFollowUps(const QString& sessionId, const QStringList& studentIds) {
  if (!deps_.outbox) return;
  const auto session = deps_.database->dao<SessionDao>().getSessionById(sessionId);
  // A session that is not found gives no workspace id; its rows are queued all the same.
  const std::optional<QString> workspaceId = session ? session->workspaceId : std::nullopt;
  DatabaseConnection& db = deps_.database->connection();
  for (const QString& studentId : studentIds) {
    // New rows carry the name-based id; an older row keeps its own, and the
    // outbox must name the row that exists or the push finds nothing.
    const std::optional<SqlValue> id = db.scalar(
        "SELECT id FROM daily_follow_ups WHERE session_id = ? AND student_id = ?", {sessionId, studentId});
    const QString recordId =
        id && !id->isNull() ? id->toText() : SessionChildIdentity::followUpId(sessionId, studentId);
    deps_.outbox->enqueue(recordId, QStringLiteral("daily_follow_ups"), workspaceId);
  }
}

// Runs after the commit, so the outbox rows are already stored. An exception is logged and goes no
// further: the data is saved, and the caller must not be told otherwise.
void DailyFollowUpDraftLoaderImpl::startSync() {
  if (!deps_.sessionsSync) return;
  // The run goes on after the save; its failure is its own.
  try {
    deps_.sessionsSync->syncNow();
  } catch (...) {
    qDebug().noquote() << "[DailyFollowUp] event=sync_start_failed error=" << currentExceptionText();
  }
}

Result<Unit> DailyFollowUpDraftLoaderImpl::save(const QString& sessionId,
                                                const QMap<QString, DailyFollowUpDraft>& drafts) {
  // Comes before the check for changes, so a refused user gets the refusal even when there is
  // nothing to save.
  if (std::optional<Failure> refused = refusal()) return failed<Unit>(std::move(*refused));
  std::vector<DailyFollowUpUpsert> upserts;
  QStringList studentIds;
  std::vector<FollowUpFieldValueUpsert> values;
  for (auto it = drafts.cbegin(); it != drafts.cend(); ++it) {
    const DailyFollowUpDraft& d = it.value();
    // With three drafts of which one changed, upserts and studentIds hold one entry each; the two
    // lists must stay in step, as the outbox rows are made from the second.
    if (d.isChanged()) {
      DailyFollowUpUpsert u{.sessionId = sessionId, .studentId = it.key()};
      setChangedLevel(u.memorization, d.memorization, d.loadedMemorization, memorizationLevelName);
      setChangedLevel(u.homework, d.homework, d.loadedHomework, homeworkStatusName);
      setChangedLevel(u.interaction, d.interaction, d.loadedInteraction, interactionLevelName);
      if (d.note != d.loadedNote) u.note = d.note;
      upserts.push_back(std::move(u));
      studentIds << it.key();
    }
    // Checked apart from isChanged, so a draft whose only edit is a custom value is still saved.
    for (const auto& [fieldId, value] : d.customValues) {
      if (d.customValueChanged(fieldId)) values.push_back({fieldId, sessionId, it.key(), value});
    }
  }
  if (upserts.empty() && values.empty()) return Unit{};
  return followUpCall<Unit>([&] {
    // The rows, their outbox rows and the custom values commit or roll back
    // together: no row is stored without being queued, and a save cut short
    // leaves none of it.
    deps_.database->connection().transaction([&] {
      if (!upserts.empty()) {
        deps_.database->dao<DailyFollowUpDao>().upsertFollowUpsBulk(upserts);
        enqueueFollowUps(sessionId, studentIds);
      }
      if (!values.empty()) deps_.database->dao<FollowUpFieldDao>().upsertValuesBulk(values);
    });
    // Custom values add no outbox row here, so a save of those alone starts no sync.
    if (!upserts.empty()) startSync();
    return Unit{};
  });
}

// Writes one student's status directly, with no draft to compare against: setting the same status
// again still writes, queues and syncs.
Result<Unit> DailyFollowUpDraftLoaderImpl::saveHomeworkStatus(const QString& sessionId, HomeworkStatus status,
                                                              const QString& studentId) {
  if (std::optional<Failure> refused = refusal()) return failed<Unit>(std::move(*refused));
  return followUpCall<Unit>([&] {
    deps_.database->connection().transaction([&] {
      deps_.database->dao<DailyFollowUpDao>().upsertFollowUp(sessionId, studentId,
                                                             std::optional<QString>(homeworkStatusName(status)));
      enqueueFollowUps(sessionId, {studentId});
    });
    startSync();
    return Unit{};
  });
}

}  // namespace quorvi
