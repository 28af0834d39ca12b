#pragma once

#include "features/finance/domain/entities/finance_period_report.h"
#include "features/performance/domain/performance_results.h"
#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_state.h"
#include "features/reports/presentation/widgets/student_general/student_academic_performance_card.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGridLayout;
class QVBoxLayout;

namespace quorvi {

class StudentReportHeaderCard;

/// Everything the general report's screen shows, handed over by its state.
struct StudentGeneralReportValues {
  std::shared_ptr<const StudentDetailedReportLoaded> report;
  std::optional<StudentPerformanceResult> overallPerformance;
  std::optional<StudentPerformanceResult> periodPerformance;
  /// The month's score could not be computed.
  bool periodUnavailable = false;
  std::optional<QDateTime> selectedMonth;
  std::function<void(std::optional<QDateTime>)> onMonthChanged;
  std::optional<StudentFinanceReportRow> financeRow;
  QString currency;
  QMap<QString, QString> groupNames;
  bool isExporting = false;
  bool isSharing = false;
  bool embedded = false;
  std::function<void()> onExport;
  std::function<void()> onShare;
  std::function<void()> onViewPayments;
  std::function<void(const std::vector<SessionData>& rows, const QMap<QString, QString>& groupNames)> onViewAllSessions;
  std::function<void(const std::vector<SessionData>& rows, const QMap<QString, QString>& groupNames)> onViewAllHomework;
  std::function<void()> onViewAllExams;
  StudentNotesTabView::NotesEditor notesEditor;
  /// Now, local time: which lessons are recorded, and the current month.
  std::function<QDateTime()> clock;
};

/// The loaded general report: header and buttons, four attendance figures
/// and the finance card (only on the report's own page), the performance
/// card once the all-time score exists, and the academic card. Holds no
/// state of its own; new values rebuild it, keeping the academic tab.
class StudentGeneralReportBody final : public QWidget {
  Q_OBJECT
public:
  explicit StudentGeneralReportBody(StudentGeneralReportValues values, QWidget* parent = nullptr);

  void setValues(StudentGeneralReportValues values);
  [[nodiscard]] const StudentGeneralReportValues& values() const { return values_; }

  [[nodiscard]] StudentReportHeaderCard* headerCard() const { return header_; }
  [[nodiscard]] StudentAcademicPerformanceCard* academicCard() const { return academic_; }
  [[nodiscard]] QWidget* performanceCard() const { return performance_; }
  [[nodiscard]] QWidget* financeCard() const { return finance_; }
  [[nodiscard]] int metricCardsPerRow() const { return perRow_; }

  /// The student's groups, then the groups of the recorded lessons, newest
  /// first, by name, joined with " · "; unknown ids left out.
  [[nodiscard]] static QString groupLabel(const QStringList& groupIds, const std::vector<SessionData>& recordedRows,
                                          const QMap<QString, QString>& groupNames);
  /// The group label, the grade and the payment plan, joined with " — ".
  [[nodiscard]] static QString headerSubtitle(const Student& student, const QString& groupLabel, bool english);
  /// The current month, and the selected one when it differs; newest first.
  [[nodiscard]] static std::vector<QDateTime> performanceMonths(const QDateTime& now,
                                                                const std::optional<QDateTime>& selectedMonth);
  /// Four per row from 620 wide, otherwise two.
  [[nodiscard]] static int cardsPerRow(int width) { return width >= 620 ? 4 : 2; }

  static constexpr int kMaxWidth = 900;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  void arrangeMetrics();

  StudentGeneralReportValues values_;
  QVBoxLayout* column_ = nullptr;
  StudentReportHeaderCard* header_ = nullptr;
  QWidget* metrics_ = nullptr;
  QGridLayout* metricsGrid_ = nullptr;
  std::vector<QWidget*> metricCards_;
  QWidget* finance_ = nullptr;
  QWidget* performance_ = nullptr;
  StudentAcademicPerformanceCard* academic_ = nullptr;
  int perRow_ = 0;
};

}  // namespace quorvi
