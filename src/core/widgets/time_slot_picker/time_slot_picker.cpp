/*
 * Shows the start times of a day as buttons on a morning and an afternoon line, each marked free,
 * conflicting or selected. Inputs live in config_; each setter stores its part there and calls
 * rebuild(), which gets the times from buildLines() and their marks from stateFor(). When the
 * times are unchanged, rebuild() only gives the existing buttons new states and these animate;
 * otherwise clear() retires the old widgets and the column is filled again. A click or a manual
 * entry goes out through config_.onSelected and changes nothing here until the caller hands the
 * time back.
 */
#include "core/widgets/time_slot_picker/time_slot_picker.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/cards/box_shadow.h"
#include "core/widgets/filters/kit_geometry.h"
#include "core/widgets/filters/kit_icon.h"
#include "core/widgets/filters/kit_motion.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/time_slot_picker/time_picker_dialog.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

// Compared with "<" wherever a line is chosen, so 11:59 (719) is morning and 12:00 (720) is
// afternoon.
constexpr int kNoon = 12 * 60;
// Shared by the buttons and the scroll area around them. A line lower than its buttons would cut
// them off, as its vertical bar is hidden.
constexpr int kLineHeight = 48;
constexpr int kSlotGap = 10;
constexpr int kTitleIcon = 20;

// One value for all pickers, created on first use. It is returned by reference so that the setter
// can write through it; an empty value leaves the choice to the language.
std::optional<bool>& use24HourOverride() {
  static std::optional<bool> value;
  return value;
}

// Mixes each channel on its own, alpha included: t = 0 gives a, t = 1 gives b, and an alpha going
// from 0.2 to 0.8 is 0.35 at t = 0.25.
QColor slotBlend(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t),
                          float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// These texts are looked up at each call instead of being stored, so a repaint or rebuild after a
// language change gets the new wording.
QString morningText() { return AppLocalizations::current().pick(u"الصباح", u"Morning"); }
QString afternoonText() { return AppLocalizations::current().pick(u"بعد الظهر", u"Afternoon"); }
QString manualText() { return AppLocalizations::current().pick(u"إدخال الوقت يدوياً", u"Enter time manually"); }
QString emptyText() {
  return AppLocalizations::current().pick(u"لا يوجد أوقات متاحة لهذه المدة", u"No available times for this duration");
}

// The title of a line: sun icon, title, and a faint rule filling the rest.
class LineTitle final : public QWidget {
public:
  LineTitle(bool morning, QWidget* parent) : QWidget(parent), morning_(morning) {
    setObjectName(morning ? QStringLiteral("time-slot-morning-title") : QStringLiteral("time-slot-afternoon-title"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(text());
  }
  [[nodiscard]] QString text() const { return morning_ ? morningText() : afternoonText(); }
  // The width is nominal, since the horizontal policy expands. The height is that of the icon or
  // the font, whichever is larger, rounded up so that no part of a glyph row is lost.
  [[nodiscard]] QSize sizeHint() const override {
    return {200, qMax(kTitleIcon, int(std::ceil(QFontMetricsF(font15()).height())))};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const AppColorScheme& s = AppTheme::current().scheme;
    const double cy = height() / 2.0;
    KitIcon(morning_ ? KitLine::sun : KitLine::sunWavy)
        .paint(p, kitVisualRect(*this, QRectF(0, cy - kTitleIcon / 2.0, kTitleIcon, kTitleIcon)), kTitleIcon, s.primary);
    // Offsets run on from the icon: the title starts at 20 + 8 = 28, and a title 60 wide puts the
    // start of the rule at 28 + 60 + 12 = 100.
    double x = kTitleIcon + 8;
    p.setFont(font15());
    p.setPen(s.onSurface);
    const double tw = p.fontMetrics().horizontalAdvance(text());
    // The extra pixel of width leaves room for rounding in the measured text.
    p.drawText(kitVisualRect(*this, QRectF(x, 0, tw + 1, height())), Qt::AlignCenter | Qt::TextSingleLine, text());
    x += tw + 12;
    // A title that fills the widget leaves no room for the rule, and its width would turn
    // negative. Rounding the centre down keeps the rule on one row of pixels: a height of 21 gives
    // 10, not 10.5, which antialiasing would smear over two rows.
    if (x < width()) p.fillRect(kitVisualRect(*this, QRectF(x, std::floor(cy), width() - x, 1)),
                                AppColorScheme::withOpacity(s.outlineVariant, 0.4));
  }
  void changeEvent(QEvent* event) override {
    // The accessible name is a stored copy and has to be set again, while the painted title is
    // read afresh by update().
    if (event->type() == QEvent::LanguageChange) setAccessibleName(text());
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange) update();
    QWidget::changeEvent(event);
  }

private:
  static QFont font15() { return AppTheme::current().textTheme.titleSmall.withSize(15).withWeight(700).font(); }
  bool morning_;
};

// One line of slots that scrolls sideways; a vertical wheel scrolls it too.
class SlotLine final : public QScrollArea {
public:
  explicit SlotLine(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // Hidden bars still hold a range and a value, which is what wheelEvent() moves.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setFixedHeight(kLineHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
  }

protected:
  void wheelEvent(QWheelEvent* event) override {
    QScrollBar* bar = horizontalScrollBar();
    const int dy = event->angleDelta().y();
    // A line that fits has a maximum of 0 and nothing to scroll. Such events, and those with a
    // sideways part of their own, are left to the base class.
    if (bar->maximum() > 0 && dy != 0 && event->angleDelta().x() == 0) {
      // Only the sign of dy counts, so events of -120 and of -40 both move by three single steps.
      const int step = (dy > 0 ? -1 : 1) * bar->singleStep() * 3;
      bar->setValue(bar->value() + (layoutDirection() == Qt::RightToLeft ? -step : step));
      // Accepting the event keeps it from also scrolling a page around the picker.
      event->accept();
      return;
    }
    QScrollArea::wheelEvent(event);
  }
};

// The manual entry button: an outlined button with a clock icon, 12 inside
// above and below, corners 12, its content centred.
class ManualEntryButton final : public QAbstractButton {
public:
  explicit ManualEntryButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("time-slot-manual"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    retranslate();
  }
  // Runs from the constructor and again on a language change. The new text can have another width,
  // so the layout is told to ask for the size hint again.
  void retranslate() {
    setText(manualText());
    setAccessibleName(manualText());
    updateGeometry();
  }
  // For a text 100 wide the hint is 100 + 18 + 8 + 48 = 174. With a font 17 high the icon decides
  // the height: 18 + 2 * 12 = 42.
  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetricsF fm(labelFont());
    return {int(std::ceil(fm.horizontalAdvance(text()))) + kIcon + kGap + 48,
            int(std::ceil(qMax<qreal>(fm.height(), kIcon))) + 2 * kPadding};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const AppTheme& theme = AppTheme::current();
    const AppButtonStyle& style = theme.buttons.outlined;
    const QColor fg = isEnabled() ? style.foreground : style.disabledForeground;
    // Half a pixel inwards, the centre of a 1-wide pen lies in the middle of a pixel row, so the
    // outline stays sharp and inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A style without a valid border colour or a positive width falls back to the scheme's
    // outline, 1 wide.
    const QColor border = style.border.color.isValid() ? style.border.color : theme.scheme.outline;
    p.setPen(QPen(border, style.border.width > 0 ? style.border.width : 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, kRadius, kRadius);
    // Pressed, hovered and focused share one wash of the label's colour over the button, stronger
    // while pressed. Keyboard focus has no other mark here.
    if (isDown() || underMouse() || hasFocus()) {
      p.setPen(Qt::NoPen);
      p.setBrush(AppColorScheme::withOpacity(fg, isDown() ? 0.12 : 0.08));
      p.drawRoundedRect(box, kRadius, kRadius);
    }
    p.setFont(labelFont());
    const double textWidth = p.fontMetrics().horizontalAdvance(text());
    // Icon, gap and text are centred as one block: in a width of 400 with a text of 100 the block
    // is 126 wide, so the icon starts at 137 and the text at 163.
    const double run = kIcon + kGap + textWidth;
    const double x = (width() - run) / 2;
    const double cy = height() / 2.0;
    KitIcon(HugeIcons::clock01).paint(p, kitVisualRect(*this, QRectF(x, cy - kIcon / 2.0, kIcon, kIcon)), kIcon, fg);
    p.setPen(fg);
    p.drawText(kitVisualRect(*this, QRectF(x + kIcon + kGap, 0, textWidth + 1, height())),
               Qt::AlignCenter | Qt::TextSingleLine, text());
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) retranslate();
    if (event->type() == QEvent::PaletteChange) update();
    QAbstractButton::changeEvent(event);
  }

private:
  static QFont labelFont() { return AppTheme::current().buttonLabel.font(); }
  static constexpr int kIcon = 18;
  static constexpr int kGap = 8;
  static constexpr int kPadding = 12;
  static constexpr int kRadius = 12;
};

}  // namespace

// ---------------------------------------------------------------------------
// TimeSlotButton

TimeSlotButton::TimeSlotButton(int minutes, const QString& label, State state, QWidget* parent)
    : QAbstractButton(parent), minutes_(minutes), state_(state), from_(state) {
  // slotButton() finds a slot by this name, so both must build it the same way.
  setObjectName(QStringLiteral("time-slot-%1").arg(minutes));
  setText(label);
  setAccessibleName(label);
  // The colours go by state_ and not by the checked flag, so a click alone does not paint a slot
  // as selected.
  setCheckable(true);
  setChecked(state == State::selected);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setFixedHeight(kLineHeight);
  // The function reads state_ and progress_ when it is called, so the shadow grows with the
  // animation: halfway its opacity is 0.15. A slot that loses the selection drops its shadow at
  // once, because state_ changes before the colours start to blend.
  new BoxShadowCaster(this, kRadius, [this] {
    if (state_ != State::selected) return BoxShadows{};
    const AppColorScheme& s = AppTheme::current().scheme;
    return BoxShadows{BoxShadow{AppColorScheme::withOpacity(s.primary, 0.30 * progress_), {0, 4}, 8}};
  });
}

TimeSlotButton::~TimeSlotButton() = default;

// Leaving early on an equal state matters, as rebuild() calls this for every button and an
// unchanged slot would otherwise animate again. progress_ goes back to 0 together with from_, so a
// paint before the first animation step still shows the old colours.
void TimeSlotButton::setState(State state) {
  if (state == state_) return;
  from_ = state_;
  state_ = state;
  setChecked(state == State::selected);
  updateGeometry();
  progress_ = 0;
  kitAnimate(animation_, this, 0.0, 1.0, kAnimationMs, [this](double v) {
    progress_ = v;
    update();
    // The shadow lies outside the button, where its own update() does not reach. The margin of 12
    // is the shadow's offset of 4 plus the 8 given to BoxShadow in the constructor.
    if (parentWidget() != nullptr) parentWidget()->update(geometry().adjusted(-12, -12, 12, 12));
  });
}

// Container colours that the scheme leaves invalid are replaced by their plain counterparts. The
// free state leaves the switch and takes the return at the end.
TimeSlotButton::Colors TimeSlotButton::colorsFor(State state) {
  const AppColorScheme& s = AppTheme::current().scheme;
  switch (state) {
    case State::selected:
      return {s.primary, s.primary, s.onPrimary};
    case State::conflicting:
      return {s.errorContainer.isValid() ? s.errorContainer : s.error, AppColorScheme::withOpacity(s.error, 0.55),
              s.onErrorContainer.isValid() ? s.onErrorContainer : s.onError};
    case State::free:
      break;
  }
  return {s.surfaceContainerLowest.isValid() ? s.surfaceContainerLowest : s.surface,
          AppColorScheme::withOpacity(s.outlineVariant, 0.40), s.onSurface};
}

// Both ends are looked up anew at each call, so a theme change during the animation is followed. A
// free slot becoming selected has, at a quarter of the way and with an opaque primary, a border
// alpha of 0.40 + 0.60 * 0.25 = 0.55.
TimeSlotButton::Colors TimeSlotButton::currentColors() const {
  const Colors to = colorsFor(state_);
  if (progress_ >= 1) return to;
  const Colors from = colorsFor(from_);
  return {slotBlend(from.fill, to.fill, progress_), slotBlend(from.border, to.border, progress_),
          slotBlend(from.label, to.label, progress_)};
}

// The weight switches at once with the state; only the colours blend.
QFont TimeSlotButton::labelFont() const {
  return AppTheme::current().textTheme.labelLarge.withSize(14).withWeight(state_ == State::selected ? 700 : 600).font();
}

// Measured in the bold weight whatever the state, so that selecting a slot neither widens it nor
// shifts its neighbours. A bold label 60 wide gives 60 + 2 * 20 = 100.
QSize TimeSlotButton::sizeHint() const {
  const QFont bold = AppTheme::current().textTheme.labelLarge.withSize(14).withWeight(700).font();
  const double w = QFontMetricsF(bold).horizontalAdvance(text()) + 2 * kSidePadding;
  return {int(std::ceil(w)), kLineHeight};
}

void TimeSlotButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const Colors c = currentColors();
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(c.border, 1));
  painter.setBrush(c.fill);
  painter.drawRoundedRect(box, kRadius, kRadius);
  if (isDown() || underMouse() || hasFocus()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColorScheme::withOpacity(c.label, isDown() ? 0.12 : 0.07));
    painter.drawRoundedRect(box, kRadius, kRadius);
  }
  painter.setFont(labelFont());
  painter.setPen(c.label);
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

void TimeSlotButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QAbstractButton::changeEvent(event);
}

// ---------------------------------------------------------------------------
// TimeSlotPicker

TimeSlotPicker::TimeSlotPicker(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
  setObjectName(QStringLiteral("time-slot-picker"));
  // The column has to exist before rebuild(), which empties and fills it.
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  rebuild();
}

TimeSlotPicker::Lines TimeSlotPicker::buildLines(int startHour, int endHour, int intervalMinutes, int durationMinutes,
                                                 std::optional<QTime> selectedTime) {
  Lines lines;
  // An interval of 0 or less would keep the loop below from ever ending.
  const int step = qMax(1, intervalMinutes);
  // A start counts only if the whole lesson ends by endHour. From 8 to 23 with 60 minutes every
  // 30, the starts run from 480 to 1320 (22:00); with 90 minutes the last one is 1290 (21:30).
  for (int m = startHour * 60; m + durationMinutes <= endHour * 60; m += step) {
    (m < kNoon ? lines.morning : lines.afternoon).append(m);
  }
  if (selectedTime && selectedTime->isValid()) {
    // The current time always has a slot, even off the grid.
    const int s = selectedTime->hour() * 60 + selectedTime->minute();
    QList<int>& target = s < kNoon ? lines.morning : lines.afternoon;
    // A selected time on the grid must not get a second slot. One off the grid is sorted in, since
    // rebuild() relies on ascending lines: 9:10 (550) lands between 540 and 570. Opening hours and
    // duration are not applied to it.
    if (!target.contains(s)) {
      target.append(s);
      std::sort(target.begin(), target.end());
    }
  }
  return lines;
}

// Both comparisons are strict. A lesson from 600 to 660 is clear of a busy range from 660 to 720,
// while one from 630 to 690 meets it. Without busy ranges the answer is false.
bool TimeSlotPicker::hasConflict(const QList<TimeRange>& busyRanges, int start, int end) {
  return std::any_of(busyRanges.begin(), busyRanges.end(),
                     [&](const TimeRange& r) { return start < r.endMinutes && r.startMinutes < end; });
}

bool TimeSlotPicker::hasConflict(int start, int end) const { return hasConflict(config_.busyRanges, start, end); }

QString TimeSlotPicker::formatMinutes(int minutes, const AppLocalizations& localizations, bool use24Hour) {
  // Expects 0 to 1439; 785 becomes 13:05, but 1440 would give hour 24, which is no valid QTime.
  const QTime time(minutes / 60, minutes % 60);
  const QString code = localizations.localeName();
  if (use24Hour) return ArabicNumerals::localize(time.toString(QStringLiteral("HH:mm")), code);
  return AppDateFormatter::time(code, QDateTime(QDate(2000, 1, 1), time));
}

bool TimeSlotPicker::use24HourFormat() {
  if (use24HourOverride()) return *use24HourOverride();
  // The app's language decides, as it does for every other time of the
  // app: its time of 13:05 shows the hour 13 only on a 24-hour clock.
  const QString code = AppLocalizations::current().localeName();
  const QString afternoon = AppDateFormatter::time(code, QDateTime(QDate(2000, 1, 1), QTime(13, 5)));
  // Looks for both digit forms, since the language may write its times in Latin or Arabic-Indic
  // digits. The minutes of the sample are 05, so they cannot supply a 13 themselves.
  return afternoon.contains(QStringLiteral("13")) || afternoon.contains(QStringLiteral(u"١٣"));
}

void TimeSlotPicker::setUse24HourFormat(std::optional<bool> value) { use24HourOverride() = value; }

void TimeSlotPicker::setConfig(Config config) {
  config_ = std::move(config);
  rebuild();
}

// No time removes the mark. If the former time was off the grid, its slot disappears too, so the
// lists differ and rebuild() lays the lines out anew.
void TimeSlotPicker::setSelectedTime(std::optional<QTime> time) {
  config_.selectedTime = time;
  rebuild();
}

void TimeSlotPicker::setBusyRanges(QList<TimeRange> ranges) {
  config_.busyRanges = std::move(ranges);
  rebuild();
}

// Null when no slot starts at that minute. The search goes down through the scroll areas, as the
// buttons are not direct children.
TimeSlotButton* TimeSlotPicker::slotButton(int minutes) const {
  return findChild<TimeSlotButton*>(QStringLiteral("time-slot-%1").arg(minutes));
}

void TimeSlotPicker::clear() {
  // Old widgets go later (one may be handling the click that got here); they
  // drop their names at once so lookups see only the new ones.
  for (TimeSlotButton* b : slotButtons()) {
    b->setObjectName(QString());
    // slotButtons() searches by type, so an empty name would not hide a button from it; this mark
    // does.
    b->setProperty("retired", true);
  }
  // takeAt() hands over the layout item but not the widget in it, so the two are disposed of
  // separately. Spacings are items without a widget.
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Deletion waits for the event loop, so without hiding the old widgets would stay visible
      // beside the new ones.
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
}

QList<TimeSlotButton*> TimeSlotPicker::slotButtons() const {
  QList<TimeSlotButton*> out = findChildren<TimeSlotButton*>();
  out.removeIf([](TimeSlotButton* b) { return b->property("retired").toBool(); });
  // The order in which children are found is no promise of time order, and rebuild() compares
  // these minutes with an ascending list.
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->minutes() < b->minutes(); });
  return out;
}

void TimeSlotPicker::enterTimeManually() {
  const QTime start = config_.selectedTime && config_.selectedTime->isValid()
                          ? *config_.selectedTime
                          : (config_.clock ? config_.clock() : QTime::currentTime());
  // The dialog's callback holds a copy of the handler and not the picker, so its answer goes to
  // the handler that was set when the dialog opened, even if config_ has been replaced since.
  auto onSelected = config_.onSelected;
  // Passed on unchanged: no grid, range or conflict check.
  TimePickerDialog::open(this, start, use24HourFormat(), [onSelected](QTime t) {
    if (onSelected) onSelected(t);
  });
}

TimeSlotButton::State TimeSlotPicker::stateFor(int m) const {
  // An invalid time counts as no selection. Seconds are ignored below, so 10:00:30 marks the slot
  // 600.
  const bool hasSelection = config_.selectedTime && config_.selectedTime->isValid();
  // Selected wins over conflicting in the drawing.
  if (hasSelection && config_.selectedTime->hour() * 60 + config_.selectedTime->minute() == m) {
    return TimeSlotButton::State::selected;
  }
  return hasConflict(m, m + config_.durationMinutes) ? TimeSlotButton::State::conflicting
                                                     : TimeSlotButton::State::free;
}

QWidget* TimeSlotPicker::line(const QList<int>& slots) {
  auto* area = new SlotLine(this);
  auto* strip = new QWidget;
  strip->setAutoFillBackground(false);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kSlotGap);
  const bool h24 = use24HourFormat();
  for (int m : slots) {
    auto* button = new TimeSlotButton(m, formatMinutes(m, AppLocalizations::current(), h24), stateFor(m), strip);
    // The handler is read from config_ at the click, not when the button is made, because buttons
    // kept by rebuild() must call the one set last.
    connect(button, &QAbstractButton::clicked, this, [this, m] {
      if (config_.onSelected) config_.onSelected(QTime(m / 60, m % 60));
    });
    row->addWidget(button);
  }
  // Takes up spare width, so that a short line keeps its buttons together at the start.
  row->addStretch(1);
  area->setWidget(strip);
  // setWidget turns the background on; the scroll area stays see-through.
  strip->setAutoFillBackground(false);
  return area;
}

void TimeSlotPicker::rebuild() {
  const Lines lines = buildLines(config_.startHour, config_.endHour, config_.intervalMinutes,
                                 config_.durationMinutes, config_.selectedTime);
  // Same slots as shown: change the marks in place, so they animate.
  QList<int> shown;
  for (TimeSlotButton* b : slotButtons()) shown.append(b->minutes());
  // Ascending as a whole, since morning values all lie below kNoon and afternoon values do not.
  // That makes it comparable with the sorted slotButtons().
  QList<int> wanted = lines.morning + lines.afternoon;
  // With no buttons shown, as on the first build or after the empty message, the column has to be
  // built. Otherwise keeping the buttons also keeps the lines' scroll positions and the focus.
  if (!shown.isEmpty() && shown == wanted) {
    for (TimeSlotButton* b : slotButtons()) b->setState(stateFor(b->minutes()));
    return;
  }

  clear();
  // Reached when no lesson fits, such as 90 minutes between 8 and 9 (480 + 90 > 540), and no valid
  // time is selected. The message then stands alone, without the manual entry button.
  if (lines.morning.isEmpty() && lines.afternoon.isEmpty()) {
    auto* message = new QLabel(emptyText(), this);
    message->setObjectName(QStringLiteral("time-slot-empty"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    ThemeApplier::followStyleSheet(message, [](const AppTheme& t) { return QString(QStringLiteral("color: %1;").arg(t.scheme.error.name())); });
    column_->addWidget(message);
    return;
  }
  if (!lines.morning.isEmpty()) {
    column_->addWidget(new LineTitle(true, this));
    column_->addSpacing(12);
    column_->addWidget(line(lines.morning));
    column_->addSpacing(20);
  }
  if (!lines.afternoon.isEmpty()) {
    column_->addWidget(new LineTitle(false, this));
    column_->addSpacing(12);
    column_->addWidget(line(lines.afternoon));
  }
  column_->addSpacing(24);
  auto* manual = new ManualEntryButton(this);
  connect(manual, &QAbstractButton::clicked, this, &TimeSlotPicker::enterTimeManually);
  column_->addWidget(manual);
}

void TimeSlotPicker::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
    // Labels, texts and the icon colour follow: build anew.
    clear();
    rebuild();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
