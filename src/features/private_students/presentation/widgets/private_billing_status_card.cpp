/*
 * Draws a private student's billing from the finance cubit's current state. Each state the cubit
 * emits, a new theme, a language change and a changed student lead to rebuild(), which picks
 * loaded, error or skeleton content, swaps it into a lasting holder widget and then animates the
 * card to its new height. The loaded content fills the column and the list of line texts in step,
 * and it stores the amounts from which the next drawing's animations start. Payment runs apart
 * from drawing: it reads the cubit's state when pressed and is held to one run at a time by a
 * flag.
 */
#include "features/private_students/presentation/widgets/private_billing_status_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/filters/kit_motion.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/private_students/domain/private_billing_overview.h"
#include "features/private_students/presentation/widgets/private_billing_status_parts.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_glyph_tile.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The two icons for lines that wait on something: the clock marks unpaid lessons, the hourglass a
// cycle that has not begun.
constexpr MaterialIcon kStatusCardClockIcon{0xe8b5, MaterialIconStyle::rounded};
constexpr MaterialIcon kStatusCardHourglassIcon{0xe88b, MaterialIconStyle::rounded};

QString statusCardPlanLabel(const AppLocalizations& l10n, PrivateBillingPlan plan) {
  switch (plan) {
    case PrivateBillingPlan::perSession: return l10n.pick(u"بالحصة", u"Per Session");
    case PrivateBillingPlan::monthly: return l10n.pick(u"شهري", u"Monthly");
    case PrivateBillingPlan::course: return l10n.pick(u"كل عدد حصص", u"Every N sessions");
  }
  // Reached only by a value outside the enum. The switch has no default, so compilers that check
  // enum switches can point out a plan added later.
  return {};
}

// Drops empty parts before joining, so no stray separator is left: "Remaining", "" and "50" give
// "Remaining | 50".
QString statusCardLine(std::initializer_list<QString> parts) {
  QStringList shown;
  for (const QString& p : parts)
    if (!p.isEmpty()) shown << p;
  return shown.join(QStringLiteral(" | "));
}

}  // namespace

PrivateBillingStatusCard::Dependencies PrivateBillingStatusCard::Dependencies::fromContainer(
    StudentFinanceCubit* finance) {
  Dependencies d;
  d.finance = finance;
  // The same cubit goes to the card and to the payment actions, so both work on one finance state.
  d.actions = PrivateStudentActions::Dependencies::fromContainer(finance);
  return d;
}

PrivateBillingStatusCard::PrivateBillingStatusCard(Student student, QHash<QString, QString> groupNames,
                                                   std::function<void()> openDetails,
                                                   std::function<void()> afterPayment, Dependencies deps,
                                                   QWidget* parent)
    : AppCard(nullptr, QMargins(16, 16, 16, 16), {}, parent), student_(std::move(student)),
      groupNames_(std::move(groupNames)), openDetails_(std::move(openDetails)),
      afterPayment_(std::move(afterPayment)), deps_(std::move(deps)),
      actions_([this] {
        // Reads deps_, which is already built because the header declares it before actions_;
        // swapping those two members would read it before construction. Works on a copy, so deps_
        // keeps the caller's own value.
        PrivateStudentActions::Dependencies a = deps_.actions;
        if (!a.reloadFinance) {
          StudentFinanceCubit* finance = deps_.finance;
          // Captures the cubit's pointer and not the card, so the reload does not need the card to
          // exist still. It does need the cubit, which is borrowed and must outlive this function.
          a.reloadFinance = [finance](const QString& id) {
            if (finance) finance->load(id, true);
          };
        }
        return a;
      }()) {
  setObjectName(QStringLiteral("private-billing-status"));
  // The holder stays for the card's whole life and is given to the card once. rebuild() swaps only
  // what is inside it.
  holder_ = new QWidget;
  holderLayout_ = new QVBoxLayout(holder_);
  holderLayout_->setContentsMargins(0, 0, 0, 0);
  setChild(holder_);
  // Without a cubit there is nothing to follow, and rebuild() draws from a default-constructed
  // state instead.
  if (deps_.finance) changes_ = deps_.finance->listen([this](const StudentFinanceState&) { rebuild(); });
  // The meaning colours are the theme's when drawn: every new theme draws
  // the card again (this first call draws it now).
  ThemeApplier::restyleOnApply(this, [this] { rebuild(); });
}

// The listener captures this card, so it is cancelled before the members it would redraw are
// destroyed.
PrivateBillingStatusCard::~PrivateBillingStatusCard() { changes_.cancel(); }

void PrivateBillingStatusCard::setStudent(const Student& student) {
  // An equal student changes nothing on the card, so this skips a rebuild that would replace the
  // widgets and restart their animations.
  if (student == student_) return;
  student_ = student;
  rebuild();
}

// No redraw is needed: the names are not shown on the card and are only passed on when a payment
// is recorded.
void PrivateBillingStatusCard::setGroupNames(const QHash<QString, QString>& groupNames) { groupNames_ = groupNames; }

// Looks the button up by object name at each call. Every rebuild makes a new one, so callers
// should not hold on to the pointer; old content has left the tree by then and cannot be found in
// its place.
AppButton* PrivateBillingStatusCard::payButton() const {
  return findChild<AppButton*>(QStringLiteral("private-billing-pay"));
}

void PrivateBillingStatusCard::changeEvent(QEvent* event) {
  AppCard::changeEvent(event);
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange) rebuild();
}

void PrivateBillingStatusCard::rebuild() {
  // Measured before anything is replaced. During a running height animation this is the height of
  // that moment, so the next one starts from there without a jump. A hidden card gives 0, which
  // turns the animation off.
  const int previousHeight = isVisible() ? height() : 0;
  lines_.clear();
  QWidget* content = nullptr;
  // Held as a local copy, so the loaded or error part picked out of it below stays valid while the
  // content is being built.
  const StudentFinanceState state = deps_.finance ? deps_.finance->state() : StudentFinanceState{};
  if (const auto* loaded = std::get_if<StudentFinanceLoaded>(&state)) {
    shows_ = Shows::loaded;
    content = loadedContent(*loaded);
  } else if (const auto* error = std::get_if<StudentFinanceError>(&state)) {
    shows_ = Shows::error;
    AppErrorState::Options options;
    options.compact = true;
    content = new AppErrorState(error->message, options);
    lines_ << error->message;
  } else {
    shows_ = Shows::skeleton;
    content = new PrivateBillingSkeleton;
  }
  // Null only on the first call, when the holder is still empty.
  if (content_) {
    holderLayout_->removeWidget(content_);
    content_->hide();
    // Out of the tree now, deleted later: a press inside it may be what led here.
    content_->setParent(nullptr);
    content_->deleteLater();
  }
  content_ = content;
  holderLayout_->addWidget(content_);
  // Shown now rather than on the next turn of the loop, so it is measured.
  content_->show();
  // Runs after the new content is in place, because the target height is measured from it.
  animateHeightFrom(previousHeight);
}

// Moves the card from the previous height to the one its new content asks for. It first undoes
// whatever an earlier run left behind, and when no movement is wanted it returns with the height
// free.
void PrivateBillingStatusCard::animateHeightFrom(int previous) {
  if (heightAnimation_) {
    heightAnimation_->stop();
    heightAnimation_->deleteLater();
    heightAnimation_ = nullptr;
  }
  // A run stopped halfway leaves the card at a fixed height. These limits are lifted before the
  // early returns below, or the card could stay stuck at that height.
  setMinimumHeight(0);
  setMaximumHeight(QWIDGETSIZE_MAX);
  if (previous <= 0 || ReduceMotion::enabled()) return;
  // The new content's size, not the cached one of the content before.
  holder_->updateGeometry();
  if (layout()) layout()->invalidate();
  // Where the height depends on the width, as with wrapping text, it is asked for at the card's
  // present width; otherwise the size hint serves.
  const int target = hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height();
  if (target <= 0 || target == previous) return;
  // The content keeps its place at the top start while the card's edge moves.
  setFixedHeight(previous);
  QPointer<PrivateBillingStatusCard> self(this);
  // Each step fixes the height for that moment; the step that reaches the target lifts the limits,
  // so the card can follow its content again.
  kitAnimate(heightAnimation_, this, previous, target, kHeightMs,
             [self, target](double h) {
               if (!self) return;
               // Compares whole pixels. Growing from 180 to 240, a step at 239.6 is still fixed at
               // 239 and 240 releases the card; shrinking from 240 to 180, a step at 180.4 already
               // counts as 180 and releases it a fraction early.
               if (int(h) == target) {
                 self->setMinimumHeight(0);
                 self->setMaximumHeight(QWIDGETSIZE_MAX);
               } else {
                 self->setFixedHeight(int(h));
               }
             },
             QEasingCurve::OutCubic);
}

// Builds the column for a loaded state and returns it without a parent; rebuild() puts it in the
// holder. The helpers below each add one widget and one entry to lines_, so calling them in screen
// order is what keeps the list in that order. It also changes the stored animation starts, so it
// should run once per drawing.
QWidget* PrivateBillingStatusCard::loadedContent(const StudentFinanceLoaded& loaded) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString lang = l10n.isEnglish() ? QStringLiteral("en") : QStringLiteral("ar");
  const PrivateBillingOverview overview = PrivateBillingOverview::from(loaded, student_);
  const PrivateBillingMoney money{student_.currency, lang};
  const PrivateBillingDigits digits{lang};

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  const auto headline = [&](const QString& caption, const QString& value, std::optional<QColor> colour = std::nullopt,
                            const QString& note = {}) {
    auto* h = new PrivateBillingHeadline(caption, value, colour, note, lang, content);
    column->addWidget(h);
    // Takes the texts back from the widget, so the entry has the localised digits that are really
    // shown.
    lines_ << statusCardLine({h->captionText(), h->value()->text(), h->noteText()});
    return h;
  };
  const auto statusLine = [&](const QString& text, const QColor& colour, MaterialIcon icon) {
    auto* s = new PrivateBillingStatusLine(text, colour, icon, lang, content);
    column->addWidget(s);
    lines_ << s->text();
  };
  // An optional pill passes to the line, which becomes its parent. An optional key becomes the
  // object name, by which the widget can be found.
  const auto balanceLine = [&](const QString& label, const QString& value, std::optional<QColor> colour = std::nullopt,
                               PrivateBillingPill* pill = nullptr, const QString& key = {}) {
    auto* b = new PrivateBillingBalanceLine(label, value, colour, pill, lang, content);
    if (!key.isEmpty()) b->setObjectName(key);
    column->addWidget(b);
    lines_ << statusCardLine({b->labelText(), pill ? pill->text() : QString(), b->valueText()});
  };

  // 1. The plan and what it is called.
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new StudentDetailGlyphTile(QuorviGlyph::wallet, 36, content));
  const QString planLabel = statusCardPlanLabel(l10n, overview.plan);
  header->addWidget(new PrivateBillingPill(planLabel, std::nullopt, content), 0, Qt::AlignVCenter);
  QStringList headerLine{planLabel};
  // Being exempt only adds a second pill and its text; the plan's section below is still drawn.
  if (overview.isExempt) {
    const QString exempt = l10n.pick(u"معفي", u"Exempt from payment");
    header->addWidget(new PrivateBillingPill(exempt, PrivateBillingTones::settled(), content), 0, Qt::AlignVCenter);
    headerLine << exempt;
  }
  header->addStretch(1);
  auto* details = new AppButton(l10n.pick(u"عرض التفاصيل", u"View details"), AppButtonVariant::text,
                                AppButtonSize::sm, content);
  details->setObjectName(QStringLiteral("private-billing-details"));
  // The handler holds its own copy of the callback and so does not reach back into the card. With
  // an empty callback the button is shown without a handler.
  if (openDetails_) details->setOnPressed([open = openDetails_] { open(); });
  header->addWidget(details, 0, Qt::AlignVCenter);
  column->addLayout(header);
  lines_ << headerLine.join(QStringLiteral(" | "));

  const QString owedCaption = l10n.pick(u"المستحق حاليًا", u"Currently owed");

  // 2. The plan's own section.
  switch (overview.plan) {
    case PrivateBillingPlan::perSession: {
      headline(owedCaption, money(overview.totalRemaining));
      // Zero and below both count as settled.
      if (overview.totalRemaining <= 0) {
        statusLine(l10n.pick(u"لا يوجد مستحق — الحساب مسدَّد", u"Nothing owed — all settled"),
                   PrivateBillingTones::settled(), MaterialIcons::checkCircleRounded);
      } else {
        statusLine(privateUnpaidLessonsPhrase(l10n, overview.unpaidSessionCount), PrivateBillingTones::unpaid(),
                   kStatusCardClockIcon);
        // Shown only when the lessons are not the whole debt. With 300 owed and 200 of it for
        // lessons the line shows 200; with 200 and 200 it would repeat the headline and is left
        // out.
        if (overview.unpaidSessionTotal > 0 && overview.unpaidSessionTotal != overview.totalRemaining)
          balanceLine(privateUnpaidLessonsPhrase(l10n, overview.unpaidSessionCount), money(overview.unpaidSessionTotal));
      }
      break;
    }
    case PrivateBillingPlan::monthly: {
      const StudentFinancePeriodBreakdown& month = overview.breakdown;
      const QString monthName =
          AppDateFormatter::monthYear(lang, QDate(month.period.year, month.period.month, 1).startOfDay());
      // Also keeps the division further down away from a zero due amount.
      if (month.due <= 0) {
        headline(owedCaption, money(overview.totalRemaining));
        statusLine(l10n.isEnglish() ? QStringLiteral("No dues in %1").arg(monthName)
                                    : QStringLiteral("لا توجد مستحقات في %1").arg(monthName),
                   PrivateBillingTones::muted(), MaterialIcons::eventAvailableRounded);
        // The next month that has dues then fills its meter from empty.
        lastMonthFraction_ = 0.0;
      } else {
        // Zero or less remaining replaces the amount with words and gives the headline and the
        // meter the settled colour.
        const bool paidInFull = month.remaining <= 0;
        const QString caption = l10n.isEnglish() ? QStringLiteral("%1 dues").arg(monthName)
                                                 : QStringLiteral("مستحقات %1").arg(monthName);
        if (paidInFull)
          headline(caption, l10n.pick(u"الشهر مدفوع بالكامل", u"Month paid in full"), PrivateBillingTones::settled());
        else
          headline(caption, money(month.remaining), std::nullopt, l10n.pick(u"المتبقي", u"Remaining"));
        // 150 paid of 200 gives 0.75. An overpaid month, 250 of 200, gives 1.25, which the meter
        // cuts to 1.
        const double fraction = double(month.paid) / double(month.due);
        auto* meter = new PrivateBillingMeter(
            fraction, paidInFull ? PrivateBillingTones::settled() : PrivateBillingTones::progress(), lastMonthFraction_,
            content);
        meter->setObjectName(QStringLiteral("private-billing-month-meter"));
        // Stored after the meter has been built with the old value, and read back from the meter
        // so that it lies between 0 and 1. Storing it earlier would leave the meter nothing to
        // animate.
        lastMonthFraction_ = meter->fraction();
        column->addWidget(meter);
        const QString paidOf = l10n.isEnglish()
                                   ? QStringLiteral("%1 paid of %2").arg(money(month.paid), money(month.due))
                                   : QStringLiteral("تم دفع %1 من %2").arg(money(month.paid), money(month.due));
        auto* note = new StyledText(paidOf, themetext::font(&AppTextTheme::bodySmall),
                                    themetext::color(&AppColorScheme::onSurfaceVariant), content);
        column->addWidget(note);
        lines_ << paidOf;
      }
      // Stands outside the choice above, so older debts show even when this month has no dues.
      if (month.previousRemaining > 0)
        balanceLine(l10n.pick(u"متأخرات من شهور سابقة", u"Still owed from earlier months"),
                    money(month.previousRemaining), PrivateBillingTones::owed(), nullptr,
                    QStringLiteral("finance-previous-dues"));
      break;
    }
    case PrivateBillingPlan::course: {
      // Any timing other than before is treated as payment after the lessons.
      const bool prepaid = student_.sessionCycleCollectionTiming == SessionCycleCollectionTiming::before;
      // No cycle is running, so there is no track to draw. The break leaves only the plan's
      // section; credit and the pay button still follow.
      if (!overview.currentCycle) {
        headline(owedCaption, money(overview.totalRemaining));
        statusLine(prepaid ? l10n.pick(u"لم يتم تفعيل الدورة بعد", u"The cycle has not been activated yet")
                           : l10n.pick(u"لم تبدأ دورة الحصص بعد · ستبدأ تلقائياً عند تسجيل أول حضور.",
                                       u"The session cycle has not started yet · It will start automatically when "
                                       u"the first attendance is recorded."),
                   PrivateBillingTones::muted(), kStatusCardHourglassIcon);
        // A cycle that starts later then fills its track from the first segment.
        lastConsumed_ = 0;
        break;
      }
      const SessionCycleSummary& cycle = *overview.currentCycle;
      // Both numbers stay in plain digits here. The headline and the status line localise digits
      // themselves, and the track's label is localised as it is passed.
      const QString consumed = QString::number(cycle.consumedUnits);
      const QString count = QString::number(cycle.unitCount);
      // The noun agrees with the cycle's size.
      const QString progress = l10n.pickPluralWestern(cycle.unitCount,
                                                      {.one = u"%1 من حصة واحدة",
                                                       .two = u"%1 من حصتين",
                                                       .few = u"%1 من {count} حصص",
                                                       .other = u"%1 من {count} حصة"},
                                                      {.one = u"%1 of 1 session", .other = u"%1 of {count} sessions"})
                                   .arg(consumed);
      headline(l10n.isEnglish() ? QStringLiteral("Cycle #%1").arg(cycle.cycleIndex)
                                : QStringLiteral("الدورة #%1").arg(cycle.cycleIndex),
               progress);
      // Gets the count from the last drawing as its starting point, so lastConsumed_ may change
      // only afterwards. Going from 8 used lessons to 1 in a new cycle of 8, the first segment
      // stays full and the other seven empty.
      auto* track = new PrivateBillingCycleTrack(cycle.consumedUnits, cycle.unitCount, digits(progress), lastConsumed_,
                                                 content);
      track->setObjectName(QStringLiteral("private-billing-cycle-track"));
      lastConsumed_ = cycle.consumedUnits;
      column->addWidget(track);
      statusLine(prepaid ? l10n.pick(u"تُدفع الدورة مقدمًا قبل بدايتها", u"Paid upfront, before the cycle starts")
                         : (l10n.isEnglish() ? QStringLiteral("Payment falls due after lesson %1").arg(count)
                                             : QStringLiteral("يُستحق الدفع بعد الحصة %1").arg(count)),
                 PrivateBillingTones::muted(), MaterialIcons::eventNoteOutlined);
      balanceLine(l10n.pick(u"قيمة الدورة", u"Cycle value"), money(cycle.adjustedAmount));
      // A paid cycle shows what was paid; any other settlement shows what remains, with a pill
      // telling whether it can be collected now.
      if (cycle.settlement == SessionCycleSettlement::paid) {
        balanceLine(l10n.pick(u"المدفوع", u"Paid"), money(cycle.paidAmount), PrivateBillingTones::settled());
      } else {
        // Depends on the outstanding amount and not on the remaining one. With 400 remaining and 0
        // outstanding the line reads "Not due yet"; with 400 outstanding it reads "Due now". The
        // pill is made without a parent, as the balance line adopts it.
        auto* pill = cycle.outstandingAmount <= 0
                         ? new PrivateBillingPill(l10n.pick(u"غير مستحقة بعد", u"Not due yet"),
                                                  PrivateBillingTones::muted())
                         : new PrivateBillingPill(l10n.pick(u"مستحق الآن", u"Due now"), PrivateBillingTones::owed());
        balanceLine(l10n.pick(u"المتبقي", u"Remaining"), money(cycle.remainingAmount), std::nullopt, pill);
      }
      // Adds the full debt only when it differs from what this cycle has outstanding. With 400
      // outstanding and 700 owed in all, 700 is shown; with 400 and 400 the line would say nothing
      // new.
      if (overview.totalRemaining > 0 && overview.totalRemaining != cycle.outstandingAmount)
        balanceLine(owedCaption, money(overview.totalRemaining), PrivateBillingTones::owed(), nullptr,
                    QStringLiteral("private-billing-owed-now"));
      break;
    }
  }

  // 3. Credit.
  if (overview.credit > 0)
    balanceLine(l10n.pick(u"رصيد لصالح الطالب", u"Student credit"), money(overview.credit),
                PrivateBillingTones::settled(), nullptr, QStringLiteral("finance-available-credit"));

  // 4. Recording a payment.
  if (PrivateStudentActions::canRecordPayment(student_, loaded)) {
    auto* pay = new AppButton(l10n.pick(u"تسجيل دفعة", u"Record Payment"), AppButtonVariant::primary,
                              AppButtonSize::md, content);
    // payButton() searches for exactly this name, so the two must change together.
    pay->setObjectName(QStringLiteral("private-billing-pay"));
    pay->setButtonIcon(MaterialIcons::add);
    pay->setFullWidth(true);
    pay->setOnPressed([this] { recordPayment(); });
    column->addWidget(pay);
    lines_ << pay->label();
  }
  return content;
}

// Can be called without the button, so it checks for itself that there is a cubit and a loaded
// state, and otherwise returns without doing anything.
void PrivateBillingStatusCard::recordPayment() {
  if (paying_ || !deps_.finance) return;
  // Reads the state at the time of the press, which may be newer than the one last drawn.
  const auto* loaded = std::get_if<StudentFinanceLoaded>(&deps_.finance->state());
  if (!loaded) return;
  // One sheet at a time: a second press while it is open does nothing.
  paying_ = true;
  QPointer<PrivateBillingStatusCard> self(this);
  // This callback is the only place that clears the flag, so the action has to call it on
  // cancelling too, or later presses are ignored. The card may be gone by then, which the guarded
  // pointer detects.
  actions_.recordPayment(this, groupNames_, *loaded, student_, [self](bool recorded) {
    if (!self) return;
    self->paying_ = false;
    // Runs after the flag is cleared, so the follow-up may itself start another payment.
    if (recorded && self->afterPayment_) self->afterPayment_();
  });
}

}  // namespace quorvi
