/*
 * Shows a student's exam results as cards and lets each be corrected or sent to a parent. The list
 * listens to the exams holder and rebuilds its whole content from the holder's state on each
 * change; the cards draw one result and only emit requests. An edit goes through the score dialog
 * to saveScore(), which updates through the holder and then reads the holder's state to choose the
 * message. Sharing picks a phone number, composes the text and opens a WhatsApp link. The static
 * functions hold the rules for reading, wording and rating a score, so cards, dialog and shared
 * message agree.
 */
#include "features/student_detail/presentation/widgets/exams/student_exams_list.h"

#include "core/bloc/closing_holder.h"
#include "core/di/service_locator.h"
#include "core/theme/app_semantic_colors.h"
#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/log.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/cards/box_shadow.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"
#include "features/groups/presentation/bloc/exams_cubit.h"
#include "features/groups/presentation/pages/exam_scores_screen.h"
#include "features/student_detail/presentation/widgets/exams/student_exam_score_dialog.h"
#include "features/student_detail/presentation/widgets/student_detail_list_content.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QEvent>
#include <QStyle>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kExamTrophyIcon{0xea23, MaterialIconStyle::rounded};    // emoji_events
inline constexpr MaterialIcon kExamCalendarIcon{0xe935, MaterialIconStyle::rounded};  // calendar_today
inline constexpr MaterialIcon kExamNoteIcon{0xf1fc, MaterialIconStyle::outlined};     // sticky_note_2
inline constexpr MaterialIcon kExamEditIcon{0xe3c9, MaterialIconStyle::rounded};      // edit
inline constexpr MaterialIcon kExamShareIcon{0xe80d, MaterialIconStyle::rounded};     // share
inline constexpr MaterialIcon kExamEmptyIcon{0xe85d, MaterialIconStyle::outlined};    // assignment
// Material purple 400.
inline constexpr QRgb kExamPlainStrip = 0xFFAB47BC;
// Used by the painter and by the card's right margin, 16 + 5 = 21, so that the content keeps clear
// of the strip.
inline constexpr int kExamStripWidth = 5;
inline constexpr int kExamCardRadius = 16;

// Font and colour are passed as functions rather than values, so the label can ask for them again
// instead of keeping those of one theme.
StyledText* examListText(const QString& text, StyledText::FontFn font, StyledText::ColorFn color, int maxLines,
                         QWidget* parent) {
  auto* label = new StyledText(text, std::move(font), std::move(color), parent);
  label->setMaxLines(maxLines);
  return label;
}

// The rounded card of the list: the card surface with a soft shadow in the
// light theme and a dark grey border in the dark one.
void paintExamCardSurface(QWidget& card, std::optional<QColor> strip) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(&card);
  p.setRenderHint(QPainter::Antialiasing);
  // Half a pixel is taken off each side so that the one-pixel border, centred on its path, falls
  // on whole pixels: a card 300 wide gets a path from 0.5 to 299.5.
  const QRectF r = QRectF(card.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(r, kExamCardRadius, kExamCardRadius);
  p.fillPath(path, QuorviSurfaces::card(s));
  if (strip) {
    // The strip keeps to the physical right edge in both directions.
    p.save();
    // The clip cuts the square strip to the card's rounded corners. On a card 300 wide the strip
    // is filled from 294.5 to 300.5, and the clip ends it at 299.5, leaving 5 pixels with no gap
    // at the edge. It is lifted again before the border is drawn.
    p.setClipPath(path);
    p.fillRect(QRectF(r.right() - kExamStripWidth, r.top(), kExamStripWidth + 1, r.height()), *strip);
    p.restore();
  }
  // Drawn last, so the border runs over the strip as well as the surface.
  if (s.isDark()) {
    p.setPen(QPen(QColor(0x42, 0x42, 0x42), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
}

// The shadows come from a function that looks at the current theme, and the dark theme gets an
// empty list because its cards are set off by the border.
void castExamCardShadow(QWidget* card) {
  new BoxShadowCaster(card, kExamCardRadius, [] {
    const AppColorScheme& s = AppTheme::current().scheme;
    return s.isDark() ? BoxShadows{} : AppCard::restingShadow(s);
  });
}

class StudentExamsEmptyCard final : public QWidget {
public:
  explicit StudentExamsEmptyCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("student-exams-empty"));
    const AppColorScheme& s = AppTheme::current().scheme;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(10);
    column->addWidget(new MaterialIconMark(kExamEmptyIcon, 40, s.onSurfaceVariant, {}, this), 0, Qt::AlignHCenter);
    StyledText* text = examListText(AppLocalizations::of(parent).pick(u"لا توجد درجات امتحانات مسجلة لهذا الطالب",
                                                                      u"No exam grades recorded for this student"),
                                    themetext::font(&AppTextTheme::bodyLarge),
                                    themetext::color(&AppColorScheme::onSurfaceVariant), 0, this);
    text->setHorizontalAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    // The empty card shares its surface and shadow with the result cards but passes no strip
    // colour.
    castExamCardShadow(this);
  }

protected:
  void paintEvent(QPaintEvent*) override { paintExamCardSurface(*this, std::nullopt); }
};

}  // namespace

// A text button in the paid green (the kit's text buttons are primary),
// its share icon before the label.
class StudentExamShareButton final : public QAbstractButton {
public:
  StudentExamShareButton(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }
  // The width is 12 of padding, the 18 pixel icon, a gap of 6, the text and 12 more: text of 100
  // gives 142. The height is at least 36 and grows with the font, so a font height of 30 gives 42.
  // paintEvent() uses the same numbers, so change them together.
  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetrics fm(labelFont());
    return {fm.horizontalAdvance(text()) + kIcon + 6 + 24, std::max(36, fm.height() + 12)};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const QColor green = AppSemanticColors::of(AppTheme::current().scheme).paid;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus()) {
      p.setPen(Qt::NoPen);
      p.setBrush(AppColorScheme::withOpacity(green, 0.08));
      p.drawRoundedRect(QRectF(rect()), 10, 10);
    }
    // Icon and label are laid out as if left to right, then mirrored by visualRect(). In a button
    // 142 wide the icon starts at 12, or at 112 when the layout runs right to left.
    const QRect inner = rect().adjusted(12, 0, -12, 0);
    const QRect logicalIcon(inner.left(), inner.center().y() - kIcon / 2, kIcon, kIcon);
    MaterialIconPainter::paint(p, QStyle::visualRect(layoutDirection(), rect(), logicalIcon), kExamShareIcon, green,
                               layoutDirection());
    const QRect label(inner.left() + kIcon + 6, inner.top(), inner.width() - kIcon - 6, inner.height());
    p.setFont(labelFont());
    p.setPen(green);
    p.drawText(QStyle::visualRect(layoutDirection(), rect(), label), Qt::AlignVCenter | Qt::AlignLeading, text());
  }
  // Hover is not stored anywhere: paintEvent() asks underMouse(), so entering and leaving only
  // need to request a repaint.
  void enterEvent(QEnterEvent* event) override {
    update();
    QAbstractButton::enterEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    update();
    QAbstractButton::leaveEvent(event);
  }

private:
  static constexpr int kIcon = 18;
  [[nodiscard]] static QFont labelFont() { return themetext::roleFont(&AppTextTheme::bodyMedium, std::nullopt, 600); }
};

// ---- the card ----

StudentExamCard::StudentExamCard(const StudentExamResult& result, QColor accent, QWidget* parent)
    : QWidget(parent), result_(result), accent_(std::move(accent)) {
  // The score's id makes the name differ from card to card, so a single card can be found in the
  // list.
  setObjectName(QStringLiteral("student-exam-card-") + result_.score.id);
  const AppLocalizations& l10n = AppLocalizations::of(parent);
  const AppSemanticColors colors = AppSemanticColors::of(AppTheme::current().scheme);
  const bool high = isHigh();

  auto* column = new QVBoxLayout(this);
  // Layout margins are physical: room for the strip on the right.
  column->setContentsMargins(16, 14, 16 + kExamStripWidth, 8);
  column->setSpacing(8);

  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  auto* names = new QVBoxLayout;
  names->setSpacing(4);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(6);
  StyledText* name = examListText(result_.exam.name, themetext::font(&AppTextTheme::titleMedium, std::nullopt, 700),
                                  themetext::color(&AppColorScheme::onSurface), 2, this);
  name->setObjectName(QStringLiteral("student-exam-name"));
  nameRow->addWidget(name, 1);
  if (high) {
    trophy_ = new MaterialIconMark(kExamTrophyIcon, 20, colors.due, {}, this);
    trophy_->setObjectName(QStringLiteral("student-exam-trophy"));
    nameRow->addWidget(trophy_, 0, Qt::AlignTop);
  }
  names->addLayout(nameRow);
  auto* dateRow = new QHBoxLayout;
  dateRow->setSpacing(6);
  dateRow->addWidget(new MaterialIconMark(kExamCalendarIcon, 16, AppTheme::current().scheme.onSurfaceVariant, {}, this));
  StyledText* date = examListText(dateText(), themetext::font(&AppTextTheme::bodySmall),
                                  themetext::color(&AppColorScheme::onSurfaceVariant), 1, this);
  dateRow->addWidget(date, 1);
  names->addLayout(dateRow);
  top->addLayout(names, 1);

  // Absent comes before high, and high before the accent. stripColor() follows the same order but
  // ends in a fixed purple, so an ordinary result has an accent badge and a purple strip.
  QColor badgeColour = accent_;
  if (result_.score.isAbsent)
    badgeColour = colors.absent;
  else if (high)
    badgeColour = colors.due;
  // "18.5 / 20" reads left to right in both languages: isolated, since a
  // painter on a grabbed image takes the application's direction.
  auto* badge = new AttendancePill(QChar(0x2066) + statusText() + QChar(0x2069), badgeColour, std::nullopt, this);
  badge->setObjectName(QStringLiteral("student-exam-status"));
  top->addWidget(badge, 0, Qt::AlignTop);
  column->addLayout(top);

  // A note of nothing but spaces counts as none, and then neither divider nor note row is built. A
  // real note is kept as it was written, without trimming.
  if (result_.score.notes && !result_.score.notes->trimmed().isEmpty()) {
    note_ = *result_.score.notes;
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    ThemeApplier::restyleOnApply(divider, [divider] {
      divider->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::current().scheme.outlineVariant.name()));
    });
    column->addWidget(divider);
    auto* noteRow = new QHBoxLayout;
    noteRow->setSpacing(6);
    noteRow->addWidget(new MaterialIconMark(kExamNoteIcon, 16, AppTheme::current().scheme.onSurfaceVariant, {}, this),
                       0, Qt::AlignTop);
    StyledText* note = examListText(note_, themetext::font(&AppTextTheme::bodyMedium),
                                    themetext::color(&AppColorScheme::onSurface), 0, this);
    note->setObjectName(QStringLiteral("student-exam-note"));
    noteRow->addWidget(note, 1);
    column->addLayout(noteRow);
  }

  auto* actions = new QHBoxLayout;
  actions->setSpacing(4);
  actions->addStretch(1);
  // The card does not act on its buttons itself. It emits a request, and the list, which has the
  // student and the holder, carries it out.
  edit_ = new AppIconButton(kExamEditIcon, 20, l10n.pick(u"تعديل درجة الامتحان", u"Edit exam score"),
                            [this] { Q_EMIT editRequested(); }, this);
  edit_->setObjectName(QStringLiteral("student-exam-edit"));
  actions->addWidget(edit_);
  share_ = new StudentExamShareButton(l10n.pick(u"مشاركة النتيجة مع ولي الأمر", u"Share result with parent"), this);
  share_->setObjectName(QStringLiteral("student-exam-share"));
  connect(share_, &QAbstractButton::clicked, this, [this] { Q_EMIT shareRequested(); });
  actions->addWidget(share_);
  column->addLayout(actions);
  castExamCardShadow(this);
}

// The badge and the shared message both take their wording from here, so a parent reads the same
// status as the card shows.
QString StudentExamCard::statusText() const {
  return StudentExamsList::statusText(result_.exam, result_.score, AppLocalizations::of(this));
}
QString StudentExamCard::dateText() const { return StudentExamsList::dateText(result_.exam); }
bool StudentExamCard::isHigh() const { return StudentExamsList::isHighScore(result_.exam, result_.score); }
QString StudentExamCard::noteText() const { return note_; }
QAbstractButton* StudentExamCard::shareButton() const { return share_; }

// Worked out at each paint from the current theme, so a repaint is enough to pick up new colours.
QColor StudentExamCard::stripColor() const {
  const AppSemanticColors colors = AppSemanticColors::of(AppTheme::current().scheme);
  if (result_.score.isAbsent) return colors.absent;
  if (isHigh()) return colors.due;
  return QColor::fromRgba(kExamPlainStrip);
}

void StudentExamCard::paintEvent(QPaintEvent*) { paintExamCardSurface(*this, stripColor()); }

// ---- the rules ----

QString StudentExamsList::formatScore(double score) { return ExamScoresScreen::scoreFieldText(score); }

QString StudentExamsList::sanitizeScoreInput(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : ArabicNumerals::toAsciiDigits(text)) {
    if (c == QChar(0x066B) || c == u',')  // the Arabic decimal separator and the comma
      out += u'.';
    else
      out += c;
  }
  return out.trimmed();
}

// The absent flag wins over a stored score, and a missing score is worded as not graded rather
// than shown as 0.
QString StudentExamsList::statusText(const ExamData& exam, const ExamScoreData& score, const AppLocalizations& l10n) {
  if (score.isAbsent) return l10n.pick(u"غائب", u"Absent");
  if (!score.score) return l10n.pick(u"غير مرصود", u"Not graded");
  return formatScore(*score.score) + QStringLiteral(" / ") + QString::number(exam.maxScore);
}

// The limit itself counts as high: 17 of 20 is 0.85 and passes, 16.5 of 20 is 0.825 and does not.
// Testing maxScore before the division keeps an exam with a maximum of 0 from being divided by and
// rated.
bool StudentExamsList::isHighScore(const ExamData& exam, const ExamScoreData& score) {
  return !score.isAbsent && score.score && exam.maxScore > 0 && *score.score / double(exam.maxScore) >= 0.85;
}

QString StudentExamsList::dateText(const ExamData& exam) {
  // Converting to local time first decides which day is shown: 22:30 UTC is already 00:30 of the
  // next day for a user two hours ahead.
  return exam.date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

// The sentence is in Arabic whatever the app's language, while the status is inserted just as the
// caller passes it. The greeting uses the parent's name and falls back to the student's when that
// is missing or empty. Notes are added only when they hold more than spaces.
QString StudentExamsList::shareMessage(const Student& student, const QString& examName, const QString& dateText,
                                       const QString& statusText, const std::optional<QString>& notes) {
  const QString addressee = student.parentName && !student.parentName->isEmpty() ? *student.parentName : student.name;
  QString message = QStringLiteral("السلام عليكم يا أستاذ/أستاذة ") + addressee +
                    QStringLiteral("، نود إحاطتكم علماً بأن الطالب/الطالبة ") + student.name +
                    QStringLiteral(" قد حصل في امتحان (") + examName + QStringLiteral(") بتاريخ ") + dateText +
                    QStringLiteral(" على درجة: ") + statusText + QStringLiteral(". ");
  if (notes && !notes->trimmed().isEmpty()) message += QStringLiteral("ملاحظات: ") + *notes;
  return message;
}

// The parent's number comes first and the student's own is the fallback. An empty string counts as
// missing in both, so a returned number is never empty.
std::optional<QString> StudentExamsList::sharePhone(const Student& student) {
  const std::optional<QString>& chosen =
      student.parentPhone && !student.parentPhone->isEmpty() ? student.parentPhone : student.phone;
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  return *chosen;
}

// ---- the list ----

StudentExamsList::Dependencies StudentExamsList::fromServiceLocator() {
  Dependencies deps;
  // Without a registered cubit the holder stays null. The list then shows nothing, and saveScore()
  // answers with the failure text.
  if (sl().isRegistered<ExamsCubit>()) deps.exams = closingHolder(sl().create<ExamsCubit>());
  return deps;
}

StudentExamsList::StudentExamsList(Student student, QColor accent, Dependencies deps, QWidget* parent)
    : QWidget(parent), student_(std::move(student)), accent_(std::move(accent)), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("student-exams-list"));
  // The score dialog stamps updatedAt with this clock, so a test can pass a fixed one.
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(12);
  if (deps_.exams) {
    // Listening starts before the load is requested, so that the changes the load causes reach
    // rebuild().
    changes_ = deps_.exams->listen([this](const ExamsState&) { rebuild(); });
    // Only an untouched holder is asked to load; one that already has a state is shown as it is.
    if (std::holds_alternative<ExamsInitial>(deps_.exams->state())) deps_.exams->loadScoresForStudent(student_.id);
  }
  // Called directly as well, so that the list has its first content even when there is no holder
  // to report a change.
  rebuild();
}

// The listener captures this, and the holder is shared and may outlive the list, so the
// subscription has to end here.
StudentExamsList::~StudentExamsList() { changes_.cancel(); }

// Looks only at direct children of the current content, where rebuild() puts the cards. The result
// is empty before there is any content, and also in the loading, empty and nothing modes.
std::vector<StudentExamCard*> StudentExamsList::cards() const {
  std::vector<StudentExamCard*> out;
  if (!content_) return out;
  for (auto* card : content_->findChildren<StudentExamCard*>(QString(), Qt::FindDirectChildrenOnly)) out.push_back(card);
  return out;
}

void StudentExamsList::rebuild() {
  QVBoxLayout* column = replaceStudentDetailListContent(this, column_, content_);
  // Read after the replacement, because the new widgets need the current container as their
  // parent.
  QWidget* content = content_;
  // The state is copied, so the results walked below stay in place even if the holder moves on
  // meanwhile. No holder is treated like the initial state.
  const ExamsState state = deps_.exams ? deps_.exams->state() : ExamsState{ExamsInitial{}};
  if (std::holds_alternative<ExamsLoading>(state)) {
    mode_ = QStringLiteral("loading");
    column->addWidget(new AppLoadingIndicator(content));
  } else if (const auto* loaded = std::get_if<StudentExamsLoaded>(&state)) {
    if (loaded->results.empty()) {
      mode_ = QStringLiteral("empty");
      column->addWidget(new StudentExamsEmptyCard(content));
    } else {
      mode_ = QStringLiteral("cards");
      for (const StudentExamResult& result : loaded->results) {
        auto* card = new StudentExamCard(result, accent_, content);
        // The edit request captures copies, so it does not depend on the card. The share request
        // may read the card directly, because the card is the sender and exists while its signal
        // is handled.
        const ExamData exam = result.exam;
        const ExamScoreData score = result.score;
        connect(card, &StudentExamCard::editRequested, this, [this, exam, score] { editScore(exam, score); });
        connect(card, &StudentExamCard::shareRequested, this, [this, card] {
          shareScore(card->result().exam.name, card->dateText(), card->statusText(), card->result().score.notes);
        });
        column->addWidget(card);
      }
    }
  } else {
    // A refusal, a failed load or another screen's state: nothing.
    mode_ = QStringLiteral("nothing");
  }
}

// The list may be gone by the time the dialog is answered, hence the guarded pointer. An empty
// answer means that it was cancelled or dismissed, and nothing is written.
void StudentExamsList::editScore(const ExamData& exam, const ExamScoreData& score) {
  QPointer<StudentExamsList> self(this);
  StudentExamScoreDialog::open(this, exam, score, student_.id, deps_.clock)
      .then(this, [self](const std::optional<ExamScoresCompanion>& companion) {
        if (!self || !companion) return;
        self->saveScore(*companion);
      });
}

void StudentExamsList::saveScore(const ExamScoresCompanion& companion) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString failedText = l10n.pick(u"تعذر تعديل درجة الامتحان", u"Failed to update exam score");
  // A local share keeps the holder alive through the update and the state checks after it.
  std::shared_ptr<ExamsCubit> exams = deps_.exams;
  if (!exams) {
    AppSnackBar::showError(this, failedText);
    return;
  }
  // Starts as a success only because it needs a value before the try block. The call overwrites
  // it, and an exception returns before it is read.
  Result<Unit> saved = Unit{};
  try {
    saved = exams->updateStudentExamScore(companion, student_.id);
  } catch (...) {
    AppSnackBar::showError(this, failedText);
    return;
  }
  // Success only when the holder ends with the student's reloaded scores; a
  // refusal or a failed reload shows the holder's own message.
  if (!saved && saved.error().kind() != FailureKind::WorkspacePermission) {
    // A workspace permission refusal is the one failure that skips this branch, so that the state
    // checks below can show the holder's own message for it.
    AppSnackBar::showError(this, failedText);
  } else if (std::holds_alternative<StudentExamsLoaded>(exams->state())) {
    AppSnackBar::showSuccess(this, l10n.pick(u"تم تعديل درجة الامتحان", u"Exam score updated"));
  } else if (const auto* error = std::get_if<ExamsError>(&exams->state())) {
    AppSnackBar::showError(this, error->message);
  } else {
    // Reached when the holder ends in a state that is neither loaded scores nor an error: nothing
    // confirms the change, so the general failure text is shown.
    AppSnackBar::showError(this, failedText);
  }
}

void StudentExamsList::shareScore(const QString& examName, const QString& dateText, const QString& statusText,
                                  const std::optional<QString>& notes) {
  // The number is settled first, so without one no message is composed and no link is opened.
  const std::optional<QString> phone = sharePhone(student_);
  if (!phone) {
    AppSnackBar::showInfo(this, AppLocalizations::of(this).pick(u"رقم الهاتف لولي الأمر أو الطالب غير مسجل",
                                                                u"The parent or student phone number is not registered"));
    return;
  }
  const QUrl url = WhatsAppHelper::phoneChatUrl(*phone,
                                           shareMessage(student_, examName, dateText, statusText, notes));
  if (!WhatsAppHelper::openExternal(url)) {
    // The entry says only that the link did not open; the number and the message stay out of the
    // log.
    logEvent(u"StudentExamsList", {{u"error", QStringLiteral("Could not launch WhatsApp: the link was not opened")}});
  }
}

// The cards' texts are picked from the localisations when they are built, so a change of language
// needs new cards and not just a repaint.
void StudentExamsList::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
