/*
 * Opens a bottom sheet in which a teacher records one student's attendance, homework, rating and
 * notes for one session. What is entered lives in the view's fields, not in its widgets: a tap
 * calls a setter, which changes the field and refreshes transitions_, whose content comes from
 * buildContent. Input is accepted only once the session's time window allows it and while no save
 * is running. Saving asks for confirmation, writes through the services and, on success, closes
 * the sheet with true, which show() passes to the caller.
 */
#include "features/students/presentation/widgets/attendance_sheet/student_attendance_bottom_sheet.h"

#include "core/di/service_locator.h"
#include "core/error/current_exception_text.h"
#include "core/theme/app_semantic_colors.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"
#include "core/widgets/session_transition_builder.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/finance/presentation/widgets/lesson_billing_impact_confirmation.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kSheetCodeIcon{0xef6b, MaterialIconStyle::rounded};
constexpr MaterialIcon kSheetGradeIcon{0xe80c, MaterialIconStyle::rounded};
constexpr MaterialIcon kSheetPhoneIcon{0xe0cd, MaterialIconStyle::rounded};
constexpr MaterialIcon kSheetParentIcon{0xf1a2, MaterialIconStyle::rounded};
constexpr MaterialIcon kSheetEducationIcon{0xe31e, MaterialIconStyle::rounded};
constexpr MaterialIcon kSheetEnrollmentIcon{0xf233, MaterialIconStyle::rounded};
constexpr MaterialIcon kSheetCheckIcon{0xe5ca, MaterialIconStyle::filled};
constexpr MaterialIcon kSheetCrossIcon{0xe5cd, MaterialIconStyle::filled};

QLabel* attendanceSheetLabel(const QString& text, int pixelSize, bool bold, const QColor& color, QWidget* parent) {
  // Kept to the page's start side whatever the script of the text.
  QLabel* label = attendanceLabel(text, pixelSize, bold, color, parent);
  // Long texts may run over several lines; a caller that needs one line turns this off again.
  label->setWordWrap(true);
  return label;
}

// Styles the joined segments of the status and homework rows. %3 fills a checked segment and also
// colours its border; %4 is its text. The disabled colours are written as HexArgb because a plain
// name() drops the alpha: 0.45 for the text, 0.6 for a checked background. The homework segments
// draw their text in a label of their own, so for them only background and border come from here
// and buildContent repeats the text colours.
QString attendanceSheetSegmentStyle(const AppColorScheme& s) {
  return QStringLiteral(
             "QPushButton{border:1px solid %1;padding:9px 12px;color:%2;background:transparent;font-weight:600}"
             "QPushButton:checked{background:%3;color:%4;border-color:%3}"
             "QPushButton:disabled{color:%5}QPushButton:checked:disabled{background:%6;color:%4}")
      .arg(s.outline.name(), s.onSurface.name(), s.secondaryContainer.name(), s.onSecondaryContainer.name(),
           AppColorScheme::withOpacity(s.onSurface, 0.45).name(QColor::HexArgb),
           AppColorScheme::withOpacity(s.secondaryContainer, 0.6).name(QColor::HexArgb));
}

}  // namespace

// Gives the writer and the confirmation the app uses. The use case is looked up in the container
// at each save, not when the sheet opens. The clock is left empty for the view's constructor to
// fill.
StudentAttendanceSheetServices StudentAttendanceSheetServices::fromContainer() {
  StudentAttendanceSheetServices services;
  services.updateStatus = [](const UpdateStatusParams& params) { return sl().get<UpdateSessionStatus>().call(params); };
  services.confirm = [](QWidget* context, const QString& newStatus, const QString& sessionId) {
    return LessonBillingImpactConfirmation::confirm(context, newStatus, sessionId);
  };
  return services;
}

// The everyday way in; the overload below takes the services, so others can be put in their place.
AppBottomSheet* StudentAttendanceBottomSheet::show(QWidget* context, const Session& session, const Student& student,
                                                   OnClosed onClosed) {
  return show(context, session, student, std::move(onClosed), StudentAttendanceSheetServices::fromContainer());
}

// Puts a new view into a sheet and reports once the sheet has finished. The view holds its own
// copies of the session and the student, so the caller's objects need not outlive this call.
AppBottomSheet* StudentAttendanceBottomSheet::show(QWidget* context, const Session& session, const Student& student,
                                                   OnClosed onClosed, StudentAttendanceSheetServices services) {
  auto* view = new StudentAttendanceBottomSheetView(session, student, std::move(services));
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.maxHeightFactor = 0.92;
  options.fillHeight = true;
  options.maxWidth = 640;
  AppBottomSheet* sheet = AppBottomSheet::show(context, view, options);
  // The type is tested before the value, because toBool() would also turn other variants, such as
  // the text "true", into true. QVariant(true), sent by a successful save, becomes true; an empty
  // variant from a dismissed sheet and QVariant(false) both become nothing.
  QObject::connect(sheet, &AppBottomSheet::finished, sheet, [onClosed = std::move(onClosed)](const QVariant& result) {
    if (!onClosed) return;
    // Anything but a successful save closes with nothing.
    onClosed(result.typeId() == QMetaType::Bool && result.toBool() ? std::optional<bool>(true) : std::nullopt);
  });
  return sheet;
}

// The later fields start from session_, not from the parameter, which has been moved from by then,
// so session_ must be declared before them. They hold the working copy that the user edits;
// session_ itself stays as it was handed in.
StudentAttendanceBottomSheetView::StudentAttendanceBottomSheetView(Session session, Student student,
                                                                   StudentAttendanceSheetServices services,
                                                                   QWidget* parent)
    : QWidget(parent),
      session_(std::move(session)),
      student_(std::move(student)),
      services_(std::move(services)),
      window_(SessionTimeWindow::fromSession(session_)),
      status_(initialStatus(session_.status)),
      rating_(session_.performanceScore),
      homeworkDone_(initialHomework(session_.homework)),
      notesText_(session_.notes.value_or(QString())) {
  setObjectName(QStringLiteral("StudentAttendanceBottomSheetView"));
  // The clock can be set from outside. The same one drives the transitions and the check in
  // submitAttendance, so the two cannot disagree about the time source.
  if (!services_.now) services_.now = [] { return QDateTime::currentDateTime(); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  QPointer<StudentAttendanceBottomSheetView> self(this);
  // buildContent is reached through the weak pointer, so a late rebuild gets null instead of
  // calling into a view that is gone.
  transitions_ = new SessionTransitionBuilder(
      {window_}, [self](const QDateTime& now) -> QWidget* { return self ? self->buildContent(now) : nullptr; },
      false, services_.now);
  // Taller than a small window: the content scrolls inside the sheet.
  column->addWidget(transparentScrollArea(transitions_, this));
}

StudentAttendanceBottomSheetView::~StudentAttendanceBottomSheetView() = default;

QAbstractButton* StudentAttendanceBottomSheetView::saveButton() const { return save_; }

QPlainTextEdit* StudentAttendanceBottomSheetView::notesField() const { return notes_; }

// Makes sure that one of the three segments is chosen from the start. Any other stored value, say
// "scheduled", opens as "attended", so saving without touching the row records the student as
// present.
QString StudentAttendanceBottomSheetView::initialStatus(const QString& stored) {
  if (stored == u"attended" || stored == u"absent" || stored == u"excused") return stored;
  return QStringLiteral("attended");
}

// Keeps three cases apart: "done" gives true, "not_done" gives false, and a missing or different
// value gives nothing, so that neither segment is checked. An empty optional compares unequal to
// both texts.
std::optional<bool> StudentAttendanceBottomSheetView::initialHomework(const std::optional<QString>& stored) {
  if (stored == u"done") return true;
  if (stored == u"not_done") return false;
  return std::nullopt;
}

QString StudentAttendanceBottomSheetView::notesText() const { return notesText_; }

// Builds the label and value pairs of the info box. The first four are left out when missing or
// empty, the last two are always there. buildContent picks each row's icon by comparing these same
// label texts, so a label changed here has to be changed there too.
std::vector<std::pair<QString, QString>> StudentAttendanceBottomSheetView::infoRows() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  std::vector<std::pair<QString, QString>> rows;
  const auto add = [&](QStringView ar, QStringView en, const std::optional<QString>& value) {
    if (value && !value->isEmpty()) rows.emplace_back(l10n.pick(ar, en), *value);
  };
  add(u"الكود:", u"Code:", student_.code);
  add(u"الصف:", u"Grade:", student_.grade);
  add(u"هاتف الطالب:", u"Student phone:", student_.phone);
  add(u"ولي الأمر:", u"Parent phone:", student_.parentPhone);
  rows.emplace_back(l10n.pick(u"نوع التعليم:", u"Education type:"),
                    student_.educationType == student_values::kOnline ? l10n.pick(u"أونلاين", u"Online")
                                                                      : l10n.pick(u"حضوري", u"In person"));
  QString enrollment;
  // Tested first, so a hybrid student reads as private plus groups whatever enrollmentType says.
  if (isHybrid(student_)) {
    enrollment = l10n.pick(u"برايفت + مجموعات", u"Private + Groups");
  } else if (student_.enrollmentType == student_values::kIndividual) {
    enrollment = l10n.pick(u"فردي", u"Individual");
  } else {
    // Also taken for any enrollment type that is not the individual one.
    enrollment = l10n.pick(u"مجموعات", u"Groups");
  }
  rows.emplace_back(l10n.pick(u"نوع الاشتراك:", u"Enrollment type:"), enrollment);
  return rows;
}

// Ignored before the session has started and during a save. started_ dates from the last
// buildContent, so the setters follow what is on screen. The value is not checked here; the
// buttons pass one of the three known statuses.
void StudentAttendanceBottomSheetView::setStatus(const QString& status) {
  if (!started_ || saving_) return;
  status_ = status;
  transitions_->refresh();
}

// Nothing is a valid value here and means that the homework is not recorded.
void StudentAttendanceBottomSheetView::setHomeworkDone(std::optional<bool> done) {
  if (!started_ || saving_) return;
  homeworkDone_ = done;
  transitions_->refresh();
}

// Only 1 to 5 is taken: 0 and 6 leave the rating as it is. No value clears a rating once it is
// set.
void StudentAttendanceBottomSheetView::setRating(int stars) {
  if (!started_ || saving_ || stars < 1 || stars > 5) return;
  rating_ = stars;
  transitions_->refresh();
}

// Writes to the field only if the text differs, since setPlainText would move the cursor and drop
// the undo history for nothing. The last line is for the case where no field exists; otherwise the
// field's textChanged has stored the text already. There is no refresh, because the field shows
// the text itself.
void StudentAttendanceBottomSheetView::setNotes(const QString& text) {
  if (notes_ && notes_->toPlainText() != text) notes_->setPlainText(text);
  notesText_ = text;
}

// Builds a whole new widget tree on each call and fills it from status_, homeworkDone_, rating_
// and notesText_. Anything the user can change must therefore be kept in a field, or the next
// refresh loses it. save_ and notes_ are set to the widgets of the latest build.
QWidget* StudentAttendanceBottomSheetView::buildContent(const QDateTime& now) {
  // Decided once per build and kept, so the notice, the buttons and the setters go by the same
  // answer.
  started_ = window_.canRecordAt(now);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppColorScheme& s = AppTheme::current().scheme;
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("StudentAttendanceSheetContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 4, 20, 20);
  column->setSpacing(10);

  QLabel* title = attendanceSheetLabel(l10n.pick(u"تسجيل حضور الطالب", u"Record student attendance"), 18, true,
                                       s.onSurface, content);
  title->setAlignment(Qt::AlignHCenter);
  column->addWidget(title);
  QLabel* name = attendanceSheetLabel(student_.name, 15, false, s.onSurfaceVariant, content);
  name->setAlignment(Qt::AlignHCenter);
  column->addWidget(name);

  auto* info = new QWidget(content);
  info->setObjectName(QStringLiteral("StudentAttendanceInfo"));
  info->setAttribute(Qt::WA_StyledBackground);
  // The selector names this one widget, so the border and background do not spread to the labels
  // and icons inside it.
  info->setStyleSheet(QStringLiteral("#StudentAttendanceInfo{background:%1;border:1px solid %2;border-radius:12px}")
                          .arg(s.surfaceContainerLow.name(), s.outlineVariant.name()));
  auto* infoColumn = new QVBoxLayout(info);
  infoColumn->setContentsMargins(14, 10, 14, 10);
  infoColumn->setSpacing(6);
  const std::vector<std::pair<QString, QString>> rows = infoRows();
  for (const auto& [label, value] : rows) {
    // The enrollment row has no branch of its own below and keeps this icon, as would any new
    // label.
    MaterialIcon icon = kSheetEnrollmentIcon;
    if (label == l10n.pick(u"الكود:", u"Code:")) icon = kSheetCodeIcon;
    else if (label == l10n.pick(u"الصف:", u"Grade:")) icon = kSheetGradeIcon;
    else if (label == l10n.pick(u"هاتف الطالب:", u"Student phone:")) icon = kSheetPhoneIcon;
    else if (label == l10n.pick(u"ولي الأمر:", u"Parent phone:")) icon = kSheetParentIcon;
    else if (label == l10n.pick(u"نوع التعليم:", u"Education type:")) icon = kSheetEducationIcon;
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(new MaterialIconMark(icon, 18, s.primary, QColor(), info));
    line->addWidget(attendanceSheetLabel(label, 14, true, s.onSurfaceVariant, info));
    QLabel* v = attendanceSheetLabel(value, 14, false, s.onSurface, info);
    line->addWidget(v, 1);
    infoColumn->addLayout(line);
  }
  column->addWidget(info);

  column->addWidget(attendanceSheetLabel(l10n.pick(u"حالة الحضور:", u"Attendance status:"), 15, true, s.onSurface,
                                         content));
  if (!started_) {
    QLabel* locked = attendanceSheetLabel(l10n.pick(u"لم يحن موعد الحصة بعد. الحضور للقراءة فقط.",
                                                    u"The session has not started yet. Attendance is read-only."),
                                          13, false, s.error, content);
    locked->setObjectName(QStringLiteral("StudentAttendanceNotStarted"));
    column->addWidget(locked);
  }
  // Rows stay visible but locked before the start and during a save; only this flag differs
  // between the two looks.
  const bool editable = started_ && !saving_;
  const QString segmentStyle = attendanceSheetSegmentStyle(s);
  auto* statusRow = new QHBoxLayout;
  statusRow->setSpacing(0);
  // Runs in step with statusValues: the text at an index belongs to the status at that index, so
  // both must be reordered together.
  const std::pair<const char16_t*, const char16_t*> statusTexts[] = {
      {u"حضر", u"Attended"}, {u"غاب", u"Absent"}, {u"اعتذر", u"Excused"}};
  const QString statusValues[] = {QStringLiteral("attended"), QStringLiteral("absent"), QStringLiteral("excused")};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(l10n.pick(statusTexts[i].first, statusTexts[i].second), content);
    b->setObjectName(QStringLiteral("AttendanceStatus_") + statusValues[i]);
    b->setCheckable(true);
    // status_ alone decides what is checked. The buttons share no exclusive group, so a tap on the
    // chosen one unchecks it for a moment; setStatus then stores the same status and the refresh
    // shows it checked again.
    b->setChecked(status_ == statusValues[i]);
    b->setEnabled(editable);
    b->setStyleSheet(segmentStyle);
    b->setCursor(Qt::PointingHandCursor);
    const QString value = statusValues[i];
    connect(b, &QPushButton::clicked, this, [this, value] { setStatus(value); });
    statusRow->addWidget(b, 1);
  }
  column->addLayout(statusRow);

  column->addWidget(attendanceSheetLabel(l10n.pick(u"حالة الواجب", u"Homework status"), 15, true, s.onSurface, content));
  auto* homeworkRow = new QHBoxLayout;
  homeworkRow->setSpacing(0);
  for (const bool done : {true, false}) {
    auto* b = new QPushButton(content);
    b->setObjectName(done ? QStringLiteral("HomeworkDone") : QStringLiteral("HomeworkNotDone"));
    b->setCheckable(true);
    // With nothing recorded, the empty optional equals neither true nor false and both segments
    // stay unchecked.
    b->setChecked(homeworkDone_ == done);
    b->setEnabled(editable);
    b->setStyleSheet(segmentStyle);
    b->setCursor(Qt::PointingHandCursor);
    // Icon and label side by side, centred, in the reading order.
    auto* inside = new QHBoxLayout(b);
    inside->setContentsMargins(8, 0, 8, 0);
    inside->setSpacing(6);
    inside->addStretch(1);
    inside->addWidget(new MaterialIconMark(done ? kSheetCheckIcon : kSheetCrossIcon, 18,
                                              done ? AppSemanticColors::of(s).paid : s.error, QColor(), b));
    // The button has no text of its own, so the style sheet's text colours do not reach this label
    // and the checked and disabled looks are worked out here.
    QColor textColor = b->isChecked() ? s.onSecondaryContainer : s.onSurface;
    if (!editable) textColor = AppColorScheme::withOpacity(textColor, 0.6);
    QLabel* text = attendanceSheetLabel(done ? l10n.pick(u"منجز", u"Completed") : l10n.pick(u"لم ينجز", u"Not completed"),
                                        14, true, textColor, b);
    text->setWordWrap(false);
    // Without this the label could take the click instead of the button under it.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(text);
    inside->addStretch(1);
    // QPushButton sizes itself by its own text, which is empty here, and not by the layout inside
    // it, so the height is given by hand.
    b->setMinimumHeight(42);
    // A second tap on the chosen segment leaves the homework unrecorded.
    connect(b, &QPushButton::clicked, this, [this, done] {
      // Compares with the recorded value at the time of the tap: with true recorded, "Completed"
      // clears it and "Not completed" changes it to false.
      setHomeworkDone(homeworkDone_ == done ? std::nullopt : std::optional<bool>(done));
    });
    homeworkRow->addWidget(b, 1);
  }
  column->addLayout(homeworkRow);

  column->addWidget(attendanceSheetLabel(l10n.pick(u"أداء التسميع / التقييم (اختياري)",
                                                   u"Performance / evaluation (optional)"),
                                         15, true, s.onSurface, content));
  auto* stars = new QHBoxLayout;
  stars->setSpacing(4);
  stars->addStretch(1);
  for (int n = 1; n <= 5; ++n) {
    // Fills every star up to the rating: a rating of 3 fills stars 1 to 3 and leaves 4 and 5
    // empty. Without a rating none is filled.
    auto* star = new AttendanceRatingStar(rating_ && *rating_ >= n, AppSemanticColors::of(s).due, 40, content);
    star->setObjectName(QStringLiteral("RatingStar%1").arg(n));
    star->setEnabled(editable);
    connect(star, &QAbstractButton::clicked, this, [this, n] { setRating(n); });
    stars->addWidget(star);
  }
  stars->addStretch(1);
  column->addLayout(stars);

  // One text in both languages.
  column->addWidget(attendanceSheetLabel(QStringLiteral("ملاحظات (اختياري)"), 15, true, s.onSurface, content));
  auto* notes = new QPlainTextEdit(content);
  notes->setObjectName(QStringLiteral("StudentAttendanceNotes"));
  notes->setPlaceholderText(QStringLiteral("أضف ملاحظات حول أداء الطالب..."));
  // Brings back what was typed before the rebuild. It is done before textChanged is connected, so
  // restoring does not count as an edit.
  notes->setPlainText(notesText_);
  notes->setReadOnly(!editable);
  const int lineHeight = notes->fontMetrics().lineSpacing();
  // Room for three lines plus 20 for the frame and padding: with a line spacing of 18 the field is
  // 74 high.
  notes->setFixedHeight(lineHeight * 3 + 20);
  notes->setStyleSheet(QStringLiteral("QPlainTextEdit{background:%1;border:1px solid %2;border-radius:10px;color:%3;"
                                      "padding:4px}")
                           .arg(s.surfaceContainerHighest.name(), s.outlineVariant.name(), s.onSurface.name()));
  // Stores each edit without a refresh; a rebuild at every keystroke would replace the field under
  // the user's cursor.
  connect(notes, &QPlainTextEdit::textChanged, this, [this, notes] { notesText_ = notes->toPlainText(); });
  column->addWidget(notes);
  notes_ = notes;

  auto* save = new AppButton(l10n.pick(u"حفظ", u"Save"), AppButtonVariant::primary, AppButtonSize::lg, content);
  save->setObjectName(QStringLiteral("StudentAttendanceSave"));
  save->setFullWidth(true);
  save->setLoading(saving_);
  // The handler is bound only when saving is possible, so a press before the start or during a
  // save does nothing.
  if (started_ && !saving_) save->setOnPressed([this] { submitAttendance(); });
  column->addSpacing(6);
  column->addWidget(save);
  save_ = save;
  return content;
}

// Checks the time, asks for confirmation, writes, then either closes the sheet or unlocks it. The
// part after the question runs later, when the future is answered, so it reaches the view through
// self.
void StudentAttendanceBottomSheetView::submitAttendance() {
  if (saving_) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // Asks the clock again instead of using started_, which is only as fresh as the last build.
  if (!window_.canRecordAt(services_.now())) {
    AppSnackBar::showError(this, l10n.pick(u"يمكن تسجيل الحضور وبيانات الحصة بمجرد بدء موعدها.",
                                           u"Attendance and session data are available once the session starts."));
    return;
  }
  QPointer<StudentAttendanceBottomSheetView> self(this);
  const QString status = status_;
  // Without a confirm service the answer counts as yes, and both cases go through the same
  // continuation.
  QFuture<bool> asked = services_.confirm ? services_.confirm(this, status, session_.id) : QtFuture::makeReadyFuture(true);
  asked.then(this, [self](bool confirmed) {
    // Declined, dismissed, or the sheet went meanwhile: nothing is written.
    if (!self || !confirmed) return;
    StudentAttendanceBottomSheetView& view = *self;
    // Set before the refresh, so the rebuilt content comes up locked and the setters refuse
    // changes until the write has ended.
    view.saving_ = true;
    view.transitions_->refresh();
    UpdateStatusParams params;
    params.sessionId = view.session_.id;
    params.status = view.status_;
    params.performanceScore = view.rating_;
    // Notes are written without the blanks around them: "  late  " is passed on as "late". The
    // field itself keeps what was typed.
    const QString trimmed = view.notesText_.trimmed();
    if (!trimmed.isEmpty()) params.notes = trimmed;
    params.isHomeworkDone = view.homeworkDone_;
    // Collects both kinds of failure, a returned error and an exception, as one text; empty is
    // read as success below.
    QString error;
    // An exception that got out would end the continuation here, with saving_ still true and the
    // sheet locked.
    try {
      Result<Unit> written = view.services_.updateStatus
                                 ? view.services_.updateStatus(params)
                                 : Result<Unit>(std::unexpected(DatabaseFailure(QStringLiteral("no writer"))));
      if (!written) error = written.error().message();
    } catch (...) {
      error = currentExceptionText();
    }
    // The write may have let the view go, so it is tested again, and from here on self is used in
    // place of the reference taken above.
    if (!self) return;
    const AppLocalizations& texts = AppLocalizations::of(self);
    if (error.isEmpty()) {
      // Fetched before the sheet closes: the success message has to appear on a window that is
      // still there afterwards.
      QWidget* host = self->window();
      Q_EMIT self->saved();
      // This value is what the handler in show() looks for to tell the caller that attendance was
      // saved.
      AppBottomSheet::closeEnclosing(self, QVariant(true));
      AppSnackBar::showSuccess(host, texts.pick(u"تم تسجيل الحضور بنجاح", u"Attendance recorded successfully"));
      return;
    }
    // The fields were not touched by the failed write, so the rebuilt content still shows
    // everything entered and the user can press save again.
    self->saving_ = false;
    self->transitions_->refresh();
    AppSnackBar::showError(self, error);
  });
}

}  // namespace quorvi
