#pragma once

#include "features/finance/presentation/bloc/finance_state.h"
#include "features/finance/presentation/bloc/payment_row.h"
#include "features/finance/presentation/bloc/teacher_payment_student.h"
#include "features/finance/presentation/pages/payments_management_view.h"

#include <QDateTime>
#include <QFuture>
#include <QWidget>

#include <any>
#include <expected>
#include <functional>
#include <memory>
#include <vector>

namespace quorvi {

class AppLocalizations;
class ExchangeRateCubit;
class FinanceCubit;
class FinanceEntryActionButton;
class GroupsCubit;
class PaymentsDuesPageBody;
class PaymentsDuesTabController;
class PaymentsManagementCubit;
class PaymentStudentRow;
class PaymentsQuickFilterTabLink;
class ReportPdfService;
class StudentsCubit;
struct Expense;
struct PaymentsExportLine;
struct StudentGroup;

/// Runs the payments reload first and the finance reload after it, without
/// waiting between them; the two holders guard their own reloads.
class PaymentsRefreshCoordinator final {
public:
  PaymentsRefreshCoordinator() = delete;
  static QFuture<void> refresh(const std::function<void()>& reloadFinance, const std::function<void()>& reloadPayments);
};

/// The payments workspace of the finance page: the month's summary, the
/// students in three tabs, the additional dues and the expenses, with the
/// entry button, the exports and the payment history. Recomputed from the
/// overview, the payments workspace, the students and the groups on every
/// change of any of them.
class PaymentsManagementScreen final : public QWidget {
  Q_OBJECT
public:
  struct Holders {
    FinanceCubit* finance = nullptr;
    PaymentsManagementCubit* payments = nullptr;
    StudentsCubit* students = nullptr;
    GroupsCubit* groups = nullptr;
    ExchangeRateCubit* rates = nullptr;
    /// The router's push (a student's payment history).
    std::function<void(const QString& location, std::any extra)> push;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    /// The export writers; none: the screen's own.
    std::function<std::expected<QString, QString>(const AppLocalizations&, const std::vector<PaymentsExportLine>&)>
        workbook;
    ReportPdfService* pdf = nullptr;
  };

  PaymentsManagementScreen(const FinanceLoaded& overview, Holders holders, std::function<void(bool)> onExportingChanged,
                           QWidget* parent = nullptr);
  ~PaymentsManagementScreen() override;

  /// A new overview of the finance page (another month, a finished fetch).
  void setOverview(const FinanceLoaded& overview);
  [[nodiscard]] const FinanceLoaded& overview() const { return overview_; }

  void exportExcel();
  void exportPdf();
  /// Opens the payment history browser; completes when it closes.
  QFuture<void> showHistory();

  // Actions.
  void recordNewPayment();
  void recordForStudent(const TeacherPaymentStudent& item);
  void handlePaymentRecorded();
  void handleCorrectRow(const PaymentRow& row);
  void handleSettleCredit(const PaymentRow& row);
  void handleDeleteRow(const PaymentRow& row);
  void handleEditRow(const PaymentRow& row);
  void recordExpense();
  void handleDeleteExpense(const Expense& expense);
  void addAdditionalDue();
  void changeMonth(int delta);
  [[nodiscard]] bool canGoToNextMonth() const;

  /// The rows the exports take (as of the last rebuild).
  [[nodiscard]] const std::vector<PaymentRow>& visibleRows() const { return visibleRows_; }
  [[nodiscard]] const std::vector<TeacherPaymentStudent>& studentItems() const { return studentItems_; }
  [[nodiscard]] const PaymentsSummaryFigures& summaryFigures() const { return summary_; }
  [[nodiscard]] bool isExporting() const { return exporting_; }
  [[nodiscard]] PaymentsDuesPageBody* body() const { return body_; }
  [[nodiscard]] PaymentsDuesTabController* tabController() const { return controller_; }
  [[nodiscard]] FinanceEntryActionButton* entryButton() const { return entry_; }
  [[nodiscard]] PaymentsManagementCubit& paymentsCubit() const { return *holders_.payments; }
  /// The loaded lists, read in place (empty before they load).
  [[nodiscard]] const std::vector<Student>& loadedStudents() const;
  [[nodiscard]] const std::vector<StudentGroup>& loadedGroups() const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  void setExporting(bool exporting);
  /// The shared steps of both exports around `write`.
  void runExport(const std::function<std::expected<QString, QString>(const std::vector<PaymentsExportLine>&)>& write,
                 bool announcePath);
  void refreshBoth();
  void openStudentSearch();
  void afterRefresh(const QString& message);

  FinanceLoaded overview_;
  Holders holders_;
  std::function<void(bool)> onExportingChanged_;
  std::unique_ptr<ReportPdfService> ownPdf_;
  PaymentsDuesTabController* controller_ = nullptr;
  PaymentsQuickFilterTabLink* link_ = nullptr;
  PaymentsDuesPageBody* body_ = nullptr;
  FinanceEntryActionButton* entry_ = nullptr;
  std::vector<PaymentStudentRow*> cards_;
  std::vector<PaymentRow> visibleRows_;
  std::vector<TeacherPaymentStudent> studentItems_;
  PaymentsSummaryFigures summary_;
  bool exporting_ = false;
};

}  // namespace quorvi
