/*
 * Sorts a student's sessions into today, upcoming and previous, then shows them as a scrolling
 * page under a back button and the student's name. The constructor calls buildSections once,
 * stores the result in sections_ and creates the tiles from it, so sections() reports what the
 * page was built from. Nothing here refreshes the page later; a new resolution or a later time
 * needs a new screen.
 */
#include "features/attendance/presentation/pages/student_session_hub_screen.h"

#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/utils/session_time_window.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/icons/material_icon.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"
#include "features/attendance/presentation/widgets/attendance_session_tile.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// A recorded status wins over the clock: a lesson marked absent shows that label even while it is
// still running. Only without a record does the text depend on where now falls in the session's
// time window.
QString sessionHubTodayStatus(const AppLocalizations& l10n, const AttendanceScanSession& s, const QDateTime& now) {
  if (s.attendanceStatus) return recordedAttendanceLabel(l10n, s.attendanceStatus);
  switch (SessionTimeWindow::fromSession(s.session).statusAt(now)) {
    case SessionLiveStatus::upcoming: return l10n.pick(u"القادمة", u"Upcoming");
    case SessionLiveStatus::active: return l10n.pick(u"الحصة جارية الآن", u"Session in progress");
    case SessionLiveStatus::completed: return l10n.pick(u"حصة اليوم انتهت", u"Today's session has ended");
  }
  // Reached only for a value outside the listed cases; the empty text still gets appended, so
  // statuses stays in step with sessions.
  return {};
}

}  // namespace

// Sections follow local calendar days, not 24-hour spans. With now at 14:00 on the 10th, a session
// at 09:00 that day is today, 00:00 on the 11th is upcoming and 23:59 on the 9th is previous.
// Sessions are not sorted here, so the order of resolution.sessions decides which ones fit under
// the limits.
std::vector<StudentSessionHubScreen::Section> StudentSessionHubScreen::buildSections(
    const AttendanceScanResolution& resolution, const QDateTime& now) const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QDateTime local = now.toLocalTime();
  const QDateTime startOfDay = local.date().startOfDay();
  const QDateTime startOfTomorrow = local.date().addDays(1).startOfDay();
  Section today{l10n.pick(u"اليوم", u"Today"), {}, {}};
  Section upcoming{l10n.pick(u"القادمة", u"Upcoming"), {}, {}};
  Section previous{l10n.pick(u"السابقة", u"Previous"), {}, {}};
  for (const AttendanceScanSession& s : resolution.sessions) {
    const QDateTime at = s.session.scheduledAt.toLocalTime();
    if (at.date() == local.date()) {
      today.sessions.push_back(s);
      today.statuses << sessionHubTodayStatus(l10n, s, now);
    } else if (at >= startOfTomorrow) {
      // The loop runs on after five upcoming sessions, because one from today may still follow in
      // the list.
      if (upcoming.sessions.size() < 5) {
        upcoming.sessions.push_back(s);
        upcoming.statuses << l10n.pick(u"القادمة", u"Upcoming");
      }
    }
  }
  // Walking backwards takes the ten past sessions nearest the end of the list and shows the last
  // of them first.
  for (auto it = resolution.sessions.rbegin(); it != resolution.sessions.rend() && previous.sessions.size() < 10; ++it) {
    if (it->session.scheduledAt.toLocalTime() < startOfDay) {
      previous.sessions.push_back(*it);
      previous.statuses << recordedAttendanceLabel(l10n, it->attendanceStatus);
    }
  }
  return {std::move(today), std::move(upcoming), std::move(previous)};
}

StudentSessionHubScreen::StudentSessionHubScreen(AttendanceScanResolution resolution, std::function<void()> onBack,
                                                 std::function<QDateTime()> now, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("StudentSessionHubScreen"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  fillAttendancePageBackground(this);
  // One reading of the clock serves all three sections, so a session cannot change day between
  // them. now must be callable, whereas an empty onBack is replaced by a no-op below.
  sections_ = buildSections(resolution, now());

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(12, 12, 12, 8);
  auto* back = new AppBackButton(onBack ? std::move(onBack) : std::function<void()>([] {}), this, 22);
  back->setObjectName(QStringLiteral("SessionHubBack"));
  setPageBackButton(back);
  bar->addWidget(back);
  auto* title = attendanceLabel(resolution.student.name, 20, true, &AppColorScheme::onSurface, this);
  title->setObjectName(QStringLiteral("SessionHubTitle"));
  bar->addWidget(title, 1);
  column->addLayout(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  auto* inner = new QWidget;
  inner->setMaximumWidth(720);
  auto* list = new QVBoxLayout(inner);
  list->setContentsMargins(20, 8, 20, 24);
  list->setSpacing(10);
  for (const Section& section : sections_) {
    list->addWidget(attendanceLabel(section.title, 16, true, &AppColorScheme::onSurface, inner));
    if (section.sessions.empty()) {
      AppEmptyState::Options compact;
      compact.compact = true;
      list->addWidget(new AppEmptyState(EmptyIllustrationType::sessionsDone,
                                        l10n.pick(u"لا توجد حصص للعرض", u"No sessions to display"), compact, inner));
      continue;
    }
    for (size_t i = 0; i < section.sessions.size(); ++i) {
      AttendanceSessionTile::Options options;
      // statuses is matched to sessions by index, so buildSections has to append to both together.
      options.statusLabel = section.statuses[qsizetype(i)];
      list->addWidget(new AttendanceSessionTile(section.sessions[i], std::move(options), inner));
    }
    list->addSpacing(8);
  }
  list->addStretch(1);
  auto* centred = new QWidget;
  auto* row = new QHBoxLayout(centred);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(0);
  // Up to 720 pixels inner takes the full width; beyond that the two stretches share the rest, so
  // a 1000-pixel row leaves 140 on each side.
  row->addWidget(inner, 1);
  row->addStretch(0);
  scroll->setWidget(centred);
  column->addWidget(scroll, 1);
}

}  // namespace quorvi
