#pragma once

#include <QWidget>

#include "core/bloc/cubit.h"
#include "features/reports/domain/report_params.h"
#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_pdf_export.h"
#include "features/reports/presentation/widgets/common/period_selector_widget.h"
#include "features/students/domain/student.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLineEdit;
class QStackedLayout;

namespace quorvi {

class CircularSpinner;
class StudentDetailedReportCubit;
class StudentSearchAutocomplete;

/// "/reports/student-detailed": find a student, pick a period, read the
/// student's lessons, attendance, payments and exams of it, and export them
/// as a PDF. Owns its report holder (closed with the page); the student
/// list loads at once.
class StudentDetailedReportScreen final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    std::function<std::shared_ptr<StudentDetailedReportCubit>()> makeCubit;
    StudentDetailedReportPdfExport pdf;
    std::function<void()> onBack;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    /// The custom range picker of the period selector.
    DateRangePickerFn pickRange = DateRangePicker::pick;

    [[nodiscard]] static Dependencies fromServiceLocator(std::function<void()> onBack);
  };

  explicit StudentDetailedReportScreen(Dependencies deps, QWidget* parent = nullptr);
  ~StudentDetailedReportScreen() override;

  [[nodiscard]] StudentDetailedReportCubit& cubit() const { return *cubit_; }
  [[nodiscard]] StudentSearchAutocomplete* search() const { return search_; }
  [[nodiscard]] PeriodSelectorWidget* periodSelector() const { return period_; }
  /// Null unless a report is loaded.
  [[nodiscard]] QAbstractButton* exportButton() const;
  [[nodiscard]] bool isExporting() const { return isExporting_; }
  [[nodiscard]] const std::optional<Student>& selectedStudent() const { return selected_; }
  [[nodiscard]] const ReportParams& period() const { return params_; }
  /// "initial", "loading", "error" or "loaded".
  [[nodiscard]] QString areaMode() const { return areaMode_; }
  /// The export dialog's title field keeps its text while the page lives.
  [[nodiscard]] const QString& titleText() const { return title_; }

  void selectStudent(const Student& student);
  void selectPeriod(const ReportPeriodRange& range);
  /// Opens the export dialog for the loaded report of this moment.
  void openExportDialog();
  /// Runs the export with `title` for the report given.
  void exportWith(const StudentDetailedReportLoaded& report, const QString& title);

Q_SIGNALS:
  void exportFinished(bool ok);

private:
  void generateReport();
  void rebuild();

  Dependencies deps_;
  std::shared_ptr<StudentDetailedReportCubit> cubit_;
  Subscription changes_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::optional<Student> selected_;
  ReportParams params_;
  bool isExporting_ = false;
  QString title_;
  QString areaMode_;

  StudentSearchAutocomplete* search_ = nullptr;
  PeriodSelectorWidget* period_ = nullptr;
  QWidget* exportSlot_ = nullptr;
  QAbstractButton* export_ = nullptr;
  CircularSpinner* spinner_ = nullptr;
  QStackedLayout* area_ = nullptr;
  QPointer<QWidget> areaPage_;
};

/// "/reports/student/:id": the student report page still being built.
class StudentReportScreen final : public QWidget {
  Q_OBJECT
public:
  StudentReportScreen(QString id, std::function<void()> onBack, QWidget* parent = nullptr);
};

}  // namespace quorvi
