/*
 * Shows the latest started lessons as tappable rows under a section title, or a short text when
 * there are none. Each change of lessons or language goes through rebuild(), which selects the
 * lessons with recent(), clears the layout and makes every widget again. The rows hold only an
 * index into shownLessons_, and openRow() turns it back into a lesson, so rows and list must be
 * replaced together.
 */
#include "features/private_students/presentation/widgets/overview/private_recent_sessions_list.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/session_time_window.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/clear_layout.h"
#include "features/private_students/presentation/widgets/private_student_kit.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_glyph_tile.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

// A status not listed here, including an empty one, gets the schedule glyph.
QuorviGlyph privateRecentGlyph(QStringView status) {
  if (status == u"absent") return QuorviGlyph::absent;
  if (status == u"cancelled" || status == u"postponed") return QuorviGlyph::cancelled;
  if (status == u"late") return QuorviGlyph::late;
  if (status == u"excused") return QuorviGlyph::excused;
  if (status == u"attended") return QuorviGlyph::present;
  return QuorviGlyph::schedule;
}

class PrivateRecentRow final : public QWidget {
public:
  PrivateRecentRow(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A release outside the row does nothing, so a press can be cancelled by dragging away before
    // letting go.
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

private:
  std::function<void()> onTap_;
};

// A thin line indented 58 at the start, under the glyph, and 12 at the end.
class PrivateRecentDivider final : public QWidget {
public:
  explicit PrivateRecentDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The insets are written for left to right and mirrored for right to left. In a row 300 wide
    // the line is 230 long and starts at x 58, or at x 12 when mirrored.
    const QRect line = QStyle::visualRect(layoutDirection(), rect(), rect().adjusted(58, 0, -12, 0));
    p.fillRect(line, AppTheme::current().scheme.outlineVariant);
  }
};

}  // namespace

PrivateRecentSessionsList::PrivateRecentSessionsList(QList<Session> lessons, std::function<void(const Session&)> openLesson,
                                                     std::function<void()> viewAll, int limit, QDateTime now,
                                                     QWidget* parent)
    : QWidget(parent),
      lessons_(std::move(lessons)),
      openLesson_(std::move(openLesson)),
      viewAllAction_(std::move(viewAll)),
      limit_(limit),
      now_(std::move(now)) {
  setObjectName(QStringLiteral("private-recent-sessions"));
  // The layout must be in place before rebuild(), which casts layout() to a QVBoxLayout and fills
  // it.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  rebuild();
}

// The time is replaced with the lessons, since it decides both which of them have started and what
// their chips say.
void PrivateRecentSessionsList::setLessons(const QList<Session>& lessons, const QDateTime& now) {
  lessons_ = lessons;
  now_ = now;
  rebuild();
}

// With now at 10:00, lessons at 8:00, 9:00 and 10:00 and a limit of 1, the 10:00 lesson is left
// out because it is not earlier than now, and 9:00 is returned.
QList<Session> PrivateRecentSessionsList::recent(const QList<Session>& lessons, const QDateTime& now, int limit) {
  QList<Session> started;
  for (const Session& lesson : lessons)
    if (lesson.scheduledAt < now) started << lesson;
  // The stable sort keeps lessons with the same start in their input order, so rows do not swap
  // places between rebuilds.
  std::stable_sort(started.begin(), started.end(),
                   [](const Session& a, const Session& b) { return a.scheduledAt > b.scheduledAt; });
  // The cut must follow the sort, or it would keep the first lessons of the input instead of the
  // newest.
  if (started.size() > limit) started.resize(limit);
  return started;
}

void PrivateRecentSessionsList::openRow(int index) {
  // An index out of range or an unset callback is ignored.
  if (index >= 0 && index < shownLessons_.size() && openLesson_) openLesson_(shownLessons_[index]);
}

void PrivateRecentSessionsList::rebuild() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  clearLayoutWidgets(column);
  viewAll_ = nullptr;
  rowIds_.clear();
  rowTexts_.clear();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString language = l10n.localeName();
  // Uses the stored time, not the clock, so a rebuild after a language change selects the same
  // lessons.
  shownLessons_ = recent(lessons_, now_, limit_);
  if (!shownLessons_.isEmpty()) {
    viewAll_ = new AppButton(l10n.pick(u"الكل", u"View All"), AppButtonVariant::text, AppButtonSize::sm);
    viewAll_->setObjectName(QStringLiteral("private-recent-view-all"));
    viewAll_->setOnPressed(viewAllAction_);
  }
  // With no lesson shown viewAll_ is still null here, and the title gets no button.
  column->addWidget(
      new PrivateSectionTitle(l10n.pick(u"آخر الحصص", u"Recent sessions"), viewAll_, QuorviGlyph::history, this));
  if (shownLessons_.isEmpty()) {
    auto* text = PrivateText::make(l10n.pick(u"لا يوجد سجل أداء حتى الآن", u"No performance history yet"),
                                   PrivateText::caption());
    text->setObjectName(QStringLiteral("private-recent-empty"));
    column->addWidget(new PrivateSurface(text, {}, QMargins(16, 18, 16, 18), this));
    return;
  }
  auto* rows = new QWidget;
  auto* list = new QVBoxLayout(rows);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(0);
  for (int i = 0; i < shownLessons_.size(); ++i) {
    const Session& lesson = shownLessons_[i];
    // The divider goes before every row but the first, so three rows have two dividers and none
    // trails at the end.
    if (i > 0) list->addWidget(new PrivateRecentDivider(rows));
    auto* row = new PrivateRecentRow([this, i] { openRow(i); }, rows);
    row->setObjectName(QStringLiteral("private-recent-") + lesson.id);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(10, 10, 12, 10);
    line->setSpacing(12);
    line->addWidget(new StudentDetailGlyphTile(privateRecentGlyph(lesson.status), 36, row));
    const QString date = AppDateFormatter::weekdayDate(language, lesson.scheduledAt);
    auto* text = PrivateText::make(date, PrivateText::value(), row);
    line->addWidget(text, 1);
    // The chip is given the lesson's status at now_, worked out from its time window, while the
    // glyph on the left depends on the stored status alone.
    auto* chip = new PrivateSessionStatusChip(lesson, SessionTimeWindow::fromSession(lesson).statusAt(now_), row);
    row->setAccessibleName(date);
    line->addWidget(chip, 0, Qt::AlignVCenter);
    line->addWidget(new PrivateForwardChevron(18, row), 0, Qt::AlignVCenter);
    list->addWidget(row);
    rowIds_ << lesson.id;
    rowTexts_ << date + QStringLiteral(" | ") + chip->text();
  }
  column->addWidget(new PrivateSurface(rows, {}, QMargins(4, 4, 4, 4), this));
}

void PrivateRecentSessionsList::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The texts and dates are fixed when the rows are made, so a new language needs new rows.
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange) rebuild();
}

}  // namespace quorvi
