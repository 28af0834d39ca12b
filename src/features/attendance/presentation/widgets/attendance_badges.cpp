/*
 * Supplies the small pieces attendance pages share: tinted pills, a rating star, labels, and the
 * mapping from attendance and payment states to texts and colours. The status functions choose a
 * text and colour, and the pill builders feed these into AttendancePill, which paints itself from
 * a single colour. Labels and page backgrounds get their theme colours through ThemeApplier, while
 * pills and stars look theirs up when painting.
 */
#include "features/attendance/presentation/widgets/attendance_badges.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/text_side.h"
#include "l10n/app_localizations.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace quorvi {

namespace {

// Icon side in pixels. sizeHint and paintEvent both add a gap of 4, so an icon costs 18 pixels of
// width.
constexpr int kAttendancePillIcon = 14;

// Shared by sizeHint and paintEvent so the text is measured in the font it is drawn with; changing
// only one side would clip or misplace the label.
QFont attendancePillFont(const QWidget* w) {
  QFont f = w->font();
  f.setPixelSize(12);
  f.setWeight(QFont::DemiBold);
  return f;
}

}  // namespace

// Wraps a fixed colour in a function that ignores the theme, so such a pill looks the same after a
// theme change.
AttendancePill::AttendancePill(const QString& label, const QColor& color, std::optional<MaterialIcon> icon,
                               QWidget* parent)
    : AttendancePill(label, ColorOf([color](const AppTheme&) { return color; }), icon, parent) {}

// The colour function is kept and called again on each paint, so it must stay callable, and what
// it captures must live as long as the pill.
AttendancePill::AttendancePill(const QString& label, ColorOf color, std::optional<MaterialIcon> icon, QWidget* parent)
    : QWidget(parent), label_(label), color_(std::move(color)), icon_(icon) {
  setAccessibleName(label);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor AttendancePill::color() const { return color_(AppTheme::current()); }

// The 24 covers the 21 pixels paintEvent takes off the width, plus 3 spare. A 50-pixel text with
// an icon gives 50 + 18 + 24 = 92; a 10-pixel text without one gives 34 and is raised to 44.
QSize AttendancePill::sizeHint() const {
  const QFontMetrics fm(attendancePillFont(this));
  const int icon = icon_ ? kAttendancePillIcon + 4 : 0;
  return {std::max(44, fm.horizontalAdvance(label_) + icon + 24), fm.height() + 8};
}

void AttendancePill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset keeps the antialiased edge inside the widget.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor color = this->color();
  QColor fill = color;
  fill.setAlphaF(0.14);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  QRectF content = r.adjusted(10, 0, -10, 0);
  if (icon_) {
    // The icon sits on the start side and the text area shrinks on that same side. In a pill 92
    // wide, content spans 10.5 to 81.5: left to right the icon starts at 10.5 and the text at
    // 28.5; right to left the icon starts at 67.5 and the text ends at 63.5.
    const QRectF iconRect(rtl ? content.right() - kAttendancePillIcon : content.left(),
                          content.center().y() - kAttendancePillIcon / 2.0, kAttendancePillIcon, kAttendancePillIcon);
    MaterialIconPainter::paint(p, iconRect, *icon_, color, layoutDirection());
    content = rtl ? content.adjusted(0, 0, -(kAttendancePillIcon + 4), 0)
                  : content.adjusted(kAttendancePillIcon + 4, 0, 0, 0);
  }
  p.setFont(attendancePillFont(this));
  p.setPen(color);
  p.drawText(content, Qt::AlignCenter, label_);
}

AttendanceRatingStar::AttendanceRatingStar(bool filled, QColor filledColor, int size, QWidget* parent)
    : QAbstractButton(parent), filledColor_(std::move(filledColor)) {
  setFixedSize(size, size);
  setCursor(Qt::PointingHandCursor);
  // Checked reads as filled to assistive tools and tests.
  setCheckable(true);
  // setChecked has no effect on a button that is not checkable, so setCheckable must come first.
  setChecked(filled);
}

// The checked state alone picks the glyph and colour, so a click that toggles the button also
// changes the star. The inset is a tenth of the width: a 30-pixel star draws a 24-pixel glyph.
void AttendanceRatingStar::paintEvent(QPaintEvent*) {
  static constexpr MaterialIcon kRatingStarFilled{0xe838, MaterialIconStyle::rounded};
  static constexpr MaterialIcon kRatingStarOutline{0xe83a, MaterialIconStyle::rounded};
  QPainter p(this);
  QColor color = isChecked() ? filledColor_ : AppTheme::current().scheme.outline;
  if (!isEnabled()) color = AppColorScheme::withOpacity(color, 0.6);
  const qreal inset = width() / 10.0;
  MaterialIconPainter::paint(p, QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                             isChecked() ? kRatingStarFilled : kRatingStarOutline, color, layoutDirection());
}

// Matching is exact and case-sensitive, so "Absent" or an empty text gets the grey style at the
// end.
AttendanceStatusStyle attendanceStatusStyle(const AppLocalizations& l10n, const QString& status) {
  if (status == u"attended") return {QColor::fromRgba(kAttendanceGreen), QuorviGlyph::present, QStringLiteral("حاضر")};
  if (status == u"absent") return {QColor::fromRgba(kAttendanceRed), QuorviGlyph::absent, QStringLiteral("غائب")};
  if (status == u"late") return {QColor::fromRgba(kAttendanceAmber), QuorviGlyph::late, l10n.pick(u"متأخر", u"Late")};
  if (status == u"excused") return {QColor::fromRgba(kAttendanceBlue), QuorviGlyph::excused, QStringLiteral("بعذر")};
  return {QColor::fromRgba(kAttendanceGrey), QuorviGlyph::info, QStringLiteral("غير محدد")};
}

// An empty optional equals none of these strings, so it needs no check of its own and ends at "Not
// recorded".
QString recordedAttendanceLabel(const AppLocalizations& l10n, const std::optional<QString>& status) {
  if (status == u"attended") return l10n.pick(u"حاضر", u"Present");
  if (status == u"absent") return l10n.pick(u"غائب", u"Absent");
  if (status == u"excused") return l10n.pick(u"مُعتذر", u"Excused");
  return l10n.pick(u"لم يسجل", u"Not recorded");
}

AttendancePill* lastSessionAttendancePill(const AppLocalizations& l10n, const std::optional<QString>& status,
                                          QWidget* parent) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QColor color = s.outline;
  MaterialIcon icon{0xe887};  // help
  if (status == u"attended") {
    color = QColor::fromRgba(kAttendanceGreen);
    icon = MaterialIcon{0xe5ca};  // check
  } else if (status == u"absent") {
    color = s.error;
    icon = MaterialIcon{0xe5cd};  // close
  } else if (status == u"excused") {
    // A scheme may leave tertiary unset; an invalid colour would not tint the pill, so secondary
    // stands in.
    color = s.tertiary.isValid() ? s.tertiary : s.secondary;
    icon = MaterialIcon{0xe88e};  // info
  }
  return new AttendancePill(recordedAttendanceLabel(l10n, status), color, icon, parent);
}

QString paymentStatusLabel(const AppLocalizations& l10n, PaymentStatus status) {
  switch (status) {
    case PaymentStatus::paid: return l10n.pick(u"مدفوع", u"Paid");
    case PaymentStatus::partial: return l10n.pick(u"مدفوع جزئيًا", u"Partially paid");
    case PaymentStatus::pending: return l10n.pick(u"مستحق", u"Pending");
    // Beside attendance "late" alone reads as arriving late: say what is late.
    case PaymentStatus::overdue: return l10n.pick(u"متأخر في الدفع", u"Payment overdue");
    case PaymentStatus::noDue: return l10n.pick(u"لا مستحقات", u"No dues");
    case PaymentStatus::exempt: return l10n.pick(u"معفى", u"Exempt");
    case PaymentStatus::credit: return l10n.pick(u"رصيد", u"Credit");
  }
  // With no default above, compilers that check switches can warn when a PaymentStatus value has
  // no label.
  return {};
}

QColor paymentStatusColor(PaymentStatus status) {
  switch (status) {
    case PaymentStatus::paid:
    case PaymentStatus::credit: return QColor::fromRgba(kAttendanceGreen);
    case PaymentStatus::partial:
    case PaymentStatus::pending: return QColor::fromRgba(kAttendanceAmber);
    case PaymentStatus::overdue: return QColor::fromRgba(kAttendanceRed);
    case PaymentStatus::noDue:
    case PaymentStatus::exempt: return QColor::fromRgba(kAttendanceGrey);
  }
  return QColor::fromRgba(kAttendanceGrey);
}

// The pill and caption are children of the returned line and go away with it; placing the line in
// a layout is up to the caller.
QWidget* monthPaymentStatusLine(const AppLocalizations& l10n, PaymentStatus status, QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setObjectName(QStringLiteral("MonthPaymentStatus"));
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  row->addWidget(new AttendancePill(paymentStatusLabel(l10n, status), paymentStatusColor(status), std::nullopt, line));
  row->addWidget(attendanceLabel(l10n.pick(u"هذا الشهر", u"This month"), 12, false,
                                 &AppColorScheme::onSurfaceVariant, line));
  return line;
}

// An invalid colour is the signal to follow the theme's onSurface; a valid one is written to the
// palette once and stays fixed. Alignment comes from the application's direction at creation, not
// from the script of the text.
QLabel* attendanceLabel(const QString& text, int pixelSize, bool bold, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setPixelSize(pixelSize);
  f.setWeight(bold ? QFont::Bold : QFont::Normal);
  label->setFont(f);
  if (color.isValid()) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
  } else {
    ThemeApplier::followColor(label, QPalette::WindowText, [](const AppTheme& t) { return t.scheme.onSurface; });
  }
  // Names in the other script keep to the page's start side.
  const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
  label->setAlignment(startSide(rtl) | Qt::AlignVCenter);
  return label;
}

// Takes a pointer to a scheme member rather than a colour, so the value is looked up in whichever
// theme is passed in. The invalid QColor sends the base overload down its theme-following branch.
QLabel* attendanceLabel(const QString& text, int pixelSize, bool bold, QColor AppColorScheme::*role, QWidget* parent) {
  QLabel* label = attendanceLabel(text, pixelSize, bold, QColor(), parent);
  ThemeApplier::followColor(label, QPalette::WindowText, [role](const AppTheme& t) { return t.scheme.*role; });
  return label;
}

// A plain child widget does not paint its Window colour by default, so without auto-fill the
// followed colour would not show.
void fillAttendancePageBackground(QWidget* page) {
  page->setAutoFillBackground(true);
  ThemeApplier::followColor(page, QPalette::Window, [](const AppTheme& t) { return QColor(t.scaffoldBackground); });
}

// Empties the layout but keeps it, ready to be filled again; layout must not be null. takeAt hands
// over each item and returns null once none are left, which ends the loop.
void clearAttendanceLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // deleteLater waits for the event loop, so a widget may clear the layout it sits in from its
      // own signal; hiding it first stops it showing beside its replacement until then.
      w->hide();
      w->deleteLater();
    }
    // A nested layout is its own item, so it must be emptied before the delete below destroys it;
    // otherwise its widgets would stay behind on the page.
    if (QLayout* inner = item->layout()) clearAttendanceLayout(inner);
    delete item;
  }
}

}  // namespace quorvi
