/*
 * Builds the notification settings page from the cubit's state and sends the user's changes back
 * to that cubit. A state change makes the view drop its widgets and build new ones, so the widgets
 * show the state but do not store it. A static table gives the texts, icon and default time for a
 * setting key, while buildList() decides which keys appear and where. Times chosen in the daily
 * picker or the weekly dialog are turned into text and handed to updateTime(). The screen class
 * owns the cubit and deletes the view before it, because the view holds a plain reference.
 */
#include "features/notifications/presentation/pages/notification_settings_screen.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/theme/theme_properties.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/rive/quorvi_sync_loader.h"
#include "core/widgets/time_slot_picker/time_picker_dialog.h"
#include "features/notifications/domain/notification_setting_keys.h"
#include "features/notifications/presentation/pages/notification_page_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/display_language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace keys = NotificationSettingKeys;

namespace {

// Selects the line under a switch that is on: daily shows a time, weekly a day and a time, offset
// a drop-down of minutes, and none has no line. switchRow(), timeLine() and pickTimeFor() all
// branch on it, so a new kind has to be handled in all three.
enum class NotificationExtraKind { none, daily, weekly, offset };

// The fixed part of a setting's row; what the user has chosen is in the cubit's state.
struct NotificationSettingRowSpec {
  // Holds the address, not a copy, so building the table does not read the string or depend on it
  // being initialised first.
  const QString* key;
  char16_t icon;
  const char16_t* titleAr;
  const char16_t* titleEn;
  const char16_t* subtitleAr;
  const char16_t* subtitleEn;
  NotificationExtraKind extra;
  // Null for the none and offset kinds. A weekly default needs a one-digit day, since its first
  // character alone is taken as the day.
  const char16_t* defaultTime;  // daily "HH:MM" or weekly "D:HH:MM"
};

// Searched by key, so its order has no effect on the page: buildList() names the keys in display
// order. A key listed there needs an entry here, because switchRow() reads the entry directly.
const NotificationSettingRowSpec kNotificationSettingRows[] = {
    {&keys::kLessonTodayFirst, 0xe430, u"جدول اليوم (صباحاً)", u"Today's Schedule (Morning)",
     u"ملخص بحصص اليوم في الصباح", u"Summary of today's lessons", NotificationExtraKind::daily, u"07:00"},
    {&keys::kLessonTomorrowPreview, 0xef44, u"نظرة على الغد (مساءً)", u"Tomorrow's Preview (Evening)",
     u"تذكير بحصص الغد", u"Reminder of tomorrow's lessons", NotificationExtraKind::daily, u"20:00"},
    {&keys::kFinanceDailySummary, 0xe850, u"الملخص المالي اليومي", u"Daily Finance Summary",
     u"ملخص يومي للإيرادات بنهاية اليوم", u"Daily revenue summary at end of day", NotificationExtraKind::daily,
     u"22:00"},
    {&keys::kReportsWeeklySummary, 0xe85c, u"التقرير الأسبوعي الشامل", u"Weekly Summary Report",
     u"تقرير أسبوعي يشمل الحضور والمالية", u"Weekly report of attendance and finance", NotificationExtraKind::weekly,
     u"5:20:00"},
    {&keys::kReportsParentWeeklyReminder, 0xf1a2, u"تذكير تقارير أولياء الأمور", u"Parent reports reminder",
     u"تذكير أسبوعي بإرسال تقارير أولياء الأمور", u"Weekly reminder to send parent reports",
     NotificationExtraKind::weekly, u"4:20:00"},
    {&keys::kLessonBefore5Min, 0xe855, u"إشعارات الحصص", u"Lesson Notifications", u"التنبيه قبل الحصة بـ",
     u"Remind before lesson by", NotificationExtraKind::offset, nullptr},
    {&keys::kLessonStarted, 0xe1c4, u"عند بدء الحصة", u"At Lesson Start", u"تنبيه في وقت بداية الحصة بالضبط",
     u"Alert at the exact time the lesson begins", NotificationExtraKind::none, nullptr},
    {&keys::kLessonUnrecorded, 0xe615, u"الحصص غير المسجلة", u"Unrecorded Sessions",
     u"تنبيه بعد انتهاء الحصة إذا لم يتم تسجيلها", u"Alert after a lesson ends if it hasn't been recorded",
     NotificationExtraKind::none, nullptr},
    {&keys::kFinanceMissedPayment, 0xef63, u"الإشعارات المالية", u"Financial Notifications",
     u"تنبيهات دورية بالمدفوعات المتأخرة المستحقة", u"Periodic alerts for overdue payments",
     NotificationExtraKind::none, nullptr},
    {&keys::kStudentLongAbsence, 0xe510, u"تنبيه الغياب المتكرر", u"Long Absence Alert",
     u"تنبيه عند غياب طالب لعدة مرات متتالية", u"Alert when a student is absent multiple times",
     NotificationExtraKind::none, nullptr},
};

// Compares the key texts one by one and returns a pointer into the static table, which stays valid
// for the whole run.
const NotificationSettingRowSpec* notificationRowSpec(const QString& key) {
  for (const auto& spec : kNotificationSettingRows) {
    if (*spec.key == key) return &spec;
  }
  // The global switch ends here, as it has no entry; switchRow() therefore supplies its texts and
  // icon itself.
  return nullptr;
}

// The choices in minutes for the offset drop-down. timeLine() adds a stored value that is not
// among them.
constexpr int kNotificationOffsets[] = {5, 10, 15, 30, 60};

// The names built here are also what switchOf() and extraValueOf() search for, so a prefix has to
// be the same where a widget is made and where it is looked up.
QString notificationSettingObjectName(QStringView prefix, const QString& key) {
  return prefix.toString() + key;
}

// Draws the line as a one-pixel-high frame filled with its own background, so its colour comes
// from the palette's Window role.
QFrame* notificationDivider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  line->setAutoFillBackground(true);
  // The scheme is read inside the callback, not captured, so a later run picks up the colours of
  // the theme then in force.
  ThemeApplier::restyleOnApply(line, [line] {
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, AppTheme::current().scheme.outlineVariant);
    line->setPalette(pal);
  });
  return line;
}

// A row that runs `onTap` when clicked.
class NotificationTapRow final : public QWidget {
public:
  NotificationTapRow(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

protected:
  // Qt sends the release to the widget that got the press, even when the pointer has left it. The
  // rectangle test lets the user cancel a tap by dragging off the row before letting go.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

private:
  std::function<void()> onTap_;
};

// The content of the weekly picker: a day drop-down and a clock row, with
// Cancel and OK.
class NotificationWeeklyDialog final : public QWidget {
public:
  // The dialog edits its own copy of the time and the drop-down's selection; nothing reaches the
  // caller until OK is clicked. The picker is copied into the clock's click handler, so the
  // reference passed in need not outlive the constructor.
  NotificationWeeklyDialog(int day, QTime time, const NotificationSettingsView::TimePicker& picker,
                           std::function<void(int, QTime)> onOk)
      : time_(time) {
    setObjectName(QStringLiteral("NotificationWeeklyDialog"));
    const AppLocalizations& l10n = AppLocalizations::of(this);
    const AppTheme& theme = AppTheme::current();
    setLayoutDirection(l10n.layoutDirection());
    setMinimumWidth(320);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(14);
    column->addWidget(makeNotificationText(l10n.pick(u"اختيار الوقت", u"Pick Time"),
                                       theme.textTheme.titleLarge.withWeight(QFont::Bold), &AppColorScheme::onSurface,
                                       this));
    days_ = new QComboBox(this);
    days_->setObjectName(QStringLiteral("NotificationWeeklyDay"));
    // The day number is stored as the item's data, so OK reads the same number whichever language
    // the names are in.
    for (int d = 1; d <= 7; ++d) days_->addItem(notificationWeekdayName(d, l10n.isEnglish()), d);
    // findData() gives -1 for a day outside 1 to 7, and the maximum turns that into index 0,
    // Monday, so an entry is selected in any case.
    days_->setCurrentIndex(std::max(0, days_->findData(day)));
    column->addWidget(days_);
    auto* clock = new QPushButton(this);
    clock->setObjectName(QStringLiteral("NotificationWeeklyClock"));
    clock->setFlat(true);
    clockButton_ = clock;
    ThemeApplier::restyleOnApply(clock, [clock] {
      // The pixmap is sized in device pixels, 40 by 40 at a ratio of 2. Setting the ratio on it
      // lets the painting below keep using 20 by 20 logical units and still come out sharp.
      QPixmap glyph(QSize(20, 20) * clock->devicePixelRatioF());
      glyph.setDevicePixelRatio(clock->devicePixelRatioF());
      glyph.fill(Qt::transparent);
      {
        // The inner block destroys the painter, and so ends the painting, before the pixmap is
        // copied into the icon.
        QPainter painter(&glyph);
        MaterialIconPainter::paint(painter, QRectF(0, 0, 20, 20), MaterialIcon{0xe8b5},
                                   AppTheme::current().scheme.primary, clock->layoutDirection());
      }
      clock->setIcon(QIcon(glyph));
    });
    clock->setIconSize(QSize(20, 20));
    updateClock();
    // The picker may answer after this dialog is gone, so its callback goes through a guarded
    // pointer and then does nothing.
    QPointer<NotificationWeeklyDialog> self(this);
    connect(clock, &QPushButton::clicked, this, [self, picker] {
      if (!self || !picker) return;
      // Starts from the time shown now, so opening the clock a second time continues from the
      // previous choice.
      picker(self, self->time_, [self](QTime picked) {
        if (!self) return;
        self->time_ = picked;
        self->updateClock();
      });
    });
    column->addWidget(clock);
    auto* actions = new QHBoxLayout();
    actions->addStretch(1);
    auto* cancel = new QPushButton(l10n.pick(u"إلغاء", u"Cancel"), this);
    cancel->setObjectName(QStringLiteral("NotificationWeeklyCancel"));
    auto* ok = new QPushButton(l10n.pick(u"موافق", u"OK"), this);
    ok->setObjectName(QStringLiteral("NotificationWeeklyOk"));
    ok->setDefault(true);
    actions->addWidget(cancel);
    actions->addWidget(ok);
    column->addLayout(actions);
    // Closes without calling onOk, which also discards a time picked with the clock.
    connect(cancel, &QPushButton::clicked, this, [this] { AppDialogOverlay::closeEnclosing(this); });
    connect(ok, &QPushButton::clicked, this, [this, onOk = std::move(onOk)] {
      // The day and time are copied into locals before the overlay closes, so the members are not
      // read after the dialog may have been taken down.
      const int chosen = days_->currentData().toInt();
      const QTime at = time_;
      QPointer<NotificationWeeklyDialog> guard(this);
      AppDialogOverlay::closeEnclosing(this, true);
      if (onOk) onOk(chosen, at);
    });
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset keeps the antialiased edge inside the widget: at a width of 320 the
    // shape runs from 0.5 to 319.5. The corners outside the path are left unpainted.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
    p.fillPath(path, AppTheme::current().scheme.surfaceContainerHigh);
  }

private:
  // Has to be called after a change of time_, since the button's text is just a display of it.
  void updateClock() {
    clockButton_->setText(notificationTimeText(time_));
  }

  // The time that OK reports; the picker's callback replaces it.
  QTime time_;
  QComboBox* days_ = nullptr;
  QPushButton* clockButton_ = nullptr;
};

}  // namespace

// Splits at the colons and needs exactly three parts: "5:20:00" gives day 5 and "20:00", while
// "20:00" has two parts and gives the default day with 20:00. An unreadable day alone is replaced,
// so "x:09:30" keeps 09:30. The day's range is not checked here: notificationWeekdayName() gives
// an empty name for 9, and the dialog then selects Monday.
NotificationWeeklyValue notificationWeeklyValueOf(const QString& stored, int defaultDay) {
  const QStringList parts = stored.split(u':');
  if (parts.size() != 3) return {defaultDay, QStringLiteral("20:00")};
  bool ok = false;
  const int day = parts[0].toInt(&ok);
  return {ok ? day : defaultDay, parts[1] + u':' + parts[2]};
}

namespace {

// Uses wholeFallback when the text does not have two parts, and hourFallback when just the hour is
// unreadable. With 8 for both, "abc" gives 08:00 and "x:15" gives 08:15.
QTime notificationPickerStart(const QString& text, int hourFallback, int wholeFallback) {
  const QStringList parts = text.split(u':');
  if (text.isEmpty() || parts.size() != 2) return QTime(wholeFallback, 0);
  bool ok = false;
  int hour = parts[0].toInt(&ok);
  // Must come before the minute is parsed, because that call overwrites ok.
  if (!ok) hour = hourFallback;
  int minute = parts[1].toInt(&ok);
  if (!ok) minute = 0;
  // Clamping keeps the result a valid QTime: "25:70" becomes 23:59.
  return QTime(std::clamp(hour, 0, 23), std::clamp(minute, 0, 59));
}

}  // namespace

// An unreadable minute counts as 0, so "9:xx" starts the picker at 09:00.
QTime notificationDailyPickerStart(const QString& text) { return notificationPickerStart(text, 8, 8); }

// Takes the time part of a weekly value, without the day; the full "5:20:00" has three parts and
// would give the fallback.
QTime notificationWeeklyPickerStart(const QString& time) { return notificationPickerStart(time, 20, 20); }

QString notificationWeekdayName(int day, bool english) {
  static const char16_t* const ar[] = {u"الاثنين", u"الثلاثاء", u"الأربعاء", u"الخميس", u"الجمعة", u"السبت", u"الأحد"};
  static const char16_t* const en[] = {u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday",
                                       u"Sunday"};
  // The check has to come before the lookup, as the day is used as an index shifted by one: day 5
  // reads entry 4, Friday.
  if (day < 1 || day > 7) return {};
  return QString::fromUtf16(english ? en[day - 1] : ar[day - 1]);
}

// Pads both numbers to two digits, so 7:05 becomes "07:05". The result is both shown and stored,
// and notificationPickerStart() can read it back.
QString notificationTimeText(QTime time) {
  return QStringLiteral("%1:%2").arg(time.hour(), 2, 10, QChar(u'0')).arg(time.minute(), 2, 10, QChar(u'0'));
}

NotificationSettingsView::NotificationSettingsView(NotificationSettingsCubit& cubit, std::function<void()> onBack,
                                                   QWidget* parent)
    : NotificationPageBase(parent), cubit_(cubit), onBack_(std::move(onBack)) {
  setObjectName(QStringLiteral("NotificationSettingsView"));
  // A default that setTimePicker() can replace. The weekly dialog gets a copy when it is opened,
  // so a replacement affects dialogs opened later.
  picker_ = [](QWidget* context, QTime initial, std::function<void(QTime)> onPicked) {
    TimePickerDialog::open(context, initial, true, std::move(onPicked));
  };
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // A change of any part of the state rebuilds the whole page, so the rows need no update code of
  // their own.
  cubit_.listen(this, [this](const NotificationSettingsState&) { rebuild(); });
  // Fills the page for the first time and needs column_ to exist. The class is final, so this
  // virtual call in the constructor reaches the rebuild() below.
  rebuild();
}

// Runs at the start, on a state change and on a language change. Widgets found before it ran are
// no longer part of the page, so pointers to them should not be kept.
void NotificationSettingsView::rebuild() {
  // Goes first so that the lookups by object name cannot find an old control beside its
  // replacement.
  clearNotificationPage(column_);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  followLanguageDirection(this);
  column_->addWidget(
      makeNotificationAppBar(l10n.pick(u"إعدادات الإشعارات", u"Notification Settings"), onBack_, nullptr, this));
  if (cubit_.state().isLoading) {
    body_ = makeNotificationLoader(QStringLiteral("NotificationSettingsLoader"), this);
  } else {
    // Until loading has ended no switch exists, so switchOf() and the other lookups return null.
    body_ = buildList();
  }
  column_->addWidget(body_, 1);
}

// Puts the cards into one inner widget and wraps that in a scroll area. The cards are made from
// the state as it is now; a change made through them comes back as a new build.
QWidget* NotificationSettingsView::buildList() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppTheme& theme = AppTheme::current();
  const NotificationSettingsState& s = cubit_.state();
  auto* inner = new QWidget();
  auto* col = new QVBoxLayout(inner);
  col->setContentsMargins(16, 8, 16, 16);
  col->setSpacing(8);

  auto addCard = [&](QWidget* content) {
    auto* card = new AppCard(content, QMargins(16, 12, 16, 12), {}, inner);
    col->addWidget(card);
  };
  auto addSection = [&](QStringView ar, QStringView en) {
    auto* title = makeNotificationText(l10n.pick(ar, en), theme.textTheme.titleMedium.withWeight(QFont::Bold),
                                   &AppColorScheme::primary, inner);
    title->setContentsMargins(4, 12, 4, 0);
    col->addWidget(title);
  };

  // Card 1: the global switch, and while it is on, sound and vibration.
  {
    auto* box = new QWidget();
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(switchRow(keys::kGlobal, box));
    // The two boxes exist while the global switch is on; otherwise soundBox() and vibrationBox()
    // return null.
    if (s.isGlobalEnabled()) {
      v->addWidget(notificationDivider(box));
      auto addCheck = [&](char16_t icon, QStringView ar, QStringView en, const char* name, bool value,
                          std::function<void(bool)> onChange) {
        auto* row = new QWidget(box);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 4, 0, 4);
        h->addWidget(makeNotificationIcon(icon, 22, &AppColorScheme::onSurfaceVariant, row));
        h->addWidget(makeNotificationText(l10n.pick(ar, en), theme.textTheme.bodyLarge, &AppColorScheme::onSurface, row), 1);
        auto* check = new QCheckBox(row);
        check->setObjectName(QString::fromLatin1(name));
        check->setAccessibleName(l10n.pick(ar, en));
        // Set before the signal is connected, so showing the stored value is not taken for a
        // change by the user and sent back to the cubit.
        check->setChecked(value);
        connect(check, &QCheckBox::toggled, this, [onChange = std::move(onChange)](bool on) { onChange(on); });
        h->addWidget(check);
        v->addWidget(row);
      };
      // The handlers copy this pointer, because they run long after the locals of this function
      // are gone.
      NotificationSettingsCubit* cubit = &cubit_;
      // Each box passes its own flag and nullopt for the other, so neither handler has to repeat a
      // value it did not change.
      addCheck(0xe050, u"تفعيل الصوت", u"Enable Sound", "NotificationSound", s.isGlobalSoundEnabled(),
               [cubit](bool on) { cubit->updateGlobalFlags(on, std::nullopt); });
      addCheck(0xe62d, u"تفعيل الاهتزاز", u"Enable Vibration", "NotificationVibration", s.isGlobalVibrationEnabled(),
               [cubit](bool on) { cubit->updateGlobalFlags(std::nullopt, on); });
    }
    addCard(box);
  }

  // Makes one card of several rows with dividers between them but not at the ends: three keys give
  // two dividers.
  auto addRows = [&](std::initializer_list<const QString*> rowKeys) {
    auto* box = new QWidget();
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    bool first = true;
    for (const QString* key : rowKeys) {
      if (!first) v->addWidget(notificationDivider(box));
      first = false;
      v->addWidget(switchRow(*key, box));
    }
    addCard(box);
  };
  addSection(u"التقارير والملخصات", u"Reports & Summaries");
  addRows({&keys::kLessonTodayFirst, &keys::kLessonTomorrowPreview, &keys::kFinanceDailySummary,
           &keys::kReportsWeeklySummary, &keys::kReportsParentWeeklyReminder});
  addSection(u"إشعارات الحصص", u"Lesson Notifications");
  addRows({&keys::kLessonBefore5Min, &keys::kLessonStarted, &keys::kLessonUnrecorded});
  addSection(u"الإشعارات المالية", u"Financial Notifications");
  addRows({&keys::kFinanceMissedPayment, &keys::kStudentLongAbsence});
  col->addSpacing(32);
  // Takes up the spare height, so the cards stay at the top when the window is taller than the
  // list.
  col->addStretch(1);
  QScrollArea* scroll = makeNotificationScroll(inner, this);
  scroll->setObjectName(QStringLiteral("NotificationSettingsList"));
  return scroll;
}

// Builds the icon, texts and switch for one key, with its extra line when that applies. The key
// must be the global one or have an entry in the table.
QWidget* NotificationSettingsView::switchRow(const QString& key, QWidget* parent) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppTheme& theme = AppTheme::current();
  const NotificationSettingsState& s = cubit_.state();
  const bool global = key == keys::kGlobal;
  // Null for the global key, so the uses of spec below are guarded by the global flag.
  const NotificationSettingRowSpec* spec = notificationRowSpec(key);
  auto* row = new QWidget(parent);
  auto* v = new QVBoxLayout(row);
  v->setContentsMargins(0, 6, 0, 6);
  v->setSpacing(4);
  auto* line = new QHBoxLayout();
  line->setSpacing(12);
  line->addWidget(makeNotificationIcon(global ? char16_t(0xe7f4) : spec->icon, 24, &AppColorScheme::primary, row),
                  0, Qt::AlignTop);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  QString title;
  QString subtitle;
  if (global) {
    title = l10n.pick(u"الإشعارات العامة", u"Global Notifications");
    subtitle = l10n.pick(u"تفعيل أو إيقاف جميع الإشعارات في التطبيق", u"Enable or disable all notifications in the app");
  } else {
    title = l10n.pick(spec->titleAr, spec->titleEn);
    subtitle = l10n.pick(spec->subtitleAr, spec->subtitleEn);
    // The subtitle ends in "by", so the number completes it: "Remind before lesson by 10".
    if (spec->extra == NotificationExtraKind::offset) subtitle += u' ' + QString::number(s.lesson5MinOffset());
  }
  texts->addWidget(makeNotificationText(title, theme.textTheme.titleSmall.withWeight(QFont::Bold), &AppColorScheme::onSurface,
                                    row));
  texts->addWidget(makeNotificationText(subtitle, theme.textTheme.bodySmall, &AppColorScheme::onSurfaceVariant, row));
  line->addLayout(texts, 1);
  auto* toggle = new QCheckBox(row);
  toggle->setObjectName(notificationSettingObjectName(u"NotificationSwitch:", key));
  toggle->setProperty(themeprop::kCheckStyle, themeprop::kSwitch);
  toggle->setAccessibleName(title);
  // While the global switch is off, a row looks off even if its own setting is on. The setting
  // itself is not changed, so the row shows on again once the global switch returns.
  const bool shownOn = global ? s.isGlobalEnabled() : (s.isEnabled(key) && s.isGlobalEnabled());
  toggle->setChecked(shownOn);
  // The global switch stays usable in any case; otherwise notifications could not be turned on
  // again from here.
  toggle->setEnabled(global || s.isGlobalEnabled());
  NotificationSettingsCubit* cubit = &cubit_;
  // Connected after setChecked() so that building the row does not call toggleSetting(). The key
  // is captured by value, since the reference may not outlive this call.
  connect(toggle, &QCheckBox::toggled, this, [cubit, key](bool on) { cubit->toggleSetting(key, on); });
  line->addWidget(toggle, 0, Qt::AlignVCenter);
  v->addLayout(line);
  // timeLine() relies on this test: it expects a table entry whose kind is not none.
  if (!global && shownOn && spec->extra != NotificationExtraKind::none) v->addWidget(timeLine(key, row));
  return row;
}

// Returns a drop-down for the offset kind and a tappable row for daily and weekly. Both carry the
// same object name pattern, which lets extraValueOf() find either.
QWidget* NotificationSettingsView::timeLine(const QString& key, QWidget* parent) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppTheme& theme = AppTheme::current();
  const NotificationSettingsState& s = cubit_.state();
  const NotificationSettingRowSpec* spec = notificationRowSpec(key);
  const QString label = l10n.pick(u"اختيار الوقت", u"Pick Time");
  if (spec->extra == NotificationExtraKind::offset) {
    auto* row = new QWidget(parent);
    row->setObjectName(notificationSettingObjectName(u"NotificationExtra:", key));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(36, 0, 0, 0);
    h->addWidget(makeNotificationText(l10n.pick(u"التنبيه قبل الحصة بـ", u"Remind before lesson by") + QStringLiteral(": "),
                                  theme.textTheme.bodyMedium, &AppColorScheme::onSurface, row));
    auto* combo = new QComboBox(row);
    combo->setObjectName(QStringLiteral("NotificationOffset"));
    for (int minutes : kNotificationOffsets) combo->addItem(QString::number(minutes), minutes);
    // A stored offset this page never writes is shown as it is.
    if (combo->findData(s.lesson5MinOffset()) < 0) {
      combo->addItem(QString::number(s.lesson5MinOffset()), s.lesson5MinOffset());
    }
    // The stored offset is in the list by now, so a valid index is found.
    combo->setCurrentIndex(combo->findData(s.lesson5MinOffset()));
    NotificationSettingsCubit* cubit = &cubit_;
    // activated is sent for a choice by the user, not for the index set above, so filling the box
    // does not write to the cubit.
    connect(combo, &QComboBox::activated, this, [cubit, combo](int index) {
      cubit->updateOffset(combo->itemData(index).toInt());
    });
    h->addWidget(combo);
    h->addStretch(1);
    return row;
  }
  QString value;
  char16_t icon = 0xe8b5;
  // A key without a stored time shows the table's default; pickTimeFor() uses the same fallback,
  // so the picker opens at the time shown here.
  const QString stored = s.timeOf(key).value_or(QString::fromUtf16(spec->defaultTime));
  if (spec->extra == NotificationExtraKind::weekly) {
    icon = 0xebcc;
    // The default day is the first character of the default: "5:20:00" gives 5. It is used when
    // the stored text has no readable day.
    const auto weekly = notificationWeeklyValueOf(stored, QString::fromUtf16(spec->defaultTime).left(1).toInt());
    value = notificationWeekdayName(weekly.day, l10n.isEnglish()) + u' ' + weekly.time;
  } else {
    // A daily text is shown exactly as stored; it is parsed when the picker opens.
    value = stored;
  }
  QPointer<NotificationSettingsView> self(this);
  auto* row = new NotificationTapRow([self, key] {
    if (self) self->pickTimeFor(key);
  }, parent);
  row->setObjectName(notificationSettingObjectName(u"NotificationExtra:", key));
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(36, 2, 0, 2);
  h->addWidget(makeNotificationIcon(icon, 18, &AppColorScheme::onSurfaceVariant, row));
  h->addWidget(makeNotificationText(label, theme.textTheme.bodyMedium, &AppColorScheme::onSurface, row), 1);
  auto* valueLabel = makeNotificationText(value, theme.textTheme.bodyMedium.withWeight(QFont::Bold), &AppColorScheme::primary,
                                      row);
  valueLabel->setObjectName(QStringLiteral("NotificationExtraValue"));
  // Keeps the value on one line; the label before it has the stretch and wraps instead.
  valueLabel->setWordWrap(false);
  h->addWidget(valueLabel);
  row->setAccessibleName(label);
  row->setAccessibleDescription(value);
  return row;
}

// Can be called from outside with any key. The global key and the none and offset kinds have no
// default time and return at once.
void NotificationSettingsView::pickTimeFor(const QString& key) {
  const NotificationSettingRowSpec* spec = notificationRowSpec(key);
  if (spec == nullptr || spec->defaultTime == nullptr) return;
  const QString stored = cubit_.state().timeOf(key).value_or(QString::fromUtf16(spec->defaultTime));
  if (spec->extra == NotificationExtraKind::weekly) {
    openWeeklyDialog(key, notificationWeeklyValueOf(stored, QString::fromUtf16(spec->defaultTime).left(1).toInt()));
    return;
  }
  NotificationSettingsCubit* cubit = &cubit_;
  QPointer<NotificationSettingsView> self(this);
  picker_(this, notificationDailyPickerStart(stored), [self, cubit, key](QTime picked) {
    // The view is checked before the cubit is used: the owner deletes the view first, so a living
    // view means the cubit is still there.
    if (self) cubit->updateTime(key, notificationTimeText(picked));
  });
}

// Splits the work with the dialog: the dialog returns a day and a time, and the callback here
// joins them into the stored form.
void NotificationSettingsView::openWeeklyDialog(const QString& key, NotificationWeeklyValue value) {
  NotificationSettingsCubit* cubit = &cubit_;
  QPointer<NotificationSettingsView> self(this);
  auto* dialog = new NotificationWeeklyDialog(value.day, notificationWeeklyPickerStart(value.time), picker_,
                                              [self, cubit, key](int day, QTime at) {
                                                if (self) {
                                                  // Day 3 at 18:30 is stored as "3:18:30", the
                                                  // three-part form that notificationWeeklyValueOf()
                                                  // reads back.
                                                  cubit->updateTime(key, QString::number(day) + u':' +
                                                                             notificationTimeText(at));
                                                }
                                              });
  AppDialogOverlay::open(this, dialog);
}

// Null while the page is loading or when the key has no row. The switch belongs to the current
// build and is replaced by the next one.
QCheckBox* NotificationSettingsView::switchOf(const QString& key) const {
  return findChild<QCheckBox*>(notificationSettingObjectName(u"NotificationSwitch:", key));
}

std::optional<QString> NotificationSettingsView::extraValueOf(const QString& key) const {
  auto* row = findChild<QWidget*>(notificationSettingObjectName(u"NotificationExtra:", key));
  if (row == nullptr) return std::nullopt;
  // The offset line is recognised by its drop-down; the time lines have none and go on to the
  // value label.
  if (auto* combo = row->findChild<QComboBox*>()) return combo->currentText();
  if (auto* label = row->findChild<QLabel*>(QStringLiteral("NotificationExtraValue"))) return label->text();
  return std::nullopt;
}

QCheckBox* NotificationSettingsView::soundBox() const {
  return findChild<QCheckBox*>(QStringLiteral("NotificationSound"));
}
QCheckBox* NotificationSettingsView::vibrationBox() const {
  return findChild<QCheckBox*>(QStringLiteral("NotificationVibration"));
}
// Null unless the lesson reminder's row is shown on, as the drop-down is part of its extra line.
QComboBox* NotificationSettingsView::offsetBox() const {
  return findChild<QComboBox*>(QStringLiteral("NotificationOffset"));
}
// Relies on the object name that rebuild() gives the loader, so the two have to stay equal.
bool NotificationSettingsView::showsLoader() const {
  return findChild<QuorviSyncLoader*>(QStringLiteral("NotificationSettingsLoader")) != nullptr;
}

NotificationSettingsScreen::NotificationSettingsScreen(std::unique_ptr<NotificationSettingsCubit> cubit,
                                                       std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)) {
  setObjectName(QStringLiteral("NotificationSettingsScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Dereferences the cubit, so the caller must pass one that is not null.
  view_ = new NotificationSettingsView(*cubit_, std::move(onBack), this);
  column->addWidget(view_);
}

NotificationSettingsScreen::~NotificationSettingsScreen() {
  // Left to QWidget, the view would be deleted after the members, when the cubit it refers to is
  // already destroyed. Deleting it here keeps the reference valid for the view's whole life.
  delete view_;
  view_ = nullptr;
  // Comes last, when the view that listened to the cubit is gone.
  cubit_->close();
}

}  // namespace quorvi
