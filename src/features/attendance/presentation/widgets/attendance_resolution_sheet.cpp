/*
 * Builds the sheet that shows what a scan found for a student and offers the step that fits. The
 * constructor stores the inputs and callbacks, then fills one column from top to bottom: handle,
 * header, content and footer. The resolution type picks the content, and buildAction and
 * buildHomework add the controls where attendance can be recorded or is already known. The
 * controls report through the callbacks and do not change the stored inputs themselves. Times are
 * compared with the one moment held in in_.now, so the parts of a sheet agree with each other.
 */
#include "features/attendance/presentation/widgets/attendance_resolution_sheet.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/session_time_window.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/icons/material_icon.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"
#include "features/attendance/presentation/widgets/attendance_session_tile.h"
#include "features/daily_followup/presentation/widgets/homework_selector.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace quorvi {

namespace {

// Passed to addNotice as an int; a value other than highlighted or error gets the muted colour.
enum AttendanceSheetTone { kSheetMuted = 0, kSheetHighlighted = 1, kSheetError = 2 };

bool attendanceSheetActiveAt(const AttendanceScanSession& s, const QDateTime& now) {
  return SessionTimeWindow::fromSession(s.session).isActiveAt(now);
}

// The round avatar with the name's first character.
class ResolutionAvatar final : public QWidget {
public:
  ResolutionAvatar(QString letter, QWidget* parent) : QWidget(parent), letter_(std::move(letter)) { setFixedSize(48, 48); }

protected:
  // The colours are read at each paint, so a repaint after a theme change picks up the new ones.
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(s.primaryContainer);
    p.drawEllipse(rect());
    QFont f = font();
    f.setPixelSize(20);
    f.setWeight(QFont::Bold);
    p.setFont(f);
    p.setPen(s.onPrimaryContainer);
    p.drawText(rect(), Qt::AlignCenter, letter_);
  }

private:
  QString letter_;
};

}  // namespace

// in_ and cb_ must be filled before the build methods run, since those read both.
AttendanceResolutionSheet::AttendanceResolutionSheet(Inputs inputs, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), in_(std::move(inputs)), cb_(std::move(callbacks)) {
  setObjectName(QStringLiteral("AttendanceResolutionSheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 10, 20, 16);
  column->setSpacing(10);
  auto* handle = new QWidget(this);
  handle->setFixedSize(40, 4);
  // A plain QWidget paints its Window colour only with auto-fill on; without it the handle would
  // stay invisible.
  handle->setAutoFillBackground(true);
  ThemeApplier::followColor(handle, QPalette::Window, [](const AppTheme& t) { return QColor(t.scheme.outlineVariant); });
  column->addWidget(handle, 0, Qt::AlignHCenter);
  buildHeader(column);
  buildContent(column);

  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* footer = new QHBoxLayout;
  // These two types do not settle on one session of today, so the button offers the whole list;
  // the others, an inactive student included, get the singular wording.
  const bool all = in_.resolution.type == AttendanceScanResolutionType::noSessionToday ||
                   in_.resolution.type == AttendanceScanResolutionType::multipleActiveSessions;
  sessions_ = new AppButton(all ? l10n.pick(u"عرض كل الحصص", u"View all sessions") : l10n.pick(u"عرض الحصة", u"View session"),
                            AppButtonVariant::text, AppButtonSize::md, this);
  sessions_->setObjectName(QStringLiteral("ResolutionViewSessions"));
  // A missing callback becomes an empty function, so the button stays in place and does nothing.
  sessions_->setOnPressed(cb_.viewSessions ? cb_.viewSessions : [] {});
  profile_ = new AppButton(l10n.pick(u"ملف الطالب", u"Student profile"), AppButtonVariant::text, AppButtonSize::md, this);
  profile_->setObjectName(QStringLiteral("ResolutionStudentProfile"));
  profile_->setOnPressed(cb_.openProfile ? cb_.openProfile : [] {});
  footer->addWidget(sessions_, 1);
  footer->addWidget(profile_, 1);
  column->addLayout(footer);
}

void AttendanceResolutionSheet::buildHeader(QVBoxLayout* column) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const Student& student = in_.resolution.student;
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  // An empty name gives an empty letter, which leaves a plain disc.
  row->addWidget(new ResolutionAvatar(student.name.left(1), this), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* name = attendanceLabel(student.name, 18, true, &AppColorScheme::onSurface, this);
  name->setObjectName(QStringLiteral("ResolutionStudentName"));
  texts->addWidget(name);
  if (student.grade && !student.grade->isEmpty())
    texts->addWidget(attendanceLabel(*student.grade, 13, false, &AppColorScheme::onSurfaceVariant, this));
  const auto previous = in_.resolution.previousSessionBefore(in_.now);
  // The badge line is created only when it has something to show; otherwise badges_ is not
  // assigned here and the texts get no empty gap.
  if (in_.paymentStatus || previous) {
    badges_ = new QWidget(this);
    badges_->setObjectName(QStringLiteral("ResolutionBadges"));
    auto* line = new QHBoxLayout(badges_);
    line->setContentsMargins(0, 2, 0, 0);
    line->setSpacing(10);
    if (in_.paymentStatus) line->addWidget(monthPaymentStatusLine(l10n, *in_.paymentStatus, badges_));
    if (previous) {
      // The previous session may have no recorded status; the pill takes the optional as it is and
      // still appears.
      line->addWidget(lastSessionAttendancePill(l10n, previous->attendanceStatus, badges_));
      line->addWidget(attendanceLabel(l10n.pick(u"السابقة", u"Previous"), 12, false, &AppColorScheme::onSurfaceVariant, badges_));
    }
    line->addStretch(1);
    texts->addWidget(badges_);
  }
  // The texts take the spare width, which keeps the avatar and the close button at the two ends.
  row->addLayout(texts, 1);
  auto* close = new AppIconButton(MaterialIcons::close, 22, l10n.pick(u"إغلاق", u"Close"),
                                  cb_.close ? cb_.close : [] {}, this);
  close->setObjectName(QStringLiteral("ResolutionClose"));
  close_ = close;
  row->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(row);
}

void AttendanceResolutionSheet::addNotice(QVBoxLayout* column, const QString& text, int tone) {
  const AppColorScheme& s = AppTheme::current().scheme;
  const QColor color = tone == kSheetHighlighted ? s.primary : tone == kSheetError ? s.error : s.onSurfaceVariant;
  auto* label = attendanceLabel(text, 15, true, color, this);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  column->addWidget(label);
}

// Adds one session as a tile. A status text is passed on when given, and only a selectable tile
// can appear selected or react to a tap.
void AttendanceResolutionSheet::addTile(QVBoxLayout* column, const AttendanceScanSession& session,
                                        std::optional<QString> status, bool selectable) {
  AttendanceSessionTile::Options options;
  options.statusLabel = std::move(status);
  options.selectable = selectable;
  // Sessions are matched by id, so a selection that is a separate copy of the session still marks
  // its tile.
  options.selected = selectable && in_.selectedSession && in_.selectedSession->session.id == session.session.id;
  // The callback and the session are captured by value, so a later tap does not depend on the
  // reference passed in.
  if (selectable && cb_.selectSession) options.onTap = [cb = cb_.selectSession, session] { cb(session); };
  column->addWidget(new AttendanceSessionTile(session, std::move(options), this));
}

// The types handled inside the switch do without a primary session and return there. The others
// leave the switch and share the check for a primary session before it is dereferenced.
void AttendanceResolutionSheet::buildContent(QVBoxLayout* column) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AttendanceScanResolution& r = in_.resolution;
  using T = AttendanceScanResolutionType;
  switch (r.type) {
    case T::disabledStudent:
      addNotice(column, l10n.pick(u"هذا الطالب غير نشط ولا يمكن تسجيل حضوره.",
                                  u"This student is inactive. Attendance cannot be recorded."),
                kSheetError);
      return;
    case T::noSessionToday: buildNoSession(column); return;
    case T::multipleActiveSessions: {
      column->addWidget(attendanceLabel(l10n.pick(u"اختر الحصة", u"Choose a session"), 16, true, &AppColorScheme::onSurface, this));
      column->addWidget(attendanceLabel(l10n.isEnglish() ? r.student.name + QStringLiteral(" has more than one available session now")
                                                         : QStringLiteral("لدى ") + r.student.name +
                                                               QStringLiteral(" أكثر من حصة متاحة الآن"),
                                        13, false, &AppColorScheme::onSurfaceVariant, this));
      // Only sessions active at in_.now become choices; others in the list are left out.
      for (const AttendanceScanSession& session : r.sessions)
        if (attendanceSheetActiveAt(session, in_.now)) addTile(column, session, std::nullopt, true);
      // Until a session is chosen there is nothing to record against, so the button and the
      // homework selector stay away.
      if (in_.selectedSession) {
        buildAction(column, *in_.selectedSession);
        buildHomework(column);
      }
      return;
    }
    default: break;
  }
  // Covers each remaining type that arrives without a session: the muted notice replaces the whole
  // content.
  if (!r.primary) {
    addNotice(column, l10n.pick(u"لا توجد حصص للعرض", u"No sessions to display"), kSheetMuted);
    return;
  }
  const AttendanceScanSession& primary = *r.primary;
  if (r.type == T::activeSession) {
    addNotice(column, l10n.pick(u"الحصة جارية الآن", u"Session in progress"), kSheetHighlighted);
    addTile(column, primary);
    buildAction(column, primary);
    buildHomework(column);
  } else if (r.type == T::upcomingToday) {
    addNotice(column, l10n.pick(u"الحصة القادمة اليوم", u"Next session today"), kSheetMuted);
    addTile(column, primary);
    // Clamped because msecsTo is negative once the start has passed. A start 45 minutes ahead
    // gives 2,700,000 ms, and one 5 seconds ago gives 0 instead of -5,000.
    const qint64 ms = std::max<qint64>(0, in_.now.msecsTo(primary.session.scheduledAt));
    auto* left = attendanceLabel(AppDateFormatter::remainingDuration(l10n.localeName(), std::chrono::milliseconds(ms)),
                                 14, true, &AppColorScheme::primary, this);
    left->setAlignment(Qt::AlignCenter);
    column->addWidget(left);
    auto* hint = attendanceLabel(l10n.pick(u"لم يبدأ موعد الحصة بعد.", u"The session has not started yet."), 13, false,
                                 &AppColorScheme::onSurfaceVariant, this);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
  } else if (r.type == T::endedToday) {
    addNotice(column, l10n.pick(u"حصة اليوم انتهت", u"Today's session has ended"), kSheetMuted);
    addTile(column, primary);
    // After the end, a session without a status is only reported as not recorded. One with a
    // status goes through buildAction, so an absence can still be changed to present.
    if (!primary.attendanceStatus) {
      addNotice(column, l10n.pick(u"لم يتم تسجيل حضور الطالب.", u"The student's attendance was not recorded."),
                kSheetMuted);
    } else {
      buildAction(column, primary);
      buildHomework(column);
    }
  }
}

// Ends in one of three ways: a notice without a button when already attended, a question and a
// button to change an absence, or just the button. Late and excused take the last way, as does a
// session with no status.
void AttendanceResolutionSheet::buildAction(QVBoxLayout* column, const AttendanceScanSession& session) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // An empty optional equals no text, so a session without a status passes both comparisons and
  // needs no check of its own.
  if (session.attendanceStatus == u"attended") {
    addNotice(column, l10n.pick(u"تم تسجيل حضوره بالفعل", u"Attendance was already recorded"), kSheetHighlighted);
    if (session.recordedAt) {
      auto* at = attendanceLabel(l10n.pick(u"تم التسجيل الساعة ", u"Recorded at ") +
                                     AppDateFormatter::time(l10n.localeName(), *session.recordedAt),
                                 13, false, &AppColorScheme::onSurfaceVariant, this);
      at->setAlignment(Qt::AlignCenter);
      column->addWidget(at);
    }
    // Returning here leaves action_ unassigned by this call, so code that uses it must allow for a
    // sheet without the button.
    return;
  }
  QString label = l10n.pick(u"تسجيل حاضر", u"Mark present");
  if (session.attendanceStatus == u"absent") {
    addNotice(column, l10n.pick(u"مسجل حاليًا: غائب", u"Currently marked absent"), kSheetMuted);
    auto* ask = attendanceLabel(l10n.pick(u"هل تريد تغييره إلى حاضر؟", u"Change the status to present?"), 13, false,
                                &AppColorScheme::onSurfaceVariant, this);
    ask->setAlignment(Qt::AlignCenter);
    column->addWidget(ask);
    label = l10n.pick(u"تغيير إلى حاضر", u"Change to present");
  }
  action_ = new AppButton(label, AppButtonVariant::primary, AppButtonSize::lg, this);
  action_->setObjectName(QStringLiteral("ResolutionAction"));
  action_->setButtonIcon(MaterialIcon{0xe5ca});
  action_->setFullWidth(true);
  action_->setLoading(in_.recording);
  // Without the callback the button is still added, but no handler is set on it here. The session
  // is copied into the handler because the button outlives this call.
  if (cb_.markPresent) action_->setOnPressed([cb = cb_.markPresent, session] { cb(session); });
  column->addWidget(action_);
}

// Follows buildAction wherever it is used, so the selector stands below the button or the recorded
// notice. An upcoming session gets neither.
void AttendanceResolutionSheet::buildHomework(QVBoxLayout* column) {
  auto* selector = new HomeworkSelector(
      in_.homeworkStatus,
      [cb = cb_.setHomeworkStatus](std::optional<HomeworkStatus> status) {
        // "Not recorded" is shown, never written back.
        if (status && cb) cb(*status);
      },
      this);
  selector->setObjectName(QStringLiteral("ResolutionHomework"));
  homework_ = selector;
  column->addWidget(homework_);
}

// Shows the next session if there is one, then up to three past ones, each part under its own
// heading and left out when empty.
void AttendanceResolutionSheet::buildNoSession(QVBoxLayout* column) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  addNotice(column, l10n.pick(u"لا توجد حصة لهذا الطالب اليوم", u"No session today for this student"), kSheetMuted);
  if (in_.resolution.next) {
    column->addWidget(attendanceLabel(l10n.pick(u"الحصة القادمة", u"Next session"), 13, true, &AppColorScheme::onSurface, this));
    addTile(column, *in_.resolution.next);
  }
  // Pointers into in_.resolution.sessions, valid because that list does not change while this
  // method runs.
  std::vector<const AttendanceScanSession*> before;
  // Walks from the back and skips sessions that are not yet due. With A to E in time order and E
  // still ahead, it takes D, C and B, so the latest comes first.
  for (auto it = in_.resolution.sessions.rbegin(); it != in_.resolution.sessions.rend() && before.size() < 3; ++it)
    if (it->session.scheduledAt < in_.now) before.push_back(&*it);
  if (before.empty()) return;
  column->addWidget(attendanceLabel(l10n.pick(u"السابقة", u"Previous"), 13, true, &AppColorScheme::onSurface, this));
  // Each past tile gets a status text, because recordedAttendanceLabel has wording for a missing
  // status too.
  for (const AttendanceScanSession* session : before)
    addTile(column, *session, recordedAttendanceLabel(l10n, session->attendanceStatus));
}

// Gathers the texts of all descendants, nested and hidden ones included, in the order of the
// object tree, which need not be the order on screen. Each child adds at most one text, from the
// first type that matches.
QStringList AttendanceResolutionSheet::texts() const {
  QStringList out;
  for (const QObject* child : findChildren<QObject*>()) {
    if (const auto* label = qobject_cast<const QLabel*>(child)) out << label->text();
    else if (const auto* button = qobject_cast<const QPushButton*>(child)) out << button->text();
    else if (const auto* tile = qobject_cast<const AttendanceSessionTile*>(child)) out << tile->title();
    else if (const auto* chip = qobject_cast<const FilterChoiceChip*>(child)) out << chip->label();
    else if (const auto* styled = qobject_cast<const StyledText*>(child)) out << styled->text();
  }
  return out;
}

void AttendanceResolutionSheet::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  constexpr qreal radius = 24;
  // The shape reaches 24 pixels below the widget and the clip cuts that part off, so only the top
  // corners look round. At a height of 400 the lower curves would lie between 400 and 424.
  path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, radius), radius, radius);
  p.setClipRect(rect());
  p.fillPath(path, AppTheme::current().scheme.surface);
}

}  // namespace quorvi
