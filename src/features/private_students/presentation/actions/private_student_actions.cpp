/*
 * Carries out the actions offered for a private student: opening forms and sheets, starting chats
 * and calls, sending reports and taking payments. Screens, sheets and the finance reload are
 * reached through callbacks in deps_, which fromContainer fills in part, and a method checks its
 * callback before use. Several methods that wait for a sheet or form hold the calling widget in a
 * QPointer and recheck it afterwards, because it may be destroyed meanwhile. canRecordPayment and
 * recordPayment both rest on PrivateBillingOverview, so they judge by the same figures.
 */
#include "features/private_students/presentation/actions/private_student_actions.h"

#include "core/access/workspace_session_service.h"
#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/utils/phone_number_normalizer.h"
#include "core/utils/session_time_window.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/app_snack_bar.h"
#include "features/certificates/domain/certificate_composer_args.h"
#include "features/finance/presentation/actions/payment_sheet_launchers.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/finance/presentation/widgets/add_additional_due/add_additional_due_sheet.h"
#include "features/finance/session_cycle_services.h"
#include "features/parent_reports/domain/parent_report_configuration_repository.h"
#include "features/parent_reports/presentation/services/parent_report_fast_send.h"
#include "features/parent_reports/presentation/widgets/parent_report_period_picker_sheet.h"
#include "features/private_students/domain/private_billing_overview.h"
#include "features/private_students/presentation/widgets/private_exam_sheet.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace quorvi {

namespace {

// Never below 0: 500 with 200 paid leaves 300, and 500 with 600 paid leaves 0. The upper bound is
// raised to 0 for a negative amount because std::clamp needs its low bound not to exceed the high
// one.
qint64 privateCycleOutstanding(const SessionCycleSummary& cycle) {
  return std::clamp<qint64>(cycle.adjustedAmount - cycle.paidAmount, 0, std::max<qint64>(cycle.adjustedAmount, 0));
}

// The currentCycle test has to come before the two dereferences. The two checks ask for different
// lifecycles, due or upcoming, so at most one of them holds.
bool privateCyclePayable(const PrivateBillingOverview& overview) {
  return overview.plan == PrivateBillingPlan::course && overview.currentCycle &&
         (PrivateStudentActions::cycleCanBePaidNow(*overview.currentCycle) ||
          PrivateStudentActions::cycleCanBePaidInAdvance(*overview.currentCycle));
}

}  // namespace

// push, openEditor and showStudentCard are not set here; the methods that use them do nothing or
// answer false when they are empty.
PrivateStudentActions::Dependencies PrivateStudentActions::Dependencies::fromContainer(StudentFinanceCubit* finance) {
  Dependencies d;
  d.payCycle = [](QWidget* context, const SessionCycleSummary& cycle, const QString& title) {
    return openSessionCyclePaymentSheet(context, cycle, title);
  };
  d.recordPayment = [](QWidget* context, RecordPaymentSheet::Inputs inputs) {
    return PaymentSheetLaunchers::showRecordPaymentSheet(context, std::move(inputs));
  };
  // The finance state holder is the page's own (the container only makes
  // new ones), so the page's is the one reloaded.
  d.reloadFinance = [finance](const QString& studentId) {
    // The pointer is captured raw, so finance has to outlive the callback and its copies; null
    // turns the reload off.
    if (finance) finance->load(studentId, true);
  };
  d.showSuccess = [](QWidget* context, const QString& message) { AppSnackBar::showSuccess(context, message); };
  // Looked up once, when the callbacks are built; a service registered later is not picked up by
  // mayEditStudents.
  const WorkspaceSessionService* session =
      sl().isRegistered<WorkspaceSessionService>() ? &sl().get<WorkspaceSessionService>() : nullptr;
  d.mayEditStudents = [session] { return PrivateStudentActions::mayEditStudents(session); };
  d.addAdditionalDue = [](QWidget* context, const Student& student) {
    return showAddAdditionalDueSheet(context, {.preselectedStudentId = student.id, .preselectedStudentName = student.name})
        .then([](const std::optional<bool>& issued) { return issued.value_or(false); });
  };
  d.addExam = [](QWidget* context, const Student& student) {
    PrivateExamSheet::show(context, student, std::nullopt, {});
  };
  d.lastReportPeriod = []() -> std::optional<ParentReportPeriodType> {
    if (!sl().isRegistered<ParentReportConfigurationRepository>()) return std::nullopt;
    const Result<ParentReportSettings> settings = sl().get<ParentReportConfigurationRepository>().loadSettings();
    if (!settings) {
      // The picker still opens, on today's report.
      qWarning().noquote() << "[PrivateStudent] report settings failed=" << settings.error().message();
      return std::nullopt;
    }
    return settings->lastReportPeriodType;
  };
  d.pickReportPeriod = [](QWidget* context, ParentReportPeriodType initial) {
    return showParentReportPeriodPickerSheet(context, initial);
  };
  d.openFastSend = [](QWidget* context, const Student& student, ParentReportPeriodType period) {
    (void)openParentReportFastSend(context, student, std::nullopt, period);
  };
  d.sharePdf = [](QWidget* context, const Student& student, ParentReportPeriodType period) {
    (void)generateAndSharePdf(context, period, student, std::nullopt);
  };
  return d;
}

bool PrivateStudentActions::mayEditStudents(const WorkspaceSessionService* session) {
  return !session || !session->writeRefusal(WorkspacePermission::editStudents);
}

void PrivateStudentActions::whatsapp(QStringView phone) {
  const QString number = WhatsAppHelper::chatNumberOf(phone);
  if (number.isEmpty()) return;
  const QUrl url = WhatsAppHelper::phoneChatUrl(phone);
  if (WhatsAppHelper::openExternalOutcome(url) != WhatsAppHelper::OpenOutcome::opened)
    qDebug().noquote() << "Could not launch WhatsApp: " << url.host();
}

void PrivateStudentActions::call(QStringView phone) {
  // The canonical number: the stored text's blanks and marks break the link.
  const QUrl url = PhoneNumberNormalizer::telUrl(phone);
  if (url.isEmpty()) return;
  if (WhatsAppHelper::openExternalOutcome(url) != WhatsAppHelper::OpenOutcome::opened)
    qDebug().noquote() << "Could not launch call: the system did not open the link";
}

bool PrivateStudentActions::canRecordAttendance(const std::optional<Session>& lesson, const QDateTime& now) {
  // No lesson means no; the left side also guards the dereference.
  return lesson && SessionTimeWindow::fromSession(*lesson).canRecordAt(now);
}

QString PrivateStudentActions::profileLocation(const QString& studentId) {
  // Encoding keeps the id in one path segment: a/b becomes a%2Fb. The encoded bytes are plain
  // ASCII, so fromLatin1 loses nothing.
  return QStringLiteral("/students/") + QString::fromLatin1(QUrl::toPercentEncoding(studentId));
}

void PrivateStudentActions::recordAttendance(QWidget* context, const Student& student, const Session& lesson,
                                             std::function<void(bool)> done) const {
  // A false from here means the editor was not opened, not that it was closed without saving.
  if (!deps_.openEditor) {
    qWarning().noquote() << "[PrivateStudent] no lesson editor";
    if (done) done(false);
    return;
  }
  // The editor's own answer does not matter: the lesson may have changed.
  deps_.openEditor(context, std::nullopt, lesson, student, [done](bool) {
    if (done) done(true);
  });
}

namespace {

// True when a closed form handed back true (it does after a save).
bool privateFormSaved(const std::any& result) {
  // The pointer form of any_cast returns null for an empty result or another type, where the value
  // form would throw.
  const bool* saved = std::any_cast<bool>(&result);
  return saved && *saved;
}

}  // namespace

void PrivateStudentActions::editStudent(QWidget* context, const Student& student, std::function<void(bool)> done) const {
  if (!deps_.push) {
    if (done) done(false);
    return;
  }
  // The guard turns null when the widget is destroyed. done still runs then, with false, so it
  // must not count on the widget being there.
  QPointer<QWidget> guard(context);
  deps_.push(QStringLiteral("/students/add"), student, [guard, done](const std::any& result) {
    if (done) done(guard && privateFormSaved(result));
  });
}

// Same contract as editStudent: done gets false for a missing push, a destroyed widget or a form
// that did not hand back true.
void PrivateStudentActions::addSession(QWidget* context, const Student& student, std::function<void(bool)> done) const {
  if (!deps_.push) {
    if (done) done(false);
    return;
  }
  QPointer<QWidget> guard(context);
  deps_.push(QStringLiteral("/sessions/add"), student, [guard, done](const std::any& result) {
    if (done) done(guard && privateFormSaved(result));
  });
}

void PrivateStudentActions::addAdditionalDue(QWidget* context, const Student& student,
                                             std::function<void(bool)> done) const {
  if (!deps_.addAdditionalDue) {
    if (done) done(false);
    return;
  }
  QPointer<QWidget> guard(context);
  whenFinished(deps_.addAdditionalDue(context, student), [guard, done](QFuture<bool> saved) {
    // The order matters: result() rethrows a stored exception and needs a result to be present, so
    // both cases are ruled out first.
    const bool yes = guard && !futureError(saved) && saved.resultCount() > 0 && saved.result();
    if (done) done(yes);
  });
}

void PrivateStudentActions::openProfile(const Student& student) const {
  if (deps_.push) deps_.push(profileLocation(student.id), {}, {});
}

void PrivateStudentActions::createCertificate(const Student& student) const {
  CertificateComposerArgs args;
  args.studentId = student.id;
  if (deps_.push) deps_.push(QStringLiteral("/certificates/new"), args, {});
}

void PrivateStudentActions::showStudentCard(QWidget* context, const Student& student) const {
  if (deps_.showStudentCard) deps_.showStudentCard(context, student);
}

void PrivateStudentActions::addExam(QWidget* context, const Student& student) const {
  if (deps_.addExam) deps_.addExam(context, student);
}

void PrivateStudentActions::pickReportPeriod(QWidget* context, std::function<void(ParentReportPeriodType)> picked) const {
  if (!deps_.pickReportPeriod) return;
  // No callback and no remembered period both start the picker on today.
  const ParentReportPeriodType initial =
      (deps_.lastReportPeriod ? deps_.lastReportPeriod() : std::nullopt).value_or(ParentReportPeriodType::today);
  QPointer<QWidget> guard(context);
  whenFinished(deps_.pickReportPeriod(context, initial),
               [guard, picked = std::move(picked)](QFuture<std::optional<ParentReportPeriodType>> answer) {
                 // Dismissed, or the caller left the screen: nothing further.
                 if (!guard || futureError(answer) || answer.resultCount() == 0) return;
                 // picked runs only for a chosen period; a dismissal, a failure or a destroyed
                 // widget ends quietly, with no call to report it.
                 if (const std::optional<ParentReportPeriodType> period = answer.result()) picked(*period);
               });
}

void PrivateStudentActions::sendParentReport(QWidget* context, const Student& student) const {
  QPointer<QWidget> guard(context);
  // Copied rather than reached through this, because the actions object may be gone by the time a
  // period is picked. student is captured by value for the same reason.
  auto send = deps_.openFastSend;
  pickReportPeriod(context, [guard, send, student](ParentReportPeriodType period) {
    if (guard && send) send(guard, student, period);
  });
}

void PrivateStudentActions::sharePdfReport(QWidget* context, const Student& student) const {
  QPointer<QWidget> guard(context);
  auto share = deps_.sharePdf;
  pickReportPeriod(context, [guard, share, student](ParentReportPeriodType period) {
    if (guard && share) share(guard, student, period);
  });
}

bool PrivateStudentActions::cycleCanBePaidNow(const SessionCycleSummary& cycle) {
  // An adjusted amount of 500 with 200 paid can be paid while due; with 500 paid nothing is
  // outstanding and it cannot.
  return cycle.lifecycle == BillingObligationLifecycle::due && privateCycleOutstanding(cycle) >= 1 &&
         cycle.adjustedAmount > 0;
}

bool PrivateStudentActions::cycleCanBePaidInAdvance(const SessionCycleSummary& cycle) {
  // An upcoming cycle is accepted only under the after timing; with any other timing it has to
  // become due before it can be paid.
  return cycle.collectionTiming == SessionCycleCollectionTiming::after &&
         cycle.lifecycle == BillingObligationLifecycle::upcoming && privateCycleOutstanding(cycle) >= 1 &&
         cycle.adjustedAmount > 0;
}

bool PrivateStudentActions::canRecordPayment(const Student& student, const StudentFinanceLoaded& finance) {
  const PrivateBillingOverview overview = PrivateBillingOverview::from(finance, student);
  // Has to stay in step with recordPayment, which has something to pay in just these two cases;
  // otherwise this could say yes where recordPayment answers false.
  if (overview.hasOutstanding()) return true;
  return privateCyclePayable(overview);
}

void PrivateStudentActions::recordPayment(QWidget* context, const QHash<QString, QString>& groupNames,
                                          const StudentFinanceLoaded& finance, const Student& student,
                                          std::function<void(bool)> done) {
  const auto answer = [done](bool yes) {
    if (done) done(yes);
  };
  const PrivateBillingOverview overview = PrivateBillingOverview::from(finance, student);
  QFuture<bool> sheet;
  // A payable cycle wins over the list of dues, even when other dues are outstanding.
  if (privateCyclePayable(overview)) {
    if (!deps_.payCycle) return answer(false);
    sheet = deps_.payCycle(context, *overview.currentCycle, student.name);
  } else {
    if (overview.outstandingObligationIds.isEmpty() || !deps_.recordPayment) return answer(false);
    const QSet<QString> ids(overview.outstandingObligationIds.begin(), overview.outstandingObligationIds.end());
    RecordPaymentSheet::Inputs inputs;
    inputs.studentId = student.id;
    inputs.studentName = student.name;
    inputs.currency = student.currency;
    // The loaded balances all go along, while obligations are cut down to the student's
    // outstanding private dues. For loaded dues A, B and C with A and C in ids, the sheet gets A
    // and C in their loaded order.
    inputs.balances = finance.snapshot.balance.balances;
    for (const auto& due : finance.snapshot.obligations)
      if (ids.contains(due.id)) inputs.obligations.push_back(due);
    inputs.groupNames = groupNames;
    sheet = deps_.recordPayment(context, std::move(inputs));
  }
  QPointer<QWidget> guard(context);
  const QString studentId = student.id;
  // Copies, so the continuation needs neither this nor the references passed in.
  auto reload = deps_.reloadFinance;
  auto success = deps_.showSuccess;
  // Passing context makes Qt run the continuation in that widget's thread and drop it if the
  // widget is destroyed first. Since it takes a plain bool, it runs only when the sheet's future
  // delivers a value.
  sheet.then(context, [guard, studentId, reload, success, answer](bool saved) {
    // After the wait: only while the caller is still on screen.
    if (!saved || !guard) return answer(false);
    // The reload comes before done, so the caller hears yes once the refresh has been requested.
    if (reload) reload(studentId);
    if (success)
      success(guard, AppLocalizations::of(guard).pick(u"تم تسجيل الدفع بنجاح.", u"Payment recorded successfully."));
    answer(true);
  });
}

}  // namespace quorvi
