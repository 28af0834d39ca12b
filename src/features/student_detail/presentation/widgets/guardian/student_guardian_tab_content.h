#pragma once

#include "features/groups/domain/student_group.h"
#include "features/student_detail/presentation/widgets/guardian/parent_info_card.h"
#include "features/student_detail/presentation/widgets/guardian/parent_portal_card.h"
#include "features/student_detail/presentation/widgets/guardian/student_guardian_report_actions.h"
#include "features/students/domain/student.h"

#include <QColor>
#include <QList>
#include <QWidget>

namespace quorvi {

/// The guardian tab of the student page: what concerns the student's
/// parent, stacked with the detail pages' section gap: the parent's card,
/// the parent reports card and the portal card.
class StudentGuardianTabContent final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// None: no workspace, so editing is always offered.
    const WorkspaceSessionService* session = nullptr;
    /// Opens a location above the page (the student form).
    ParentInfoCard::Push push;
    /// The portal card's link and sync operations.
    ParentPortalCardServices portal;
    /// The report card's settings, period picker and fast sends.
    StudentGuardianReportActions::Services reports;

    /// The account scope's workspace session and the app's router.
    [[nodiscard]] static Dependencies fromServiceLocator();
  };

  explicit StudentGuardianTabContent(Dependencies deps, QWidget* parent = nullptr);

  /// Called again whenever the page's data changes.
  void setData(const Student& student, QColor primary, const QList<StudentGroup>& groups);

  /// Null until the first setData.
  [[nodiscard]] ParentInfoCard* parentInfoCard() const { return parentInfo_; }
  [[nodiscard]] ParentPortalCard* portalCard() const { return portal_; }
  [[nodiscard]] StudentGuardianReportActions* reportActions() const { return reports_; }
  [[nodiscard]] const QList<StudentGroup>& groups() const { return groups_; }
  [[nodiscard]] QColor accent() const { return accent_; }

private:
  Dependencies deps_;
  // Kept as the page gives it; none of the cards paints with it.
  QColor accent_;
  QList<StudentGroup> groups_;
  ParentInfoCard* parentInfo_ = nullptr;
  ParentPortalCard* portal_ = nullptr;
  StudentGuardianReportActions* reports_ = nullptr;
};

}  // namespace quorvi
