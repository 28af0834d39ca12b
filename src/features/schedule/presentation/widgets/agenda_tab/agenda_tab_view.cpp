/*
 * Shows one day's sessions under a strip of fifteen day chips. The view keeps the selected day, an
 * optional anchor day and a clock; a change of these or of the observed sessions, students or
 * groups throws away the affected widgets and builds them anew. Clicks do not change the selection
 * here: they go out through the actions, and setSelection brings the new day back in. The timeline
 * model belongs to the view and is reused across rebuilds, while its delegate measures and paints
 * rows with the same card objects.
 */
#include "features/schedule/presentation/widgets/agenda_tab/agenda_tab_view.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/calendar_date.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/cards/quorvi_ink_panel.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/motion/reduce_motion.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/schedule/presentation/widgets/agenda_tab/agenda_timeline_widgets.h"
#include "features/schedule/presentation/widgets/weekly/weekly_schedule_day_card.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// rebuildStrip lays the chips out with these two values and scrollToAnchor computes positions from
// them, so both must keep using the same constants.
constexpr int kAgendaChipSpacing = 8;
constexpr int kAgendaStripMargin = 16;

// Collects what the cards need for measuring and painting. The time is passed in rather than read
// from a clock, so the delegate's two passes over a row work with the same moment.
AgendaPaintContext agendaContextFor(const QWidget* widget, Qt::LayoutDirection direction, const QDateTime& now) {
  return AgendaPaintContext{.theme = &AppTheme::current(),
                            .languageCode = AppLocalizations::of(widget).localeName(),
                            .direction = direction,
                            .now = now};
}

// The stadium button of the hero: a text or an icon on the card surface.
class AgendaPanelButton final : public QAbstractButton {
public:
  AgendaPanelButton(const QString& text, std::optional<MaterialIcon> icon, QWidget* parent)
      : QAbstractButton(parent), icon_(icon) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(36);
    const QFont font = AppTheme::current().textTheme.labelLarge.withWeight(QFont::Bold).font();
    // A text button is as wide as its bold label plus 32, or 16 on each side: a label 41.6 wide
    // gives 41 + 32 = 73. The font must match the one in paintEvent, or the text would no longer
    // fit this width.
    setFixedWidth(icon_ ? 44 : int(QFontMetricsF(font).horizontalAdvance(text)) + 32);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::current();
    const AppColorScheme& s = theme.scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(s.outlineVariant, 1));
    p.setBrush(QuorviSurfaces::card(s));
    // Half a pixel of inset centres the one-pixel outline on whole pixels and keeps it inside the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
    if (icon_) {
      // In the fixed 44 by 36 button these insets leave the icon an area 20 wide and 18 high.
      MaterialIconPainter::paint(p, QRectF(rect()).adjusted(12, 9, -12, -9), *icon_, s.onSurfaceVariant,
                                 layoutDirection());
    } else {
      p.setFont(theme.textTheme.labelLarge.withWeight(QFont::Bold).font());
      p.setPen(s.primary);
      p.drawText(rect(), Qt::AlignCenter, text());
    }
  }

private:
  std::optional<MaterialIcon> icon_;
};

// The hero's card: the card surface with the resting shadow inside margins.
class AgendaHeroCard final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The shadow is painted inside the widget, so the card is inset to leave it room, most of it
    // below. The content margins in buildHero include these insets: 26 at the side is 6 of shadow
    // plus 20 of padding, and 20 at the top is 4 plus 16.
    const QRectF card = QRectF(rect()).adjusted(6, 4, -6, -8);
    BoxShadowPainter::paint(p, card, 20, AppCard::restingShadow(s));
    p.setPen(QPen(s.outlineVariant, 1));
    p.setBrush(QuorviSurfaces::card(s));
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
  }
};

}  // namespace

// ---- AgendaTimelineModel ---------------------------------------------------

void AgendaTimelineModel::setItems(std::vector<TimelineItem> items, std::vector<StudentGroup> groups,
                                   QDateTime selectedDate, QDateTime now) {
  // Rows, groups and both dates change inside one reset, so an attached view cannot ask for a row
  // while they belong to different days.
  beginResetModel();
  items_ = std::move(items);
  groups_ = std::move(groups);
  selected_ = std::move(selectedDate);
  now_ = std::move(now);
  endResetModel();
}

// Returns no value for a session without a group and also for a group id that is not in the list,
// as when the groups are not loaded.
std::optional<StudentGroup> AgendaTimelineModel::groupOf(const Session& session) const {
  if (!session.groupId) return std::nullopt;
  for (const StudentGroup& g : groups_) {
    if (g.id == *session.groupId) return g;
  }
  return std::nullopt;
}

// A flat list: a valid parent is one of the rows, and rows have no children.
int AgendaTimelineModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(items_.size()); }

QVariant AgendaTimelineModel::data(const QModelIndex& index, int role) const {
  // A negative row turns into a huge unsigned number in the cast, so this one comparison rejects
  // rows on both sides of the range.
  if (!index.isValid() || size_t(index.row()) >= items_.size()) return {};
  const TimelineItem& item = items_[size_t(index.row())];
  // The delegate paints from the item itself; these texts serve other readers of the model, such
  // as a screen reader. A session gives its display name, a break or time marker the name of its
  // type.
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    return item.kind == TimelineItem::Kind::session ? item.displayName : item.type();
  }
  if (role == Qt::UserRole) return item.type();
  return {};
}

// ---- AgendaTimelineDelegate ------------------------------------------------

QSize AgendaTimelineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The delegate needs the items and dates of this model class; with another model, such as a
  // proxy, there is no size to give and paint draws nothing.
  const auto* model = qobject_cast<const AgendaTimelineModel*>(index.model());
  if (!model) return {};
  const TimelineItem& item = model->itemAt(index.row());
  const AgendaPaintContext context = agendaContextFor(option.widget, option.direction, model->now());
  int height = 0;
  switch (item.kind) {
    case TimelineItem::Kind::session:
      // Measured with a fixed node state and as not last, while paint passes the real values. The
      // row's height must therefore not depend on either, or rows would be painted at a size they
      // were not given.
      height = int(TimelineRow(SessionTimelineCard(item.session, item.displayName, model->groupOf(item.session),
                                                   context, model->selectedDate()),
                               item.session.scheduledAt, TimelineNodeState::upcoming, false)
                       .height());
      break;
    case TimelineItem::Kind::breakTime: height = int(BreakCard(item.breakMinutes, context).height()); break;
    case TimelineItem::Kind::timeMarker: height = int(TimeMarker(context).height()); break;
  }
  return {option.rect.width(), height};
}

void AgendaTimelineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const auto* model = qobject_cast<const AgendaTimelineModel*>(index.model());
  if (!model) return;
  const TimelineItem& item = model->itemAt(index.row());
  const AgendaPaintContext context = agendaContextFor(option.widget, option.direction, model->now());
  // The view uses one painter for all its rows, so pen, font and render hints are put back before
  // the next row is drawn.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRectF rect(option.rect);
  switch (item.kind) {
    case TimelineItem::Kind::session: {
      // The row needs to know whether another item follows it; in a list of four, only row 3 is
      // last.
      const bool last = index.row() + 1 == model->rowCount();
      TimelineRow(SessionTimelineCard(item.session, item.displayName, model->groupOf(item.session), context,
                                      model->selectedDate()),
                  item.session.scheduledAt, agendaNodeState(item.session, model->selectedDate(), model->now()), last)
          .paint(*painter, rect);
      break;
    }
    case TimelineItem::Kind::breakTime: BreakCard(item.breakMinutes, context).paint(*painter, rect); break;
    case TimelineItem::Kind::timeMarker: TimeMarker(context).paint(*painter, rect); break;
  }
  painter->restore();
}

// ---- AgendaDayChip ---------------------------------------------------------

AgendaDayChip::AgendaDayChip(QDateTime day, bool selected, bool today, QWidget* parent)
    : QAbstractButton(parent), day_(std::move(day)), selected_(selected), today_(today) {
  setObjectName(QStringLiteral("agenda-day-") + day_.date().toString(Qt::ISODate));
  setCursor(Qt::PointingHandCursor);
  // The chip draws the weekday and the day; a screen reader hears the date.
  setAccessibleName(AppDateFormatter::weekdayDate(AppLocalizations::of(parent ? parent : this).localeName(), day_));
  // The size is fixed once here, and AgendaTabView builds throwaway chips to learn the same
  // measure for the strip's height and the scroll position.
  setFixedSize(sizeHint());
}

void AgendaDayChip::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  const QString lang = AppLocalizations::of(this).localeName();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The margins leave room for the shadow, with more below than above. The weekday, the number and
  // the dot are all placed relative to this box.
  const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -6);
  QColor weekday = s.onSurfaceVariant;
  QColor number = s.onSurface;
  // The dot is drawn for each chip but stays transparent unless the day is selected or is today.
  QColor dot = Qt::transparent;
  // Selection wins over today: a selected today gets the ink colours, and the primary outline,
  // number and dot appear only while another day is selected.
  if (selected_) {
    const QuorviInkColors ink = QuorviInkColors::of(s);
    BoxShadowPainter::paint(p, box, 16, AppCard::restingShadow(s));
    p.setPen(Qt::NoPen);
    p.setBrush(ink.background);
    p.drawRoundedRect(box, 16, 16);
    weekday = AppColorScheme::withOpacity(ink.ink, 0.75);
    number = ink.ink;
    dot = ink.accent;
  } else {
    p.setPen(QPen(today_ ? AppColorScheme::withOpacity(s.primary, 0.5) : s.outlineVariant, 1));
    p.setBrush(QuorviSurfaces::card(s));
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    if (today_) {
      number = s.primary;
      dot = s.primary;
    }
  }
  p.setFont(theme.textTheme.labelSmall.font());
  p.setPen(weekday);
  p.drawText(QRectF(box.left(), box.top() + 8, box.width(), 16), Qt::AlignCenter,
             AppDateFormatter::weekdayShort(lang, day_));
  p.setFont(theme.textTheme.titleMedium.withWeight(QFont::Bold).font());
  p.setPen(number);
  p.drawText(QRectF(box.left(), box.top() + 26, box.width(), 24), Qt::AlignCenter,
             AppDateFormatter::dayOfMonth(lang, day_));
  p.setPen(Qt::NoPen);
  p.setBrush(dot);
  p.drawEllipse(QPointF(box.center().x(), box.bottom() - 10), 2.5, 2.5);
}

// ---- AgendaTabView ---------------------------------------------------------

AgendaTabView::AgendaTabView(SessionsBloc& sessions, Cubit<StudentsState>& students, Cubit<GroupsState>& groups,
                             Actions actions,
                             QWidget* parent)
    : QWidget(parent),
      sessions_(sessions),
      students_(students),
      groups_(groups),
      actions_(std::move(actions)),
      clock_([] { return QDateTime::currentDateTime(); }) {
  setObjectName(QStringLiteral("AgendaTabView"));
  // The clock is set in the initializer list, so it can be asked here; the view opens on the
  // current day.
  selected_ = now();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);

  strip_ = new QScrollArea(this);
  strip_->setObjectName(QStringLiteral("agenda-day-strip"));
  strip_->setFrameShape(QFrame::NoFrame);
  strip_->setWidgetResizable(false);
  strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip_->viewport()->setAutoFillBackground(false);
  strip_->setFixedHeight(AgendaDayChip(QDateTime(), false, false).sizeHint().height() + 12);
  column->addWidget(strip_);

  content_ = new QScrollArea(this);
  content_->setObjectName(QStringLiteral("agenda-day-content"));
  content_->setFrameShape(QFrame::NoFrame);
  content_->setWidgetResizable(true);
  content_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content_->viewport()->setAutoFillBackground(false);
  column->addWidget(content_, 1);

  // The model and both scroll areas must exist before the listeners and the first rebuild, as
  // rebuildContent uses the model and the content area without checking them.
  model_ = new AgendaTimelineModel(this);
  sessions_.listen(this, [this](const SessionsState&) { rebuildContent(); });
  students_.listen(this, [this](const StudentsState&) { rebuildContent(); });
  groups_.listen(this, [this](const GroupsState&) { rebuildContent(); });
  rebuildStrip();
  rebuildContent();
}

// Replaces the source of the current time and rebuilds both parts, since today's mark, the hero
// and the timeline depend on it. The selected day stays as it was.
void AgendaTabView::setClock(std::function<QDateTime()> clock) {
  clock_ = std::move(clock);
  rebuildStrip();
  rebuildContent();
}

// The selected day and the anchor are separate: the anchor is the middle of the strip, so picking
// another chip with the same anchor moves the highlight and not the days. Without an anchor the
// strip is centred on today.
void AgendaTabView::setSelection(const QDateTime& selected, const std::optional<QDateTime>& anchor) {
  selected_ = selected;
  anchor_ = anchor;
  rebuildStrip();
  rebuildContent();
}

std::vector<AgendaDayChip*> AgendaTabView::chips() const {
  std::vector<AgendaDayChip*> out;
  if (!stripRow_) return out;
  for (auto* chip : stripRow_->findChildren<AgendaDayChip*>(Qt::FindDirectChildrenOnly)) out.push_back(chip);
  // Sorted by day so that callers get date order without relying on the order of the child
  // widgets.
  std::sort(out.begin(), out.end(), [](AgendaDayChip* a, AgendaDayChip* b) { return a->day() < b->day(); });
  return out;
}

// Replaces the whole row of chips instead of updating them, as a chip receives its day and its
// marks only in its constructor.
void AgendaTabView::rebuildStrip() {
  const QDateTime today = now();
  const QDateTime anchor = anchor_.value_or(today);
  const int scrolled = strip_->horizontalScrollBar()->value();
  auto* row = new QWidget;
  row->setAutoFillBackground(false);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(kAgendaStripMargin, 4, kAgendaStripMargin, 4);
  layout->setSpacing(kAgendaChipSpacing);
  // Seven days on each side of the anchor make fifteen chips, with the anchor at index 7, which
  // scrollToAnchor relies on. Selected and today compare dates only, so the time of day does not
  // matter.
  for (int i = -7; i <= 7; ++i) {
    const QDateTime day = CalendarDate::addDays(anchor, i);
    auto* chip = new AgendaDayChip(day, day.date() == selected_.date(), day.date() == today.date(), row);
    QPointer<AgendaTabView> self(this);
    connect(chip, &QAbstractButton::clicked, this, [self, day] {
      if (self && self->actions_.selectDay) self->actions_.selectDay(day);
    });
    layout->addWidget(chip);
  }
  // The strip does not resize its widget, so the row has to take its full width itself.
  row->adjustSize();
  // Taken out first because setWidget deletes the widget it replaces at once. A chip's click can
  // lead back here through selectDay, and deleteLater keeps that chip alive until its signal has
  // finished.
  QWidget* old = strip_->takeWidget();
  strip_->setWidget(row);
  stripRow_ = row;
  if (old) old->deleteLater();
  // Puts the strip back where the user had scrolled it; a new row would otherwise jump to its
  // start.
  strip_->horizontalScrollBar()->setValue(scrolled);
}

void AgendaTabView::scrollToAnchor(bool animated) {
  if (!stripRow_) return;
  QScrollBar* bar = strip_->horizontalScrollBar();
  const int chipWidth = AgendaDayChip(QDateTime(), false, false).sizeHint().width();
  // In right to left the bar's value also counts from the leading edge.
  const int target = std::clamp(kAgendaStripMargin + 7 * (chipWidth + kAgendaChipSpacing) - kAgendaStripMargin * 2,
                                bar->minimum(), bar->maximum());
  if (!animated || ReduceMotion::enabled()) {
    bar->setValue(target);
    return;
  }
  // Without a start value the slide begins at the bar's current position. The bar is its parent
  // and it deletes itself when it stops, so no pointer is kept.
  auto* slide = new QPropertyAnimation(bar, "value", bar);
  slide->setDuration(300);
  slide->setEasingCurve(QEasingCurve::OutCubic);
  slide->setEndValue(target);
  slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// Collects the names by id for building the timeline. A list that is not loaded leaves its map
// empty, while the two fallback texts are set in either case.
TimelineNames AgendaTabView::timelineNames() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  TimelineNames names;
  names.unknownStudent = l10n.pick(u"طالب مجهول", u"Unknown Student");
  names.groupFallback = l10n.pick(u"المجموعة", u"Group");
  if (const StudentsLoaded* loaded = loadedStudentsOf(students_.state())) {
    for (const Student& s : loaded->students) names.studentNames.insert(s.id, s.name);
  }
  if (const GroupsLoaded* loaded = loadedGroupsOf(groups_.state())) {
    for (const StudentGroup& g : loaded->groups) names.groupNames.insert(g.id, g.name);
  }
  return names;
}

// Builds the card from the selected day and, if given, its sessions. A null or empty list leaves
// the subtitle as the date alone and adds no day sky, so the loading, error and empty pages share
// this method.
QWidget* AgendaTabView::buildHero(const std::vector<Session>* sessions) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QDateTime today = now();
  const bool isToday = selected_.date() == today.date();
  auto* hero = new AgendaHeroCard;
  hero->setObjectName(QStringLiteral("agenda-hero"));
  auto* column = new QVBoxLayout(hero);
  column->setContentsMargins(26, 20, 26, 24);
  column->setSpacing(6);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  heroTitle_ = new StyledText(
      isToday ? l10n.pick(u"حصص اليوم", u"Today's Sessions") : l10n.pick(u"حصص اليوم ده", u"Sessions of the day"),
      [] { return AppTheme::current().textTheme.headlineSmall.withWeight(QFont::ExtraBold).font(); },
      [] { return AppTheme::current().scheme.onSurface; }, hero);
  titleRow->addWidget(heroTitle_, 1);
  QPointer<AgendaTabView> self(this);
  // The button back to today exists only while another day is selected. It sends today's date
  // without a time through the same action as a chip.
  if (!isToday) {
    auto* back = new AgendaPanelButton(l10n.pick(u"اليوم", u"Today"), std::nullopt, hero);
    back->setObjectName(QStringLiteral("agenda-back-to-today"));
    connect(back, &QAbstractButton::clicked, this, [self] {
      if (self && self->actions_.selectDay) self->actions_.selectDay(CalendarDate::dateOnly(self->now()));
    });
    titleRow->addWidget(back);
  }
  auto* pick = new AgendaPanelButton(QString(), MaterialIcons::calendarMonthRounded, hero);
  pick->setObjectName(QStringLiteral("agenda-pick-date"));
  pick->setToolTip(l10n.pick(u"اختار يوم", u"Pick a date"));
  connect(pick, &QAbstractButton::clicked, this, [self] {
    if (self && self->actions_.pickDate) self->actions_.pickDate();
  });
  titleRow->addWidget(pick);
  column->addLayout(titleRow);

  QString subtitle = AppDateFormatter::weekdayDate(l10n.localeName(), selected_);
  if (sessions && !sessions->empty()) {
    const AgendaDayCounts counts = agendaDayCounts(*sessions);
    const QString sep = QStringLiteral("  ·  ");
    // The counts stay in plain digits in both languages, whatever digits the
    // date before them is written in.
    subtitle += sep + QString::number(counts.total) + u' ' + l10n.pick(u"حصة", u"sessions") + sep +
                QString::number(counts.recorded) + u' ' + l10n.pick(u"اتسجلت", u"recorded") + sep +
                QString::number(counts.toGo) + u' ' + l10n.pick(u"لسه", u"to go");
  }
  heroSubtitle_ = new StyledText(
      subtitle, [] { return AppTheme::current().textTheme.bodyMedium.font(); },
      [] { return AppTheme::current().scheme.onSurfaceVariant; }, hero);
  column->addWidget(heroSubtitle_);
  if (sessions && !sessions->empty()) {
    column->addSpacing(6);
    column->addWidget(new AgendaDaySky(*sessions, selected_, today, hero));
  }
  return hero;
}

// Builds a new page for the current states and swaps it in. The cases are tested in a fixed order:
// loading, failed, loaded but empty, loaded with sessions, and otherwise a blank page.
void AgendaTabView::rebuildContent() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const SessionsState& state = sessions_.state();
  auto* page = new QWidget;
  page->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 4, 16, 24);
  column->setSpacing(12);
  // These point into the page being replaced, so they are cleared first and only the chosen case
  // sets its own.
  error_ = nullptr;
  empty_ = nullptr;
  loading_ = nullptr;
  timeline_ = nullptr;

  // One list still loading is enough for the indicator, even when the sessions have arrived, so
  // the timeline is not first drawn without names and then redrawn. It also takes precedence over
  // a sessions error.
  const bool loading = std::holds_alternative<SessionsLoading>(state) ||
                       std::holds_alternative<StudentsLoading>(students_.state()) ||
                       std::holds_alternative<GroupsLoading>(groups_.state());
  const auto* loaded = std::get_if<SessionsLoaded>(&state);
  if (loading) {
    hero_ = buildHero(nullptr);
    column->addWidget(hero_);
    auto* indicator = new AppLoadingIndicator(page);
    loading_ = indicator;
    column->addStretch(1);
    column->addWidget(indicator, 0, Qt::AlignHCenter);
    column->addStretch(1);
  } else if (const auto* failed = std::get_if<SessionsError>(&state)) {
    hero_ = buildHero(nullptr);
    column->addWidget(hero_);
    auto* label = new QLabel(l10n.pick(u"حصلت مشكلة في تحميل الحصص: ", u"Could not load sessions: ") + failed->message, page);
    label->setObjectName(QStringLiteral("agenda-error"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(AppTheme::current().textTheme.bodyMedium.font());
    ThemeApplier::restyleOnApply(label, [label] {
      QPalette pal = label->palette();
      pal.setColor(QPalette::WindowText, AppTheme::current().scheme.error);
      label->setPalette(pal);
    });
    error_ = label;
    column->addStretch(1);
    column->addWidget(label);
    column->addStretch(1);
  } else if (loaded && loaded->sessions.empty()) {
    hero_ = buildHero(nullptr);
    column->addWidget(hero_);
    QPointer<AgendaTabView> self(this);
    AppEmptyState::Options options;
    options.actionLabel = l10n.pick(u"إضافة حصة الآن", u"Add a session now");
    options.onAction = [self] {
      if (self && self->actions_.addSession) self->actions_.addSession();
    };
    auto* empty = new AppEmptyState(EmptyIllustrationType::schedule,
                                    l10n.pick(u"لا توجد حصص مجدولة لهذا اليوم", u"No sessions scheduled for this day"),
                                    options, page);
    empty_ = empty;
    column->addWidget(empty, 0, Qt::AlignHCenter);
    column->addStretch(1);
  } else if (loaded) {
    hero_ = buildHero(&loaded->sessions);
    column->addWidget(hero_);
    // Copied because the model keeps its own list. Groups that are not loaded give an empty one,
    // and groupOf then finds nothing.
    std::vector<StudentGroup> groups;
    if (const GroupsLoaded* g = loadedGroupsOf(groups_.state())) groups = g->groups;
    // The rows are in the model before the new view is attached, so the view meets the finished
    // list.
    model_->setItems(buildTimelineItems(loaded->sessions, timelineNames(), selected_, now()), std::move(groups),
                     selected_, now());
    auto* view = new WeeklyFlatListView(page);
    view->setObjectName(QStringLiteral("agenda-timeline"));
    view->setItemDelegate(new AgendaTimelineDelegate(view));
    view->setModel(model_);
    timeline_ = view;
    column->addWidget(view);
    // Comes after the delegate and the model are set, because the row heights come from the
    // delegate's measure of the model's items.
    view->fitToRows();
    column->addStretch(1);
  } else {
    // With no hero on the page, the button lookups and daySky return null instead of searching the
    // old card.
    hero_ = nullptr;
    column->addStretch(1);
  }
  // Without loaded sessions the shared model is emptied, so rows of an earlier day do not stay in
  // it.
  if (!loaded || loaded->sessions.empty()) model_->setItems({}, {}, selected_, now());
  // The same swap as in the strip: the rebuild may have been started by a button on the old page,
  // which has to outlive its own click.
  QWidget* old = content_->takeWidget();
  content_->setWidget(page);
  if (old) old->deleteLater();
}

QString AgendaTabView::heroTitle() const { return heroTitle_ ? heroTitle_->text() : QString(); }
QString AgendaTabView::heroSubtitle() const { return heroSubtitle_ ? heroSubtitle_->text() : QString(); }

// Null while today is selected, because buildHero then leaves the button out. The search goes by
// object name, so the name here and in buildHero must stay equal.
QAbstractButton* AgendaTabView::backToTodayButton() const {
  return hero_ ? hero_->findChild<QAbstractButton*>(QStringLiteral("agenda-back-to-today")) : nullptr;
}

QAbstractButton* AgendaTabView::pickDateButton() const {
  return hero_ ? hero_->findChild<QAbstractButton*>(QStringLiteral("agenda-pick-date")) : nullptr;
}

QWidget* AgendaTabView::daySky() const { return hero_ ? hero_->findChild<AgendaDaySky*>() : nullptr; }

QString AgendaTabView::errorText() const { return error_ ? error_->text() : QString(); }

void AgendaTabView::changeEvent(QEvent* event) {
  // Texts, date formats and layout are fixed when the widgets are built, so a new language or
  // direction needs both parts rebuilt.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) {
    rebuildStrip();
    rebuildContent();
  }
  QWidget::changeEvent(event);
}

WeeklyFlatListView* AgendaTabView::timelineView() const { return timeline_; }

}  // namespace quorvi
