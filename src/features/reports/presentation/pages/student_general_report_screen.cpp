/*
 * Builds a page from two stacked widgets: a header that takes the back callback, and a report
 * content widget that takes the student id and its dependencies. All the work happens in the
 * constructor, and the pointers it stores give access to both parts later.
 */
#include "features/reports/presentation/pages/student_general_report_screen.h"

#include "features/reports/presentation/widgets/common/report_page_header.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QVBoxLayout>

namespace quorvi {

using namespace Qt::StringLiterals;

StudentGeneralReportScreen::StudentGeneralReportScreen(QString studentId, std::function<void()> onBack,
                                                       StudentGeneralReportContent::Dependencies deps,
                                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"studentGeneralReportScreen"_s);
  const bool en = report_ui::isEnglish(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header_ = new ReportPageHeader(
      {.title = en ? u"Student General Report"_s : u"التقرير العام للطالب"_s,
       .subtitle = en ? u"A full view of the student's performance and payments"_s
                      : u"نظرة شاملة على أداء الطالب وتحصيله"_s,
       .onBack = std::move(onBack)},
      this);
  column->addWidget(header_);
  // Both children get this page as parent, so Qt deletes them with it. The stretch of 1 gives the
  // content all the height the header leaves.
  content_ = new StudentGeneralReportContent(std::move(studentId), false, std::move(deps), this);
  column->addWidget(content_, 1);
}

}  // namespace quorvi
