/*
 * Shows one lesson as a card in one of three states: a progress bar while loading, a placeholder
 * row without a lesson, or a tinted frame with date, title, status chip and caption. Construction
 * and language changes both call rebuild(), which clears the column and builds the state that
 * applies. The text getters read the labels of the current state and return an empty string for
 * those it lacks. Whether the lesson is upcoming or active is judged against the time given at
 * construction, so the card does not advance by itself.
 */
#include "features/private_students/presentation/widgets/overview/private_next_session_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/session_time_window.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/clear_layout.h"
#include "features/private_students/presentation/widgets/private_student_kit.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_glyph_tile.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QVBoxLayout>

#include <chrono>

namespace quorvi {

namespace {

// The month band over the day of the month.
class PrivateNextDateBlock final : public QWidget {
public:
  PrivateNextDateBlock(QDateTime date, QString language, QWidget* parent)
      : QWidget(parent), date_(std::move(date)), language_(std::move(language)) {
    // After the half-pixel inset the block is 61 high; the month band takes 20 and leaves 41 for
    // the day number.
    setFixedSize(58, 62);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    // The half-pixel inset puts the one-pixel outline on pixel centres, so it is drawn sharp and
    // stays inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(r, 14, 14);
    // The band is filled as a plain rectangle, and this clip is what rounds its top corners to
    // match the block.
    p.setClipPath(clip);
    p.fillRect(r, scheme.surface);
    const QRectF band(r.left(), r.top(), r.width(), 20);
    p.fillRect(band, scheme.primary);
    QFont month = AppTheme::current().textTheme.labelSmall.font();
    month.setWeight(QFont::Bold);
    p.setFont(month);
    p.setPen(scheme.onPrimary);
    p.drawText(band, Qt::AlignCenter, AppDateFormatter::monthShort(language_, date_));
    QFont day = AppTheme::current().textTheme.titleLarge.font();
    day.setWeight(QFont::Bold);
    p.setFont(day);
    p.setPen(scheme.onSurface);
    p.drawText(QRectF(r.left(), band.bottom(), r.width(), r.bottom() - band.bottom()), Qt::AlignCenter,
               ArabicNumerals::localize(QString::number(date_.date().day()), language_));
    // The outline runs along the clip's edge, so with clipping still on the outer half of its
    // stroke would be cut away.
    p.setClipping(false);
    p.setPen(QPen(scheme.outlineVariant, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 14, 14);
  }

private:
  QDateTime date_;
  QString language_;
};

// The primary-tinted frame of the lesson card.
class PrivateNextTintedFrame final : public QWidget {
public:
  PrivateNextTintedFrame(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("private-next-session"));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    QColor fill = scheme.primary;
    // The dark scheme takes a stronger tint, 18% against 8% in the light one.
    fill.setAlphaF(scheme.isDark() ? 0.18f : 0.08f);
    QColor border = scheme.primary;
    border.setAlphaF(0.28f);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(border, 1));
    p.setBrush(themetext::flatten(fill, QuorviSurfaces::card(scheme)));
    p.drawRoundedRect(r, 20, 20);
  }
  // The callback may be empty, and calling an empty std::function would throw. The base handler is
  // not called, so the release stays accepted here and does not travel on to the parent.
  void mouseReleaseEvent(QMouseEvent*) override {
    if (onTap_) onTap_();
  }

private:
  std::function<void()> onTap_;
};

}  // namespace

// The layout must be in place before rebuild(), which casts layout() and fills it.
PrivateNextSessionCard::PrivateNextSessionCard(std::optional<Session> lesson, bool loading, std::function<void()> onTap,
                                               QDateTime now, QWidget* parent)
    : QWidget(parent), lesson_(std::move(lesson)), loading_(loading), onTap_(std::move(onTap)), now_(std::move(now)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

// Joins start time and duration and, for an upcoming lesson, the time left until it begins. It is
// static and takes the time as an argument, so its result does not depend on a card's state.
QString PrivateNextSessionCard::caption(QStringView languageCode, const Session& lesson, const QDateTime& now) {
  // Only exactly "en" selects the English unit; other language codes get the Arabic word.
  const bool english = languageCode == u"en";
  const SessionTimeWindow window = SessionTimeWindow::fromSession(lesson);
  // A lesson without a duration shows the default length from SessionTimeWindow, the class that
  // also decides its live status.
  QString text = AppDateFormatter::time(languageCode, lesson.scheduledAt) + ArabicNumerals::separator(languageCode) +
                 QString::number(lesson.durationMinutes.value_or(SessionTimeWindow::kDefaultDurationMinutes)) +
                 (english ? QStringLiteral(" Min") : QStringLiteral(" دقيقة"));
  // The time left is added only before the start. For a lesson starting at 10:00 and a `now` of
  // 8:30, msecsTo() gives 5,400,000 ms, that is 90 minutes.
  if (window.statusAt(now) == SessionLiveStatus::upcoming) {
    const auto left = std::chrono::milliseconds(now.msecsTo(lesson.scheduledAt));
    text += ArabicNumerals::separator(languageCode) + AppDateFormatter::remainingDuration(languageCode, left);
  }
  // Digits are localized once over the finished text, which also covers the duration that
  // QString::number() wrote in Western digits.
  return ArabicNumerals::localize(text, languageCode);
}

// The states are tested in a fixed order, loading, then no lesson, then lesson, and the first two
// return early. A lesson passed in while loading is therefore not shown.
void PrivateNextSessionCard::rebuild() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  clearLayoutWidgets(column);
  // The labels belong to the content just cleared, and not every state creates them again.
  // Resetting them lets the getters tell a missing label from a present one.
  title_ = weekday_ = caption_ = empty_ = nullptr;
  chip_.clear();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString language = l10n.localeName();
  if (loading_) {
    shows_ = Shows::progress;
    auto* bar = new QProgressBar;
    // An equal minimum and maximum of zero puts QProgressBar into its busy mode, with movement and
    // no percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    bar->setObjectName(QStringLiteral("private-next-session-progress"));
    // The empty callback leaves the loading state without a tap action, unlike the other two
    // states.
    auto* surface = new PrivateSurface(bar, {}, QMargins(16, 24, 16, 24), this);
    column->addWidget(surface);
    return;
  }
  if (!lesson_) {
    shows_ = Shows::empty;
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(new StudentDetailGlyphTile(QuorviGlyph::schedule, 40, row));
    const QString none = l10n.pick(u"لا توجد حصة قادمة", u"No private sessions yet");
    empty_ = PrivateText::make(none, PrivateText::value(), row);
    // The stretch gives the message the free width and pushes the chevron to the end of the row.
    line->addWidget(empty_, 1);
    line->addWidget(new PrivateForwardChevron(18, row));
    // The tap action is passed on here too, so the host's callback is available even when there is
    // no lesson.
    auto* surface = new PrivateSurface(row, onTap_, QMargins(16, 16, 16, 16), this);
    // The tinted lesson frame has the same object name, so a lookup by name finds the card in
    // either state.
    surface->setObjectName(QStringLiteral("private-next-session"));
    surface->setAccessibleName(none);
    column->addWidget(surface);
    return;
  }
  shows_ = Shows::lesson;
  const Session& lesson = *lesson_;
  // Uses the same stored time as the caption below, so title, chip and remaining time agree with
  // each other.
  const SessionLiveStatus live = SessionTimeWindow::fromSession(lesson).statusAt(now_);
  auto* frame = new PrivateNextTintedFrame(onTap_, this);
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(16, 16, 16, 16);
  row->setSpacing(14);
  row->addWidget(new PrivateNextDateBlock(lesson.scheduledAt, language, frame), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  // Only an active lesson is titled as current; every other status falls to the next-session
  // wording.
  const QString title = live == SessionLiveStatus::active ? l10n.pick(u"الحصة الحالية", u"Current session")
                                                          : l10n.pick(u"الحصة القادمة", u"Next private session");
  title_ = PrivateText::make(title, PrivateText::sectionTitle(), frame);
  frame->setAccessibleName(title);
  title_->setMaxLines(2);
  titleRow->addWidget(title_, 1);
  auto* chip = new PrivateSessionStatusChip(lesson, live, frame);
  // The chip's text is copied as a string while the other labels are kept as pointers, which is
  // why rebuild() clears it separately.
  chip_ = chip->text();
  titleRow->addWidget(chip, 0, Qt::AlignVCenter);
  texts->addLayout(titleRow);
  weekday_ = PrivateText::make(AppDateFormatter::weekday(language, lesson.scheduledAt), PrivateText::value(), frame);
  texts->addWidget(weekday_);
  caption_ = PrivateText::make(caption(language, lesson, now_), PrivateText::caption(), frame);
  caption_->setMaxLines(2);
  texts->addWidget(caption_);
  row->addLayout(texts, 1);
  column->addWidget(frame);
}

// The title exists only in the lesson state; while loading or without a lesson the pointer is null
// and the result is empty.
QString PrivateNextSessionCard::titleText() const { return title_ ? title_->text() : QString(); }
QString PrivateNextSessionCard::chipText() const { return chip_; }
QString PrivateNextSessionCard::weekdayText() const { return weekday_ ? weekday_->text() : QString(); }
QString PrivateNextSessionCard::captionText() const { return caption_ ? caption_->text() : QString(); }
QString PrivateNextSessionCard::emptyText() const { return empty_ ? empty_->text() : QString(); }

// Month, weekday, caption and titles are all resolved for one language during rebuild(), so a
// language or locale change builds the card again from the stored lesson and time.
void PrivateNextSessionCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange) rebuild();
}

}  // namespace quorvi
