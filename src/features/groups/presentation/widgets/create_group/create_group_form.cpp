/*
 * Builds the page that creates or edits a student group and carries its input to the save. Typed
 * text and choices go from the sections to the CreateGroupCubit, whose change notice runs
 * refresh(), which pushes the new state back into the summary card, the step marks, the sections
 * and the save bar. Saving validates the state, builds weekly slots, may check them for conflicts
 * and ask the user, and then hands them to the cubit. saving_ spans that whole path and, with the
 * GroupsCubit loading state, keeps a second save from starting. Cards hold texts fixed when they
 * are made, so a language change rebuilds them around the same sections.
 */
#include "features/groups/presentation/widgets/create_group/create_group_form.h"

#include "core/widgets/forms/form_limits.h"
#include "core/theme/app_theme.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/forms/form_kit.h"
#include "features/groups/presentation/bloc/create_group_cubit.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/create_group_texts.h"
#include "features/groups/presentation/widgets/create_group/create_group_actions.h"
#include "features/groups/presentation/widgets/create_group/create_group_basic_info.h"
#include "features/groups/presentation/widgets/create_group/create_group_billing.h"
#include "features/groups/presentation/widgets/create_group/create_group_schedule.h"
#include "features/groups/presentation/widgets/create_group/create_group_start_date_section.h"
#include "features/groups/presentation/widgets/create_group/create_group_whatsapp_section.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

namespace quorvi {

namespace texts = create_group_texts;

namespace {

// Looks texts up in a named language, which need not be the one on screen. When the lookup finds
// nothing for the code, the current localization is used, so callers always get a usable
// reference.
const AppLocalizations& createGroupTextsIn(QStringView languageCode) {
  const AppLocalizationsLookup lookup = lookupAppLocalizations(QLocale(languageCode.toString()));
  return lookup ? **lookup : AppLocalizations::current();
}

// The weekday of the i-th offered day (Saturday first).
int createGroupOfferedWeekday(int index) { return (index + 6) % 7; }

// Reads a whole number with outer spaces ignored: " 150 " gives 150, while "", "abc" and "12.5"
// give nothing. Zero and negative numbers pass, so a caller with a lower bound checks it itself.
std::optional<qint64> createGroupWholeNumber(const QString& text) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The line edits made here hold the typed text; the form wires them to the cubit and lends them to
// the sections, which receive plain pointers.
QLineEdit* createGroupController(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setClearButtonEnabled(false);
  return edit;
}

}  // namespace

// Matches the name against the English and then the Arabic day texts, whatever language is on
// screen, so a stored name still resolves after a language switch. The match is exact. The result
// counts from Sunday as 0: the first offered day, Saturday, gives (0 + 6) % 7 = 6. An unknown name
// gives 1, Monday.
int CreateGroupForm::dayToInt(const QString& dayName) {
  for (QStringView code : {u"en", u"ar"}) {
    const AppLocalizations& l10n = createGroupTextsIn(code);
    for (int i = 0; i < 7; ++i) {
      if (l10n.text(texts::offeredDays[i]) == dayName) return createGroupOfferedWeekday(i);
    }
  }
  return 1;
}

// The inverse of dayToInt's numbering: 6 becomes offered index (6 + 1) % 7 = 0, Saturday, and 0
// becomes index 1. A weekday outside 0 to 6 is treated as 1, matching dayToInt's fallback and
// keeping the array index in range.
QString CreateGroupForm::dayName(QStringView languageCode, int weekday) {
  if (weekday < 0 || weekday > 6) weekday = 1;
  const AppLocalizations& l10n = createGroupTextsIn(languageCode);
  return l10n.text(texts::offeredDays[(weekday + 1) % 7]);
}

// Gives nothing unless the price is a whole number of at least 1, and refresh() relies on that
// both to leave out the price pill and to mark step 3 as not done. A "specific_sessions" price
// stands alone; "monthly" adds the per-month text, and other types add the per-session one.
std::optional<QString> CreateGroupForm::priceSummary(QStringView languageCode, const CreateGroupFormState& state) {
  const std::optional<qint64> price = createGroupWholeNumber(state.price);
  if (!price || *price < 1) return std::nullopt;
  const QString amount = CurrencyFormatter::formatWhole(*price, state.currency, languageCode);
  if (state.paymentType == u"specific_sessions") return amount;
  const AppLocalizations& l10n = createGroupTextsIn(languageCode);
  return amount + u' ' + l10n.text(state.paymentType == u"monthly" ? texts::perMonth : texts::perSession);
}

// A type that is none of the three tested here gets the center label, so the pill in the summary
// card is never left out.
QString CreateGroupForm::groupTypeLabel(QStringView languageCode, const QString& groupType) {
  const AppLocalizations& l10n = createGroupTextsIn(languageCode);
  if (groupType == u"online") return l10n.text(texts::typeOnline);
  if (groupType == u"private_group") return l10n.text(texts::typePrivateGroup);
  if (groupType == u"private_student") return l10n.text(texts::typePrivateStudent);
  return l10n.text(texts::typeCenter);
}

// The window opens at the later of now and the start day's midnight, and closes at the last second
// of the month after the one it opens in. With a start date of 10 March still ahead, it runs from
// 10 March 00:00 to 30 April 23:59:59. A start date of today, in the past or invalid opens it at
// now.
std::pair<QDateTime, QDateTime> CreateGroupForm::conflictWindow(const QDate& startDate, const QDateTime& now) {
  const QDateTime start = startDate.isValid() && startDate.startOfDay() > now ? startDate.startOfDay() : now;
  // Counting from the first of the month keeps short months from shifting the end: 1 March plus
  // two months is 1 May, and one day less is 30 April.
  const QDate first(start.date().year(), start.date().month(), 1);
  const QDate last = first.addMonths(2).addDays(-1);
  return {start, QDateTime(last, QTime(23, 59, 59))};
}

CreateGroupForm::CreateGroupForm(GroupsCubit& groups, CreateGroupCubit& cubit, std::optional<StudentGroup> group,
                                 CreateGroupServices services, std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent),
      groups_(groups),
      cubit_(cubit),
      group_(std::move(group)),
      services_(std::move(services)),
      onCancel_(std::move(onCancel)) {
  setObjectName(QStringLiteral("CreateGroupForm"));
  // saveGroup() calls the clock without testing it, and the schedule and start date sections
  // receive it too, so a default has to be in place before they are built.
  if (!services_.clock) services_.clock = [] { return QDateTime::currentDateTime(); };
  services_.pickers = services_.pickers.orDefaults();

  name_ = createGroupController(this);
  price_ = createGroupController(this);
  form_limits::limitName(name_);
  form_limits::limitPrice(price_);
  cycle_ = createGroupController(this);
  firstAmount_ = createGroupController(this);
  link_ = createGroupController(this);
  const CreateGroupFormState& s = cubit_.state();
  // The fields are filled before textChanged is connected, because setText emits that signal and
  // the starting values would otherwise go back to the cubit as edits.
  name_->setText(s.name);
  price_->setText(s.price);
  cycle_->setText(s.sessionsPerBillingCycle);
  firstAmount_->setText(s.customFirstMonthAmount);
  link_->setText(s.whatsappLink);
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& t) { cubit_.updateName(t); });
  connect(price_, &QLineEdit::textChanged, this, [this](const QString& t) { cubit_.updatePrice(t); });
  connect(cycle_, &QLineEdit::textChanged, this, [this](const QString& t) { cubit_.updateSessionsPerBillingCycle(t); });
  connect(firstAmount_, &QLineEdit::textChanged, this,
          [this](const QString& t) { cubit_.updateCustomFirstMonthAmount(t); });
  connect(link_, &QLineEdit::textChanged, this, [this](const QString& t) { cubit_.updateWhatsappLink(t); });

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("CreateGroupScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* page = new QWidget;
  auto* centring = new QHBoxLayout(page);
  centring->setContentsMargins(16, 8, 16, 24);
  auto* content = new QWidget(page);
  // The content grows with the window up to 760 pixels, and the stretches on both sides share
  // whatever width is left.
  content->setMaximumWidth(760);
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(16);
  centring->addStretch(0);
  centring->addWidget(content, 1);
  centring->addStretch(0);
  scroll_->setWidget(page);
  // QScrollArea::setWidget turns on the background fill of the widget it takes, so switching it
  // off works only after that call.
  page->setAutoFillBackground(false);
  scroll_->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll_, 1);

  const bool editing = group_.has_value();
  // The callbacks below are kept by other objects and can run at a time when the form is gone.
  // QPointer then reads as null and the call does nothing.
  QPointer<CreateGroupForm> self(this);
  actions_ = new CreateGroupActions(
      editing,
      [self] {
        if (self) self->saveGroup();
      },
      [self] {
        if (self && self->onCancel_) self->onCancel_();
      });
  // The bar sits in the outer layout below the scroll area, so it stays in view while the steps
  // scroll.
  saveBar_ = new FormSaveBar(actions_, QString(), this);
  outer->addWidget(saveBar_);

  // The sections, built once; the step cards around them follow the language.
  const CreateGroupFormState& st = cubit_.state();
  // The sections for the four steps are made without a parent; buildSteps() puts each of them into
  // a card.
  basicInfo_ = new CreateGroupBasicInfo(
      name_, st.selectedGrade, [self](const QString& grade) { if (self) self->cubit_.updateGrade(grade); },
      st.groupType, [self](const std::optional<QString>& type) {
        // An empty choice is dropped, so the cubit keeps its last group type.
        if (self && type) self->cubit_.updateGroupType(*type);
      });
  scheduleStep_ = new QWidget;
  auto* scheduleColumn = new QVBoxLayout(scheduleStep_);
  scheduleColumn->setContentsMargins(0, 0, 0, 0);
  scheduleColumn->setSpacing(20);
  CreateGroupSchedule::Actions scheduleActions;
  scheduleActions.toggleDay = [self](const QString& day, bool on) {
    if (self) self->cubit_.toggleDay(day, on);
  };
  scheduleActions.updateStartTime = [self](const QString& day, const QTime& time) {
    if (self) self->cubit_.updateStartTime(day, time);
  };
  scheduleActions.updateDuration = [self](int minutes) {
    if (self) self->cubit_.updateDuration(minutes);
  };
  schedule_ = new CreateGroupSchedule(scheduleActions, services_.pickers, dayToInt, services_.clock, scheduleStep_);
  scheduleColumn->addWidget(schedule_);
  CreateGroupStartDateSection::Actions dateActions;
  dateActions.updateGroupStartDatePreset = [self](GroupStartDatePreset preset) {
    if (self) self->cubit_.updateGroupStartDatePreset(preset);
  };
  dateActions.updateCustomGroupStartDate = [self](const QDate& date) {
    if (self) self->cubit_.updateCustomGroupStartDate(date);
  };
  startDate_ = new CreateGroupStartDateSection(st.groupStartDate, st.groupStartDatePreset, dateActions,
                                               services_.pickers, services_.clock, scheduleStep_);
  scheduleColumn->addWidget(startDate_);
  CreateGroupBilling::Actions billingActions;
  billingActions.updatePaymentType = [self](const QString& v) {
    if (self) self->cubit_.updatePaymentType(v);
  };
  billingActions.updateSessionCycleCollectionTiming = [self](SessionCycleCollectionTiming t) {
    if (self) self->cubit_.updateSessionCycleCollectionTiming(t);
  };
  billingActions.updateFirstMonthBillingMode = [self](FirstMonthBillingMode m) {
    if (self) self->cubit_.updateFirstMonthBillingMode(m);
  };
  billingActions.updateAutoRenewSessionCycle = [self](bool on) {
    if (self) self->cubit_.updateAutoRenewSessionCycle(on);
  };
  billingActions.updateCurrency = [self](const QString& c) {
    if (self) self->cubit_.updateCurrency(c);
  };
  // The three line edits go in the order of the Controllers struct: price, cycle size, first month
  // amount. They are all QLineEdit pointers, so a swapped pair would still compile.
  billing_ = new CreateGroupBilling({st.paymentType, st.sessionCycleCollectionTiming, st.firstMonthBillingMode,
                                     st.autoRenewSessionCycle, st.currency, nextCycleNotice()},
                                    billingActions, {price_, cycle_, firstAmount_});
  whatsapp_ = new CreateGroupWhatsappSection(link_);

  // The cards must exist before refresh() runs, since it indexes steps_ directly. The listeners
  // come after them for the same reason, and the closing refresh() makes the first summary card
  // and sets the marks and the hint.
  buildSteps();
  cubit_.listen(this, [this](const CreateGroupFormState&) { refresh(); });
  groups_.listen(this, [this](const GroupsState&) { refreshButtons(); });
  refresh();
}

CreateGroupForm::~CreateGroupForm() = default;

// Runs once from the constructor and again on each language change. It makes four new cards with
// texts in the current language and moves the existing sections into them, so what the user has
// entered or chosen stays.
void CreateGroupForm::buildSteps() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QWidget* children[] = {basicInfo_, scheduleStep_, billing_, whatsapp_};
  const QuorviGlyph glyphs[] = {QuorviGlyph::groups, QuorviGlyph::schedule, QuorviGlyph::wallet,
                                QuorviGlyph::whatsapp};
  const TextId titles[] = {texts::step1Title, texts::step2Title, texts::step3Title, texts::step4Title};
  const TextId subtitles[] = {texts::step1Subtitle, texts::step2Subtitle, texts::step3Subtitle,
                              texts::step4Subtitle};
  std::vector<FormStepCard*> next;
  for (int i = 0; i < 4; ++i) {
    FormStepCard::Config config;
    config.step = i + 1;
    config.glyph = glyphs[i];
    config.title = l10n.text(titles[i]);
    config.subtitle = l10n.text(subtitles[i]);
    if (i == 3) config.tag = l10n.text(texts::optional);
    // The done mark is carried over from the card being replaced; on the first build there is
    // none, and refresh() sets it.
    config.done = !steps_.empty() && steps_[std::size_t(i)]->isDone();
    // The kit's card takes its texts when made: the section moves over to
    // a new card.
    children[i]->setParent(nullptr);
    // By now the section has left its old card, so deleting that card later does not delete the
    // section with it.
    config.child = children[i];
    auto* card = new FormStepCard(config);
    card->setObjectName(QStringLiteral("create-group-step-%1").arg(i + 1));
    next.push_back(card);
  }
  const bool first = steps_.empty();
  for (int i = 0; i < 4; ++i) {
    if (first) {
      column_->addWidget(next[std::size_t(i)]);
    } else {
      // Changing a widget's parent hides it, so a section moved on a language change has to be
      // shown again.
      children[i]->show();
      // replaceWidget finds the old card by pointer, so the summary card at the top does not shift
      // the positions. It returns the old layout item, which the caller owns; deleting that leaves
      // the card itself, which is hidden and then deleted once control is back in the event loop.
      delete column_->replaceWidget(steps_[std::size_t(i)], next[std::size_t(i)]);
      steps_[std::size_t(i)]->hide();
      steps_[std::size_t(i)]->deleteLater();
    }
  }
  // Added only once, since later builds swap cards in place and the stretch stays at the end of
  // the column.
  if (first) column_->addStretch(1);
  steps_ = std::move(next);
}

// True only when editing a group stored with the "specific_sessions" type whose price, cycle size,
// timing or payment type now differs. Price and size are compared as text, so a stored 150 matches
// "150" but not "0150".
bool CreateGroupForm::nextCycleNotice() const {
  if (!group_ || group_->paymentType != u"specific_sessions") return false;
  const CreateGroupFormState& s = cubit_.state();
  const bool priceChanged = s.price != QString::number(group_->sessionPrice);
  const bool cycleChanged =
      !group_->sessionsPerBillingCycle || s.sessionsPerBillingCycle != QString::number(*group_->sessionsPerBillingCycle);
  const bool timingChanged = s.sessionCycleCollectionTiming != group_->sessionCycleCollectionTiming;
  return priceChanged || cycleChanged || timingChanged || s.paymentType != group_->paymentType;
}

// Runs after each cubit change and after a language change. It works from the cubit's state alone,
// so it can be called again at any time.
void CreateGroupForm::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString lang = l10n.localeName();
  const CreateGroupFormState& s = cubit_.state();
  const std::optional<QString> summary = priceSummary(lang, s);
  const int dayCount = int(s.selectedDaySchedules.size());

  // The summary card, made anew when what it shows changed.
  const QString name = s.name.trimmed();
  QStringList pills;
  if (s.selectedGrade && !s.selectedGrade->isEmpty()) pills << *s.selectedGrade;
  pills << groupTypeLabel(lang, s.groupType);
  if (dayCount > 0) pills << l10n.groupFormDaysCount(dayCount);
  if (summary) pills << *summary;
  const QString title = name.isEmpty() ? l10n.text(texts::newGroup) : name;
  const QString subtitle = l10n.text(group_ ? texts::subtitleEdit : texts::subtitleCreate);
  // The key joins all the texts on the card. Typing in a field that does not alter them, such as
  // the link, leaves the present card in place.
  const QStringList key = QStringList{title, subtitle} + pills;
  if (!hero_ || key != heroKey_) {
    FormHeroCard::Config config;
    config.glyph = QuorviGlyph::groups;
    config.title = title;
    config.subtitle = subtitle;
    config.pills = pills;
    auto* hero = new FormHeroCard(config);
    hero->setObjectName(QStringLiteral("CreateGroupHero"));
    if (hero_) {
      delete column_->replaceWidget(hero_, hero);
      hero_->hide();
      hero_->deleteLater();
    } else {
      column_->insertWidget(0, hero);
    }
    hero_ = hero;
    heroKey_ = key;
  }

  // Starting from dayCount > 0 keeps step 2 open when no day is chosen, as the loop alone would
  // pass an empty list. With three days and one lacking a start time, the result is false.
  bool timesSet = dayCount > 0;
  for (const auto& [day, schedule] : s.selectedDaySchedules) timesSet = timesSet && schedule.startTime.has_value();
  steps_[0]->setDone(!name.isEmpty());
  steps_[1]->setDone(timesSet);
  steps_[2]->setDone(summary.has_value());
  steps_[3]->setDone(!s.whatsappLink.trimmed().isEmpty());

  basicInfo_->setValues(s.selectedGrade, s.groupType);
  schedule_->setValues(s.selectedDaySchedules, s.groupDuration, s.isLoadingSchedules);
  startDate_->setValues(s.groupStartDate, s.groupStartDatePreset);
  billing_->setValues({s.paymentType, s.sessionCycleCollectionTiming, s.firstMonthBillingMode,
                       s.autoRenewSessionCycle, s.currency, nextCycleNotice()});

  saveBar_->setHint(saveBarHint());
  refreshButtons();
}

// The duration is always part of the hint, so it is never empty; the day count and the price join
// it only when there is at least one day and a valid price.
QString CreateGroupForm::saveBarHint() const {
  const CreateGroupFormState& s = cubit_.state();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QStringList hint;
  const int dayCount = int(s.selectedDaySchedules.size());
  if (dayCount > 0) hint << l10n.groupFormDaysCount(dayCount);
  // A duration, so its digits follow the language like the amount's.
  hint << ArabicNumerals::localize(QString::number(s.groupDuration), l10n.localeName()) +
              l10n.text(texts::minutesSuffix);
  if (const std::optional<QString> summary = priceSummary(l10n.localeName(), s)) hint << *summary;
  return hint.join(QStringLiteral("  ·  "));
}

// The bar is busy during this form's own save and also while the groups cubit is loading for
// another reason, which is why the form listens to both cubits.
void CreateGroupForm::refreshButtons() {
  actions_->setBusy(saving_ || std::holds_alternative<GroupsLoading>(groups_.state()));
}

// Runs in order: validate, build slots, check conflicts, ask, commit. Once saving_ is set, each
// way out has to reach finishSaving(), directly or through commit(), or the bar stays busy and
// later saves return at once.
void CreateGroupForm::saveGroup() {
  if (saving_ || std::holds_alternative<GroupsLoading>(groups_.state())) return;
  saving_ = true;
  refreshButtons();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  CreateGroupValidationMessages messages;
  messages.nameMissing = l10n.text(texts::nameMissing);
  messages.negativePrice = l10n.text(texts::negativePrice);
  messages.invalidPrice = l10n.text(texts::invalidPrice);
  messages.invalidCycleSize = l10n.text(texts::invalidCycleSize);
  messages.invalidLink = l10n.text(texts::invalidLink);
  const QString lang = l10n.localeName();
  const QString pattern = l10n.text(texts::dayWithoutTime);
  // The day may be named in either language, so it goes through its weekday number to come out in
  // the current one. Language and pattern are captured by value, which leaves the function
  // independent of this call's locals.
  messages.dayWithoutTime = [lang, pattern](const QString& day) {
    return QString(pattern).replace(QStringLiteral("{day}"), dayName(lang, dayToInt(day)));
  };
  if (const std::optional<QString> problem = cubit_.validate(messages)) {
    AppSnackBar::showInfo(this, *problem);
    finishSaving();
    return;
  }
  const std::vector<WeeklyScheduleSlot> slots = cubit_.buildScheduleSlots(dayToInt);
  // With no weekly slots there is nothing to compare, and without a checker no check is possible;
  // both cases save straight away.
  if (slots.empty() || !services_.checkConflicts) {
    commit(slots);
    return;
  }
  const CreateGroupFormState& s = cubit_.state();
  const auto [from, to] = conflictWindow(s.groupStartDate, services_.clock());
  QSet<QString> excluded;
  // When editing, the group's own existing rows are left out of the check, or its unchanged times
  // would clash with themselves.
  if (group_) {
    for (const RecurringScheduleData& row : s.existingSchedules) {
      if (row.groupId && *row.groupId == group_->id) excluded.insert(row.id);
    }
  }
  // A teacher id from the services takes precedence over the one the groups cubit holds.
  const QString teacher = services_.teacherId ? services_.teacherId() : groups_.teacherId();
  RecurringConflictCheckResult result;
  try {
    // The check runs within this call, and a std::exception from it is shown to the user and ends
    // the attempt with nothing saved.
    result = services_.checkConflicts(from, slots, to, teacher, excluded);
  } catch (const std::exception& error) {
    AppSnackBar::showError(this, QString::fromUtf8(error.what()));
    finishSaving();
    return;
  }
  if (!result.hasConflicts()) {
    commit(slots);
    return;
  }
  // If conflicts were found and there is no way to ask about them, the attempt ends without
  // saving.
  if (!services_.askConflicts) {
    finishSaving();
    return;
  }
  QPointer<CreateGroupForm> self(this);
  // The answer may come after this function has returned, so the callback holds its own copy of
  // the slots and a guarded pointer to the form. saving_ stays true while the question is open, so
  // the asker has to call back for a refusal too.
  services_.askConflicts(this, result, [self, slots](bool createAnyway) {
    if (!self) return;
    if (!createAnyway) {
      self->finishSaving();
      return;
    }
    self->commit(slots);
  });
}

// Expects a state that has passed validate(), with slots built from it. The guarded pointer is
// taken before the save because the form may no longer exist when saveValidated returns.
void CreateGroupForm::commit(const std::vector<WeeklyScheduleSlot>& slots) {
  handedOver_ = true;
  QPointer<CreateGroupForm> self(this);
  cubit_.saveValidated(group_, slots);
  // A success may have closed the page already.
  if (self) finishSaving();
}

void CreateGroupForm::finishSaving() {
  saving_ = false;
  refreshButtons();
}

void CreateGroupForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    // New cards come first, so that refresh() sets its marks on them. Clearing the key makes
    // refresh() rebuild the summary card even if its texts happen to be equal.
    buildSteps();
    heroKey_.clear();
    refresh();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
