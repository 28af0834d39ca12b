#pragma once

// Offered for reuse by other features.

#include <QWidget>

#include "core/bloc/cubit.h"
#include "core/services/report_pdf_service.h"
#include "features/finance/domain/entities/finance_period_report.h"
#include "features/finance/presentation/bloc/finance_state.h"
#include "features/performance/domain/performance_results.h"
#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_state.h"
#include "features/reports/presentation/bloc/student_general_report/student_report_performance_reads.h"
#include "features/reports/presentation/widgets/student_general/student_academic_performance_card.h"

#include <QDateTime>
#include <QFuture>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QStackedLayout;

namespace quorvi {

class ExamsCubit;
class FinanceCubit;
class GroupsCubit;
class PaymentsManagementCubit;
class StudentDetailedReportCubit;
class StudentGeneralReportBody;
class StudentPaymentsCubit;
class StudentsCubit;

/// One student's report over all time: attendance, the performance of all
/// time or of one month, the finance position of the finance month, and the
/// lessons, exams, homework and notes. Hosted by its own page and, embedded
/// (no header, figures or finance card), by the student's page. Owns its
/// report, payments and exams holders (closed with it); borrows the
/// account's students, groups and finance holders.
class StudentGeneralReportContent final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// The three this view owns and closes when it goes.
    std::function<std::shared_ptr<StudentDetailedReportCubit>()> makeReport;
    std::function<std::shared_ptr<StudentPaymentsCubit>()> makePayments;
    std::function<std::shared_ptr<ExamsCubit>()> makeExams;
    std::shared_ptr<StudentsCubit> students;
    std::shared_ptr<GroupsCubit> groups;
    std::shared_ptr<FinanceCubit> finance;
    StudentReportPerformanceReads performance;
    /// The PDF document service; null: exports fail with the export message.
    std::shared_ptr<const ReportPdfService> pdf;
    /// The documents folder the export is written to (for the next free name).
    std::function<QString()> documentsFolder;
    /// Today's parent report of the student, its preview and send sheet.
    std::function<QFuture<void>(QWidget* context, const Student& student)> share;
    /// A payments-management holder for one correction in the payments sheet.
    std::function<std::unique_ptr<PaymentsManagementCubit>()> newPaymentsManagement;
    /// The student's general notes editor in the notes tab.
    StudentNotesTabView::NotesEditor notesEditor;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    /// The account scope's holders and services.
    [[nodiscard]] static Dependencies fromServiceLocator();
  };

  StudentGeneralReportContent(QString studentId, bool embedded, Dependencies deps = Dependencies::fromServiceLocator(),
                              QWidget* parent = nullptr);
  ~StudentGeneralReportContent() override;

  /// "loading", "error", "notFound" or "loaded".
  [[nodiscard]] QString mode() const { return mode_; }
  [[nodiscard]] StudentGeneralReportBody* body() const { return body_; }
  [[nodiscard]] const std::optional<StudentPerformanceResult>& overallPerformance() const { return overall_; }
  [[nodiscard]] const std::optional<StudentPerformanceResult>& periodPerformance() const { return period_; }
  [[nodiscard]] const std::optional<QDateTime>& selectedMonth() const { return selectedMonth_; }
  [[nodiscard]] int periodRequestId() const { return periodRequestId_; }
  [[nodiscard]] bool isExporting() const { return isExporting_; }
  [[nodiscard]] bool isSharing() const { return isSharing_; }
  /// The student's finance line and the code its amounts are labelled with.
  [[nodiscard]] std::optional<StudentFinanceReportRow> financeLine() const;
  [[nodiscard]] QString currencyCode() const;
  [[nodiscard]] QMap<QString, QString> groupNames() const;
  /// The first line of the student in a loaded finance overview.
  [[nodiscard]] static std::optional<StudentFinanceReportRow> financeLineOf(const FinanceState& state,
                                                                            const QString& studentId);
  /// The line's own currency; without a line the month's code, else "EGP".
  [[nodiscard]] static QString currencyOf(const FinanceState& state, const std::optional<StudentFinanceReportRow>& line);
  /// Finishes when the report and the all-time score are in (or failed).
  [[nodiscard]] QFuture<void> loaded() const { return loaded_; }

  /// Shows the month's score (loaded) or, for none, the all-time score at once.
  void loadPeriodPerformance(std::optional<QDateTime> month);
  /// Builds the PDF summary, saves it as student_report.pdf (or the next
  /// free name) and opens it; finishes once opened or the failure shown.
  QFuture<void> exportReport();
  /// Starts today's parent report of the student.
  QFuture<void> shareReport();
  void showAllSessions(const std::vector<SessionData>& rows, const QMap<QString, QString>& groupNames);
  void showAllHomework(const std::vector<SessionData>& rows, const QMap<QString, QString>& groupNames);
  void showAllExams();
  void showPayments(const QString& studentName);

  /// What the PDF summary shows, in the language given.
  [[nodiscard]] static ReportPdfRequest exportRequest(const StudentDetailedReportLoaded& report,
                                                      const std::optional<StudentFinanceReportRow>& financeRow,
                                                      const QString& currency, bool english, const QDateTime& now);
  /// `fileName` in `folder`, or with "_2", "_3", ... before its extension: the first that is free.
  [[nodiscard]] static QString nextFreeName(const QString& folder, const QString& fileName);

Q_SIGNALS:
  void exportFinished(const QString& path);

protected:
  void changeEvent(QEvent* event) override;

private:
  QFuture<void> load();
  void rebuild();
  void setPage(QWidget* page, const QString& mode);
  [[nodiscard]] QDateTime currentMonth() const;

  QString studentId_;
  bool embedded_;
  Dependencies deps_;
  std::shared_ptr<StudentDetailedReportCubit> cubit_;
  std::shared_ptr<StudentPaymentsCubit> payments_;
  std::shared_ptr<ExamsCubit> exams_;
  Subscription reportChanges_;
  Subscription financeChanges_;
  Subscription groupsChanges_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  std::optional<QDateTime> selectedMonth_;
  std::optional<StudentPerformanceResult> overall_;
  std::optional<StudentPerformanceResult> period_;
  bool periodFailed_ = false;
  bool isExporting_ = false;
  bool isSharing_ = false;
  bool notFound_ = false;
  int periodRequestId_ = 0;
  QFuture<void> loaded_;

  QStackedLayout* stack_ = nullptr;
  QPointer<QWidget> page_;
  QScrollArea* scroll_ = nullptr;
  StudentGeneralReportBody* body_ = nullptr;
  QString mode_;
};

}  // namespace quorvi
