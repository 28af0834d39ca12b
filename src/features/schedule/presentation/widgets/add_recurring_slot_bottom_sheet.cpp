/*
 * Shows the form for a new weekly slot and adds it to the timetable. Input callbacks write the
 * day, duration, owner and time into the sheet's fields, and two refresh methods derive the clash
 * warning and the group hint from those fields and the current states. Saving runs in stages:
 * inputs are validated, the slot is checked against stored lessons and the loaded timetable, a
 * conflict is put to the user, then the slot goes to the weekly cubit and the sheet closes. The
 * stages must keep this order, since the last one relies on inputs the first has checked.
 */
#include "features/schedule/presentation/widgets/add_recurring_slot_bottom_sheet.h"

#include "core/database/daos/recurring_schedules_dao.h"
#include "core/di/async_support.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/time_slot_picker/time_picker_dialog.h"
#include "features/schedule/domain/services/local_wall_clock.h"
#include "features/schedule/domain/services/recurring_session_conflict_checker.h"
#include "features/schedule/presentation/bloc/weekly_schedule_cubit.h"
#include "features/schedule/presentation/widgets/add_recurring_slot_details_inputs.h"
#include "features/schedule/presentation/widgets/add_recurring_slot_target_selector.h"
#include "features/schedule/presentation/widgets/recurring_conflict_dialog.h"
#include "features/schedule/presentation/widgets/slot_time_text.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kSlotClockIcon{0xe192, MaterialIconStyle::rounded};
inline constexpr MaterialIcon kSlotErrorIcon{0xe000, MaterialIconStyle::rounded};
/// The longest lesson a slot may have: a whole day.
inline constexpr int kMaxSlotMinutes = 24 * 60;

/// A Material icon drawn in a colour asked at every paint.
class AddSlotIconMark final : public QWidget {
public:
  AddSlotIconMark(const MaterialIcon& icon, int size, std::function<QColor()> color)
      : icon_(icon), color_(std::move(color)) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    MaterialIconPainter::paint(p, rect(), icon_, color_(), layoutDirection());
  }

private:
  MaterialIcon icon_;
  std::function<QColor()> color_;
};

// The list starts on Sunday to match the day numbers used here, where 0 is Sunday; another order
// would put names on the wrong days.
QStringList addSlotDayNames(const AppLocalizations& texts) {
  if (texts.isEnglish()) {
    return {QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
            QStringLiteral("Saturday")};
  }
  return {QStringLiteral("الأحد"), QStringLiteral("الاثنين"), QStringLiteral("الثلاثاء"), QStringLiteral("الأربعاء"), QStringLiteral("الخميس"), QStringLiteral("الجمعة"), QStringLiteral("السبت")};
}

/// The chosen group of the loaded list, or null.
const StudentGroup* chosenGroupOf(const GroupsState& state, const std::optional<QString>& id) {
  // The result points into the list held by the state, so use it at once. An id that is no longer
  // listed gives null, just as no choice does.
  const GroupsLoaded* loaded = loadedGroupsOf(state);
  if (loaded == nullptr || !id) return nullptr;
  for (const StudentGroup& g : loaded->groups) {
    if (g.id == *id) return &g;
  }
  return nullptr;
}

/// The first calendar date on or after `today` that falls on `dayOfWeek`
/// (0 = Sunday).
QDate nextDateOnWeekday(const QDate& today, int dayOfWeek) {
  // Qt counts Monday as 1 and Sunday as 7; the remainder moves Sunday to 0 and leaves the other
  // days as they are.
  const int todayIndex = today.dayOfWeek() % 7;
  // Adding 7 keeps the difference from going negative: from a Friday (5) to a Tuesday (2) it is 4
  // days. The same weekday gives 0, so today itself is returned.
  return today.addDays((dayOfWeek - todayIndex + 7) % 7);
}

}  // namespace

// ---------------------------------------------------------------- time field

AddRecurringSlotTimeField::AddRecurringSlotTimeField(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("timeField"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AddRecurringSlotTimeField::setShown(const QString& text, bool chosen, bool overlaps) {
  text_ = text;
  chosen_ = chosen;
  overlaps_ = overlaps;
  setAccessibleName(text);
  update();
}

QSize AddRecurringSlotTimeField::sizeHint() const { return {240, 52}; }

void AddRecurringSlotTimeField::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal border = overlaps_ ? 1.4 : 1.0;
  // A pen is centred on its path, so the box is drawn in by half the border (0.7 for an overlap,
  // 0.5 otherwise) to keep the whole stroke inside the widget.
  const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  p.setPen(QPen(overlaps_ ? scheme.error : scheme.outlineVariant, border));
  p.setBrush(scheme.surfaceContainerLow);
  p.drawRoundedRect(box, 12, 12);

  // Icon at the start side, then the text; mirrored once for right to left.
  const QRect iconLogical(14, (height() - 22) / 2, 22, 22);
  const QRect icon = QStyle::visualRect(layoutDirection(), rect(), iconLogical);
  MaterialIconPainter::paint(p, icon, kSlotClockIcon, overlaps_ ? scheme.error : scheme.primary, layoutDirection());
  // 46 is the icon's margin of 14 and width of 22 plus a gap of 10; taking 60 off the width leaves
  // 14 free at the far end.
  const QRect textLogical(46, 0, width() - 60, height());
  const QRect textRect = QStyle::visualRect(layoutDirection(), rect(), textLogical);
  p.setFont(themetext::roleFont(&AppTextTheme::bodyLarge));
  p.setPen(chosen_ ? scheme.onSurface : scheme.onSurfaceVariant);
  p.drawText(textRect, int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter)), text_);
}

void AddRecurringSlotTimeField::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the field and let go outside does not count as a tap.
  if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

void AddRecurringSlotTimeField::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onTap_) {
    onTap_();
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- sheet

AddRecurringSlotBottomSheet::AddRecurringSlotBottomSheet(int dayOfWeek, Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)), _selectedDayOfWeek(dayOfWeek) {
  setObjectName(QStringLiteral("AddRecurringSlotBottomSheet"));
  // Only the clock and the time picker have defaults. The caller must set weekly, groups, students
  // and conflicts: the first three are used already in this constructor, the last in save().
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  if (!deps_.pickTime) {
    deps_.pickTime = [](QWidget* context, QTime initial, std::function<void(QTime)> picked) {
      TimePickerDialog::open(context, initial, slotClockIs24Hour(AppLocalizations::of(context).localeName()),
                             std::move(picked));
    };
  }
  const AppLocalizations& texts = AppLocalizations::of(parent != nullptr ? parent : this);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea();
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  outer->addWidget(scroll);
  body_ = new QWidget();
  body_->setObjectName(QStringLiteral("addSlotBody"));
  scroll->setWidget(body_);
  // The sheet paints the surface; the scrolled column lets it show through.
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget, #addSlotBody { background: transparent; }"));
  scroll->viewport()->setAutoFillBackground(false);
  auto* body = body_;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(24, 8, 24, 24);
  column->setSpacing(16);

  auto* header = new QHBoxLayout();
  header->setSpacing(10);
  header->addWidget(new AddSlotIconMark(MaterialIcons::calendarMonthRounded, 26,
                                        [] { return AppTheme::current().scheme.primary; }));
  auto* title = new StyledText(texts.pick(u"إضافة موعد ثابت جديد", u"Add New Fixed Appointment"),
                               themetext::font(&AppTextTheme::titleLarge, std::nullopt, 700),
                               themetext::color(&AppColorScheme::onSurface));
  title->setObjectName(QStringLiteral("title"));
  header->addWidget(title, 1);
  column->addLayout(header);

  // The callbacks use details_ and hint_, which are made further down, so they must not run until
  // both exist. Switching between group and student keeps both chosen ids; save() and
  // addAndClose() go by the one that matches isGroup_.
  target_ = new AddRecurringSlotTargetSelector(
      *deps_.groups, *deps_.students, isGroup_,
      [this](bool group) {
        isGroup_ = group;
        details_->setShowPrice(!group);
        refreshHint();
      },
      groupId_,
      [this](const QString& id) {
        groupId_ = id;
        refreshHint();
      },
      studentId_, [this](const QString& id) { studentId_ = id; }, this);
  column->addWidget(target_);

  price_ = new QLineEdit();
  details_ = new AddRecurringSlotDetailsInputs(
      _selectedDayOfWeek,
      [this](int day) {
        _selectedDayOfWeek = day;
        refreshTimeField();
      },
      duration_,
      [this](const QString& text) {
        bool ok = false;
        const int typed = text.toInt(&ok);
        // Text that is not a whole number, an empty field included, counts as 60 minutes. A number
        // is kept even when out of range: 0 or 2000 stays in duration_ until save() refuses it.
        duration_ = ok ? typed : 60;
        refreshTimeField();
      },
      price_, addSlotDayNames(texts), !isGroup_, this);
  column->addWidget(details_);
  hint_ = new StyledText(QString(), themetext::font(&AppTextTheme::bodySmall),
                         themetext::color(&AppColorScheme::primary));
  hint_->setObjectName(QStringLiteral("groupHint"));
  hint_->setMaxLines(0);
  column->addWidget(hint_);

  column->addWidget(new StyledText(texts.pick(u"اختر الوقت", u"Select Time"),
                                   themetext::font(&AppTextTheme::labelLarge),
                                   themetext::color(&AppColorScheme::onSurfaceVariant)));
  timeField_ = new AddRecurringSlotTimeField([this] { pickTime(); });
  column->addWidget(timeField_);
  warningRow_ = new QWidget();
  auto* warning = new QHBoxLayout(warningRow_);
  warning->setContentsMargins(4, 0, 4, 0);
  warning->setSpacing(6);
  warning->addWidget(new AddSlotIconMark(kSlotErrorIcon, 16, [] { return AppTheme::current().scheme.error; }));
  warningText_ = new StyledText(
      texts.pick(u"يوجد تعارض في الوقت مع موعد آخر مسجل في نفس اليوم",
                 u"This time conflicts with another registered appointment"),
      themetext::font(&AppTextTheme::bodySmall), themetext::color(&AppColorScheme::error));
  warningText_->setObjectName(QStringLiteral("overlapWarning"));
  warningText_->setMaxLines(0);
  warning->addWidget(warningText_, 1);
  column->addWidget(warningRow_);

  column->addSpacing(8);
  save_ = new AppButton(texts.pick(u"حفظ الموعد", u"Save Appointment"), AppButtonVariant::primary,
                        AppButtonSize::lg);
  save_->setObjectName(QStringLiteral("saveButton"));
  save_->setFullWidth(true);
  save_->setOnPressed([this] { save(); });
  column->addWidget(save_);
  column->addStretch(1);

  // A timetable that changes while the sheet is open can create or clear an overlap for the time
  // already picked, so the warning is worked out anew.
  deps_.weekly->listen(this, [this](const WeeklyScheduleState&) { refreshTimeField(); });
  deps_.groups->listen(this, [this](const GroupsState&) { refreshHint(); });
  // Both refreshes come last because they write to widgets created above. They give the sheet its
  // first look: while no time is picked, the prompt shows and the warning row is hidden.
  refreshTimeField();
  refreshHint();
}

AddRecurringSlotBottomSheet::~AddRecurringSlotBottomSheet() = default;

QSize AddRecurringSlotBottomSheet::sizeHint() const {
  // As tall as the whole column; the sheet caps it and the column scrolls.
  const QSize column = body_->sizeHint();
  return {qMax(column.width(), 360), column.height() + 2};
}

AppBottomSheet* AddRecurringSlotBottomSheet::show(QWidget* context, int dayOfWeek, Dependencies deps) {
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.maxHeightFactor = 1.0;
  options.maxWidth = 640;
  return AppBottomSheet::show(context, new AddRecurringSlotBottomSheet(dayOfWeek, std::move(deps), context), options);
}

// Treats lessons as half-open spans on one weekday, so lessons that only touch do not clash.
// Against a stored lesson at 10:00 for 60 minutes (600 to 660), a new one at 11:00 fails the first
// test, as 660 < 660 is false, while one at 10:30 for 60 minutes passes both, 630 < 660 and 600 <
// 690.
bool AddRecurringSlotBottomSheet::overlapsTimetable(const WeeklyScheduleState& state, int dayOfWeek,
                                                    int startMinutes, int durationMinutes) {
  const auto* schedules = loadedSchedulesOf(state);
  // A timetable that is not loaded counts as free here; the listener set up in the constructor
  // repeats the test when the state changes.
  if (schedules == nullptr) return false;
  for (const RecurringScheduleData& s : *schedules) {
    if (s.dayOfWeek != dayOfWeek) continue;
    int start = 0;
    try {
      start = RecurringSchedulesDao::startMinutes(s.startTime);
    } catch (const std::exception&) {
      continue;  // a stored time that does not read as hours and minutes overlaps nothing here
    }
    if (startMinutes < start + int(s.durationMinutes) && start < startMinutes + durationMinutes) return true;
  }
  return false;
}

// Works everything out from scratch from the day, time, duration and timetable state, so call it
// after a change to any of them. The warning only informs and does not block saving.
void AddRecurringSlotBottomSheet::refreshTimeField() {
  const AppLocalizations& texts = AppLocalizations::of(this);
  if (!time_) {
    timeField_->setShown(texts.pick(u"اختر الوقت", u"Select Time"), false, false);
    warningRow_->setVisible(false);
    updateGeometry();
    return;
  }
  const int start = time_->hour() * 60 + time_->minute();
  const bool overlaps = overlapsTimetable(deps_.weekly->state(), _selectedDayOfWeek, start, duration_);
  timeField_->setShown(slotTimeText(texts.localeName(), *time_), true, overlaps);
  warningRow_->setVisible(overlaps);
  // The sheet grows with its column, up to the window's height.
  updateGeometry();
}

void AddRecurringSlotBottomSheet::refreshHint() {
  const StudentGroup* group = isGroup_ ? chosenGroupOf(deps_.groups->state(), groupId_) : nullptr;
  // Hidden for a student, for no choice and for a group missing from the loaded list; the old text
  // may remain, unseen, until a group is found again.
  hint_->setVisible(group != nullptr);
  updateGeometry();
  if (group == nullptr) return;
  const AppLocalizations& texts = AppLocalizations::of(this);
  if (group->paymentType == u"monthly") {
    hint_->setText(texts.pick(u"الدفع لهذه المجموعة شهري، لا حاجة لتحديد سعر الحصة",
                              u"This group is billed monthly, no need to set a session price"));
  } else {
    hint_->setText(texts.pick(u"سيتم استخدام سعر الحصة المحدد للمجموعة تلقائيًا: ",
                              u"The group's session price will be used automatically: ") +
                   QString::number(group->sessionPrice) + u' ' + group->currency);
  }
}

void AddRecurringSlotBottomSheet::pickTime() {
  const QTime initial = time_.value_or(deps_.clock().time());
  QPointer<AddRecurringSlotBottomSheet> self(this);
  deps_.pickTime(this, initial, [self](QTime picked) {
    // A sheet closed meanwhile changes nothing.
    if (!self || !picked.isValid()) return;
    // Seconds are dropped so that the shown time, the minute sums and the saved HH:mm text all
    // agree.
    self->time_ = QTime(picked.hour(), picked.minute());
    self->refreshTimeField();
  });
}

// The first input that is missing or out of range is reported and ends the attempt with the sheet
// still open, so the conflict check runs on complete input.
void AddRecurringSlotBottomSheet::save() {
  const AppLocalizations& texts = AppLocalizations::of(this);
  if (!time_) {
    AppSnackBar::showInfo(this, texts.pick(u"الرجاء اختيار وقت", u"Please select a time"));
    return;
  }
  if (isGroup_ && !groupId_) {
    AppSnackBar::showInfo(this, texts.pick(u"الرجاء اختيار المجموعة", u"Please select a group"));
    return;
  }
  if (!isGroup_ && !studentId_) {
    AppSnackBar::showInfo(this, texts.pick(u"الرجاء اختيار الطالب", u"Please select a student"));
    return;
  }
  // A lesson of no length escapes both overlap checks and the unique index,
  // so two lessons could be laid at once; longer than a day is no weekly slot.
  if (duration_ < 1 || duration_ > kMaxSlotMinutes) {
    AppSnackBar::showInfo(this, texts.pick(u"الرجاء إدخال مدة من 1 إلى 1440 دقيقة",
                                           u"Enter a duration from 1 to 1440 minutes"));
    return;
  }
  const QString startTime = time_->toString(QStringLiteral("HH:mm"));
  // The clock is read once, so the check and the dates derived below share one day even if
  // midnight passes meanwhile.
  const QDateTime now = deps_.clock();
  const WeeklyScheduleState weekly = deps_.weekly->state();

  const QDate today = now.date();
  // The check reaches to the end of next month. On 15 March, the first of the month is 1 March,
  // two months on is 1 May, and one day back is 30 April. Counting from the first gives the right
  // last day whatever the length of the months.
  const QDate lastOfNextMonth = QDate(today.year(), today.month(), 1).addMonths(2).addDays(-1);
  RecurringConflictCheckResult result;
  try {
    result = deps_.conflicts->check(now, {WeeklyScheduleSlot{_selectedDayOfWeek, startTime, duration_}},
                                    localWallClockAt(lastOfNextMonth, QTime(23, 59, 59)));
  } catch (...) {
    // The check could not read the stored lessons: say so and keep every input.
    AppSnackBar::showError(this, errorText(std::current_exception()));
    return;
  }

  const int start = time_->hour() * 60 + time_->minute();
  // A second look, for an overlap in the loaded timetable that the check above did not report. The
  // conflict is built from the new slot itself on its next date: saved on a Wednesday for Monday
  // at 10:00 with 90 minutes, it spans 10:00 to 11:30 five days ahead.
  if (!result.hasConflicts() && overlapsTimetable(weekly, _selectedDayOfWeek, start, duration_)) {
    SessionConflict slot;
    slot.startsAt = localWallClockAt(nextDateOnWeekday(today, _selectedDayOfWeek), *time_);
    slot.endsAt = slot.startsAt.addSecs(qint64(duration_) * 60);
    slot.source = SessionConflictSource::recurring;
    slot.overlapKind = QString::fromLatin1(SessionConflict::kRecurringScheduleOverlap);
    result = RecurringConflictCheckResult{1, 1, {slot}};
  }
  continueSave(result);
}

void AddRecurringSlotBottomSheet::continueSave(const RecurringConflictCheckResult& result) {
  if (!result.hasConflicts()) {
    addAndClose(false);
    return;
  }
  // The answer comes later, when the sheet may be gone, so the callback holds a guarded pointer
  // instead of this.
  QPointer<AddRecurringSlotBottomSheet> self(this);
  // The callback tests for an error and for a missing result before it calls result(), which can
  // be read only from a future that holds an answer.
  whenFinished(RecurringConflictDialog::show(this, result), [self](const QFuture<bool>& answer) {
    // Only "create anyway" on a sheet still shown goes on; anything else
    // leaves the sheet open with its inputs.
    if (!self || futureError(answer) || answer.resultCount() == 0 || !answer.result()) return;
    self->addAndClose(true);
  });
}

// Needs the time and the owner id that save() has made sure of. force is true only after the user
// has accepted the conflicts shown.
void AddRecurringSlotBottomSheet::addAndClose(bool force) {
  std::optional<qint64> price;
  if (isGroup_) {
    // The price is looked up at this moment; if the group has left the loaded list, it stays
    // empty.
    if (const StudentGroup* group = chosenGroupOf(deps_.groups->state(), groupId_)) price = group->sessionPrice;
  } else {
    bool ok = false;
    const qint64 typed = price_->text().toLongLong(&ok);
    // Empty or unreadable text leaves the price unset, which is not the same as a typed 0.
    if (ok) price = typed;
  }
  const QString startTime = time_->toString(QStringLiteral("HH:mm"));
  // Both ids may be set after switching between group and student, so the one not in use is
  // dropped and the slot gets a single owner.
  const std::optional<QString> groupId = isGroup_ ? groupId_ : std::nullopt;
  const std::optional<QString> studentId = isGroup_ ? std::nullopt : studentId_;
  deps_.weekly->addSchedule(force, _selectedDayOfWeek, duration_, groupId, price, startTime, studentId);
  // The add's outcome reaches the teacher on the weekly page.
  AppBottomSheet::closeEnclosing(this);
}

}  // namespace quorvi
