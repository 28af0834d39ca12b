/*
 * Draws the weekly lesson times as cards and turns clicks and picks into signals. Data runs in a
 * loop: a card builds a changed copy of its draft and emits it, the section adds the card's
 * position and passes it on, and the list comes back through setSchedules, which either updates
 * the cards in place or rebuilds them. Neither class changes its own stored draft or list when the
 * user acts, so the owner has to send the result back. Texts are filled in by the retranslate and
 * rebuild steps, which also serve later language changes.
 */
#include "features/students/presentation/widgets/form/private_student_schedule_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_properties.h"
#include "core/utils/text_side.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/time_slot_picker/time_slot_picker.h"
#include "features/students/presentation/widgets/form/add_student_form_texts.h"
#include "features/students/presentation/widgets/form/add_student_input_container.h"
#include "features/students/presentation/widgets/form/add_student_text_field.h"
#include "l10n/app_localizations.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>

namespace quorvi {

namespace sftexts = add_student_form_texts;

namespace {

constexpr MaterialIcon kSlotDeleteIcon{0xe872, MaterialIconStyle::filled};

// Hour and minute of a stored start time, each none when unreadable.
std::pair<std::optional<int>, std::optional<int>> slotTimeParts(const QString& startTime) {
  // "17:30:00" gives 17 and 30, "9" gives 9 and none, and "abc" gives none twice. Ranges are not
  // checked here, so "25:70" comes out as 25 and 70, and each caller decides what to do with such
  // values.
  const QStringList parts = startTime.split(u':');
  const auto read = [&](int i) -> std::optional<int> {
    if (i >= parts.size()) return std::nullopt;
    bool ok = false;
    const int v = parts[i].trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
  };
  return {read(0), read(1)};
}

// The start time shown like a field: its label over the time, a clock
// icon leading.
class PrivateSlotTimeButton final : public QAbstractButton {
public:
  explicit PrivateSlotTimeButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFixedWidth(135);
  }
  void setTexts(const QString& label, const QString& time) {
    label_ = label;
    setText(time);
    setAccessibleName(label + u' ' + time);
    // setText does nothing when the time is the same, so a change of the label alone needs this
    // explicit repaint.
    update();
  }
  [[nodiscard]] QSize sizeHint() const override { return {135, 56}; }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hasFocus() ? theme.scheme.primary : theme.scheme.outlineVariant, 1));
    p.setBrush(AddStudentInputContainer::fillFor(theme.isDark()));
    // The half-pixel inset centres the 1 px outline on whole pixels and keeps it inside the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The icon sits 12 px from the leading edge. At the fixed width of 135 it spans 12 to 32 from
    // left to right, and 103 to 123 from right to left.
    const QRectF icon(rtl ? width() - 12 - 20 : 12, (height() - 20) / 2.0, 20, 20);
    KitIcon(HugeIcons::clock01).paint(p, icon, 20, theme.scheme.primary, layoutDirection());
    // The text area is 87 px wide (135 - 48) and stays 8 px clear of both the icon and the far
    // edge: 40 to 127 from left to right, 8 to 95 from right to left.
    const QRectF texts(rtl ? 8 : 40, 6, width() - 48, height() - 12);
    p.setPen(theme.scheme.onSurfaceVariant);
    p.setFont(theme.textTheme.bodySmall.withSize(11).font());
    const Qt::Alignment side = startSide(rtl);
    p.drawText(texts, side | Qt::AlignTop, label_);
    p.setPen(theme.scheme.onSurface);
    p.setFont(theme.textTheme.bodyLarge.withWeight(QFont::DemiBold).font());
    p.drawText(texts, side | Qt::AlignBottom, text());
  }

private:
  QString label_;
};

// The bin button of a lesson time, in the error colour.
class PrivateSlotRemoveButton final : public QAbstractButton {
public:
  explicit PrivateSlotRemoveButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(40, 40);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus()) {
      p.setPen(Qt::NoPen);
      p.setBrush(AppColorScheme::withOpacity(theme.scheme.error, 0.1));
      p.drawEllipse(QRectF(rect()));
    }
    // The inset of 9 on each side leaves a 22 px square for the icon in the 40 px button.
    MaterialIconPainter::paint(p, QRectF(rect()).adjusted(9, 9, -9, -9), kSlotDeleteIcon, theme.scheme.error,
                               layoutDirection());
  }
};

// A labelled dropdown of the card; the dropdown draws its own field box.
QComboBox* privateSlotDropdown(QWidget* parent, QLabel*& label, int width, QWidget*& box) {
  box = new QWidget(parent);
  box->setFixedWidth(width);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  label = addStudentFieldLabel(box);
  column->addWidget(label);
  auto* combo = new QComboBox(box);
  column->addWidget(combo);
  return combo;
}

// The plus of the add button, in the primary colour.
QIcon privateScheduleAddIcon() {
  // 40 device pixels at a ratio of 2 make a 20 by 20 logical icon, which is why the painting below
  // uses a 20 px rectangle. The colour is fixed into the pixmap, so the icon has to be made again
  // when the palette changes.
  QPixmap pixmap(40, 40);
  pixmap.setDevicePixelRatio(2);
  // A new pixmap has undefined content, so it is cleared before the plus is drawn.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  MaterialIconPainter::paint(p, QRectF(0, 0, 20, 20), MaterialIcons::add, AppTheme::current().scheme.primary,
                             Qt::LeftToRight);
  return QIcon(pixmap);
}

}  // namespace

// The order matters: the constructor adds the combo items in this order, and refresh and
// retranslate use a position in this list as the item index.
const std::vector<int>& PrivateScheduleSlotCard::durations() {
  static const std::vector<int> offered{30, 45, 60, 90, 120, 150, 180};
  return offered;
}

QString PrivateScheduleSlotCard::localizedTime(const QString& startTime) {
  const auto [hour, minute] = slotTimeParts(startTime);
  // Out-of-range parts are clamped for display, so "25:70" is shown as 23:59 and an unreadable
  // time as 0:00. "08:30:00" becomes 8 * 60 + 30 = 510 minutes.
  const int h = std::clamp(hour.value_or(0), 0, 23);
  const int m = std::clamp(minute.value_or(0), 0, 59);
  return TimeSlotPicker::formatMinutes(h * 60 + m, AppLocalizations::current(), TimeSlotPicker::use24HourFormat());
}

// Pads both parts to two digits, so 8:05 becomes "08:05:00"; the seconds of the given time are
// dropped. The time must be valid, which pickTime checks before calling this.
QString PrivateScheduleSlotCard::storedTime(const QTime& time) {
  return QStringLiteral("%1:%2:00").arg(time.hour(), 2, 10, QChar(u'0')).arg(time.minute(), 2, 10, QChar(u'0'));
}

PrivateScheduleSlotCard::PrivateScheduleSlotCard(int index, PrivateScheduleDraft draft,
                                                 StudentFormTimePicker pickTime, QWidget* parent)
    : QWidget(parent), index_(index), draft_(std::move(draft)), pickTime_(std::move(pickTime)) {
  // The index becomes part of every object name below and is not changed afterwards, so a card
  // belongs to one position in the list for its whole life.
  const QString n = QString::number(index_);
  setObjectName(QStringLiteral("private_schedule_slot_") + n);
  auto* inner = new QWidget;
  auto* flow = new KitFlowLayout(10, 10, inner);

  QWidget* box = nullptr;
  day_ = privateSlotDropdown(inner, dayLabel_, 145, box);
  day_->setObjectName(QStringLiteral("private_schedule_day_") + n);
  // Items are added in day order, so the item index equals the day number that refresh selects.
  // The texts stay empty until retranslate at the end of the constructor.
  for (int d = 0; d < 7; ++d) day_->addItem(QString(), d);
  // The activated signal comes from the user's choice and not from setCurrentIndex, so showing a
  // draft does not report a change. The emitted draft is a copy; draft_ itself changes only in
  // setDraft.
  connect(day_, &QComboBox::activated, this, [this](int i) {
    if (i >= 0) Q_EMIT draftChanged(draft_.copyWith(day_->itemData(i).toInt()));
  });
  flow->addWidget(box);

  auto* time = new PrivateSlotTimeButton(inner);
  time->setObjectName(QStringLiteral("private_schedule_time_") + n);
  time_ = time;
  connect(time_, &QAbstractButton::clicked, this, &PrivateScheduleSlotCard::pickTime);
  flow->addWidget(time_);

  duration_ = privateSlotDropdown(inner, durationLabel_, 135, box);
  duration_->setObjectName(QStringLiteral("private_schedule_duration_") + n);
  for (int minutes : durations()) duration_->addItem(QString(), minutes);
  connect(duration_, &QComboBox::activated, this, [this](int i) {
    // The duration is the third argument of copyWith; the empty optionals before it stand for the
    // day and the start time, which this choice leaves alone.
    if (i >= 0) Q_EMIT draftChanged(draft_.copyWith(std::nullopt, std::nullopt, duration_->itemData(i).toInt()));
  });
  flow->addWidget(box);

  remove_ = new PrivateSlotRemoveButton(inner);
  remove_->setObjectName(QStringLiteral("private_schedule_remove_") + n);
  connect(remove_, &QAbstractButton::clicked, this, &PrivateScheduleSlotCard::removeRequested);
  flow->addWidget(remove_);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new AddStudentInputContainer(inner, this);
  card->layout()->setContentsMargins(12, 12, 12, 12);
  outer->addWidget(card);
  retranslate();
}

// An equal draft returns early, so the card's widgets are not touched when another card's time was
// the one that changed.
void PrivateScheduleSlotCard::setDraft(const PrivateScheduleDraft& draft) {
  if (draft == draft_) return;
  draft_ = draft;
  refresh();
}

void PrivateScheduleSlotCard::pickTime() {
  const auto [hour, minute] = slotTimeParts(draft_.startTime);
  // An hour or minute that is missing or out of range is replaced on its own: "25:10" opens the
  // picker at 17:10 and an unreadable time at 17:00. This differs from the button, which shows
  // such times clamped.
  const QTime initial(hour && *hour >= 0 && *hour < 24 ? *hour : 17,
                      minute && *minute >= 0 && *minute < 60 ? *minute : 0);
  // The picker may answer after this card has been deleted, for example by a rebuild of the
  // section. The guarded pointer is then null and the answer is dropped.
  QPointer<PrivateScheduleSlotCard> self(this);
  pickTime_(this, initial, [self](QTime picked) {
    // The copy is made from the draft held when the answer arrives, so a day or duration set while
    // the picker was open is kept. An invalid time reports nothing.
    if (self && picked.isValid()) Q_EMIT self->draftChanged(self->draft_.copyWith(std::nullopt, storedTime(picked)));
  });
}

// Shows draft_ in the three controls. The signal blockers keep the combo boxes silent while their
// selection is set from the draft.
void PrivateScheduleSlotCard::refresh() {
  const AppLocalizations& l10n = AppLocalizations::current();
  {
    const QSignalBlocker block(day_);
    // A day or duration outside the offered ones shows as no selection
    // and is saved unchanged.
    day_->setCurrentIndex(draft_.dayOfWeek >= 0 && draft_.dayOfWeek <= 6 ? draft_.dayOfWeek : -1);
  }
  {
    const QSignalBlocker block(duration_);
    const auto& offered = durations();
    const auto it = std::find(offered.begin(), offered.end(), draft_.durationMinutes);
    // The position in the list is the item index: 60 minutes selects index 2, while 75 is not
    // offered and gives -1.
    duration_->setCurrentIndex(it == offered.end() ? -1 : int(it - offered.begin()));
  }
  static_cast<PrivateSlotTimeButton*>(time_)->setTexts(l10n.text(sftexts::startTime), localizedTime(draft_.startTime));
}

// Changes the item texts in place, which keeps the items and their stored values. It ends with
// refresh because the start time's label and format also depend on the language.
void PrivateScheduleSlotCard::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::current();
  dayLabel_->setText(l10n.text(sftexts::day));
  for (int d = 0; d < 7; ++d) day_->setItemText(d, l10n.text(sftexts::days[d]));
  durationLabel_->setText(l10n.text(sftexts::duration));
  const auto& offered = durations();
  for (int i = 0; i < int(offered.size()); ++i) {
    duration_->setItemText(i, QString::number(offered[i]) + l10n.text(sftexts::minutes));
  }
  remove_->setToolTip(l10n.text(sftexts::removeTime));
  remove_->setAccessibleName(l10n.text(sftexts::removeTime));
  refresh();
}

void PrivateScheduleSlotCard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

PrivateStudentScheduleSection::PrivateStudentScheduleSection(std::vector<PrivateScheduleDraft> schedules,
                                                             bool isLoading, StudentFormTimePicker pickTime,
                                                             QWidget* parent)
    : QWidget(parent), schedules_(std::move(schedules)), loading_(isLoading), pickTime_(std::move(pickTime)) {
  setObjectName(QStringLiteral("private_student_schedule_section"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  list_ = new QVBoxLayout;
  list_->setSpacing(10);
  column->addLayout(list_);
  auto* add = new QPushButton(this);
  add->setObjectName(QStringLiteral("add_private_schedule"));
  add->setProperty(themeprop::kButtonStyle, themeprop::button::kOutlined);
  connect(add, &QPushButton::clicked, this, &PrivateStudentScheduleSection::addRequested);
  add_ = add;
  column->addWidget(add_, 0, Qt::AlignHCenter);
  // Comes last because rebuild fills list_ and sets the text, icon and enabled state of add_, so
  // both must exist.
  rebuild();
}

void PrivateStudentScheduleSection::setSchedules(const std::vector<PrivateScheduleDraft>& schedules, bool isLoading) {
  if (schedules == schedules_ && isLoading == loading_) return;
  // Must be worked out before the members are overwritten below. Going from two times to two keeps
  // the cards; going from two to three, or any change of the loading state, rebuilds them.
  const bool sameShape = schedules.size() == schedules_.size() && isLoading == loading_ && !loading_;
  schedules_ = schedules;
  loading_ = isLoading;
  if (sameShape && !schedules_.empty()) {
    // A changed time keeps the cards (and the focus in them).
    const QList<PrivateScheduleSlotCard*> all = cards();
    for (int i = 0; i < all.size(); ++i) all[i]->setDraft(schedules_[i]);
    return;
  }
  rebuild();
}

// Empties the list and fills it for the current state. Loading comes first, so times already held
// are not shown as cards until it ends.
void PrivateStudentScheduleSection::rebuild() {
  while (QLayoutItem* item = list_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Later: a card's remove button may be the sender.
      w->hide();
      // Detaching the old widget at once keeps searches among the section's children from finding
      // it next to a new card with the same object name.
      w->setParent(nullptr);
      w->deleteLater();
    }
    // takeAt hands over the layout item, and deleting it does not delete the widget inside.
    delete item;
  }
  const AppLocalizations& l10n = AppLocalizations::current();
  if (loading_) {
    auto* progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("private-schedule-progress"));
    // A range of 0 to 0 makes the bar show a busy state without a percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumWidth(160);
    list_->addWidget(progress, 0, Qt::AlignHCenter);
  } else if (schedules_.empty()) {
    auto* note = addStudentNote(this);
    note->setObjectName(QStringLiteral("private-schedule-empty"));
    note->setText(l10n.text(sftexts::noSchedule));
    list_->addWidget(note);
  } else {
    for (int i = 0; i < int(schedules_.size()); ++i) {
      auto* card = new PrivateScheduleSlotCard(i, schedules_[i], pickTime_, this);
      connect(card, &PrivateScheduleSlotCard::draftChanged, this,
              [this, i](const PrivateScheduleDraft& d) { Q_EMIT updateRequested(i, d); });
      connect(card, &PrivateScheduleSlotCard::removeRequested, this, [this, i] { Q_EMIT removeRequested(i); });
      list_->addWidget(card);
    }
  }
  add_->setText(l10n.text(sftexts::addTime));
  add_->setIcon(privateScheduleAddIcon());
  add_->setEnabled(!loading_);
}

QList<PrivateScheduleSlotCard*> PrivateStudentScheduleSection::cards() const {
  QList<PrivateScheduleSlotCard*> all;
  for (int i = 0; i < list_->count(); ++i) {
    if (auto* c = qobject_cast<PrivateScheduleSlotCard*>(list_->itemAt(i)->widget())) all.append(c);
  }
  return all;
}

// A single item can also be a lesson card or the progress bar; the cast turns those into null.
QLabel* PrivateStudentScheduleSection::emptyNote() const {
  return list_->count() == 1 ? qobject_cast<QLabel*>(list_->itemAt(0)->widget()) : nullptr;
}

QWidget* PrivateStudentScheduleSection::progress() const {
  return list_->count() == 1 ? qobject_cast<QProgressBar*>(list_->itemAt(0)->widget()) : nullptr;
}

void PrivateStudentScheduleSection::changeEvent(QEvent* event) {
  // The plus has its colour drawn in, so a new palette needs a new icon.
  if (event->type() == QEvent::PaletteChange) add_->setIcon(privateScheduleAddIcon());
  if (event->type() == QEvent::LanguageChange) {
    add_->setText(AppLocalizations::current().text(sftexts::addTime));
    // The cards handle the language change in their own changeEvent, so only the button and the
    // note are updated here.
    if (QLabel* note = emptyNote()) note->setText(AppLocalizations::current().text(sftexts::noSchedule));
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
