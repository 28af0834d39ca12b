/*
 * Builds the cards that a group's billing view stacks: the cycle settings, a plain message, the
 * state without cycles, a student's compact row and a student without a cycle. Each constructor
 * lays out its labels and hands them to the card or widget base. The settings card and the compact
 * row keep their data and write their texts in refresh(), which runs again on a language change.
 * The other cards fix their texts when built, so their owner has to make new ones for another
 * language. Muted and accent colours follow the theme through ThemeApplier.
 */
#include "features/groups/presentation/widgets/group_detail/payment_cards/group_cycle_cards.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/elided_label.h"
#include "features/finance/presentation/widgets/session_cycle/cycle_status_badge.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_label_alignment.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_progress_bar.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_round_panel.h"
#include "features/finance/session_cycle_services.h"
#include "features/schedule/session_cycle_round_services.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The muted text colour, read again on every theme switch.
void groupCycleMute(QWidget* label) {
  ThemeApplier::followStyleSheet(
      label, [](const AppTheme& t) { return QStringLiteral("color: %1;").arg(t.scheme.onSurfaceVariant.name()); });
}

// Every label wraps, so long translations grow downwards instead of widening the card. Muted and
// bold are independent, and the text is left to the caller.
QLabel* groupCycleLabel(QWidget* parent, bool muted = false, bool bold = false) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  if (muted) groupCycleMute(label);
  if (bold) {
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
  }
  return label;
}

// A label over a value in the input-field surface colour.
QWidget* groupCycleConfigStat(QLabel*& label, QLabel*& value, QWidget* parent) {
  // Both label pointers are handed back through the reference parameters, so the caller's members
  // are unset until this returns. The labels stay empty here and get their texts from the card's
  // refresh().
  auto* box = new QWidget(parent);
  // Lets a plain widget paint the background its style sheet asks for.
  box->setAttribute(Qt::WA_StyledBackground, true);
  box->setObjectName(QStringLiteral("group-cycle-config-stat"));
  // The rule names the box by its object name; without a selector the background and the radius
  // would also reach the two labels inside.
  ThemeApplier::followStyleSheet(box, [](const AppTheme& t) { return QString(QStringLiteral("#group-cycle-config-stat { background: %1; border-radius: 10px; }")
                         .arg(t.scheme.surfaceContainerHighest.name())); });
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(12, 8, 12, 8);
  column->setSpacing(2);
  label = groupCycleLabel(box, true);
  value = groupCycleLabel(box, false, true);
  column->addWidget(label);
  column->addWidget(value);
  return box;
}

}  // namespace

// Builds all labels empty and ends with refresh(), which dereferences each of them, so a new label
// must be created before that last call.
GroupCycleConfigCard::GroupCycleConfigCard(StudentGroup group, std::function<void()> onRoundChanged, QWidget* parent)
    : AppCard(nullptr, QMargins(16, 16, 16, 16), {}, parent), group_(std::move(group)) {
  setObjectName(QStringLiteral("group-cycle-config-card"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  auto* header = new QHBoxLayout;
  auto* icon = new QLabel(QStringLiteral("⟳"), content);
  ThemeApplier::followStyleSheet(icon, [](const AppTheme& t) { return QString(QStringLiteral("color: %1;").arg(t.scheme.primary.name())); });
  title_ = groupCycleLabel(content, false, true);
  header->addWidget(icon);
  header->addWidget(title_, 1);
  column->addLayout(header);

  auto* pair = new QHBoxLayout;
  pair->setSpacing(8);
  // Has to run before target_ is named below, because this call is what sets target_. The lessons
  // and the price then share the row's width equally.
  QWidget* targetBox = groupCycleConfigStat(targetLabel_, target_, content);
  target_->setObjectName(QStringLiteral("group-cycle-config-target"));
  pair->addWidget(targetBox, 1);
  pair->addWidget(groupCycleConfigStat(priceLabel_, price_, content), 1);
  column->addLayout(pair);
  column->addWidget(groupCycleConfigStat(timingLabel_, timing_, content));

  auto* info = new QHBoxLayout;
  auto* infoIcon = new QLabel(QStringLiteral("ⓘ"), content);
  groupCycleMute(infoIcon);
  info->addWidget(infoIcon, 0, Qt::AlignTop);
  rule_ = groupCycleLabel(content, true);
  rule_->setObjectName(QStringLiteral("group-cycle-count-rule"));
  info->addWidget(rule_, 1);
  column->addLayout(info);

  // Uses group_ and not the parameter, which was moved from in the initializer list. The callback
  // moves on into the panel, so the card itself keeps no copy of it.
  round_ = new SessionCycleRoundPanel(group_.id, std::nullopt, sessionCycleRoundPanelServicesFromContainer(),
                                      std::move(onRoundChanged), content);
  column->addWidget(round_);
  setChild(content);
  refresh();
}

// These three read the labels back, so they give the text on screen, in the current language, and
// not the stored values.
QString GroupCycleConfigCard::targetText() const { return target_->text(); }
QString GroupCycleConfigCard::priceText() const { return price_->text(); }
QString GroupCycleConfigCard::timingText() const { return timing_->text(); }

void GroupCycleConfigCard::changeEvent(QEvent* event) {
  AppCard::changeEvent(event);
  // The direction counts as well as the language, because refresh() also aligns the labels to the
  // start side.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) refresh();
}

void GroupCycleConfigCard::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  title_->setText(l10n.pick(u"إعدادات دورة الحصص", u"Session cycle settings"));
  targetLabel_->setText(l10n.pick(u"حصص الدورة", u"Lessons per cycle"));
  // A group without a cycle size shows 0 instead of an empty box.
  target_->setText(QString::number(group_.sessionsPerBillingCycle.value_or(0)));
  priceLabel_->setText(l10n.pick(u"قيمة الدورة", u"Cycle value"));
  // The stored sessionPrice stands for the whole cycle, as the label above says, and is not
  // multiplied by the number of lessons.
  price_->setText(CurrencyFormatter::format(group_.sessionPrice, group_.currency, l10n.localeName()));
  timingLabel_->setText(l10n.pick(u"الدفع", u"Payment"));
  // Only the "before" timing gets the first text; any other value reads as payment after the
  // sessions.
  timing_->setText(group_.sessionCycleCollectionTiming == SessionCycleCollectionTiming::before
                       ? l10n.pick(u"قبل بداية الدورة", u"Before the cycle starts")
                       : l10n.pick(u"بعد اكتمال عدد الحصص", u"After all sessions are completed"));
  rule_->setText(l10n.pick(
      u"كل حصة بتتسجل للمجموعة بتتحسب لكل الطلاب اللي في الكشف، حاضر أو غايب. عشان كده طلاب المجموعة الواحدة "
      u"بيبقى عندهم نفس العدد.",
      u"Every lesson recorded for the group counts for every student on its roll, present or absent, so students "
      u"in the same group share the same count."));
  // Every label that refresh() fills belongs in this list; one left out would keep its old
  // alignment after a change of direction.
  for (QLabel* label : {title_, targetLabel_, target_, priceLabel_, price_, timingLabel_, timing_, rule_})
    alignSessionCycleLabelToStart(label);
}

// The message label exists only when a message was passed. An empty string still counts as a
// message and makes an empty label, while nullopt leaves the title alone.
GroupCycleMessageCard::GroupCycleMessageCard(QString title, std::optional<QString> message, QWidget* parent)
    : AppCard(nullptr, QMargins(16, 16, 16, 16), {}, parent) {
  setObjectName(QStringLiteral("group-cycle-message-card"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  title_ = groupCycleLabel(content, false, true);
  title_->setText(title);
  alignSessionCycleLabelToStart(title_);
  column->addWidget(title_);
  if (message) {
    message_ = groupCycleLabel(content, true);
    QFont f = message_->font();
    // Nine tenths of the label's own size, so a 10 point font becomes 9 points and keeps its
    // relation to the base font.
    f.setPointSizeF(f.pointSizeF() * 0.9);
    message_->setFont(f);
    message_->setText(*message);
    alignSessionCycleLabelToStart(message_);
    column->addWidget(message_);
  }
  setChild(content);
}

QString GroupCycleMessageCard::title() const { return title_->text(); }

std::optional<QString> GroupCycleMessageCard::message() const {
  // No label means no message was given, which keeps this apart from a message with empty text.
  if (!message_) return std::nullopt;
  return message_->text();
}

GroupNoCyclesCard::GroupNoCyclesCard(StudentGroup group, bool isActivating, std::function<void()> onActivate,
                                     QWidget* parent)
    : QWidget(parent) {
  // The parent is optional; without one the widget itself serves for the language lookup.
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  // Collection before the cycle needs a deliberate start, so this branch adds the button. The
  // other branch only explains that attendance starts the cycle; there activate_ stays null and
  // onActivate is never used.
  if (group.sessionCycleCollectionTiming == SessionCycleCollectionTiming::before) {
    message_ = new GroupCycleMessageCard(l10n.pick(u"لم يتم تفعيل الدورة بعد", u"The cycle has not been activated yet"),
                                         std::nullopt, this);
    column->addWidget(message_);
    activate_ = new AppButton(l10n.pick(u"تفعيل نظام الدورة", u"Activate cycle plan"), AppButtonVariant::primary,
                              AppButtonSize::md, this);
    activate_->setObjectName(QStringLiteral("session-cycle-activate-group"));
    activate_->setFullWidth(true);
    activate_->setLoading(isActivating);
    // While an activation runs the button has no handler, so a second tap cannot start another
    // one. This widget has no setter for that state: the owner builds a new one once the
    // activation has ended.
    if (!isActivating) activate_->setOnPressed(std::move(onActivate));
    column->addWidget(activate_);
  } else {
    message_ = new GroupCycleMessageCard(l10n.pick(u"لم تبدأ دورة الحصص بعد", u"The session cycle has not started yet"),
                                         l10n.pick(u"ستبدأ تلقائياً عند تسجيل أول حضور.",
                                                   u"It will start automatically when the first attendance is recorded."),
                                         this);
    column->addWidget(message_);
  }
}

// The tap handler goes to the card base, so the card as a whole reacts and not just the arrow. The
// row never changes its own expanded state; the owner records the tap and builds a new row.
GroupCycleCompactRow::GroupCycleCompactRow(SessionCycleSummary summary, QString studentName, bool isExpanded,
                                           std::function<void()> onTap, QWidget* parent)
    : AppCard(nullptr, QMargins(14, 12, 14, 12), std::move(onTap), parent),
      summary_(std::move(summary)),
      studentName_(std::move(studentName)),
      expanded_(isExpanded) {
  // Read from summary_, as the parameter has already been moved from. The id makes the object
  // names of the row, its progress and its amount distinct for each student.
  const QString id = summary_.studentId;
  setObjectName(QStringLiteral("group-cycle-row-") + id);
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);

  auto* main = new QVBoxLayout;
  main->setSpacing(6);
  auto* name = new ElidedLabel(studentName_, content);
  QFont nf = name->font();
  nf.setBold(true);
  name->setFont(nf);
  // Ignores the width the full name would like, so a long name is shortened in the space left over
  // instead of pushing the badge and the amount out.
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  alignSessionCycleLabelToStart(name);
  main->addWidget(name);
  auto* progressLine = new QHBoxLayout;
  progressLine->setSpacing(8);
  // Written once and not touched by refresh(), as it holds only digits and a slash.
  auto* progress = new QLabel(progressText(), content);
  progress->setObjectName(QStringLiteral("group-cycle-row-progress-") + id);
  groupCycleMute(progress);
  progressLine->addWidget(progress);
  progressLine->addWidget(new SessionCycleProgressBar(summary_, 6, content), 1);
  main->addLayout(progressLine);
  // The stretch gives the name and the progress all the spare width; the amount column and the
  // arrow take just what they need.
  row->addLayout(main, 1);

  auto* end = new QVBoxLayout;
  end->setSpacing(4);
  end->addWidget(new CycleStatusBadge(summary_, content), 0, Qt::AlignTrailing);
  amount_ = new QLabel(content);
  amount_->setObjectName(QStringLiteral("group-cycle-row-amount-") + id);
  QFont af = amount_->font();
  af.setBold(true);
  amount_->setFont(af);
  end->addWidget(amount_, 0, Qt::AlignTrailing);
  row->addLayout(end);

  icon_ = new QLabel(content);
  groupCycleMute(icon_);
  // Fixed for the life of the row, like expanded_, and pointing the same way as arrow() reports.
  icon_->setText(expanded_ ? QStringLiteral("▲") : QStringLiteral("▼"));
  row->addWidget(icon_);
  setChild(content);
  // Comes last because it writes into amount_ and builds the accessible name from it.
  refresh();
}

QString GroupCycleCompactRow::progressText() const {
  // The numbers are shown as stored, without a cap: 3 units of 8 read "3 / 8", and 9 of 8 would
  // read "9 / 8".
  return QString::number(summary_.consumedUnits) + QStringLiteral(" / ") + QString::number(summary_.unitCount);
}

QString GroupCycleCompactRow::amountText() const { return amount_->text(); }

void GroupCycleCompactRow::changeEvent(QEvent* event) {
  AppCard::changeEvent(event);
  // Only the amount and the accessible name are written again here; the name, the progress and the
  // arrow do not depend on the language.
  if (event->type() == QEvent::LanguageChange) refresh();
}

void GroupCycleCompactRow::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // A due cycle shows what is outstanding, any other one what remains. With 300 outstanding and
  // 500 remaining, a due cycle shows 300 and one that is not due shows 500.
  const qint64 amount = summary_.lifecycle == BillingObligationLifecycle::due ? summary_.outstandingAmount
                                                                              : summary_.remainingAmount;
  // Zero and negative amounts both read as nothing due, so a due cycle with 0 outstanding says so
  // even if 500 remains. This text must be set before the accessible name below, which reads it
  // back.
  amount_->setText(amount < 1 ? l10n.pick(u"لا يوجد مستحق الآن", u"Nothing due now")
                              : CurrencyFormatter::format(amount, summary_.currency, l10n.localeName()));
  // The row opens the student's cycle: a reader names it by the student and what is due.
  setAccessibleName(studentName_ + QStringLiteral(", ") + amount_->text());
}

// Has no tap handler, as there is no cycle to open. The name and the subtitle are written once; a
// changed plan or language needs a new card.
StudentNoCycleCard::StudentNoCycleCard(QString studentName, bool awaitingActivation, QWidget* parent)
    : AppCard(nullptr, QMargins(16, 12, 16, 12), {}, parent) {
  setObjectName(QStringLiteral("student-no-cycle-card"));
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  name_ = groupCycleLabel(content, false, true);
  name_->setText(studentName);
  subtitle_ = groupCycleLabel(content, true);
  // The flag decides only the wording: true says the plan still has to be activated, false that
  // the cycle has not started. The billing card passes true when the group collects before the
  // cycle.
  subtitle_->setText(awaitingActivation
                         ? l10n.pick(u"لم يتم تفعيل الدورة بعد", u"The cycle has not been activated yet")
                         : l10n.pick(u"لم تبدأ دورة الحصص بعد", u"The session cycle has not started yet"));
  alignSessionCycleLabelToStart(name_);
  alignSessionCycleLabelToStart(subtitle_);
  column->addWidget(name_);
  column->addWidget(subtitle_);
  setChild(content);
}

// Like the subtitle below, read back from the label, so no second copy of the text can differ from
// what is shown.
QString StudentNoCycleCard::studentName() const { return name_->text(); }
QString StudentNoCycleCard::subtitle() const { return subtitle_->text(); }

}  // namespace quorvi
