#include "features/groups/presentation/pages/group_page_stand_in.h"

#include "core/di/service_locator.h"
#include "core/router/route_placeholder_page.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/widgets/bulk_add/bulk_add_texts.h"
#include "features/students/domain/bulk_student_add_result.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

GroupPageStandIn::GroupPageStandIn(StudentGroup group, QString routePattern, Push push,
                                   std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), group_(std::move(group)), push_(std::move(push)) {
  setObjectName(QStringLiteral("GroupPageStandIn"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new RoutePlaceholderPage(std::move(routePattern), std::move(onBack), this), 1);

  auto* actions = new QHBoxLayout;
  actions->setContentsMargins(24, 0, 24, 32);
  actions->addStretch(1);
  sessions_ = new AppButton({}, AppButtonVariant::outlined, AppButtonSize::md, this);
  sessions_->setObjectName(QStringLiteral("group-stand-in-sessions"));
  exams_ = new AppButton({}, AppButtonVariant::outlined, AppButtonSize::md, this);
  exams_->setObjectName(QStringLiteral("group-stand-in-exams"));
  const QString base = QStringLiteral("/groups/") + group_.id;
  bulkAdd_ = new AppButton({}, AppButtonVariant::outlined, AppButtonSize::md, this);
  bulkAdd_->setObjectName(QStringLiteral("group-stand-in-bulk-add"));
  sessions_->setOnPressed([this, base] {
    if (push_) push_(base + QStringLiteral("/sessions"), group_, {});
  });
  exams_->setOnPressed([this, base] {
    if (push_) push_(base + QStringLiteral("/exams"), group_, {});
  });
  bulkAdd_->setOnPressed([this, base] {
    QPointer<GroupPageStandIn> self(this);
    if (push_) push_(base + QStringLiteral("/bulk-add-students"), group_, [self](const std::any& result) {
        if (self) self->onBulkAddResult(result);
      });
  });
  actions->addWidget(sessions_);
  actions->addWidget(exams_);
  actions->addWidget(bulkAdd_);
  actions->addStretch(1);
  layout->addLayout(actions);
  retranslate();
}

void GroupPageStandIn::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::current();
  sessions_->setLabel(l10n.pick(u"متابعة يومية", u"Daily follow-up"));
  exams_->setLabel(l10n.pick(u"الامتحانات", u"Exams"));
  bulkAdd_->setLabel(l10n.pick(u"إضافة عدة طلاب", u"Bulk add students"));
}

// A page closed without a result added nothing: no notice, no reload.
void GroupPageStandIn::onBulkAddResult(const std::any& result) {
  const auto* outcome = std::any_cast<BulkStudentAddResult>(&result);
  if (!outcome) return;
  const int total = outcome->added + outcome->skipped + outcome->failed;
  AppSnackBar::showSuccess(this, AppLocalizations::of(this)
                                     .text(bulk_add_texts::addResult)
                                     .arg(total)
                                     .arg(outcome->added)
                                     .arg(outcome->skipped)
                                     .arg(outcome->failed));
  if (sl().isRegistered<StudentsCubit>()) sl().getShared<StudentsCubit>()->loadStudents(false);
  if (sl().isRegistered<GroupsCubit>()) sl().getShared<GroupsCubit>()->loadGroups(false);
}

void GroupPageStandIn::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
