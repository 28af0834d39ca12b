/*
 * Paints the save button by itself and blocks it while work is going on. Two independent flags
 * make it busy, one set by the screen and one by the state of the students list, and it is free
 * again only when both are off. Each change of a flag goes through refresh(), which sets the
 * enabled state, the accessible name and the spin timer together. The timer only advances an angle
 * and asks for a repaint; paintEvent() then draws either the ring or the icon with its label.
 */
#include "features/students/presentation/widgets/form/add_student_save_button.h"

#include "core/theme/app_theme.h"
#include "core/widgets/icons/material_icon.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/widgets/form/add_student_form_texts.h"
#include "l10n/app_localizations.h"

#include <QPainter>
#include <QTimerEvent>

namespace quorvi {

namespace sftexts = add_student_form_texts;

AddStudentSaveButton::AddStudentSaveButton(bool isEditing, bool busy, StudentsCubit* students, QWidget* parent)
    : QAbstractButton(parent), editing_(isEditing), busy_(busy) {
  setObjectName(QStringLiteral("AddStudentSaveButton"));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (students != nullptr) {
    // Set directly and not through setStudentsLoading(), because the refresh() at the end of the
    // constructor applies it.
    studentsLoading_ = std::holds_alternative<StudentsLoading>(students->state());
    subscription_ = students->listen(
        [this](const StudentsState& state) { setStudentsLoading(std::holds_alternative<StudentsLoading>(state)); });
  }
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Disabling already stops clicks; this check keeps the signal back even if other code enables
    // the button during a save.
    if (!isBusy()) Q_EMIT saveRequested();
  });
  refresh();
}

void AddStudentSaveButton::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  refresh();
}

void AddStudentSaveButton::setStudentsLoading(bool loading) {
  if (loading == studentsLoading_) return;
  studentsLoading_ = loading;
  refresh();
}

QString AddStudentSaveButton::label() const {
  return AppLocalizations::current().text(editing_ ? sftexts::saveChanges : sftexts::addStudent);
}

void AddStudentSaveButton::refresh() {
  setEnabled(!isBusy());
  setAccessibleName(label());
  // The test for 0 keeps one timer when both flags turn on in turn. A second startTimer() would
  // overwrite the first id, and that timer could no longer be stopped.
  if (isBusy() && spinTimer_ == 0) spinTimer_ = startTimer(16);
  if (!isBusy() && spinTimer_ != 0) {
    killTimer(spinTimer_);
    spinTimer_ = 0;
  }
  update();
}

QSize AddStudentSaveButton::sizeHint() const { return {320, kHeight}; }
QSize AddStudentSaveButton::minimumSizeHint() const { return {120, kHeight}; }

void AddStudentSaveButton::timerEvent(QTimerEvent* event) {
  // The base class runs timers of its own, for example for auto-repeat, so other ids are passed
  // on.
  if (event->timerId() != spinTimer_) return QAbstractButton::timerEvent(event);
  // 8 degrees every 16 ms make a full turn in 45 ticks, about 0.72 seconds; 352 is followed by 0.
  spinAngle_ = (spinAngle_ + 8) % 360;
  update();
}

void AddStudentSaveButton::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor fill = isBusy() ? AppColorScheme::withOpacity(theme.scheme.primary, 0.6) : theme.scheme.primary;
  p.setPen(Qt::NoPen);
  p.setBrush(isDown() ? fill.darker(110) : fill);
  const QRectF box = QRectF(rect());
  p.drawRoundedRect(box, 14, 14);
  if (isBusy()) {
    // A small white ring in place of the label.
    const QRectF ring(box.center().x() - 11, box.center().y() - 11, 22, 22);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise. The minus sign makes the
    // ring turn clockwise, and 270 * 16 draws three quarters of a circle.
    p.drawArc(ring, -spinAngle_ * 16, 270 * 16);
    return;
  }
  const QFont font = theme.textTheme.labelLarge.withSize(16).withWeight(QFont::Bold).font();
  const QString text = label();
  const int textWidth = QFontMetrics(font).horizontalAdvance(text);
  constexpr int kIcon = 22;
  constexpr int kGap = 8;
  const int total = kIcon + kGap + textWidth;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // Centres icon, gap and text as one block. In a box 320 wide with a text of 100, the total is
  // 130 and start is 95: left to right the icon is at 95 and the text at 125, right to left the
  // text is at 95 and the icon at 203.
  const qreal start = box.center().x() - total / 2.0;
  // The icon leads the label in reading order.
  const QRectF iconRect(rtl ? start + textWidth + kGap : start, box.center().y() - kIcon / 2.0, kIcon, kIcon);
  const QRectF textRect(rtl ? start : start + kIcon + kGap, box.top(), textWidth, box.height());
  MaterialIconPainter::paint(p, iconRect, MaterialIcons::checkCircleRounded, theme.scheme.onPrimary,
                             layoutDirection());
  p.setFont(font);
  p.setPen(theme.scheme.onPrimary);
  p.drawText(textRect, Qt::AlignCenter, text);
}

}  // namespace quorvi
