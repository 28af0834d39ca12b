/*
 * Makes the next-lesson card, billing block, tools and guardian card when asked and keeps a weak
 * pointer to each, so that update() reaches those still alive and passes over those never made or
 * already destroyed. Taps and finished actions go back out through the callbacks in links_, which
 * are tested before they are called. The next-lesson card sits in a slot widget and is replaced on
 * each update, while the other blocks stay and receive the new data through setters.
 */
#include "features/private_students/presentation/widgets/overview/private_overview_blocks.h"

#include "core/utils/session_selection.h"
#include "features/private_students/presentation/actions/private_student_actions.h"
#include "features/private_students/presentation/widgets/overview/private_next_session_card.h"
#include "features/private_students/presentation/widgets/overview/private_student_tools.h"
#include "features/private_students/presentation/widgets/private_billing_status_card.h"
#include "features/private_students/presentation/widgets/private_reprice_banner.h"
#include "features/private_students/presentation/widgets/profile/private_guardian_card.h"

#include <QVBoxLayout>

#include <memory>

namespace quorvi {

namespace {

std::shared_ptr<const std::vector<Session>> privateOverviewLessons(const QList<Session>& lessons) {
  return std::make_shared<const std::vector<Session>>(lessons.begin(), lessons.end());
}

}  // namespace

// The tab callbacks of the blocks capture this object and come through here, so it must outlive
// the widgets it makes.
void PrivateOverviewBlocks::openTab(int index) const {
  if (links_.openTab) links_.openTab(index);
}

QWidget* PrivateOverviewBlocks::nextSessionCard(const PrivateStudentWorkspaceData& data) {
  auto* slot = new QWidget;
  auto* column = new QVBoxLayout(slot);
  column->setContentsMargins(0, 0, 0, 0);
  // The slot must be stored before update() runs, because update() makes the card only when
  // nextSlot_ is set. That call also refreshes the other blocks already made.
  nextSlot_ = slot;
  update(data);
  return slot;
}

QWidget* PrivateOverviewBlocks::billing(const PrivateStudentWorkspaceData& data) {
  auto* block = new QWidget;
  block->setObjectName(QStringLiteral("private-overview-billing"));
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  const PrivateWorkspaceLinks links = links_;
  // Captures a copy of the links instead of this object, so the reload handed to both children
  // does not depend on the lifetime of the blocks object.
  const auto reload = [links] {
    if (links.reloadLessons) links.reloadLessons();
  };
  PrivateRepriceBanner::Dependencies banner =
      links_.repriceBanner ? links_.repriceBanner() : PrivateRepriceBanner::Dependencies::fromContainer(links_.finance);
  banner_ = new PrivateRepriceBanner(data.student, privateOverviewLessons(data.lessons), reload, std::move(banner), block);
  column->addWidget(banner_);
  PrivateBillingStatusCard::Dependencies card;
  card.finance = links_.finance;
  if (links_.actions) card.actions = links_.actions->dependencies();
  status_ = new PrivateBillingStatusCard(data.student, data.groupNames, [this] { openTab(2); }, reload, std::move(card),
                                         block);
  column->addWidget(status_);
  return block;
}

QWidget* PrivateOverviewBlocks::tools(const PrivateStudentWorkspaceData& data) {
  const PrivateWorkspaceLinks links = links_;
  tools_ = new PrivateStudentTools(
      data.student, data.groupNames, currentOrNextPrivateSession(data.lessons, links_.now()),
      [links] {
        // The lessons first, then the student.
        if (links.reloadLessons) links.reloadLessons();
        if (links.reloadStudent) links.reloadStudent();
      },
      [this] { openTab(1); }, {links_.finance, links_.actions});
  return tools_;
}

QWidget* PrivateOverviewBlocks::guardian(const PrivateStudentWorkspaceData& data) {
  const PrivateWorkspaceLinks links = links_;
  guardian_ = new PrivateGuardianCard(
      data.student,
      [links] {
        if (links.reloadStudent) links.reloadStudent();
      },
      links_.actions);
  return guardian_;
}

void PrivateOverviewBlocks::update(const PrivateStudentWorkspaceData& data) {
  // One reading of the clock serves both the card and the tools, so both choose their lesson for
  // the same moment.
  const QDateTime now = links_.now();
  if (nextSlot_) {
    // Cheap, and its states differ in shape: made again each time.
    if (next_) {
      next_->hide();
      // Deletion is deferred because the update may come from the card's own tap, while its code
      // is still running. Hiding it first takes it out of the layout's space at once, so old and
      // new never show together.
      next_->deleteLater();
    }
    next_ = new PrivateNextSessionCard(currentOrNextPrivateSession(data.lessons, now), data.lessonsLoading,
                                       [this] { openTab(1); }, now, nextSlot_);
    nextSlot_->layout()->addWidget(next_);
  }
  if (banner_) {
    banner_->setStudent(data.student);
    banner_->setLessons(privateOverviewLessons(data.lessons));
  }
  if (status_) {
    status_->setStudent(data.student);
    status_->setGroupNames(data.groupNames);
  }
  if (tools_) tools_->setInputs(data.student, data.groupNames, currentOrNextPrivateSession(data.lessons, now));
  if (guardian_) guardian_->setStudent(data.student);
}

void PrivateOverviewBlocks::openAttendance(const Student& student, const Session& lesson) {
  if (!links_.actions) return;
  QPointer<QWidget> owner(owner_);
  const PrivateWorkspaceLinks links = links_;
  // The result may arrive after the page has closed, so the lessons reload only if the owner still
  // exists and the attendance changed.
  links_.actions->recordAttendance(owner_, student, lesson, [owner, links](bool changed) {
    if (changed && owner && links.reloadLessons) links.reloadLessons();
  });
}

}  // namespace quorvi
