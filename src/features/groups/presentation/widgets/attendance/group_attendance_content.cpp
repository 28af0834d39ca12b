/*
 * Builds the attendance page of one lesson and keeps it in step with the editor's state. setInputs
 * stores each state, builds the widgets on the first one and then lets refresh push the stored
 * values into header, summary, settings, toolbar and student cards. User actions go to the editor
 * cubit, and the page shows them when the next state arrives. The shared maximum recitation score
 * is the exception: it lives here in groupMax_, is derived from the draft and is written into the
 * entries when the teacher changes it.
 */
#include "features/groups/presentation/widgets/attendance/group_attendance_content.h"

#include "core/input/digit_input_filter.h"
#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/text_side.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"
#include "features/groups/presentation/widgets/attendance/attendance_score_text.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_follow_up.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_student_card.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace quorvi {

namespace {

constexpr int kAttendanceContentMaxWidth = 920;
// The room under the last card: the action bar is laid out under the list,
// not over it, so the list keeps only the page's margin there.
constexpr int kAttendanceContentBottomRoom = 16;

QString attendanceContentPick(const QWidget* w, QStringView arabic, QStringView english) {
  return AppLocalizations::of(w).pick(arabic, english);
}

QString attendanceContentLanguage(const QWidget* w) {
  return AppLocalizations::of(w).isEnglish() ? QStringLiteral("en") : QStringLiteral("ar");
}

// Takes a pointer to one of the text theme's roles and reads it from the current theme at each
// call. A weight of zero or less, such as the default -1, keeps the role's own weight.
QFont attendanceContentFont(AppTextStyle AppTextTheme::*role, int weight = -1) {
  AppTextStyle style = AppTheme::current().textTheme.*role;
  if (weight > 0) style.weight = weight;
  return style.font();
}

// Shared by the paint events of the header, the summary and both settings cards. The half-pixel
// inset keeps the one-pixel outline, which is centred on its path, inside the widget; without it
// the outer half would be clipped.
void paintAttendanceContentCard(QWidget* w) {
  QPainter p(w);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  p.setPen(QPen(scheme.outlineVariant, 1));
  p.setBrush(QuorviSurfaces::card(scheme));
  p.drawRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

// The meaning colours of the summary chips.
QColor attendanceSummaryStatusColor(GroupAttendanceStatus status) {
  // The switch has no default, so a compiler can point out an enumerator added later. Late leaves
  // the switch and takes the colour below, which also gives every path a return value.
  switch (status) {
    case GroupAttendanceStatus::present: return QColor(0xFF1C9A66);
    case GroupAttendanceStatus::absent: return QColor(0xFFD33A3A);
    case GroupAttendanceStatus::excused: return QColor(0xFFE08E0B);
    case GroupAttendanceStatus::late: break;
  }
  return QColor(0xFF7D889D);
}

QuorviGlyph attendanceSummaryGlyph(GroupAttendanceStatus status) {
  switch (status) {
    case GroupAttendanceStatus::present: return QuorviGlyph::present;
    case GroupAttendanceStatus::absent: return QuorviGlyph::absent;
    case GroupAttendanceStatus::excused: return QuorviGlyph::excused;
    case GroupAttendanceStatus::late: break;
  }
  return QuorviGlyph::late;
}

// The order of the chips on screen. Painting and hit testing both pair entry i with chipRect(i)
// and loop to 4, so the array, the loops and the four-column width in chipRect have to change
// together.
constexpr GroupAttendanceStatus kAttendanceSummaryChips[] = {GroupAttendanceStatus::present, GroupAttendanceStatus::late,
                                                   GroupAttendanceStatus::absent, GroupAttendanceStatus::excused};

// The square scan button of the toolbar, faded while it may not be used.
class AttendanceScanButton final : public QAbstractButton {
public:
  explicit AttendanceScanButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("attendance-scan-button"));
    setFixedSize(48, 48);
    setCursor(Qt::PointingHandCursor);
    setToolTip(attendanceContentPick(this, u"مسح بطاقة الطالب", u"Scan student card"));
    setAccessibleName(toolTip());
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1.0 : 0.4);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    p.setPen(QPen(scheme.outlineVariant, 1));
    p.setBrush(QuorviSurfaces::field(scheme));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    QuorviIcon::paintGlyph(p, QRectF(rect()).adjusted(12, 12, -12, -12), QuorviGlyph::qr,
                           QuorviIcon::defaultTone(QuorviGlyph::qr), scheme.brightness);
  }
};

// The tinted box of the notice shown while the lesson may not be written.
class AttendanceNoticeBox final : public QWidget {
public:
  explicit AttendanceNoticeBox(QWidget* parent) : QWidget(parent) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(scheme.primary, 0.08));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
  }
};

/// A number input named for readers by the label beside it.
QLineEdit* attendanceNumberField(const char* key, const QString& name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  if (key) edit->setObjectName(QString::fromLatin1(key));
  edit->setAccessibleName(name);
  edit->setAlignment(Qt::AlignCenter);
  edit->setInputMethodHints(Qt::ImhDigitsOnly);
  // The field is the validator's parent and deletes it along with itself.
  edit->setValidator(new DigitInputFilter(edit));
  edit->setFixedWidth(80);
  return edit;
}

}  // namespace

// ---- GroupAttendanceSessionHeader -------------------------------------------

GroupAttendanceSessionHeader::GroupAttendanceSessionHeader(bool groupLesson, const GroupAttendanceFollowUp* followUp,
                                                           QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("attendance-session-header"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 16, 16, 16);
  row->setSpacing(12);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  title_ = new StyledText(QString(), themetext::font(&AppTextTheme::titleLarge, std::nullopt, 700),
                          themetext::color(&AppColorScheme::onSurface), this);
  texts->addWidget(title_);
  subject_ = new StyledText(QString(), themetext::font(&AppTextTheme::bodyMedium, std::nullopt, 600),
                            themetext::color(&AppColorScheme::primary), this);
  texts->addWidget(subject_);
  calendar_ = new StyledText(QString(), themetext::font(&AppTextTheme::bodyMedium),
                             themetext::color(&AppColorScheme::onSurfaceVariant), this);
  texts->addWidget(calendar_);
  auto* badgeRow = new QHBoxLayout;
  badgeRow->setSpacing(8);
  badge_ = new GroupAttendanceStatusBadge(this);
  badgeRow->addWidget(badge_);
  // A private lesson, or a page without a follow-up helper, gets no send button, so send_ may stay
  // unset.
  if (groupLesson && followUp) {
    send_ = new GroupAttendanceGroupSendButton(*followUp, this);
    badgeRow->addWidget(send_);
  }
  badgeRow->addStretch();
  texts->addLayout(badgeRow);
  row->addLayout(texts, 1);
  row->addWidget(new QuorviIllustration(groupLesson ? QuorviScene::groups : QuorviScene::students, 96, this), 0,
                 Qt::AlignVCenter);
}

// Title, subject and badge are replaced by each state, and a missing or empty subject hides its
// line. The date and time need a session; a state without one leaves the calendar line as it was.
void GroupAttendanceSessionHeader::setInputs(const QString& title, const GroupAttendanceEditorState& state) {
  title_->setText(title);
  subject_->setVisible(state.subjectName.has_value() && !state.subjectName->isEmpty());
  subject_->setText(state.subjectName.value_or(QString()));
  if (state.session) {
    const QString lang = attendanceContentLanguage(this);
    calendar_->setText(AppDateFormatter::weekdayDate(lang, state.session->scheduledAt) + QStringLiteral("  |  ") +
                       AppDateFormatter::time(lang, state.session->scheduledAt));
  }
  badge_->setLifecycle(state.lifecycle);
}

QString GroupAttendanceSessionHeader::titleText() const { return title_->text(); }

void GroupAttendanceSessionHeader::paintEvent(QPaintEvent*) { paintAttendanceContentCard(this); }
QString GroupAttendanceSessionHeader::calendarText() const { return calendar_->text(); }

// ---- GroupAttendanceSummaryView ---------------------------------------------

GroupAttendanceSummaryView::GroupAttendanceSummaryView(std::function<void(std::optional<GroupAttendanceStatus>)> filter,
                                                       QWidget* parent)
    : QWidget(parent), filter_(std::move(filter)) {
  setObjectName(QStringLiteral("attendance-summary"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

void GroupAttendanceSummaryView::setInputs(const GroupAttendanceSummary& summary,
                                           std::optional<GroupAttendanceStatus> statusFilter) {
  // Equal inputs stop here, so a state that changed something else, such as one student's note,
  // costs no repaint. Whatever paintEvent draws from the inputs must take part in this comparison,
  // or its change would not show.
  if (summary == summary_ && statusFilter == statusFilter_) return;
  summary_ = summary;
  statusFilter_ = statusFilter;
  setAccessibleName(headText());
  update();
}

// The height fits the fixed geometry used for painting: the chips start at 76 and are 40 high,
// which with a margin of 16 makes 132. The vertical size policy is fixed, so moving a row means
// changing this height too.
QSize GroupAttendanceSummaryView::sizeHint() const { return {600, 132}; }

void GroupAttendanceSummaryView::tapHead() {
  if (filter_) filter_(std::nullopt);
}

// Tapping the chip that is already the filter clears it; another chip replaces it. With late
// active, late sends no status and absent sends absent. statusFilter_ is not touched here: the
// highlight moves when setInputs brings the editor's answer.
void GroupAttendanceSummaryView::tapChip(GroupAttendanceStatus status) {
  if (filter_) filter_(statusFilter_ == status ? std::nullopt : std::optional<GroupAttendanceStatus>(status));
}

// The accessible name of the whole view, since the painted text is invisible to screen readers.
// Late students count as attending: 12 present and 3 late of 20 give the fraction 15 / 20, the
// same sum that paintEvent uses for its own fraction and bar.
QString GroupAttendanceSummaryView::headText() const {
  const QString lang = attendanceContentLanguage(this);
  // The fraction reads left to right in both languages.
  const QString fraction = AttendanceScoreText::fraction(
      ArabicNumerals::localize(QString::number(summary_.presentCount + summary_.lateCount), lang),
      ArabicNumerals::localize(QString::number(summary_.total), lang), lang == u"ar");
  return attendanceContentPick(this, u"إجمالي الطلاب", u"Total students") + QStringLiteral(" ") +
         ArabicNumerals::localize(QString::number(summary_.total), lang) + QStringLiteral(" ") +
         fraction;
}

QString GroupAttendanceSummaryView::chipText(GroupAttendanceStatus status) const {
  const bool english = AppLocalizations::of(this).isEnglish();
  int count = 0;
  switch (status) {
    case GroupAttendanceStatus::present: count = summary_.presentCount; break;
    case GroupAttendanceStatus::late: count = summary_.lateCount; break;
    case GroupAttendanceStatus::absent: count = summary_.absentCount; break;
    case GroupAttendanceStatus::excused: count = summary_.excusedCount; break;
  }
  return GroupAttendanceCardText::statusLabel(status, english) + QStringLiteral(" ") +
         ArabicNumerals::localize(QString::number(count), attendanceContentLanguage(this));
}

QRectF GroupAttendanceSummaryView::headRect() const { return QRectF(16, 12, width() - 32.0, 28); }

// Splits the width between the 16-pixel margins into four equal chips with three gaps. At a width
// of 600 each chip is (600 - 32 - 24) / 4 = 136 wide, and chip 1 runs from 160 to 296. Right to
// left it is mirrored to start at 600 - 296 = 304, so index 0 is at the right edge. Painting and
// tapping both use this result and so cannot drift apart.
QRectF GroupAttendanceSummaryView::chipRect(int index) const {
  const double gap = 8;
  const double w = (width() - 32.0 - 3 * gap) / 4;
  const double x = 16 + index * (w + gap);
  const QRectF r(x, 76, w, 40);
  return layoutDirection() == Qt::RightToLeft ? QRectF(width() - r.right(), r.top(), r.width(), r.height()) : r;
}

// Draws the card first and then, from top to bottom, the head line with the total on one side and
// the fraction on the other, the progress bar and the chips. The card is painted by a helper with
// its own painter, which has to be finished before this one begins on the same widget.
void GroupAttendanceSummaryView::paintEvent(QPaintEvent*) {
  paintAttendanceContentCard(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const QString lang = attendanceContentLanguage(this);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const QRectF head = headRect();
  p.setPen(scheme.onSurfaceVariant);
  p.setFont(attendanceContentFont(&AppTextTheme::bodyMedium, 600));
  const QString total = attendanceContentPick(this, u"إجمالي الطلاب", u"Total students") + QStringLiteral("  ") +
                        ArabicNumerals::localize(QString::number(summary_.total), lang);
  p.drawText(head, Qt::AlignVCenter | Qt::AlignLeading, total);
  p.setPen(scheme.primary);
  p.setFont(attendanceContentFont(&AppTextTheme::titleMedium, 700));
  const QString fraction = AttendanceScoreText::fraction(
      ArabicNumerals::localize(QString::number(summary_.presentCount + summary_.lateCount), lang),
      ArabicNumerals::localize(QString::number(summary_.total), lang), lang == u"ar");
  // The fraction reads left to right in both languages.
  QTextOption ltr(Qt::AlignVCenter | endSide(rtl));
  // The forced direction keeps the numbers in order but no longer tells on which side the line
  // ends, so the alignment above is chosen from the widget's own direction.
  ltr.setTextDirection(Qt::LeftToRight);
  p.drawText(head, fraction, ltr);

  const QRectF bar(16, 50, width() - 32.0, 8);
  p.setPen(Qt::NoPen);
  p.setBrush(QuorviSurfaces::field(scheme));
  p.drawRoundedRect(bar, 4, 4);
  // The share of present and late students. An empty roster gives 0 rather than a division by
  // zero, and the clamp keeps the fill inside its track. At a width of 600 the track is 568, so 15
  // of 20 fill 426 pixels, measured from the right edge in a right-to-left layout.
  const double value =
      summary_.total > 0 ? std::clamp(double(summary_.presentCount + summary_.lateCount) / summary_.total, 0.0, 1.0) : 0;
  if (value > 0) {
    const double w = bar.width() * value;
    p.setBrush(scheme.primary);
    p.drawRoundedRect(rtl ? QRectF(bar.right() - w, bar.top(), w, bar.height()) : QRectF(bar.left(), bar.top(), w, bar.height()),
                      4, 4);
  }
  for (int i = 0; i < 4; ++i) {
    const GroupAttendanceStatus status = kAttendanceSummaryChips[i];
    const QRectF chip = chipRect(i);
    const QColor color = attendanceSummaryStatusColor(status);
    const bool selected = statusFilter_ == status;
    p.setPen(QPen(selected ? color : scheme.outlineVariant, selected ? 1.5 : 1));
    p.setBrush(AppColorScheme::withOpacity(color, selected ? 0.18 : 0.07));
    p.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const QRectF icon(rtl ? chip.right() - 10 - 18 : chip.left() + 10, chip.center().y() - 9, 18, 18);
    QuorviIcon::paintGlyph(p, icon, attendanceSummaryGlyph(status), QuorviIcon::defaultTone(attendanceSummaryGlyph(status)),
                           scheme.brightness);
    p.setPen(selected ? color : scheme.onSurface);
    p.setFont(attendanceContentFont(&AppTextTheme::labelLarge, selected ? 700 : 600));
    // The text takes what the icon leaves. In a chip from 16 to 152 read left to right, the icon
    // spans 26 to 44 and the text 50 to 144; right to left, the same paddings are counted from the
    // other edge.
    const QRectF text = rtl ? QRectF(chip.left() + 8, chip.top(), icon.left() - 6 - chip.left() - 8, chip.height())
                            : QRectF(icon.right() + 6, chip.top(), chip.right() - 8 - icon.right() - 6, chip.height());
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeading, chipText(status));
  }
}

// The whole strip above y = 64 counts as the head, so a tap on the progress bar clears the filter
// too. Taps in the gaps between chips, or between the strip and the chips, do nothing.
void GroupAttendanceSummaryView::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (QRectF(0, 0, width(), 64).contains(at)) {
    tapHead();
    return;
  }
  for (int i = 0; i < 4; ++i) {
    if (chipRect(i).contains(at)) {
      tapChip(kAttendanceSummaryChips[i]);
      return;
    }
  }
}

// ---- RecitationSettingsCard --------------------------------------------------

RecitationSettingsCard::RecitationSettingsCard(std::function<void(std::optional<int>)> onMaxChanged, QWidget* parent)
    : QWidget(parent), onMaxChanged_(std::move(onMaxChanged)) {
  setObjectName(QStringLiteral("attendance-recitation-settings"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(8);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  titleRow->addWidget(new QuorviIcon(QuorviGlyph::grade, 22, std::nullopt, {}, this));
  titleRow->addWidget(new StyledText(attendanceContentPick(this, u"التسميع", u"Recitation"),
                                     themetext::font(&AppTextTheme::titleSmall, std::nullopt, 700),
                                     themetext::color(&AppColorScheme::onSurface), this),
                      1);
  column->addLayout(titleRow);
  count_ = new StyledText(QString(), themetext::font(&AppTextTheme::bodySmall),
                          themetext::color(&AppColorScheme::onSurfaceVariant), this);
  column->addWidget(count_);
  auto* maxRow = new QHBoxLayout;
  const QString maxName = attendanceContentPick(this, u"الدرجة النهائية", u"Maximum score");
  auto* label = new StyledText(maxName,
                               themetext::font(&AppTextTheme::labelLarge, std::nullopt, 600),
                               themetext::color(&AppColorScheme::onSurface), this);
  label->setMaxLines(2);
  maxRow->addWidget(label, 1);
  max_ = attendanceNumberField("attendance-recitation-max", maxName, this);
  maxRow->addWidget(max_);
  column->addLayout(maxRow);
  column->addStretch();
  // textEdited fires for typing but not for setText, so neither the correction below nor a text
  // set by setInputs runs this handler again. An emptied field reports no value, which the content
  // takes as having no maximum.
  connect(max_, &QLineEdit::textEdited, this, [this](const QString& typed) {
    const QString text = AttendanceScoreText::recitationFilter(typed);
    if (text != typed) max_->setText(text);
    if (onMaxChanged_) onMaxChanged_(AttendanceScoreText::wholeValue(text));
  });
}

// Called at each refresh while the page can be edited. The count is always rewritten, but the
// maximum goes through the focus check of syncAttendanceInputText, so a state that arrives while
// the teacher types does not replace the digits or move the cursor.
void RecitationSettingsCard::setInputs(std::optional<int> groupMax, int recordedCount, int rosterSize) {
  const QString lang = attendanceContentLanguage(this);
  count_->setText(attendanceContentPick(this, u"تم التسميع: ", u"Recitation: ") +
                  AttendanceScoreText::fraction(ArabicNumerals::localize(QString::number(recordedCount), lang),
                                                ArabicNumerals::localize(QString::number(rosterSize), lang),
                                                lang == u"ar"));
  syncAttendanceInputText(*max_, AttendanceScoreText::format(groupMax));
}

QString RecitationSettingsCard::countText() const { return count_->text(); }

void RecitationSettingsCard::paintEvent(QPaintEvent*) { paintAttendanceContentCard(this); }

// ---- SessionExamSettingsCard -------------------------------------------------

SessionExamSettingsCard::SessionExamSettingsCard(GroupAttendanceEditorCubit& editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
  setObjectName(QStringLiteral("attendance-session-exam-settings"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(8);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  titleRow->addWidget(new QuorviIcon(QuorviGlyph::exams, 22, std::nullopt, {}, this));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  titles->addWidget(new StyledText(attendanceContentPick(this, u"امتحان الحصة", u"Session Exam"),
                                   themetext::font(&AppTextTheme::titleSmall, std::nullopt, 700),
                                   themetext::color(&AppColorScheme::onSurface), this));
  titles->addWidget(new StyledText(attendanceContentPick(this, u"اختياري لهذه الحصة", u"Optional for this session"),
                                   themetext::font(&AppTextTheme::bodySmall),
                                   themetext::color(&AppColorScheme::onSurfaceVariant), this));
  titleRow->addLayout(titles, 1);
  toggle_ = new QCheckBox(this);
  toggle_->setObjectName(QStringLiteral("attendance-session-exam-toggle"));
  toggle_->setAccessibleName(attendanceContentPick(this, u"امتحان الحصة", u"Session Exam"));
  titleRow->addWidget(toggle_);
  column->addLayout(titleRow);
  // clicked reports the user's action, whereas toggled would also fire for the setChecked in
  // setExam and send the editor's own state back to it as a new request.
  connect(toggle_, &QCheckBox::clicked, this, [this](bool on) {
    if (on) {
      editor_.enableSessionExam();
    } else {
      editor_.disableSessionExam();
    }
  });
  column->addStretch();
}

// Makes the name and maximum fields when an exam appears and deletes them when it goes. Deleting
// the container deletes both inputs with it, so all three pointers are cleared together; fields_
// doubles as the sign that the inputs exist. An exam switched off and on again gets new fields
// filled from the exam passed then.
void SessionExamSettingsCard::setExam(const std::optional<SessionExam>& exam) {
  toggle_->setChecked(exam.has_value());
  if (!exam) {
    delete fields_;
    fields_ = nullptr;
    name_ = nullptr;
    max_ = nullptr;
    return;
  }
  if (fields_) return;
  // The fields take their text when they appear; later states never
  // rewrite what the teacher types.
  fields_ = new QWidget(this);
  auto* column = new QVBoxLayout(fields_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(new StyledText(attendanceContentPick(this, u"اسم الامتحان", u"Exam name"),
                                   themetext::font(&AppTextTheme::labelMedium, std::nullopt, 600),
                                   themetext::color(&AppColorScheme::onSurfaceVariant), fields_));
  name_ = new QLineEdit(exam->name, fields_);
  name_->setObjectName(QStringLiteral("attendance-session-exam-name"));
  name_->setPlaceholderText(attendanceContentPick(this, u"مثال: اختبار الوحدة الأولى", u"Example: Unit One Test"));
  column->addWidget(name_);
  auto* maxRow = new QHBoxLayout;
  const QString maxName = attendanceContentPick(this, u"الدرجة النهائية", u"Maximum score");
  maxRow->addWidget(new StyledText(maxName, themetext::font(&AppTextTheme::labelMedium, std::nullopt, 600),
                                   themetext::color(&AppColorScheme::onSurfaceVariant), fields_),
                    1);
  max_ = attendanceNumberField("attendance-session-exam-max", maxName, fields_);
  // A maximum of 0 stands for none entered and is shown as an empty field. The handler below does
  // the reverse and sends 0 for an empty or unreadable text.
  max_->setText(exam->maxScore > 0 ? QString::number(exam->maxScore) : QString());
  maxRow->addWidget(max_);
  column->addLayout(maxRow);
  // Position 1 lies between the title row and the stretch that the constructor added; appending
  // would put the fields below the stretch.
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, fields_);
  connect(name_, &QLineEdit::textEdited, this,
          [this](const QString& text) { editor_.updateSessionExam(std::nullopt, text); });
  connect(max_, &QLineEdit::textEdited, this, [this](const QString& typed) {
    const QString text = AttendanceScoreText::recitationFilter(typed);
    if (text != typed) max_->setText(text);
    editor_.updateSessionExam(AttendanceScoreText::wholeValue(text).value_or(0));
  });
}

void SessionExamSettingsCard::paintEvent(QPaintEvent*) { paintAttendanceContentCard(this); }

// ---- GroupAttendanceContent --------------------------------------------------

GroupAttendanceContent::GroupAttendanceContent(GroupAttendanceEditorCubit& editor,
                                               const GroupAttendanceFollowUp* followUp, ScannerOpener openScanner,
                                               QWidget* parent)
    : QWidget(parent), editor_(editor), followUp_(followUp), openScanner_(std::move(openScanner)) {
  setObjectName(QStringLiteral("attendance-content"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A bar that is always there keeps the viewport's width constant, so the cards do not change
  // width when a search makes the list short enough to fit.
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* host = new QWidget;
  host->setAutoFillBackground(false);
  auto* centre = new QHBoxLayout(host);
  centre->setContentsMargins(16, 16, 16, 0);
  auto* columnHost = new QWidget(host);
  columnHost->setMaximumWidth(kAttendanceContentMaxWidth);
  centre->addWidget(columnHost, 1);
  column_ = new QVBoxLayout(columnHost);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(12);
  // The scroll area takes ownership of the host here; until now it had no parent.
  scroll_->setWidget(host);
  scroll_->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll_);
}

// Creates the whole column once, from the first state. The order of the addWidget calls is the
// order on screen. Whether the lesson is a group's is settled here for good: a private lesson gets
// no summary and no toolbar, and those pointers stay null. Cards are made for this state's
// students; later states fill, show or hide them through refresh.
void GroupAttendanceContent::build(const GroupAttendanceEditorState& state) {
  built_ = true;
  // A state that has no session yet counts as a group lesson. With a session, a missing group id
  // and an empty one both mean a private lesson.
  groupLesson_ = !state.session || (state.session->groupId && !state.session->groupId->isEmpty());
  QWidget* columnHost = column_->parentWidget();

  header_ = new GroupAttendanceSessionHeader(groupLesson_, followUp_, columnHost);
  column_->addWidget(header_);

  if (groupLesson_) {
    summary_ = new GroupAttendanceSummaryView(
        [this](std::optional<GroupAttendanceStatus> status) { editor_.filterByStatus(status); }, columnHost);
    column_->addWidget(summary_);
  }

  settings_ = new QWidget(columnHost);
  auto* settingsRow = new QHBoxLayout(settings_);
  settingsRow->setContentsMargins(0, 0, 0, 0);
  settingsRow->setSpacing(12);
  recitation_ = new RecitationSettingsCard([this](std::optional<int> value) { onGroupMaxChanged(value); }, settings_);
  exam_ = new SessionExamSettingsCard(editor_, settings_);
  settingsRow->addWidget(recitation_, 1);
  settingsRow->addWidget(exam_, 1);
  column_->addWidget(settings_);

  if (groupLesson_) {
    toolbar_ = new QWidget(columnHost);
    auto* toolbarColumn = new QVBoxLayout(toolbar_);
    toolbarColumn->setContentsMargins(0, 0, 0, 0);
    toolbarColumn->setSpacing(8);
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(8);
    search_ = new AppSearchField(attendanceContentPick(this, u"ابحث عن طالب", u"Search for a student"),
                                 [this](const QString& text) { editor_.search(text); }, toolbar_);
    search_->setObjectName(QStringLiteral("attendance-search"));
    searchRow->addWidget(search_, 1);
    auto* scan = new AttendanceScanButton(toolbar_);
    connect(scan, &QAbstractButton::clicked, this, &GroupAttendanceContent::scanCard);
    scan_ = scan;
    searchRow->addWidget(scan_);
    toolbarColumn->addLayout(searchRow);
    bulkRow_ = new QWidget(toolbar_);
    auto* bulk = new QHBoxLayout(bulkRow_);
    bulk->setContentsMargins(0, 0, 0, 0);
    bulk->setSpacing(8);
    allPresent_ = new AppButton(attendanceContentPick(this, u"تحديد الكل حاضر", u"Mark all present"), AppButtonVariant::outlined,
                                AppButtonSize::md, bulkRow_);
    allPresent_->setObjectName(QStringLiteral("attendance-mark-all-present"));
    allPresent_->setOnPressed([this] { editor_.setAll(GroupAttendanceStatus::present); });
    allAbsent_ = new AppButton(attendanceContentPick(this, u"تحديد الكل غائب", u"Mark all absent"), AppButtonVariant::outlined,
                               AppButtonSize::md, bulkRow_);
    allAbsent_->setObjectName(QStringLiteral("attendance-mark-all-absent"));
    allAbsent_->setOnPressed([this] { editor_.setAll(GroupAttendanceStatus::absent); });
    allPresent_->setFullWidth(true);
    allAbsent_->setFullWidth(true);
    bulk->addWidget(allPresent_, 1);
    bulk->addWidget(allAbsent_, 1);
    toolbarColumn->addWidget(bulkRow_);
    column_->addWidget(toolbar_);
  }

  auto* notice = new AttendanceNoticeBox(columnHost);
  notice->setObjectName(QStringLiteral("attendance-notice"));
  auto* noticeRow = new QHBoxLayout(notice);
  noticeRow->setContentsMargins(14, 12, 14, 12);
  noticeRow->setSpacing(10);
  noticeRow->addWidget(new QuorviIcon(QuorviGlyph::info, 20, std::nullopt, {}, notice), 0, Qt::AlignTop);
  noticeText_ = new StyledText(attendanceContentPick(this, u"يمكن تسجيل الحضور وبيانات الحصة بمجرد بدء موعدها.",
                                           u"Attendance and session data are available once the session starts."),
                               themetext::font(&AppTextTheme::bodyMedium),
                               themetext::color(&AppColorScheme::onSurface), notice);
  noticeText_->setMaxLines(0);
  noticeRow->addWidget(noticeText_, 1);
  notice_ = notice;
  column_->addWidget(notice_);

  auto* cardsHost = new QWidget(columnHost);
  cardsColumn_ = new QVBoxLayout(cardsHost);
  cardsColumn_->setContentsMargins(0, 0, 0, 0);
  cardsColumn_->setSpacing(10);
  const bool privateLesson = !groupLesson_;
  for (const Student& student : state.students) {
    // The callback captures the id and looks the card up when it runs, because the card does not
    // exist yet while its own constructor arguments are being made.
    const QString studentId = student.id;
    auto* card = new GroupAttendanceStudentCard(
        student,
        [this, studentId](const GroupAttendanceEntry& entry) {
          if (editor_.updateEntry(entry)) return;
          // Not taken: the card shows what the editor holds and says so.
          GroupAttendanceStudentCard* refused = cardOf(studentId);
          const GroupAttendanceEntry* held = findAttendanceEntry(editor_.state().draft, studentId);
          if (refused) refused->refuseChange(held ? std::optional(*held) : std::nullopt);
        },
        privateLesson, followUp_, cardsHost);
    cardsColumn_->addWidget(card);
    // The vector keeps the roster's order for walking through the cards, the map finds one by
    // student id. Neither owns them: the cards belong to their parent widget.
    cards_.push_back(card);
    cardsById_[student.id] = card;
  }
  column_->addWidget(cardsHost);
  emptyNoMatch_ = new AppEmptyState(EmptyIllustrationType::search,
                                    attendanceContentPick(this, u"لا يوجد طلاب مطابقون للبحث.", u"No students match your search."),
                                    columnHost);
  emptyRoster_ = new AppEmptyState(EmptyIllustrationType::students,
                                   attendanceContentPick(this, u"لا يوجد طلاب في سجل هذه الحصة.",
                                               u"No students are enrolled in this session\u2019s roster."),
                                   columnHost);
  column_->addWidget(emptyNoMatch_);
  column_->addWidget(emptyRoster_);
  column_->addSpacing(kAttendanceContentBottomRoom);
  column_->addStretch(1);
}

// The entry point for every new state. The order matters: the session comparison needs state_ to
// hold the previous state, and build and refresh need the new one. Later callbacks, such as a
// change of the maximum, also read the state stored here.
void GroupAttendanceContent::setInputs(const QString& title, const GroupAttendanceEditorState& state, bool canWrite) {
  const bool draftLifecycle = state.lifecycle == AttendanceEditorLifecycle::newDraft ||
                              state.lifecycle == AttendanceEditorLifecycle::editing ||
                              state.lifecycle == AttendanceEditorLifecycle::error;
  if (built_) {
    // Derivation waits for a state with a draft that can be changed, and maxDerived_ then stops
    // it, so a later state does not overwrite a maximum that the teacher has set.
    if (!maxDerived_ && draftLifecycle && !state.draft.empty()) deriveMaxFromEntries(state);
    const std::optional<QString> before = state_.session ? std::optional(state_.session->id) : std::nullopt;
    const std::optional<QString> after = state.session ? std::optional(state.session->id) : std::nullopt;
    // The maximum belongs to one session. Clearing the flag along with it lets a later state
    // derive a new one.
    if (before != after) {
      groupMax_.reset();
      maxDerived_ = false;
    }
  }
  title_ = title;
  state_ = state;
  canWrite_ = canWrite;
  if (!built_) build(state);
  refresh();
}

// Recovers the shared maximum from the entries, which each store their own: the most frequent
// value wins. Entries with 10, 20, 20, 10 and one without a maximum give the pairs (10, 2) and
// (20, 2), and the tie goes to 10, the first one met. The flag is set before looking, so a draft
// without any maximum is not searched again at each state.
void GroupAttendanceContent::deriveMaxFromEntries(const GroupAttendanceEditorState& state) {
  maxDerived_ = true;
  std::vector<std::pair<int, int>> counts;  // value, count, in first-seen order
  for (const auto& item : state.draft) {
    const std::optional<int>& max = item.second.recitationMaxScore;
    if (!max) continue;
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == *max; });
    if (it == counts.end()) {
      counts.emplace_back(*max, 1);
    } else {
      ++it->second;
    }
  }
  // Without any stored maximum groupMax_ stays as it is; max_element on an empty range would
  // return the end, which must not be dereferenced.
  if (counts.empty()) return;
  // The first value met wins a tie: max_element keeps the first largest.
  groupMax_ = std::max_element(counts.begin(), counts.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; })
                  ->first;
}

// Takes a maximum typed in the settings card. An empty field or 0 is stored as it is and leaves
// the entries alone. A positive value is first checked against every recorded score, so that
// either all entries with a score are sent the new maximum or none is: with a score of 8 on
// record, 5 is refused with a message and 10 goes through.
void GroupAttendanceContent::onGroupMaxChanged(std::optional<int> value) {
  if (!value || *value < 1) {
    groupMax_ = value;
    refresh();
    return;
  }
  for (const auto& item : state_.draft) {
    const std::optional<int>& score = item.second.recitationScore;
    if (!score || *score <= *value) continue;
    const QString v = QString::number(*value);
    const QString s = QString::number(*score);
    AppSnackBar::showError(this, AppLocalizations::of(this).isEnglish()
                                     ? QStringLiteral("Cannot set the max to ") + v + QStringLiteral(": a score of ") +
                                           s + QStringLiteral(" is already recorded.")
                                     : QStringLiteral(u"لا يمكن تعيين الدرجة النهائية إلى ") + v +
                                           QStringLiteral(u": توجد درجة مسجلة بالفعل بقيمة ") + s +
                                           QStringLiteral("."));
    return;
  }
  // Set before the entries are written, so that the cards already have the new maximum when the
  // updates start to arrive.
  groupMax_ = value;
  refresh();
  // A copy, because updateEntry can bring a new state back into setInputs, which replaces state_
  // and would invalidate a loop running over its draft.
  const GroupAttendanceEntries draft = state_.draft;
  for (const auto& item : draft) {
    // Students without a score are not written to; their cards receive the new maximum as
    // groupRecitationMaxScore in refresh.
    if (!item.second.recitationScore) continue;
    editor_.updateEntry(item.second.copyWith({.recitationMaxScore = *value}));
  }
}

void GroupAttendanceContent::scanCard() {
  if (!openScanner_) return;
  // The scanner answers at a time of its own choosing, perhaps after this page is gone, so the
  // callback holds a guarded pointer instead of a plain this.
  QPointer<GroupAttendanceContent> self(this);
  openScanner_([self](std::optional<QString> code) {
    // A cancelled scan and a blank code end silently. Trimming serves only this test; the editor
    // receives the code as scanned.
    if (!self || !code || code->trimmed().isEmpty()) return;
    const GroupAttendanceScanResult result = self->editor_.scanStudent(*code);
    // Checked a second time because whatever the editor call sets off could have closed the page,
    // and the messages below need it as their context.
    if (!self) return;
    const bool english = AppLocalizations::of(self).isEnglish();
    const QString name = result.student ? result.student->name : QString();
    switch (result.outcome) {
      case GroupAttendanceScanOutcome::markedAttended:
        AppSnackBar::showSuccess(self, english ? name + QStringLiteral(" marked attended")
                                               : QStringLiteral(u"تم تسجيل حضور ") + name);
        break;
      case GroupAttendanceScanOutcome::alreadyAttended:
        AppSnackBar::showInfo(self, english ? name + QStringLiteral(" is already marked attended")
                                            : QStringLiteral(u"تم تسجيل حضور ") + name + QStringLiteral(u" بالفعل"));
        break;
      case GroupAttendanceScanOutcome::notInRoster:
        AppSnackBar::showInfo(self, english ? QStringLiteral("This student is not in this session.")
                                            : QStringLiteral(u"الطالب غير موجود في هذه الحصة."));
        break;
      case GroupAttendanceScanOutcome::notEditable:
        AppSnackBar::showInfo(self, english ? QStringLiteral("Press Edit to change attendance.")
                                            : QStringLiteral(u"اضغط تعديل لتغيير الحضور."));
        break;
    }
  });
}

// Brings every widget in line with state_, canWrite_ and groupMax_; it takes no arguments, so it
// can also run when only the maximum changed. It needs the widgets from build. Editing requires
// both the permission to write and a draft lifecycle, and error counts as one so that a failed
// save can be corrected.
void GroupAttendanceContent::refresh() {
  const GroupAttendanceEditorState& state = state_;
  const bool editable = canWrite_ && (state.lifecycle == AttendanceEditorLifecycle::newDraft ||
                                      state.lifecycle == AttendanceEditorLifecycle::editing ||
                                      state.lifecycle == AttendanceEditorLifecycle::error);
  header_->setInputs(title_, state);
  if (summary_) summary_->setInputs(state.summary(), state.statusFilter);
  settings_->setVisible(editable);
  // The settings are hidden while nothing can be edited, so they are filled only when shown; the
  // first refresh that allows editing brings them up to date.
  if (editable) {
    recitation_->setInputs(groupMax_, state.recitationRecordedCount(), static_cast<int>(state.students.size()));
    exam_->setExam(state.sessionExam);
  }
  if (toolbar_) {
    scan_->setEnabled(editable);
    bulkRow_->setVisible(editable);
  }
  notice_->setVisible(!canWrite_);

  const std::vector<Student> visible = state.visibleStudents();
  std::set<QString> visibleIds;
  for (const Student& s : visible) visibleIds.insert(s.id);
  // One set of inputs serves all cards: the fields set here are the same for everyone, and the
  // loop below replaces just the entry. A value that differs per student therefore has to be set
  // inside the loop, or it would carry over to the next card.
  GroupAttendanceCardInputs inputs;
  inputs.editable = editable;
  inputs.groupRecitationMaxScore = groupMax_;
  inputs.sessionExam = state.sessionExam;
  inputs.allowLate = groupLesson_;
  // Cards that appear, disappear or change layout each relayout the whole
  // list while it is shown; with many of them at once (a search, a save)
  // the list is taken off screen meanwhile and laid out once.
  QWidget* cardsHost = cardsColumn_->parentWidget();
  bool bulk = editable != cardsEditable_;
  for (GroupAttendanceStudentCard* card : cards_) {
    if (bulk) break;
    // isVisibleTo asks whether the card would show if its host did. isVisible would be false for
    // every card while the page itself is off screen and would report a change where there is
    // none.
    bulk = card->isVisibleTo(cardsHost) != (visibleIds.count(card->student().id) > 0);
  }
  // Remembered before hiding, so that the host is shown again only if it was on screen; a page
  // that is currently hidden skips both steps.
  const bool hostShown = cardsHost->isVisible();
  if (bulk && hostShown) cardsHost->hide();
  cardsEditable_ = editable;
  for (GroupAttendanceStudentCard* card : cards_) {
    const bool show = visibleIds.count(card->student().id) > 0;
    if (show) {
      // A hidden card is not updated; it gets the current entry in the refresh that shows it
      // again, before it becomes visible. A shown card without an entry in the draft keeps what it
      // last displayed.
      if (const GroupAttendanceEntry* entry = findAttendanceEntry(state.draft, card->student().id)) {
        inputs.entry = *entry;
        card->setInputs(inputs);
      }
    }
    card->setVisible(show);
  }
  if (bulk && hostShown) cardsHost->show();
  // The two empty states exclude each other: a roster of 20 with no match shows the search
  // message, an empty roster the other one.
  emptyNoMatch_->setVisible(visible.empty() && !state.students.empty());
  emptyRoster_->setVisible(state.students.empty());
}

// Null for an id without a card, so callers have to check.
GroupAttendanceStudentCard* GroupAttendanceContent::cardOf(const QString& studentId) const {
  const auto it = cardsById_.find(studentId);
  return it == cardsById_.end() ? nullptr : it->second;
}

// The shown cards in roster order. Visibility is judged relative to this widget, so the answer is
// the same while the page itself is not on screen.
std::vector<GroupAttendanceStudentCard*> GroupAttendanceContent::visibleCards() const {
  std::vector<GroupAttendanceStudentCard*> shown;
  for (GroupAttendanceStudentCard* card : cards_) {
    if (card->isVisibleTo(this)) shown.push_back(card);
  }
  return shown;
}

QString GroupAttendanceContent::noticeText() const {
  // notice_ is null until the first setInputs, and the text is then reported as empty, as it is
  // when the notice is hidden.
  return notice_ && notice_->isVisibleTo(this) ? noticeText_->text() : QString();
}

QString GroupAttendanceContent::emptyText() const {
  // Repeats the texts given to the two widgets in build, so a changed wording has to be changed in
  // both places.
  if (emptyNoMatch_ && emptyNoMatch_->isVisibleTo(this)) return attendanceContentPick(this, u"لا يوجد طلاب مطابقون للبحث.", u"No students match your search.");
  if (emptyRoster_ && emptyRoster_->isVisibleTo(this))
    return attendanceContentPick(this, u"لا يوجد طلاب في سجل هذه الحصة.", u"No students are enrolled in this session\u2019s roster.");
  return {};
}

}  // namespace quorvi
