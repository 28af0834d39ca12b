/*
 * Builds the step where a lesson gets its date, duration and start time. The constructor draws one
 * snapshot of the inputs and there is no setter, so a change becomes visible when the owner builds
 * a new step from updated inputs. Taps go out through callbacks and leave the stored inputs as
 * they are. The day's lessons become busy minute ranges for the time picker, and the date card
 * opens a calendar dialog unless the inputs bring their own picker.
 */
#include "features/sessions/presentation/widgets/add_edit_session/session_date_time_step.h"

#include "core/utils/app_date_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "core/widgets/time_slot_picker/time_slot_picker.h"
#include "features/sessions/presentation/widgets/add_edit_session/add_edit_session_kit.h"
#include "features/sessions/presentation/widgets/add_edit_session/session_details_step.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "l10n/app_localizations.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kDateTimeHeaderIcon{0xe878, MaterialIconStyle::rounded};
inline constexpr MaterialIcon kDateTimeCalendarIcon{0xe935, MaterialIconStyle::rounded};
inline constexpr MaterialIcon kDateTimeEditIcon{0xe3c9, MaterialIconStyle::rounded};
inline constexpr MaterialIcon kDateTimePickIcon{0xe935, MaterialIconStyle::rounded};
// A duration outside this list, such as 75, leaves every chip unselected but is still what the
// time picker is given.
constexpr int kDateTimeDurations[] = {30, 45, 60, 90, 120};

StyledText* dateTimeSectionTitle(const QString& text) {
  return sessionFormText(text, &AppTextTheme::titleSmall, &AppColorScheme::onSurface, 700, 2);
}

}  // namespace

// The choice travels as the dialog's result: each button closes the dialog with a value, and the
// overlay hands that value to the handler connected at the end. Callers get the date through the
// callback, not on return.
void openSessionDatePicker(QWidget* context, QDate initial, QDate first, QDate last,
                           std::function<void(QDate)> picked) {
  const AppLocalizations& t = AppLocalizations::of(context);
  auto* calendar = new QCalendarWidget();
  calendar->setObjectName(QStringLiteral("sessionDateCalendar"));
  // QCalendarWidget keeps its selection inside this range, so an initial day outside it ends up on
  // the nearest end.
  calendar->setDateRange(first, last);
  calendar->setSelectedDate(initial);
  calendar->setGridVisible(false);
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar->setLocale(QLocale(t.isEnglish() ? QLocale::English : QLocale::Arabic));
  auto* cancel = new AppButton(t.pick(u"إلغاء", u"Cancel"), AppButtonVariant::text, AppButtonSize::md);
  auto* ok = new AppButton(t.pick(u"موافق", u"OK"), AppButtonVariant::primary, AppButtonSize::md);
  // Cancel closes with an empty QVariant, which the type check in the finished handler drops.
  cancel->setOnPressed([cancel] { AppDialog::closeWith(cancel, QVariant()); });
  ok->setOnPressed([ok, calendar] { AppDialog::closeWith(ok, calendar->selectedDate()); });
  auto* dialog = new AppDialog(kDateTimePickIcon, AppTheme::current().scheme.primary,
                               t.pick(u"اختر تاريخ الحصة", u"Select session date"), calendar, {cancel, ok});
  dialog->setObjectName(QStringLiteral("SessionDatePickerDialog"));
  AppDialogOverlay* overlay = AppDialog::show(context, dialog);
  // The callback is copied into the handler because it runs after this function has returned. With
  // the overlay as context object, the connection ends when the overlay is destroyed.
  QObject::connect(overlay, &AppDialogOverlay::finished, overlay, [picked](const QVariant& value) {
    if (value.typeId() == QMetaType::QDate && picked) picked(value.toDate());
  });
}

// Turns each lesson into minutes counted from local midnight: 16:30 for 90 minutes becomes 990 to
// 1080. The date is not looked at, so the caller must pass lessons of one day. The ranges keep the
// input order and may overlap, and a late lesson runs past 1440: 23:30 for 60 minutes gives 1410
// to 1470.
QList<TimeRange> SessionDateTimeStep::busyRangesFor(const std::vector<Session>& daySessions,
                                                    const std::optional<Session>& editingSession) {
  QList<TimeRange> ranges;
  for (const Session& s : daySessions) {
    // Without this skip, the lesson being edited would block its own time.
    if (editingSession && s.id == editingSession->id) continue;
    const QTime at = s.scheduledAt.toLocalTime().time();
    const int start = at.hour() * 60 + at.minute();
    // A zero or negative duration is treated like a missing one, since it would give an empty or
    // backwards range.
    const int minutes = s.durationMinutes && *s.durationMinutes > 0 ? *s.durationMinutes : 60;
    ranges << TimeRange{start, start + minutes};
  }
  return ranges;
}

// The inputs are moved into in_ first, so everything below must read in_ and not the parameter,
// which is left moved-from.
SessionDateTimeStep::SessionDateTimeStep(Inputs inputs, QWidget* parent) : QWidget(parent), in_(std::move(inputs)) {
  setObjectName(QStringLiteral("SessionDateTimeStep"));
  const AppLocalizations& t = AppLocalizations::of(parent != nullptr ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  header_ = SessionDetailsStep::beneficiaryName(t, in_.isGroupSession, in_.selectedGroup, in_.selectedStudent,
                                                in_.targetName);
  auto* header = new SessionFormTile({themetext::color(&AppColorScheme::primary, 0.08), {}, 0, 14}, {}, this);
  header->setObjectName(QStringLiteral("schedulingForHeader"));
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(14, 12, 14, 12);
  headerRow->setSpacing(10);
  headerRow->addWidget(new SessionFormIcon(kDateTimeHeaderIcon, 22, themetext::color(&AppColorScheme::primary), header));
  headerRow->addWidget(sessionFormText(t.pick(u"الجدولة لـ: ", u"Scheduling for: "), &AppTextTheme::bodyMedium,
                                       &AppColorScheme::onSurface, 0, 1));
  auto* name = sessionFormText(header_, &AppTextTheme::titleSmall, &AppColorScheme::primary, 700, 1);
  name->setObjectName(QStringLiteral("schedulingForName"));
  headerRow->addWidget(name, 1);
  column->addWidget(header);

  column->addSpacing(18);
  column->addWidget(dateTimeSectionTitle(t.pick(u"1. اختر تاريخ الحصة", u"1. Select session date")));
  column->addSpacing(8);
  date_ = AppDateFormatter::fullDate(t.localeName(), in_.selectedDate);
  auto* dateCard = new SessionFormTile({themetext::color(&AppColorScheme::surfaceContainerLowest),
                                        themetext::color(&AppColorScheme::outlineVariant, 0.7), 1, 14},
                                       [this] { openDatePicker(); }, this);
  dateCard->setObjectName(QStringLiteral("sessionDateCard"));
  auto* dateRow = new QHBoxLayout(dateCard);
  dateRow->setContentsMargins(14, 12, 14, 12);
  dateRow->setSpacing(10);
  dateRow->addWidget(
      new SessionFormIcon(kDateTimeCalendarIcon, 22, themetext::color(&AppColorScheme::primary), dateCard));
  dateRow->addWidget(sessionFormText(date_, &AppTextTheme::bodyLarge, &AppColorScheme::onSurface, 600, 1), 1);
  dateRow->addWidget(
      new SessionFormIcon(kDateTimeEditIcon, 20, themetext::color(&AppColorScheme::onSurfaceVariant), dateCard));
  column->addWidget(dateCard);

  column->addSpacing(18);
  column->addWidget(dateTimeSectionTitle(t.pick(u"2. مدة الحصة بالدقائق", u"2. Class Duration (Minutes)")));
  column->addSpacing(8);
  auto* chips = new QWidget(this);
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(8);
  for (const int minutes : kDateTimeDurations) {
    const bool selected = minutes == in_.durationMinutes;
    // Each chip carries its own copy of the callback, which may be empty, hence the test before
    // the call.
    auto changed = in_.onDurationChanged;
    // Tapping the selected chip would only deselect it: nothing happens.
    auto* chip = new FilterChoiceChip({QString::number(minutes) + t.pick(u" دقيقة", u" mins"), selected,
                                       [changed, minutes, selected] {
                                         if (!selected && changed) changed(minutes);
                                       }},
                                      chips);
    chip->setObjectName(QStringLiteral("duration-chip-%1").arg(minutes));
    chipRow->addWidget(chip);
  }
  chipRow->addStretch(1);
  column->addWidget(sessionFormChipStrip(chips, this));

  column->addSpacing(18);
  column->addWidget(
      dateTimeSectionTitle(t.pick(u"3. الأوقات المتاحة وتجنب التداخل", u"3. Available Times & Avoid Conflicts")));
  column->addSpacing(8);
  // While the lessons load no picker is built, as the busy times are not known yet, and picker_
  // stays null.
  if (in_.isLoadingDaySessions) {
    column->addSpacing(30);
    column->addWidget(new AppLoadingIndicator(this), 0, Qt::AlignHCenter);
    column->addSpacing(30);
  } else {
    TimeSlotPicker::Config config;
    config.busyRanges = busyRangesFor(in_.daySessions, in_.editingSession);
    config.durationMinutes = in_.durationMinutes;
    config.selectedTime = in_.selectedTime;
    config.onSelected = in_.onTimeSelected;
    config.startHour = 8;
    config.endHour = 23;
    config.intervalMinutes = 30;
    // The picker takes the time of day alone, so the step's clock is wrapped. The clock must hold
    // a callable: calling an empty std::function throws std::bad_function_call.
    auto clock = in_.clock;
    config.clock = [clock] { return clock().time(); };
    picker_ = new TimeSlotPicker(std::move(config), this);
    column->addWidget(picker_);
  }

  column->addSpacing(20);
  continue_ = new AppButton(t.pick(u"المتابعة وإدخال التفاصيل", u"Continue and enter details"),
                            AppButtonVariant::primary, AppButtonSize::lg, this);
  continue_->setObjectName(QStringLiteral("continueButton"));
  continue_->setFullWidth(true);
  continue_->setFixedHeight(50);
  // Without a time the button has no action, which is its disabled look.
  continue_->setOnPressed(in_.selectedTime ? in_.onContinue : std::function<void()>{});
  column->addWidget(continue_);
  column->addStretch(1);
}

QString SessionDateTimeStep::headerName() const { return header_; }
QString SessionDateTimeStep::dateText() const { return date_; }

// Searches all descendants by object name; a value without a chip, such as 75, gives null.
QWidget* SessionDateTimeStep::durationChip(int minutes) const {
  return findChild<QWidget*>(QStringLiteral("duration-chip-%1").arg(minutes));
}

// Offers the days from 30 days back to 365 days ahead, counted in seconds from the clock: on 15
// June the first day is 16 May.
void SessionDateTimeStep::openDatePicker() {
  const QDateTime now = in_.clock();
  const QDate initial = in_.selectedDate.date();
  QDate first = now.addSecs(-2592000).date();
  const QDate last = now.addSecs(31536000).date();
  // An edited lesson further back than the range still opens on its own day.
  if (initial.isValid() && initial < first) first = initial;
  // The time of day is kept when the date moves: a lesson on 10 March at 16:30 moved to the 12th
  // stays at 16:30.
  const QDateTime base = in_.selectedDate;
  auto changed = in_.onDateChanged;
  // Captures copies and not the step, so the callback needs nothing from the step once a picker is
  // open.
  auto picked = [changed, base](QDate date) {
    if (!changed) return;
    changed(QDateTime(date, base.time()));
  };
  // Both pickers get the same range and callback. The callback does not check the date, so a
  // replacement picker must call it with a chosen, valid one.
  if (in_.pickDate) {
    in_.pickDate(this, initial, first, last, picked);
  } else {
    openSessionDatePicker(this, initial, first, last, picked);
  }
}

}  // namespace quorvi
