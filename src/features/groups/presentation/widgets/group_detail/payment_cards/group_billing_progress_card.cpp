/*
 * Shows one group's billing as a single body widget that is thrown away and built again on each
 * change. Cycle data comes from a session cycle cubit the card owns, names from a borrowed roster
 * cubit, and a notification from either one leads to rebuild(). The chosen filter and the set of
 * opened students live in the card itself, so they outlast each new body. Taps go back through
 * setFilter(), toggle(), activate() and pay(); the last two wait on a future and then call the
 * cubit, whose new state redraws the card.
 */
#include "features/groups/presentation/widgets/group_detail/payment_cards/group_billing_progress_card.h"

#include "features/finance/session_cycle_services.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/filters/filter_section.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/finance/domain/services/session_cycle_group_filter_matching.h"
#include "features/finance/presentation/bloc/session_cycle/session_cycle_cubit.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_arrears_banner.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_summary_card.h"
#include "features/groups/presentation/widgets/group_detail/payment_cards/group_cycle_cards.h"
#include "features/groups/presentation/widgets/group_detail/payment_cards/group_payment_cards_body.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Untranslated keys for the chips' object names, so a chip can be found by the same name in either
// language. The empty string after the switch is reached only by a value outside the listed ones.
QString billingProgressFilterKey(SessionCycleGroupFilter filter) {
  switch (filter) {
    case SessionCycleGroupFilter::all: return QStringLiteral("all");
    case SessionCycleGroupFilter::dueNow: return QStringLiteral("dueNow");
    case SessionCycleGroupFilter::overdue: return QStringLiteral("overdue");
    case SessionCycleGroupFilter::partial: return QStringLiteral("partial");
    case SessionCycleGroupFilter::closeToDue: return QStringLiteral("closeToDue");
  }
  return {};
}

// Either flag is enough: a cycle that can only be paid early still gets a pay action.
bool billingProgressPayable(const SessionCycleSummary& cycle) { return cycle.canPay || cycle.canPayEarly; }

}  // namespace

// Leaves confirm empty on purpose of the fallback in activate(), which then shows
// ConfirmationDialog.
GroupBillingProgressCard::Dependencies GroupBillingProgressCard::containerDependencies() {
  Dependencies deps;
  deps.makeCubit = [] { return makeSessionCycleCubit(); };
  deps.pay = [](QWidget* context, const SessionCycleSummary& cycle, const QString& studentName) {
    return openSessionCyclePaymentSheet(context, cycle, studentName);
  };
  return deps;
}

GroupBillingProgressCard::GroupBillingProgressCard(StudentGroup group, StudentsCubit* students, Dependencies deps,
                                                   QWidget* parent)
    : QWidget(parent), group_(std::move(group)), students_(students), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("group-billing-progress-card"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(12);
  // Only the cubit factory gets a default here, since cubit_ is dereferenced throughout the class.
  // An empty pay stays empty and makes pay() do nothing.
  if (!deps_.makeCubit) deps_.makeCubit = [] { return makeSessionCycleCubit(); };
  cubit_ = deps_.makeCubit();
  // Subscribed before loadGroup(), so a state sent during the load is not missed. layout_ must
  // exist by now, because the listener runs rebuild().
  cycleChanges_ = cubit_->listen([this](const SessionCycleViewState&) { rebuild(); });
  // Names come from the tree's roster holder, which applies the view
  // permission; it is borrowed, never closed here.
  if (students_) studentChanges_ = students_->listen([this](const StudentsState&) { rebuild(); });
  cubit_->loadGroup(group_.id);
  // Draws the current state at once, without relying on the load or the roster to notify first.
  rebuild();
}

// Both subscriptions end before the cubit closes, so nothing sent while closing can call rebuild()
// on a card that is being destroyed.
GroupBillingProgressCard::~GroupBillingProgressCard() {
  studentChanges_.cancel();
  cycleChanges_.cancel();
  if (cubit_) cubit_->close();
}

void GroupBillingProgressCard::setGroup(StudentGroup group) {
  // Compared before the move below; afterwards both ids would be equal and a new group would never
  // load.
  const bool otherId = group.id != group_.id;
  group_ = std::move(group);
  if (otherId) {
    cubit_->loadGroup(group_.id);
  }
  // Needed for the same id too: a changed price or cycle size shows up without loading the cycles
  // again. The filter and the opened students are kept.
  rebuild();
}

// Works on the summaries already held, so a change of filter loads nothing.
void GroupBillingProgressCard::setFilter(SessionCycleGroupFilter filter) {
  filter_ = filter;
  rebuild();
}

int GroupBillingProgressCard::countFor(SessionCycleGroupFilter filter) const {
  const SessionCycleViewState& state = cubit_->state();
  // Counts every summary, even one without an arrears snapshot, while the other filters need a
  // snapshot that matches. With 5 summaries, 4 snapshots and 2 matches, this chip shows 5 and the
  // filter's chip 2. Students without a cycle are listed under this filter but not counted.
  if (filter == SessionCycleGroupFilter::all) return int(state.summaries.size());
  int count = 0;
  for (const auto& summary : state.summaries) {
    const auto found = state.arrearsByStudent.constFind(summary.studentId);
    if (found != state.arrearsByStudent.constEnd() && SessionCycleGroupFilterMatching::matches(filter, *found))
      ++count;
  }
  return count;
}

void GroupBillingProgressCard::toggle(const QString& studentId) {
  // remove() tells whether the id was present, so one call closes an open tile and a miss opens
  // it.
  if (!expanded_.remove(studentId)) expanded_.insert(studentId);
  rebuild();
}

// The roster may hold students of other groups, so the id alone is not enough: the student must
// also belong to this group. Until the roster is loaded, or when the student is not in it, the id
// stands in for the name.
QString GroupBillingProgressCard::studentName(const QString& studentId) const {
  if (students_) {
    if (const auto* loaded = std::get_if<StudentsLoaded>(&students_->state())) {
      for (const auto& student : loaded->students) {
        if (student.id == studentId && student.groupIds.contains(group_.id)) return student.name;
      }
    }
  }
  return studentId;
}

QString GroupBillingProgressCard::activationMessage() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // sessionPrice is shown as the value of the whole cycle and is not multiplied by the session
  // count.
  const QString price = CurrencyFormatter::format(group_.sessionPrice, group_.currency, l10n.localeName());
  // A group without a cycle size gives 0 here. Both values go into one arg() call below, so a
  // percent marker inside the price text would not be replaced in turn.
  const QString n = QString::number(group_.sessionsPerBillingCycle.value_or(0));
  return l10n.isEnglish()
             ? QStringLiteral("A %1-session cycle worth %2 will be created, and the amount will become due immediately.")
                   .arg(n, price)
             : QStringLiteral("سيتم إنشاء دورة من %1 حصص بقيمة %2، وسيصبح المبلغ مستحقاً فور التفعيل.").arg(n, price);
}

void GroupBillingProgressCard::activate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString title = l10n.pick(u"تفعيل نظام الدورة", u"Activate cycle plan");
  QFuture<bool> asked = deps_.confirm ? deps_.confirm(this, title, activationMessage())
                                      : ConfirmationDialog::show(this, title, activationMessage());
  // The answer arrives later, when the card may be gone; the guarded pointer is checked before the
  // cubit is used. The group id is read at that moment too, so it is the id the card holds when
  // the user answers.
  QPointer<GroupBillingProgressCard> self(this);
  asked.then(this, [self](bool confirmed) {
    if (!confirmed || !self) return;
    (void)self->cubit_->activateGroup(self->group_.id);
  });
}

void GroupBillingProgressCard::pay(const SessionCycleSummary& cycle, const QString& studentName) {
  if (!deps_.pay) return;
  // As in activate(), the card may be deleted while the sheet is open. A false result means no
  // payment was recorded, so nothing is refreshed and no message appears.
  QPointer<GroupBillingProgressCard> self(this);
  deps_.pay(this, cycle, studentName).then(this, [self](bool recorded) {
    if (!recorded || !self) return;
    self->cubit_->refresh();
    // Checked again because refresh() can run listeners before it returns, and the message below
    // needs a living card.
    if (!self) return;
    const AppLocalizations& l10n = AppLocalizations::of(self.data());
    AppSnackBar::showSuccess(self, l10n.pick(u"تم تسجيل الدفع بنجاح.", u"Payment recorded successfully."));
  });
}

void GroupBillingProgressCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A full rebuild is needed because several of the cards below read their texts only in their
  // constructors.
  if (event->type() == QEvent::LanguageChange) rebuild();
}

// Builds the next body completely and swaps it in last. The settings card is always on top; below
// it loading comes before failure, failure before the empty case, and only the last branch shows
// chips and students.
void GroupBillingProgressCard::rebuild() {
  if (!cubit_) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* next = new QWidget(this);
  auto* column = new QVBoxLayout(next);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->setAlignment(Qt::AlignTop);
  // A renewed round loads the group again, since the cycles listed below it may have changed.
  column->addWidget(new GroupCycleConfigCard(group_, [this] { cubit_->loadGroup(group_.id); }, next));

  const SessionCycleViewState& state = cubit_->state();
  if (state.status == SessionCycleViewStatus::loading) {
    column->addWidget(new AppLoadingIndicator(next), 0, Qt::AlignHCenter);
  } else if (state.status == SessionCycleViewStatus::failure) {
    column->addWidget(new GroupCycleMessageCard(
        l10n.pick(u"تعذر تحميل الدورة. حاول مرة أخرى.", u"The cycle could not be loaded. Try again."), std::nullopt,
        next));
  } else if (state.summaries.empty()) {
    // An empty list gets neither chips nor cards for single students; this card speaks for the
    // whole group.
    column->addWidget(new GroupNoCyclesCard(group_, state.isActivating, [this] { activate(); }, next));
  } else {
    column->addWidget(filterChips());
    for (const auto& summary : state.summaries) {
      // The same test as countFor(), so a chip's number equals the tiles it shows. A student
      // without a snapshot appears only under the "all" filter.
      if (filter_ != SessionCycleGroupFilter::all) {
        const auto found = state.arrearsByStudent.constFind(summary.studentId);
        if (found == state.arrearsByStudent.constEnd() || !SessionCycleGroupFilterMatching::matches(filter_, *found))
          continue;
      }
      column->addWidget(studentTile(summary));
    }
    // These students have no summary for a filter to test, so they appear only under "all". With
    // summaries for A and B and a roster of A, B and C in this group and D in another, only C gets
    // a card.
    if (filter_ == SessionCycleGroupFilter::all && students_) {
      if (const auto* loaded = std::get_if<StudentsLoaded>(&students_->state())) {
        const bool awaiting = group_.sessionCycleCollectionTiming == SessionCycleCollectionTiming::before;
        for (const auto& student : loaded->students) {
          if (!student.groupIds.contains(group_.id)) continue;
          const bool hasCycle = std::ranges::any_of(
              state.summaries, [&](const SessionCycleSummary& s) { return s.studentId == student.id; });
          if (!hasCycle) column->addWidget(new StudentNoCycleCard(student.name, awaiting, next));
        }
      }
    }
  }
  // The call may come from a chip or row inside the old body, which can still be on the call stack
  // during this swap.
  swapGroupPaymentCardsBody(layout_, body_, next);
}

QWidget* GroupBillingProgressCard::filterChips() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QList<QWidget*> chips;
  // Stays empty if the current filter is not among the listed ones; otherwise it is the chip's
  // position in the row.
  std::optional<int> selected;
  for (std::size_t i = 0; i < kSessionCycleGroupFilters.size(); ++i) {
    const SessionCycleGroupFilter filter = kSessionCycleGroupFilters[i];
    auto* chip = new FilterChoiceChip(
        {.label = sessionCycleGroupFilterLabel(filter, !l10n.isEnglish()) + u' ' + QString::number(countFor(filter)),
         .selected = filter == filter_,
         .onTap = [this, filter] { setFilter(filter); }});
    chip->setObjectName(QStringLiteral("session-cycle-filter-") + billingProgressFilterKey(filter));
    if (filter == filter_) selected = int(i);
    chips.push_back(chip);
  }
  auto* row = new FilterChipRow(chips, selected);
  row->setObjectName(QStringLiteral("session-cycle-filter-row"));
  return row;
}

// The tile is made without a parent and gets one when rebuild() adds it to the column.
QWidget* GroupBillingProgressCard::studentTile(const SessionCycleSummary& summary) {
  const SessionCycleViewState& state = cubit_->state();
  const QString id = summary.studentId;
  const QString name = studentName(id);
  const bool expanded = expanded_.contains(id);
  const auto found = state.arrearsByStudent.constFind(id);
  // Points into the cubit's state, so it must not be kept past this call. The tap handlers copy
  // the id, the name and the cycle instead.
  const SessionCycleArrearsSnapshot* snapshot = found == state.arrearsByStudent.constEnd() ? nullptr : &*found;
  const bool arrears = snapshot && snapshot->hasHistoricalArrears();

  auto* tile = new QWidget;
  tile->setObjectName(QStringLiteral("group-cycle-tile-") + id);
  auto* column = new QVBoxLayout(tile);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  const auto toggleTile = [this, id] { toggle(id); };
  if (arrears) column->addWidget(new SessionCycleArrearsBanner(*snapshot, expanded, toggleTile, tile));
  column->addWidget(new GroupCycleCompactRow(summary, name, expanded, toggleTile, tile));
  if (expanded) {
    // The other cycles come first and the current one last. A student with arrears and 2 other
    // cycles gets 3 cards, one without arrears a single card.
    std::vector<SessionCycleSummary> cards;
    if (arrears) cards = snapshot->otherCycles;
    cards.push_back(summary);
    for (const auto& cycle : cards) {
      // Stays empty for a cycle that cannot be paid, which tells the summary card there is no pay
      // action.
      std::function<void()> onPay;
      if (billingProgressPayable(cycle)) onPay = [this, cycle, name] { pay(cycle, name); };
      column->addWidget(new SessionCycleSummaryCard(cycle, name, std::move(onPay), tile));
    }
  }
  return tile;
}

}  // namespace quorvi
