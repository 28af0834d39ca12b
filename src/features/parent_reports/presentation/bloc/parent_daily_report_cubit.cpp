/*
 * Carries one parent report through build or load, saving, review, publishing and delivery, and
 * shows each step as a new state. generate() or loadDraft() has to put a report into the state
 * first, because the later steps return at once without one. isSubmitting marks a step in progress
 * and keeps saving, review, publishing and sharing from overlapping. The portal upload alone ends
 * later, through a future; the other steps are done when they return. Delivery attempts go through
 * record(), whose own failure never affects the send.
 */
#include "features/parent_reports/presentation/bloc/parent_daily_report_cubit.h"

#include "core/database/daos/teacher_dao.h"
#include "core/di/async_support.h"
#include "core/error/current_exception_text.h"
#include "features/parent_reports/domain/messages/parent_report_message_renderer.h"
#include "features/parent_reports/domain/parent_report_config_resolver.h"
#include "features/parent_reports/domain/parent_report_configuration_repository.h"
#include "features/parent_reports/domain/portal/parent_report_portal_publisher.h"
#include "features/parent_reports/domain/usecases/build_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/publish_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/record_parent_report_delivery_attempt.h"
#include "features/parent_reports/domain/usecases/reopen_parent_daily_report_draft.h"
#include "features/parent_reports/domain/usecases/review_parent_daily_report.h"
#include "features/parent_reports/domain/usecases/save_parent_daily_report_draft.h"

#include <QPromise>
#include <QUuid>

#include <exception>

namespace quorvi {

namespace daily_report_cubit_detail {

// Sms, system share and copy have no delivery channel of their own here and are all stored as
// share. The switch has no default, so a compiler can warn when a new share channel is left out.
ParentReportDeliveryChannel deliveryChannelOf(ReportShareChannel channel) {
  switch (channel) {
    case ReportShareChannel::whatsapp: return ParentReportDeliveryChannel::whatsapp;
    case ReportShareChannel::whatsappBusiness: return ParentReportDeliveryChannel::whatsappBusiness;
    case ReportShareChannel::telegram: return ParentReportDeliveryChannel::telegram;
    case ReportShareChannel::sms:
    case ReportShareChannel::systemShare:
    case ReportShareChannel::copy: break;
  }
  return ParentReportDeliveryChannel::share;
}

// A failure outranks the channel. A successful copy gives shareInitiated and a successful telegram
// send gives appOpened; neither status claims that the parent received the message.
ParentReportDeliveryStatus deliveryStatusOf(ReportShareChannel channel, const ReportShareResult& result) {
  if (!result.success) return ParentReportDeliveryStatus::failed;
  if (channel == ReportShareChannel::systemShare || channel == ReportShareChannel::copy) {
    return ParentReportDeliveryStatus::shareInitiated;
  }
  return ParentReportDeliveryStatus::appOpened;
}

}  // namespace daily_report_cubit_detail

// An absent field means "keep", so a report, error or teacher name can be replaced but not removed
// by passing null. Only clearError empties the error, and as it is applied last it wins over an
// errorMessage in the same call.
ParentDailyReportState ParentDailyReportState::copyWith(const Changes& changes) const {
  ParentDailyReportState next = *this;
  if (changes.status) next.status = *changes.status;
  if (changes.report) next.report = changes.report;
  if (changes.isSubmitting) next.isSubmitting = *changes.isSubmitting;
  if (changes.errorMessage) next.errorMessage = changes.errorMessage;
  if (changes.teacherName) next.teacherName = changes.teacherName;
  if (changes.clearError) next.errorMessage.reset();
  return next;
}

// Without a clock or id source given, attempts are stamped with the system time and a random UUID
// without braces. Passing both makes the recorded attempts predictable.
ParentDailyReportCubit::ParentDailyReportCubit(Dependencies dependencies)
    : SafeEmitMixin(ParentDailyReportState{}), deps_(std::move(dependencies)) {
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  if (!deps_.newId) deps_.newId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
}

ParentDailyReportCubit::~ParentDailyReportCubit() = default;

// All ten listed sections in the full layout, built once on first use and shared by reference from
// then on. generate() does not start from this value; it takes its sections and layout from the
// resolved configuration.
const PresentationOverrides& ParentDailyReportCubit::defaultPresentation() {
  static const PresentationOverrides presentation = [] {
    using S = ParentReportSection;
    PresentationOverrides p;
    p.visibleSections = {S::summary,     S::attendance,  S::homework,    S::recitation, S::exams,     S::grades,
                         S::performance, S::nextSession, S::teacherNote, S::parentNote};
    p.layoutPreference = ParentReportLayoutPreference::full;
    return p;
  }();
  return presentation;
}

// Reads the settings, then the presets, and returns the first failure met. An explicit preset id
// beats the default that the settings hold for the period type.
Result<ResolvedParentReportConfig> ParentDailyReportCubit::resolvedConfig(ParentReportPeriodType type,
                                                                          const std::optional<QString>& presetId) const {
  const Result<ParentReportSettings> settings = deps_.configuration->loadSettings();
  if (!settings) return std::unexpected(settings.error());
  const Result<std::vector<ParentReportPreset>> presets = deps_.configuration->loadPresets();
  if (!presets) return std::unexpected(presets.error());
  const QString wanted = presetId ? *presetId : settings->defaultPresetIdFor(type);
  // An id that matches no stored preset is not an error: the first built-in preset is used. If a
  // preset was deleted while the settings still name it, reports can therefore still be built.
  const ParentReportPreset* chosen = &ParentReportPreset::builtIns().front();
  for (const ParentReportPreset& preset : *presets) {
    if (preset.id == wanted) {
      chosen = &preset;
      break;
    }
  }
  return deps_.resolver->resolve(*settings, *chosen);
}

// With no DAO or no stored teacher, the name already in the state stays as it is.
void ParentDailyReportCubit::loadTeacherName() {
  try {
    const std::optional<TeacherData> teacher = deps_.teachers ? deps_.teachers->getTeacher() : std::nullopt;
    if (teacher && !isClosed()) change({.teacherName = teacher->name});
  } catch (...) {
    // The name is a nicety; a failed read changes nothing.
  }
}

// Resolves the configuration, turns it and the caller's overrides into a build request, and shows
// the built report. On failure only the status and error change, so a report from an earlier run
// stays in the state.
void ParentDailyReportCubit::generate(const std::optional<QString>& groupId, const ParentReportPeriod& period,
                                      const QString& studentId, const GenerateOptions& options) {
  change({.status = ParentDailyReportStatus::loading, .clearError = true});
  loadTeacherName();
  Result<ResolvedParentReportConfig> config = std::unexpected(DatabaseFailure(QString()));
  try {
    config = resolvedConfig(period.type, options.presetIdOverride);
  } catch (...) {
    config = std::unexpected(DatabaseFailure(currentExceptionText()));
  }
  // Settings that cannot be read end the build like any other failure.
  if (!config) {
    change({.status = ParentDailyReportStatus::failure, .errorMessage = config.error().message()});
    return;
  }
  PresentationOverrides presentation;
  // The configuration supplies the base presentation; the caller's overrides are laid over it
  // below.
  presentation.visibleSections = config->sections;
  presentation.layoutPreference =
      config->whatsappCompactByDefault ? ParentReportLayoutPreference::compact : ParentReportLayoutPreference::full;
  if (options.overrideTeacherNote || options.overrideHomeworkLabel || options.overrideRecitationLabel ||
      options.overridePerformanceLabel) {
    presentation.teacherNote = options.overrideTeacherNote ? options.teacherNoteOverride
                               : options.teacherNoteOverride ? options.teacherNoteOverride
                                                             : presentation.teacherNote;
    // Each flag travels with its label, so an override to no label stays distinct from no override
    // at all.
    presentation.overrideHomeworkLabel = options.overrideHomeworkLabel;
    presentation.homeworkLabel = options.homeworkLabelOverride;
    presentation.overrideRecitationLabel = options.overrideRecitationLabel;
    presentation.recitationLabel = options.recitationLabelOverride;
    presentation.overridePerformanceLabel = options.overridePerformanceLabel;
    presentation.performanceLabel = options.performanceLabelOverride;
  }
  ParentDailyReportBuildRequest request;
  request.studentId = studentId;
  // The report is dated on the last day of its period: one covering the 1st to the 7th carries the
  // 7th.
  request.reportDate = period.periodTo;
  request.period = period;
  request.groupId = groupId;
  request.sessionId = options.sessionId;
  request.presentation = presentation;
  request.config = *config;
  request.customFieldOverrides = options.customFieldOverrides;
  request.factOverrides = options.factOverrides;
  const Result<ParentDailyReport> built = deps_.build->call(request);
  if (!built) {
    change({.status = ParentDailyReportStatus::failure, .errorMessage = built.error().message()});
    return;
  }
  change({.status = ParentDailyReportStatus::loaded, .report = *built, .clearError = true});
}

// Replaces the shown report with a stored draft. As in generate(), a failure leaves the earlier
// report in the state beside the error.
void ParentDailyReportCubit::loadDraft(const QString& id) {
  change({.status = ParentDailyReportStatus::loading, .clearError = true});
  loadTeacherName();
  const Result<std::optional<ParentDailyReport>> draft = deps_.reopenDraft->call(id);
  if (!draft) {
    // A missing draft is a successful read with an empty value, so it needs its own branch after
    // the read failure; dereferencing it would be undefined behaviour.
    change({.status = ParentDailyReportStatus::failure, .errorMessage = draft.error().message()});
  } else if (!*draft) {
    change({.status = ParentDailyReportStatus::failure, .errorMessage = QStringLiteral("not_found")});
  } else {
    change({.status = ParentDailyReportStatus::loaded, .report = **draft, .clearError = true});
  }
}

// Hands the whole report from the state to the store and then shows the version that comes back,
// so later steps work on what was saved.
void ParentDailyReportCubit::saveDraft() {
  if (!state().report || state().isSubmitting) return;
  change({.status = ParentDailyReportStatus::saving, .isSubmitting = true, .clearError = true});
  const Result<ParentDailyReport> saved = deps_.saveDraft->call(*state().report);
  if (saved) {
    change({.status = ParentDailyReportStatus::loaded, .report = *saved, .isSubmitting = false, .clearError = true});
  } else {
    // The status goes back to loaded, not failure, because the report is still there and can be
    // saved again. Only the error text tells that the save failed.
    change({.status = ParentDailyReportStatus::loaded, .isSubmitting = false, .errorMessage = saved.error().message()});
  }
}

// Unlike saveDraft(), this passes only the id, so edits held just in the state are not handed
// over. The returned report then replaces the one in the state; save first to keep such edits.
void ParentDailyReportCubit::review() {
  if (!state().report || state().isSubmitting) return;
  change({.status = ParentDailyReportStatus::reviewing, .isSubmitting = true, .clearError = true});
  const Result<ParentDailyReport> reviewed = deps_.review->call(state().report->id);
  if (reviewed) {
    change({.status = ParentDailyReportStatus::loaded, .report = *reviewed, .isSubmitting = false, .clearError = true});
  } else {
    change({.status = ParentDailyReportStatus::loaded, .isSubmitting = false,
            .errorMessage = reviewed.error().message()});
  }
}

// Also works by id. The status is left alone throughout, so isSubmitting is the only sign that
// publishing is under way.
void ParentDailyReportCubit::publish() {
  if (!state().report || state().isSubmitting) return;
  change({.isSubmitting = true, .clearError = true});
  const Result<ParentDailyReport> published = deps_.publish->call(state().report->id);
  if (published) {
    change({.report = *published, .isSubmitting = false, .clearError = true});
  } else {
    change({.isSubmitting = false, .errorMessage = published.error().message()});
  }
}

// Asks for the permissions in the given order and returns the first refusal; nullopt means that
// all were granted.
std::optional<Failure> ParentDailyReportCubit::refusal(std::initializer_list<WorkspacePermission> needed) const {
  // Without a session check nothing leaves: unknown membership fails closed.
  if (!deps_.writeRefusal) return WorkspacePermissionFailure::instance();
  for (const WorkspacePermission permission : needed) {
    if (std::optional<Failure> refused = deps_.writeRefusal(permission)) return refused;
  }
  return std::nullopt;
}

// Uploads the snapshot of an already published report. The future gives false when there is no
// such report, when a step is running, when a permission is refused or when the upload fails; an
// upload error goes to the state and the recorded attempt, not into the future.
QFuture<bool> ParentDailyReportCubit::publishToPortal() {
  const std::optional<ParentDailyReport> report = state().report;
  if (!report || state().isSubmitting || report->lifecycle != ParentDailyReportLifecycle::published) {
    return readyFuture(false);
  }
  if (const std::optional<Failure> refused =
          refusal({WorkspacePermission::manageParentReports, WorkspacePermission::manageParentPortal})) {
    change({.errorMessage = refused->message()});
    return readyFuture(false);
  }
  change({.isSubmitting = true, .clearError = true});
  QFuture<void> published;
  // publishSnapshot() may throw before it returns a future. Wrapping that in a failed future lets
  // the callback below handle both kinds of failure, and isSubmitting is reset there.
  try {
    published = deps_.portal->publishSnapshot(*report);
  } catch (...) {
    published = failedFuture(std::current_exception());
  }
  // Shared because both this method and the later callback need it, and a QPromise cannot be
  // copied.
  auto promise = std::make_shared<QPromise<bool>>();
  promise->start();
  // The upload can outlast the cubit. The callback tests this weak pointer before it touches any
  // member through this.
  const std::weak_ptr<int> alive = lifetime_;
  whenFinished(published, [this, alive, promise](const QFuture<void>& done) {
    bool ok = true;
    QString error;
    try {
      // The future has already finished, so this does not block; it is called to rethrow a stored
      // exception. The copy is needed because done is const.
      QFuture<void>(done).waitForFinished();
    } catch (...) {
      ok = false;
      error = currentExceptionText();
    }
    if (!alive.expired()) {
      if (ok) {
        record(ParentReportDeliveryChannel::parentPortal, ParentReportDeliveryStatus::shareInitiated, std::nullopt,
               std::nullopt);
        change({.isSubmitting = false, .clearError = true});
      } else {
        record(ParentReportDeliveryChannel::parentPortal, ParentReportDeliveryStatus::failed, std::nullopt, error);
        change({.isSubmitting = false, .errorMessage = error});
      }
    }
    // Runs even when the cubit is gone, so whoever waits on the future still gets the upload's
    // outcome.
    promise->addResult(ok);
    promise->finish();
  });
  return promise->future();
}

// Takes the report as far as it needs to go: a draft is reviewed, published and uploaded, while a
// published one goes straight to the upload. review() and publish() finish before they return, so
// the lifecycle is read afresh after each. If review fails, the report remains a draft, both later
// tests miss and the result is false.
QFuture<bool> ParentDailyReportCubit::publishAndShareToPortal() {
  if (state().isSubmitting || !state().report) return readyFuture(false);
  if (state().report->lifecycle == ParentDailyReportLifecycle::draft) review();
  if (state().report && state().report->lifecycle == ParentDailyReportLifecycle::reviewed) publish();
  if (state().report && state().report->lifecycle == ParentDailyReportLifecycle::published) return publishToPortal();
  return readyFuture(false);
}

// Returns nullopt when nothing was attempted, for want of a report or because another step is
// running. Any other outcome, a refusal included, comes back as a result.
std::optional<ReportShareResult> ParentDailyReportCubit::share(ReportShareChannel channel,
                                                               const AppLocalizations& localizations,
                                                               QStringView languageCode,
                                                               const std::optional<QString>& parentPhone) {
  using namespace daily_report_cubit_detail;
  if (!state().report || state().isSubmitting) return std::nullopt;
  // A member without the right sends nothing and leaves no attempt behind.
  if (const std::optional<Failure> refused = refusal({WorkspacePermission::manageParentReports})) {
    change({.errorMessage = refused->message()});
    return ReportShareResult::failed(refused->message());
  }
  change({.status = ParentDailyReportStatus::sharing, .isSubmitting = true, .clearError = true});
  // A copy, so the text is made from the report as it was at the start, even if the state changes
  // meanwhile.
  const ParentDailyReport report = *state().report;
  ReportShareResult result;
  // An exception from rendering or sending becomes a failed result, so the attempt is still
  // recorded and isSubmitting is still cleared below.
  try {
    const QString text = ParentReportMessageRenderer::render(localizations, languageCode, report);
    result = deps_.share->share(channel, text, parentPhone);
  } catch (...) {
    result = ReportShareResult::failed(currentExceptionText());
  }
  record(deliveryChannelOf(channel), deliveryStatusOf(channel, result), parentPhone, result.error);
  // The error is set directly because copyWith() reads null as "keep". This way a success clears
  // it and a failure puts its own text there.
  ParentDailyReportState next = state().copyWith({.status = ParentDailyReportStatus::loaded, .isSubmitting = false});
  next.errorMessage = result.success ? std::nullopt : result.error;
  emit(next);
  return result;
}

// For sends made outside share(), such as by another sender that knows its own outcome. It leaves
// the state untouched and records nothing when no report is loaded.
void ParentDailyReportCubit::recordExternalDeliveryAttempt(ParentReportDeliveryChannel channel,
                                                           ParentReportDeliveryStatus status,
                                                           const std::optional<QString>& recipient,
                                                           const std::optional<QString>& error) {
  record(channel, status, recipient, error);
}

// Ties the attempt to the report now in the state, under a fresh id.
void ParentDailyReportCubit::record(ParentReportDeliveryChannel channel, ParentReportDeliveryStatus status,
                                    const std::optional<QString>& recipient, const std::optional<QString>& error) {
  if (!state().report) return;
  ParentReportDeliveryAttempt attempt;
  attempt.id = deps_.newId();
  attempt.reportId = state().report->id;
  attempt.channel = channel;
  attempt.recipient = recipient;
  // Stored in UTC, so attempts from different time zones sort correctly: 14:00 at UTC+3 is kept as
  // 11:00.
  attempt.requestedAt = deps_.clock().toUTC();
  attempt.status = status;
  attempt.error = error;
  try {
    // The outcome of the record is not looked at: a lost record changes
    // neither the state nor the send.
    (void)deps_.recordAttempt->call(attempt);
  } catch (...) {
  }
}

}  // namespace quorvi
