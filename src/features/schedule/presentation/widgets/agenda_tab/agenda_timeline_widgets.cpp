/*
 * Paints a day's lessons along a timeline, plus a widget that plots the same kind of lessons under
 * a sun arc. Row, card, break and marker objects are handed a painter and a rectangle, and take
 * theme, language, direction and current time from an AgendaPaintContext; a row draws its time and
 * node columns, then gives the remaining width to its card. Their layout is worked out left to
 * right and flipped by agendaMirror, so neighbouring elements must be mirrored within the same
 * frame. AgendaDaySky works differently: xOf turns minutes into x and does its own flip, and arcY
 * then derives the height on the arc from that x.
 */
#include "features/schedule/presentation/widgets/agenda_tab/agenda_timeline_widgets.h"

#include "core/policies/attendance_status_values.h"
#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/cards/quorvi_ink_panel.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/quorvi_line_art_painter.h"
#include "core/widgets/illustrations/time_of_day_glyph.h"
#include "features/groups/presentation/widgets/group_card.h"
#include "features/schedule/presentation/widgets/slot_time_text.h"
#include "features/sessions/presentation/widgets/session_type_badge.h"
#include "l10n/app_localizations.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quorvi {

namespace {

constexpr qreal kAgendaCardRadius = 18;
// Blank space below a card. TimelineRow::height() includes it but the card's rectangle does not,
// so the connecting line can run through it to the next row.
constexpr qreal kAgendaRowGap = 12;
constexpr MaterialIcon kAgendaCupIcon{0xe541, MaterialIconStyle::rounded};

// The match is exact: a code other than "en", including a longer form such as "en_US", gets the
// Arabic text.
QString agendaPick(const QString& lang, QStringView arabic, QStringView english) {
  return (lang == u"en" ? english : arabic).toString();
}

// `logical` placed inside `frame` for the text direction.
QRectF agendaMirror(const QRectF& logical, const QRectF& frame, Qt::LayoutDirection dir) {
  if (dir == Qt::LeftToRight) return logical;
  // Keeps the width and swaps the distances to the two sides. In a frame from 0 to 100, a box from
  // 10 to 30 gets left = 0 + 100 - 30 = 70 and ends at 90, so it is again 10 from its starting
  // side.
  return {frame.left() + frame.right() - logical.right(), logical.top(), logical.width(), logical.height()};
}

// Resolves the leading edge to a plain left or right, so text lands on the same side as the boxes
// that agendaMirror has flipped.
Qt::Alignment agendaStartAlign(Qt::LayoutDirection dir) {
  return QStyle::visualAlignment(dir, Qt::AlignLeading | Qt::AlignVCenter);
}

QString agendaDuration(const QString& lang, int minutes) {
  return AppDateFormatter::durationLabel(lang, std::chrono::minutes(minutes));
}

// Text wider than the rectangle is cut with an ellipsis rather than clipped in mid-letter. The
// font and pen set here stay on the painter after the call.
void agendaDrawText(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& color,
                    Qt::Alignment align) {
  p.setFont(font);
  p.setPen(color);
  p.drawText(r, align, QFontMetricsF(font).elidedText(text, Qt::ElideRight, r.width()));
}

}  // namespace

// ---- SessionTimelineCard ---------------------------------------------------

SessionTimelineCard::SessionTimelineCard(Session session, QString displayName, std::optional<StudentGroup> group,
                                         AgendaPaintContext context, QDateTime selectedDate)
    : session_(std::move(session)),
      name_(std::move(displayName)),
      group_(std::move(group)),
      context_(std::move(context)),
      selectedDate_(std::move(selectedDate)) {
  // Reads the members because the parameters have been moved from by now. The answer is stored so
  // that height() and paint() agree on the same form of the card, whatever time passes between the
  // two calls.
  live_ = agendaSessionIsLive(session_, selectedDate_, context_.now);
}

bool SessionTimelineCard::isOff() const { return agendaSessionIsOff(session_); }

// A status that no test matches reads as scheduled, so a new status value needs a case here and in
// statusColor().
QString SessionTimelineCard::statusLabel() const {
  const QString& lang = context_.languageCode;
  const QString& s = session_.status;
  if (AttendanceStatusValues::didAttend(s) || s == u"completed") return agendaPick(lang, u"مكتملة", u"Completed");
  if (s == SessionStatus::kAbsent) return agendaPick(lang, u"غائب", u"Absent");
  if (s == SessionStatus::kExcused) return agendaPick(lang, u"مُعتذر", u"Excused");
  if (s == SessionStatus::kCancelled) return agendaPick(lang, u"ملغاة", u"Cancelled");
  if (s == SessionStatus::kPostponed) return agendaPick(lang, u"مؤجلة", u"Postponed");
  return agendaPick(lang, u"مجدولة", u"Scheduled");
}

// The general isOff() test comes after the specific ones, so absent and excused keep their own
// colours whatever it answers for them. The green and the amber are fixed values and do not follow
// the theme.
QColor SessionTimelineCard::statusColor() const {
  const AppColorScheme& scheme = context_.theme->scheme;
  const QString& s = session_.status;
  if (AttendanceStatusValues::didAttend(s) || s == u"completed") return QColor::fromRgba(0xFF1C9A66);
  if (s == SessionStatus::kAbsent) return scheme.error;
  if (s == SessionStatus::kExcused) return QColor::fromRgba(0xFFE08E0B);
  if (isOff()) return scheme.outline;
  return scheme.primary;
}

QString SessionTimelineCard::timeRange() const {
  const QString& lang = context_.languageCode;
  return AppDateFormatter::time(lang, session_.scheduledAt) + QStringLiteral(" – ") +
         AppDateFormatter::time(lang, agendaSessionEnd(session_));
}

// A lesson without a duration counts as 60 minutes. progress() and the bars of AgendaDaySky use
// the same default, so a change must be made in all three or the text and the drawings disagree.
QString SessionTimelineCard::durationPhrase() const {
  return agendaDuration(context_.languageCode, session_.durationMinutes.value_or(60));
}

// The separator appears only when a non-empty grade precedes the duration; otherwise the line is
// the duration alone.
QString SessionTimelineCard::metaLine() const {
  QStringList parts;
  if (group_ && group_->grade && !group_->grade->isEmpty()) parts << *group_->grade;
  parts << durationPhrase();
  return parts.join(QStringLiteral("  ·  "));
}

// An invalid colour is passed as the fallback so that a result without a usable colour can be
// recognised and turned into "none"; paintRegular() then draws no dot and starts the name further
// out. Alpha is forced to full, so a translucent group colour still gives a solid dot.
std::optional<QColor> SessionTimelineCard::groupColor() const {
  if (!group_) return std::nullopt;
  QColor c = GroupCard::parseGroupColor(group_->color, QColor());
  if (!c.isValid()) return std::nullopt;
  c.setAlpha(255);
  return c;
}

// Share of the lesson that has passed, in whole minutes. A 90 minute lesson that began at 10:00
// gives 45 / 90 = 0.5 at 10:45. Before the start the elapsed time is negative and clamps to 0,
// after the end it clamps to 1, and a duration of zero or less returns early to avoid the
// division.
double SessionTimelineCard::progress() const {
  const int duration = session_.durationMinutes.value_or(60);
  if (duration <= 0) return 0;
  const qint64 elapsed = session_.scheduledAt.secsTo(context_.now) / 60;
  return std::clamp(double(elapsed) / duration, 0.0, 1.0);
}

// Must match the fixed offsets in the paint methods. The regular card has 96 - 28 = 68 px inside
// its padding for rows that end at 66; the live one has 132 - 32 = 100 px, with text down to 78
// and the progress bar from 94 to 100.
qreal SessionTimelineCard::height() const { return live_ ? 132 : 96; }

void SessionTimelineCard::paint(QPainter& p, const QRectF& rect) const {
  if (live_) {
    paintLive(p, rect);
  } else {
    paintRegular(p, rect);
  }
}

void SessionTimelineCard::paintLive(QPainter& p, const QRectF& r) const {
  const AppTheme& theme = *context_.theme;
  const Qt::LayoutDirection dir = context_.direction;
  const QuorviInkColors ink = QuorviInkColors::of(theme.scheme);
  // Drawn before the clip is set, since the shadow lies partly outside the card's shape and would
  // be cut off.
  BoxShadowPainter::paint(p, r, kAgendaCardRadius, AppCard::restingShadow(theme.scheme));
  QPainterPath shape;
  shape.addRoundedRect(r, kAgendaCardRadius, kAgendaCardRadius);
  p.fillPath(shape, ink.background);
  // Confines the clip and the shifted origin to the line art, which is given just a size and so
  // draws from the origin. Without the restore, everything below would be offset by the card's
  // position.
  p.save();
  p.setClipPath(shape);
  p.translate(r.topLeft());
  QuorviLineArtPainter(ink.line, ink.accent, dir, false).paint(p, r.size());
  p.restore();

  const QRectF inner = r.adjusted(18, 16, -18, -16);
  // The pulse: a dot with a soft glow, still.
  const QRectF dot = agendaMirror(QRectF(inner.left(), inner.top() + 4, 10, 10), inner, dir);
  p.setPen(Qt::NoPen);
  // The halo goes first so that the solid dot lies on top of it.
  p.setBrush(AppColorScheme::withOpacity(ink.accent, 0.3));
  p.drawEllipse(dot.adjusted(-4, -4, 4, 4));
  p.setBrush(ink.accent);
  p.drawEllipse(dot);
  // Starts 18 px in: the dot takes 10, its halo reaches 4 further, and 4 stay clear.
  const QRectF header = agendaMirror(QRectF(inner.left() + 18, inner.top(), inner.width() - 18, 18), inner, dir);
  agendaDrawText(p, header, agendaPick(context_.languageCode, u"الحصة جارية الآن", u"Session in progress"),
                 theme.textTheme.labelMedium.withWeight(QFont::Bold).font(), ink.accent, agendaStartAlign(dir));
  // Boxes spanning the full inner width need no mirroring; the alignment alone moves the text to
  // the correct side.
  agendaDrawText(p, QRectF(inner.left(), inner.top() + 24, inner.width(), 30), name_,
                 theme.textTheme.titleLarge.withWeight(QFont::ExtraBold).font(), ink.ink, agendaStartAlign(dir));
  agendaDrawText(p, QRectF(inner.left(), inner.top() + 58, inner.width(), 20),
                 timeRange() + QStringLiteral("  ·  ") + durationPhrase(), theme.textTheme.bodySmall.font(),
                 AppColorScheme::withOpacity(ink.ink, 0.7), agendaStartAlign(dir));
  const QRectF track(inner.left(), inner.bottom() - 6, inner.width(), 6);
  p.setBrush(AppColorScheme::withOpacity(ink.ink, 0.18));
  p.drawRoundedRect(track, 3, 3);
  const double share = progress();
  if (share > 0) {
    p.setBrush(ink.accent);
    // Mirrored within the track, so the fill grows from the right edge in a right-to-left layout.
    // A share of 0.25 on a 200 px track fills 50 px.
    p.drawRoundedRect(agendaMirror(QRectF(track.left(), track.top(), track.width() * share, 6), track, dir), 3, 3);
  }
}

qreal AgendaSessionTypeBadge::width() const { return SessionTypeBadge::pillSize(type_, languageCode_).width(); }

void AgendaSessionTypeBadge::paint(QPainter& painter, const QRectF& rect) const {
  // The pill keeps its natural height unless the given rectangle is lower, and is centred in it:
  // an 18 px pill in a 22 px row starts 2 px down.
  const qreal h = std::min(rect.height(), SessionTypeBadge::pillSize(type_, languageCode_).height());
  SessionTypeBadge::paintPill(painter, QRectF(rect.left(), rect.center().y() - h / 2, rect.width(), h), type_,
                              languageCode_, direction_);
}

void SessionTimelineCard::paintRegular(QPainter& p, const QRectF& r) const {
  const AppTheme& theme = *context_.theme;
  const AppColorScheme& s = theme.scheme;
  const Qt::LayoutDirection dir = context_.direction;
  const bool off = isOff();
  // Lessons that are off lie flat, without a shadow, which together with the greyed glyph and
  // struck name sets them back from the others.
  if (!off) BoxShadowPainter::paint(p, r, kAgendaCardRadius, AppCard::restingShadow(s));
  p.setPen(QPen(s.outlineVariant, 1));
  p.setBrush(QuorviSurfaces::card(s));
  // The half pixel inset keeps the 1 px stroke, which is centred on its path, inside the card's
  // rectangle.
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), kAgendaCardRadius, kAgendaCardRadius);

  const QRectF inner = r.adjusted(14, 14, -14, -14);
  const QRectF tile = agendaMirror(QRectF(inner.left(), inner.top(), 44, 44), inner, dir);
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(s.primary, 0.10));
  p.drawRoundedRect(tile, 12, 12);
  p.save();
  // Centres the 24 px glyph in the 44 px tile: (44 - 24) / 2 = 10. The glyph is chosen by the hour
  // at which the lesson starts.
  p.translate(tile.topLeft() + QPointF(10, 10));
  TimeOfDayPainter(session_.scheduledAt.time().hour(), off ? s.outline : s.primary).paint(p, QSizeF(24, 24));
  p.restore();

  // The text column begins after the 44 px tile and a 12 px gap.
  const QRectF column = agendaMirror(QRectF(inner.left() + 56, inner.top(), inner.width() - 56, inner.height()), inner, dir);
  // Row 1: dot, name, badge, status pill. Laid out from the start side.
  const QFont labelFont = theme.textTheme.labelSmall.withWeight(QFont::DemiBold).font();
  const QString label = statusLabel();
  // The extra 30 px are 10 of padding at either end plus 10 for the 6 px status dot and the gap
  // after it, which leaves exactly the label's own width for the label.
  const qreal pillWidth = QFontMetricsF(labelFont).horizontalAdvance(label) + 30;
  // Advances in left-to-right coordinates even for right-to-left text; the flip happens as each
  // box is drawn, so x itself must not be mirrored.
  qreal x = column.left();
  const qreal rowTop = column.top();
  QRectF logicalColumn(column.left(), column.top(), column.width(), column.height());
  if (const std::optional<QColor> dotColor = groupColor()) {
    p.setBrush(*dotColor);
    p.drawEllipse(agendaMirror(QRectF(x, rowTop + 7, 8, 8), logicalColumn, dir));
    x += 14;
  }
  const AgendaSessionTypeBadge badge(session_.sessionType, context_.languageCode, dir);
  // A regular lesson has no badge, and the zero width gives its room to the name.
  const qreal badgeWidth = session_.sessionType != SessionType::regular ? badge.width() : 0;
  // The name gets what the dot, badge and pill leave over; the 8 px are a 4 px gap on either side
  // of the badge. In a 250 px column with a dot (14), a 90 px pill and a 50 px badge, that is 250
  // - 14 - 90 - 50 - 8 = 88. The floor of 0 guards against a negative width in a narrow column.
  const qreal nameWidth = std::max<qreal>(0, column.right() - x - pillWidth - badgeWidth - 8);
  const QFont nameFont = theme.textTheme.titleSmall.withWeight(QFont::ExtraBold).font();
  const QRectF nameRect = agendaMirror(QRectF(x, rowTop, nameWidth, 22), logicalColumn, dir);
  // Shortened here, ahead of agendaDrawText, because the strike-through below has to measure the
  // text as it is actually shown.
  const QString shownName = QFontMetricsF(nameFont).elidedText(name_, Qt::ElideRight, nameWidth);
  agendaDrawText(p, nameRect, shownName, nameFont, off ? s.onSurfaceVariant : s.onSurface, agendaStartAlign(dir));
  if (off) {
    // Strike through the drawn name only.
    const qreal drawn = QFontMetricsF(nameFont).horizontalAdvance(shownName);
    // nameRect may be much wider than a short name, so a box of the drawn width is mirrored
    // instead; it then covers the text at whichever edge it is aligned to.
    const QRectF struck = agendaMirror(QRectF(x, rowTop, drawn, 22), logicalColumn, dir);
    p.setPen(QPen(s.onSurfaceVariant, 1.2));
    p.drawLine(QPointF(struck.left(), struck.center().y() + 1), QPointF(struck.right(), struck.center().y() + 1));
  }
  if (badgeWidth > 0) badge.paint(p, agendaMirror(QRectF(x + nameWidth + 4, rowTop, badgeWidth, 22), logicalColumn, dir));
  const QRectF pill = agendaMirror(QRectF(column.right() - pillWidth, rowTop, pillWidth, 22), logicalColumn, dir);
  p.setPen(QPen(s.outlineVariant, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
  p.setPen(Qt::NoPen);
  p.setBrush(statusColor());
  const QRectF pillInner = pill.adjusted(10, 0, -10, 0);
  p.drawEllipse(agendaMirror(QRectF(pillInner.left(), pill.center().y() - 3, 6, 6), pillInner, dir));
  agendaDrawText(p, agendaMirror(QRectF(pillInner.left() + 10, pill.top(), pillInner.width() - 10, pill.height()), pillInner, dir),
                 label, labelFont, s.onSurfaceVariant, agendaStartAlign(dir));

  agendaDrawText(p, QRectF(column.left(), rowTop + 28, column.width(), 18), timeRange(),
                 theme.textTheme.bodySmall.withWeight(QFont::DemiBold).font(), s.onSurfaceVariant, agendaStartAlign(dir));
  const QString meta = metaLine();
  if (!meta.isEmpty()) {
    agendaDrawText(p, QRectF(column.left(), rowTop + 48, column.width(), 18), meta, theme.textTheme.labelSmall.font(),
                   s.outline, agendaStartAlign(dir));
  }
}

// ---- TimelineRow -----------------------------------------------------------

TimelineRow::TimelineRow(SessionTimelineCard card, QDateTime start, TimelineNodeState state, bool isLast)
    : card_(std::move(card)), start_(std::move(start)), state_(state), isLast_(isLast) {}

// Taller than the card by the gap, so rows stacked by this height keep their cards apart.
qreal TimelineRow::height() const { return card_.height() + kAgendaRowGap; }

// Centres a 14 px node in the box. The halo of state 1 makes it 22 px across, so it reaches 3 px
// above and below the 16 px box that paint() passes.
void TimelineRow::paintNode(QPainter& p, const QRectF& box, TimelineNodeState state, const AppTheme& theme) {
  const AppColorScheme& s = theme.scheme;
  const QRectF node(box.center().x() - 7, box.center().y() - 7, 14, 14);
  // The four looks by the state's position in its declared order.
  switch (int(state)) {
    // The states are compared as plain numbers, so reordering TimelineNodeState changes the looks
    // without a compile error, and a value added at the end takes the default look.
    case 0:
      p.setPen(QPen(s.primary, 2));
      p.setBrush(s.surface);
      p.drawEllipse(node.adjusted(1, 1, -1, -1));
      break;
    case 1:
      p.setPen(Qt::NoPen);
      p.setBrush(AppColorScheme::withOpacity(s.primary, 0.35));
      p.drawEllipse(node.adjusted(-4, -4, 4, 4));
      p.setBrush(s.primary);
      p.drawEllipse(node);
      break;
    case 2:
      p.setPen(QPen(s.surface, 2));
      p.setBrush(s.onSurface);
      p.drawEllipse(node.adjusted(1, 1, -1, -1));
      break;
    default:
      p.setPen(QPen(s.outline, 1.5));
      p.setBrush(s.surface);
      p.drawEllipse(node.adjusted(1, 1, -1, -1));
      break;
  }
}

void TimelineRow::paint(QPainter& p, const QRectF& rect) const {
  // The row keeps no context of its own; borrowing the card's ensures both halves share theme,
  // language and direction.
  const AgendaPaintContext& c = card_.context();
  const AppTheme& theme = *c.theme;
  const AppColorScheme& s = theme.scheme;
  const Qt::LayoutDirection dir = c.direction;
  const QRectF timeCol = agendaMirror(QRectF(rect.left(), rect.top(), agendaTimeColumnWidth, rect.height()), rect, dir);
  const Qt::Alignment align = QStyle::visualAlignment(dir, Qt::AlignLeading | Qt::AlignTop);
  const bool off = state_ == TimelineNodeState::off;
  agendaDrawText(p, QRectF(timeCol.left(), timeCol.top() + 6, timeCol.width() - 4, 20),
                 AppDateFormatter::timeHourMinute(c.languageCode, start_),
                 theme.textTheme.titleSmall.withWeight(QFont::Bold).font(), off ? s.outline : s.onSurface, align);
  agendaDrawText(p, QRectF(timeCol.left(), timeCol.top() + 27, timeCol.width() - 4, 16),
                 AppDateFormatter::timePeriod(c.languageCode, start_), theme.textTheme.labelSmall.font(),
                 s.onSurfaceVariant, align);

  const QRectF nodeCol = agendaMirror(
      QRectF(rect.left() + agendaTimeColumnWidth, rect.top(), kAgendaNodeColumnWidth, rect.height()), rect, dir);
  const QRectF nodeBox(nodeCol.left(), rect.top() + 8, nodeCol.width(), 16);
  // Starts just below the node box and runs to the bottom of the row, gap included, so consecutive
  // rows join up. The last row has nothing to join. The node is painted afterwards because its
  // halo can overlap the line's first pixel.
  if (!isLast_) {
    p.setPen(QPen(s.outlineVariant, 1.5));
    p.drawLine(QPointF(nodeCol.center().x(), nodeBox.bottom() + 2), QPointF(nodeCol.center().x(), rect.bottom()));
  }
  paintNode(p, nodeBox, state_, theme);

  // BreakCard::paint() uses the same sum, which lines its pill up with the cards; the two must
  // change together.
  const qreal lead = agendaTimeColumnWidth + kAgendaNodeColumnWidth + 4;
  // Uses the card's height instead of the row's, leaving the gap at the bottom unpainted by the
  // card.
  const QRectF cardRect =
      agendaMirror(QRectF(rect.left() + lead, rect.top(), rect.width() - lead, card_.height()), rect, dir);
  card_.paint(p, cardRect);
}

// ---- DashedLine, BreakCard, TimeMarker -------------------------------------

int DashedLine::dashCount(qreal width) const {
  if (width <= 0) return 0;
  // Counts whole dash-and-gap steps. With a 4 px dash and a 4 px gap, 100 px give floor(100 / 8) =
  // 12; a width below one step gives 0 and nothing is drawn.
  return int(std::floor(width / (dash_ + gap_)));
}

void DashedLine::paint(QPainter& p, const QRectF& rect) const {
  const int n = dashCount(rect.width());
  if (n <= 0) return;
  p.setPen(Qt::NoPen);
  p.setBrush(color_);
  const qreal y = rect.center().y() - thickness_ / 2;
  // Stretches the gaps so that the last dash ends exactly at the right edge. For 12 dashes of 4 px
  // in 100 px the step is 96 / 11, about 8.73, and the last dash runs from 96 to 100. A single
  // dash takes step 0, avoiding a division by zero.
  const qreal step = n > 1 ? (rect.width() - dash_) / (n - 1) : 0;
  for (int i = 0; i < n; ++i) p.drawRect(QRectF(rect.left() + i * step, y, dash_, thickness_));
}

QString BreakCard::text() const {
  return agendaPick(context_.languageCode, u"استراحة", u"Break") + QStringLiteral("  ·  ") +
         agendaDuration(context_.languageCode, minutes_);
}

void BreakCard::paint(QPainter& p, const QRectF& rect) const {
  const AppTheme& theme = *context_.theme;
  const AppColorScheme& s = theme.scheme;
  const Qt::LayoutDirection dir = context_.direction;
  const qreal lead = agendaTimeColumnWidth + kAgendaNodeColumnWidth + 4;
  const QFont font = theme.textTheme.labelMedium.withWeight(QFont::DemiBold).font();
  const QString label = text();
  // Of the 52 px, 24 are padding at the two ends and 22 hold the icon with its gap; the remaining
  // 6 are slack that keeps the label from being elided.
  const qreal pillWidth = QFontMetricsF(font).horizontalAdvance(label) + 52;
  const QRectF pill = agendaMirror(QRectF(rect.left() + lead, rect.top() + 4, pillWidth, 30), rect, dir);
  p.setPen(QPen(s.outlineVariant, 1));
  p.setBrush(s.surfaceContainerLow);
  p.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), 15, 15);
  const QRectF pillInner = pill.adjusted(12, 0, -12, 0);
  MaterialIconPainter::paint(p, agendaMirror(QRectF(pillInner.left(), pill.center().y() - 8, 16, 16), pillInner, dir),
                             kAgendaCupIcon, s.onSurfaceVariant, dir);
  agendaDrawText(p, agendaMirror(QRectF(pillInner.left() + 22, pill.top(), pillInner.width() - 22, pill.height()), pillInner, dir),
                 label, font, s.onSurfaceVariant, agendaStartAlign(dir));
  const qreal lineStart = lead + pillWidth + 8;
  // A long label in a narrow row can use up the whole width, in which case the dashed line is left
  // out.
  if (rect.width() > lineStart) {
    DashedLine(s.outlineVariant)
        .paint(p, agendaMirror(QRectF(rect.left() + lineStart, pill.top(), rect.width() - lineStart, pill.height()), rect, dir));
  }
}

QString TimeMarker::label() const { return agendaPick(context_.languageCode, u"دلوقتي", u"Now"); }

QString TimeMarker::timeText() const { return AppDateFormatter::time(context_.languageCode, context_.now); }

void TimeMarker::paint(QPainter& p, const QRectF& rect) const {
  const AppTheme& theme = *context_.theme;
  const AppColorScheme& s = theme.scheme;
  const Qt::LayoutDirection dir = context_.direction;
  // The word may fill both the time and the node column, as this row has no node. The pill adds
  // the 4 px itself and so starts level with the cards.
  const qreal lead = agendaTimeColumnWidth + kAgendaNodeColumnWidth;
  const QRectF word = agendaMirror(QRectF(rect.left(), rect.top() + 4, lead, 26), rect, dir);
  agendaDrawText(p, word, label(), theme.textTheme.labelLarge.withWeight(QFont::ExtraBold).font(), s.primary,
                 agendaStartAlign(dir));
  const QFont font = theme.textTheme.labelMedium.withWeight(QFont::Bold).font();
  const QString time = timeText();
  const qreal pillWidth = QFontMetricsF(font).horizontalAdvance(time) + 20;
  const QRectF pill = agendaMirror(QRectF(rect.left() + lead + 4, rect.top() + 5, pillWidth, 24), rect, dir);
  p.setPen(Qt::NoPen);
  p.setBrush(s.primary);
  p.drawRoundedRect(pill, 12, 12);
  agendaDrawText(p, pill, time, font, s.onPrimary, Qt::AlignCenter);
  // No gap is added, unlike in BreakCard, so the line begins right at the pill's edge.
  const qreal lineStart = lead + 4 + pillWidth;
  if (rect.width() > lineStart) {
    p.setBrush(s.primary);
    p.drawRect(agendaMirror(QRectF(rect.left() + lineStart, pill.center().y() - 1, rect.width() - lineStart, 2), rect, dir));
  }
}

// ---- AgendaDaySky ----------------------------------------------------------

AgendaDaySky::AgendaDaySky(std::vector<Session> sessions, QDateTime selectedDate, QDateTime now, QWidget* parent)
    : QWidget(parent),
      sessions_(std::move(sessions)),
      selectedDate_(std::move(selectedDate)),
      now_(std::move(now)),
      span_(agendaDaySkySpan(sessions_)) {
  // span_ is computed from the sessions_ member, the parameter being moved from by then, so
  // sessions_ has to be declared before span_ in the class.
  setObjectName(QStringLiteral("agenda-day-sky"));
  setMinimumHeight(sizeHint().height());
}

// True only on the day that is today and within the drawn hours, both ends included: with a span
// of 8 to 20, 20:00 shows the sun and 20:01 does not. Since xOf() clamps, a sun outside the span
// would otherwise sit at the end of the arc as if that were its time.
bool AgendaDaySky::showsSun() const {
  if (selectedDate_.date() != now_.date()) return false;
  const int minute = agendaMinutesOfDay(now_);
  return minute >= span_.startHour * 60 && minute <= span_.endHour * 60;
}

qreal AgendaDaySky::xOf(int minuteOfDay) const {
  const qreal inset = 22;
  const qreal spanMinutes = (span_.endHour - span_.startHour) * 60.0;
  // With a span of 8 to 20 and a width of 444, 11:00 is (660 - 480) / 720 = 0.25, so x = 22 + 0.25
  // * 400 = 122, or 322 when mirrored. Minutes outside the span are pinned to its ends. The span's
  // length is the divisor, so endHour must be greater than startHour.
  const qreal share = std::clamp((minuteOfDay - span_.startHour * 60) / spanMinutes, 0.0, 1.0);
  const qreal x = inset + share * (width() - 2 * inset);
  return layoutDirection() == Qt::RightToLeft ? width() - x : x;
}

qreal AgendaDaySky::arcY(qreal x) const {
  const qreal arcTop = 18;
  const qreal startX = xOf(span_.startHour * 60);
  const qreal endX = xOf(span_.endHour * 60);
  // t runs from 0 to 1 across the span in both directions, as the signs cancel when the ends are
  // swapped. 4t(1 - t) is 0 at the ends and 1 in the middle, which gives a parabola from the
  // horizon up to arcTop. With a horizon of 98, t = 0.25 gives 98 - 80 * 0.75 = 38. Equal ends, as
  // in a widget just 44 px wide, use t = 0.
  const qreal t = endX == startX ? 0 : (x - startX) / (endX - startX);
  return horizon() - (horizon() - arcTop) * 4 * t * (1 - t);
}

// Does not ask whether the sun is visible; callers check showsSun() first.
QPointF AgendaDaySky::sunCentre() const {
  const qreal x = xOf(agendaMinutesOfDay(now_));
  return {x, arcY(x)};
}

QRectF AgendaDaySky::sunRect() const {
  if (!showsSun()) return {};
  // The halo's radius and half the rays' pen.
  const qreal reach = 13 + 1;
  return QRectF(sunCentre() - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
}

// Attended, absent and excused lessons share one dark colour here, so the bars do not tell them
// apart as statusColor() does on the cards.
QColor AgendaDaySky::barColor(const QString& status, const AppTheme& theme) {
  if (AttendanceStatusValues::didAttend(status) || status == SessionStatus::kAbsent ||
      status == SessionStatus::kExcused) {
    return theme.scheme.onSurface;
  }
  if (status == SessionStatus::kCancelled || status == SessionStatus::kPostponed) {
    return AppColorScheme::withOpacity(theme.scheme.outline, 0.45);
  }
  return theme.scheme.primary;
}

void AgendaDaySky::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  const QString lang = AppLocalizations::of(this).localeName();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal horizon = this->horizon();
  const qreal startX = xOf(span_.startHour * 60);
  const qreal endX = xOf(span_.endHour * 60);

  p.setPen(QPen(s.outlineVariant, 1.2));
  p.drawLine(QPointF(std::min(startX, endX), horizon), QPointF(std::max(startX, endX), horizon));
  // The sun's path, dotted.
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(s.outline, 0.55));
  // 48 equal steps in x make 49 dots, so both ends of the arc get one. In a right-to-left layout
  // the step is negative and the loop still holds.
  for (int i = 0; i <= 48; ++i) {
    const qreal x = startX + (endX - startX) * i / 48.0;
    p.drawEllipse(QPointF(x, arcY(x)), 1.1, 1.1);
  }

  for (const Session& lesson : sessions_) {
    const int start = agendaMinutesOfDay(lesson.scheduledAt);
    // May pass midnight: a 60 minute lesson at 23:30 ends at minute 1470. xOf() then pins the end
    // to the edge of the span.
    const int end = start + lesson.durationMinutes.value_or(60);
    const QColor color = barColor(lesson.status, theme);
    const qreal a = xOf(start);
    const qreal b = xOf(end);
    p.setPen(QPen(AppColorScheme::withOpacity(color, 0.35), 1));
    p.drawLine(QPointF(a, horizon - 3), QPointF(a, arcY(a)));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // In a right-to-left layout the end lies left of the start, hence the minimum and the absolute
    // value. At least 4 px are drawn so that a very short lesson, or one squeezed against an edge,
    // stays visible.
    p.drawRoundedRect(QRectF(std::min(a, b), horizon - 3, std::max(4.0, std::abs(b - a)), 6), 3, 3);
    p.drawEllipse(QPointF(a, arcY(a)), 3.5, 3.5);
  }

  if (showsSun()) {
    const QPointF c = sunCentre();
    p.setBrush(AppColorScheme::withOpacity(s.primary, 0.16));
    p.drawEllipse(c, 13, 13);
    p.setPen(QPen(s.primary, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Eight rays, 45 degrees apart, run from 9 to 12 px from the centre: clear of the 6 px disc
    // and inside the 13 px halo that sunRect() is sized by.
    for (int i = 0; i < 8; ++i) {
      const qreal angle = i * M_PI / 4;
      p.drawLine(c + QPointF(std::cos(angle), std::sin(angle)) * 9, c + QPointF(std::cos(angle), std::sin(angle)) * 12);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(s.primary);
    p.drawEllipse(c, 6, 6);
  }

  const QFont labelFont = theme.textTheme.labelSmall.font();
  const QFontMetricsF metrics(labelFont);
  p.setFont(labelFont);
  p.setPen(s.onSurfaceVariant);
  for (int hour : span_.labelHours) {
    // An hour of 24 would make an invalid QTime, so it is written as 0, while the position below
    // still uses the unreduced hour and stays at the end of the day.
    const QString text = slotTimeText(lang, QTime(hour % 24, 0));
    const qreal w = metrics.horizontalAdvance(text);
    // Centres the label under its hour, then pushes it inward if it would leave the widget. The
    // inner maximum keeps the upper bound from falling below 0 when the label is wider than the
    // widget, which std::clamp does not allow.
    const qreal x = std::clamp(xOf(hour * 60) - w / 2, 0.0, std::max(0.0, width() - w));
    p.drawText(QRectF(x, horizon + 8, w + 1, metrics.height()), Qt::AlignCenter, text);
  }

  const qreal glyph = 14;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  p.save();
  // The two corner glyphs use fixed hours, 8 on the starting side and 21 on the ending side,
  // whatever the span is. They are placed by moving the origin, so the sides are swapped by hand
  // here.
  p.translate(rtl ? width() - glyph - 2 : 2, 0);
  TimeOfDayPainter(8, s.onSurfaceVariant).paint(p, QSizeF(glyph, glyph));
  p.restore();
  p.save();
  p.translate(rtl ? 2 : width() - glyph - 2, 0);
  TimeOfDayPainter(21, s.onSurfaceVariant).paint(p, QSizeF(glyph, glyph));
  p.restore();
}

}  // namespace quorvi
