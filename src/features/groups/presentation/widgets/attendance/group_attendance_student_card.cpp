/*
 * Shows one roster student as a card with two layouts, an editable form and a read-only panel, and
 * reports an edit as a complete new entry. Data comes in through setInputs, is held in inputs_ and
 * is pushed to the child widgets by refresh. A tap or typed text goes the other way, through the
 * control's callback into change, which stores the entry, refreshes the card and then calls the
 * owner. The owner can answer with new inputs or take the change back with refuseChange. Layouts
 * are built when first needed, and the score and note inputs exist just while the card is editable
 * and expanded.
 */
#include "features/groups/presentation/widgets/attendance/group_attendance_student_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/groups/presentation/widgets/attendance/attendance_draft_text_field.h"
#include "features/groups/presentation/widgets/attendance/attendance_score_text.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_follow_up.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr int kAttendanceCardRadius = 16;
constexpr int kAttendanceCardPadding = 14;

bool attendanceCardEnglish(const QWidget* w) { return AppLocalizations::of(w).isEnglish(); }

QString attendanceCardPick(const QWidget* w, QStringView arabic, QStringView english) {
  return AppLocalizations::of(w).pick(arabic, english);
}

// The style is copied before its weight is changed, so the shared theme stays as it is. The
// default of -1 keeps the weight of the role.
QFont attendanceCardFont(AppTextStyle AppTextTheme::*role, int weight = -1) {
  AppTextStyle style = AppTheme::current().textTheme.*role;
  if (weight > 0) style.weight = weight;
  return style.font();
}

StyledText* attendanceCardSectionLabel(const QString& text, QWidget* parent) {
  return new StyledText(text, themetext::font(&AppTextTheme::labelMedium, std::nullopt, 600),
                        themetext::color(&AppColorScheme::onSurfaceVariant), parent);
}

// A panel on the field surface inside the card.
class AttendanceCardPanel final : public QWidget {
public:
  explicit AttendanceCardPanel(QWidget* parent) : QWidget(parent) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QuorviSurfaces::field(AppTheme::current().scheme));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
  }
};

// The round initial of the student in the status colour.
class AttendanceCardAvatar final : public QWidget {
public:
  explicit AttendanceCardAvatar(QWidget* parent) : QWidget(parent) { setFixedSize(32, 32); }
  void set(const QString& text, GroupAttendanceStatus status) {
    // refresh calls this after each change of the card, so equal values return early and cost no
    // repaint.
    if (text == text_ && status == status_) return;
    text_ = text;
    status_ = status;
    update();
  }
  [[nodiscard]] const QString& text() const { return text_; }

protected:
  void paintEvent(QPaintEvent*) override {
    // The colour is the current theme's, read here so a switch repaints it.
    const QColor color = GroupAttendanceCardText::statusColor(status_);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(color, 0.12));
    p.drawEllipse(QRectF(rect()));
    p.setPen(color);
    p.setFont(attendanceCardFont(&AppTextTheme::titleSmall, 700));
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

private:
  QString text_;
  GroupAttendanceStatus status_ = GroupAttendanceStatus::present;
};

// The status of the read-only card in its colour on a light tint.
class AttendanceReadOnlyChip final : public QWidget {
public:
  explicit AttendanceReadOnlyChip(QWidget* parent) : QWidget(parent) {}
  void set(const QString& text, GroupAttendanceStatus status) {
    if (text == text_ && status == status_) return;
    text_ = text;
    status_ = status;
    // Measured once per text: layouts ask for the size often.
    size_ = QSize(QFontMetrics(attendanceCardFont(&AppTextTheme::labelMedium, 600)).horizontalAdvance(text_) + 20, 24);
    updateGeometry();
    update();
  }
  [[nodiscard]] QSize sizeHint() const override { return size_; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = GroupAttendanceCardText::statusColor(status_);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(color, 0.10));
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.setPen(color);
    // Must stay the same role and weight as the measurement in set, or the text would no longer
    // fit the chip.
    p.setFont(attendanceCardFont(&AppTextTheme::labelMedium, 600));
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

private:
  QString text_;
  GroupAttendanceStatus status_ = GroupAttendanceStatus::present;
  // No width until set has measured a first text.
  QSize size_{0, 24};
};

QLineEdit* attendanceScoreEdit(const char* key, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(key));
  edit->setAlignment(Qt::AlignCenter);
  // A placeholder and not text: an empty field shows the dash, while text() still returns an empty
  // string and so no score.
  edit->setPlaceholderText(QStringLiteral(u"—"));
  edit->setFixedWidth(64);
  return edit;
}

}  // namespace

// ---- texts --------------------------------------------------------------------

QString GroupAttendanceCardText::statusLabel(GroupAttendanceStatus status, bool english) {
  switch (status) {
    case GroupAttendanceStatus::present: return english ? QStringLiteral("Present") : QStringLiteral(u"حاضر");
    case GroupAttendanceStatus::absent: return english ? QStringLiteral("Absent") : QStringLiteral(u"غائب");
    case GroupAttendanceStatus::excused: return english ? QStringLiteral("Excused") : QStringLiteral(u"بعذر");
    case GroupAttendanceStatus::late: return english ? QStringLiteral("Late") : QStringLiteral(u"متأخر");
  }
  // Reached just for a value outside the four names; the caller then shows an empty label.
  return {};
}

QString GroupAttendanceCardText::performanceLabel(StudentPerformance performance, bool english) {
  switch (performance) {
    case StudentPerformance::needsImprovement:
      return english ? QStringLiteral("Needs improvement") : QStringLiteral(u"يحتاج تحسين");
    case StudentPerformance::acceptable: return english ? QStringLiteral("Acceptable") : QStringLiteral(u"مقبول");
    case StudentPerformance::good: return english ? QStringLiteral("Good") : QStringLiteral(u"جيد");
    case StudentPerformance::veryGood: return english ? QStringLiteral("Very good") : QStringLiteral(u"جيد جدًا");
    case StudentPerformance::excellent: return english ? QStringLiteral("Excellent") : QStringLiteral(u"ممتاز");
  }
  return {};
}

// Present and late share the primary colour, so the label and not the colour tells them apart.
// Excused gets a neutral tone, and absent the error colour.
QColor GroupAttendanceCardText::statusColor(GroupAttendanceStatus status) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  switch (status) {
    case GroupAttendanceStatus::absent: return scheme.error;
    case GroupAttendanceStatus::excused: return scheme.onSurfaceVariant;
    case GroupAttendanceStatus::present:
    case GroupAttendanceStatus::late: break;
  }
  return scheme.primary;
}

// Joins what is there. Good with 8 out of 10 gives "Good — 8 / 10", a score without a maximum
// gives "8", and a rating alone gives "Good" without a word about the recitation. The "not
// recorded" text needs both to be missing.
QString GroupAttendanceCardText::evaluationText(const GroupAttendanceEntry& entry, bool english) {
  std::optional<QString> performance;
  if (entry.performance) performance = performanceLabel(*entry.performance, english);
  std::optional<QString> recitation;
  if (entry.recitationScore) {
    recitation = QString::number(*entry.recitationScore);
    if (entry.recitationMaxScore) *recitation += QStringLiteral(" / ") + QString::number(*entry.recitationMaxScore);
  }
  if (performance && recitation) return *performance + QStringLiteral(u" — ") + *recitation;
  if (performance) return *performance;
  if (recitation) return *recitation;
  return english ? QStringLiteral("Recitation not recorded") : QStringLiteral(u"لم يتم التسميع");
}

QString GroupAttendanceCardText::homeworkSuffix(const GroupAttendanceEntry& entry, bool english) {
  // Homework has three states, and the unset one adds nothing to the line. Otherwise the result
  // brings its own leading dash, so the caller can append it directly.
  if (!entry.isHomeworkDone) return {};
  const QString done = *entry.isHomeworkDone
                           ? (english ? QStringLiteral("Homework done") : QStringLiteral(u"تم حل الواجب"))
                           : (english ? QStringLiteral("Homework not done") : QStringLiteral(u"لم يتم حل الواجب"));
  return QStringLiteral(u" — ") + done;
}

QString GroupAttendanceCardText::examText(const GroupAttendanceEntry& entry, const SessionExam& exam, bool english) {
  // Goes by the missing score alone and does not read the examNotTaken flag of the entry.
  if (!entry.examScore) return english ? QStringLiteral("Did not take the exam") : QStringLiteral(u"لم يؤدِ الامتحان");
  return AttendanceScoreText::format(entry.examScore) + QStringLiteral(" / ") + QString::number(exam.maxScore);
}

QString GroupAttendanceCardText::initialOf(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("?");
  // Cuts after the first character as the reader sees it, which can be several code units. Taking
  // one unit would split an emoji into half a surrogate pair or drop a combining accent from its
  // letter.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, trimmed);
  const qsizetype end = finder.toNextBoundary();
  // toNextBoundary returns -1 when it finds no boundary, and one unit is taken then.
  return trimmed.left(end > 0 ? end : 1);
}

// ---- AttendanceCardText -----------------------------------------------------

AttendanceCardText::AttendanceCardText(QString text, FontFn font, ColorFn color, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), font_(std::move(font)), color_(std::move(color)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  measure();
}

void AttendanceCardText::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  measure();
  updateGeometry();
  update();
}

// Caches the font together with the size, because paintEvent draws and elides with shownFont_.
// Call it before updateGeometry, or the layout would ask for the old size.
void AttendanceCardText::measure() {
  shownFont_ = font_ ? font_() : font();
  const QFontMetrics metrics(shownFont_);
  size_ = QSize(metrics.horizontalAdvance(text_) + 2, metrics.height() + 4);
}

void AttendanceCardText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(shownFont_);
  p.setPen(color_ ? color_() : palette().color(QPalette::WindowText));
  // A text wider than the widget ends in an ellipsis. text_ keeps the full string, so widening the
  // card brings the rest back.
  const QString shown = QFontMetrics(shownFont_).elidedText(text_, Qt::ElideRight, width());
  p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeading, shown);
}

void AttendanceCardText::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Font and size come from the theme through font_, so a theme switch needs a new measurement and
  // not just a repaint.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
    measure();
    updateGeometry();
    update();
  }
}

// ---- AttendanceChoiceSegment ------------------------------------------------

AttendanceChoiceSegment::AttendanceChoiceSegment(const QString& label, Look look, QWidget* parent)
    : QAbstractButton(parent), look_(look) {
  setText(label);
  setAccessibleName(label);
  // A click does not change the look by itself. The owner learns of the click, decides on the
  // value and calls setSelectedLook, so the segment cannot show a choice the owner did not take.
  setCheckable(false);
  setCursor(Qt::PointingHandCursor);
  // Reachable with Tab, but a mouse click does not take the focus from a field the teacher is
  // typing in.
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AttendanceChoiceSegment::setSelectedLook(bool selected, std::function<QColor(const AppColorScheme&)> accent) {
  selected_ = selected;
  // The colour is kept as a function of the scheme and resolved at each paint, so a theme switch
  // needs no new call. An empty function falls back to the primary colour.
  accent_ = std::move(accent);
  // Screen readers hear the selected state.
  setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
  update();
}

QSize AttendanceChoiceSegment::sizeHint() const {
  // Measured in the bold weight of the selected state even while unselected, so the size hint does
  // not change when the selection moves.
  return {QFontMetrics(attendanceCardFont(&AppTextTheme::labelLarge, 700)).horizontalAdvance(text()) + 24, 38};
}

void AttendanceChoiceSegment::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const QColor accent = accent_ ? accent_(scheme) : scheme.primary;
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
  QColor labelColor = scheme.onSurfaceVariant;
  // An unselected filled segment draws just its label and lets the field surface of the control
  // show through. The tinted look has an outline in both states.
  if (look_ == Look::filled) {
    if (selected_) {
      p.setPen(Qt::NoPen);
      p.setBrush(accent);
      p.drawRoundedRect(r, 10, 10);
      labelColor = Qt::white;
    }
  } else {
    p.setPen(QPen(selected_ ? accent : scheme.outlineVariant, selected_ ? 1.4 : 1.0));
    p.setBrush(selected_ ? AppColorScheme::withOpacity(accent, 0.12) : QColor(Qt::transparent));
    p.drawRoundedRect(r, 10, 10);
    if (selected_) labelColor = accent;
  }
  p.setPen(labelColor);
  p.setFont(attendanceCardFont(&AppTextTheme::labelLarge, selected_ ? 700 : 500));
  p.drawText(rect(), Qt::AlignCenter, text());
}

// ---- GroupAttendanceStatusControl -------------------------------------------

GroupAttendanceStatusControl::GroupAttendanceStatusControl(std::function<void(GroupAttendanceStatus)> onChanged,
                                                           QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("attendance-status-control"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(3, 3, 3, 3);
  row->setSpacing(4);
  // Excused has no segment of its own. An excused student therefore shows none selected, and the
  // card names that status in a separate note.
  for (GroupAttendanceStatus status :
       {GroupAttendanceStatus::present, GroupAttendanceStatus::absent, GroupAttendanceStatus::late}) {
    // Created without a label; the retranslate call after the loop fills it in.
    auto* segment = new AttendanceChoiceSegment(QString(), AttendanceChoiceSegment::Look::filled, this);
    connect(segment, &QAbstractButton::clicked, this, [this, status] {
      if (onChanged_) onChanged_(status);
    });
    row->addWidget(segment);
    segments_.emplace_back(status, segment);
  }
  retranslate();
  // A starting look until the card passes the real status. It goes straight to setValue and so
  // reports no change.
  setValue(GroupAttendanceStatus::absent, true);
}

void GroupAttendanceStatusControl::retranslate() {
  const bool english = attendanceCardEnglish(this);
  setAccessibleName(english ? QStringLiteral("Attendance") : QStringLiteral(u"الحضور"));
  for (auto& [status, segment] : segments_) {
    segment->setText(GroupAttendanceCardText::statusLabel(status, english));
    segment->setAccessibleName(segment->text());
  }
}

void GroupAttendanceStatusControl::setValue(GroupAttendanceStatus value, bool allowLate) {
  value_ = value;
  for (auto& [status, segment] : segments_) {
    // Hiding the segment does not change the value: a status of late with allowLate false leaves
    // no visible segment selected.
    if (status == GroupAttendanceStatus::late) segment->setVisible(allowLate);
    // The lambda is kept by the segment and runs at paint time, long after this loop, so it
    // captures the status by value.
    segment->setSelectedLook(status == value,
                             [status](const AppColorScheme&) { return GroupAttendanceCardText::statusColor(status); });
  }
}

void GroupAttendanceStatusControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QuorviSurfaces::field(AppTheme::current().scheme));
  p.drawRoundedRect(QRectF(rect()), 12, 12);
}

// Returns null for excused, which has no segment.
AttendanceChoiceSegment* GroupAttendanceStatusControl::segment(GroupAttendanceStatus status) const {
  for (const auto& [s, segment] : segments_) {
    if (s == status) return segment;
  }
  return nullptr;
}

// ---- GroupAttendanceRatingControl -------------------------------------------

GroupAttendanceRatingControl::GroupAttendanceRatingControl(
    std::function<void(std::optional<StudentPerformance>)> onChanged, QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("attendance-rating-control"));
  const bool english = attendanceCardEnglish(this);
  setAccessibleName(english ? QStringLiteral("Performance") : QStringLiteral(u"تقييم الأداء"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  // Each segment reads as the rating is shown and sent afterwards (the
  // card, the follow-up and the parent's message), so a tapped rating is
  // never read back as another word.
  for (const StudentPerformance performance :
       {StudentPerformance::excellent, StudentPerformance::good, StudentPerformance::needsImprovement}) {
    const QString label = GroupAttendanceCardText::performanceLabel(performance, english);
    auto* segment = new AttendanceChoiceSegment(label, AttendanceChoiceSegment::Look::tinted, this);
    connect(segment, &QAbstractButton::clicked, this, [this, performance] {
      if (!onChanged_) return;
      // A tap on the selected rating clears it. With good shown, tapping good sends an empty
      // value, while tapping excellent sends excellent. value_ is left alone here and changes when
      // the owner calls setValue.
      onChanged_(value_ == performance ? std::nullopt : std::optional<StudentPerformance>(performance));
    });
    row->addWidget(segment);
    segments_.emplace_back(performance, segment);
  }
  setValue(std::nullopt);
}

// Acceptable and veryGood match none of the three segments, so with them nothing is lit. The card
// then names the rating in its legacy note.
void GroupAttendanceRatingControl::setValue(std::optional<StudentPerformance> value) {
  value_ = value;
  for (auto& [performance, segment] : segments_)
    segment->setSelectedLook(value == performance, [](const AppColorScheme& scheme) { return scheme.primary; });
}

AttendanceChoiceSegment* GroupAttendanceRatingControl::segment(StudentPerformance performance) const {
  for (const auto& [p, segment] : segments_) {
    if (p == performance) return segment;
  }
  return nullptr;
}

// ---- AttendanceHomeworkControl ----------------------------------------------

AttendanceHomeworkControl::AttendanceHomeworkControl(std::function<void(bool)> onChanged, QWidget* parent)
    : QAbstractButton(parent), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("attendance-homework-control"));
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Unset and not done both go to done, and done goes to not done. A tap cannot lead back to the
    // unset state.
    if (onChanged_) onChanged_(!value_.value_or(false));
  });
  setValue(std::nullopt);
}

QString AttendanceHomeworkControl::shownText() const {
  const bool english = attendanceCardEnglish(this);
  if (!value_) return english ? QStringLiteral("Not evaluated") : QStringLiteral(u"لم يتم التقييم");
  if (*value_) return english ? QStringLiteral("Homework done") : QStringLiteral(u"تم حل الواجب");
  return english ? QStringLiteral("Homework not done") : QStringLiteral(u"لم يتم حل الواجب");
}

void AttendanceHomeworkControl::setValue(std::optional<bool> value) {
  // The order matters: shownText reads value_, and the accessible name below reads the text set
  // from it.
  value_ = value;
  setText(shownText());
  setAccessibleName(attendanceCardPick(this, u"الواجب", u"Homework") + QStringLiteral(": ") + text());
  updateGeometry();
  update();
}

QSize AttendanceHomeworkControl::sizeHint() const {
  return {QFontMetrics(attendanceCardFont(&AppTextTheme::labelLarge, 600)).horizontalAdvance(text()) + 18 + 8 + 24, 36};
}

void AttendanceHomeworkControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // False for both unset and not done. Those two are told apart further down by the glyph and the
  // text colour.
  const bool done = value_.value_or(false);
  p.setPen(QPen(done ? scheme.primary : scheme.outlineVariant, 1));
  p.setBrush(done ? AppColorScheme::withOpacity(scheme.primary, 0.10) : QuorviSurfaces::card(scheme));
  p.drawRoundedRect(r, 10, 10);
  const QuorviGlyph glyph = !value_ ? QuorviGlyph::help : (*value_ ? QuorviGlyph::present : QuorviGlyph::absent);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const QRectF icon(rtl ? r.right() - 12 - 18 : r.left() + 12, r.center().y() - 9, 18, 18);
  QuorviIcon::paintGlyph(p, icon, glyph, QuorviTone::blue, scheme.brightness);
  p.setPen(!value_ ? scheme.onSurfaceVariant : (done ? scheme.primary : scheme.onSurface));
  p.setFont(attendanceCardFont(&AppTextTheme::labelLarge, 600));
  const QRectF textBox = rtl ? QRectF(r.left() + 12, r.top(), icon.left() - 8 - r.left() - 12, r.height())
                             : QRectF(icon.right() + 8, r.top(), r.right() - 12 - icon.right() - 8, r.height());
  p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeading, text());
}

// ---- AttendanceExpandRow ----------------------------------------------------

AttendanceExpandRow::AttendanceExpandRow(QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("attendance-expand-row"));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setState(false, false);
}

QString AttendanceExpandRow::title() const {
  return hasExam_ ? attendanceCardPick(this, u"التسميع والامتحان والملاحظات", u"Recitation, exam & notes")
                  : attendanceCardPick(this, u"التسميع والملاحظات", u"Recitation & notes");
}

// Called by the card, since the row does not flip itself on a click. Both flags are stored first
// because title depends on hasExam_.
void AttendanceExpandRow::setState(bool expanded, bool hasExam) {
  expanded_ = expanded;
  hasExam_ = hasExam;
  setText(title());
  setAccessibleName(title() + QStringLiteral(": ") +
                    (expanded ? attendanceCardPick(this, u"مفتوح", u"Expanded") : attendanceCardPick(this, u"مغلق", u"Collapsed")));
  update();
}

QSize AttendanceExpandRow::sizeHint() const { return {200, 36}; }

void AttendanceExpandRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  p.setPen(scheme.primary);
  p.setFont(attendanceCardFont(&AppTextTheme::labelLarge, 600));
  const QRectF r = QRectF(rect()).adjusted(4, 0, -4, 0);
  // Keeps 24 px free at the trailing end, so a long title does not run under the chevron.
  p.drawText(r.adjusted(rtl ? 24 : 0, 0, rtl ? 0 : -24, 0), Qt::AlignVCenter | Qt::AlignLeading,
             text());
  // The chevron at the far end, turned half a turn while open.
  const QPointF c(rtl ? r.left() + 8 : r.right() - 8, r.center().y());
  QPainterPath chevron;
  // The sign turns the chevron. Collapsed, d is 3: the ends lie 3 px above the centre and the tip
  // 3 px below, so it points down. Expanded, d is -3 and it points up.
  const double d = expanded_ ? -3 : 3;
  chevron.moveTo(c.x() - 5, c.y() - d);
  chevron.lineTo(c.x(), c.y() + d);
  chevron.lineTo(c.x() + 5, c.y() - d);
  QPen pen(scheme.primary, 2);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  p.setPen(pen);
  p.drawPath(chevron);
}

// ---- GroupAttendanceStudentDetails ------------------------------------------

GroupAttendanceStudentDetails::GroupAttendanceStudentDetails(const GroupAttendanceEntry& entry,
                                                             std::function<void(const GroupAttendanceEntry&)> onChanged,
                                                             std::optional<int> groupRecitationMaxScore,
                                                             const std::optional<SessionExam>& sessionExam,
                                                             QWidget* parent)
    : QWidget(parent),
      entry_(entry),
      onChanged_(std::move(onChanged)),
      groupMax_(groupRecitationMaxScore),
      examValue_(sessionExam) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(10);
  auto* scores = new QHBoxLayout;
  scores->setSpacing(16);
  column->addLayout(scores);

  // Score rows read "label input / max" left to right in both languages.
  auto* recitationRow = new QWidget(this);
  recitationRow->setLayoutDirection(Qt::LeftToRight);
  auto* rrow = new QHBoxLayout(recitationRow);
  rrow->setContentsMargins(0, 0, 0, 0);
  rrow->setSpacing(6);
  rrow->addWidget(attendanceCardSectionLabel(attendanceCardPick(this, u"التسميع", u"Recitation"), recitationRow));
  recitation_ = attendanceScoreEdit("attendance-recitation-score-input", recitationRow);
  // Just a hint to on-screen keyboards. Other characters can still arrive from a hardware keyboard
  // or a paste, and recitationEdited filters them.
  recitation_->setInputMethodHints(Qt::ImhDigitsOnly);
  recitation_->setText(AttendanceScoreText::format(entry.recitationScore));
  rrow->addWidget(recitation_);
  recitationMax_ = new StyledText(QString(), themetext::font(&AppTextTheme::bodyMedium),
                                  themetext::color(&AppColorScheme::onSurfaceVariant), recitationRow);
  rrow->addWidget(recitationMax_);
  rrow->addStretch();
  scores->addWidget(recitationRow, 1);
  // textEdited fires for user input and not for setText, so filling the field from an entry is not
  // reported back as an edit.
  connect(recitation_, &QLineEdit::textEdited, this, &GroupAttendanceStudentDetails::recitationEdited);

  examRow_ = new QWidget(this);
  examRow_->setLayoutDirection(Qt::LeftToRight);
  auto* erow = new QHBoxLayout(examRow_);
  erow->setContentsMargins(0, 0, 0, 0);
  erow->setSpacing(6);
  erow->addWidget(attendanceCardSectionLabel(attendanceCardPick(this, u"الامتحان", u"Exam"), examRow_));
  exam_ = attendanceScoreEdit("attendance-session-exam-score-input", examRow_);
  exam_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  exam_->setText(AttendanceScoreText::format(entry.examScore));
  erow->addWidget(exam_);
  examMax_ = new StyledText(QString(), themetext::font(&AppTextTheme::bodyMedium),
                            themetext::color(&AppColorScheme::onSurfaceVariant), examRow_);
  erow->addWidget(examMax_);
  erow->addStretch();
  scores->addWidget(examRow_, 1);
  connect(exam_, &QLineEdit::textEdited, this, &GroupAttendanceStudentDetails::examEdited);

  note_ = new AttendanceDraftTextField(entry.note.value_or(QString()), attendanceCardPick(this, u"ملاحظة", u"Note"),
                                       attendanceCardPick(this, u"ملاحظة اختيارية لهذا الطالب في هذه الحصة",
                                                u"Optional note for this student and session"),
                                       3, [this](const QString& text) {
                                         // Other fields are taken from entry_, so it must hold the
                                         // latest entry. A stale one would carry an old status or
                                         // rating back into the draft along with the note.
                                         if (onChanged_) onChanged_(entry_.copyWith({.note = text}));
                                       },
                                       this);
  column->addWidget(note_);
  refreshLabels();
}

void GroupAttendanceStudentDetails::refreshLabels() {
  // The entry's own maximum wins over the group's. With 10 on the entry and 20 for the group the
  // label reads "/ 10", without the 10 it reads "/ 20", and with neither it is hidden.
  const std::optional<int> max = entry_.recitationMaxScore ? entry_.recitationMaxScore : groupMax_;
  recitationMax_->setText(max ? QStringLiteral("/ ") + QString::number(*max) : QString());
  recitationMax_->setVisible(max.has_value());
  // The exam row is hidden and not removed, so its input keeps its text while no exam is set.
  examRow_->setVisible(examValue_.has_value());
  if (examValue_) examMax_->setText(QStringLiteral("/ ") + QString::number(examValue_->maxScore));
}

// Takes over an entry changed on this card itself. The input texts are left alone, since rewriting
// them could disturb what the teacher is typing, but entry_ has to follow so that the next edit
// builds on it.
void GroupAttendanceStudentDetails::followEntry(const GroupAttendanceEntry& entry) {
  entry_ = entry;
  refreshLabels();
}

// Takes over inputs from outside. Unlike followEntry it also passes the entry's scores and note to
// the input fields.
void GroupAttendanceStudentDetails::setInputs(const GroupAttendanceEntry& entry,
                                              std::optional<int> groupRecitationMaxScore,
                                              const std::optional<SessionExam>& sessionExam) {
  entry_ = entry;
  groupMax_ = groupRecitationMaxScore;
  examValue_ = sessionExam;
  syncAttendanceInputText(*recitation_, AttendanceScoreText::format(entry.recitationScore));
  syncAttendanceInputText(*exam_, AttendanceScoreText::format(entry.examScore));
  note_->setText(entry.note.value_or(QString()));
  refreshLabels();
}

void GroupAttendanceStudentDetails::recitationEdited(const QString& typed) {
  const QString text = AttendanceScoreText::recitationFilter(typed);
  // Puts the cleaned text back into the field. setText does not emit textEdited, so this slot is
  // not entered again.
  if (text != typed) recitation_->setText(text);
  const std::optional<int> score = AttendanceScoreText::wholeValue(text);
  std::optional<int> max;
  // The maximum is stored with the score. With a group maximum of 20 and "8" typed, the entry gets
  // 8 and 20, and a later group maximum does not replace that 20 here. When the text gives no
  // score, the maximum goes out empty as well.
  if (score) max = entry_.recitationMaxScore ? entry_.recitationMaxScore : groupMax_;
  if (onChanged_) onChanged_(entry_.copyWith({.recitationScore = score, .recitationMaxScore = max}));
}

void GroupAttendanceStudentDetails::examEdited(const QString& typed) {
  const QString text = AttendanceScoreText::examFilter(typed);
  if (text != typed) exam_->setText(text);
  const std::optional<double> score = AttendanceScoreText::decimalValue(text);
  // Score and flag are written together and cannot disagree: a text that yields no score marks the
  // exam as not taken, and a score takes the mark away.
  if (onChanged_) onChanged_(entry_.copyWith({.examScore = score, .examNotTaken = !score.has_value()}));
}

// ---- GroupAttendanceStatusBadge ---------------------------------------------

GroupAttendanceStatusBadge::GroupAttendanceStatusBadge(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("attendance-status-badge"));
}

void GroupAttendanceStatusBadge::setLifecycle(AttendanceEditorLifecycle lifecycle) {
  // Stored first, since text and the size hint both derive from it.
  lifecycle_ = lifecycle;
  setAccessibleName(text());
  updateGeometry();
  update();
}

QString GroupAttendanceStatusBadge::text() const {
  switch (lifecycle_) {
    case AttendanceEditorLifecycle::saved: return attendanceCardPick(this, u"تم حفظ الحضور", u"Attendance saved");
    case AttendanceEditorLifecycle::editing:
    // Updating reads like editing, so the badge does not change its words while a save of edits
    // runs. States not named here fall through to the "not recorded" text.
    case AttendanceEditorLifecycle::updating: return attendanceCardPick(this, u"وضع التعديل", u"Editing mode");
    default: break;
  }
  return attendanceCardPick(this, u"لم يتم تسجيل الحضور", u"Attendance has not been recorded");
}

QSize GroupAttendanceStatusBadge::sizeHint() const {
  // Measured with the font paintEvent uses, plus 20 px for the sides. The wording differs in
  // length between states, which is why setLifecycle also calls updateGeometry.
  return {QFontMetrics(attendanceCardFont(&AppTextTheme::labelMedium, 700)).horizontalAdvance(text()) + 20, 26};
}

void GroupAttendanceStatusBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  // Names the same three states for which text has its own wording. A state added there belongs
  // here too, or its badge would keep the neutral colours.
  const bool strong = lifecycle_ == AttendanceEditorLifecycle::saved || lifecycle_ == AttendanceEditorLifecycle::editing ||
                      lifecycle_ == AttendanceEditorLifecycle::updating;
  p.setPen(Qt::NoPen);
  p.setBrush(strong ? AppColorScheme::withOpacity(scheme.primary, 0.10) : QuorviSurfaces::field(scheme));
  p.drawRoundedRect(QRectF(rect()), 8, 8);
  p.setPen(strong ? scheme.primary : scheme.onSurfaceVariant);
  p.setFont(attendanceCardFont(&AppTextTheme::labelMedium, 700));
  p.drawText(rect(), Qt::AlignCenter, text());
}

// ---- GroupAttendanceStudentCard ---------------------------------------------

GroupAttendanceStudentCard::GroupAttendanceStudentCard(Student student,
                                                       std::function<void(const GroupAttendanceEntry&)> onChanged,
                                                       bool initiallyExpanded, const GroupAttendanceFollowUp* followUp,
                                                       QWidget* parent)
    : QFrame(parent),
      student_(std::move(student)),
      onChanged_(std::move(onChanged)),
      followUp_(followUp),
      expanded_(initiallyExpanded) {
  setObjectName(QStringLiteral("attendance-card-") + student_.id);
  // Maximum in height makes the size hint the upper limit, so spare room in the list does not
  // stretch the card.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(kAttendanceCardPadding, kAttendanceCardPadding, kAttendanceCardPadding, kAttendanceCardPadding);
  column_->setSpacing(10);

  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  header->setAlignment(Qt::AlignVCenter);
  auto* avatar = new AttendanceCardAvatar(this);
  // Stored under its base type because the avatar class is local to this source file. The casts in
  // refresh and avatarText rely on this object being an AttendanceCardAvatar; the same holds for
  // chip_.
  avatar_ = avatar;
  header->addWidget(avatar);
  name_ = new AttendanceCardText(student_.name, themetext::font(&AppTextTheme::titleSmall, std::nullopt, 700),
                         themetext::color(&AppColorScheme::onSurface), this);
  // Ignored in width, so a long name cannot push the card wider. It takes what the header leaves
  // and is elided.
  name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  header->addWidget(name_, 1, Qt::AlignVCenter);
  chip_ = new AttendanceReadOnlyChip(this);
  chip_->hide();
  header->addWidget(chip_);
  // Without a follow-up object the card has no send button. The reference passed on must stay
  // valid as long as the button does.
  if (followUp_) header->addWidget(new GroupAttendanceQuickSendButton(*followUp_, student_.id, this));
  column_->addLayout(header);
}

// The common path of status, rating, homework, score and note edits. The entry passed in is
// complete, with one edit applied to the latest known values.
void GroupAttendanceStudentCard::change(const GroupAttendanceEntry& entry) {
  // The next tap builds on this change, even before the draft hands the
  // entry back: from the entry shown before, a second quick tap would undo
  // the first. The choices show it now; the typed inputs keep their text.
  beforeChange_ = inputs_.entry;
  inputs_.entry = entry;
  if (details_) details_->followEntry(entry);
  // A new attempt replaces the old refusal, so its message goes before the result of this one is
  // known.
  if (refusedNote_) refusedNote_->hide();
  refresh(false);
  // Comes last because the owner may answer from inside the call. If it calls refuseChange there,
  // beforeChange_ is already set and the refusal note it shows is not hidden again by the line
  // above.
  if (onChanged_) onChanged_(entry);
}

void GroupAttendanceStudentCard::refuseChange(const std::optional<GroupAttendanceEntry>& held) {
  // The entry the owner still holds wins. Without one the card steps back a single change: after
  // present, late and absent in a row, a refusal leads back to late, since beforeChange_ remembers
  // one entry.
  inputs_.entry = held.value_or(beforeChange_);
  if (details_) details_->followEntry(inputs_.entry);
  // False leaves the typed texts in their fields, so the teacher can try again without typing them
  // anew.
  refresh(false);
  if (refusedNote_ && inputs_.editable) refusedNote_->show();
}

QString GroupAttendanceStudentCard::refusedNoteText() const {
  // isVisibleTo asks about visibility inside the card, so the text is also returned while the card
  // itself is hidden or not yet on screen.
  return refusedNote_ && editable_ && editable_->isVisibleTo(this) && refusedNote_->isVisibleTo(this)
             ? refusedNote_->text()
             : QString();
}

// Runs once, at the first editable refresh. The widgets are created without the student's values,
// which refresh fills in right afterwards, and they stay with the card while it is read-only.
void GroupAttendanceStudentCard::buildEditable() {
  editable_ = new QWidget(this);
  editableColumn_ = new QVBoxLayout(editable_);
  editableColumn_->setContentsMargins(0, 0, 0, 0);
  editableColumn_->setSpacing(8);
  statusLabel_ = attendanceCardSectionLabel(attendanceCardPick(this, u"الحضور", u"Attendance"), editable_);
  editableColumn_->addWidget(statusLabel_);
  // The copy starts from inputs_.entry at the moment of the tap and not from the entry known when
  // the control was built, so earlier edits are kept.
  status_ = new GroupAttendanceStatusControl(
      [this](GroupAttendanceStatus status) { change(inputs_.entry.copyWith({.status = status})); }, editable_);
  editableColumn_->addWidget(status_);
  excusedNote_ = new StyledText(attendanceCardPick(this, u"الحالة الحالية: بعذر", u"Current status: Excused"),
                                themetext::font(&AppTextTheme::labelMedium, std::nullopt, 600),
                                themetext::color(&AppColorScheme::tertiary), editable_);
  editableColumn_->addWidget(excusedNote_);
  refusedNote_ = new StyledText(attendanceCardPick(this, u"لم يُسجَّل التغيير الأخير. حاول مرة أخرى.",
                                                   u"The last change was not recorded. Try again."),
                                themetext::font(&AppTextTheme::labelMedium, std::nullopt, 600),
                                themetext::color(&AppColorScheme::error), editable_);
  refusedNote_->setObjectName(QStringLiteral("attendance-change-refused"));
  refusedNote_->setMaxLines(0);
  // Shown by refuseChange alone and hidden by the next change.
  refusedNote_->hide();
  editableColumn_->addWidget(refusedNote_);

  auto* panel = new AttendanceCardPanel(editable_);
  auto* panelColumn = new QVBoxLayout(panel);
  panelColumn->setContentsMargins(12, 10, 12, 10);
  panelColumn->setSpacing(8);
  performanceLabel_ = attendanceCardSectionLabel(attendanceCardPick(this, u"تقييم الأداء", u"Performance"), panel);
  panelColumn->addWidget(performanceLabel_);
  rating_ = new GroupAttendanceRatingControl(
      [this](std::optional<StudentPerformance> performance) {
        // An empty value comes from tapping the selected rating and clears it in the entry.
        change(inputs_.entry.copyWith({.performance = performance}));
      },
      panel);
  panelColumn->addWidget(rating_);
  legacyNote_ = new StyledText(QString(), themetext::font(&AppTextTheme::labelMedium, std::nullopt, 600),
                               themetext::color(&AppColorScheme::tertiary), panel);
  panelColumn->addWidget(legacyNote_);
  auto* homeworkRow = new QHBoxLayout;
  homeworkLabel_ = attendanceCardSectionLabel(attendanceCardPick(this, u"الواجب", u"Homework"), panel);
  homeworkRow->addWidget(homeworkLabel_);
  homeworkRow->addStretch();
  homework_ = new AttendanceHomeworkControl(
      [this](bool done) { change(inputs_.entry.copyWith({.isHomeworkDone = done})); }, panel);
  homeworkRow->addWidget(homework_);
  panelColumn->addLayout(homeworkRow);
  editableColumn_->addWidget(panel);

  expandRow_ = new AttendanceExpandRow(editable_);
  connect(expandRow_, &QAbstractButton::clicked, this, [this] { setExpanded(!expanded_); });
  editableColumn_->addWidget(expandRow_);
  column_->addWidget(editable_);
}

// Runs once, at the first read-only refresh. A card that stays editable does not build these
// lines.
void GroupAttendanceStudentCard::buildReadOnly() {
  readOnly_ = new AttendanceCardPanel(this);
  auto* lines = new QVBoxLayout(readOnly_);
  lines->setContentsMargins(12, 10, 12, 10);
  lines->setSpacing(6);
  recitationLine_ = new AttendanceCardText(QString(), themetext::font(&AppTextTheme::bodyMedium),
                                   themetext::color(&AppColorScheme::onSurface), readOnly_);
  lines->addWidget(recitationLine_);
  examLine_ = new AttendanceCardText(QString(), themetext::font(&AppTextTheme::bodyMedium),
                             themetext::color(&AppColorScheme::onSurface), readOnly_);
  lines->addWidget(examLine_);
  noteLine_ = new StyledText(QString(),
                             [] {
                               // Built as a function, so the italic font is taken from the theme
                               // that is current when it is asked for.
                               QFont f = AppTheme::current().textTheme.bodyMedium.font();
                               f.setItalic(true);
                               return f;
                             },
                             themetext::color(&AppColorScheme::onSurfaceVariant), readOnly_);
  noteLine_->setMaxLines(2);
  lines->addWidget(noteLine_);
  column_->addWidget(readOnly_);
}

void GroupAttendanceStudentCard::setExpanded(bool expanded) {
  // Remembered before the early return. A card expanded while read-only opens its inputs as soon
  // as it becomes editable.
  expanded_ = expanded;
  if (!inputs_.editable || !editable_) return;
  expandRow_->setState(expanded_, inputs_.sessionExam.has_value());
  // The details start from the values in inputs_. The test for an existing one matters because
  // refresh calls this method again with an unchanged state, and a second set of inputs would be
  // added.
  if (expanded_ && !details_) {
    details_ = new GroupAttendanceStudentDetails(
        inputs_.entry, [this](const GroupAttendanceEntry& entry) { change(entry); }, inputs_.groupRecitationMaxScore,
        inputs_.sessionExam, editable_);
    editableColumn_->addWidget(details_);
  } else if (!expanded_ && details_) {
    // The widget goes away with its texts, but the values are already in inputs_.entry, so
    // expanding again shows them. details_ has to read null after this, because change, refresh
    // and the next expand test it.
    delete details_.data();
  }
}

void GroupAttendanceStudentCard::setInputs(const GroupAttendanceCardInputs& inputs) {
  // shown_ makes the first call count even when its inputs equal the default ones; without it the
  // card would stay without a layout. Later, an owner that hands back the entry change has just
  // stored ends here, and the fields being typed in are not touched.
  if (shown_ && inputs == inputs_) return;
  inputs_ = inputs;
  shown_ = true;
  refresh();
}

// Brings the child widgets in line with inputs_. With inputsToo false the score and note fields
// keep their texts, which change and refuseChange need while the teacher is typing.
void GroupAttendanceStudentCard::refresh(bool inputsToo) {
  const bool english = attendanceCardEnglish(this);
  const GroupAttendanceEntry& entry = inputs_.entry;
  static_cast<AttendanceCardAvatar*>(avatar_)->set(GroupAttendanceCardText::initialOf(student_.name), entry.status);
  name_->setText(student_.name);
  static_cast<AttendanceReadOnlyChip*>(chip_)->set(GroupAttendanceCardText::statusLabel(entry.status, english),
                                                   entry.status);
  chip_->setVisible(!inputs_.editable);

  if (inputs_.editable) {
    if (!editable_) buildEditable();
    editable_->show();
    if (readOnly_) readOnly_->hide();
    status_->setValue(entry.status, inputs_.allowLate);
    // Excused cannot be shown by a segment, so it is spelled out here.
    excusedNote_->setVisible(entry.status == GroupAttendanceStatus::excused);
    rating_->setValue(entry.performance);
    // The two ratings without a segment in the rating control. Either one implies that a rating is
    // set, so the dereference below has a value.
    const bool legacy = entry.performance == StudentPerformance::acceptable ||
                        entry.performance == StudentPerformance::veryGood;
    legacyNote_->setVisible(legacy);
    if (legacy) {
      legacyNote_->setText(attendanceCardPick(this, u"التقييم الحالي: ", u"Current rating: ") +
                           GroupAttendanceCardText::performanceLabel(*entry.performance, english));
    }
    homework_->setValue(entry.isHomeworkDone);
    // Called with the unchanged state on purpose: it renews the title of the row when an exam was
    // added or removed, and creates the details if the card is expanded without them.
    setExpanded(expanded_);
    // After setExpanded, so details_ is in its final state: null when collapsed, otherwise ready
    // to take the new texts.
    if (details_ && inputsToo) details_->setInputs(entry, inputs_.groupRecitationMaxScore, inputs_.sessionExam);
    return;
  }
  if (editable_) {
    // The inputs go with the editable layout; opening it again starts them afresh.
    if (details_) delete details_.data();
    editable_->hide();
  }
  if (!readOnly_) buildReadOnly();
  readOnly_->show();
  // For a good rating, 8 out of 10 and homework done, this reads "Recitation: Good — 8 / 10 —
  // Homework done".
  recitationLine_->setText(attendanceCardPick(this, u"التسميع", u"Recitation") + QStringLiteral(": ") +
                           GroupAttendanceCardText::evaluationText(entry, english) +
                           GroupAttendanceCardText::homeworkSuffix(entry, english));
  examLine_->setVisible(inputs_.sessionExam.has_value());
  if (inputs_.sessionExam) {
    examLine_->setText(attendanceCardPick(this, u"الامتحان", u"Exam") + QStringLiteral(": ") +
                       GroupAttendanceCardText::examText(entry, *inputs_.sessionExam, english));
  }
  const QString note = entry.note.value_or(QString());
  // A note of nothing but spaces hides the line, while the text itself is passed on untrimmed.
  noteLine_->setVisible(!note.trimmed().isEmpty());
  noteLine_->setText(note);
}

QString GroupAttendanceStudentCard::excusedNoteText() const {
  return excusedNote_ && editable_ && editable_->isVisibleTo(this) && excusedNote_->isVisibleTo(this)
             ? excusedNote_->text()
             : QString();
}

QString GroupAttendanceStudentCard::legacyRatingNoteText() const {
  return legacyNote_ && editable_ && editable_->isVisibleTo(this) && legacyNote_->isVisibleTo(this)
             ? legacyNote_->text()
             : QString();
}

// Lists the lines as shown, in the order recitation, exam, note, and leaves hidden ones out. The
// list is empty while the card is editable or has not built this layout.
QStringList GroupAttendanceStudentCard::readOnlyLines() const {
  QStringList lines;
  if (!readOnly_ || !readOnly_->isVisibleTo(this)) return lines;
  for (AttendanceCardText* line : {recitationLine_, examLine_}) {
    if (line->isVisibleTo(this)) lines << line->text();
  }
  if (noteLine_->isVisibleTo(this)) lines << noteLine_->text();
  return lines;
}

QString GroupAttendanceStudentCard::avatarText() const { return static_cast<AttendanceCardAvatar*>(avatar_)->text(); }

void GroupAttendanceStudentCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  p.setPen(QPen(scheme.outlineVariant, 1));
  p.setBrush(QuorviSurfaces::card(scheme));
  // The half-pixel inset centres the 1 px outline on the pixel row, so it is not cut off at the
  // edge of the widget.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kAttendanceCardRadius, kAttendanceCardRadius);
}

void GroupAttendanceStudentCard::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  // The card reads its colours while painting, so nothing has to be recomputed here.
  if (event->type() == QEvent::PaletteChange) update();
}

}  // namespace quorvi
