/*
 * Shows one month of a group's sessions as a header with counts above one card per session.
 * GroupSessionsContent picks and sorts the month's sessions once, in its constructor, and hands a
 * build callback to a SessionTransitionBuilder. That callback, buildContent(), makes the header
 * and the cards anew for a given time, and all counts, badges and status lines derive from that
 * one `now`. The static helpers hold the rules for what is recordable, recorded or today, and the
 * card and the header both lean on them. Taps and month changes leave through the callbacks in
 * Actions.
 */
#include "features/groups/presentation/widgets/group_sessions/group_sessions_content.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "core/utils/session_time_window.h"
#include "core/widgets/session_transition_builder.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"
#include "features/sessions/presentation/widgets/session_type_badge.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace quorvi {

namespace {

// Sets a fixed colour in the palette, which stays the same when the theme changes.
QLabel* groupSessionsLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color,
                           QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setPixelSize(pixelSize);
  f.setWeight(weight);
  label->setFont(f);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

// As above, in a colour role of the current scheme, picked again on every
// theme change.
QLabel* groupSessionsLabel(const QString& text, int pixelSize, QFont::Weight weight, QColor AppColorScheme::*role,
                           QWidget* parent) {
  // `scheme.*role` is a QColor, so this call picks the overload above and does not recurse.
  QLabel* label = groupSessionsLabel(text, pixelSize, weight, AppTheme::current().scheme.*role, parent);
  ThemeApplier::followColor(label, QPalette::WindowText, [role](const AppTheme& t) { return t.scheme.*role; });
  return label;
}

// A target already in the past gives 0, not a negative duration: from 10:00 to 09:59 yields 0 ms
// instead of -60000.
std::chrono::milliseconds groupSessionsRemaining(const QDateTime& from, const QDateTime& to) {
  return std::chrono::milliseconds(std::max<qint64>(0, from.msecsTo(to)));
}

}  // namespace

// ---- month header ------------------------------------------------------------

GroupSessionsMonthHeader::GroupSessionsMonthHeader(const QDateTime& month, Counts counts,
                                                   std::function<void()> onPrevious, std::function<void()> onNext,
                                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("group-sessions-month-header"));
  // Texts are taken from the language at construction, so another language shows only in a newly
  // built header. Colours, by contrast, follow the theme on the living labels.
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* row = new QHBoxLayout;
  // Each chevron points outward at its own side: the layout puts the
  // previous button at the start, and the chevrons mirror right to left.
  auto* previous = new AppIconButton(MaterialIcons::chevronLeft, 26,
                                     l10n.pick(u"الشهر السابق", u"Previous month"), std::move(onPrevious), this);
  previous->setObjectName(QStringLiteral("group-sessions-previous-month"));
  auto* next = new AppIconButton(MaterialIcons::chevronRight, 26,
                                 l10n.pick(u"الشهر التالي", u"Next month"), std::move(onNext), this);
  next->setObjectName(QStringLiteral("group-sessions-next-month"));
  month_ = groupSessionsLabel(AppDateFormatter::monthYear(l10n.localeName(), month), 18, QFont::Bold, &AppColorScheme::onSurface, this);
  month_->setAlignment(Qt::AlignCenter);
  row->addWidget(previous);
  // The month takes all spare width, which keeps the two buttons at the outer edges.
  row->addWidget(month_, 1);
  row->addWidget(next);
  previous_ = previous;
  next_ = next;
  column->addLayout(row);

  auto* countsRow = new QHBoxLayout;
  countsRow->setSpacing(16);
  // This stretch and the one after the last label centre the three counts.
  countsRow->addStretch(1);
  total_ = groupSessionsLabel(QString::number(counts.total) + l10n.pick(u" حصص", u" sessions"), 13, QFont::DemiBold,
                              &AppColorScheme::onSurfaceVariant, this);
  recorded_ = groupSessionsLabel(QString::number(counts.recorded) + l10n.pick(u" تم تسجيلها", u" recorded"), 13,
                                 QFont::DemiBold, &AppColorScheme::onSurfaceVariant, this);
  // Turns to the error colour from one session on; at 0 it looks like its neighbours.
  needs_ = groupSessionsLabel(QString::number(counts.needsAttendance) + l10n.pick(u" تحتاج تسجيل", u" need attendance"),
                              13, QFont::DemiBold,
                              counts.needsAttendance >= 1 ? &AppColorScheme::error : &AppColorScheme::onSurfaceVariant, this);
  needs_->setObjectName(QStringLiteral("group-sessions-needs-attendance"));
  countsRow->addWidget(total_);
  countsRow->addWidget(recorded_);
  countsRow->addWidget(needs_);
  countsRow->addStretch(1);
  column->addLayout(countsRow);
}

// Reads the visible labels back in the order total, recorded, needing attendance.
QStringList GroupSessionsMonthHeader::countTexts() const { return {total_->text(), recorded_->text(), needs_->text()}; }

// ---- card --------------------------------------------------------------------

GroupSessionCard::StatusLine GroupSessionCard::statusLine(const SessionData& session,
                                                          const std::optional<AttendanceSessionSummary>& summary,
                                                          bool hasMakeup, const QDateTime& now,
                                                          const AppLocalizations& l10n) {
  using Tone = StatusLine::Tone;
  // The first matching test wins, so the order of the tests below is the priority of the states.
  // Cancellation comes before anything the clock says, and the clock comes before recorded
  // attendance.
  const SessionLiveStatus live = SessionTimeWindow::fromSession(session).statusAt(now);
  const bool attendance = GroupSessionsContent::hasAttendance(summary);
  if (session.status == u"cancelled") return {l10n.pick(u"ملغاة", u"Cancelled"), Tone::grey, {}};
  // A postponed session without a makeup is not settled here and goes on to the time tests.
  if (session.status == u"postponed" && hasMakeup) return {l10n.pick(u"تم التعويض", u"Compensated"), Tone::green, {}};
  // Comes before the attendance tests, so a session that still lies ahead shows its countdown even
  // if a summary exists.
  if (live == SessionLiveStatus::upcoming) {
    return {l10n.pick(u"قادمة", u"Upcoming"), Tone::muted,
            AppDateFormatter::remainingDuration(l10n.localeName(), groupSessionsRemaining(now, session.scheduledAt))};
  }
  // Attendance taken during the lesson does not replace "Live now"; the recorded line appears only
  // once the session is no longer active.
  if (live == SessionLiveStatus::active && GroupSessionsContent::isRecordable(session))
    return {l10n.pick(u"جارية الآن", u"Live now"), Tone::green, {}};
  if (!attendance && live == SessionLiveStatus::completed) return {l10n.pick(u"انتهت", u"Completed"), Tone::outline, {}};
  // What is left without attendance shows its raw status text. A postponed session with no makeup
  // that is reported as active, for instance, is not recordable and gets the grey pill
  // "postponed".
  if (!attendance) return {session.status, Tone::grey, {}};
  // Reading the summary is valid from here on: `attendance` is true only when the optional holds a
  // value.
  const QString present = QString::number(summary->attended);
  const QString absent = QString::number(summary->absent);
  return {l10n.pick(u"تم تسجيل الحضور", u"Attendance recorded"), Tone::green,
          l10n.isEnglish() ? QStringLiteral("Present: ") + present + QStringLiteral(" • Absent: ") + absent
                           : QStringLiteral("حاضر: ") + present + QStringLiteral(" • غائب: ") + absent};
}

// Green and grey are fixed colours, while the other two come from the current scheme, so the
// result has to be asked for again after a theme change. Grey leaves the switch and shares the
// final return with any value outside the enum.
QColor GroupSessionCard::toneColor(StatusLine::Tone tone) {
  const AppColorScheme& s = AppTheme::current().scheme;
  switch (tone) {
    case StatusLine::Tone::green: return QColor::fromRgba(kAttendanceGreen);
    case StatusLine::Tone::muted: return s.onSurfaceVariant;
    case StatusLine::Tone::outline: return s.outline;
    case StatusLine::Tone::grey: break;
  }
  return QColor::fromRgba(kAttendanceGrey);
}

// Status line and highlight are worked out once for the given `now`; the card does not follow the
// clock itself. buildContent() makes new cards for a new time.
GroupSessionCard::GroupSessionCard(SessionData session, GroupSessionBucket bucket,
                                   std::optional<AttendanceSessionSummary> summary, std::function<void()> onTap,
                                   const QDateTime& now, std::optional<SessionData> makeup, QWidget* parent)
    : QWidget(parent), session_(std::move(session)), bucket_(bucket), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("group-session-card-") + session_.id);
  setCursor(Qt::PointingHandCursor);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // Uses `session_`, since the parameter was moved from in the initialiser list.
  const SessionTimeWindow window = SessionTimeWindow::fromSession(session_);
  line_ = statusLine(session_, summary, makeup.has_value(), now, l10n);
  // Needs both a running time window and a recordable status, so a cancelled session stays
  // unmarked during its hour. paintEvent() turns this into the stronger border.
  highlighted_ = window.isActiveAt(now) && GroupSessionsContent::isRecordable(session_);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 12, 12);
  row->setSpacing(10);
  auto* column = new QVBoxLayout;
  column->setSpacing(6);
  auto* first = new QHBoxLayout;
  first->setSpacing(8);
  first->addWidget(groupSessionsLabel(AppDateFormatter::weekdayDate(l10n.localeName(), session_.scheduledAt), 15,
                                      QFont::DemiBold, &AppColorScheme::onSurface, this));
  // Only today's bucket changes the layout; past and upcoming cards look alike here.
  if (bucket_ == GroupSessionBucket::today) {
    auto* today = new QLabel(l10n.pick(u"اليوم", u"Today"), this);
    today->setObjectName(QStringLiteral("group-session-today-badge"));
    ThemeApplier::followStyleSheet(today, [](const AppTheme& t) { return QString(QStringLiteral("QLabel{background:%1;color:%2;font-weight:700;border-radius:8px;"
                                        "padding:2px 8px;font-size:11px}")
                             .arg(t.scheme.primary.name(), t.scheme.onPrimary.name())); });
    first->addWidget(today);
  }
  if (session_.sessionType != u"regular") first->addWidget(new SessionTypeBadge(session_.sessionType, this));
  first->addStretch(1);
  column->addLayout(first);
  column->addWidget(groupSessionsLabel(AppDateFormatter::time(l10n.localeName(), window.scheduledAt()) +
                                           QStringLiteral(" — ") + AppDateFormatter::time(l10n.localeName(), window.end()),
                                       13, QFont::Normal, &AppColorScheme::onSurfaceVariant, this));
  auto* status = new QHBoxLayout;
  status->setSpacing(8);
  // The tone is captured by value and turned into a colour inside the callback, so the pill can
  // ask for the colour of the theme in force.
  auto* pill = new AttendancePill(line_.pill, [tone = line_.tone](const AppTheme&) { return toneColor(tone); }, std::nullopt,
                                  this);
  pill->setObjectName(QStringLiteral("group-session-status-pill"));
  status->addWidget(pill);
  if (!line_.beside.isEmpty()) {
    QLabel* beside = groupSessionsLabel(line_.beside, 12, QFont::Normal, &AppColorScheme::onSurfaceVariant, this);
    beside->setObjectName(QStringLiteral("group-session-status-text"));
    // Zero minimum width and the Ignored policy let a long text be cut off instead of widening the
    // card; the stretch gives it whatever the pill leaves.
    beside->setMinimumWidth(0);
    beside->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status->addWidget(beside, 1);
  } else {
    status->addStretch(1);
  }
  column->addLayout(status);
  row->addLayout(column, 1);
  row->addWidget(new MaterialIconMark(MaterialIcons::chevronRight, 22, [](const AppTheme& t) { return t.scheme.onSurfaceVariant; }, {}, this), 0,
                 Qt::AlignVCenter);
  // Lets presses on labels and icons reach the card, which handles the tap as a whole. It covers
  // only the children that exist now, so it has to stay after the last one is added.
  for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The card is one control: a screen reader hears its date, time and state.
  const QString comma = l10n.isEnglish() ? QStringLiteral(", ") : QStringLiteral("، ");
  setAccessibleName(AppDateFormatter::weekdayDate(l10n.localeName(), session_.scheduledAt) + comma +
                    AppDateFormatter::time(l10n.localeName(), window.scheduledAt()) + comma + line_.pill);
}

void GroupSessionCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& s = AppTheme::current().scheme;
  const double width = highlighted_ ? 1.4 : 1.0;
  const QColor border = highlighted_ ? AppColorScheme::withOpacity(s.primary, 0.4)
                                     : AppColorScheme::withOpacity(s.outlineVariant, 0.5);
  p.setPen(QPen(border, width));
  p.setBrush(s.surfaceContainerLow);
  // Moves the outline in by half the pen width, because a stroke is centred on its path: 0.7 for
  // the 1.4 border, 0.5 for the plain one. Without it the outer half would be clipped at the
  // widget's edge.
  p.drawRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), 16, 16);
}

void GroupSessionCard::mouseReleaseEvent(QMouseEvent* event) {
  // Sliding off the card before letting go cancels the tap. The queued call is tied to this card
  // and dropped if the card is destroyed first; it carries a copy of the callback, so the callback
  // itself stays intact if running it destroys the card.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
    // The tap may replace this card: run it once the event is over.
    QMetaObject::invokeMethod(this, [tap = onTap_] { tap(); }, Qt::QueuedConnection);
  }
  QWidget::mouseReleaseEvent(event);
}

// ---- content -----------------------------------------------------------------

bool GroupSessionsContent::isRecordable(const SessionData& session) {
  // The status decides alone, without the clock. statusLine(), the highlight and countsFor() share
  // this rule, so a further recordable status belongs here.
  return session.status == u"scheduled" || session.status == u"attended";
}

bool GroupSessionsContent::hasAttendance(const std::optional<AttendanceSessionSummary>& summary) {
  // A summary whose total is 0 counts as no attendance, the same as a missing one.
  return summary && summary->total() >= 1;
}

// Compares local calendar days, not moments. At 20:00 a session from 08:00 that day is still
// today, while at 00:30 one from 23:30 is already past, although only an hour has gone by.
GroupSessionBucket GroupSessionsContent::bucketFor(const QDateTime& scheduledAt, const QDateTime& now) {
  const QDate day = scheduledAt.toLocalTime().date();
  const QDate today = now.toLocalTime().date();
  if (day == today) return GroupSessionBucket::today;
  return day < today ? GroupSessionBucket::past : GroupSessionBucket::upcoming;
}

std::vector<SessionData> GroupSessionsContent::sessionsOfMonth(const GroupSessionsLoaded& state) {
  std::vector<SessionData> month;
  // Any day within the month will do, since only year and month are compared. Both sides are
  // turned into local time first: at UTC+3, a session at 22:30 UTC on the last day of a month
  // starts at 01:30 local time and belongs to the next one.
  const QDate first = state.month.toLocalTime().date();
  for (const SessionData& session : state.sessions) {
    const QDate day = session.scheduledAt.toLocalTime().date();
    if (day.year() == first.year() && day.month() == first.month()) month.push_back(session);
  }
  // Sessions with the same start keep the order they have in the state.
  std::stable_sort(month.begin(), month.end(),
                   [](const SessionData& a, const SessionData& b) { return a.scheduledAt < b.scheduledAt; });
  return month;
}

// A session adds to at most one of recorded and needsAttendance, so the two need not sum to the
// total. Of 8 sessions, 5 with attendance, 2 recordable now without any and 1 cancelled without
// any give 8, 5 and 2.
GroupSessionsMonthHeader::Counts GroupSessionsContent::countsFor(const std::vector<SessionData>& sessions,
                                                                 const GroupSessionsLoaded& state,
                                                                 const QDateTime& now) {
  GroupSessionsMonthHeader::Counts counts;
  counts.total = static_cast<int>(sessions.size());
  for (const SessionData& session : sessions) {
    const auto summary = state.attendanceSummaries.constFind(session.id);
    // Same rule as hasAttendance(), applied to the map iterator, which must be checked against the
    // end before it is read. If the two drift apart, the header's count no longer matches the
    // cards' status lines.
    const bool attendance = summary != state.attendanceSummaries.constEnd() && summary->total() >= 1;
    if (attendance) {
      ++counts.recorded;
    } else if (isRecordable(session) && SessionTimeWindow::fromSession(session).canRecordAt(now)) {
      ++counts.needsAttendance;
    }
  }
  return counts;
}

// `month_` is computed from `state_`, not from the moved parameter. Members are initialised in the
// order the class declares them, so `state_` has to stay declared before `month_`.
GroupSessionsContent::GroupSessionsContent(StudentGroup group, GroupSessionsLoaded state, Actions actions,
                                           std::function<QDateTime()> clock, QWidget* parent)
    : QWidget(parent),
      group_(std::move(group)),
      state_(std::move(state)),
      actions_(std::move(actions)),
      month_(sessionsOfMonth(state_)) {
  setObjectName(QStringLiteral("GroupSessionsContent"));
  QList<SessionTimeWindow> windows;
  for (const SessionData& session : month_) windows.append(SessionTimeWindow::fromSession(session));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The build callback captures this widget, which is also the builder's parent. An empty clock
  // falls back to the system time; a given one lets the caller decide what `now` is.
  transitions_ = new SessionTransitionBuilder(
      windows, [this](const QDateTime& now) { return buildContent(now); }, false,
      clock ? std::move(clock) : SessionTransitionBuilder::Clock([] { return QDateTime::currentDateTime(); }), this);
  column->addWidget(transitions_);
}

// Reads only the stored state and the given time. The header's counts, each card's bucket and each
// status line use the same `now`, so they cannot disagree around midnight or the start of a
// lesson.
QWidget* GroupSessionsContent::buildContent(const QDateTime& now) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  // The margin under the last lesson is the page's (GroupSessionsScreen):
  // it comes only once the lessons overflow.
  column->setContentsMargins(16, 12, 16, 0);
  column->setSpacing(12);
  column->addWidget(new GroupSessionsMonthHeader(state_.month, countsFor(month_, state_, now), actions_.previousMonth,
                                                 actions_.nextMonth, content));
  // The header is added before this test, so an empty month still offers the buttons to move to
  // another one.
  if (month_.empty()) {
    AppEmptyState::Options options;
    options.compact = true;
    const AppLocalizations& l10n = AppLocalizations::of(this);
    auto* empty = new AppEmptyState(EmptyIllustrationType::schedule,
                                    l10n.pick(u"لا توجد حصص مسجلة لهذه المجموعة حتى الآن",
                                              u"No sessions recorded for this group yet"),
                                    options, content);
    empty->setObjectName(QStringLiteral("group-sessions-month-empty"));
    column->addWidget(empty);
  }
  for (const SessionData& session : month_) {
    // Both maps are looked up by this session's id; for makeups that is the id of the original
    // session, not of its replacement. A missing entry reaches the card as nullopt.
    const auto summary = state_.attendanceSummaries.constFind(session.id);
    const auto makeup = state_.makeupsByOrigin.constFind(session.id);
    // Copied so that the tap callback needs neither this widget nor its `actions_`.
    auto open = actions_.open;
    column->addWidget(new GroupSessionCard(
        session, bucketFor(session.scheduledAt, now),
        summary != state_.attendanceSummaries.constEnd() ? std::optional<AttendanceSessionSummary>(*summary)
                                                         : std::nullopt,
        [open, session, now] {
          // Passes on the `now` the card was built with, not the time of the tap, so the receiver
          // judges the session by the same moment the card shows. An unset action makes the tap do
          // nothing.
          if (open) open(session, now);
        },
        now, makeup != state_.makeupsByOrigin.constEnd() ? std::optional<SessionData>(*makeup) : std::nullopt,
        content));
  }
  // Takes up the remaining height, so a few cards stay at the top instead of spreading out.
  column->addStretch(1);
  return content;
}

// Null until the builder has content. The header is looked up on each call because a rebuild
// creates a new one; a pointer kept across a rebuild goes stale.
GroupSessionsMonthHeader* GroupSessionsContent::header() const {
  return transitions_->content() ? transitions_->content()->findChild<GroupSessionsMonthHeader*>() : nullptr;
}

// Finds the cards because buildContent() makes them direct children of the content widget;
// wrapping them in another widget would leave this list empty. They come in creation order, which
// is by start time. As with header(), the pointers hold only until the next rebuild.
std::vector<GroupSessionCard*> GroupSessionsContent::cards() const {
  std::vector<GroupSessionCard*> found;
  if (QWidget* content = transitions_->content()) {
    for (GroupSessionCard* card : content->findChildren<GroupSessionCard*>(Qt::FindDirectChildrenOnly))
      found.push_back(card);
  }
  return found;
}

}  // namespace quorvi
