/*
 * Shows the billing cycles of a private student who pays per set of sessions, and offers
 * activation and payment. The cubit exists only while the student is on that plan: ensureCubit()
 * creates it, listens and loads, and dropCubit() undoes all of that. Each state it emits runs
 * rebuild(), which builds a complete new body and swaps it in. Activation and payment ask through
 * futures, so their continuations check that the card still exists. Finance announcements about
 * the student are gathered into a single delayed refresh.
 */
#include "features/private_students/presentation/widgets/private_student_billing_card.h"

#include "core/access/workspace_session_service.h"
#include "core/database/services/finance_revision_service.h"
#include "core/di/service_locator.h"
#include "core/error/failures.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/finance/presentation/bloc/session_cycle/session_cycle_cubit.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_arrears_banner.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_summary_card.h"
#include "features/finance/session_cycle_services.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

// This one test decides whether the card is visible, takes up space and owns a cubit.
bool billingCardOnCyclePlan(const Student& student) {
  return student.paymentType == student_values::kSpecificSessions;
}

// Marks the cubit's source as a private student: the id 42 gives "private:42".
QString billingCardSource(const Student& student) { return QStringLiteral("private:") + student.id; }

/// A card with a first text and an optional second one under it.
QWidget* billingCardMessage(const QString& first, const QString& second, QWidget* extra) {
  // Made without a parent, as is the returned card, which gets one when the caller adds it to a
  // layout. An extra widget is moved under this content, so it goes away with the message.
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* title = new StyledText(first, themetext::font(&AppTextTheme::bodyLarge, std::nullopt, 600),
                               themetext::color(&AppColorScheme::onSurface), content);
  title->setMaxLines(3);
  column->addWidget(title);
  if (!second.isEmpty()) {
    auto* sub = new StyledText(second, themetext::font(&AppTextTheme::bodyMedium),
                               themetext::color(&AppColorScheme::onSurfaceVariant), content);
    sub->setMaxLines(3);
    column->addWidget(sub);
  }
  if (extra) {
    column->addSpacing(4);
    extra->setParent(content);
    column->addWidget(extra);
  }
  auto* card = new AppCard(content);
  card->setObjectName(QStringLiteral("private-cycle-message"));
  return card;
}

}  // namespace

PrivateStudentBillingCard::Dependencies PrivateStudentBillingCard::Dependencies::fromContainer() {
  Dependencies d;
  d.makeCubit = [] { return makeSessionCycleCubit(); };
  d.pay = [](QWidget* context, const SessionCycleSummary& cycle, const QString& studentName) {
    return openSessionCyclePaymentSheet(context, cycle, studentName);
  };
  d.confirm = [](QWidget* context, const QString& title, const QString& message) {
    return ConfirmationDialog::show(context, title, message);
  };
  // Both services are optional. Without a session refusal() turns down every write; without the
  // finance service the card gets no announcements and relies on its own refreshes.
  if (sl().isRegistered<WorkspaceSessionService>()) d.session = &sl().get<WorkspaceSessionService>();
  d.showSuccess = [](QWidget* context, const QString& message) { AppSnackBar::showSuccess(context, message); };
  d.showError = [](QWidget* context, const QString& message) { AppSnackBar::showError(context, message); };
  if (sl().isRegistered<FinanceRevisionService>()) d.financeChanges = &sl().get<FinanceRevisionService>();
  return d;
}

PrivateStudentBillingCard::PrivateStudentBillingCard(Student student, Dependencies deps, QWidget* parent)
    : QWidget(parent), student_(std::move(student)), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("private-student-billing-card"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(10);
  // The layout is already in place here because loading can emit a state and enter rebuild(),
  // which adds the body to it. The rebuild() that follows covers the case where no cubit was made.
  if (billingCardOnCyclePlan(student_)) ensureCubit();
  rebuild();
}

// The state listener captures a bare this, so it is cancelled here before any member is destroyed.
PrivateStudentBillingCard::~PrivateStudentBillingCard() { dropCubit(); }

// Does nothing when a cubit already exists, so callers need not check. The factory may be missing
// or return null, and the card then stays hidden.
void PrivateStudentBillingCard::ensureCubit() {
  if (cubit_ || !deps_.makeCubit) return;
  cubit_ = deps_.makeCubit();
  if (!cubit_) return;
  changes_ = cubit_->listen([this](const SessionCycleViewState&) { rebuild(); });
  if (deps_.financeChanges) {
    // A payment recorded anywhere else announces the student's change. The
    // read waits for the event loop: never inside the announcing write.
    QPointer<PrivateStudentBillingCard> self(this);
    financeFeed_ = deps_.financeChanges->listen([self](const FinanceChange& change) {
      // refreshQueued_ merges bursts: three announcements before the event loop runs again lead to
      // one refresh.
      if (!self || !self->cubit_ || self->refreshQueued_) return;
      // A change that names no student might concern this one, so it counts; only a change naming
      // another student is skipped.
      if (change.studentId && *change.studentId != self->student_.id) return;
      self->refreshQueued_ = true;
      QTimer::singleShot(0, self, [self] {
        if (!self) return;
        // Cleared before the refresh, so a change announced during it can queue another one
        // instead of being lost.
        self->refreshQueued_ = false;
        if (self->cubit_) self->cubit_->refresh();
      });
    });
  }
  // Loading starts after both listeners are attached, so states emitted during the load already
  // reach rebuild().
  cubit_->loadSource(billingCardSource(student_), student_.id);
}

// The subscriptions are cancelled before close(), so closing cannot call back into rebuild(). A
// timer already queued may still fire; it then finds no cubit and does nothing.
void PrivateStudentBillingCard::dropCubit() {
  financeFeed_.cancel();
  refreshQueued_ = false;
  changes_.cancel();
  if (cubit_) cubit_->close();
  cubit_.reset();
}

// Leaving the plan drops the cubit, joining it creates one, and another id on the plan loads that
// student's cycles into the existing cubit. The same student on the same plan only redraws. The id
// is compared before student_ is replaced, and expanded earlier cycles are folded when the plan
// ends or another id is loaded.
void PrivateStudentBillingCard::setStudent(const Student& student) {
  const bool otherId = student.id != student_.id;
  student_ = student;
  if (!billingCardOnCyclePlan(student_)) {
    dropCubit();
    expanded_ = false;
  } else if (!cubit_) {
    // Moved to the plan while shown: the cycles load now.
    ensureCubit();
  } else if (otherId) {
    expanded_ = false;
    cubit_->loadSource(billingCardSource(student_), student_.id);
  }
  rebuild();
}

void PrivateStudentBillingCard::setLessons(const QList<Session>& lessons) {
  // The first list only sets the baseline, since the cubit loads by itself. Later lists are
  // compared by content, so handing over equal lessons causes no refresh.
  const bool changed = lessons_.has_value() && *lessons_ != lessons;
  lessons_ = lessons;
  if (changed && cubit_) cubit_->refresh();
}

bool PrivateStudentBillingCard::isShown() const { return billingCardOnCyclePlan(student_); }

void PrivateStudentBillingCard::toggleExpanded() {
  expanded_ = !expanded_;
  rebuild();
}

AppButton* PrivateStudentBillingCard::activateButton() const {
  // Looked up by object name in the live tree, so it is null whenever rebuild() showed something
  // other than the activation message.
  return findChild<AppButton*>(QStringLiteral("session-cycle-activate-private"));
}

QSize PrivateStudentBillingCard::sizeHint() const { return isShown() ? QWidget::sizeHint() : QSize(0, 0); }
QSize PrivateStudentBillingCard::minimumSizeHint() const {
  return isShown() ? QWidget::minimumSizeHint() : QSize(0, 0);
}

void PrivateStudentBillingCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) rebuild();
}

QString PrivateStudentBillingCard::activationMessage() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString price = CurrencyFormatter::format(student_.sessionPrice, student_.currency, l10n.localeName());
  // n stays in Western digits in both languages.
  const QString n = QString::number(student_.sessionsPerBillingCycle.value_or(0));
  return l10n.isEnglish()
             ? QStringLiteral("A %1-session cycle worth %2 will be created, and the amount will become due immediately.")
                   .arg(n, price)
             : QStringLiteral("سيتم إنشاء دورة من %1 حصص بقيمة %2، وسيصبح المبلغ مستحقاً فور التفعيل.").arg(n, price);
}

// Returns the text to show when finance writes are not allowed, or nothing when they are. A
// missing session counts as refused.
std::optional<QString> PrivateStudentBillingCard::refusal() const {
  if (!deps_.session) return WorkspacePermissionFailure::instance().message();
  if (auto refused = deps_.session->writeRefusal(WorkspacePermission::manageFinance)) return refused->message();
  return std::nullopt;
}

void PrivateStudentBillingCard::activate() {
  // Ignores presses while an activation is running, so a second question is not opened on top of
  // it.
  if (!cubit_ || cubit_->state().isActivating) return;
  // A refused write says why and asks nothing.
  if (const auto refused = refusal()) {
    if (deps_.showError) deps_.showError(this, *refused);
    return;
  }
  if (!deps_.confirm) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QPointer<PrivateStudentBillingCard> self(this);
  deps_.confirm(this, l10n.pick(u"تفعيل نظام الدورة", u"Activate cycle plan"), activationMessage())
      .then(this, [self](bool confirmed) {
        if (!confirmed || !self || !self->cubit_) return;
        // The rights may have changed while the question was open.
        if (const auto refused = self->refusal()) {
          if (self->deps_.showError) self->deps_.showError(self, *refused);
          return;
        }
        (void)self->cubit_->activatePrivate(self->student_.id);
      });
}

void PrivateStudentBillingCard::pay(const SessionCycleSummary& cycle) {
  if (!deps_.pay) return;
  QPointer<PrivateStudentBillingCard> self(this);
  deps_.pay(this, cycle, student_.name).then(this, [self](bool recorded) {
    if (!recorded || !self) return;
    if (self->cubit_) self->cubit_->refresh();
    // Refreshing can emit states and run other listeners, so the card is checked once more before
    // its members are used.
    if (!self) return;
    if (self->deps_.showSuccess)
      self->deps_.showSuccess(self, AppLocalizations::of(self.data()).pick(u"تم تسجيل الدفع بنجاح.",
                                                                            u"Payment recorded successfully."));
  });
}

// Builds the new body beside the old one and swaps them at the end, so the old content stays in
// the layout until the new one is complete. message_ and cycleCards_ are cleared first and
// refilled along the way, as a record of what is on show.
void PrivateStudentBillingCard::rebuild() {
  message_.clear();
  cycleCards_.clear();
  auto* next = new QWidget(this);
  auto* column = new QVBoxLayout(next);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->setAlignment(Qt::AlignTop);

  const AppLocalizations& l10n = AppLocalizations::of(this);
  const auto addMessage = [&](const QString& first, const QString& second = {}, QWidget* extra = nullptr) {
    message_ << first;
    if (!second.isEmpty()) message_ << second;
    column->addWidget(billingCardMessage(first, second, extra));
  };
  const auto addCycleCard = [&](const SessionCycleSummary& cycle) {
    // Stays empty when the cycle can be paid neither now nor early, which gives the summary card
    // no payment action. Otherwise the handler copies the cycle, because the state it came from
    // can be replaced before the press.
    std::function<void()> onPay;
    if (cycle.canPay || cycle.canPayEarly) onPay = [this, cycle] { pay(cycle); };
    auto* card = new SessionCycleSummaryCard(cycle, student_.name, std::move(onPay), next);
    card->setObjectName(QStringLiteral("private-cycle-card-") + cycle.id);
    column->addWidget(card);
    cycleCards_ << cycle.id;
  };

  if (!isShown() || !cubit_) {
    hide();
  } else {
    const SessionCycleViewState& state = cubit_->state();
    if (state.status == SessionCycleViewStatus::loading) {
      auto* spinnerBox = new QWidget;
      auto* box = new QVBoxLayout(spinnerBox);
      box->setContentsMargins(0, 12, 0, 12);
      box->addWidget(new CircularSpinner(), 0, Qt::AlignCenter);
      auto* card = new AppCard(spinnerBox);
      card->setObjectName(QStringLiteral("private-cycle-loading"));
      column->addWidget(card);
    } else if (state.status == SessionCycleViewStatus::failure) {
      addMessage(l10n.pick(u"تعذر تحميل الدورة. حاول مرة أخرى.", u"The cycle could not be loaded. Try again."));
    } else {
      const auto found = state.arrearsByStudent.constFind(student_.id);
      // Points into the cubit's state without copying. It is null when the student has no arrears
      // entry, so it is tested before use.
      const SessionCycleArrearsSnapshot* snapshot =
          found == state.arrearsByStudent.constEnd() ? nullptr : &*found;
      // One earlier unpaid cycle is enough for the banner; with zero, or no snapshot, there is
      // none.
      const bool banner = snapshot && snapshot->historicalArrears() >= 1;
      if (banner) {
        column->addWidget(new SessionCycleArrearsBanner(*snapshot, expanded_, [this] { toggleExpanded(); }, next));
        if (expanded_) {
          // Sorted in a copy, leaving the cubit's state untouched. Indices 1, 3, 2 come out as 3,
          // 2, 1, newest first, and cycles with equal indices keep their order.
          std::vector<SessionCycleSummary> earlier = snapshot->otherCycles;
          std::ranges::stable_sort(earlier, std::greater<>{}, &SessionCycleSummary::cycleIndex);
          for (const auto& cycle : earlier) addCycleCard(cycle);
        }
      }
      // Only the first summary gets a card here, placed below the banner and any expanded earlier
      // cycles. With a banner but no summary the banner stands alone, since saying that no cycle
      // has started would contradict it.
      if (!state.summaries.empty()) {
        addCycleCard(state.summaries.front());
      } else if (!banner) {
        // A plan collected in advance needs the explicit activation, so it gets the button. Any
        // other timing gets an explanation and nothing to press.
        if (student_.sessionCycleCollectionTiming == SessionCycleCollectionTiming::before) {
          auto* button = new AppButton(l10n.pick(u"تفعيل نظام الدورة", u"Activate cycle plan"),
                                       AppButtonVariant::primary, AppButtonSize::md);
          button->setObjectName(QStringLiteral("session-cycle-activate-private"));
          button->setFullWidth(true);
          // While activation runs the button stays visible but has no handler, which backs up the
          // check in activate().
          if (!state.isActivating) button->setOnPressed([this] { activate(); });
          addMessage(l10n.pick(u"لم يتم تفعيل الدورة بعد", u"The cycle has not been activated yet"), {}, button);
        } else {
          addMessage(l10n.pick(u"لم تبدأ دورة الحصص بعد", u"The session cycle has not started yet"),
                     l10n.pick(u"ستبدأ تلقائياً عند تسجيل أول حضور.",
                               u"It will start automatically when the first attendance is recorded."));
        }
      }
    }
    // A card not yet placed stays out of sight as its own window.
    if (parentWidget()) show();
  }

  // There is no old body on the first build.
  if (body_) {
    layout_->removeWidget(body_);
    body_->hide();
    // Out of the tree at once, so lookups see only the new content; deleted
    // later, since a press inside it may be what led here.
    body_->setParent(nullptr);
    body_->deleteLater();
  }
  // The new body enters the layout only after the old one has left, so the card's size hint never
  // counts both.
  body_ = next;
  layout_->addWidget(body_);
  updateGeometry();
}

}  // namespace quorvi
