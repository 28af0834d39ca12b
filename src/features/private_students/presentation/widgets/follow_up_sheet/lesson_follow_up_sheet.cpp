/*
 * Shows one student's follow-up for one lesson in a bottom sheet, and leads from there to the
 * lesson editor and to the parent report. The constructor builds the frame, then startLoad() asks
 * the injected loader for data and showLoaded() picks the follow-up, the empty message or the
 * failure message. lastLoaded_ is the shared state behind the body, the button labels and the send
 * flow, so refreshActions() has to run after it changes. Work that answers later holds a QPointer
 * to the sheet, and loads also carry a token, because the sheet may be gone or a newer load may
 * have started by then. An edit hides the enclosing overlay, waits for the answer, rereads the
 * lesson and then loads again.
 */
#include "features/private_students/presentation/widgets/follow_up_sheet/lesson_follow_up_sheet.h"

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/session_time_window.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/daily_followup/domain/daily_follow_up_draft.h"
#include "features/daily_followup/domain/session_follow_up_precedence.h"
#include "features/daily_followup/presentation/daily_parent_report_launcher.h"
#include "features/parent_reports/domain/report_share_service.h"
#include "features/private_students/domain/private_session_status.h"
#include "features/private_students/presentation/widgets/follow_up_sheet/lesson_follow_up_parts.h"
#include "features/private_students/presentation/widgets/private_student_kit.h"
#include "features/sessions/domain/session_use_cases.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>
#include <memory>

namespace quorvi {

namespace {

// Opaque ARGB values that do not follow the theme; tiles without one of them pass nullopt instead.
constexpr QRgb kSheetAmber = 0xFFF5B301;
constexpr QRgb kSheetGreen = 0xFF1C9A66;
constexpr QRgb kSheetRed = 0xFFD33A3A;

constexpr MaterialIcon kSheetStar{0xe838, MaterialIconStyle::filled};
constexpr MaterialIcon kSheetCheckBox{0xe834, MaterialIconStyle::filled};
constexpr MaterialIcon kSheetCrossBox{0xf230, MaterialIconStyle::filled};
constexpr MaterialIcon kSheetBook{0xea19, MaterialIconStyle::filled};
constexpr MaterialIcon kSheetWallet{0xe850, MaterialIconStyle::filled};
constexpr MaterialIcon kSheetClipboard{0xe85d, MaterialIconStyle::filled};
constexpr MaterialIcon kSheetExams{0xf04c, MaterialIconStyle::filled};
constexpr MaterialIcon kSheetNote{0xf1fc, MaterialIconStyle::filled};
constexpr MaterialIcon kSheetWarning{0xe002, MaterialIconStyle::filled};
constexpr MaterialIcon kSheetPen{0xe3c9, MaterialIconStyle::filled};
constexpr MaterialIcon kSheetChat{0xe0b7, MaterialIconStyle::filled};

// Anything that is not English is treated as Arabic, so the date and numeral helpers get one of
// two codes.
QString lessonFollowUpLang(const QWidget* w) { return AppLocalizations::of(w).isEnglish() ? QStringLiteral("en") : QStringLiteral("ar"); }

// ---- Header ------------------------------------------------------------------

/// The lesson's day of the month over its short month name, on a tint of
/// its status colour.
class LessonFollowUpDateTile final : public QWidget {
public:
  // Takes text that is already localized; the tile itself does no date or numeral formatting.
  LessonFollowUpDateTile(QString day, QString month, QColor colour, QWidget* parent)
      : QWidget(parent), day_(std::move(day)), month_(std::move(month)), colour_(colour) {
    setFixedSize(58, 62);
  }

protected:
  // The two text boxes are placed by hand for the fixed height of 62: the day takes 6 to 36, the
  // month 36 to 56, which leaves 6 free at both ends. A change to the tile's size needs new boxes.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(colour_, 0.12));
    p.drawRoundedRect(QRectF(rect()), 14, 14);
    p.setPen(colour_);
    QFont big = themetext::roleFont(&AppTextTheme::titleLarge, std::nullopt, 800);
    p.setFont(big);
    p.drawText(QRect(0, 6, width(), 30), Qt::AlignCenter, day_);
    p.setFont(themetext::roleFont(&AppTextTheme::labelMedium, std::nullopt, 600));
    p.drawText(QRect(0, 36, width(), 20), Qt::AlignCenter, month_);
  }

private:
  QString day_;
  QString month_;
  QColor colour_;
};

// Builds the header once from the values given, with no timer behind it. The status is the one at
// `now`, so a later change of lesson, language or status shows only after the header is built
// again.
QWidget* buildLessonFollowUpHeader(const Session& lesson, const std::optional<QString>& groupName, const QDateTime& now,
                                   QWidget* parent) {
  const AppLocalizations& l10n = AppLocalizations::of(parent);
  const QString lang = lessonFollowUpLang(parent);
  // The shown day follows local time, which can differ from the stored one: 22:30 UTC in a zone
  // two hours ahead is 00:30 on the next day.
  const QDateTime at = lesson.scheduledAt.toLocalTime();
  // The default length only serves to work out the live status. The text further down uses the
  // stored length, so an assumed duration is not shown as a fact.
  const int minutes = lesson.durationMinutes.value_or(SessionTimeWindow::kDefaultDurationMinutes);
  const SessionLiveStatus live = SessionTimeWindow(lesson.scheduledAt, minutes).statusAt(now);
  const QColor colour = QColor::fromRgba(resolvePrivateSessionStatus(lesson, live).colour);

  auto* header = new QWidget(parent);
  header->setObjectName(QStringLiteral("lesson-follow-up-header"));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  row->addWidget(new LessonFollowUpDateTile(ArabicNumerals::localize(QString::number(at.date().day()), lang),
                                            AppDateFormatter::monthShort(lang, at), colour, header),
                 0, Qt::AlignTop);
  auto* column = new QVBoxLayout();
  column->setSpacing(4);
  auto* date = new StyledText(AppDateFormatter::weekdayDate(lang, at),
                              themetext::font(&AppTextTheme::titleMedium, std::nullopt, 700),
                              themetext::color(&AppColorScheme::onSurface), header);
  date->setObjectName(QStringLiteral("lesson-follow-up-date"));
  column->addWidget(date);
  QStringList parts{AppDateFormatter::time(lang, at)};
  // A missing or zero duration is left out of the line instead of being shown as 0; 45 gives "45
  // min" in English.
  if (lesson.durationMinutes && *lesson.durationMinutes >= 1) {
    parts << ArabicNumerals::localize(QString::number(*lesson.durationMinutes), lang) + l10n.pick(u" دقيقة", u" min");
  }
  // The missing group id decides first, so a lesson without one reads as private even if a group
  // name was passed. A group lesson whose name is absent or blank falls back to the general label.
  if (!lesson.groupId) parts << l10n.pick(u"حصة خاصة", u"Private lesson");
  else if (groupName && !groupName->trimmed().isEmpty()) parts << *groupName;
  else parts << l10n.pick(u"حصة مجموعة", u"Group lesson");
  auto* meta = new StyledText(parts.join(QStringLiteral("  ·  ")), themetext::font(&AppTextTheme::bodySmall),
                              themetext::color(&AppColorScheme::onSurfaceVariant), header);
  meta->setObjectName(QStringLiteral("lesson-follow-up-meta"));
  meta->setMaxLines(2);
  column->addWidget(meta);
  // The chip gets the same `live` value that coloured the date tile, so both start from one moment
  // in time.
  column->addWidget(new PrivateSessionStatusChip(lesson, live, header), 0, Qt::AlignLeading);
  row->addLayout(column, 1);
  return header;
}

// ---- Message, body and actions -------------------------------------------------

/// A centred note in a low-surface box: icon, title, optional subtitle and button.
class LessonFollowUpMessage final : public QWidget {
public:
  // `button` may be null and may arrive without a parent; the message then becomes its parent and
  // so its owner. An empty `subtitle` adds no label.
  LessonFollowUpMessage(MaterialIcon icon, const QString& title, const QString& subtitle, AppButton* button,
                        QWidget* parent)
      : QWidget(parent), icon_(icon) {
    setObjectName(QStringLiteral("lesson-follow-up-message"));
    auto* column = new QVBoxLayout(this);
    // The top margin of 64 keeps the labels clear of the icon, which is painted and not part of
    // the layout: it covers 20 to 56, and 8 remain as a gap.
    column->setContentsMargins(20, 64, 20, 20);
    column->setSpacing(8);
    auto* t = new StyledText(title, themetext::font(&AppTextTheme::titleSmall, std::nullopt, 700),
                             themetext::color(&AppColorScheme::onSurface), this);
    t->setObjectName(QStringLiteral("lesson-follow-up-message-title"));
    t->setMaxLines(0);
    t->setHorizontalAlignment(Qt::AlignHCenter);
    column->addWidget(t);
    if (!subtitle.isEmpty()) {
      auto* s = new StyledText(subtitle, themetext::font(&AppTextTheme::bodySmall),
                               themetext::color(&AppColorScheme::onSurfaceVariant), this);
      s->setMaxLines(0);
      s->setHorizontalAlignment(Qt::AlignHCenter);
      column->addWidget(s);
    }
    if (button) {
      button->setParent(this);
      column->addSpacing(4);
      column->addWidget(button, 0, Qt::AlignHCenter);
    }
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    p.setPen(Qt::NoPen);
    p.setBrush(scheme.surfaceContainerLow);
    p.drawRoundedRect(QRectF(rect()), 16, 16);
    // Centred by hand from the current width: at 336 wide the icon starts at (336 - 36) / 2 = 150.
    MaterialIconPainter::paint(p, QRectF((width() - 36) / 2.0, 20, 36, 36), icon_, scheme.outline, layoutDirection());
  }

private:
  MaterialIcon icon_;
};

// Picks icon, colour and extra widget from the field's source together with its key. A field from
// another source that happens to use a key such as "homework" therefore does not get the special
// tile; what matches nothing ends at the clipboard.
LessonFactTile* lessonFollowUpTile(const ResolvedFollowUpField& field, const StudentSessionFollowUpProjection& p,
                                   QWidget* parent) {
  if (field.source == FollowUpFieldSource::followUpColumn && field.key == u"interaction") {
    // Without a score the tile still shows the field's text, just with no stars under it.
    QWidget* stars = p.performanceScore ? new LessonRatingStars(int(*p.performanceScore)) : nullptr;
    return new LessonFactTile(kSheetStar, field.name, field.text, kSheetAmber, stars, parent);
  }
  if (field.source == FollowUpFieldSource::followUpColumn && field.key == u"homework") {
    // Compared as an optional, so only an explicit false counts as not done. An empty result is
    // not equal to it and keeps the check box and the green.
    const bool notDone = SessionFollowUpPrecedence::homeworkDone(p) == std::optional<bool>(false);
    return new LessonFactTile(notDone ? kSheetCrossBox : kSheetCheckBox, field.name, field.text,
                              notDone ? kSheetRed : kSheetGreen, nullptr, parent);
  }
  if (field.source == FollowUpFieldSource::followUpColumn && field.key == u"memorization") {
    QWidget* bar = nullptr;
    if (p.recitationScore) {
      // A missing maximum is replaced by the score itself, which fills the bar: 7 without a
      // maximum gives 7 / 7 = 1.0, while 7 of 10 gives 0.7. A score of 0 without a maximum makes
      // `max` 0, and the check below then drops the bar instead of dividing by zero.
      const qint64 max = p.recitationMaxScore.value_or(*p.recitationScore);
      if (max > 0) bar = new LessonScoreBar(double(*p.recitationScore) / double(max));
    }
    return new LessonFactTile(kSheetBook, field.name, field.text, std::nullopt, bar, parent);
  }
  if (field.source == FollowUpFieldSource::canonicalMonthlyDues) {
    return new LessonFactTile(kSheetWallet, field.name, field.text, std::nullopt, nullptr, parent);
  }
  return new LessonFactTile(kSheetClipboard, field.name, field.text, std::nullopt, nullptr, parent);
}

// Sorts the report's fields in one pass, then adds the parts in a fixed order: attendance,
// heading, tiles, exams, note. The place of exams and note in the report thus has no effect on
// where they appear, while the tiles keep the report's order.
QWidget* buildLessonFollowUpBody(const LessonFollowUpData& data, QWidget* parent) {
  const AppLocalizations& l10n = AppLocalizations::of(parent);
  auto* body = new QWidget(parent);
  body->setObjectName(QStringLiteral("lesson-follow-up-body"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  std::optional<ResolvedFollowUpField> exams;
  std::optional<ResolvedFollowUpField> note;
  std::vector<LessonFactTile*> tiles;
  for (const ResolvedFollowUpField& field : data.report.fields) {
    // Attendance gets no tile because the banner below shows it, taken from the projection.
    if (field.source == FollowUpFieldSource::canonicalAttendance) continue;
    if (field.source == FollowUpFieldSource::canonicalExams) {
      // Held back for its own card; only its name is used, as the heading, and the rows come from
      // `examEntries`.
      exams = field;
      continue;
    }
    if (field.source == FollowUpFieldSource::followUpColumn && field.key == u"teacher_note") {
      note = field;
      continue;
    }
    tiles.push_back(lessonFollowUpTile(field, data.projection, body));
  }
  column->addWidget(new LessonAttendanceBanner(data.projection.attendance, body));
  column->addWidget(new StyledText(l10n.pick(u"متابعة الطالب في الحصة", u"Student follow-up"),
                                   themetext::font(&AppTextTheme::titleSmall, std::nullopt, 700),
                                   themetext::color(&AppColorScheme::onSurface), body));
  // The grid is left out when there are no tiles. The vector is moved into it and must not be used
  // afterwards.
  if (!tiles.empty()) column->addWidget(new LessonFactGrid(std::move(tiles), body));
  // Both are needed: the field supplies the heading and the entries supply the content, so an
  // exams field without entries shows no card.
  if (exams && !data.report.examEntries.empty()) {
    column->addWidget(new LessonSectionCard(kSheetExams, exams->name, new LessonExamsList(data.report.examEntries, body),
                                            body));
  }
  if (note) {
    // The field decides whether a note is wanted and names the card, but the text is resolved from
    // the projection. If that yields nothing, no card is added.
    if (const auto text = SessionFollowUpPrecedence::resolvedNote(data.projection)) {
      auto* noteText = new StyledText(*text, themetext::font(&AppTextTheme::bodyMedium),
                                      themetext::color(&AppColorScheme::onSurface), body);
      noteText->setObjectName(QStringLiteral("lesson-follow-up-note"));
      noteText->setMaxLines(0);
      column->addWidget(new LessonSectionCard(kSheetNote, note->name, noteText, body));
    }
  }
  return body;
}

/// The bar fixed under the list, on the surface colour with a thin top border.
class LessonFollowUpActionsBar final : public QWidget {
public:
  explicit LessonFollowUpActionsBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("lesson-follow-up-actions"));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    // The background goes first; in the other order it would cover the one-pixel border.
    p.fillRect(rect(), scheme.surface);
    p.fillRect(QRect(0, 0, width(), 1), scheme.outlineVariant);
  }
};

}  // namespace

// ---- The sheet -----------------------------------------------------------------

LessonFollowUpSheet::Dependencies LessonFollowUpSheet::Dependencies::fromContainer() {
  Dependencies d;
  d.loader = &LessonFollowUpSheet::defaultLoader;
  d.lessonReloader = &LessonFollowUpSheet::defaultLessonReloader;
  // Looked up on each call and not kept, so the answer reflects what is registered when the user
  // presses Send.
  d.launcher = []() -> DailyParentReportLauncher* { return registeredScopeService<DailyParentReportLauncher>(); };
  d.push = [](const QString& location, std::function<void()> closed) {
    AppRouter* router = appRouter();
    // With no router nothing will ever be left, so `closed` runs right away. The sheet hides
    // itself before pushing and relies on this call to come back.
    if (!router) {
      if (closed) closed();
      return;
    }
    router->push(location, {}, [closed](const std::any&) {
      if (closed) closed();
    });
  };
  d.now = [] { return QDateTime::currentDateTime(); };
  return d;
}

// Builds all fixed widgets first and fills them at the end. The callbacks and the services other
// than the clock may be empty; they are checked where they are used.
LessonFollowUpSheet::LessonFollowUpSheet(Student student, Session lesson, std::optional<QString> groupName,
                                         EditLesson onEditLesson, std::function<void()> onChanged,
                                         Dependencies dependencies, QWidget* parent)
    : QWidget(parent), student_(std::move(student)), lesson_(std::move(lesson)), groupName_(std::move(groupName)),
      onEditLesson_(std::move(onEditLesson)), onChanged_(std::move(onChanged)), deps_(std::move(dependencies)) {
  setObjectName(QStringLiteral("lesson-follow-up-sheet"));
  // rebuildHeader() calls the clock without a check, so it must be set before the header is built.
  if (!deps_.now) deps_.now = [] { return QDateTime::currentDateTime(); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* content = new QWidget();
  auto* list = new QVBoxLayout(content);
  list->setContentsMargins(20, 8, 20, 20);
  list->setSpacing(18);
  // Header and body each get a layout of their own, so one can be replaced at any time without
  // losing its place above or below the other.
  headerHost_ = new QVBoxLayout();
  headerHost_->setContentsMargins(0, 0, 0, 0);
  bodyHost_ = new QVBoxLayout();
  bodyHost_->setContentsMargins(0, 0, 0, 0);
  list->addLayout(headerHost_);
  list->addLayout(bodyHost_);
  // Takes up the spare height, so short content stays at the top.
  list->addStretch(1);
  column->addWidget(transparentScrollArea(content, this), 1);

  actions_ = new LessonFollowUpActionsBar(this);
  auto* bar = new QHBoxLayout(actions_);
  bar->setContentsMargins(20, 12, 20, 16);
  bar->setSpacing(10);
  // Both buttons start without text; refreshActions() sets their labels, also after a language
  // change.
  send_ = new AppButton(QString(), AppButtonVariant::outlined, AppButtonSize::md, actions_);
  send_->setObjectName(QStringLiteral("lesson-follow-up-send"));
  send_->setButtonIcon(kSheetChat);
  send_->setFullWidth(true);
  send_->setOnPressed([this] { sendToParent(); });
  main_ = new AppButton(QString(), AppButtonVariant::primary, AppButtonSize::md, actions_);
  main_->setObjectName(QStringLiteral("lesson-follow-up-edit"));
  main_->setButtonIcon(kSheetPen);
  main_->setFullWidth(true);
  main_->setOnPressed([this] { edit(); });
  bar->addWidget(send_, 1);
  bar->addWidget(main_, 1);
  column->addWidget(actions_);

  // These calls need the host layouts and both buttons to exist. The load comes last because a
  // loader may answer at once, and that answer replaces the body and updates the buttons.
  rebuildHeader();
  refreshActions();
  startLoad();
}

LessonFollowUpSheet::~LessonFollowUpSheet() = default;

void LessonFollowUpSheet::show(QWidget* context, const Student& student, const Session& lesson,
                               const std::optional<QString>& groupName, LessonEditAction onEditLesson,
                               std::function<void(bool)> done) {
  showWith(Dependencies::fromContainer(), context, student, lesson, groupName, std::move(onEditLesson),
           std::move(done));
}

AppBottomSheet* LessonFollowUpSheet::showWith(Dependencies dependencies, QWidget* context, const Student& student,
                                              const Session& lesson, const std::optional<QString>& groupName,
                                              LessonEditAction onEditLesson, std::function<void(bool)> done) {
  // Shared because two callbacks use it: the sheet sets it after an edit, and the frame reads it
  // on closing. It stays true once set, whatever later edits answer.
  auto changed = std::make_shared<bool>(false);
  // The editor is opened from the caller's widget, which can be destroyed while the sheet is open;
  // the guarded pointer then turns null.
  QPointer<QWidget> caller(context);
  EditLesson edit = [caller, onEditLesson = std::move(onEditLesson)](const Session& l, std::function<void(bool)> answer) {
    // The caller's screen went away meanwhile: nothing to open the editor from.
    if (!caller || !onEditLesson) return answer(false);
    onEditLesson(caller, l, std::move(answer));
  };
  auto* sheet = new LessonFollowUpSheet(student, lesson, groupName, std::move(edit), [changed] { *changed = true; },
                                        std::move(dependencies));
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.dragExtents = AppBottomSheet::DragExtents{0.8, 0.4, 0.95};
  options.maxWidth = 720;
  AppBottomSheet* frame = AppBottomSheet::show(context, sheet, options);
  // The frame is also the connection's context, so the connection ends with it. `done` may be
  // empty.
  QObject::connect(frame, &AppBottomSheet::finished, frame, [changed, done = std::move(done)](const QVariant&) {
    if (done) done(*changed);
  });
  return frame;
}

void LessonFollowUpSheet::defaultLoader(const QString& sessionId, const QString& studentId, LoadDone done) {
  // On the next turn, so the sheet shows its indicator before the read.
  QTimer::singleShot(0, qApp, [sessionId, studentId, done = std::move(done)] {
    auto* service = registeredScopeService<DailyFollowUpReportService>();
    // The missing service is reported through `done` like any other failure, so the sheet leaves
    // its loading state.
    if (!service) return done(std::unexpected(DatabaseFailure(QStringLiteral("No follow-up report service"))));
    done(loadFrom(*service, sessionId, studentId));
  });
}

Result<LessonFollowUpData> LessonFollowUpSheet::loadFrom(DailyFollowUpReportService& reports, const QString& sessionId,
                                                        const QString& studentId) {
  // The report is read first, and its error ends the call before the projection is asked for.
  Result<DailyStudentReportData> report = reports.buildStudentReport(sessionId, studentId);
  if (!report) return std::unexpected(report.error());
  Result<std::optional<StudentSessionFollowUpProjection>> projection = reports.resolveProjection(sessionId, studentId);
  if (!projection) return std::unexpected(projection.error());
  // There are two levels here: the read itself succeeded, but the optional inside it is empty.
  // This becomes a failure so that callers get either both parts or an error.
  if (!*projection) {
    return std::unexpected(DatabaseFailure(QStringLiteral("Student is not part of session ") + sessionId));
  }
  return LessonFollowUpData{std::move(*report), std::move(**projection)};
}

void LessonFollowUpSheet::defaultLessonReloader(const Session& lesson,
                                                std::function<void(std::optional<Session>)> done) {
  if (!lesson.studentId) return done(std::nullopt);
  auto* use = registeredScopeService<GetStudentSessions>();
  if (!use) return done(std::nullopt);
  const QDate day = lesson.scheduledAt.toLocalTime().date();
  GetStudentSessionsParams params;
  params.studentId = *lesson.studentId;
  // Exactly one of the two flags is true, depending on whether the lesson has a group.
  params.includeIndividualSessions = !lesson.groupId.has_value();
  params.includeGroupSessions = lesson.groupId.has_value();
  // startOfDay: local midnight does not exist on some days in Cairo.
  params.from = day.startOfDay();
  // Uses the start of the next day and not 24 hours later, since a day with a clock change lasts
  // 23 or 25 hours.
  params.to = day.addDays(1).startOfDay();
  Result<std::vector<Session>> read = use->call(params);
  if (!read) {
    qDebug().noquote() << "[LessonFollowUp] lesson reread failed sessionId=" << lesson.id
                       << "error=" << read.error().message();
    return done(std::nullopt);
  }
  // The student may have several lessons in that range, so the id decides.
  for (const Session& s : *read) {
    if (s.id == lesson.id) return done(s);
  }
  done(std::nullopt);
}

// Decides between the follow-up and the empty message, and through hasRecord() also the main label
// and whether Send is visible. It stops at the first thing found.
bool LessonFollowUpSheet::hasAnyRecord(const LessonFollowUpData& data) {
  if (data.projection.attendance != SessionFollowUpAttendance::notRecorded) return true;
  for (const DailyFollowUpExamEntry& e : data.report.examEntries) {
    // An exam the student missed is no record on its own; one entry not marked absent is enough.
    if (!e.absent) return true;
  }
  for (const ResolvedFollowUpField& f : data.report.fields) {
    // Attendance and exams were already judged above by their real data, so their display text
    // must not count again. Dues do not describe what happened in the lesson.
    if (f.source == FollowUpFieldSource::canonicalAttendance || f.source == FollowUpFieldSource::canonicalExams ||
        f.source == FollowUpFieldSource::canonicalMonthlyDues)
      continue;
    if (isRecordedFollowUpText(f.text)) return true;
  }
  return false;
}

void LessonFollowUpSheet::reload() { startLoad(); }

void LessonFollowUpSheet::startLoad() {
  // Each load gets the next number. If load 1 is still running when Retry starts load 2, the late
  // answer carries 1, no longer matches and is dropped.
  const int token = ++loadToken_;
  loading_ = true;
  // The old failure goes, but lastLoaded_ stays until the new answer arrives, so the buttons do
  // not change during a reload.
  failure_.reset();
  auto* spinner = new QWidget(this);
  auto* box = new QVBoxLayout(spinner);
  box->setContentsMargins(0, 48, 0, 48);
  box->addWidget(new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke, spinner), 0,
                 Qt::AlignCenter);
  // Must come before the loader is called: a loader that answers at once would otherwise have its
  // result covered by the spinner.
  setBody(spinner, QStringLiteral("loading"));
  if (!deps_.loader) {
    loading_ = false;
    failure_ = DatabaseFailure(QStringLiteral("No follow-up loader"));
    lastLoaded_.reset();
    showLoaded();
    return;
  }
  QPointer<LessonFollowUpSheet> self(this);
  deps_.loader(lesson_.id, student_.id, [self, token](Result<LessonFollowUpData> loaded) {
    // A later load (Retry, an edit) replaced this one.
    if (!self || token != self->loadToken_) return;
    self->loading_ = false;
    if (loaded) {
      self->lastLoaded_ = std::move(*loaded);
    } else {
      qDebug().noquote() << "[LessonFollowUp] load failed sessionId=" << self->lesson_.id
                         << "error=" << loaded.error().message();
      self->failure_ = loaded.error();
      // Old data is dropped after a failure, which also hides Send, so nothing outdated can go to
      // a parent.
      self->lastLoaded_.reset();
    }
    self->showLoaded();
  });
}

// Turns the stored outcome into one of three parts. It reads members only, so it can also run
// again without a load, as after a language change.
void LessonFollowUpSheet::showLoaded() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (failure_ || !lastLoaded_) {
    // Created without a parent; the message it is passed to takes it over.
    auto* retry = new AppButton(l10n.pick(u"إعادة المحاولة", u"Retry"), AppButtonVariant::outlined, AppButtonSize::sm);
    retry->setObjectName(QStringLiteral("lesson-follow-up-retry"));
    retry->setOnPressed([this] { reload(); });
    setBody(new LessonFollowUpMessage(kSheetWarning,
                                      l10n.pick(u"تعذر تحميل بيانات المتابعة.", u"Could not load follow-up data."),
                                      QString(), retry, this),
            QStringLiteral("failure"));
  } else if (hasAnyRecord(*lastLoaded_)) {
    setBody(buildLessonFollowUpBody(*lastLoaded_, this), QStringLiteral("body"));
  } else {
    setBody(new LessonFollowUpMessage(
                kSheetNote, l10n.pick(u"لم تُسجَّل متابعة لهذه الحصة بعد", u"No follow-up recorded for this lesson yet"),
                l10n.pick(u"سجّل الحضور والتقييم لتظهر بيانات الطالب هنا.",
                          u"Record attendance and evaluation to see the student's data here."),
                nullptr, this),
            QStringLiteral("empty"));
  }
  refreshActions();
}

void LessonFollowUpSheet::setBody(QWidget* part, const QString& name) {
  // The old part is hidden at once because deleteLater() waits for the event loop, and both would
  // show until then. Deleting directly would be wrong: Retry sits inside the part that its own
  // press replaces.
  if (bodyPart_) {
    bodyPart_->hide();
    bodyPart_->deleteLater();
  }
  bodyPart_ = part;
  part_ = name;
  bodyHost_->addWidget(part);
  part->show();
}

// Needed whenever lesson_ or the language changes. The clock is read again here, so the status
// moves on too.
void LessonFollowUpSheet::rebuildHeader() {
  if (header_) {
    header_->hide();
    header_->deleteLater();
  }
  header_ = buildLessonFollowUpHeader(lesson_, groupName_, deps_.now(), this);
  headerHost_->addWidget(header_);
}

// Derives both buttons from busy_, the loaded data and the language, and has to be called after
// any of them changes.
void LessonFollowUpSheet::refreshActions() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const bool record = hasRecord();
  main_->setLabel(record ? l10n.pick(u"تعديل المتابعة", u"Edit follow-up")
                         : l10n.pick(u"تسجيل الحضور والمتابعة", u"Record attendance & follow-up"));
  main_->setLoading(busy_);
  send_->setLabel(l10n.pick(u"إرسال لولي الأمر", u"Send to parent"));
  // Without a record there is nothing to send, and the main button gets the bar to itself.
  send_->setVisible(record);
}

void LessonFollowUpSheet::setBusy(bool busy) {
  busy_ = busy;
  refreshActions();
}

std::function<void()> LessonFollowUpSheet::stepAside() {
  // The editor and the student's page cover the window, above the sheet's
  // layer only while that layer is hidden.
  QPointer<AppDialogOverlay> overlay = AppDialogOverlay::enclosing(this);
  if (overlay) overlay->hide();
  // Captures only the guarded overlay and not the sheet, so it can be called after the sheet is
  // gone. An overlay that has finished must not be shown again, and raise() puts it above whatever
  // was stacked over it in the meantime.
  return [overlay] {
    if (!overlay || overlay->isFinished()) return;
    overlay->show();
    overlay->raise();
  };
}

// Busy lasts from the press until the editor has answered and, after a yes, the lesson has been
// read again. The data load that follows is not covered by it and shows its own spinner.
void LessonFollowUpSheet::edit() {
  if (busy_) return;
  setBusy(true);
  QPointer<LessonFollowUpSheet> self(this);
  // Shared so that the answer and the failure path use the same call. It can run twice, when the
  // lesson reread throws after the editor has answered; the second run only shows and raises
  // again.
  auto back = std::make_shared<std::function<void()>>(stepAside());
  auto answered = std::make_shared<bool>(false);
  // Brings the overlay back before testing the sheet, so the error message appears on a visible
  // sheet.
  auto fail = [self, back](const QString& what) {
    (*back)();
    qWarning().noquote() << "[LessonFollowUp] edit failed error=" << what;
    if (!self) return;
    self->setBusy(false);
    AppSnackBar::showError(self, what);
  };
  try {
    // A missing editor takes the same route as one that throws, so the overlay returns and busy
    // ends in both cases.
    if (!onEditLesson_) throw std::runtime_error("no lesson editor");
    onEditLesson_(lesson_, [self, back, answered, fail](bool changed) {
      if (*answered) return;  // an editor answers once
      *answered = true;
      (*back)();
      if (!self) return;
      if (!changed) {
        self->setBusy(false);
        return;
      }
      // Reported before anything is read again, so the caller learns of the change even if the
      // sheet closes during the reread or the reread fails.
      if (self->onChanged_) self->onChanged_();
      // Without a reloader the header keeps the known lesson and only the follow-up data is loaded
      // again.
      if (!self->deps_.lessonReloader) {
        self->startLoad();
        self->setBusy(false);
        return;
      }
      // Has its own try because the editor usually answers after edit() has returned, when the
      // outer one no longer applies.
      try {
        self->deps_.lessonReloader(self->lesson_, [self](std::optional<Session> fresh) {
          if (!self) return;
          // A lesson that cannot be read again keeps the one shown.
          if (fresh) {
            self->lesson_ = std::move(*fresh);
            self->rebuildHeader();
          }
          // Comes after lesson_ is replaced, because the load takes its id from there. It runs
          // without a fresh lesson too, since the follow-up may have changed all the same.
          self->startLoad();
          self->setBusy(false);
        });
      } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
      }
    });
  } catch (const std::exception& e) {
    *answered = true;
    // The answer is already marked as given, so a late call from an editor that threw has no
    // further effect.
    fail(QString::fromUtf8(e.what()));
  }
}

void LessonFollowUpSheet::sendToParent() {
  if (!lastLoaded_) return;
  // Refers into lastLoaded_, which the next load replaces; it is used only within this call, and
  // the snack bar's action captures a copied location instead.
  const DailyStudentReportData& report = lastLoaded_->report;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (!ReportShareService::isUsablePhone(report.parentPhone)) {
    QPointer<LessonFollowUpSheet> self(this);
    // The id is percent-encoded so that it stays one path segment: "a/b" becomes "a%2Fb".
    const QString location =
        QStringLiteral("/students/") + QString::fromLatin1(QUrl::toPercentEncoding(report.studentId));
    // The action may be pressed much later, or after the sheet has closed, so the sheet and the
    // route service are checked at that moment.
    AppSnackBar::showInfoWithAction(this, l10n.pick(u"لا يوجد رقم واتساب مسجل لولي الأمر", u"No parent WhatsApp number on file"),
                                    l10n.pick(u"تعديل الرقم", u"Fix number"), [self, location] {
                                      if (!self || !self->deps_.push) return;
                                      // stepAside() runs while the arguments are evaluated, so the
                                      // overlay is hidden before the route is pushed; what it
                                      // returns shows the sheet again when the page is left.
                                      self->deps_.push(location, self->stepAside());
                                    });
    return;
  }
  // An empty function and a null launcher end in the same error message.
  DailyParentReportLauncher* launcher = deps_.launcher ? deps_.launcher() : nullptr;
  if (!launcher) {
    AppSnackBar::showError(this, l10n.pick(u"تعذر فتح التقرير", u"Could not open the report"));
    return;
  }
  // The draft is built from the report plus the projection's custom values, both from the same
  // load.
  launcher->openStudent(this, DailyFollowUpDraft::fromReport(report, lastLoaded_->projection.customValues), report);
}

void LessonFollowUpSheet::changeEvent(QEvent* event) {
  // The texts are fixed when the widgets are built, so a new language needs new ones. The header_
  // test skips events that arrive before the constructor has built the sheet.
  if (event->type() == QEvent::LanguageChange && header_) {
    rebuildHeader();
    // During a load the spinner has no text to translate, so the labels are enough. Calling
    // showLoaded() then would replace the spinner with old data or, on a first load, with the
    // failure message.
    if (!loading_) showLoaded();
    else refreshActions();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
