/*
 * Opens the payment and credit sheets with the collaborators they need. The payment sheets take
 * ownership of a new RecordPaymentCubit, while the credit sheets work through actions built from
 * the caller's PaymentsManagementCubit. The sheets that write money get an operation id made at
 * the opening, so two openings never share one. The full payment sheet also needs a
 * StudentPaymentsCubit, which is kept alive through the returned future.
 */
#include "features/finance/presentation/actions/payment_sheet_launchers.h"

#include "core/di/service_locator.h"
#include "features/finance/presentation/bloc/record_payment_cubit.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/finance/presentation/widgets/payment_sheets/quick_record_payment_sheet.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QUuid>

namespace quorvi {

QString PaymentSheetLaunchers::newOperationId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

std::unique_ptr<RecordPaymentCubit> PaymentSheetLaunchers::newRecordPaymentCubit() {
  return sl().create<RecordPaymentCubit>();
}

QFuture<bool> PaymentSheetLaunchers::showRecordPaymentLauncherSheet(QWidget* context, FullPaymentSheet::Inputs inputs) {
  StudentsCubit& students = sl().get<StudentsCubit>();
  GroupsCubit& groups = sl().get<GroupsCubit>();
  // Both loads are started without waiting for them, so the sheet can open before the students and
  // groups have arrived.
  students.loadStudents();
  groups.loadGroups();
  // The duplicate guard's holder lives as long as the sheet's future.
  std::shared_ptr<StudentPaymentsCubit> payments(sl().create<StudentPaymentsCubit>().release(),
                                                 [](StudentPaymentsCubit* c) {
                                                   // The cubit has to be closed before it is destroyed,
                                                   // so the deleter does both, whichever owner lets go
                                                   // last.
                                                   c->close();
                                                   delete c;
                                                 });
  if (inputs.initialStudent) payments->loadPayments(inputs.initialStudent->id);
  FullPaymentSheet::Dependencies deps;
  deps.students = &students;
  deps.groups = &groups;
  deps.payments = fullPaymentStudentPaymentsOf(*payments);
  auto record = newRecordPaymentCubit();
  // The plain pointer is taken before `record` is moved into open(). Moving a unique_ptr leaves
  // the object where it is, so deps.record stays valid for as long as the new owner keeps the
  // cubit.
  deps.record = record.get();
  // The continuation passes the result on unchanged; it is there for its capture, which holds
  // `payments` while the sheet still uses it through deps.payments.
  return FullPaymentSheet::open(context, std::move(inputs), std::move(deps), std::move(record), newOperationId())
      .then([payments](bool saved) { return saved; });
}

QFuture<bool> PaymentSheetLaunchers::showQuickRecordPaymentSheet(QWidget* context,
                                                                 std::vector<QuickPaymentDraft> drafts) {
  return QuickRecordPaymentSheet::open(context, std::move(drafts), newRecordPaymentCubit(), newOperationId());
}

QFuture<bool> PaymentSheetLaunchers::showRecordPaymentSheet(QWidget* context, RecordPaymentSheet::Inputs inputs) {
  return RecordPaymentSheet::open(context, std::move(inputs), newRecordPaymentCubit(), newOperationId());
}

QFuture<bool> PaymentSheetLaunchers::showCorrectPaymentSheet(QWidget* context, PaymentsManagementCubit& cubit,
                                                             const QString& paymentId, qint64 amount,
                                                             const QString& currency, qint64 unallocatedAmount) {
  // The quorvi:: prefix is needed: inside the class the member of the same name hides the free
  // function. The argument order differs from this method's, and both amounts are qint64, so
  // swapping them would still compile.
  return quorvi::showCorrectPaymentSheet(context, creditSheetActionsOf(cubit), unallocatedAmount, currency, amount,
                                         paymentId, newOperationId());
}

QFuture<bool> PaymentSheetLaunchers::showRefundCreditSheet(QWidget* context, PaymentsManagementCubit& cubit,
                                                           qint64 unallocatedAmount, const QString& paymentId) {
  return quorvi::showRefundCreditSheet(context, creditSheetActionsOf(cubit), unallocatedAmount, paymentId,
                                       newOperationId());
}

QFuture<bool> PaymentSheetLaunchers::showApplyCreditToObligationSheet(QWidget* context, PaymentsManagementCubit& cubit,
                                                                      qint64 unallocatedAmount,
                                                                      const QString& currency,
                                                                      const QString& paymentId,
                                                                      const QString& studentId) {
  // paymentId comes before studentId, and both are QString, so the compiler would not notice an
  // exchange.
  return quorvi::showApplyCreditToObligationSheet(context, creditSheetActionsOf(cubit), unallocatedAmount, currency,
                                                  paymentId, studentId, newOperationId());
}

QFuture<std::optional<CreditSettlementAction>> PaymentSheetLaunchers::showCreditSettlementSheet(QWidget* context) {
  // No operation id is made for this sheet: its future carries the chosen action, or nothing,
  // instead of a saved flag.
  return quorvi::showCreditSettlementSheet(context);
}

}  // namespace quorvi
