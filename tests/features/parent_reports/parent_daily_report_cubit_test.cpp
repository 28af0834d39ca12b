/*
 * Exercises the cubit that carries one parent report from generation through draft, review and
 * publishing to sharing or the parent portal. The use cases are the real types over one in-memory
 * repository, while the portal, the URL opener, the permission check, the clock and the ids are
 * under the test's control. Tests steer an outcome by setting a failure, `refused`, `opens` or a
 * portal flag before a call, then check the cubit's state together with what the repository, the
 * portal and the opener received. Several cubits may share the same repository, so one can pick up
 * what another stored.
 */
#include "features/parent_reports/presentation/bloc/parent_daily_report_cubit.h"

#include "core/di/async_support.h"
#include "core/utils/whatsapp_helper.h"
#include "core/utils/whatsapp_settings.h"
#include "features/parent_reports/domain/canonical_parent_daily_report_repository.h"
#include "features/parent_reports/domain/parent_report_config_resolver.h"
#include "features/parent_reports/domain/parent_report_configuration_repository.h"
#include "features/parent_reports/domain/portal/parent_report_portal_publisher.h"
#include "features/parent_reports/domain/usecases/build_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/publish_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/record_parent_report_delivery_attempt.h"
#include "features/parent_reports/domain/usecases/reopen_parent_daily_report_draft.h"
#include "features/parent_reports/domain/usecases/review_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/save_parent_daily_report_draft.h"
#include "parent_report_delivery_fixtures.h"
#include "parent_report_holder_fakes.h"

#include "backend_peer_wait.h"

#include <QPromise>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace daily_report_cubit_test {

using namespace delivery_fixtures;

using namespace holder_fakes;

// Holds the dependencies and the switches that the callbacks read. The cubit borrows raw pointers
// to the members, and it is declared after the use cases so that it is destroyed before them.
class ParentDailyReportCubitTest : public ::testing::Test {
protected:
  void SetUp() override {
    WhatsAppSettings::setCurrent(WhatsAppSettings{});
    // The opener is global to the helper. This one stores the encoded URL instead of launching an
    // app, and reports success or failure as `opens` says at that moment.
    previousOpener = WhatsAppHelper::setUrlOpener([this](const QUrl& url, WhatsAppHelper::LaunchMode) {
      opened << QString::fromUtf8(url.toEncoded());
      return opens;
    });
    // A weekly preset copied from the first built-in one, with its own id, which the preset tests
    // select through `weeklyPresetId`.
    ParentReportPreset weekly = ParentReportPreset::builtIns().front().copyWith(
        {.id = u"weekly-preset"_s, .name = u"Weekly"_s, .kind = ParentReportKind::weekly});
    configuration.custom = {weekly};
    cubit = make();
  }
  // Without this the global opener would keep a lambda that points to a destroyed fixture.
  void TearDown() override { WhatsAppHelper::setUrlOpener(previousOpener); }

  // Returns a new cubit with its own state over the shared repository, configuration and portal.
  // Attempt ids come from one fixture counter, so they go on counting across cubits: `attempt-1`,
  // `attempt-2` and so on. The clock is fixed at 9:00 UTC on 9 March 2026, apart from the report
  // periods, which are built around 4 March.
  std::unique_ptr<ParentDailyReportCubit> make() {
    return std::make_unique<ParentDailyReportCubit>(ParentDailyReportCubit::Dependencies{
        .build = &buildUseCase,
        .saveDraft = &saveUseCase,
        .reopenDraft = &reopenUseCase,
        .review = &reviewUseCase,
        .publish = &publishUseCase,
        .recordAttempt = &recordUseCase,
        .share = &shareService,
        .teachers = nullptr,
        .configuration = &configuration,
        .resolver = &resolver,
        .portal = &portal,
        .writeRefusal = [this](WorkspacePermission p) -> std::optional<Failure> {
          // Notes the permission before deciding, so refused calls appear in `asked` as well. An
          // empty result means that the action may go ahead.
          asked.push_back(p);
          if (refused) return WorkspacePermissionFailure::instance();
          return std::nullopt;
        },
        .clock = [] { return QDateTime(QDate(2026, 3, 9), QTime(9, 0), Qt::UTC); },
        .newId = [this] { return u"attempt-%1"_s.arg(++ids); }});
  }

  static ParentReportPeriod today() {
    return ParentReportPeriodResolver::resolve(ParentReportPeriodType::today, at(2026, 3, 4, 12));
  }
  static ParentReportPeriod week() {
    return ParentReportPeriodResolver::resolve(ParentReportPeriodType::thisWeek, at(2026, 3, 4, 12));
  }
  /// Generates and saves a draft.
  void draft() {
    // `saveDraft()` takes no arguments and works on the report that `generate()` left in the
    // state, so the order matters. Tests then reach the stored record as `report-1`.
    cubit->generate(u"g1"_s, today(), u"s1"_s);
    cubit->saveDraft();
  }

  MemoryReportRepository repository;
  MemoryConfiguration configuration;
  ParentReportConfigResolver resolver;
  ControlledPortal portal;
  ReportShareService shareService{u"t.me"_s};
  BuildParentDailyReport buildUseCase{repository};
  SaveParentDailyReportDraft saveUseCase{repository};
  ReopenParentDailyReportDraft reopenUseCase{repository};
  ReviewParentDailyReport reviewUseCase{repository};
  PublishParentDailyReport publishUseCase{repository};
  RecordParentReportDeliveryAttempt recordUseCase{repository};
  std::unique_ptr<ParentDailyReportCubit> cubit;
  // Permissions in the order they were asked for; a test clears it to look at a later call alone.
  std::vector<WorkspacePermission> asked;
  bool refused = false;
  QStringList opened;
  // What the fake opener returns; false plays a device where the link cannot be opened.
  bool opens = true;
  int ids = 0;
  WhatsAppHelper::UrlOpener previousOpener;
};

// The listener gets changes and not the state that was there when it subscribed, so a build gives
// exactly two entries: loading, then loaded or failure.
TEST_F(ParentDailyReportCubitTest, GenerateStateSequences) {
  std::vector<ParentDailyReportStatus> seen;
  auto sub = cubit->listen([&](const ParentDailyReportState& s) { seen.push_back(s.status); });
  cubit->generate(u"g1"_s, today(), u"s1"_s);
  EXPECT_EQ(seen, (std::vector{ParentDailyReportStatus::loading, ParentDailyReportStatus::loaded}));
  ASSERT_TRUE(cubit->state().report);
  // The build is dated by the end of the period, not by the clock, which stands at 9 March.
  EXPECT_EQ(repository.requests.back().reportDate, today().periodTo);
  EXPECT_EQ(repository.requests.back().groupId, u"g1"_s);

  seen.clear();
  // A failed build passes its message on unchanged and keeps the report from the earlier build in
  // the state.
  repository.buildFailure = ValidationFailure(u"Student does not exist or is deleted: s9"_s);
  cubit->generate(u"g1"_s, today(), u"s9"_s);
  EXPECT_EQ(seen, (std::vector{ParentDailyReportStatus::loading, ParentDailyReportStatus::failure}));
  EXPECT_EQ(cubit->state().errorMessage, u"Student does not exist or is deleted: s9"_s);
  EXPECT_TRUE(cubit->state().report);  // the earlier report stays

  // Settings that cannot be read end the build in failure too.
  configuration.failure = DatabaseFailure(u"disk I/O error"_s);
  cubit->generate(u"g1"_s, today(), u"s1"_s);
  EXPECT_EQ(cubit->state().status, ParentDailyReportStatus::failure);
  EXPECT_EQ(cubit->state().errorMessage, u"disk I/O error"_s);
}

// Shows how a preset is chosen. A week uses `weeklyPresetId` and falls back to the built-in daily
// preset when that is unset; a day takes the default even while a weekly preset is set.
TEST_F(ParentDailyReportCubitTest, PresetAndPresentationOfTheBuild) {
  configuration.settings.weeklyPresetId.reset();
  cubit->generate(u"g1"_s, week(), u"s1"_s);
  EXPECT_EQ(repository.requests.back().config->presetId, u"built_in_daily"_s);
  configuration.settings.weeklyPresetId = u"weekly-preset"_s;
  cubit->generate(u"g1"_s, week(), u"s1"_s);
  EXPECT_EQ(repository.requests.back().config->presetId, u"weekly-preset"_s);
  cubit->generate(u"g1"_s, today(), u"s1"_s);  // a day takes the default preset
  EXPECT_EQ(repository.requests.back().config->presetId, u"built_in_daily"_s);
  // An override id that matches no preset falls back to the default instead of failing the build.
  cubit->generate(u"g1"_s, today(), u"s1"_s, {.presetIdOverride = u"gone"_s});
  EXPECT_EQ(repository.requests.back().config->presetId, u"built_in_daily"_s);
  EXPECT_EQ(repository.requests.back().presentation.layoutPreference, ParentReportLayoutPreference::compact);
  // This setting picks the layout: compact while it is on, as in the check above, and full once it
  // is off.
  configuration.settings.whatsappCompactByDefault = false;
  cubit->generate(u"g1"_s, today(), u"s1"_s,
                  {.overrideTeacherNote = true, .overrideHomeworkLabel = true, .homeworkLabelOverride = u"Half"_s});
  // A reference into the last request, so no further build may run before the checks that use it.
  const PresentationOverrides& p = repository.requests.back().presentation;
  EXPECT_EQ(p.layoutPreference, ParentReportLayoutPreference::full);
  // The override flag was set with no note given, which leaves the note empty. The homework label
  // has both its flag and a text, so the text goes through.
  EXPECT_FALSE(p.teacherNote);
  EXPECT_TRUE(p.overrideHomeworkLabel);
  EXPECT_EQ(p.homeworkLabel, u"Half"_s);
  // Reaching `end()` means that the default presentation leaves the finance section out.
  EXPECT_EQ(std::ranges::find(ParentDailyReportCubit::defaultPresentation().visibleSections, ParentReportSection::finance),
            ParentDailyReportCubit::defaultPresentation().visibleSections.end());
}

TEST_F(ParentDailyReportCubitTest, DraftsReopenOrAreNotFound) {
  draft();
  cubit->review();
  auto other = make();
  // Reopening goes by the stored lifecycle: the first cubit's review reached the shared
  // repository, so this second cubit gets `not_found` although the record exists.
  other->loadDraft(u"report-1"_s);  // reviewed now: no draft
  EXPECT_EQ(other->state().status, ParentDailyReportStatus::failure);
  EXPECT_EQ(other->state().errorMessage, u"not_found"_s);
  // Puts the record back to draft directly in the store, after which the same call succeeds.
  repository.stored[u"report-1"_s].lifecycle = ParentDailyReportLifecycle::draft;
  other->loadDraft(u"report-1"_s);
  EXPECT_EQ(other->state().status, ParentDailyReportStatus::loaded);
  // A repository error is shown with its own message and is not turned into `not_found`.
  repository.reopenFailure = DatabaseFailure(u"broken"_s);
  other->loadDraft(u"report-1"_s);
  EXPECT_EQ(other->state().errorMessage, u"broken"_s);
}

// One draft is shared through several channels, and each share must leave exactly one attempt. A
// failed share is recorded too, with its recipient, and puts its error code in the state while the
// status stays loaded.
TEST_F(ParentDailyReportCubitTest, ChannelsAndStatusesOfTheRecordedAttempts) {
  draft();
  struct Case {
    const char* name;
    ReportShareChannel channel;
    std::optional<QString> phone;
    bool opens;
    ParentReportDeliveryChannel recorded;
    ParentReportDeliveryStatus status;
    std::optional<QString> error;
  };
  using D = ParentReportDeliveryChannel;
  using St = ParentReportDeliveryStatus;
  // Copy and system share count as initiated, while WhatsApp and Telegram count as an opened app.
  // SMS has no recorded channel of its own: with `opens` false it becomes a `share` attempt marked
  // failed with `sms_unavailable`. The business row fails although `opens` is true, so its outcome
  // does not come from the opener.
  const std::vector<Case> cases = {
      {"copy", ReportShareChannel::copy, std::nullopt, true, D::share, St::shareInitiated, std::nullopt},
      {"system share", ReportShareChannel::systemShare, std::nullopt, true, D::share, St::shareInitiated, std::nullopt},
      {"WhatsApp", ReportShareChannel::whatsapp, u"01012345678"_s, true, D::whatsapp, St::appOpened, std::nullopt},
      {"Telegram", ReportShareChannel::telegram, std::nullopt, true, D::telegram, St::appOpened, std::nullopt},
      {"SMS not opened", ReportShareChannel::sms, u"01012345678"_s, false, D::share, St::failed, u"sms_unavailable"_s},
      {"Business with a number", ReportShareChannel::whatsappBusiness, u"01012345678"_s, true, D::whatsappBusiness,
       St::failed, u"whatsapp_business_unavailable"_s},
  };
  for (const Case& c : cases) {
    opens = c.opens;
    // Cleared for each row so that the size check and `attempts[0]` refer to this share alone.
    repository.attempts.clear();
    const std::optional<ReportShareResult> result = cubit->share(c.channel, english(), u"en", c.phone);
    // The result has a value even when the share failed; an empty one means that the call was
    // turned away because another submission was running.
    ASSERT_TRUE(result) << c.name;
    ASSERT_EQ(repository.attempts.size(), 1u) << c.name;
    const ParentReportDeliveryAttempt& a = repository.attempts[0];
    EXPECT_EQ(a.channel, c.recorded) << c.name;
    EXPECT_EQ(a.status, c.status) << c.name;
    EXPECT_EQ(a.error, c.error) << c.name;
    EXPECT_EQ(a.recipient, c.phone) << c.name;
    EXPECT_EQ(a.reportId, u"report-1"_s);
    EXPECT_EQ(a.requestedAt.timeSpec(), Qt::UTC);
    EXPECT_EQ(cubit->state().status, ParentDailyReportStatus::loaded) << c.name;
    EXPECT_FALSE(cubit->state().isSubmitting);
    EXPECT_EQ(cubit->state().errorMessage, c.error) << c.name;
  }
}

TEST_F(ParentDailyReportCubitTest, SubmissionsWaitForTheRunningOne) {
  draft();
  // The portal takes published reports, so the draft has to pass review and publishing first.
  cubit->review();
  cubit->publish();
  ASSERT_EQ(cubit->state().report->lifecycle, ParentDailyReportLifecycle::published);
  // Must be set before the call: it keeps the portal's future open, so that the cubit stays in its
  // submitting state until the promise is finished below.
  portal.pending = true;
  QFuture<bool> running = cubit->publishToPortal();
  EXPECT_TRUE(cubit->state().isSubmitting);
  repository.attempts.clear();
  // Both calls are turned away at once, each in its own way: the share returns an empty optional,
  // the portal call a future that already holds false. Neither records an attempt or reaches the
  // portal, so `published` still has the one entry of the running call.
  EXPECT_FALSE(cubit->share(ReportShareChannel::copy, english(), u"en", std::nullopt));
  EXPECT_FALSE(cubit->publishToPortal().result());
  EXPECT_TRUE(repository.attempts.empty());
  EXPECT_EQ(portal.published.size(), 1u);
  // Completes the portal call. The attempt is recorded after this point and not at the start,
  // which is why the list was still empty above.
  portal.promise->finish();
  // The rest of the submission may need events to be processed, so the test waits up to five
  // seconds instead of blocking on `result()`.
  ASSERT_TRUE(testing::waitForFuture(running, std::chrono::seconds(5)));
  EXPECT_TRUE(running.result());
  ASSERT_EQ(repository.attempts.size(), 1u);
  EXPECT_EQ(repository.attempts[0].channel, ParentReportDeliveryChannel::parentPortal);
  EXPECT_EQ(repository.attempts[0].status, ParentReportDeliveryStatus::shareInitiated);
  EXPECT_FALSE(cubit->state().isSubmitting);
}

// One call takes a draft through review, publishing and the portal. Each step depends on the one
// before, so the first failure ends the chain with false and leaves the report at the last stage
// it reached.
TEST_F(ParentDailyReportCubitTest, PortalChainRunsReviewPublishAndPortalOrStops) {
  draft();
  QFuture<bool> done = cubit->publishAndShareToPortal();
  ASSERT_TRUE(testing::waitForFuture(done, std::chrono::seconds(5)));
  EXPECT_TRUE(done.result());
  EXPECT_EQ(cubit->state().report->lifecycle, ParentDailyReportLifecycle::published);
  EXPECT_EQ(portal.published, std::vector<QString>{u"report-1"_s});

  // A review that fails stops the chain; the report stays a draft.
  auto second = make();
  // Empties the shared store so that the second cubit's draft does not meet the report that was
  // just published.
  repository.stored.clear();
  second->generate(u"g1"_s, today(), u"s1"_s);
  second->saveDraft();
  repository.reviewFailure = ValidationFailure(u"Only draft reports can be reviewed"_s);
  portal.published.clear();
  // The result is read without waiting, because a chain stopped at review returns a finished
  // future.
  EXPECT_FALSE(second->publishAndShareToPortal().result());
  EXPECT_EQ(second->state().report->lifecycle, ParentDailyReportLifecycle::draft);
  EXPECT_TRUE(portal.published.empty());

  // A publisher error is recorded as a failed portal attempt.
  repository.reviewFailure.reset();
  repository.attempts.clear();
  portal.error = u"The student has no active parent portal link"_s;
  QFuture<bool> failed = second->publishAndShareToPortal();
  ASSERT_TRUE(testing::waitForFuture(failed, std::chrono::seconds(5)));
  EXPECT_FALSE(failed.result());
  ASSERT_EQ(repository.attempts.size(), 1u);
  EXPECT_EQ(repository.attempts[0].status, ParentReportDeliveryStatus::failed);
  EXPECT_EQ(second->state().errorMessage, u"The student has no active parent portal link"_s);

  // A report that is not published goes nowhere.
  auto third = make();
  // Generated but neither saved nor published, so the portal call ends at once with false.
  third->generate(u"g1"_s, today(), u"s1"_s);
  EXPECT_FALSE(third->publishToPortal().result());
}

TEST_F(ParentDailyReportCubitTest, ARefusedMemberSendsAndRecordsNothing) {
  draft();
  // Set after the draft is stored, so the refusal applies to the share and not to the preparation.
  refused = true;
  repository.attempts.clear();
  const std::optional<ReportShareResult> result =
      cubit->share(ReportShareChannel::whatsapp, english(), u"en", u"01012345678"_s);
  // A refusal gives a result with `success` false, unlike the empty one of a busy cubit. The check
  // comes before the link is opened: no URL is launched and no attempt is written, so this differs
  // from a failed share, which is recorded.
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->success);
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(repository.attempts.empty());
  EXPECT_EQ(cubit->state().errorMessage, WorkspacePermissionFailure::constantMessage());
  // `asked` was not cleared after `draft()`, so a single entry also shows that generating and
  // saving a draft ask for no permission through this callback.
  EXPECT_EQ(asked, std::vector{WorkspacePermission::manageParentReports});

  repository.stored[u"report-1"_s].lifecycle = ParentDailyReportLifecycle::published;
  cubit->loadDraft(u"none"_s);
  auto published = make();
  // Permission is given back while this cubit brings its report to published, and is refused again
  // just before the portal call, so that the refusal is what stops it.
  refused = false;
  published->generate(u"g1"_s, today(), u"s1"_s);
  published->saveDraft();
  published->review();
  published->publish();
  refused = true;
  // Drops what the preparation asked for, so that `front()` below is the first permission the
  // portal call requested.
  asked.clear();
  EXPECT_FALSE(published->publishToPortal().result());
  EXPECT_TRUE(portal.published.empty());
  EXPECT_TRUE(repository.attempts.empty());
  EXPECT_EQ(asked.front(), WorkspacePermission::manageParentReports);
}

}  // namespace daily_report_cubit_test
}  // namespace quorvi
