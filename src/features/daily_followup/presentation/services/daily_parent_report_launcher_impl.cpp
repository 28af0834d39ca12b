/*
 * Carries a student or group report from preset choice to preview as a chain of future callbacks.
 * Both flows choose a preset, put up the progress ring, build through the static generate on a
 * fresh holder, take the ring down and open a preview, asking the teacher first when a draft was
 * not saved. The group flow keeps its state in one shared GroupRun passed from step to step; the
 * student flow captures its state in lambdas. The screen is held as a QPointer and tested again
 * before anything is shown on it. Every ending must finish the promise, because the caller's
 * future completes through it.
 */
#include "features/daily_followup/presentation/services/daily_parent_report_launcher_impl.h"

#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/utils/whatsapp_group_link.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/daily_followup/presentation/services/daily_parent_report_draft_labels.h"
#include "features/daily_followup/presentation/services/daily_parent_report_feedback.h"
#include "features/parent_reports/domain/messages/parent_report_group_text_renderer.h"
#include "features/parent_reports/domain/parent_daily_report.h"
#include "features/parent_reports/presentation/bloc/parent_daily_report_cubit.h"
#include "features/parent_reports/presentation/services/parent_report_fast_send.h"
#include "features/parent_reports/presentation/widgets/report_preview_sheet.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_preset_selector.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <exception>
#include <stdexcept>

namespace quorvi {

namespace {

using Promise = std::shared_ptr<QPromise<void>>;

// Shared because QPromise can be moved but not copied, while the callbacks that capture it are
// stored in std::function, which needs copies. Should the last copy go away unfinished, QPromise's
// destructor cancels the future, so a waiting caller is still released.
Promise startedPromise() {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  return promise;
}

// Treats a failed choice, or one that finished without a result, like a cancel. The checks come
// first because result() rethrows a stored exception and has nothing to read when there is no
// result.
std::optional<ParentReportPreset> chosenPreset(const QFuture<std::optional<ParentReportPreset>>& choice) {
  if (futureError(choice) || choice.resultCount() == 0) return std::nullopt;
  return choice.result();
}

// The pointer is already null when the overlay was destroyed with its screen. Clearing it after
// the dismissal makes a second call do nothing.
void closeProgress(QPointer<AppDialogOverlay>& progress) {
  if (progress) progress->dismiss();
  progress = nullptr;
}

// One group run: the students are built one per event-loop turn, so the
// progress ring keeps turning and nothing runs at once.
struct GroupRun {
  // A copy, so the run does not depend on the launcher that started it.
  DailyParentReportLauncherImpl::Dependencies deps;
  QPointer<QWidget> context;
  QPointer<AppDialogOverlay> progress;
  // Keyed by student id; a student without an entry is left out of the group report.
  QMap<QString, DailyFollowUpDraft> drafts;
  DailyGroupReportData report;
  std::vector<DailyStudentReportData> students;
  QMap<QString, ParentDailyReportFactOverrides> factOverrides;
  QString presetId;
  // Empty until a preset is chosen, because the labels are made from the screen's localizations.
  // Set before the first step is queued.
  std::optional<DailyParentReportDraftLabels> labels;
  const AppLocalizations* localizations = nullptr;
  // Index of the next student to look at. It only grows, and the run is over once it reaches the
  // student count.
  std::size_t next = 0;
  // Set when any student's report could not be built; the run then ends with the error snack bar
  // instead of a partial group text.
  bool failed = false;
  // The finished reports, in the order of `students`.
  std::vector<ParentDailyReport> collected;
  /// The failure of the first draft that could not be saved.
  QString saveError;
  Promise promise;
};

// Runs `send` now, or once the teacher chose to send a report whose draft
// was not saved; `end` when she chose not to or the screen went away.
void sendAfterSaveChoice(const DailyParentReportLauncherImpl::Dependencies& deps, const QPointer<QWidget>& context,
                         const QString& saveError, std::function<void()> send, std::function<void()> end) {
  // An empty error stands for a saved draft, so no question is asked. A failed save must therefore
  // never arrive here with an empty text; generate takes care of that.
  if (saveError.isEmpty()) return send();
  const QFuture<bool> asked = deps.confirmUnsavedSend ? deps.confirmUnsavedSend(context, saveError)
                                                      : DailyParentReportLauncherImpl::askToSendUnsaved(context, saveError);
  // The answer comes after this function has returned, so both actions move into the callback,
  // which runs exactly one of them.
  whenFinished(asked, [context, send = std::move(send), end = std::move(end)](const QFuture<bool>& answered) {
    // A question that failed or closed without an answer counts as no.
    const bool yes = !futureError(answered) && answered.resultCount() > 0 && answered.result();
    // The screen may have gone away while the question was open, and `send` opens its preview on
    // it.
    if (!yes || !context) return end();
    send();
  });
}

// Last step of a group run. The ring comes down first on every path, so it neither covers the
// snack bar or preview nor outlives a run that ends early.
void finishGroupRun(const std::shared_ptr<GroupRun>& run) {
  closeProgress(run->progress);
  if (!run->context) return run->promise->finish();
  if (run->failed || run->collected.empty()) {
    DailyParentReportFeedback::showBuildError(run->context);
    return run->promise->finish();
  }
  QString text;
  // This runs inside a timer callback, where an exception would escape into the event loop.
  // Catching it here turns it into the error snack bar and still finishes the promise.
  try {
    text = ParentReportGroupTextRenderer::render(run->report.groupName, *run->localizations,
                                                 run->localizations->localeName(), run->collected);
  } catch (...) {
    qWarning().noquote() << "[DAILY_FOLLOWUP] group_report_render failed=" << errorText(std::current_exception());
    DailyParentReportFeedback::showBuildError(run->context);
    return run->promise->finish();
  }
  // Only the canonical invite link reaches the system's link handler.
  std::optional<QString> link;
  if (run->report.whatsappGroupLink) link = WhatsAppGroupLink::normalize(*run->report.whatsappGroupLink);
  if (!run->deps.openGroupPreview) return run->promise->finish();
  // One question covers the whole group, since the run keeps a single save error however many
  // drafts failed.
  sendAfterSaveChoice(
      run->deps, run->context, run->saveError,
      [run, text, link] {
        // The preview's outcome is not looked at: whether it closed normally or failed, the run is
        // over.
        whenFinished(run->deps.openGroupPreview(run->context, run->report.groupName, text, link),
                     [run](const QFuture<void>&) { run->promise->finish(); });
      },
      [run] { run->promise->finish(); });
}

// Builds at most one student per call, then queues itself and returns to the event loop. Students
// without a draft are skipped within the same turn. With three students of whom the second has no
// draft, the first turn builds the first, the second turn skips one and builds the third, and the
// third turn finds `next` at 3 and finishes. The captured shared pointer keeps the run alive
// between turns.
void stepGroupRun(const std::shared_ptr<GroupRun>& run) {
  while (run->next < run->students.size()) {
    // `next` moves on before the build, so neither a skip nor a failure can bring the same student
    // up again.
    const DailyStudentReportData& student = run->students[run->next++];
    const auto draft = run->drafts.constFind(student.studentId);
    if (draft == run->drafts.cend()) continue;
    std::shared_ptr<ParentDailyReportCubit> holder;
    try {
      holder = run->deps.makeHolder ? run->deps.makeHolder() : nullptr;
      // A missing holder is turned into an exception so that it takes the same path as a build
      // that throws.
      if (!holder) throw std::runtime_error("no report holder");
      const auto facts = run->factOverrides.constFind(student.studentId);
      // No entry stays nullopt, which tells generate to take changes from the draft instead of
      // from the editor's facts.
      const std::optional<ParentDailyReportFactOverrides> given =
          facts == run->factOverrides.cend() ? std::nullopt : std::optional(*facts);
      QString saveError;
      if (DailyParentReportLauncherImpl::generate(*holder, *draft, given, *run->labels, run->presetId, student,
                                                  &saveError)) {
        // A true result guarantees a report in the state. It is copied out before the holder
        // closes.
        run->collected.push_back(*holder->state().report);
        if (run->saveError.isEmpty()) run->saveError = saveError;
      } else {
        // A student without a report lets the loop go on to the next one, whereas an exception
        // stops it below; either way the run counts as failed.
        run->failed = true;
      }
      holder->close();
    } catch (...) {
      qWarning().noquote() << "[DAILY_FOLLOWUP] group_report_build student=" << student.studentId
                           << "failed=" << errorText(std::current_exception());
      if (holder) holder->close();
      run->failed = true;
      // Moves `next` to the end, and the break then leads straight to finishGroupRun without
      // another turn.
      run->next = run->students.size();
      break;
    }
    QTimer::singleShot(0, [run] { stepGroupRun(run); });
    return;
  }
  finishGroupRun(run);
}

}  // namespace

// Wires the flows to the real screens. `confirmUnsavedSend` stays unset, which makes
// sendAfterSaveChoice fall back to askToSendUnsaved.
DailyParentReportLauncherImpl::Dependencies DailyParentReportLauncherImpl::Dependencies::defaults() {
  Dependencies deps;
  deps.choosePreset = [](QWidget* context) { return ParentReportPresetSelector::show(context); };
  deps.makeHolder = []() -> std::shared_ptr<ParentDailyReportCubit> {
    // Without a registration there is nothing to create. The null is not an error here; the flows
    // turn it into the build error snack bar.
    if (!sl().isRegistered<ParentDailyReportCubit>()) return nullptr;
    return std::shared_ptr<ParentDailyReportCubit>(sl().create<ParentDailyReportCubit>());
  };
  deps.openStudentPreview = [](QWidget* context, ParentDailyReportCubit& holder, const DailyStudentReportData& report) {
    return openCanonicalReportPreviewSheet(context, holder, report.parentPhone, report.studentId, report.studentName);
  };
  deps.openGroupPreview = [](QWidget* context, const QString& title, const QString& text,
                             const std::optional<QString>& whatsappGroupLink) {
    ReportPreviewSheet::Inputs inputs;
    inputs.isGroupReport = true;
    inputs.title = title;
    inputs.reportText = text;
    inputs.whatsappGroupLink = whatsappGroupLink;
    return ReportPreviewSheet::show(context, std::move(inputs));
  };
  return deps;
}

DailyParentReportLauncherImpl::DailyParentReportLauncherImpl(Dependencies dependencies)
    : deps_(std::move(dependencies)) {}

// Drops the future on purpose: the run lives on through its queued callbacks, and a caller that
// wants to wait uses launchGroup.
void DailyParentReportLauncherImpl::openGroup(QWidget* context, const QMap<QString, DailyFollowUpDraft>& followUpDrafts,
                                              const DailyGroupReportData& report,
                                              const std::vector<DailyStudentReportData>& students,
                                              const QMap<QString, ParentDailyReportFactOverrides>& factOverrides) {
  (void)launchGroup(context, followUpDrafts, report, students, factOverrides);
}

void DailyParentReportLauncherImpl::openStudent(QWidget* context, const DailyFollowUpDraft& followUpDraft,
                                                const DailyStudentReportData& report,
                                                const std::optional<ParentDailyReportFactOverrides>& factOverrides) {
  (void)launchStudent(context, followUpDraft, report, factOverrides);
}

// Works synchronously: the holder's state is read right after its generate and saveDraft return,
// so both must have settled by then. True means that a report exists, not that its draft was
// saved. `saveError` is written only on a failed save, so the caller passes in an empty string.
bool DailyParentReportLauncherImpl::generate(ParentDailyReportCubit& holder, const DailyFollowUpDraft& draft,
                                             const std::optional<ParentDailyReportFactOverrides>& factOverrides,
                                             const DailyParentReportDraftLabels& labels, const QString& presetId,
                                             const DailyStudentReportData& report, QString* saveError) {
  ParentDailyReportCubit::GenerateOptions options;
  options.sessionId = report.sessionId;
  options.presetIdOverride = presetId;
  std::map<QString, QString> custom;
  // A custom field without a value goes in as an empty string rather than being left out.
  for (const auto& [fieldId, value] : draft.customValues) custom[fieldId] = value.value_or(QString());
  options.customFieldOverrides = std::move(custom);
  // Set in every case, so the note comes from the editor's facts when they are given and from the
  // draft otherwise.
  options.overrideTeacherNote = true;
  options.teacherNoteOverride = factOverrides ? factOverrides->teacherNote : draft.note;
  // The editor's facts already say what the teacher changed; the labels
  // only stand in for levels edited on a follow-up draft.
  const bool fromDraft = !factOverrides.has_value();
  // A label overrides only when its level differs from the loaded one. With homework changed and
  // memorization untouched, the homework flag is set and the recitation flag is not; with editor
  // facts given, all three flags stay off.
  options.overrideHomeworkLabel = fromDraft && draft.homework != draft.loadedHomework;
  options.homeworkLabelOverride = labels.homework(draft.homework);
  options.overrideRecitationLabel = fromDraft && draft.memorization != draft.loadedMemorization;
  options.recitationLabelOverride = labels.memorization(draft.memorization);
  options.overridePerformanceLabel = fromDraft && draft.interaction != draft.loadedInteraction;
  options.performanceLabelOverride = labels.interaction(draft.interaction);
  options.factOverrides = factOverrides;
  // The period is resolved against the session's date, not the current one.
  holder.generate(report.groupId, ParentReportPeriodResolver::resolve(ParentReportPeriodType::today, report.sessionDate),
                  report.studentId, options);
  if (holder.state().status != ParentDailyReportStatus::loaded || !holder.state().report) return false;
  holder.saveDraft();
  // A failed save keeps the report and states the error; the teacher
  // decides whether it goes out unsaved.
  if (holder.state().status == ParentDailyReportStatus::failure || holder.state().errorMessage) {
    const QString error = holder.state().errorMessage.value_or(QString());
    qWarning().noquote() << "[DAILY_FOLLOWUP] parent_report_draft_save failed student=" << report.studentId
                         << "session=" << report.sessionId << "error=" << error;
    // Never empty on a failure: an empty text would read as a saved draft and the teacher would
    // not be asked.
    if (saveError) *saveError = error.isEmpty() ? QStringLiteral("unknown error") : error;
  }
  return true;
}

// Without a screen the answer is a ready no, so nothing goes out unasked.
QFuture<bool> DailyParentReportLauncherImpl::askToSendUnsaved(QWidget* context, const QString& error) {
  if (!context) return readyFuture(false);
  const AppLocalizations& l10n = AppLocalizations::of(context);
  // The failure's own words go to the log; the teacher reads what it means.
  (void)error;
  return ConfirmationDialog::show(
      context, l10n.pick(u"لم تُحفظ مسودة التقرير", u"The report draft was not saved"),
      l10n.pick(u"يمكنك إرسال التقرير دون حفظه، أو الإلغاء والمحاولة لاحقًا.",
                u"You can send the report without saving it, or cancel and try again later."),
      l10n.pick(u"إلغاء", u"Cancel"), l10n.pick(u"إرسال دون حفظ", u"Send without saving"));
}

// The flow goes on after this returns, so its callbacks capture what they need by value, including
// a copy of the dependencies, and never touch the launcher itself.
QFuture<void> DailyParentReportLauncherImpl::launchStudent(
    QWidget* context, const DailyFollowUpDraft& followUpDraft, const DailyStudentReportData& report,
    const std::optional<ParentDailyReportFactOverrides>& factOverrides) {
  Promise promise = startedPromise();
  QFuture<void> finished = promise->future();
  QPointer<QWidget> guard(context);
  const Dependencies deps = deps_;
  // Without a chooser the flow sees no preset and ends like a cancel.
  const QFuture<std::optional<ParentReportPreset>> choice =
      deps.choosePreset ? deps.choosePreset(context) : readyFuture(std::optional<ParentReportPreset>());
  whenFinished(choice, [=](const QFuture<std::optional<ParentReportPreset>>& answered) {
    const std::optional<ParentReportPreset> preset = chosenPreset(answered);
    if (!preset || !guard) return promise->finish();
    std::shared_ptr<ParentDailyReportCubit> holder;
    try {
      // If this throws or gives null, the flow still goes on: the ring goes up, the build is
      // skipped, and the teacher gets the same error as for a failed build.
      holder = deps.makeHolder ? deps.makeHolder() : nullptr;
    } catch (...) {
      qWarning().noquote() << "[DAILY_FOLLOWUP] parent_report_holder failed=" << errorText(std::current_exception());
    }
    QPointer<AppDialogOverlay> progress = DailyParentReportFeedback::showProgress(guard);
    // Made while the screen is known to exist; the build runs a turn later, when it may be gone.
    const DailyParentReportDraftLabels labels(AppLocalizations::of(guard));
    // The build runs after the ring had its first paint.
    QTimer::singleShot(0, [=]() mutable {
      bool built = false;
      QString saveError;
      if (holder) {
        try {
          built = generate(*holder, followUpDraft, factOverrides, labels, preset->id, report, &saveError);
        } catch (...) {
          qWarning().noquote() << "[DAILY_FOLLOWUP] parent_report_build student=" << report.studentId
                               << "failed=" << errorText(std::current_exception());
          built = false;
        }
      }
      // Comes before the screen check and before any other dialog opens, so the ring is gone on
      // every path.
      closeProgress(progress);
      // The shared ending after the build. Its copies keep the holder alive, and the holder closes
      // before the caller's future completes.
      const auto finish = [holder, promise] {
        if (holder) holder->close();
        promise->finish();
      };
      if (!guard) return finish();
      if (!built || !deps.openStudentPreview) {
        DailyParentReportFeedback::showBuildError(guard);
        return finish();
      }
      // The holder serves the sheet's sends until the sheet has closed.
      sendAfterSaveChoice(
          deps, guard, saveError,
          [=] {
            whenFinished(deps.openStudentPreview(guard, *holder, report), [finish](const QFuture<void>&) { finish(); });
          },
          finish);
    });
  });
  return finished;
}

// Copies the inputs into the run, because the steps go on after this call returns and the caller's
// references may be gone by then.
QFuture<void> DailyParentReportLauncherImpl::launchGroup(
    QWidget* context, const QMap<QString, DailyFollowUpDraft>& followUpDrafts, const DailyGroupReportData& report,
    const std::vector<DailyStudentReportData>& students,
    const QMap<QString, ParentDailyReportFactOverrides>& factOverrides) {
  auto run = std::make_shared<GroupRun>();
  run->deps = deps_;
  run->context = context;
  run->drafts = followUpDrafts;
  run->report = report;
  run->students = students;
  run->factOverrides = factOverrides;
  run->promise = startedPromise();
  QFuture<void> finished = run->promise->future();
  const QFuture<std::optional<ParentReportPreset>> choice =
      run->deps.choosePreset ? run->deps.choosePreset(context) : readyFuture(std::optional<ParentReportPreset>());
  whenFinished(choice, [run](const QFuture<std::optional<ParentReportPreset>>& answered) {
    const std::optional<ParentReportPreset> preset = chosenPreset(answered);
    if (!preset || !run->context) return run->promise->finish();
    run->presetId = preset->id;
    run->progress = DailyParentReportFeedback::showProgress(run->context);
    // Localizations and labels must both be set before the first step is queued: the steps and
    // finishGroupRun dereference them without a check.
    run->localizations = &AppLocalizations::of(run->context);
    run->labels.emplace(*run->localizations);
    // The first build waits one turn so that the ring can appear before the work starts.
    QTimer::singleShot(0, [run] { stepGroupRun(run); });
  });
  return finished;
}

}  // namespace quorvi
