#pragma once

#include "features/private_students/presentation/widgets/overview/private_next_session_card.h"
#include "features/private_students/presentation/widgets/overview/private_student_tools.h"
#include "features/private_students/presentation/widgets/overview/private_workspace_links.h"
#include "features/private_students/presentation/widgets/private_billing_status_card.h"
#include "features/private_students/presentation/widgets/private_reprice_banner.h"
#include "features/private_students/presentation/widgets/profile/private_guardian_card.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace quorvi {


/// The blocks that the overview shows in the narrow layout and the sidebar
/// in the wide one: the next-lesson card, the billing block, the tools and
/// the guardian card, each made on demand and told of new data.
class PrivateOverviewBlocks final {
public:
  PrivateOverviewBlocks(QWidget* owner, PrivateWorkspaceLinks links) : owner_(owner), links_(std::move(links)) {}

  [[nodiscard]] QWidget* nextSessionCard(const PrivateStudentWorkspaceData& data);
  [[nodiscard]] QWidget* billing(const PrivateStudentWorkspaceData& data);
  [[nodiscard]] QWidget* tools(const PrivateStudentWorkspaceData& data);
  [[nodiscard]] QWidget* guardian(const PrivateStudentWorkspaceData& data);

  /// Tells the blocks made so far of new data.
  void update(const PrivateStudentWorkspaceData& data);

  /// Opens a lesson's attendance and reloads the lessons after it.
  void openAttendance(const Student& student, const Session& lesson);

  [[nodiscard]] const PrivateWorkspaceLinks& links() const { return links_; }
  [[nodiscard]] PrivateNextSessionCard* nextCard() const { return next_; }
  [[nodiscard]] PrivateStudentTools* toolsBlock() const { return tools_; }
  [[nodiscard]] PrivateGuardianCard* guardianCard() const { return guardian_; }
  [[nodiscard]] PrivateBillingStatusCard* billingCard() const { return status_; }

private:
  void openTab(int index) const;

  QWidget* owner_;
  PrivateWorkspaceLinks links_;
  QPointer<QWidget> nextSlot_;
  QPointer<PrivateNextSessionCard> next_;
  QPointer<PrivateRepriceBanner> banner_;
  QPointer<PrivateBillingStatusCard> status_;
  QPointer<PrivateStudentTools> tools_;
  QPointer<PrivateGuardianCard> guardian_;
};

}  // namespace quorvi
