#pragma once

#include "features/groups/domain/student_group.h"
#include "features/schedule/presentation/models/agenda_timeline.h"
#include "features/sessions/domain/session.h"

#include <QColor>
#include <QDateTime>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

namespace quorvi {

class AppTheme;

/// The width of the timeline's time column; breaks and the "Now" marker
/// indent by it and the node column so that they line up with the lessons.
inline constexpr qreal agendaTimeColumnWidth = 60;
inline constexpr qreal kAgendaNodeColumnWidth = 28;

/// What every timeline component paints with: the theme, the language and
/// direction, and the moment the agenda was built.
struct AgendaPaintContext {
  const AppTheme* theme = nullptr;
  QString languageCode;
  Qt::LayoutDirection direction = Qt::LeftToRight;
  QDateTime now;
};

/// A lesson's type badge on the timeline: the sessions' SessionTypeBadge
/// pill, no room for a regular lesson.
class AgendaSessionTypeBadge final {
public:
  AgendaSessionTypeBadge(QString sessionType, QString languageCode, Qt::LayoutDirection direction)
      : type_(std::move(sessionType)), languageCode_(std::move(languageCode)), direction_(direction) {}
  [[nodiscard]] qreal width() const;
  void paint(QPainter& painter, const QRectF& rect) const;

private:
  QString type_;
  QString languageCode_;
  Qt::LayoutDirection direction_;
};

/// The lesson card of the timeline: the live card while the lesson runs on
/// today's agenda, else the regular card with its status label.
class SessionTimelineCard final {
public:
  SessionTimelineCard(Session session, QString displayName, std::optional<StudentGroup> group,
                      AgendaPaintContext context, QDateTime selectedDate);

  [[nodiscard]] bool isLive() const { return live_; }
  [[nodiscard]] bool isOff() const;
  [[nodiscard]] QString statusLabel() const;
  [[nodiscard]] QColor statusColor() const;
  /// "start – end" in the language's clock.
  [[nodiscard]] QString timeRange() const;
  [[nodiscard]] QString durationPhrase() const;
  /// The grade (a group's, when not empty) and the duration, "  ·  " apart.
  [[nodiscard]] QString metaLine() const;
  /// The group's colour, always opaque; none without a readable one.
  [[nodiscard]] std::optional<QColor> groupColor() const;
  /// The elapsed share of a live lesson, in whole minutes, 0 to 1.
  [[nodiscard]] double progress() const;
  [[nodiscard]] const Session& session() const { return session_; }
  [[nodiscard]] const QString& displayName() const { return name_; }
  [[nodiscard]] const AgendaPaintContext& context() const { return context_; }

  [[nodiscard]] qreal height() const;
  void paint(QPainter& painter, const QRectF& rect) const;

private:
  void paintLive(QPainter& painter, const QRectF& rect) const;
  void paintRegular(QPainter& painter, const QRectF& rect) const;

  Session session_;
  QString name_;
  std::optional<StudentGroup> group_;
  AgendaPaintContext context_;
  QDateTime selectedDate_;
  bool live_ = false;
};

/// One lesson row: its start in the time column, its node with the
/// connector down to the next row (none for the last item), and the card.
class TimelineRow final {
public:
  TimelineRow(SessionTimelineCard card, QDateTime start, TimelineNodeState state, bool isLast);

  [[nodiscard]] const SessionTimelineCard& card() const { return card_; }
  [[nodiscard]] TimelineNodeState nodeState() const { return state_; }
  [[nodiscard]] bool drawsConnector() const { return !isLast_; }
  [[nodiscard]] qreal height() const;
  void paint(QPainter& painter, const QRectF& rect) const;

  /// Paints the node of `state` centred in `box`.
  static void paintNode(QPainter& painter, const QRectF& box, TimelineNodeState state, const AppTheme& theme);

private:
  SessionTimelineCard card_;
  QDateTime start_;
  TimelineNodeState state_;
  bool isLast_;
};

/// Dashes of 5 with gaps of 3 across a width: floor(width / 8) of them,
/// spread evenly from end to end.
class DashedLine final {
public:
  DashedLine(QColor color, qreal thickness = 1, qreal dash = 5, qreal gap = 3)
      : color_(color), thickness_(thickness), dash_(dash), gap_(gap) {}
  [[nodiscard]] int dashCount(qreal width) const;
  /// Along the horizontal middle of `rect`.
  void paint(QPainter& painter, const QRectF& rect) const;

private:
  QColor color_;
  qreal thickness_;
  qreal dash_;
  qreal gap_;
};

/// A break between two lessons: a pill with a cup, "Break" and its length,
/// then a dashed line to the end of the row.
class BreakCard final {
public:
  BreakCard(int minutes, AgendaPaintContext context) : minutes_(minutes), context_(std::move(context)) {}
  [[nodiscard]] QString text() const;
  [[nodiscard]] qreal height() const { return 44; }
  void paint(QPainter& painter, const QRectF& rect) const;

private:
  int minutes_;
  AgendaPaintContext context_;
};

/// The "Now" marker: the word, a pill with the current time, a line.
class TimeMarker final {
public:
  explicit TimeMarker(AgendaPaintContext context) : context_(std::move(context)) {}
  [[nodiscard]] QString label() const;
  [[nodiscard]] QString timeText() const;
  [[nodiscard]] qreal height() const { return 40; }
  void paint(QPainter& painter, const QRectF& rect) const;

private:
  AgendaPaintContext context_;
};

/// The band under the agenda's hero that pictures the selected day: the
/// span's hours, a sun's path, each lesson as a bar and a dot, the sun at
/// the present time on today's agenda. Worked out anew on every change.
class AgendaDaySky final : public QWidget {
  Q_OBJECT
public:
  AgendaDaySky(std::vector<Session> sessions, QDateTime selectedDate, QDateTime now, QWidget* parent = nullptr);

  [[nodiscard]] const AgendaDaySkySpan& span() const { return span_; }
  [[nodiscard]] bool showsSun() const;
  /// The x of a minute of the day inside the band, mirrored right to left.
  [[nodiscard]] qreal xOf(int minuteOfDay) const;
  /// The box the sun, its halo and rays fill; empty when no sun shows.
  [[nodiscard]] QRectF sunRect() const;
  /// The bar colour of a lesson of this status.
  [[nodiscard]] static QColor barColor(const QString& status, const AppTheme& theme);

  [[nodiscard]] QSize sizeHint() const override { return {320, 118}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] qreal horizon() const { return height() - 34; }
  /// The height of the sun's path at `x`.
  [[nodiscard]] qreal arcY(qreal x) const;
  [[nodiscard]] QPointF sunCentre() const;

  std::vector<Session> sessions_;
  QDateTime selectedDate_;
  QDateTime now_;
  AgendaDaySkySpan span_;
};

}  // namespace quorvi
