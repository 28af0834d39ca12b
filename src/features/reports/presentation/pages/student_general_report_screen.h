#pragma once

#include "features/reports/presentation/widgets/student_general/student_general_report_content.h"

#include <QWidget>

#include <functional>

namespace quorvi {

class ReportPageHeader;

/// The page of one student's general report: the report header with its
/// back button over the report.
class StudentGeneralReportScreen final : public QWidget {
  Q_OBJECT
public:
  StudentGeneralReportScreen(QString studentId, std::function<void()> onBack,
                             StudentGeneralReportContent::Dependencies deps =
                                 StudentGeneralReportContent::Dependencies::fromServiceLocator(),
                             QWidget* parent = nullptr);

  [[nodiscard]] StudentGeneralReportContent* content() const { return content_; }
  [[nodiscard]] ReportPageHeader* header() const { return header_; }

private:
  ReportPageHeader* header_ = nullptr;
  StudentGeneralReportContent* content_ = nullptr;
};

}  // namespace quorvi
