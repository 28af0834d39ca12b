#include "features/groups/presentation/pages/group_page_stand_in.h"

#include "core/router/route_placeholder_page.h"
#include "core/widgets/buttons/app_button.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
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
  sessions_->setOnPressed([this, base] {
    if (push_) push_(base + QStringLiteral("/sessions"), group_);
  });
  exams_->setOnPressed([this, base] {
    if (push_) push_(base + QStringLiteral("/exams"), group_);
  });
  actions->addWidget(sessions_);
  actions->addWidget(exams_);
  actions->addStretch(1);
  layout->addLayout(actions);
  retranslate();
}

void GroupPageStandIn::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::current();
  sessions_->setLabel(l10n.pick(u"متابعة يومية", u"Daily follow-up"));
  exams_->setLabel(l10n.pick(u"الامتحانات", u"Exams"));
}

void GroupPageStandIn::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
