/*
 * Turns a press on a WhatsApp button of the attendance page into an opened group or parent report,
 * or into a snack bar that says why not. A press has two steps: the button has the shared
 * GroupAttendanceFollowUp build the report data, then passes the result to the matching finish
 * method, which runs the checks and calls the launcher. The draft entries go along as overrides of
 * the built report. Editor state is fetched through a callback in both steps and not stored, so
 * the second step sees the draft as it is by then. The buttons hold the follow-up object by
 * reference, so it must outlive them.
 */
#include "features/groups/presentation/widgets/attendance/group_attendance_follow_up.h"

#include "core/router/route_segment.h"
#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/daily_followup/presentation/daily_parent_report_launcher.h"
#include "features/groups/presentation/bloc/group_attendance_editor_state.h"
#include "features/parent_reports/domain/report_share_service.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>

#include <exception>

namespace quorvi {

namespace {

ReportAttendance reportAttendanceOf(GroupAttendanceStatus status) {
  switch (status) {
    case GroupAttendanceStatus::present: return ReportAttendance::attended;
    case GroupAttendanceStatus::absent: return ReportAttendance::absent;
    case GroupAttendanceStatus::excused: return ReportAttendance::excused;
    case GroupAttendanceStatus::late: return ReportAttendance::late;
  }
  // Reached just for a value outside the four names above. The switch has no default, so a
  // compiler can warn here when a status is added.
  return ReportAttendance::notRecorded;
}

bool followUpEnglish(const QWidget* context) { return AppLocalizations::of(context).isEnglish(); }

// A report step as an optional: any error gives none.
template <class T, class Step>
std::optional<T> followUpReportStep(Step&& step) {
  // A failed Result and a thrown exception end the same way, so callers cannot tell them apart.
  // Catching here also keeps exceptions from passing through Qt's signal delivery, which does not
  // support them.
  try {
    Result<T> result = step();
    if (!result) return std::nullopt;
    return std::move(*result);
  } catch (const std::exception&) {
    return std::nullopt;
  } catch (...) {
    return std::nullopt;
  }
}

// Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The arc
// starts at 90 degrees (twelve o'clock) and sweeps 270 degrees clockwise, ending at nine o'clock.
void paintFollowUpSpinner(QPainter& p, const QRectF& box, const QColor& color) {
  QPen pen(color, 2);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawArc(box, 90 * 16, -270 * 16);
}

}  // namespace

// The has flags are set even when the draft value is empty, so an empty value is passed on as a
// stated one: an entry without a score still sends hasRecitation true with an empty score. The
// exam score is not copied.
ParentDailyReportFactOverrides attendanceParentReportOverrides(const GroupAttendanceEntry& entry) {
  ParentDailyReportFactOverrides facts;
  facts.attendance = reportAttendanceOf(entry.status);
  if (entry.performance) facts.performanceRating = studentPerformanceScore(*entry.performance);
  facts.hasPerformanceRating = true;
  facts.homeworkDone = entry.isHomeworkDone;
  facts.hasHomeworkDone = true;
  facts.recitationScore = entry.recitationScore;
  facts.recitationMaxScore = entry.recitationMaxScore;
  facts.hasRecitation = true;
  facts.teacherNote = entry.note;
  facts.hasTeacherNote = true;
  return facts;
}

GroupAttendanceFollowUpServices GroupAttendanceFollowUpServices::fromContainer(
    std::function<void(const QString&)> open) {
  GroupAttendanceFollowUpServices services;
  // An unregistered service leaves its pointer null. The build methods and the finish methods test
  // for that before use, so this factory reports nothing itself.
  if (sl().isRegistered<DailyFollowUpReportService>()) services.reports = sl().getShared<DailyFollowUpReportService>();
  if (sl().isRegistered<DailyParentReportLauncher>()) services.launcher = sl().getShared<DailyParentReportLauncher>();
  services.open = std::move(open);
  return services;
}

// The callback has to return a reference to a state that lives on after the call. A lambda without
// an explicit reference return type would hand back a copy, and the reference would dangle.
GroupAttendanceFollowUp::GroupAttendanceFollowUp(GroupAttendanceFollowUpServices services,
                                                 std::function<const GroupAttendanceEditorState&()> state)
    : services_(std::move(services)), state_(std::move(state)) {}

QString GroupAttendanceFollowUp::sendErrorText(bool english) {
  return english ? QStringLiteral("Couldn't save changes and send the follow-up. Try again.")
                 : QStringLiteral(u"تعذر حفظ التغييرات وإرسال المتابعة. حاول مرة أخرى.");
}

std::optional<DailyGroupReportData> GroupAttendanceFollowUp::buildGroupReport() const {
  const GroupAttendanceEditorState& state = state_();
  if (!state.session || !services_.reports) return std::nullopt;
  // An own copy of the id, so the build step does not go back to the state reference while the
  // service works.
  const QString sessionId = state.session->id;
  return followUpReportStep<DailyGroupReportData>([&] { return services_.reports->buildGroupReport(sessionId); });
}

std::optional<DailyStudentReportData> GroupAttendanceFollowUp::buildStudentReport(const QString& studentId) const {
  const GroupAttendanceEditorState& state = state_();
  if (!state.session || !services_.reports) return std::nullopt;
  const QString sessionId = state.session->id;
  return followUpReportStep<DailyStudentReportData>(
      [&] { return services_.reports->buildStudentReport(sessionId, studentId); });
}

void GroupAttendanceFollowUp::finishGroup(QWidget* context, const std::optional<DailyGroupReportData>& report) const {
  const bool english = followUpEnglish(context);
  if (!report) {
    AppSnackBar::showError(context, sendErrorText(english));
    return;
  }
  // A link of nothing but spaces counts as missing. This check comes before the draft and launcher
  // checks, so the teacher gets the hint about the settings even when a later check would fail
  // too.
  if (!report->whatsappGroupLink || report->whatsappGroupLink->trimmed().isEmpty()) {
    AppSnackBar::showInfo(context, english ? QStringLiteral("Add the WhatsApp group link in group settings first.")
                                           : QStringLiteral(u"أضف رابط جروب واتساب من إعدادات المجموعة أولاً."));
    return;
  }
  const GroupAttendanceEditorState& state = state_();
  QMap<QString, ParentDailyReportFactOverrides> overrides;
  // One entry with an invalid recitation stops the whole group: the launcher is not called and no
  // partial report goes out. With 20 students and one bad score, the result is the error text.
  for (const auto& [studentId, entry] : state.draft) {
    if (!entry.hasValidRecitation()) {
      AppSnackBar::showError(context, sendErrorText(english));
      return;
    }
    overrides.insert(studentId, attendanceParentReportOverrides(entry));
  }
  if (!services_.launcher) {
    AppSnackBar::showError(context, sendErrorText(english));
    return;
  }
  services_.launcher->openGroup(context, state.followUpDrafts, *report, report->students, overrides);
}

void GroupAttendanceFollowUp::finishStudent(QWidget* context, const QString& studentId,
                                            const std::optional<DailyStudentReportData>& report) const {
  const bool english = followUpEnglish(context);
  if (!report) {
    AppSnackBar::showError(context, sendErrorText(english));
    return;
  }
  // Tested before the draft lookup, so a student without a usable number gets the offer to fix it
  // and not the general send error.
  if (!ReportShareService::isUsablePhone(report->parentPhone)) {
    // Lasting: the teacher may first want to read it, then fix the number.
    auto open = services_.open;
    AppSnackBar::showInfoWithAction(
        context, english ? QStringLiteral("No parent WhatsApp number on file") : QStringLiteral(u"لا يوجد رقم واتساب مسجل لولي الأمر"),
        english ? QStringLiteral("Fix number") : QStringLiteral(u"تعديل الرقم"), [open, studentId] {
          // The action may run long after this method has returned, so it holds copies of the
          // callback and the id and does not touch this object. The id goes through routeSegment
          // before it becomes part of the path.
          if (open) open(QStringLiteral("/students/") + routeSegment(studentId));
        });
    return;
  }
  const GroupAttendanceEditorState& state = state_();
  const auto followUp = state.followUpDrafts.constFind(studentId);
  const GroupAttendanceEntry* entry = findAttendanceEntry(state.draft, studentId);
  // The student must be in both draft maps, since the lines below dereference the follow-up and
  // the entry. The launcher is tested here as well, so these four failures share one message.
  if (followUp == state.followUpDrafts.cend() || !entry || !entry->hasValidRecitation() || !services_.launcher) {
    AppSnackBar::showError(context, sendErrorText(english));
    return;
  }
  services_.launcher->openStudent(context, *followUp, *report, attendanceParentReportOverrides(*entry));
}

// ---- GroupAttendanceGroupSendButton -----------------------------------------

GroupAttendanceGroupSendButton::GroupAttendanceGroupSendButton(const GroupAttendanceFollowUp& followUp,
                                                               QWidget* parent)
    : QAbstractButton(parent), followUp_(followUp) {
  setObjectName(QStringLiteral("attendance-group-whatsapp-button"));
  setCursor(Qt::PointingHandCursor);
  setFixedSize(40, 40);
  const bool english = followUpEnglish(this);
  setToolTip(english ? QStringLiteral("Send group follow-up on WhatsApp")
                     : QStringLiteral(u"إرسال متابعة المجموعة على واتساب"));
  setAccessibleName(toolTip());
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Together with the disabled state this keeps a second press from starting another build while
    // the first is still under way.
    if (sending_) return;
    sending_ = true;
    setEnabled(false);
    update();
    QPointer<GroupAttendanceGroupSendButton> self(this);
    const std::optional<DailyGroupReportData> report = followUp_.buildGroupReport();
    // If the button was destroyed during the build, the guard reads null and the slot has to leave
    // before it touches a member.
    if (!self) return;
    // Reset before finishGroup, so the button can be pressed again whichever way the checks end.
    sending_ = false;
    setEnabled(true);
    update();
    followUp_.finishGroup(this, report);
  });
}

void GroupAttendanceGroupSendButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  if (underMouse()) {
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(scheme.onSurface, 0.08));
    p.drawEllipse(QRectF(rect()));
  }
  // The 40 px button leaves a 22 px box for the glyph. The spinner takes 18 px of it, which leaves
  // room for its 2 px pen.
  const QRectF box = QRectF(rect()).adjusted(9, 9, -9, -9);
  if (sending_) {
    paintFollowUpSpinner(p, box.adjusted(2, 2, -2, -2), scheme.primary);
    return;
  }
  QuorviIcon::paintGlyph(p, box, QuorviGlyph::whatsapp, QuorviIcon::defaultTone(QuorviGlyph::whatsapp),
                         scheme.brightness);
}

void GroupAttendanceGroupSendButton::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  // Colours are read from the theme at paint time, so a repaint is enough.
  if (event->type() == QEvent::PaletteChange) update();
}

// ---- GroupAttendanceQuickSendButton -----------------------------------------

GroupAttendanceQuickSendButton::GroupAttendanceQuickSendButton(const GroupAttendanceFollowUp& followUp,
                                                               QString studentId, QWidget* parent)
    : QAbstractButton(parent), followUp_(followUp), studentId_(std::move(studentId)) {
  setObjectName(QStringLiteral("attendance-quick-send-") + studentId_);
  setCursor(Qt::PointingHandCursor);
  retranslate();
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (sending_) return;
    sending_ = true;
    setEnabled(false);
    update();
    QPointer<GroupAttendanceQuickSendButton> self(this);
    const std::optional<DailyStudentReportData> report = followUp_.buildStudentReport(studentId_);
    // Same guard as in the group button: studentId_ and followUp_ are members and may not be read
    // once the button is gone.
    if (!self) return;
    sending_ = false;
    setEnabled(true);
    update();
    followUp_.finishStudent(this, studentId_, report);
  });
}

void GroupAttendanceQuickSendButton::retranslate() {
  const QString label =
      followUpEnglish(this) ? QStringLiteral("Send follow-up") : QStringLiteral(u"إرسال المتابعة");
  setText(label);
  setToolTip(label);
  setAccessibleName(label);
  QFont f = AppTheme::current().textTheme.labelMedium.font();
  f.setWeight(QFont::DemiBold);
  // Uses the same font as paintEvent, or the label would not fit. Painting takes 10 + 16 + 6 + 10
  // px around the text, and the 50 px added here leave a little spare: a 90 px label gives a width
  // of 140 and a text box of 97.
  size_ = QSize(QFontMetrics(f).horizontalAdvance(label) + 16 + 6 + 28, 32);
  updateGeometry();
}

QSize GroupAttendanceQuickSendButton::sizeHint() const { return size_; }

void GroupAttendanceQuickSendButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(scheme.primary, underMouse() ? 0.16 : 0.10));
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // Hand-placed rectangles are not mirrored by Qt, so the icon and the text box are computed for
  // both directions.
  const QRectF icon(rtl ? r.right() - 10 - 16 : r.left() + 10, r.center().y() - 8, 16, 16);
  if (sending_) {
    paintFollowUpSpinner(p, icon.adjusted(1, 1, -1, -1), scheme.primary);
  } else {
    QuorviIcon::paintGlyph(p, icon, QuorviGlyph::whatsapp, QuorviIcon::defaultTone(QuorviGlyph::whatsapp),
                           scheme.brightness);
  }
  QFont f = AppTheme::current().textTheme.labelMedium.font();
  f.setWeight(QFont::DemiBold);
  p.setFont(f);
  p.setPen(isEnabled() ? scheme.primary : AppColorScheme::withOpacity(scheme.primary, 0.5));
  const QRectF textBox = rtl ? QRectF(r.left() + 10, r.top(), icon.left() - 6 - r.left() - 10, r.height())
                             : QRectF(icon.right() + 6, r.top(), r.right() - 10 - icon.right() - 6, r.height());
  p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeading, text());
}

void GroupAttendanceQuickSendButton::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  // The label width differs between languages, so the text and the cached size are renewed
  // together.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
  if (event->type() == QEvent::PaletteChange) update();
}

}  // namespace quorvi
