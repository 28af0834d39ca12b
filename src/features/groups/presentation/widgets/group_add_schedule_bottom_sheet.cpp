/*
 * Builds a form for one weekly slot of a group and runs its save through functions supplied by the
 * host. The selected day, time and duration live in members that the controls write to, while the
 * price is read from its field at save time. saveSchedule() validates, looks for clashes and then
 * either stores at once or waits for the user's answer, with the form locked by setSaving()
 * meanwhile. Host functions and callbacks may outlive or destroy the sheet, so the save and
 * time-picker callbacks hold a QPointer and test it before touching members. retranslate() fills
 * in all visible texts from the current state, so it can be run again at any time after
 * construction.
 */
#include "features/groups/presentation/widgets/group_add_schedule_bottom_sheet.h"

#include "core/database/utils/unique_constraint.h"
#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/currency_formatter.h"
#include "core/utils/text_side.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/groups/presentation/create_group_texts.h"
#include "features/groups/presentation/widgets/create_group/create_group_settings_styles.h"
#include "l10n/app_localizations.h"
#include "core/widgets/forms/whole_amount_field.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <exception>

namespace quorvi {

namespace texts = create_group_texts;

namespace {

// These two go to the snack bar directly and not through AppLocalizations, so they are Arabic in
// every app language.
constexpr const char16_t* kAddScheduleFailedPrefix = u"حدث خطأ أثناء إضافة الموعد: ";
constexpr const char16_t* kAddScheduleBadPrice = u"أدخل سعر حصة صحيح: رقم صحيح من 0 أو أكثر";

// Falls back to the app's current language when the code has no translation, so callers get usable
// texts for any code.
const AppLocalizations& addScheduleTextsIn(QStringView languageCode) {
  const AppLocalizationsLookup lookup = lookupAppLocalizations(QLocale(languageCode.toString()));
  return lookup ? **lookup : AppLocalizations::current();
}

// The tappable time of the sheet: the time and a clock.
class AddScheduleTimeField final : public CreateGroupFieldButton {
public:
  explicit AddScheduleTimeField(QWidget* parent) : CreateGroupFieldButton(parent) {
    setObjectName(QStringLiteral("group-add-schedule-time"));
    setMinimumHeight(48);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::current();
    const AppColorScheme& s = theme.scheme;
    QPainter p(this);
    paintCreateGroupFieldBox(p, *this, 12);
    const QColor fg = isEnabled() ? s.onSurface : AppColorScheme::withOpacity(s.onSurface, 0.38);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF icon = rtl ? QRectF(12, (height() - 20) / 2.0, 20, 20) : QRectF(width() - 32, (height() - 20) / 2.0, 20, 20);
    HugeIconPainter::paint(p, icon, HugeIcons::clock01, isEnabled() ? s.primary : fg);
    p.setPen(fg);
    p.setFont(theme.textTheme.bodyLarge.font());
    // The text keeps 12 px clear of the icon on either side. In a field 200 wide it spans 14 to
    // 156 with the icon at 168, and the shift of 30 makes that 44 to 186 in right-to-left, where
    // the icon ends at 32.
    p.drawText(QRectF(rect()).adjusted(14, 0, -44, 0).translated(rtl ? 30 : 0, 0),
               Qt::AlignVCenter | startSide(rtl), text());
  }
};

QLabel* addScheduleLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

GroupAddScheduleBottomSheet::GroupAddScheduleBottomSheet(StudentGroup group, std::function<void()> onAdded,
                                                         Dependencies deps, QWidget* parent)
    : QWidget(parent), group_(std::move(group)), onAdded_(std::move(onAdded)), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("GroupAddScheduleBottomSheet"));
  // The hooks given a default here are called without a check later on. The others may stay empty,
  // so each of them is tested before its call and its step is skipped when missing.
  deps_.pickers = deps_.pickers.orDefaults();
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  if (!deps_.teacherId) deps_.teacherId = [] { return QStringLiteral("1"); };
  if (!deps_.close) deps_.close = [](QWidget* sheet) { AppBottomSheet::closeEnclosing(sheet); };
  if (!deps_.log) deps_.log = [](const QString& line) { qDebug().noquote() << line; };

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 12, 20, 20);
  column->setSpacing(10);
  auto* handle = new QWidget(this);
  handle->setObjectName(QStringLiteral("GroupAddScheduleHandle"));
  handle->setFixedSize(40, 5);
  column->addWidget(handle, 0, Qt::AlignHCenter);
  column->addSpacing(6);
  title_ = addScheduleLabel(this);
  column->addWidget(title_);
  column->addSpacing(4);

  dayLabel_ = addScheduleLabel(this);
  column->addWidget(dayLabel_);
  day_ = new QComboBox(this);
  day_->setObjectName(QStringLiteral("group-add-schedule-day"));
  // The item's index is the day number itself, 0 for Sunday to 6 for Saturday. The names are left
  // empty until retranslate() fills them in.
  for (int i = 0; i < 7; ++i) day_->addItem(QString(), i);
  // activated fires only for a choice by the user, not for setCurrentIndex. Code that changes the
  // day must therefore write selectedDay_ as well, as setSelectedDay() does.
  connect(day_, &QComboBox::activated, this, [this](int index) { selectedDay_ = index; });
  column->addWidget(day_);

  timeLabel_ = addScheduleLabel(this);
  column->addWidget(timeLabel_);
  time_ = new AddScheduleTimeField(this);
  connect(static_cast<QAbstractButton*>(time_), &QAbstractButton::clicked, this, [this] { pickTime(); });
  column->addWidget(time_);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(8);
  durationLabel_ = addScheduleLabel(this);
  priceLabel_ = addScheduleLabel(this);
  duration_ = new QComboBox(this);
  duration_->setObjectName(QStringLiteral("group-add-schedule-duration"));
  for (int minutes : kDurations) duration_->addItem(QString(), minutes);
  // Index 2 of kDurations is 60, which matches the initial durationMinutes_. Reordering the list
  // or changing that default means changing this too, since no signal brings them into line.
  duration_->setCurrentIndex(2);
  connect(duration_, &QComboBox::activated, this, [this](int index) {
    durationMinutes_ = duration_->itemData(index).toInt();
  });
  price_ = new QLineEdit(this);
  price_->setObjectName(QStringLiteral("group-add-schedule-price"));
  WholeAmountField::attach(price_);
  // The labels name their fields for a screen reader.
  durationLabel_->setBuddy(duration_);
  priceLabel_->setBuddy(price_);
  grid->addWidget(durationLabel_, 0, 0, Qt::AlignBottom);
  grid->addWidget(priceLabel_, 0, 1, Qt::AlignBottom);
  grid->addWidget(duration_, 1, 0);
  grid->addWidget(price_, 1, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  column->addLayout(grid);
  column->addSpacing(8);

  add_ = new AppButton(QString(), AppButtonVariant::primary, AppButtonSize::lg, this);
  add_->setObjectName(QStringLiteral("group-add-schedule-save"));
  add_->setFullWidth(true);
  QPointer<GroupAddScheduleBottomSheet> self(this);
  add_->setOnPressed([self] {
    if (self) self->saveSchedule();
  });
  column->addWidget(add_);
  // Needs every control above to exist, so it stays last.
  retranslate();
}

GroupAddScheduleBottomSheet::~GroupAddScheduleBottomSheet() = default;

GroupAddScheduleBottomSheet* GroupAddScheduleBottomSheet::show(QWidget* context, StudentGroup group,
                                                               std::function<void()> onAdded, Dependencies deps) {
  auto* sheet = new GroupAddScheduleBottomSheet(std::move(group), std::move(onAdded), std::move(deps));
  AppBottomSheet::Options options;
  options.maxHeightFactor = 1.0;
  options.maxWidth = 640;
  // The sheet paints its own card with round top corners, so the host's background must not show
  // behind them.
  options.transparentBackground = true;
  AppBottomSheet::show(context, sheet, options);
  return sheet;
}

QStringList GroupAddScheduleBottomSheet::getDays(QStringView languageCode) {
  const AppLocalizations& l10n = addScheduleTextsIn(languageCode);
  QStringList days;
  // The offered days run Saturday first; Sunday is the second.
  for (int i = 1; i <= 7; ++i) days << l10n.text(texts::offeredDays[i % 7]);
  return days;
}

// The limit of 15 digits keeps toLongLong() well within 64 bits, so it cannot overflow. "250"
// gives 250 and blanks give 0, while "12.5", "-5" and digits other than 0-9 give none.
std::optional<qint64> GroupAddScheduleBottomSheet::parsePrice(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return 0;
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
  if (!digits.match(trimmed).hasMatch()) return std::nullopt;
  return trimmed.toLongLong();
}

// Pads both parts to two digits, so 9:05 becomes "09:05". The digits are not localized, because
// this text is passed to the conflict checks and stored.
QString GroupAddScheduleBottomSheet::startTimeText(const QTime& time) {
  return QStringLiteral("%1:%2").arg(time.hour(), 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'));
}

void GroupAddScheduleBottomSheet::setSelectedDay(int day) {
  selectedDay_ = day;
  day_->setCurrentIndex(day);
}

void GroupAddScheduleBottomSheet::setDurationMinutes(int minutes) {
  durationMinutes_ = minutes;
  // A length outside kDurations is still kept in durationMinutes_ and used by the save, but
  // findData() returns -1 for it and the box shows no choice.
  duration_->setCurrentIndex(duration_->findData(minutes));
}

// The member is a plain QWidget pointer, so the cast relies on the constructor having put a button
// there.
QString GroupAddScheduleBottomSheet::timeText() const { return static_cast<QAbstractButton*>(time_)->text(); }
QString GroupAddScheduleBottomSheet::priceLabel() const { return priceLabel_->text(); }

// Runs at the end of construction, on a language or palette change and after a time is picked. It
// only reads the selected values, so the user's choices survive it.
void GroupAddScheduleBottomSheet::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppTheme& theme = AppTheme::current();
  const QString lang = l10n.localeName();
  title_->setText(l10n.text(texts::sheetTitle));
  title_->setFont(theme.textTheme.titleLarge.withWeight(QFont::Bold).font());
  dayLabel_->setText(l10n.text(texts::sheetDay));
  timeLabel_->setText(l10n.text(texts::sheetTime));
  durationLabel_->setText(l10n.text(texts::sheetDuration));
  // The price is in the group's own currency.
  const QString currency = group_.currency.trimmed().isEmpty() ? QStringLiteral("EGP") : group_.currency.trimmed();
  priceLabel_->setText(
      l10n.text(texts::sheetPriceLabel).replace(QStringLiteral("{currency}"), CurrencyFormatter::label(currency, lang)));
  for (QLabel* label : {dayLabel_, timeLabel_, durationLabel_, priceLabel_}) restyleCreateGroupSmallLabel(*label);
  ThemeApplier::followColor(title_, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurface); });
  const QStringList days = getDays(lang);
  // The list starts on Sunday, so entry i is the name of day i.
  for (int i = 0; i < 7; ++i) day_->setItemText(i, days.at(i));
  day_->setCurrentIndex(selectedDay_);
  for (int i = 0; i < duration_->count(); ++i) {
    // Only the shown text is localized. The minutes stay in the item data, which is what the
    // selection reads.
    duration_->setItemText(
        i, ArabicNumerals::localize(QString::number(duration_->itemData(i).toInt()), lang) + l10n.text(texts::sheetMinutes));
  }
  // The formatter takes a date and time together; today's date only carries the selected time.
  static_cast<QAbstractButton*>(time_)->setText(
      AppDateFormatter::time(lang, QDateTime(deps_.clock().date(), selectedTime_)));
  time_->setAccessibleName(timeLabel_->text() + QStringLiteral(": ") + timeText());
  CreateGroupSettingsStyles::apply(*price_, CreateGroupSettingsStyles::inputDecoration(
                                                theme, l10n.text(texts::sheetPriceHint)));
  add_->setLabel(l10n.text(texts::sheetAdd));
  // The button's loading state follows saving_, so a language change during a save does not make
  // it look idle.
  add_->setLoading(saving_);
}

void GroupAddScheduleBottomSheet::pickTime() {
  // During a save the time has already been copied for the checks, so a new choice would show a
  // time that is not the one being stored.
  if (saving_) return;
  QPointer<GroupAddScheduleBottomSheet> self(this);
  deps_.pickers.pickTime(this, selectedTime_, timeLabel_->text(), [self](std::optional<QTime> time) {
    if (!self || !time) return;
    // Rebuilt from hour and minute to drop seconds, in line with the "HH:mm" text that is stored.
    self->selectedTime_ = QTime(time->hour(), time->minute());
    self->retranslate();
  });
}

// Changes the flag, the fields and the button together. The flag is what saveSchedule() and
// pickTime() test, so it should not be set on its own.
void GroupAddScheduleBottomSheet::setSaving(bool saving) {
  saving_ = saving;
  for (QWidget* control : {static_cast<QWidget*>(day_), time_, static_cast<QWidget*>(duration_),
                           static_cast<QWidget*>(price_)}) {
    control->setEnabled(!saving);
  }
  add_->setLoading(saving);
}

void GroupAddScheduleBottomSheet::notify(const QString& message) { AppSnackBar::showInfo(this, message); }

void GroupAddScheduleBottomSheet::saveSchedule() {
  if (saving_) return;
  // Locks the form before the first check. While the sheet lives, each way out has to unlock it
  // again, or it stays disabled and refuses further saves.
  setSaving(true);
  QPointer<GroupAddScheduleBottomSheet> self(this);
  try {
    const std::optional<qint64> price = parsePrice(price_->text());
    if (!price) {
      notify(QString::fromUtf16(kAddScheduleBadPrice));
      setSaving(false);
      return;
    }
    // The values are copied once here, so the checks and the later insert work on the same slot
    // even if the answer to a conflict comes much later.
    const QString start = startTimeText(selectedTime_);
    const QString teacher = deps_.teacherId();
    // Uses the same fallback as the price label, so the stored currency is the one the user saw.
    const QString currency = group_.currency.trimmed().isEmpty() ? QStringLiteral("EGP") : group_.currency.trimmed();
    const int day = selectedDay_;
    const int minutes = durationMinutes_;

    // The group's own clash comes first because it is a plain refusal; a clash with the teacher's
    // other lessons can still be accepted by the user.
    if (deps_.hasDuplicateForOwner && deps_.hasDuplicateForOwner(day, minutes, group_.id, start)) {
      if (!self) return;
      notify(QString::fromUtf16(kOwnSlotMessage));
      setSaving(false);
      return;
    }
    const bool teacherWide = deps_.hasConflict && deps_.hasConflict(day, minutes, start, teacher);
    const QDateTime now = deps_.clock();
    // Starting from the first of the month gives the last day of the next one: on 10 March this is
    // 1 March, plus two months 1 May, less a day 30 April, up to 23:59:59.
    const QDate first(now.date().year(), now.date().month(), 1);
    const QDateTime windowEnd(first.addMonths(2).addDays(-1), QTime(23, 59, 59));
    RecurringConflictCheckResult result;
    if (deps_.checkConflicts) result = deps_.checkConflicts(now, {WeeklyScheduleSlot{day, start, minutes}}, windowEnd, teacher);
    // Only fills in when the window check found nothing, so the real conflicts it reports are not
    // replaced.
    if (teacherWide && !result.hasConflicts()) {
      // The teacher-wide check saw an overlap the window has no occurrence
      // of (a schedule that has ended): report its next such weekday.
      const int today = now.date().dayOfWeek() % 7;
      // Qt counts Monday as 1 and Sunday as 7, so the remainder by 7 makes Sunday 0 like the day
      // box. From a Wednesday (3) to Monday (1) this is (1 - 3 + 7) % 7 = 5 days ahead; the same
      // weekday gives 0, meaning today.
      const QDate date = now.date().addDays((day - today + 7) % 7);
      SessionConflict conflict;
      conflict.startsAt = QDateTime(date, selectedTime_);
      conflict.endsAt = conflict.startsAt.addSecs(qint64(minutes) * 60);
      conflict.source = SessionConflictSource::recurring;
      conflict.overlapKind = QString::fromLatin1(SessionConflict::kRecurringScheduleOverlap);
      result = RecurringConflictCheckResult{1, 1, {conflict}};
    }

    // Holds copies and no reference to locals, because it may run from the conflict answer after
    // saveSchedule() has returned. For the same reason it has its own try: the outer one no longer
    // covers it then.
    auto store = [self, day, start, minutes, price = *price, currency, teacher, now] {
      if (!self) return;
      try {
        auto row = RecurringSchedulesCompanion::insert(teacher, day, start, now);
        row.durationMinutes = qint64(minutes);
        row.groupId = std::optional(self->group_.id);
        row.subjectId = self->group_.subjectId;
        row.sessionPrice = price;
        row.currency = currency;
        row.isActive = true;
        row.createdAt = now;
        row.updatedAt = now;
        // The insert comes first, since the two calls after it take no arguments and are not
        // handed the new row.
        if (self->deps_.insertSchedule) self->deps_.insertSchedule(std::move(row));
        if (self->deps_.generateSessionsForMonth) self->deps_.generateSessionsForMonth();
        if (self->deps_.reloadWeeklySchedule) self->deps_.reloadWeeklySchedule();
        if (self->onAdded_) self->onAdded_();
        // The opener's callback may have destroyed the sheet, so the pointer is tested again
        // before the form is unlocked and closed.
        if (!self) return;
        self->setSaving(false);
        self->deps_.close(self);
      } catch (const std::exception& error) {
        if (!self) return;
        self->deps_.log(QStringLiteral("❌ Error saving group schedule: ") + QString::fromUtf8(error.what()));
        // A uniqueness error from the database gets the same message as the earlier own-slot
        // check, and other errors show their own text.
        self->notify(isUniqueConstraintViolation(error)
                         ? QString::fromUtf16(kOwnSlotMessage)
                         : QString::fromUtf16(kAddScheduleFailedPrefix) + QString::fromUtf8(error.what()));
        self->setSaving(false);
      }
    };

    if (result.hasConflicts()) {
      // With no way to ask, a conflicting slot is not stored and the form is unlocked again.
      if (!deps_.askConflicts) {
        setSaving(false);
        return;
      }
      // The form stays locked until the answer arrives, so the hook has to call it for a refusal
      // too. A no keeps the sheet open with its values, ready for another try.
      deps_.askConflicts(this, result, [self, store](bool yes) {
        if (!self) return;
        if (!yes) {
          self->setSaving(false);
          return;
        }
        store();
      });
      return;
    }
    store();
  } catch (const std::exception& error) {
    // Catches what the checks throw before anything is stored. Errors of the insert are handled
    // inside store.
    if (!self) return;
    deps_.log(QStringLiteral("❌ Error saving group schedule: ") + QString::fromUtf8(error.what()));
    notify(isUniqueConstraintViolation(error) ? QString::fromUtf16(kOwnSlotMessage)
                                              : QString::fromUtf16(kAddScheduleFailedPrefix) +
                                                    QString::fromUtf8(error.what()));
    setSaving(false);
  }
}

void GroupAddScheduleBottomSheet::changeEvent(QEvent* event) {
  // Fonts, small labels and the price field's style are taken from the theme in retranslate(), so
  // a palette change needs it as much as a new language.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
  QWidget::changeEvent(event);
}

void GroupAddScheduleBottomSheet::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  // Only the top corners are round: the box runs past the bottom edge.
  paintCreateGroupBox(p, QRectF(rect()).adjusted(0, 0, 0, 24), 24, QuorviSurfaces::card(s));
  // The handle is an empty widget that only reserves its place in the layout; the bar is painted
  // here at its position. A radius of 2.5 on a height of 5 gives fully round ends.
  if (QWidget* handle = findChild<QWidget*>(QStringLiteral("GroupAddScheduleHandle"))) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF7D889D));
    p.drawRoundedRect(QRectF(handle->geometry()), 2.5, 2.5);
  }
}

}  // namespace quorvi
