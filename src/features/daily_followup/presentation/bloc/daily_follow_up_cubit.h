#pragma once

#include "core/bloc/cubit.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_state.h"

#include <functional>
#include <memory>

namespace quorvi {

class DailyFollowUpDraftLoader;
class DailyFollowUpReportService;

/// The state holder of one lesson's follow-up page (or of one lesson of a
/// group's panel). It only reads: its draft loader is made on first use
/// from the report service alone, so nothing it holds can queue or sync.
class DailyFollowUpCubit final : public SafeEmitMixin<Cubit<DailyFollowUpState>> {
public:
  using LoaderFactory = std::function<std::unique_ptr<DailyFollowUpDraftLoader>()>;

  DailyFollowUpCubit(std::shared_ptr<DailyFollowUpReportService> reports, LoaderFactory makeLoader);
  ~DailyFollowUpCubit() override;

  /// Loads or reloads the lesson; done once the new state is out. Never fails
  /// to its caller: a failure is a state.
  void load(const QString& sessionId);

private:
  DailyFollowUpDraftLoader& draftLoader();

  std::shared_ptr<DailyFollowUpReportService> reports_;
  LoaderFactory makeLoader_;
  std::unique_ptr<DailyFollowUpDraftLoader> draftLoader_;
};

}  // namespace quorvi
