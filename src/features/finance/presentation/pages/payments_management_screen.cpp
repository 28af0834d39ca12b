/*
 * Runs the teacher's payments page: it joins the finance overview with the payments, students and
 * groups states, shows the result in the page body, and starts the sheets that record, correct,
 * delete or export money. rebuild() derives the shown data and is run again by setOverview() and
 * by the cubit listeners. User actions go the other way, into the finance and payments cubits, and
 * come back as new state instead of editing the shown rows. Callbacks hold the screen through a
 * QPointer, because sheets, timers and futures can finish after it is gone.
 */
#include "features/finance/presentation/pages/payments_management_screen.h"

#include "core/router/route_segment.h"
#include "core/platform/future_support.h"

#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/router/route_placeholder_page.h"
#include "core/services/report_pdf_service.h"
#include "core/utils/shown_path.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/finance/payments_workbook_writer.h"
#include "features/finance/presentation/actions/payment_sheet_launchers.h"
#include "features/finance/presentation/bloc/credit_balances_cubit.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/bloc/quick_payment_group_draft_builder.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/finance/presentation/labels/payment_refusal_texts.h"
#include "features/finance/presentation/pages/credit_audit_screen.h"
#include "features/finance/presentation/pages/credit_balance_details_screen.h"
#include "features/finance/presentation/pages/finance_full_page.h"
#include "features/finance/presentation/pages/payments_history_browser.h"
#include "features/finance/presentation/pages/payments_student_search_screen.h"
#include "features/finance/presentation/services/payments_management_exporter.h"
#include "features/finance/domain/usecases/get_all_additional_dues.h"
#include "features/finance/presentation/widgets/add_expense_sheet/add_expense_bottom_sheet.h"
#include "features/finance/presentation/widgets/additional_dues_workspace/additional_dues_workspace.h"
#include "features/finance/presentation/widgets/add_additional_due/add_additional_due_sheet.h"
#include "features/finance/presentation/widgets/add_expense_sheet/payments_expense_actions.h"
#include "features/finance/presentation/widgets/edit_payment_sheet/edit_payment_bottom_sheet.h"
#include "features/finance/presentation/widgets/finance_bar/finance_entry_action_button.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_receipt_prompt.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_page_body.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_content.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_controller.h"
#include "features/finance/presentation/widgets/student_payment_card/payment_student_row.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_link.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"
#include "l10n/display_language.h"

#include <QListView>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

// Starts both reloads, payments first, and skips an empty function. The returned future is already
// finished, so it says nothing about whether the loads have landed.
QFuture<void> PaymentsRefreshCoordinator::refresh(const std::function<void()>& reloadFinance,
                                                  const std::function<void()>& reloadPayments) {
  if (reloadPayments) reloadPayments();
  if (reloadFinance) reloadFinance();
  return QtFuture::makeReadyFuture();
}

PaymentsManagementScreen::PaymentsManagementScreen(const FinanceLoaded& overview, Holders holders,
                                                   std::function<void(bool)> onExportingChanged, QWidget* parent)
    : QWidget(parent), overview_(overview), holders_(std::move(holders)), onExportingChanged_(std::move(onExportingChanged)) {
  setObjectName(QStringLiteral("PaymentsManagementScreen"));
  followLanguageDirection(this);
  // The finance and payments holders are required and used without a check later on. The students
  // and groups holders may be null, and `push`, `clock`, `workbook` and `pdf` may be unset; each
  // of these is tested where it is used.
  Q_ASSERT(holders_.finance && holders_.payments);
  controller_ = new PaymentsDuesTabController(this);
  link_ = new PaymentsQuickFilterTabLink(controller_, *holders_.payments, this);

  PaymentsDuesPageBody::Handlers handlers;
  // The handlers are stored in other objects, so they test this pointer instead of capturing a
  // bare `this`.
  QPointer<PaymentsManagementScreen> self(this);
  handlers.onSearch = [self] {
    if (self) self->openStudentSearch();
  };
  handlers.onGroupChanged = [self](const std::optional<QString>& id) {
    if (self) self->holders_.payments->changeGroupFilter(id);
  };
  handlers.onGroupTypeChanged = [self](const QString& type) {
    if (self) self->holders_.payments->changeGroupTypeFilter(type);
  };
  handlers.onRecordPayment = [self](const TeacherPaymentStudent& item) {
    if (self) self->recordForStudent(item);
  };
  handlers.onOpenStudent = [self](const TeacherPaymentStudent& item) {
    if (self && self->holders_.push)
      self->holders_.push(QStringLiteral("/finance/students/%1/payments").arg(routeSegment(item.student.id)), item);
  };
  handlers.onAddExpense = [self] {
    if (self) self->recordExpense();
  };
  handlers.onDeleteExpense = [self](const Expense& e) {
    if (self) self->handleDeleteExpense(e);
  };
  handlers.onPreviousMonth = [self] {
    if (self) self->changeMonth(-1);
  };
  handlers.onNextMonth = [self] {
    // The limit is tested again at the moment of the call, since the month or the clock may have
    // moved since the last rebuild().
    if (self && self->canGoToNextMonth()) self->changeMonth(+1);
  };
  // The workspace is made when its use case is registered with the locator; otherwise a
  // placeholder page takes its place, which is why later code looks the workspace up by type.
  QWidget* dues = sl().isRegistered<GetAllAdditionalDues>()
                      ? static_cast<QWidget*>(new AdditionalDuesWorkspace({}, holders_.students,
                                                                          AdditionalDuesWorkspace::defaultActions()))
                      : new RoutePlaceholderPage(QStringLiteral("/finance/additional-dues"), {}, nullptr);
  body_ = new PaymentsDuesPageBody(controller_, std::move(handlers), dues, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(body_);
  // Each student tab gets its own row delegate, bound to that tab's model and view. The delegates
  // are kept in `cards_` because the base currency is given to them here and setOverview() has to
  // renew it.
  for (int i = 0; i < 3; ++i) {
    PaymentsDuesTabContent* tab = body_->studentTab(i);
    if (!tab) continue;
    auto* card = new PaymentStudentRow(
        tab->model(), tab->listView(), overview_.summary.baseCurrency,
        [self](const TeacherPaymentStudent& item) {
          if (self) self->recordForStudent(item);
        },
        [self](const TeacherPaymentStudent& item) {
          if (self && self->holders_.push)
            self->holders_.push(QStringLiteral("/finance/students/%1/payments").arg(routeSegment(item.student.id)), item);
        });
    cards_.push_back(card);
    tab->setRowDelegate(card);
  }

  entry_ = new FinanceEntryActionButton(
      [self] {
        if (self) self->recordNewPayment();
      },
      [self] {
        if (self) self->recordExpense();
      },
      [self] {
        if (self) self->addAdditionalDue();
      },
      this);
  // The button is not in the layout: it floats over the body, so it must be raised above it, and
  // resizeEvent() gives it its place.
  entry_->raise();
  if (auto* workspace = qobject_cast<AdditionalDuesWorkspace*>(dues)) workspace->keepClearOf(entry_);

  // The listeners are tied to this screen, and a change in any of the three states rebuilds the
  // whole body, as the shown rows mix data from all of them.
  holders_.payments->listen(this, [self](const PaymentsManagementState&) {
    if (self) self->rebuild();
  });
  if (holders_.students) holders_.students->listen(this, [self](const StudentsState&) {
    if (self) self->rebuild();
  });
  if (holders_.groups) holders_.groups->listen(this, [self](const GroupsState&) {
    if (self) self->rebuild();
  });
  rebuild();
  // The month's payments are read after the first frame.
  QTimer::singleShot(0, this, [self] {
    // The month is read when the timer fires, so an overview set in the meantime is the one
    // loaded. An invalid month loads nothing.
    if (self && self->overview_.selectedMonth.isValid()) self->holders_.payments->loadMonth(self->overview_.selectedMonth);
  });
}

PaymentsManagementScreen::~PaymentsManagementScreen() = default;

// Takes in a new finance overview. The delegates get the new base currency before rebuild() hands
// the body its new data, and the payments are loaded last, so the page already stands on the new
// month when the payments state starts to change.
void PaymentsManagementScreen::setOverview(const FinanceLoaded& overview) {
  // This must be worked out before `overview_` is overwritten, because it compares the old
  // fetching flag and month with the new ones.
  const bool reload = PaymentsQuickFilterTabLink::shouldReload(overview_.isFetching, overview_.selectedMonth,
                                                               overview.isFetching, overview.selectedMonth);
  overview_ = overview;
  for (PaymentStudentRow* card : cards_) card->setBaseCurrency(overview_.summary.baseCurrency);
  rebuild();
  if (reload) holders_.payments->loadMonth(overview_.selectedMonth);
}

// Returns a reference into the cubit's state, or to a shared empty list when there is no holder or
// the students are not loaded. The reference is good only until that state changes, so copy the
// list if it must live longer.
const std::vector<Student>& PaymentsManagementScreen::loadedStudents() const {
  static const std::vector<Student> kNoStudents;
  if (holders_.students) {
    if (const auto* loaded = std::get_if<StudentsLoaded>(&holders_.students->state())) return loaded->students;
  }
  return kNoStudents;
}

// Follows the same rule as loadedStudents(): the reference lasts as long as the groups state does,
// which is why showHistory() takes a copy for its listener.
const std::vector<StudentGroup>& PaymentsManagementScreen::loadedGroups() const {
  static const std::vector<StudentGroup> kNoGroups;
  if (holders_.groups) {
    if (const auto* loaded = std::get_if<GroupsLoaded>(&holders_.groups->state())) return loaded->groups;
  }
  return kNoGroups;
}

// Recomputes everything derived from the four sources and pushes it to the body. It changes no
// cubit, so it can be run from their listeners without setting off another round.
void PaymentsManagementScreen::rebuild() {
  const PaymentsManagementState& state = holders_.payments->state();
  // Read in place: nothing below changes the students' or groups' state.
  const std::vector<Student>& students = loadedStudents();
  const std::vector<StudentGroup>& groups = loadedGroups();
  // Kept as a member because the exports and the history sheet work from these same rows, so they
  // follow the filters in force.
  visibleRows_ = PaymentsManagementView::buildVisibleRows(state, overview_, students, groups);
  // The full list, before the screen's filters are applied: the summary and the student search
  // start from it, and the body gets the filtered copy made below. A missing workspace is passed
  // as null.
  studentItems_ = TeacherPaymentStudent::build(overview_.summary.baseCurrency, groups, overview_.studentRows, students,
                                               state.workspace ? &*state.workspace : nullptr);
  summary_ = PaymentsManagementView::filteredSummary(state, studentItems_, groups, overview_.summary);

  PaymentsDuesPageBody::Data data;
  data.groups = groups;
  data.groupFilter = state.groupFilter;
  data.groupTypeFilter = state.groupTypeFilter;
  data.students = PaymentsManagementView::filterStudentItems(state, studentItems_);
  data.summary.figures = summary_.figures;
  data.summary.fallbackCurrency = summary_.currency;
  data.summary.month = overview_.selectedMonth.date();
  data.summary.expensesTotal = overview_.summary.expensesTotal;
  data.summary.expensesCurrency = overview_.summary.baseCurrency;
  data.summary.loading = summary_.loading;
  QPointer<PaymentsManagementScreen> self(this);
  data.summary.onPreviousMonth = [self] {
    if (self) self->changeMonth(-1);
  };
  // At the last month allowed the handler is left empty, so the summary has no forward step to
  // call.
  if (canGoToNextMonth()) {
    data.summary.onNextMonth = [self] {
      if (self) self->changeMonth(+1);
    };
  }
  data.expenses = overview_.expenses;
  body_->setData(data);
}

// The current time comes from the injected clock when there is one, so the limit can be fixed from
// outside; otherwise the system time is used.
bool PaymentsManagementScreen::canGoToNextMonth() const {
  return PaymentsManagementView::canGoToNextMonth(overview_.selectedMonth,
                                                  holders_.clock ? holders_.clock() : QDateTime::currentDateTime());
}

// Asks the finance cubit for the month `delta` steps away and changes nothing here. `overview_` is
// assigned only in the constructor and in setOverview(), so the page stays on the old month until
// the new overview is handed in.
void PaymentsManagementScreen::changeMonth(int delta) {
  holders_.finance->changeMonth(PaymentsManagementView::shiftedMonth(overview_.selectedMonth, delta).startOfDay());
}

void PaymentsManagementScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize s = entry_->sizeHint();
  // Places the button 16 pixels from the trailing and bottom edges. In a 400 by 700 screen a 120
  // by 48 button starts at x = 400 - 120 - 16 = 264 and y = 700 - 48 - 16 = 636. visualRect()
  // mirrors this for right-to-left layouts, giving x = 16 with the same y.
  const QRect logical(width() - s.width() - 16, height() - s.height() - 16, s.width(), s.height());
  entry_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), logical));
  entry_->raise();
}

// Both export paths go through here so that the flag and the outside listener stay in step. Every
// call with true must be matched by one with false, or exportPdf() would refuse to start again.
void PaymentsManagementScreen::setExporting(bool exporting) {
  exporting_ = exporting;
  if (onExportingChanged_) onExportingChanged_(exporting);
}

// Runs a writer on the calling thread, with the exporting flag raised around it. `write` returns
// the saved path or an error text: the error goes to the log, while the user sees a general
// message. A success is announced only when `announcePath` is set.
void PaymentsManagementScreen::runExport(
    const std::function<std::expected<QString, QString>(const std::vector<PaymentsExportLine>&)>& write,
    bool announcePath) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // A copy, so the lines written are those shown when the export began, even if a rebuild()
  // replaces `visibleRows_` during the write.
  const std::vector<PaymentRow> rows = visibleRows_;
  if (rows.empty()) {
    AppSnackBar::showInfo(this, l10n.pick(u"لا توجد بيانات للتصدير", u"Nothing to export"));
    return;
  }
  setExporting(true);
  const auto path = write(paymentsExportLines(rows));
  if (!path) {
    qWarning().noquote() << "[PaymentsExport] failed:" << path.error();
    AppSnackBar::showError(this, l10n.pick(u"تعذر إتمام التصدير", u"Export could not be completed"));
  } else if (announcePath) {
    AppSnackBar::showSuccess(this, l10n.pick(u"تم حفظ الملف في: ", u"File saved to: ") + shownPath(*path));
  }
  setExporting(false);
}

void PaymentsManagementScreen::exportExcel() {
  // An injected workbook writer wins over the default one, which is built with the screen's clock.
  // The PDF service is left null, as this exporter writes a workbook only.
  const PaymentsManagementExporter exporter(
      {holders_.workbook ? holders_.workbook : paymentsWorkbookWriter(holders_.clock), nullptr});
  runExport([&](const std::vector<PaymentsExportLine>& lines) {
    return exporter.exportExcel(AppLocalizations::of(this), lines, this);
  }, true);
}

// Unlike runExport(), this returns while the document is still being built, so the flag is lowered
// in the completion callback and not at the end of the function.
void PaymentsManagementScreen::exportPdf() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const std::vector<PaymentRow> rows = visibleRows_;
  if (rows.empty()) {
    AppSnackBar::showInfo(this, l10n.pick(u"لا توجد بيانات للتصدير", u"Nothing to export"));
    return;
  }
  // A second request during a running PDF export is dropped without a message. The check comes
  // after the empty one, so an empty month is still reported.
  if (exporting_) return;
  // The screen makes its own service on the first export that has none supplied, and reuses it for
  // later ones.
  if (!holders_.pdf && !ownPdf_) ownPdf_ = std::make_unique<ReportPdfService>();
  const PaymentsManagementExporter exporter({nullptr, holders_.pdf ? holders_.pdf : ownPdf_.get(), holders_.clock});
  setExporting(true);
  // The document is built on a worker thread: a long month never freezes the page.
  QPointer<PaymentsManagementScreen> self(this);
  whenFinished(exporter.exportPdfInBackground(l10n, overview_.selectedMonth.date(), overview_.summary.baseCurrency,
                                              paymentsExportLines(rows)),
               [self](const QFuture<std::expected<QString, QString>>& done) {
                 // If the screen is gone there is no flag to lower and no place for a message, so
                 // the result is dropped.
                 if (!self) return;
                 const auto path = done.result();
                 if (!path) {
                   qWarning().noquote() << "[PaymentsExport] failed:" << path.error();
                   AppSnackBar::showError(self, AppLocalizations::of(self).pick(u"تعذر إتمام التصدير",
                                                                                u"Export could not be completed"));
                 }
                 // Reached on success and on failure alike; a success shows no message from here.
                 self->setExporting(false);
               });
}

// Reloads the payments of the shown month and the finance overview together, since a saved payment
// changes the figures of both. The month is taken once, before either load starts, so a state
// change during the calls cannot shift it.
void PaymentsManagementScreen::refreshBoth() {
  FinanceCubit* finance = holders_.finance;
  PaymentsManagementCubit* payments = holders_.payments;
  const QDateTime month = overview_.selectedMonth;
  PaymentsRefreshCoordinator::refresh([finance] { finance->loadCurrentMonth(); },
                                      [payments, month] { payments->loadMonth(month); });
}

// The message confirms the action that was already saved. It does not wait for the reloads, so the
// new figures may appear after it.
void PaymentsManagementScreen::afterRefresh(const QString& message) {
  refreshBoth();
  AppSnackBar::showSuccess(this, message);
}

void PaymentsManagementScreen::recordNewPayment() {
  QPointer<PaymentsManagementScreen> self(this);
  // The result tells whether something was saved; a sheet that ends with false leaves the page as
  // it is.
  PaymentSheetLaunchers::showRecordPaymentLauncherSheet(this).then(this, [self](bool saved) {
    if (self && saved) self->handlePaymentRecorded();
  });
}

void PaymentsManagementScreen::handlePaymentRecorded() {
  afterRefresh(AppLocalizations::of(this).pick(u"تم تسجيل الدفعة بنجاح", u"Payment recorded successfully"));
}

// Picks the sheet by what the student has to pay. With one or more drafts from the student's
// groups the quick sheet opens on them; with none the full sheet opens with the student already
// chosen. Both end in the same refresh.
void PaymentsManagementScreen::recordForStudent(const TeacherPaymentStudent& item) {
  QMap<QString, QString> groupNames;
  for (const StudentGroup& g : loadedGroups()) groupNames.insert(g.id, g.name);
  const auto& workspace = holders_.payments->state().workspace;
  std::vector<QuickPaymentDraft> drafts =
      QuickPaymentGroupDraftBuilder::build(groupNames, item.student, workspace ? &*workspace : nullptr);
  QPointer<PaymentsManagementScreen> self(this);
  QFuture<bool> opened = drafts.empty()
                             ? PaymentSheetLaunchers::showRecordPaymentLauncherSheet(
                                   this, FullPaymentSheet::Inputs{.initialStudent = item.student})
                             : PaymentSheetLaunchers::showQuickRecordPaymentSheet(this, std::move(drafts));
  opened.then(this, [self](bool saved) {
    if (self && saved) self->handlePaymentRecorded();
  });
}

// Opens the correction sheet for the whole payment, passing the part not yet allocated as well as
// the amount. handleDeleteRow() also lands here when a payment cannot simply be deleted.
void PaymentsManagementScreen::handleCorrectRow(const PaymentRow& row) {
  QPointer<PaymentsManagementScreen> self(this);
  PaymentSheetLaunchers::showCorrectPaymentSheet(this, *holders_.payments, row.id, row.amount, row.currency,
                                                 row.unallocatedAmount)
      .then(this, [self](bool saved) {
        if (self && saved) self->afterRefresh(AppLocalizations::of(self).pick(u"تم إلغاء الدفعة", u"Payment cancelled"));
      });
}

// Works in two steps: the first sheet asks what to do with the credit, the second carries it out.
// The row is captured by value because the list it came from may be rebuilt between the two.
void PaymentsManagementScreen::handleSettleCredit(const PaymentRow& row) {
  QPointer<PaymentsManagementScreen> self(this);
  PaymentSheetLaunchers::showCreditSettlementSheet(this).then(
      this, [self, row](std::optional<CreditSettlementAction> action) {
        // No action means nothing was chosen, so no second sheet opens.
        if (!self || !action) return;
        PaymentsManagementCubit& cubit = *self->holders_.payments;
        QFuture<bool> sheet;
        switch (*action) {
          case CreditSettlementAction::correction:
            sheet = PaymentSheetLaunchers::showCorrectPaymentSheet(self, cubit, row.id, row.amount, row.currency,
                                                                   row.unallocatedAmount);
            break;
          case CreditSettlementAction::refund:
            sheet = PaymentSheetLaunchers::showRefundCreditSheet(self, cubit, row.unallocatedAmount, row.id);
            break;
          // Applying the credit also needs the currency and the student, so that the sheet can
          // tell whose obligations the money may go to.
          case CreditSettlementAction::applyToObligation:
            sheet = PaymentSheetLaunchers::showApplyCreditToObligationSheet(self, cubit, row.unallocatedAmount,
                                                                            row.currency, row.id, row.studentId);
            break;
        }
        // The three sheets share one ending: whatever the choice, a saved result refreshes both
        // cubits and shows the same message.
        sheet.then(self, [self](bool saved) {
          if (self && saved) self->afterRefresh(AppLocalizations::of(self).pick(u"تم تحديث الرصيد", u"Credit updated"));
        });
      });
}

// Deletes a payment that has no financial activity, after a confirmation, and offers an undo.
// There are two ways into the correction sheet: the check made up front, and a refusal by the
// store once the user has confirmed.
void PaymentsManagementScreen::handleDeleteRow(const PaymentRow& row) {
  // Money that dues took, or that was taken back, is corrected instead.
  if (PaymentsManagementView::hasFinancialActivity(row)) {
    handleCorrectRow(row);
    return;
  }
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QPointer<PaymentsManagementScreen> self(this);
  ConfirmationDialog::show(this, l10n.pick(u"حذف الدفعة؟", u"Delete Payment?"),
                           PaymentsManagementView::deletePaymentMessage(row, l10n.isEnglish()), {}, {}, true)
      .then(this, [self, row](bool confirmed) {
        if (!self || !confirmed) return;
        PaymentsManagementCubit* payments = self->holders_.payments;
        FinanceCubit* finance = self->holders_.finance;
        if (!payments->deletePayment(row.id)) {
          // The store refused: offer the correction instead.
          self->handleCorrectRow(row);
          return;
        }
        // The finance overview is reloaded by hand because the deletion went through the payments
        // cubit.
        finance->loadCurrentMonth();
        // The payment is already deleted here; the steps serve the undo message. They capture the
        // cubits and the id instead of the screen, so they can run without it, but the cubits must
        // still be alive.
        PaymentsExpenseActions::DeleteSteps steps;
        const QString id = row.id;
        steps.remove = [payments, id] { return payments->deletePayment(id); };
        steps.restore = [payments, id] { return payments->restorePayment(id); };
        steps.refusal = paymentRestoreRefusalText;
        steps.reload = [finance] { finance->loadCurrentMonth(); };
        PaymentsExpenseActions::showDeletedWithUndo(
            self, AppLocalizations::of(self).pick(u"تم حذف الدفعة", u"Payment deleted"), std::move(steps));
      });
}

void PaymentsManagementScreen::handleEditRow(const PaymentRow& row) {
  // The sheet takes the cubit by reference, so something else has to keep it alive while the sheet
  // is open. The shared pointer does this through the callback below, and its deleter closes the
  // cubit before freeing it.
  std::shared_ptr<StudentPaymentsCubit> holder(sl().create<StudentPaymentsCubit>().release(),
                                               [](StudentPaymentsCubit* c) {
                                                 c->close();
                                                 delete c;
                                               });
  // The lock follows the payment's financial activity, reversals included.
  EditPaymentBottomSheet::show(this, row.payment, PaymentsManagementView::hasFinancialActivity(row), *holder,
                               [holder](bool) mutable { QTimer::singleShot(0, [h = std::move(holder)] {}); });
}

void PaymentsManagementScreen::recordExpense() {
  FinanceCubit* finance = holders_.finance;
  // A new expense is added through the finance cubit itself, so no reload is asked for here.
  // Deleting one goes through the payments cubit and therefore needs the reload step below.
  AddExpenseBottomSheet::show(this, [finance](const ExpenseEntity& expense) { return finance->addExpense(expense); });
}

// Hands the whole removal to the shared expense actions: nothing is deleted in this function,
// unlike handleDeleteRow(), which deletes first and passes the steps on for the undo.
void PaymentsManagementScreen::handleDeleteExpense(const Expense& expense) {
  PaymentsManagementCubit* payments = holders_.payments;
  FinanceCubit* finance = holders_.finance;
  const QString id = expense.id;
  PaymentsExpenseActions::DeleteSteps steps;
  steps.remove = [payments, id] { return payments->deleteExpense(id); };
  steps.restore = [payments, id] { return payments->restoreExpense(id); };
  steps.reload = [finance] { finance->loadCurrentMonth(); };
  PaymentsExpenseActions::handleDeleteExpense(this, expense, std::move(steps));
}

void PaymentsManagementScreen::addAdditionalDue() {
  QPointer<PaymentsManagementScreen> self(this);
  onFinished(showAddAdditionalDueSheet(this), this, [self](const QFuture<std::optional<bool>>& done) {
    // The order matters: result() may be read only once the future is known to hold a value and no
    // exception. An empty optional counts as not saved.
    if (!self || futureException(done) || done.resultCount() == 0 || !done.result().value_or(false)) return;
    // The lookup finds nothing when the placeholder page stands in for the workspace, and then
    // there is nothing to reload.
    if (auto* workspace = self->findChild<AdditionalDuesWorkspace*>()) workspace->load();
  });
}

void PaymentsManagementScreen::openStudentSearch() {
  QPointer<PaymentsManagementScreen> self(this);
  // The callback needs the page, but the page can be pushed only after the search widget exists.
  // The shared slot breaks this circle: it is captured empty and filled by the push. The inner
  // QPointer turns null if the page is destroyed first.
  auto page = std::make_shared<QPointer<FinanceFullPage>>();
  auto* search = new PaymentsStudentSearchScreen(studentItems_, [self, page](const TeacherPaymentStudent& item) {
    // The search page closes before the record sheet opens.
    if (*page) (*page)->pop();
    // The zero timer lets the pop be handled before a new sheet is opened on this screen.
    if (self) QTimer::singleShot(0, self, [self, item] {
      if (self) self->recordForStudent(item);
    });
  }, overview_.summary.baseCurrency);
  *page = FinanceFullPage::push(this, AppLocalizations::of(this).pick(u"بحث عن طالب", u"Find a student"), search);
}

// Opens the history sheet over the current rows and returns a future that finishes when the sheet
// reports that it has closed.
QFuture<void> PaymentsManagementScreen::showHistory() {
  QPointer<PaymentsManagementScreen> self(this);
  PaymentsHistoryBrowser::Handlers handlers;
  handlers.onEdit = [self](const PaymentRow& row) {
    if (self) self->handleEditRow(row);
  };
  handlers.onDelete = [self](const PaymentRow& row) {
    if (self) self->handleDeleteRow(row);
  };
  handlers.onSettleCredit = [self](const PaymentRow& row) {
    if (self) self->handleSettleCredit(row);
  };
  handlers.onCorrect = [self](const PaymentRow& row) {
    if (self) self->handleCorrectRow(row);
  };
  // The prompt shown after recording, for a payment recorded earlier.
  handlers.onReceipt = [self](const PaymentRow& row) {
    if (self) showPaymentReceiptPrompt(self, row.id);
  };
  handlers.onCreditAudit = [self] {
    if (self) CreditAuditScreen::push(self);
  };
  handlers.onOpenCredit = [self](const StudentCreditSummary& summary) {
    if (!self) return;
    // The names are gathered when a credit line is opened, so groups loaded after the sheet
    // appeared are included.
    QHash<QString, QString> names;
    for (const StudentGroup& g : self->loadedGroups()) names.insert(g.id, g.name);
    showStandaloneCreditBalanceDetails(self, summary.currency, names, summary.studentId);
  };
  // A copy is needed, since the listener below outlives this call and a reference into the groups
  // state could go stale. The history therefore keeps the groups known at opening, while the
  // students are read afresh on each change.
  const std::vector<StudentGroup> groups = loadedGroups();
  // Left null when the cubit is not registered; the browser then shows an empty credit page.
  std::unique_ptr<CreditBalancesCubit> credit;
  if (sl().isRegistered<CreditBalancesCubit>()) credit = sl().create<CreditBalancesCubit>();
  auto* browser = new PaymentsHistoryBrowser(
      visibleRows_, groups, std::move(handlers), std::move(credit), holders_.payments, holders_.groups,
      [self] { return self ? self->visibleRows_ : std::vector<PaymentRow>{}; });
  QPointer<PaymentsHistoryBrowser> shown(browser);
  // The history follows the workspace while it is open.
  holders_.payments->listen(browser, [self, shown, groups](const PaymentsManagementState& state) {
    if (!self || !shown) return;
    // The rows are built from the state passed in, not taken from `visibleRows_`, so the result
    // does not depend on whether this screen's own listener has already run rebuild().
    shown->setRows(PaymentsManagementView::buildVisibleRows(state, self->overview_, self->loadedStudents(), groups));
  });
  auto* sheet = AppBottomSheet::show(
      this, browser, {.showDragHandle = true, .maxHeightFactor = 0.9, .fillHeight = true});
  // Copies of a QFutureInterface share one state, so the copy held by the connection finishes the
  // very future returned below.
  QFutureInterface<void> done;
  done.reportStarted();
  connect(sheet, &AppBottomSheet::finished, this, [done]() mutable { done.reportFinished(); });
  return done.future();
}

}  // namespace quorvi
