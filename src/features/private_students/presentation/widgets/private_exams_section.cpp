/*
 * Builds a private student's exam list as a column that is cleared and laid out afresh on each
 * change. load() reads the exams in one direct call and stores them in results_, and rebuild()
 * then draws from results_: a busy bar while it is absent, a hint while it is empty, otherwise an
 * average and one tappable row per exam. A revision notice, a student with another id and a new
 * lessons pointer all lead back to load(). Taps on a row and on the add button both go through
 * openSheet_, with and without an existing result.
 */
#include "features/private_students/presentation/widgets/private_exams_section.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/clear_layout.h"
#include "features/private_students/domain/private_exam_figures.h"
#include "features/private_students/domain/private_exams.h"
#include "features/private_students/presentation/widgets/private_exam_sheet.h"
#include "features/private_students/presentation/widgets/private_student_kit.h"
#include "l10n/app_localizations.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Green is a fixed colour, while the other two follow the current theme scheme. The error tone
// leaves the switch and shares the final return, so a value outside the enum is drawn as an error
// too.
QColor privateExamToneColour(PrivateExamTone tone) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  switch (tone) {
    case PrivateExamTone::green: return QColor::fromRgba(0xFF1C9A66);
    case PrivateExamTone::primary: return scheme.primary;
    case PrivateExamTone::error: break;
  }
  return scheme.error;
}

/// A percent pill in its tone on a 12 % tint.
class PrivateExamPill final : public QWidget {
public:
  PrivateExamPill(QString text, PrivateExamTone tone, QWidget* parent) : QWidget(parent), text_(std::move(text)), tone_(tone) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  // Measured with the same pillFont() that paintEvent() draws with; if the two differed, the text
  // would be cut off or sit loosely. The extra 16 leaves 8 pixels on each side, so a text 30 wide
  // gives a pill 46 wide, and the Fixed policy keeps a layout from stretching it.
  QSize sizeHint() const override {
    const QFontMetrics m(pillFont());
    return {m.horizontalAdvance(text_) + 16, m.height() + 6};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = privateExamToneColour(tone_);
    QColor tint = colour;
    tint.setAlphaF(0.12f);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    // A radius of half the height turns both ends into full half circles, whatever the font size.
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.setFont(pillFont());
    p.setPen(colour);
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

private:
  static QFont pillFont() {
    QFont f = AppTheme::current().textTheme.labelSmall.font();
    f.setWeight(QFont::Bold);
    return f;
  }
  QString text_;
  PrivateExamTone tone_;
};

/// One tappable row of the list, drawn flat inside the list's surface.
class PrivateExamRowTap final : public QWidget {
public:
  PrivateExamRowTap(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QWidget::mouseReleaseEvent(event);
    // The release has to land inside the row, so a press can be called off by dragging away before
    // letting go. The callback comes last, and nothing of the row is touched after it.
    if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Return is the main key and Enter the keypad one. A handled key returns without the base
    // call, which would ignore the event and pass it on to the parent widget.
    if (onTap_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
      onTap_();
      return;
    }
    QWidget::keyPressEvent(event);
  }

private:
  std::function<void()> onTap_;
};

QWidget* privateExamRow(const StudentExamResult& result, const QString& lang, std::function<void()> onTap,
                        QWidget* parent) {
  const bool en = lang == u"en";
  auto* content = new PrivateExamRowTap(std::move(onTap), parent);
  auto* line = new QHBoxLayout(content);
  line->setContentsMargins(0, 8, 0, 8);
  line->setSpacing(10);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* name = new StyledText(result.exam.name, themetext::font(&AppTextTheme::bodyMedium, std::nullopt, 700),
                              themetext::color(&AppColorScheme::onSurface), content);
  texts->addWidget(name);
  QString date = AppDateFormatter::weekdayDate(lang, result.exam.date);
  if (result.exam.sessionId) date += QStringLiteral(" · ") + (en ? QStringLiteral("Linked to a session") : QStringLiteral("مرتبط بحصة"));
  texts->addWidget(PrivateText::make(date, PrivateText::caption(), content));
  line->addLayout(texts, 1);
  auto* figures = new QVBoxLayout;
  figures->setSpacing(4);
  // An absent student's score text takes the error colour; any other score keeps the normal text
  // colour.
  const bool absent = result.score.isAbsent;
  auto* score = new StyledText(PrivateExamFigures::scoreText(lang, result),
                               themetext::font(&AppTextTheme::bodyMedium, std::nullopt, 700),
                               absent ? themetext::color(&AppColorScheme::error) : themetext::color(&AppColorScheme::onSurface),
                               content);
  score->setHorizontalAlignment(Qt::AlignTrailing);
  figures->addWidget(score, 0, Qt::AlignTrailing);
  // The percentage is optional: without one the row shows the score text alone and no pill is
  // made. Text and tone come from the same value, so they cannot disagree.
  if (const auto percent = PrivateExamFigures::percentOf(result)) {
    figures->addWidget(new PrivateExamPill(PrivateExamFigures::percentText(lang, *percent),
                                           PrivateExamFigures::toneOf(*percent), content),
                       0, Qt::AlignTrailing);
  }
  line->addLayout(figures);
  line->addWidget(new PrivateForwardChevron(18, content), 0, Qt::AlignVCenter);
  return content;
}

}  // namespace

PrivateExamsSection::PrivateExamsSection(Student student, Lessons lessons, PrivateExams* exams, OpenSheet openSheet,
                                         QWidget* parent)
    : QWidget(parent), student_(std::move(student)), lessons_(std::move(lessons)), exams_(exams),
      openSheet_(std::move(openSheet)) {
  setObjectName(QStringLiteral("private-exams-section"));
  // After this check openSheet_ is callable, which is why the handlers in rebuild() call it
  // without testing it.
  if (!openSheet_) {
    openSheet_ = [](QWidget* context, const Student& s, std::optional<StudentExamResult> existing) {
      PrivateExamSheet::show(context, s, std::move(existing), {});
    };
  }
  body_ = new QVBoxLayout(this);
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(10);
  // Rows keep to the top when the section is given more room than it needs.
  body_->setAlignment(Qt::AlignTop);
  // The revision number is ignored, since any change rereads the whole list. With no exams_ there
  // is nothing to listen to, load() returns at once and the section stays on its busy bar.
  if (exams_) revisionSubscription_ = exams_->listenRevision([this](int) { load(); });
  // Drawn once before the read, so the title, the add button and the busy bar are in place even
  // when load() returns early or the read fails.
  rebuild();
  load();
}

void PrivateExamsSection::setStudent(const Student& student) {
  // Compared before student_ is overwritten, as afterwards the two ids would be equal. The same id
  // with other details redraws from the results already held, without a read.
  const bool other = student.id != student_.id;
  student_ = student;
  if (other) load();
  else rebuild();
}

void PrivateExamsSection::setLessons(Lessons lessons) {
  // Every reload of the lessons hands over a new list.
  if (lessons == lessons_) return;
  lessons_ = std::move(lessons);
  load();
}

void PrivateExamsSection::load() {
  if (!exams_) return;
  // Counted before the outcome is known, so loadCount() includes failed reads but not calls made
  // without exams_.
  ++loads_;
  auto loaded = exams_->examsFor(student_.id);
  // A failed load keeps the list on show.
  if (!loaded) return;
  results_ = std::move(*loaded);
  rebuild();
}

void PrivateExamsSection::rebuild() {
  clearLayoutWidgets(body_);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString lang = l10n.isEnglish() ? QStringLiteral("en") : QStringLiteral("ar");
  auto* add = new AppButton(l10n.pick(u"إضافة امتحان", u"Add exam"), AppButtonVariant::text, AppButtonSize::sm);
  add->setObjectName(QStringLiteral("private-exam-add"));
  add->setOnPressed([this] { openSheet_(this, student_, std::nullopt); });
  body_->addWidget(new PrivateSectionTitle(l10n.pick(u"الامتحانات", u"Exams"), add, QuorviGlyph::exams, this));

  // Reset first, so averageText() is empty while nothing is loaded or when the results yield no
  // average, rather than keeping an earlier figure.
  average_.clear();
  if (results_) {
    if (const auto avg = PrivateExamFigures::averageOf(*results_)) {
      average_ = l10n.pick(u"متوسط الامتحانات ", u"Exam average ") + PrivateExamFigures::percentText(lang, *avg);
      body_->addWidget(PrivateText::make(average_, PrivateText::value(), this));
    }
  }
  // An absent results_ means no read has succeeded yet, which differs from a loaded list with no
  // exams. The range 0 to 0 makes the bar run without a known end.
  if (!results_) {
    auto* busy = new QProgressBar(this);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setMaximumHeight(4);
    body_->addWidget(busy);
    return;
  }
  if (results_->empty()) {
    auto* empty = new QWidget;
    auto* column = new QVBoxLayout(empty);
    column->setSpacing(6);
    auto* glyph = new QuorviIcon(QuorviGlyph::exams, 36, std::nullopt, {}, empty);
    column->addWidget(glyph, 0, Qt::AlignHCenter);
    auto* title = PrivateText::make(l10n.pick(u"لا توجد امتحانات بعد", u"No exams yet"), PrivateText::value(), empty);
    title->setHorizontalAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* hint = PrivateText::make(l10n.pick(u"أضف امتحانًا من هنا، أو فعّل «امتحان الحصة» من شاشة الحضور.",
                                             u"Add an exam here, or turn on “Session exam” in a lesson's attendance."),
                                   PrivateText::caption(), empty);
    hint->setMaxLines(3);
    hint->setHorizontalAlignment(Qt::AlignHCenter);
    column->addWidget(hint);
    body_->addWidget(new PrivateSurface(empty, {}, QMargins(16, 16, 16, 16), this));
    return;
  }
  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  for (std::size_t i = 0; i < results_->size(); ++i) {
    // Dividers go between rows and not above the first: three results give two dividers.
    if (i > 0) {
      auto* divider = new QFrame(list);
      divider->setFrameShape(QFrame::HLine);
      divider->setFixedHeight(1);
      rows->addWidget(divider);
    }
    // The tap handler keeps its own copy, because a reload replaces results_ and a reference into
    // it would dangle. The student is read from the section at tap time instead.
    const StudentExamResult result = (*results_)[i];
    rows->addWidget(privateExamRow(result, lang, [this, result] { openSheet_(this, student_, result); }, list));
  }
  body_->addWidget(new PrivateSurface(list, {}, QMargins(14, 6, 14, 6), this));
}

}  // namespace quorvi
