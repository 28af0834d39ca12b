/*
 * Builds the pages for three student report routes. Each builder first makes a back callback from
 * the router, then asks the service locator what is registered: two of them return a placeholder
 * page when StudentDetailedReportCubit isn't there, while the third builds its page either way and
 * holds a ReportsCubit only if that type is registered.
 */
#include "features/reports/presentation/pages/student_reports_routes.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_placeholder_page.h"
#include "core/router/route_state.h"
#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_cubit.h"
#include "features/reports/presentation/bloc/reports_cubit.h"
#include "features/reports/presentation/pages/student_detailed_report_screen.h"
#include "features/reports/presentation/pages/student_general_report_screen.h"

#include <memory>

#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

std::function<void()> studentReportsBackTo(AppRouter& router) {
  // The callback may outlive the router, so it holds a QPointer and does nothing once the router
  // is gone. When pop() returns false, it goes to the reports page instead.
  QPointer<AppRouter> guard(&router);
  return [guard] {
    if (guard && !guard->pop()) guard->go(QStringLiteral("/reports"));
  };
}

}  // namespace

QWidget* studentGeneralReportRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  auto back = studentReportsBackTo(router);
  if (!sl().isRegistered<StudentDetailedReportCubit>()) return new RoutePlaceholderPage(state.pattern, back, parent);
  return new StudentGeneralReportScreen(state.pathParameter(QStringLiteral("studentId")), std::move(back),
                                        StudentGeneralReportContent::Dependencies::fromServiceLocator(), parent);
}

QWidget* studentDetailedReportRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  auto back = studentReportsBackTo(router);
  // The placeholder gets a copy of `back`; the callback is moved only on the path below.
  if (!sl().isRegistered<StudentDetailedReportCubit>()) return new RoutePlaceholderPage(state.pattern, back, parent);
  return new StudentDetailedReportScreen(StudentDetailedReportScreen::Dependencies::fromServiceLocator(std::move(back)),
                                         parent);
}

namespace {

// The page under the reports holder its route provides; closed with it.
class StudentReportRoutePage final : public QWidget {
public:
  StudentReportRoutePage(std::unique_ptr<ReportsCubit> reports, QString id, std::function<void()> back, QWidget* parent)
      : QWidget(parent), reports_(std::move(reports)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new StudentReportScreen(std::move(id), std::move(back), this));
  }
  // This body runs first, then `reports_` is destroyed, then QWidget deletes the child page, so
  // the child outlives the cubit. `reports_` is null when the type wasn't registered.
  ~StudentReportRoutePage() override {
    if (reports_) reports_->close();
  }

private:
  std::unique_ptr<ReportsCubit> reports_;
};

}  // namespace

QWidget* studentReportRoutePage(AppRouter& router, const RouteState& state, QWidget* parent) {
  auto back = studentReportsBackTo(router);
  std::unique_ptr<ReportsCubit> reports;
  if (sl().isRegistered<ReportsCubit>()) reports = sl().create<ReportsCubit>();
  return new StudentReportRoutePage(std::move(reports), state.pathParameter(QStringLiteral("id")), std::move(back),
                                    parent);
}

}  // namespace quorvi
