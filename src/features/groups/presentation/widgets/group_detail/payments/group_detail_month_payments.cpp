/*
 * Runs the month payments section by turning three sources, the students, the selected view and
 * the group's finance, into one visible body. A change in one of them leads to rebuild, which
 * shows a load error, a spinner or the month's content. The content reports user actions through
 * callbacks that change the view or finance holder, and the resulting state comes back through the
 * same rebuild. The history sheet reads the finance state and the students kept by the last
 * rebuild.
 */
#include "features/groups/presentation/widgets/group_detail/payments/group_detail_month_payments.h"

#include "core/di/async_support.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/finance/presentation/bloc/group_finance/group_finance_cubit.h"
#include "features/groups/presentation/bloc/group_payments_view_cubit.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_load_error.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_content.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_views.h"

#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

GroupDetailMonthPayments::GroupDetailMonthPayments(StudentGroup group, GroupPaymentsServices services, QWidget* parent)
    : QWidget(parent), group_(std::move(group)), services_(std::move(services)) {
  setObjectName(QStringLiteral("group-detail-month-payments"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  // Made once each, in this order; the loads are not awaited.
  viewCubit_ = std::make_unique<GroupPaymentsViewCubit>(services_.today);
  cubit_ = services_.finance(group_.id);
  // The view holder has to exist by now, since its selected month decides what is loaded first.
  cubit_->load(viewCubit_->state().selectedMonth);
  if (services_.additionalDues) {
    additionalDuesCubit_ = services_.additionalDues(group_.id);
    // The factory may return null; the content then gets no tab maker and shows its placeholder.
    if (additionalDuesCubit_) additionalDuesCubit_->load();
  }
  if (services_.students)
    studentsSub_ = services_.students->listen([this](const StudentsState&) { rebuild(); });
  viewSub_ = viewCubit_->listen([this](const GroupPaymentsViewState&) { rebuild(); });
  financeSub_ = cubit_->listen([this](const GroupFinanceState&) { rebuild(); });
  // Reads the current states directly, so whatever the loads changed before the subscriptions were
  // made still reaches the screen.
  rebuild();
}

GroupDetailMonthPayments::~GroupDetailMonthPayments() {
  // The subscriptions end before the holders close, so a state sent during closing can't call
  // rebuild on a widget being destroyed.
  studentsSub_.cancel();
  viewSub_.cancel();
  financeSub_.cancel();
  // The finance holder first: it drops its finance change feed.
  cubit_->close();
  viewCubit_->close();
  if (additionalDuesCubit_) additionalDuesCubit_->close();
}

GroupMonthPaymentsContent* GroupDetailMonthPayments::content() const { return content_; }

// The checks go in order, students before finance, so a students error or spinner hides the
// finance state. Each early return leaves one body in the layout.
void GroupDetailMonthPayments::rebuild() {
  auto* col = static_cast<QVBoxLayout*>(layout());
  // Swaps the body and forgets the old content. Every non-content body therefore resets content_,
  // and the next loaded state builds new content instead of updating a removed one.
  auto show = [&](QWidget* widget) {
    if (body_ == widget) return;
    clearLayoutWidgets(col);
    content_ = nullptr;
    body_ = widget;
    col->addWidget(widget, 1);
  };
  auto loadError = [&](std::function<void()> retry) {
    auto* error = new GroupDetailLoadError(std::move(retry));
    error->setObjectName(QStringLiteral("group-payments-load-error"));
    show(error);
  };
  auto loading = [&] {
    // The object name tells whether the spinner is already up; keeping it avoids restarting its
    // animation on each state change while loading.
    if (body_ && body_->objectName() == u"group-payments-loading") return;
    auto* spinner = new AppLoadingIndicator;
    spinner->setObjectName(QStringLiteral("group-payments-loading"));
    show(spinner);
  };

  Cubit<StudentsState>* students = services_.students;
  if (!students) {
    loading();
    return;
  }
  if (std::holds_alternative<StudentsError>(students->state())) {
    loadError([this] {
      if (services_.reloadStudents) services_.reloadStudents();
    });
    return;
  }
  const StudentsLoaded* loaded = loadedStudentsOf(students->state());
  if (!loaded) {
    loading();
    return;
  }
  // Refilled just when the students are loaded, so the list survives a finance spinner or error
  // and showHistory can still use it.
  groupStudents_.clear();
  for (const Student& s : loaded->students)
    if (s.groupIds.contains(group_.id)) groupStudents_.push_back(s);

  const GroupFinanceState& finance = cubit_->state();
  if (std::holds_alternative<GroupFinanceError>(finance)) {
    loadError([this] { cubit_->load(viewCubit_->state().selectedMonth); });
    return;
  }
  const auto* month = std::get_if<GroupFinanceLoaded>(&finance);
  if (!month) {
    loading();
    return;
  }

  GroupMonthPaymentsContent::Inputs inputs;
  inputs.groupId = group_.id;
  inputs.groupName = group_.name;
  inputs.snapshots = month->snapshots;
  inputs.students = groupStudents_;
  inputs.view = viewCubit_->state();
  // The month is changed first because the load reads it back from the view state; the other order
  // would load the month being left.
  inputs.onMonthChanged = [this](const QDate& m) {
    viewCubit_->changeMonth(m);
    cubit_->load(viewCubit_->state().selectedMonth);
  };
  inputs.onRecorded = [this] {
    cubit_->reload();
    return readyFuture();
  };
  inputs.onSearchChanged = [this](const QString& q) { viewCubit_->search(q); };
  inputs.onFilterChanged = [this](const QString& f) { viewCubit_->changeFilter(f); };
  inputs.onShowAllAdditionalDuesChanged = [this](bool v) { viewCubit_->showAllAdditionalDues(v); };
  inputs.openPayment = services_.openPayment;
  if (additionalDuesCubit_) {
    // The lambda holds a raw pointer to the slot this section owns, so the slot must stay in place
    // for as long as content can call it.
    GroupAdditionalDuesSlot* slot = additionalDuesCubit_.get();
    inputs.additionalDuesTab = [slot](const GroupAdditionalDuesTabInputs& tab, QWidget* parent) {
      return slot->makeTab(tab, parent);
    };
  }
  if (content_) {
    content_->update(std::move(inputs));
    return;
  }
  auto* content = new GroupMonthPaymentsContent(std::move(inputs));
  show(content);
  // Set after show, which clears content_; the other order would lose the pointer and build new
  // content on each change.
  content_ = content;
}

QFuture<void> GroupDetailMonthPayments::showHistory() {
  const auto* loaded = std::get_if<GroupFinanceLoaded>(&cubit_->state());
  if (!loaded) return readyFuture();
  auto* history = new GroupMonthPaymentsHistory(GroupMonthPaymentsHistory::mergedTransactions(loaded->snapshots),
                                                groupStudents_, this);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(history);
  // The sheet fits a short history and stops growing at 560: a hint of 300 gives 324, a hint of
  // 800 gives 560 and the rest scrolls.
  scroll->setMinimumHeight(std::min(560, history->sizeHint().height() + 24));
  // The promise is shared with the sheet's finished handler, because it has to live on after this
  // method returns.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  AppBottomSheet* sheet = AppBottomSheet::show(this, scroll, {.showDragHandle = true, .maxWidth = 720});
  connect(sheet, &AppBottomSheet::finished, sheet, [promise](const QVariant&) { promise->finish(); });
  return promise->future();
}

}  // namespace quorvi
