/*
 * Stacks the cards of one private student in a column, once as a tab and once as a side panel.
 * Both hand the links to their own PrivateOverviewBlocks, which makes the cards the two have in
 * common. New data normally goes to the cards already there; the tab makes its cards again when
 * the width mode or the groups change, while the panel keeps its own throughout. In the wide mode
 * the tab leaves out four cards that the panel holds, so a change to one list has to be matched in
 * the other.
 */
#include "features/private_students/presentation/widgets/overview/private_student_overview.h"

#include "core/widgets/clear_layout.h"
#include "features/private_students/presentation/widgets/overview/private_metrics_strip.h"
#include "features/private_students/presentation/widgets/overview/private_recent_sessions_list.h"
#include "features/private_students/presentation/widgets/overview/private_student_header.h"
#include "features/private_students/presentation/widgets/profile/private_student_fixed_schedule_section.h"

#include <QVBoxLayout>

namespace quorvi {

PrivateStudentOverview::PrivateStudentOverview(PrivateStudentWorkspaceData data, bool wide, PrivateWorkspaceLinks links,
                                               QWidget* parent)
    : QWidget(parent), data_(std::move(data)), wide_(wide),
      blocks_(std::make_unique<PrivateOverviewBlocks>(this, std::move(links))) {
  setObjectName(QStringLiteral("private-student-overview"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(16, 16, 16, 24);
  column_->setSpacing(20);
  // Needs column_ and blocks_ in place: it fills the first and reads the links back from the
  // second.
  rebuild();
}

PrivateStudentOverview::~PrivateStudentOverview() = default;

void PrivateStudentOverview::rebuild() {
  clearLayoutWidgets(column_);
  // This widget keeps the links nowhere but in the blocks, so the new blocks are made from the old
  // ones' links while the old are still there. The reference below has to be taken after this
  // line, from the new object.
  blocks_ = std::make_unique<PrivateOverviewBlocks>(this, blocks_->links());
  const PrivateWorkspaceLinks& links = blocks_->links();
  if (!wide_) {
    column_->addWidget(blocks_->nextSessionCard(data_));
    column_->addWidget(blocks_->billing(data_));
    column_->addWidget(blocks_->tools(data_));
  }
  // The callback copies the links instead of referring into blocks_, which the next rebuild()
  // replaces.
  metrics_ = new PrivateMetricsStrip(
      data_.lessons,
      [links] {
        if (links.openTab) links.openTab(3);
      },
      links.now(), this);
  column_->addWidget(metrics_);
  if (!wide_) column_->addWidget(blocks_->guardian(data_));
  schedule_ = new PrivateStudentFixedScheduleSection(data_.student, links.scheduleSetup, links.actions, this);
  column_->addWidget(schedule_);
  // The lesson callback holds these blocks by raw pointer, so the blocks and the list have to be
  // replaced together, as rebuild() does.
  PrivateOverviewBlocks* blocks = blocks_.get();
  recent_ = new PrivateRecentSessionsList(
      data_.lessons, [this, blocks](const Session& lesson) { blocks->openAttendance(data_.student, lesson); },
      [links] {
        if (links.openTab) links.openTab(1);
      },
      PrivateRecentSessionsList::kDefaultLimit, links.now(), this);
  column_->addWidget(recent_);
  memberships_ = nullptr;
  // Kept even when no card is made, so that setData() can tell another set of groups from the one
  // last built for.
  membershipsOf_ = data_.groups;
  if (!data_.groups.isEmpty() && links.groupMemberships) {
    memberships_ = links.groupMemberships(data_.groups, this);
    if (memberships_) column_->addWidget(memberships_);
  }
  column_->addStretch(1);
}

void PrivateStudentOverview::setData(const PrivateStudentWorkspaceData& data) {
  // Stored first, because rebuild() reads data_ and not the argument.
  data_ = data;
  if (data_.groups != membershipsOf_) {
    // Another set of groups: the memberships card is made again with the rest.
    rebuild();
    return;
  }
  const QDateTime now = blocks_->links().now();
  blocks_->update(data_);
  metrics_->setLessons(data_.lessons, now);
  schedule_->setStudent(data_.student);
  recent_->setLessons(data_.lessons, now);
}

void PrivateStudentOverview::setWide(bool wide) {
  if (wide == wide_) return;
  wide_ = wide;
  rebuild();
}

PrivateStudentOverviewSidebar::PrivateStudentOverviewSidebar(PrivateStudentWorkspaceData data,
                                                             PrivateWorkspaceLinks links, QWidget* parent)
    : QWidget(parent), blocks_(std::make_unique<PrivateOverviewBlocks>(this, std::move(links))) {
  setObjectName(QStringLiteral("private-student-sidebar"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(20);
  header_ = new PrivateStudentHeader(data.student, int(data.groups.size()), this);
  column->addWidget(header_);
  column->addWidget(blocks_->nextSessionCard(data));
  column->addWidget(blocks_->billing(data));
  column->addWidget(blocks_->tools(data));
  column->addWidget(blocks_->guardian(data));
  column->addStretch(1);
}

PrivateStudentOverviewSidebar::~PrivateStudentOverviewSidebar() = default;

// The panel has the same cards for all data, so nothing is made again here.
void PrivateStudentOverviewSidebar::setData(const PrivateStudentWorkspaceData& data) {
  header_->setStudent(data.student, int(data.groups.size()));
  blocks_->update(data);
}

}  // namespace quorvi
