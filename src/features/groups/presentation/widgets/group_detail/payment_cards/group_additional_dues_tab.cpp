#include "features/groups/presentation/widgets/group_detail/payment_cards/group_additional_dues_tab.h"

#include "features/finance/domain/entities/additional_due_entities.h"
#include "features/groups/presentation/bloc/group_additional_dues_cubit.h"

#include <QFuture>

namespace quorvi {

QString groupAdditionalDuesCountText(int count, const AppLocalizations&) { return QString::number(count); }

GroupAdditionalDueStudentCard::GroupAdditionalDueStudentCard(QString studentName,
                                                             std::vector<StudentAdditionalDueView> views,
                                                             std::function<void()> onPay,
                                                             std::function<void()> onDetails, QWidget* parent)
    : QWidget(parent),
      studentName_(std::move(studentName)),
      views_(std::move(views)),
      onPay_(std::move(onPay)),
      onDetails_(std::move(onDetails)) {}

GroupAdditionalDueStudentCard::~GroupAdditionalDueStudentCard() = default;

std::vector<std::pair<QString, QString>> GroupAdditionalDueStudentCard::figures() const { return figures_; }
QString GroupAdditionalDueStudentCard::subtitle() const { return subtitle_; }
void GroupAdditionalDueStudentCard::changeEvent(QEvent* event) { QWidget::changeEvent(event); }
void GroupAdditionalDueStudentCard::mouseReleaseEvent(QMouseEvent* event) { QWidget::mouseReleaseEvent(event); }
void GroupAdditionalDueStudentCard::paintEvent(QPaintEvent* event) { QWidget::paintEvent(event); }
void GroupAdditionalDueStudentCard::rebuild() {}

QFuture<std::optional<StudentAdditionalDueView>> showGroupAdditionalDuesDetailsSheet(
    QWidget*, const std::vector<StudentAdditionalDueView>&, const QString&) {
  return QtFuture::makeReadyFuture(std::optional<StudentAdditionalDueView>());
}

GroupAdditionalDuesTab::Actions GroupAdditionalDuesTab::defaultActions() { return {}; }

GroupAdditionalDuesTab::GroupAdditionalDuesTab(Inputs inputs, GroupAdditionalDuesCubit* cubit, Actions actions,
                                               QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), cubit_(cubit), actions_(std::move(actions)) {}

GroupAdditionalDuesTab::~GroupAdditionalDuesTab() = default;

void GroupAdditionalDuesTab::setStudents(std::vector<Student> students) { inputs_.students = std::move(students); }
void GroupAdditionalDuesTab::setSearchText(const QString& text) { inputs_.searchText = text; }
void GroupAdditionalDuesTab::setShowAll(bool showAll) { inputs_.showAll = showAll; }
std::vector<GroupAdditionalDueStudentCard*> GroupAdditionalDuesTab::cards() const { return {}; }
void GroupAdditionalDuesTab::openDetails(const GroupAdditionalDueRow&) {}
void GroupAdditionalDuesTab::pay(const GroupAdditionalDueRow&) {}
void GroupAdditionalDuesTab::addDue() {}
void GroupAdditionalDuesTab::rebuild() {}

}  // namespace quorvi
