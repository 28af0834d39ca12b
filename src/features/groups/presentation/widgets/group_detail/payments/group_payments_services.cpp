/*
 * Builds the callbacks the payments page works with from the service container, and picks the pay
 * action for one student row. fromContainer fills a GroupPaymentsServices with lambdas; today and
 * onBack stay empty, as do the student and additional dues members when their cubit is not
 * registered. actionFor packs a row into a GroupPaymentAction, and openPayment later unpacks the
 * same variant to choose the sheet, so both must agree on its alternatives.
 */
#include "features/groups/presentation/widgets/group_detail/payments/group_payments_services.h"

#include "core/di/service_locator.h"
#include "features/finance/presentation/actions/payment_sheet_launchers.h"
#include "features/finance/presentation/bloc/group_finance/group_finance_cubit.h"
#include "features/finance/presentation/widgets/payment_sheets/quick_payment_draft_builder.h"
#include "features/groups/presentation/bloc/group_additional_dues_cubit.h"
#include "features/groups/presentation/bloc/group_payments_view_cubit.h"
#include "features/groups/presentation/widgets/group_detail/payment_cards/group_payment_cards_services.h"
#include "features/students/presentation/bloc/students_cubit.h"

namespace quorvi {

GroupPaymentsServices GroupPaymentsServices::fromContainer() {
  GroupPaymentsServices services;
  services.finance = [](const QString& groupId) {
    return sl().create<GroupFinanceCubit, QString, std::nullptr_t>(groupId, nullptr);
  };
  // Stays null when no StudentsCubit is registered. The lambdas below copy this borrowed pointer,
  // so the registered cubit must outlive the services.
  StudentsCubit* students = sl().isRegistered<StudentsCubit>() ? &sl().get<StudentsCubit>() : nullptr;
  if (students) {
    services.students = students;
    services.reloadStudents = [students] { students->loadStudents(); };
  }
  if (sl().isRegistered<GroupAdditionalDuesCubit>())
    services.additionalDues = [](const QString& groupId) { return makeGroupAdditionalDuesSlot(groupId); };
  services.billingProgressCard = [students](const StudentGroup& group, QWidget* parent) {
    return makeGroupBillingProgressCard(group, students, parent);
  };
  services.openPayment = [](QWidget* context, const GroupPaymentAction& action) -> QFuture<bool> {
    if (const auto* draft = std::get_if<QuickPaymentDraft>(&action))
      return PaymentSheetLaunchers::showQuickRecordPaymentSheet(context, {*draft});
    // The variant has two alternatives, so once get_if finds no draft, std::get can take the sheet
    // inputs without throwing.
    return PaymentSheetLaunchers::showRecordPaymentLauncherSheet(context, std::get<FullPaymentSheet::Inputs>(action));
  };
  return services;
}

GroupPaymentAction GroupPaymentsServices::actionFor(const GroupStudentFinance& line, const QString& groupName,
                                                    const GroupFinanceSnapshot& snapshot, const Student& student,
                                                    const QDate& month) {
  if (auto draft = QuickPaymentDraftBuilder::buildForGroupStudent(line, groupName, snapshot, student))
    return *std::move(draft);
  FullPaymentSheet::Inputs inputs;
  inputs.initialStudent = student;
  inputs.initialGroupId = snapshot.groupId;
  // If the oldest unpaid period is March while month is May, the sheet starts at March; with no
  // unpaid period it starts at May.
  inputs.initialTargetPeriod = GroupPaymentRows::oldestUnpaidPeriod(line, snapshot).value_or(month);
  inputs.initialAmount = line.totalOutstanding();
  return inputs;
}

}  // namespace quorvi
