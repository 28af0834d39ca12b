/*
 * Draws a finance overview inside a card: a title row with a link and badges, four figures in a
 * grid, a painted bar and one line of text. All content is built once in the constructor from the
 * figures it is given, so new figures need a new card. Without data a single message replaces the
 * figures, and grid_ and cells_ stay empty. Afterwards only the grid changes: the constructor and
 * each resize call arrangeFigures, which moves the same four cells between one row and two rows of
 * two as the width allows.
 */
#include "features/reports/presentation/widgets/student_general/student_financial_summary_card.h"

#include "core/theme/screen_scaling.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/finance/presentation/widgets/common/payment_status_badge.h"
#include "features/reports/presentation/widgets/common/report_format_utils.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/student_general/student_report_components.h"
#include "l10n/app_localizations.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace student_financial_summary_card_detail {

const QColor kPaidGreen(0x1C, 0x9A, 0x66);
const QColor kDueAmber(0xE0, 0x8E, 0x0B);

// The paid share as a rounded bar over the highest surface colour.
class PaidBar final : public QWidget {
public:
  // The fill is a share from 0 to 1 and is not clamped here, so the caller passes barFill's
  // result. The height of 8 is twice the corner radius used in painting, which makes the ends half
  // circles.
  PaidBar(double fill, QWidget* parent) : QWidget(parent), fill_(fill) {
    setFixedHeight(8);
    setObjectName(QStringLiteral("paidBar"));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(report_ui::scheme().surfaceContainerHighest);
    p.drawRoundedRect(rect(), 4, 4);
    if (fill_ <= 0) return;
    // QRect::right() is one less than the true edge, so the right-to-left branch adds 1: with a
    // width of 200 and a fill of 0.25, the filled part is 50 wide and spans 150 to 200.
    QRectF filled(rect());
    filled.setWidth(filled.width() * fill_);
    // The bar grows from the reading start.
    if (layoutDirection() == Qt::RightToLeft) filled.moveRight(rect().right() + 1);
    p.setBrush(kPaidGreen);
    p.drawRoundedRect(filled, 4, 4);
  }

private:
  double fill_;
};

// Builds one cell: a label above a value, followed by the currency when there is one. The cell is
// a child of parent but in no layout yet; arrangeFigures places it.
QWidget* figureCell(const QString& label, const QString& value, const QString& currency, StyledText::ColorFn colour,
                    double size, QWidget* parent) {
  auto* cell = new QWidget(parent);
  cell->setObjectName(QStringLiteral("figureCell"));
  auto* column = new QVBoxLayout(cell);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* l = report_ui::text(label, 11, 500, themetext::color(&AppColorScheme::onSurfaceVariant), 1, cell);
  l->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(l);
  auto* row = new QHBoxLayout();
  row->setSpacing(3);
  // Equal stretches on both sides keep value and currency centred as a pair, and the baseline
  // alignment lines up their different text sizes.
  row->addStretch(1);
  auto* v = report_ui::text(value, size, 800, colour, 1, cell);
  v->setObjectName(QStringLiteral("figureValue"));
  row->addWidget(v, 0, Qt::AlignBaseline);
  if (!currency.isEmpty()) {
    // Derives the faded colour on each call instead of storing a QColor, so it follows whatever
    // colour returns at that moment. An opaque colour comes out at alpha 0.8.
    auto* c = report_ui::text(currency, 10, 500, [colour] {
      QColor faded = colour();
      faded.setAlphaF(faded.alphaF() * 0.8f);
      return faded;
    }, 1, cell);
    c->setObjectName(QStringLiteral("figureCurrency"));
    row->addWidget(c, 0, Qt::AlignBaseline);
  }
  row->addStretch(1);
  column->addLayout(row);
  return cell;
}

}  // namespace student_financial_summary_card_detail

// Divides as double, since integer division would drop the fraction: 150 of 200 gives 75. An
// overpayment such as 250 of 200 stays at 100, and a negative total paid gives 0.
double StudentFinancialSummaryCard::paidPercent(qint64 totalPaid, qint64 totalDue) {
  if (totalDue <= 0) return 0;
  return std::clamp(double(totalPaid) / double(totalDue) * 100.0, 0.0, 100.0);
}

// Uses the same guard and limits as paidPercent, so the bar and the percentage agree: 150 of 200
// gives 0.75 here and 75 there.
double StudentFinancialSummaryCard::barFill(qint64 totalPaid, qint64 totalDue) {
  if (totalDue <= 0) return 0;
  return std::clamp(double(totalPaid) / double(totalDue), 0.0, 1.0);
}

StudentFinancialSummaryCard::StudentFinancialSummaryCard(Figures figures, std::function<void()> onViewAll,
                                                         QWidget* parent)
    : QWidget(parent), figures_(std::move(figures)) {
  using namespace student_financial_summary_card_detail;
  const AppLocalizations& l = AppLocalizations::of(parent ? parent : this);
  const QString lang = l.isEnglish() ? QStringLiteral("en") : QStringLiteral("ar");
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* title = new QHBoxLayout();
  title->setSpacing(8);
  title->addWidget(report_ui::text(l.pick(u"الملخص المالي", u"Finance Overview"), 16, 800,
                                   themetext::color(&AppColorScheme::onSurface), 1, body),
                   1);
  auto* link = new report_ui::TapArea(8, body);
  link->setObjectName(QStringLiteral("viewAllLink"));
  link->setAccessibleName(l.pick(u"عرض الكل", u"View all"));
  auto* linkRow = new QHBoxLayout(link);
  linkRow->setContentsMargins(4, 2, 4, 2);
  linkRow->addWidget(report_ui::text(l.pick(u"عرض الكل", u"View all"), 13, 700,
                                     themetext::color(&AppColorScheme::primary), 1, link));
  link->setOnTap(std::move(onViewAll));
  link->setCursor(Qt::PointingHandCursor);
  title->addWidget(link);
  // The status is optional apart from hasData, so a card can show figures without this badge.
  if (figures_.status) title->addWidget(new PaymentStatusBadge(*figures_.status, body));
  title->addWidget(new StudentReportIconBadge(HugeIcons::wallet01, themetext::color(&AppColorScheme::primary), 32, body));
  column->addLayout(title);
  column->addSpacing(14);

  if (!figures_.hasData) {
    auto* none = report_ui::text(l.pick(u"بيانات غير متوفرة", u"Data not available"), 14, 400,
                                 themetext::color(&AppColorScheme::onSurfaceVariant), 0, body);
    none->setObjectName(QStringLiteral("noFinanceData"));
    column->addWidget(none);
  } else {
    const StyledText::ColorFn text = themetext::color(&AppColorScheme::onSurface);
    // An empty status compares unequal to overdue, so Remaining takes the error colour only when
    // the status is present and overdue.
    const StyledText::ColorFn remainingColour = figures_.status == PaymentStatus::overdue
                                                    ? themetext::color(&AppColorScheme::error)
                                                    : text;
    const double percent = paidPercent(figures_.totalPaid, figures_.totalDue);
    figuresBox_ = new QWidget(body);
    grid_ = new QGridLayout(figuresBox_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(12);
    // The order here is the reading order, which arrangeFigures turns into grid positions. The
    // percentage passes an empty currency, so figureCell adds no currency text to it.
    cells_ = {
        figureCell(l.pick(u"إجمالي المدفوع", u"Total paid"), ReportFormatUtils::amount(double(figures_.totalPaid), lang),
                   figures_.currency, text, 16, figuresBox_),
        figureCell(l.pick(u"المستحق", u"Due"), ReportFormatUtils::amount(double(figures_.totalDue), lang),
                   figures_.currency, [] { return kDueAmber; }, 15, figuresBox_),
        figureCell(l.pick(u"المتبقي", u"Remaining"), ReportFormatUtils::amount(double(figures_.remaining), lang),
                   figures_.currency, remainingColour, 15, figuresBox_),
        figureCell(l.pick(u"السداد", u"Paid"), ReportFormatUtils::percent(percent, lang), QString(), [] { return kPaidGreen; }, 15,
                   figuresBox_),
    };
    // A first placement from whatever width the widget has now; resizeEvent corrects it when the
    // layout gives the card its size.
    arrangeFigures();
    column->addWidget(figuresBox_);
    column->addSpacing(14);
    column->addWidget(new PaidBar(barFill(figures_.totalPaid, figures_.totalDue), body));
    column->addSpacing(10);
    const QString paid = ReportFormatUtils::amount(double(figures_.totalPaid), lang);
    const QString due = ReportFormatUtils::amount(double(figures_.totalDue), lang);
    const QString line = l.isEnglish()
                             ? QStringLiteral("Paid ") + paid + QStringLiteral(" of ") + due + u' ' + figures_.currency
                             : QStringLiteral("تم السداد ") + paid + QStringLiteral(" من ") + due + u' ' + figures_.currency;
    auto* summary = report_ui::text(line, 12, 500, themetext::color(&AppColorScheme::onSurfaceVariant), 1, body);
    summary->setObjectName(QStringLiteral("paidLine"));
    summary->setHorizontalAlignment(Qt::AlignHCenter);
    column->addWidget(summary);
  }

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new StudentReportCard(body, -1, this));
}

void StudentFinancialSummaryCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrangeFigures();
}

void StudentFinancialSummaryCard::arrangeFigures() {
  // There is no grid when the card shows the message for absent data, yet resize events still
  // arrive.
  if (!grid_) return;
  // The card's inner width: 16 of padding on each side.
  const double inner = width() - 2 * ScreenScaling::instance().w(16);
  // One row needs at least 78 scaled units per cell. If scaling leaves lengths unchanged, a width
  // of 344 has 312 inside and 78 per cell, so one row; 343 gives 77.75, so two rows.
  const bool oneRow = width() <= 0 || inner / 4 >= ScreenScaling::instance().w(78);
  // Resizes that don't cross the limit stop here. The count test lets the first call through:
  // oneRow_ starts as true while the grid is still empty.
  if (oneRow == oneRow_ && grid_->count() == int(cells_.size())) return;
  oneRow_ = oneRow;
  // Leaving the layout does not delete a cell, so the same widgets go back in at their new places.
  for (QWidget* cell : cells_) grid_->removeWidget(cell);
  for (int i = 0; i < int(cells_.size()); ++i) {
    if (oneRow) grid_->addWidget(cells_[i], 0, i);
    else grid_->addWidget(cells_[i], i / 2, i % 2);
  }
  // Columns 2 and 3 lose their stretch in the two-row form; left over from the single row, it
  // would keep taking width from the first two.
  for (int c = 0; c < 4; ++c) grid_->setColumnStretch(c, oneRow || c < 2 ? 1 : 0);
}

}  // namespace quorvi
