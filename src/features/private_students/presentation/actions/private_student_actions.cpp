#include "features/private_students/presentation/actions/private_student_actions.h"

#include "core/di/service_locator.h"
#include "core/widgets/app_snack_bar.h"
#include "features/finance/presentation/actions/payment_sheet_launchers.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/finance/session_cycle_services.h"
#include "features/private_students/domain/private_billing_overview.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <algorithm>

namespace quorvi {

namespace {

qint64 privateCycleOutstanding(const SessionCycleSummary& cycle) {
  return std::clamp<qint64>(cycle.adjustedAmount - cycle.paidAmount, 0, std::max<qint64>(cycle.adjustedAmount, 0));
}

bool privateCyclePayable(const PrivateBillingOverview& overview) {
  return overview.plan == PrivateBillingPlan::course && overview.currentCycle &&
         (PrivateStudentActions::cycleCanBePaidNow(*overview.currentCycle) ||
          PrivateStudentActions::cycleCanBePaidInAdvance(*overview.currentCycle));
}

}  // namespace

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
    if (finance) finance->load(studentId, true);
  };
  d.showSuccess = [](QWidget* context, const QString& message) { AppSnackBar::showSuccess(context, message); };
  return d;
}

bool PrivateStudentActions::cycleCanBePaidNow(const SessionCycleSummary& cycle) {
  return cycle.lifecycle == BillingObligationLifecycle::due && privateCycleOutstanding(cycle) >= 1 &&
         cycle.adjustedAmount > 0;
}

bool PrivateStudentActions::cycleCanBePaidInAdvance(const SessionCycleSummary& cycle) {
  return cycle.collectionTiming == SessionCycleCollectionTiming::after &&
         cycle.lifecycle == BillingObligationLifecycle::upcoming && privateCycleOutstanding(cycle) >= 1 &&
         cycle.adjustedAmount > 0;
}

bool PrivateStudentActions::canRecordPayment(const Student& student, const StudentFinanceLoaded& finance) {
  const PrivateBillingOverview overview = PrivateBillingOverview::from(finance, student);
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
    inputs.balances = finance.snapshot.balance.balances;
    for (const auto& due : finance.snapshot.obligations)
      if (ids.contains(due.id)) inputs.obligations.push_back(due);
    inputs.groupNames = groupNames;
    sheet = deps_.recordPayment(context, std::move(inputs));
  }
  QPointer<QWidget> guard(context);
  const QString studentId = student.id;
  auto reload = deps_.reloadFinance;
  auto success = deps_.showSuccess;
  sheet.then(context, [guard, studentId, reload, success, answer](bool saved) {
    // After the wait: only while the caller is still on screen.
    if (!saved || !guard) return answer(false);
    if (reload) reload(studentId);
    if (success)
      success(guard, AppLocalizations::of(guard).pick(u"تم تسجيل الدفع بنجاح.", u"Payment recorded successfully."));
    answer(true);
  });
}

}  // namespace quorvi
