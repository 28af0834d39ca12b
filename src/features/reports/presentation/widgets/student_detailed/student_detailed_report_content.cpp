/*
 * Lays out one student's detailed report as a scrolling page: session and attendance cards first,
 * then rows for payments, exam results and sessions. The constructor does all the work in one pass
 * over the loaded state, adding to a single column from top to bottom, so the order of the code is
 * the order on screen. The three row sections share listRow, which joins an icon, two lines of
 * text and an optional end widget; statusChip picks the wording and colour for a session's status.
 */
#include "features/reports/presentation/widgets/student_detailed/student_detailed_report_content.h"

#include "core/widgets/icons/huge_icon.h"
#include "features/reports/presentation/widgets/common/kpi_card.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/student_general/student_report_components.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

using namespace Qt::StringLiterals;

namespace student_detailed_content_detail {

// Fixed colours, not taken from the theme's scheme, so they are the same in light and dark. Chip
// puts white text on them, which a new status colour has to allow for.
const QColor kBlue{0x3B, 0x82, 0xF0};
const QColor kTeal{0x00, 0x96, 0x88};
const QColor kGreen{0x1C, 0x9A, 0x66};
const QColor kRed{0xD3, 0x3A, 0x3A};
const QColor kAmber{0xE0, 0x8E, 0x0B};
const QColor kGrey{0x7D, 0x88, 0x9D};

// The calendar day in local time: a payment at 22:30 UTC shows the next day on a device at UTC+3.
QString day(const QDateTime& at) { return at.toLocalTime().date().toString(u"yyyy-MM-dd"_s); }

// Shown in its decimal form: 8.0, 7.5.
QString decimal(double v) {
  // Rounded to two places, then trailing zeros go until one digit is left after the point: 7.50
  // becomes 7.5, 8.00 becomes 8.0, and 7.25 stays.
  QString s = QString::number(v, 'f', 2);
  while (s.endsWith(u'0') && !s.endsWith(u".0")) s.chop(1);
  return s;
}

// A coloured chip with white text.
class Chip final : public QWidget {
public:
  Chip(const QString& label, QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    setObjectName(u"statusChip"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 3, 10, 3);
    auto* t = report_ui::text(label, 12, 600, [] { return QColor(Qt::white); }, 1, this);
    t->setObjectName(u"chipLabel"_s);
    row->addWidget(t);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour_);
    // A radius of half the height makes the ends full half circles at whatever height the label
    // needs.
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
  }

private:
  QColor colour_;
};

// An icon, a title over a subtitle, and something at the end.
QWidget* listRow(const HugeIcon& icon, QColor iconColour, const QString& title, const QString& subtitle,
                 QWidget* trailing, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(u"detailedRow"_s);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(4, 6, 4, 6);
  h->setSpacing(12);
  h->addWidget(new StudentReportGlyph(icon, iconColour, 24, row));
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  auto* t = report_ui::text(title, 14, 600, themetext::color(&AppColorScheme::onSurface), 1, row);
  t->setObjectName(u"rowTitle"_s);
  texts->addWidget(t);
  auto* s = report_ui::text(subtitle, 12, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 1, row);
  s->setObjectName(u"rowSubtitle"_s);
  texts->addWidget(s);
  // The texts take all the spare width, which pushes `trailing` to the end of the row.
  h->addLayout(texts, 1);
  // `trailing` may be null. Otherwise the row becomes its parent and deletes it, so callers can
  // create it without a parent.
  if (trailing) {
    trailing->setParent(row);
    h->addWidget(trailing);
  }
  return row;
}

}  // namespace student_detailed_content_detail

// The match is exact, including case. A status not listed here is shown as it stands on grey, so
// an unknown value stays visible instead of being dropped.
StudentDetailedReportContent::StatusChip StudentDetailedReportContent::statusChip(const QString& status, bool en) {
  using namespace student_detailed_content_detail;
  if (status == u"attended") return {en ? u"Attended"_s : u"تم الحضور"_s, kGreen};
  if (status == u"absent") return {en ? u"Absent"_s : u"غائب"_s, kRed};
  if (status == u"excused") return {en ? u"Excused"_s : u"مُعتذر"_s, kAmber};
  // Late is a recorded attendance, named like the others (the PDF says it too).
  if (status == u"late") return {en ? u"Late"_s : u"متأخر"_s, kAmber};
  return {status, kGrey};
}

StudentDetailedReportContent::StudentDetailedReportContent(const StudentDetailedReportLoaded& state, QWidget* parent)
    : QScrollArea(parent) {
  using namespace student_detailed_content_detail;
  setObjectName(u"studentDetailedReportContent"_s);
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  // Read once: the texts chosen by it are fixed when the page is built.
  const bool en = report_ui::isEnglish(this);
  auto* body = new QWidget();
  body->setAutoFillBackground(false);
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(16, 16, 16, 16);
  c->setSpacing(8);
  // These helpers capture the constructor's locals by reference, so they must not be stored or
  // connected to signals that fire later.
  auto heading = [&](const QString& text) {
    auto* h = report_ui::text(text, 18, 700, themetext::color(&AppColorScheme::onSurface), 1, body);
    h->setObjectName(u"detailedHeading"_s);
    c->addWidget(h);
  };
  // Equal stretch gives both cards the same share of the width.
  auto pair = [&](QWidget* a, QWidget* b) {
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    row->addWidget(a, 1);
    row->addWidget(b, 1);
    c->addLayout(row);
  };
  auto gap = [&] { c->addSpacing(24); };

  heading(u"الحصص"_s);
  // Dividing by 60.0 keeps the fraction: 90 minutes read 1.5, where whole-number division would
  // give 1.
  pair(new KpiCard(u"إجمالي الحصص"_s, QString::number(state.sessionsReport.totalSessions), kBlue, HugeIcons::calendar03,
                   std::nullopt, body),
       new KpiCard(u"الساعات المكتملة"_s, QString::number(state.sessionsReport.completedMinutes / 60.0, 'f', 1), kTeal,
                   HugeIcons::timer02, std::nullopt, body));
  gap();
  heading(u"سجل الحضور"_s);
  // Both rates are percentages. The text prints them as they are and the card's last figure takes
  // a fraction, so a rate of 85 is passed as "85.0%" and 0.85.
  const double attended = state.attendanceReport.attendanceRate;
  const double absent = state.attendanceReport.absenceRate;
  pair(new KpiCard(u"نسبة الحضور"_s, QString::number(attended, 'f', 1) + u"%"_s, kGreen, HugeIcons::userCheck01,
                   attended / 100.0, body),
       new KpiCard(u"نسبة الغياب"_s, QString::number(absent, 'f', 1) + u"%"_s, kRed, HugeIcons::userRemove01,
                   absent / 100.0, body));
  // An empty list leaves out its whole section, heading and gap included. The exam and session
  // sections below follow the same rule.
  if (!state.periodPayments.empty()) {
    gap();
    heading(en ? u"Financial Record"_s : u"السجل المالي"_s);
    for (const Payment& p : state.periodPayments) {
      // Stays null without notes, and listRow then adds nothing at the end of the row.
      QWidget* notes = nullptr;
      if (p.notes && !p.notes->isEmpty())
        notes = report_ui::text(*p.notes, 12, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 1);
      c->addWidget(listRow(HugeIcons::money01, kGreen, QString::number(p.amount) + u' ' + p.currency,
                           day(p.paidAt) + u" - "_s + p.method.value_or(QString()), notes, body));
    }
  }
  if (!state.examResults.empty()) {
    gap();
    heading(en ? u"Exam Results"_s : u"نتائج الامتحانات"_s);
    for (const StudentExamResult& r : state.examResults) {
      // An exam without a score shows "-", which keeps it apart from a real score of zero, shown
      // as 0.0.
      const QString score = r.score.score ? decimal(*r.score.score) : u"-"_s;
      auto* t = report_ui::text(score + u" / "_s + QString::number(r.exam.maxScore), 14, 700,
                                themetext::color(&AppColorScheme::onSurface), 1);
      t->setObjectName(u"examScore"_s);
      // In a right-to-left layout the two numbers around the slash could otherwise swap places,
      // and 7.5 / 10 would read as 10 / 7.5.
      t->setForceLeftToRight(true);
      c->addWidget(listRow(HugeIcons::mortarboard01, kTeal, r.exam.name, day(r.exam.date), t, body));
    }
  }
  if (!state.periodSessions.empty()) {
    gap();
    heading(en ? u"Attendance Details"_s : u"تفاصيل الحضور"_s);
    for (const SessionData& s : state.periodSessions) {
      // One lookup serves both the row's icon and its chip, so their colours agree.
      const StatusChip chip = statusChip(s.status, en);
      // The session's own notes serve as the title; the general wording is used only when they are
      // missing or empty.
      const QString title = s.notes && !s.notes->isEmpty() ? *s.notes : (en ? u"Study session"_s : u"حصة دراسية"_s);
      c->addWidget(listRow(HugeIcons::calendar03, chip.colour, title, day(s.scheduledAt),
                           new Chip(chip.label, chip.colour, nullptr), body));
    }
  }
  // Takes up the spare height, so a short report stays at the top instead of spreading its rows
  // over the viewport.
  c->addStretch(1);
  // The scroll area owns `body` from here on; it had no parent until now.
  setWidget(body);
}

}  // namespace quorvi
