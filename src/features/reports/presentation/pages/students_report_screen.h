#pragma once

#include "features/reports/presentation/pages/finance_report_page.h"
#include "features/reports/presentation/pages/report_page_charts.h"
#include "features/reports/presentation/pages/report_page_support.h"
#include "features/reports/presentation/widgets/common/report_line_list.h"

#include <QPointer>

#include <vector>

namespace quorvi {

/// Every student line of the finance state holder's month with what remains
/// to be paid, who has paid and who has not, the month's collection and a
/// way to each student's report; its PDF is "students_report.pdf". The sums
/// and the rate are of base-currency lines; lines of another currency are
/// summed apart with their own code, and each row shows its own currency.
class StudentsReportScreen final : public FinanceReportPage {
  Q_OBJECT
public:
  /// The month's figures.
  struct Figures {
    /// Remaining highest first; equal amounts keep the month's order.
    std::vector<FinanceStudentRow> lines;
    int paidCount = 0;
    /// Base currency.
    ReportPageCollection collection;
    std::vector<ReportCurrencySums> otherCurrencies;
    friend bool operator==(const Figures&, const Figures&) = default;
  };
  [[nodiscard]] static Figures figures(const FinanceLoaded& state);
  /// `paid` and `exempt` count as paid.
  [[nodiscard]] static bool isPaid(const StudentFinanceReportRow& line);
  /// A student's row for month `month` (1..12) in the given language.
  [[nodiscard]] static ReportLine row(const FinanceStudentRow& line, int month, bool english);

  explicit StudentsReportScreen(Dependencies deps, QWidget* parent = nullptr);

  /// Null without lines in the shown month.
  [[nodiscard]] ReportLineList* list() const { return list_; }

  static constexpr const char* kFileName = "students_report.pdf";

protected:
  QWidget* buildBody(const FinanceLoaded& state, QWidget* parent) override;
  ReportPdfRequest exportRequest(const FinanceLoaded& state) override;

private:
  QPointer<ReportLineList> list_;
};

}  // namespace quorvi
