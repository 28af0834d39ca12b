#include "features/groups/presentation/pages/group_exams_screen.h"

#include "core/widgets/buttons/floating_button.h"
#include "core/router/route_segment.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/groups/presentation/bloc/exams_cubit.h"
#include "features/groups/presentation/pages/exam_scores_screen.h"
#include "features/groups/presentation/widgets/exams/exam_kit.h"
#include "features/groups/presentation/widgets/exams/group_exams_list.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvi {

GroupExamsScreen::GroupExamsScreen(StudentGroup group, Services services, QWidget* parent)
    : QWidget(parent), group_(std::move(group)), services_(std::move(services)) {
  setObjectName(QStringLiteral("group-exams-screen"));
  setAutoFillBackground(true);
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(examPageBar(l10n.pick(u"الامتحانات", u"Exams"), group_.name, services_.onBack, this));
  stack_ = new QStackedWidget(this);
  loading_ = new AppLoadingIndicator(stack_);
  AppEmptyState::Options emptyOptions;
  emptyOptions.message = l10n.pick(u"أنشئ امتحانًا أثناء الحصة أو في أي وقت تريده",
                                   u"Create an exam during a session or any time you like");
  emptyOptions.actionLabel = l10n.pick(u"إضافة امتحان", u"Add exam");
  emptyOptions.onAction = [this] { showAddExamSheet(); };
  emptyOptions.actionIcon = MaterialIcons::add;
  empty_ = new AppEmptyState(EmptyIllustrationType::exams,
                             l10n.pick(u"لا توجد امتحانات مسجلة لهذه المجموعة", u"No exams recorded for this group yet"),
                             emptyOptions, stack_);
  empty_->setObjectName(QStringLiteral("group-exams-empty"));
  auto* scroll = new QScrollArea(stack_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listPage_ = new QWidget;
  auto* centred = new QHBoxLayout(listPage_);
  centred->setContentsMargins(0, 0, 0, 0);
  list_ = new GroupExamsListBody([this](const ExamData& e) { openExam(e); },
                                 [this](const ExamData& e) { confirmDelete(e); }, listPage_);
  centred->addStretch(1);
  centred->addWidget(list_, 100, Qt::AlignTop);
  centred->addStretch(1);
  scroll->setWidget(listPage_);
  stack_->addWidget(loading_);
  stack_->addWidget(empty_);
  stack_->addWidget(scroll);
  column->addWidget(stack_, 1);

  auto* fab = new AppButton(l10n.pick(u"إضافة امتحان", u"Add exam"), AppButtonVariant::primary, AppButtonSize::lg, this);
  fab->setObjectName(QStringLiteral("group-exams-add"));
  fab->setButtonIcon(MaterialIcons::add);
  fab->setOnPressed([this] { showAddExamSheet(); });
  fab_ = fab;
  markFloatingButton(fab_);

  if (services_.exams) {
    subscription_ = services_.exams->listen([this](const ExamsState&) { onState(); });
  }
  onState();
}

GroupExamsScreen::~GroupExamsScreen() {
  subscription_.cancel();
  if (services_.exams) services_.exams->close();
}

QString GroupExamsScreen::mode() const {
  if (stack_->currentWidget() == loading_) return QStringLiteral("loading");
  if (stack_->currentWidget() == empty_) return QStringLiteral("empty");
  return QStringLiteral("list");
}

void GroupExamsScreen::onState() {
  const ExamsState state = services_.exams ? services_.exams->state() : ExamsState{ExamsInitial{}};
  if (const auto* loaded = std::get_if<ExamsLoaded>(&state)) {
    kept_ = loaded->exams;
    list_->setExams(kept_);
  }
  const bool loading = std::holds_alternative<ExamsLoading>(state) || std::holds_alternative<ExamsInitial>(state);
  if (loading && kept_.empty()) {
    stack_->setCurrentWidget(loading_);
  } else if (kept_.empty()) {
    stack_->setCurrentWidget(empty_);
  } else {
    stack_->setCurrentIndex(2);
  }
  fab_->setVisible(!kept_.empty());
  placeFab();
  if (const auto* error = std::get_if<ExamsError>(&state)) AppSnackBar::showError(this, error->message);
  if (const auto* done = std::get_if<ExamsOperationSuccess>(&state)) AppSnackBar::showSuccess(this, done->message);
}

void GroupExamsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeFab();
}

void GroupExamsScreen::placeFab() {
  fab_->adjustSize();
  const QSize size = fab_->sizeHint();
  const int margin = 20;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // The end corner: left in right-to-left layouts.
  const int x = rtl ? margin : width() - size.width() - margin;
  fab_->setGeometry(x, height() - size.height() - margin, size.width(), size.height());
  fab_->raise();
}

void GroupExamsScreen::showAddExamSheet() {
  AddExamBottomSheet::open(this, group_.id, services_.exams, services_.sheet);
}

void GroupExamsScreen::confirmDelete(const ExamData& exam) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QPointer<GroupExamsScreen> self(this);
  const QString examId = exam.id;
  ConfirmationDialog::show(this, l10n.pick(u"حذف الامتحان", u"Delete exam"),
                           l10n.pick(u"هل أنت متأكد من حذف هذا الامتحان؟ سيتم حذف جميع الدرجات المسجلة له بشكل نهائي.",
                                     u"Are you sure you want to delete this exam? All recorded scores for it will be "
                                     u"permanently deleted."),
                           l10n.pick(u"إلغاء", u"Cancel"), l10n.pick(u"حذف", u"Delete"), true)
      .then(this, [self, examId](bool yes) {
        if (!yes || !self || !self->services_.exams) return;
        self->services_.exams->deleteExam(examId, self->group_.id);
      });
}

void GroupExamsScreen::openExam(const ExamData& exam) {
  if (!services_.push) return;
  services_.push(QStringLiteral("/groups/%1/exams/%2").arg(routeSegment(group_.id), routeSegment(exam.id)),
                 std::any(GroupExamRouteExtra{group_, exam}));
}

}  // namespace quorvi
