/*
 * Draws seven day chips, a row with a time pill and a remove button for a selected day, and a
 * strip of lesson lengths. State comes in through setValues, and rebuild turns it into widgets.
 * Taps on chips, remove buttons and lengths go out through the actions without changing the
 * selection here, so the new state shows once the owner answers with setValues. A picked time is
 * the exception: it is kept in picked_, shown at once and preferred to the stored one. Selected
 * days stay keyed by their stored name, in either language, and weekdayOf_ matches those keys to
 * the chips.
 */
#include "features/groups/presentation/widgets/create_group/create_group_schedule.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/text_side.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/groups/presentation/create_group_texts.h"
#include "features/groups/presentation/widgets/create_group/create_group_settings_styles.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvi {

namespace texts = create_group_texts;

namespace {

// The weekday (0 Sunday .. 6 Saturday) of the i-th offered day (Saturday first).
int offeredWeekday(int index) { return (index + 6) % 7; }

// The time pill of a day row: a clock and the time, or the missing-time
// prompt in error tints.
class CreateGroupTimePill final : public QAbstractButton {
public:
  // The text and the missing flag are fixed when the pill is made; a changed time gets a new pill,
  // because rebuild replaces the whole row.
  CreateGroupTimePill(const QString& text, bool missing, QWidget* parent) : QAbstractButton(parent), missing_(missing) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(text);
  }
  [[nodiscard]] bool isMissing() const { return missing_; }
  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetrics fm(labelFont());
    // The 52 covers the 48 that paintEvent keeps for the icon and gaps, plus 4 spare: a text 60
    // wide gives a pill 112 wide and a text box of 64.
    return {fm.horizontalAdvance(text()) + 52, 38};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    const QColor fg = missing_ ? s.error : s.primary;
    paintCreateGroupBox(p, QRectF(rect()), height() / 2.0,
                        AppColorScheme::withOpacity(missing_ ? s.errorContainer : s.primaryContainer, 0.6),
                        AppColorScheme::withOpacity(fg, 0.5));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The painter does not mirror by itself, so both directions are worked out by hand. The icon
    // sits 14 from the leading edge and is 18 wide, hence width() - 32 in right-to-left; the text
    // starts 4 after it, at 36.
    const QRectF icon = rtl ? QRectF(width() - 32, (height() - 18) / 2.0, 18, 18) : QRectF(14, (height() - 18) / 2.0, 18, 18);
    HugeIconPainter::paint(p, icon, HugeIcons::clock01, fg);
    p.setFont(labelFont());
    p.setPen(fg);
    const QRectF textRect = rtl ? QRectF(12, 0, width() - 48, height()) : QRectF(36, 0, width() - 48, height());
    p.drawText(textRect, Qt::AlignVCenter | startSide(rtl), text());
  }

private:
  // Shared by sizeHint and paintEvent, so the text is measured in the font it is drawn with.
  [[nodiscard]] QFont labelFont() const { return AppTheme::current().textTheme.labelLarge.withWeight(600).font(); }
  bool missing_;
};

// One selected day: the bar, the name, the time pill and the remove button.
class CreateGroupDayRow final : public QWidget {
public:
  CreateGroupDayRow(bool missing, QWidget* parent) : QWidget(parent), missing_(missing) {}
  [[nodiscard]] bool isMissing() const { return missing_; }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    paintCreateGroupBox(p, QRectF(rect()), 14, QuorviSurfaces::field(s),
                        missing_ ? AppColorScheme::withOpacity(s.error, 0.55) : s.outlineVariant);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The bar is 4 wide and 10 from the leading edge, so in right-to-left its left side is at
    // width() - 14.
    const QRectF bar = rtl ? QRectF(width() - 14, 12, 4, height() - 24) : QRectF(10, 12, 4, height() - 24);
    // paintCreateGroupBox leaves its border pen on the painter; without NoPen the bar would get an
    // outline in that colour.
    p.setPen(Qt::NoPen);
    p.setBrush(missing_ ? s.error : s.primary);
    p.drawRoundedRect(bar, 2, 2);
  }

private:
  bool missing_;
};

// A lesson length: the minutes over "min"; highlighted when chosen.
class CreateGroupDurationTile final : public QAbstractButton {
public:
  CreateGroupDurationTile(int minutes, QWidget* parent) : QAbstractButton(parent), minutes_(minutes) {
    setObjectName(QStringLiteral("group-duration-%1").arg(minutes));
    setCursor(Qt::PointingHandCursor);
    // Checked is used purely as the highlight that paintEvent reads; rebuild sets it from
    // duration_.
    setCheckable(true);
    setFixedSize(72, 64);
  }
  [[nodiscard]] int minutes() const { return minutes_; }
  // Must run again after a language change, since the digits as well as the unit depend on it. The
  // button's own text is never set, so the accessible name is put together here from the same two
  // strings.
  void setUnit(const QString& unit, bool english) {
    unit_ = unit;
    number_ = ArabicNumerals::localize(QString::number(minutes_), english ? u"en" : u"ar");
    setAccessibleName(number_ + u' ' + unit);
    update();
  }

protected:
  // Left empty so that a click does not toggle the tile. Otherwise the tapped tile would light up
  // before the owner accepted the length, and tapping the chosen one would switch it off.
  void nextCheckState() override {}
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::current();
    const AppColorScheme& s = theme.scheme;
    QPainter p(this);
    const bool on = isChecked();
    paintCreateGroupBox(p, QRectF(rect()), 14, on ? s.primaryContainer : QuorviSurfaces::field(s),
                        on ? s.primary : s.outlineVariant, on ? 2 : 1);
    p.setPen(on ? s.onPrimaryContainer : s.onSurface);
    p.setFont(theme.textTheme.titleMedium.withWeight(QFont::Bold).font());
    p.drawText(QRectF(0, 8, width(), 28), Qt::AlignCenter, number_);
    p.setPen(on ? s.onPrimaryContainer : s.onSurfaceVariant);
    p.setFont(theme.textTheme.labelSmall.font());
    p.drawText(QRectF(0, 34, width(), 20), Qt::AlignCenter, unit_);
  }

private:
  int minutes_;
  QString unit_;
  QString number_;
};

}  // namespace

// Builds the parts that last as long as the widget and leaves texts, chips and rows to the closing
// rebuild, which needs all of these members in place. An empty clock is replaced by the system
// time, so clock_ is called without a check; weekdayOf_ and the actions may stay empty and are
// tested before use.
CreateGroupSchedule::CreateGroupSchedule(Actions actions, GroupFormPickers pickers,
                                         std::function<int(const QString&)> weekdayOf,
                                         std::function<QDateTime()> clock, QWidget* parent)
    : QWidget(parent),
      actions_(std::move(actions)),
      pickers_(pickers.orDefaults()),
      weekdayOf_(std::move(weekdayOf)),
      clock_(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); }) {
  setObjectName(QStringLiteral("CreateGroupSchedule"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  daysLabel_ = createGroupSmallLabel(this);
  column->addWidget(daysLabel_);
  chips_ = new QWidget(this);
  new KitFlowLayout(8, 8, chips_);
  column->addWidget(chips_);
  loadingView_ = new AppLoadingIndicator(this);
  column->addWidget(loadingView_, 0, Qt::AlignHCenter);
  rows_ = new QWidget(this);
  rowsLayout_ = new QVBoxLayout(rows_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(8);
  column->addWidget(rows_);
  durationLabel_ = createGroupSmallLabel(this);
  column->addWidget(durationLabel_);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Holds a tile of 64 and the strip's bottom margin of 8, which makes 72, with 4 to spare.
  scroll->setFixedHeight(76);
  // Made without a parent because setWidget below hands it to the scroll area.
  auto* strip = new QWidget;
  auto* stripRow = new QHBoxLayout(strip);
  stripRow->setContentsMargins(0, 0, 0, 8);
  stripRow->setSpacing(8);
  for (int minutes : kDurations) {
    auto* tile = new CreateGroupDurationTile(minutes, strip);
    connect(tile, &QAbstractButton::clicked, this, [this, minutes] {
      if (actions_.updateDuration) actions_.updateDuration(minutes);
    });
    durationTiles_.push_back(tile);
    stripRow->addWidget(tile);
  }
  stripRow->addStretch(1);
  scroll->setWidget(strip);
  scroll->viewport()->setAutoFillBackground(false);
  // Has to come after setWidget, which turns the strip's background filling on; set earlier, it
  // would be undone and the strip would cover the card behind it.
  strip->setAutoFillBackground(false);
  column->addWidget(scroll);
  rebuild();
}

void CreateGroupSchedule::setValues(const DayScheduleMap& days, int durationMinutes, bool loadingSchedules) {
  // Equal values are dropped because a rebuild throws away the rows and makes new ones.
  if (days == days_ && durationMinutes == duration_ && loadingSchedules == loading_ && !chipList_.empty()) return;
  days_ = days;
  duration_ = durationMinutes;
  loading_ = loadingSchedules;
  rebuild();
}

// A time picked here wins over the stored one: with 16:00 stored and 17:30 picked, the result is
// 17:30. The result is empty for a day that has neither, which the row shows as a missing time.
std::optional<QTime> CreateGroupSchedule::shownTime(const QString& day) const {
  if (picked_.contains(day)) return picked_.value(day);
  for (const auto& [name, schedule] : days_) {
    if (name == day) return schedule.startTime;
  }
  return std::nullopt;
}

// Brings the widgets in line with days_, duration_, loading_ and picked_. Chips and duration tiles
// are kept and updated in place; rows are made afresh. It may be called at any time after the
// constructor has made the containers.
void CreateGroupSchedule::rebuild() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  daysLabel_->setText(l10n.text(texts::lessonDays));
  durationLabel_->setText(l10n.text(texts::sessionDuration));
  restyleCreateGroupSmallLabel(*daysLabel_);
  restyleCreateGroupSmallLabel(*durationLabel_);

  // Chips in offer order; a chip is selected when a selected day (named in
  // either language) is its weekday.
  if (chipList_.empty()) {
    // Made on the first run and reused from then on, so a chip survives a rebuild that its own tap
    // sets off.
    for (int i = 0; i < 7; ++i) {
      auto* chip = new FilterChoiceChip(FilterChoiceChip::Config{}, chips_);
      chips_->layout()->addWidget(chip);
      chipList_.push_back(chip);
    }
  }
  for (int i = 0; i < 7; ++i) {
    const QString name = l10n.text(texts::offeredDays[i]);
    const int weekday = offeredWeekday(i);
    // The key under which this weekday is stored, which may be its name in the other language.
    // Removal has to use that key, not the chip's label, or the owner would be asked to remove a
    // name it does not hold. If two keys name the same weekday, the later one in days_ is taken.
    std::optional<QString> storedKey;
    for (const auto& [key, schedule] : days_) {
      if (weekdayOf_ && weekdayOf_(key) == weekday) storedKey = key;
    }
    QPointer<CreateGroupSchedule> self(this);
    FilterChoiceChip* chip = chipList_[std::size_t(i)];
    chip->setLabel(name);
    chip->setSelected(storedKey.has_value());
    // Set again on each rebuild because the callback holds copies of the name and key of this run;
    // an old one would add a day that is already selected.
    chip->setOnTap([self, name, storedKey] {
      if (!self) return;
      if (storedKey) {
        self->removeDay(*storedKey);
      } else if (self->actions_.toggleDay) {
        self->actions_.toggleDay(name, true);
      }
    });
    // dayChip searches by this name, which follows the current language.
    chip->setObjectName(QStringLiteral("group-day-") + name);
  }

  // Rows in selection order.
  while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Out of the tree at once, so lookups see only the new rows.
      w->hide();
      w->setParent(nullptr);
      // Deletion is put off because a rebuild may be running inside a click on this row's own pill
      // or remove button, which must outlive its signal.
      w->deleteLater();
    }
    // takeAt hands over the layout item, and deleting that does not delete the widget.
    delete item;
  }
  const bool anyDay = !days_.empty();
  // With no day selected, neither the indicator nor the rows are shown, even during a load.
  loadingView_->setVisible(loading_ && anyDay);
  rows_->setVisible(!loading_ && anyDay);
  // During a load the old rows are gone and no new ones are made, so timeText returns an empty
  // string and rowMissesTime false.
  if (!loading_) {
    const AppTheme& theme = AppTheme::current();
    for (const auto& [key, schedule] : days_) {
      const std::optional<QTime> time = shownTime(key);
      auto* row = new CreateGroupDayRow(!time.has_value(), rows_);
      row->setObjectName(QStringLiteral("group-schedule-row-") + key);
      // Read back by rowDays, since the label may show the day in another language than the key.
      row->setProperty("day", key);
      auto* line = new QHBoxLayout(row);
      line->setContentsMargins(24, 8, 8, 8);
      line->setSpacing(10);
      // The name in the current language, whatever language keyed the day.
      const int weekday = weekdayOf_ ? weekdayOf_(key) : 1;
      // Weekday 1, for example, is offered at index 2, since (2 + 6) % 7 is 1.
      QString shownName = key;
      for (int i = 0; i < 7; ++i) {
        if (offeredWeekday(i) == weekday) shownName = l10n.text(texts::offeredDays[i]);
      }
      auto* name = new QLabel(shownName, row);
      name->setFont(theme.textTheme.titleSmall.withWeight(QFont::Bold).font());
      line->addWidget(name, 1);
      // A row has just a time of day, so the clock's date is added to make the date-time that the
      // formatter takes.
      const QString timeText =
          time ? AppDateFormatter::time(l10n.localeName(), QDateTime(clock_().date(), *time)) : l10n.text(texts::selectTime);
      auto* pill = new CreateGroupTimePill(timeText, !time.has_value(), row);
      pill->setObjectName(QStringLiteral("group-schedule-time-") + key);
      // The handlers keep their own copy, because key refers into days_, which setValues replaces.
      const QString day = key;
      connect(pill, &QAbstractButton::clicked, this, [this, day] { openTimePicker(day); });
      line->addWidget(pill);
      auto* remove = new QToolButton(row);
      remove->setObjectName(QStringLiteral("group-schedule-remove-") + key);
      remove->setText(QStringLiteral("✕"));
      remove->setToolTip(l10n.text(texts::removeDay));
      remove->setAccessibleName(l10n.text(texts::removeDay));
      connect(remove, &QToolButton::clicked, this, [this, day] { removeDay(day); });
      line->addWidget(remove);
      rowsLayout_->addWidget(row);
    }
  }

  // The cast holds because the constructor alone fills durationTiles_, with this one type. A
  // length that is not offered, such as 75, leaves all tiles unlit.
  for (QAbstractButton* tile : durationTiles_) {
    auto* t = static_cast<CreateGroupDurationTile*>(tile);
    t->setChecked(t->minutes() == duration_);
    t->setUnit(l10n.text(texts::min), l10n.isEnglish());
  }
}

// Used by both the remove button and a selected chip. The picked time is forgotten before the
// owner is told, so a rebuild during that call does not see it and the day does not get it back
// when selected again. The row itself goes when setValues brings the smaller map.
void CreateGroupSchedule::removeDay(const QString& day) {
  picked_.remove(day);
  if (actions_.toggleDay) actions_.toggleDay(day, false);
}

void CreateGroupSchedule::openTimePicker(const QString& day) {
  const QTime initial = shownTime(day).value_or(clock_().time());
  QPointer<CreateGroupSchedule> self(this);
  // The title names the day in the current language.
  QString title = day;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  for (int i = 0; i < 7; ++i) {
    if (weekdayOf_ && offeredWeekday(i) == weekdayOf_(day)) title = l10n.text(texts::offeredDays[i]);
  }
  // Seconds are cut off, so 14:37:52 opens the picker at 14:37. The answer may come after this
  // widget is gone, hence the guard; an empty answer changes nothing. Otherwise the time is stored
  // and shown before it is reported, so the pill does not wait for the owner.
  pickers_.pickTime(this, QTime(initial.hour(), initial.minute()), title, [self, day](std::optional<QTime> time) {
    if (!self || !time) return;
    self->picked_.insert(day, *time);
    self->rebuild();
    if (self->actions_.updateStartTime) self->actions_.updateStartTime(day, *time);
  });
}

// Expects the name as shown in the current language, unlike the row lookups below, which take the
// stored key.
FilterChoiceChip* CreateGroupSchedule::dayChip(const QString& day) const {
  for (FilterChoiceChip* chip : chipList_) {
    if (chip->objectName() == QStringLiteral("group-day-") + day) return chip;
  }
  return nullptr;
}

QStringList CreateGroupSchedule::rowDays() const {
  QStringList out;
  // isHidden tells the widget's own state; isVisible would also be false while a parent is not
  // shown yet.
  if (rows_->isHidden()) return out;
  for (int i = 0; i < rowsLayout_->count(); ++i) {
    if (QWidget* w = rowsLayout_->itemAt(i)->widget()) out << w->property("day").toString();
  }
  return out;
}

QString CreateGroupSchedule::timeText(const QString& day) const {
  auto* pill = rows_->findChild<QAbstractButton*>(QStringLiteral("group-schedule-time-") + day);
  return pill ? pill->text() : QString();
}

bool CreateGroupSchedule::rowMissesTime(const QString& day) const {
  auto* row = rows_->findChild<QWidget*>(QStringLiteral("group-schedule-row-") + day);
  // Rows are the widgets named with this prefix, which is what makes the cast valid. A day without
  // a row gives false.
  return row && static_cast<CreateGroupDayRow*>(row)->isMissing();
}

std::vector<int> CreateGroupSchedule::highlightedDurations() const {
  std::vector<int> out;
  for (QAbstractButton* tile : durationTiles_) {
    if (tile->isChecked()) out.push_back(static_cast<CreateGroupDurationTile*>(tile)->minutes());
  }
  return out;
}

QAbstractButton* CreateGroupSchedule::durationTile(int minutes) const {
  for (QAbstractButton* tile : durationTiles_) {
    if (static_cast<CreateGroupDurationTile*>(tile)->minutes() == minutes) return tile;
  }
  return nullptr;
}

bool CreateGroupSchedule::showsLoading() const { return !loadingView_->isHidden(); }

void CreateGroupSchedule::changeEvent(QEvent* event) {
  // Row texts, time format and fonts are fixed when a row is made, so a new language or theme
  // needs a rebuild.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
