/*
 * Loads one lesson's follow-up in one pass and publishes it as states: loading first, then ready
 * or failure. The draft loader supplies the student reports, drafts and fields; a group lesson
 * then needs a second read from the report service. Ready goes out after both have succeeded, so
 * students never appear without their group report.
 */
#include "features/daily_followup/presentation/bloc/daily_follow_up_cubit.h"

#include "features/daily_followup/domain/daily_follow_up_draft_loader.h"

namespace quorvi {

DailyFollowUpCubit::DailyFollowUpCubit(std::shared_ptr<DailyFollowUpReportService> reports, LoaderFactory makeLoader)
    : SafeEmitMixin(DailyFollowUpState{}), reports_(std::move(reports)), makeLoader_(std::move(makeLoader)) {}

DailyFollowUpCubit::~DailyFollowUpCubit() = default;

DailyFollowUpDraftLoader& DailyFollowUpCubit::draftLoader() {
  if (!draftLoader_) draftLoader_ = makeLoader_();
  return *draftLoader_;
}

void DailyFollowUpCubit::load(const QString& sessionId) {
  if (isClosed()) return;
  // The copy keeps the earlier students and drafts in the state and clears the last error.
  emit(state().copyWith(DailyFollowUpStatus::loading, std::optional<Failure>()));
  const auto fail = [this](const Failure& failure) {
    emit(state().copyWith(DailyFollowUpStatus::failure, std::optional<Failure>(failure)));
  };
  Result<DailyFollowUpDraftBundle> bundle = [&]() -> Result<DailyFollowUpDraftBundle> {
    try {
      return draftLoader().load(sessionId);
    } catch (const std::exception& e) {
      return std::unexpected(DatabaseFailure(QString::fromUtf8(e.what())));
    }
  }();
  if (!bundle) return fail(bundle.error());
  std::optional<DailyGroupReportData> group;
  // The first student's report decides for the lesson; with no students there is no group report.
  if (!bundle->reports.empty() && bundle->reports.front().groupId) {
    Result<DailyGroupReportData> report = reports_->buildGroupReport(sessionId);
    if (!report) return fail(report.error());
    group = std::move(*report);
  }
  DailyFollowUpState next;
  next.status = DailyFollowUpStatus::ready;
  next.students = std::move(bundle->reports);
  next.drafts = std::move(bundle->drafts);
  next.fields = std::move(bundle->fields);
  next.groupReport = std::move(group);
  emit(std::move(next));
}

}  // namespace quorvi
