#pragma once

#include "core/bloc/cubit.h"
#include "core/database/tables/ledger_tables.h"
#include "core/error/result.h"
#include "features/reports/domain/daily_attendance_tally.h"
#include "features/reports/domain/daily_payments_tally.h"
#include "features/reports/presentation/widgets/performance_report/performance_report_navigation.h"

#include <QDateTime>
#include <QFuture>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QStackedWidget;
class QStackedLayout;
class QVBoxLayout;

namespace quorvi {

class AppRouter;
class CircularSpinner;
class DatabaseConnection;
class DatabaseReadChannel;
class DatabaseReadWorker;
class FinanceCubit;
class FinanceRepository;
class PageHelpButton;
class PerformanceReportTab;
class QuorviGuideTabMarker;
class ReportDayNavigator;
class ReportMonthNavigator;
class ReportPdfService;
class ReportsCubit;
class StyledText;
class ReportsTabPills;
struct FinanceLoaded;
struct ReportPdfRequest;

/// The main tabs of the reports screen, by index.
enum class ReportsMainTab { general = 0, financial = 1, daily = 2 };

/// The main page of the Reports section: the performance report, the
/// financial report of the finance overview's month and the daily tally of
/// one day, switched by a row of pills, with the active tab's title, help,
/// day or month stepper and PDF export in the bar above. It keeps only the
/// tab, the day, the month's payments, the tallies the daily tab reported
/// and the busy flag of an export; the state holders come from its route.
class ReportsScreen final : public QWidget {
  Q_OBJECT
public:
  /// The day tab's body: made for a day and a currency code; it reports each
  /// tally it loads (null after a failed load) through the two callbacks.
  class DailyBody {
  public:
    virtual ~DailyBody() = default;
    [[nodiscard]] virtual QWidget* widget() = 0;
    virtual void setDay(const QDateTime& day) = 0;
    virtual void setCurrency(const QString& currency) = 0;
    /// A visible reload of both tallies.
    virtual void refresh() = 0;
  };
  using PaymentsTallyCallback = std::function<void(const DailyPaymentsTally*)>;
  using AttendanceTallyCallback = std::function<void(const DailyAttendanceTally*)>;
  using DailyBodyFactory = std::function<std::unique_ptr<DailyBody>(
      const QDateTime& day, const QString& currency, PaymentsTallyCallback, AttendanceTallyCallback, QWidget* parent)>;
  /// The financial tab's body over the loaded overview and the month's payments.
  class FinancialBody {
  public:
    virtual ~FinancialBody() = default;
    [[nodiscard]] virtual QWidget* widget() = 0;
    virtual void setInputs(const FinanceLoaded& loaded, const std::vector<Payment>& payments) = 0;
  };
  using FinancialBodyFactory = std::function<std::unique_ptr<FinancialBody>(
      const FinanceLoaded& loaded, const std::vector<Payment>& payments, QWidget* parent)>;

  struct Dependencies {
    /// The page's own: closed with the screen.
    std::shared_ptr<ReportsCubit> reports;
    /// The account scope's overview; never closed here.
    std::shared_ptr<FinanceCubit> finance;
    /// The month's payments by billing period.
    std::shared_ptr<FinanceRepository> financeRepository;
    /// Given: the payments are read there, off the UI thread.
    std::shared_ptr<DatabaseReadWorker> worker;
    std::shared_ptr<const ReportPdfService> pdf;
    /// The performance report's moves, for the screen that shows it.
    std::function<PerformanceNavigatorPtr(QWidget* screen)> navigator;
    /// Today, the creation date of the documents and the performance period.
    std::function<QDateTime()> clock;
    FinancialBodyFactory financialBody;
    DailyBodyFactory dailyBody;

    /// The container's services and the real tabs, moving through `router`.
    [[nodiscard]] static Dependencies defaults(AppRouter& router);
  };

  /// 1 opens the financial tab, 2 the daily one, anything else the
  /// performance report.
  ReportsScreen(Dependencies deps, int initialTabIndex, QWidget* parent = nullptr);
  ~ReportsScreen() override;

  /// "Performance Report", "التقرير المالي" (in both languages), "Daily Tally".
  [[nodiscard]] static QString titleFor(ReportsMainTab tab, bool english);

  [[nodiscard]] ReportsMainTab activeTab() const { return activeTab_; }
  void changeMainTab(ReportsMainTab tab);
  [[nodiscard]] const QDateTime& selectedDay() const { return selectedDay_; }
  /// As picking `day` in the day stepper.
  void selectDay(const QDateTime& day);

  /// The pills' labels from the start side.
  [[nodiscard]] QStringList pillLabels() const;
  [[nodiscard]] QWidget* pillRow() const;
  [[nodiscard]] QuorviGuideTabMarker* guideMarker() const { return marker_; }
  [[nodiscard]] StyledText* titleText() const { return title_; }
  [[nodiscard]] PageHelpButton* helpButton() const { return help_; }
  [[nodiscard]] ReportDayNavigator* dayNavigator() const { return dayNavigator_; }
  [[nodiscard]] ReportMonthNavigator* monthNavigator() const { return monthNavigator_; }
  [[nodiscard]] QWidget* exportButton() const { return exportButton_; }
  [[nodiscard]] bool isExporting() const { return exporting_; }
  /// The financial export may run: the overview and the payments shown are
  /// both of the selected month.
  [[nodiscard]] bool financialExportReady() const;
  /// The body of the active tab (below the pills).
  [[nodiscard]] QWidget* shownBody() const;
  [[nodiscard]] PerformanceReportTab* performanceTab() const { return performanceTab_; }

  /// The month's payments as the financial tab last received them.
  [[nodiscard]] const std::vector<Payment>& payments() const { return payments_; }
  [[nodiscard]] bool paymentsFailed() const { return paymentsError_.has_value(); }
  [[nodiscard]] const std::optional<DailyPaymentsTally>& paymentsTally() const { return paymentsTally_; }
  [[nodiscard]] const std::optional<DailyAttendanceTally>& attendanceTally() const { return attendanceTally_; }
  /// The base currency of the overview last loaded; none before the first.
  [[nodiscard]] const std::optional<QString>& baseCurrency() const { return baseCurrency_; }

  /// The export of the active tab, as the button runs it; finished at once
  /// when its precondition is missing. Ends once the file was handed on or
  /// the failure shown.
  QFuture<void> exportActiveTab();

Q_SIGNALS:
  /// A document was written and handed to the viewer.
  void exported(const QString& path);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildBar();
  void onFinanceState();
  void refreshBar();
  void refreshPills();
  void refreshBody();
  void refreshFinancialBody();
  void refreshDailyBody();
  void loadPaymentsIfNeeded(const QDateTime& month);
  void retryPayments();
  void refreshActiveTab();
  void setExporting(bool exporting);

  QFuture<void> exportPerformance();
  QFuture<void> exportFinancial(const FinanceLoaded& loaded, const std::vector<Payment>& payments);
  QFuture<void> exportDaily(const DailyPaymentsTally& payments, const std::optional<DailyAttendanceTally>& attendance,
                            const QString& currency);
  /// Builds the document on a worker thread and hands it on under `fileName`.
  QFuture<void> runExport(ReportPdfRequest request, QString fileName);

  Dependencies deps_;
  Subscription financeSubscription_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  ReportsMainTab activeTab_ = ReportsMainTab::general;
  std::optional<QDateTime> paymentsMonth_;
  /// A read of `paymentsMonth_` was started (it may still run).
  bool paymentsRequested_ = false;
  bool paymentsArrived_ = false;
  std::optional<QString> paymentsError_;
  int paymentsGeneration_ = 0;
  std::unique_ptr<DatabaseReadChannel> paymentsChannel_;
  std::vector<Payment> payments_;
  bool exporting_ = false;
  QDateTime selectedDay_;
  std::optional<DailyPaymentsTally> paymentsTally_;
  std::optional<DailyAttendanceTally> attendanceTally_;
  std::optional<QString> baseCurrency_;

  StyledText* title_ = nullptr;
  PageHelpButton* help_ = nullptr;
  QWidget* stepperSlot_ = nullptr;
  ReportDayNavigator* dayNavigator_ = nullptr;
  ReportMonthNavigator* monthNavigator_ = nullptr;
  QWidget* refreshButton_ = nullptr;
  QWidget* exportButton_ = nullptr;
  QStackedLayout* exportStack_ = nullptr;
  CircularSpinner* exportSpinner_ = nullptr;
  QuorviGuideTabMarker* marker_ = nullptr;
  ReportsTabPills* pills_ = nullptr;
  QWidget* pillsBox_ = nullptr;
  QStackedWidget* bodies_ = nullptr;
  QVBoxLayout* performanceLayout_ = nullptr;
  PerformanceReportTab* performanceTab_ = nullptr;
  QWidget* financialPage_ = nullptr;
  QVBoxLayout* financialLayout_ = nullptr;
  /// The loading or error view in place of the financial body.
  QPointer<QWidget> financialWaiting_;
  std::unique_ptr<FinancialBody> financialBody_;
  QWidget* dailyPage_ = nullptr;
  QVBoxLayout* dailyLayout_ = nullptr;
  QPointer<QWidget> dailyWaiting_;
  std::unique_ptr<DailyBody> dailyBody_;
};

}  // namespace quorvi
