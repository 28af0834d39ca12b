/*
 * Stacks the parent card, the report card and the portal card for one student. The constructor
 * leaves only a stretch; the first setData() creates the cards and later calls pass new data to
 * the same ones.
 */
#include "features/student_detail/presentation/widgets/guardian/student_guardian_tab_content.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_gap.h"
#include "core/access/workspace_session_service.h"

#include <QVBoxLayout>

#include <utility>

namespace quorvi {

StudentGuardianTabContent::Dependencies StudentGuardianTabContent::Dependencies::fromServiceLocator() {
  Dependencies deps;
  ServiceLocator& locator = sl();
  // Stays null without a registered service, which the parent card receives as no workspace.
  if (locator.isRegistered<WorkspaceSessionService>()) deps.session = &locator.get<WorkspaceSessionService>();
  // The router is looked up at each push, so a push without one does nothing.
  deps.push = [](const QString& location, std::any extra, std::function<void(const std::any&)> onResult) {
    if (AppRouter* router = appRouter()) router->push(location, std::move(extra), std::move(onResult));
  };
  deps.portal = ParentPortalCardServices::fromServiceLocator();
  deps.reports = StudentGuardianReportActions::Services::defaults();
  return deps;
}

StudentGuardianTabContent::StudentGuardianTabContent(Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("StudentGuardianTabContent"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch(1);
}

void StudentGuardianTabContent::setData(const Student& student, QColor primary, const QList<StudentGroup>& groups) {
  accent_ = std::move(primary);
  groups_ = groups;
  // The three cards are created together, so this pointer stands for all of them. Updating in
  // place keeps their state, such as a loaded link.
  if (parentInfo_) {
    parentInfo_->setStudent(student);
    reports_->setData(student, groups);
    portal_->setStudent(student);
    return;
  }
  parentInfo_ = new ParentInfoCard(student, deps_.session, deps_.push, this);
  reports_ = new StudentGuardianReportActions(student, groups, deps_.reports, this);
  portal_ = new ParentPortalCard(student, deps_.portal, this);
  auto* column = static_cast<QVBoxLayout*>(layout());
  // Indexes 0 to 4 go before the constructor's stretch, which ends up last and keeps the cards at
  // the top.
  column->insertWidget(0, parentInfo_);
  column->insertWidget(1, new StudentDetailSectionGap(this));
  column->insertWidget(2, reports_);
  column->insertWidget(3, new StudentDetailSectionGap(this));
  column->insertWidget(4, portal_);
}

}  // namespace quorvi
