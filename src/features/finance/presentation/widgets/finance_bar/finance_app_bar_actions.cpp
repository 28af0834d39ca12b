/*
 * Shows four action icons, for PDF export, Excel export, history and reset, with a thin progress
 * line below them. An icon is enabled exactly when it has a handler, so the bar switches actions
 * on and off by giving or withdrawing handlers. While an export runs, all four are withdrawn and
 * the progress line appears; afterwards the stored handlers are bound again. Icons, colours,
 * handlers and tooltips are matched by position and must keep the same order.
 */
#include "features/finance/presentation/widgets/finance_bar/finance_app_bar_actions.h"

#include "core/theme/app_theme.h"
#include "features/finance/presentation/pages/finance_panel_painter.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kFinanceBarPdfIcon{0xe415, MaterialIconStyle::rounded};      // picture_as_pdf
constexpr MaterialIcon kFinanceBarExcelIcon{0xf1be, MaterialIconStyle::rounded};    // table_view
constexpr MaterialIcon kFinanceBarHistoryIcon{0xe889, MaterialIconStyle::rounded};  // history
constexpr MaterialIcon kFinanceBarResetIcon{0xf053, MaterialIconStyle::rounded};    // restart_alt
// Fixed colours for the Excel and history icons; the other two take the error colour of the
// current scheme.
const QColor kFinanceBarGreen(0xFF1C9A66);
const QColor kFinanceBarAmber(0xFFE08E0B);

}  // namespace

FinanceActionIcon::FinanceActionIcon(const MaterialIcon& icon, std::function<QColor(const AppColorScheme&)> colour,
                                     QWidget* parent)
    : QAbstractButton(parent), icon_(icon), colour_(std::move(colour)) {
  setCursor(Qt::PointingHandCursor);
  // Starts disabled, as no handler is set yet. The click looks the handler up when it happens, so
  // replacing the handler needs no new connection.
  setEnabled(false);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (handler_) handler_();
  });
}

// An empty function both removes the action and disables the button.
void FinanceActionIcon::setHandler(std::function<void()> handler) {
  handler_ = std::move(handler);
  setEnabled(static_cast<bool>(handler_));
  update();
}

// Resolved on each call, so the icon follows a theme change at its next paint.
QColor FinanceActionIcon::iconColour() const { return colour_(AppTheme::current().scheme); }

void FinanceActionIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colour = iconColour();
  if (underMouse() && isEnabled()) {
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(colour, 0.10));
    p.drawEllipse(rect().adjusted(2, 2, -2, -2));
  }
  QColor c = colour;
  // Fades the icon alone; the hover circle is not drawn for a disabled button.
  if (!isEnabled()) c.setAlphaF(0.38);
  const qreal size = 21;
  // Centres the icon: a width of 42 leaves (42 - 21) / 2 = 10.5 on each side.
  const QRectF box((width() - size) / 2.0, (height() - size) / 2.0, size, size);
  MaterialIconPainter::paint(p, box, icon_, c, layoutDirection());
}

FinanceAppBarActions::FinanceAppBarActions(Handlers handlers, QWidget* parent)
    : QWidget(parent), handlers_(std::move(handlers)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 0, 6, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout();
  row->setSpacing(2);
  const MaterialIcon icons[4] = {kFinanceBarPdfIcon, kFinanceBarExcelIcon, kFinanceBarHistoryIcon,
                                 kFinanceBarResetIcon};
  using Pick = QColor (*)(const AppColorScheme&);
  const Pick colours[4] = {[](const AppColorScheme& s) { return s.error; },
                           [](const AppColorScheme&) { return kFinanceBarGreen; },
                           [](const AppColorScheme&) { return kFinanceBarAmber; },
                           [](const AppColorScheme& s) { return s.error; }};
  for (int i = 0; i < 4; ++i) {
    buttons_[i] = new FinanceActionIcon(icons[i], colours[i], this);
    row->addWidget(buttons_[i]);
  }
  // Equal stretches above and below centre the icons vertically and keep the progress line at the
  // bottom edge.
  column->addStretch();
  column->addLayout(row);
  column->addStretch();
  progress_ = new QProgressBar(this);
  // An empty range makes Qt show a busy animation, as no percentage is known.
  progress_->setRange(0, 0);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(2);
  progress_->setVisible(false);
  column->addWidget(progress_);
  setFixedHeight(kHeight);
  // Both calls use the buttons, and bind the progress line too, so they must follow the
  // construction above.
  retranslate();
  bind();
}

// Four icons of 42 plus the two side margins of 6 give 168 + 12 = 180.
QSize FinanceAppBarActions::sizeHint() const { return {4 * 42 + 12, kHeight}; }

void FinanceAppBarActions::setExporting(bool exporting) {
  if (exporting_ == exporting) return;
  exporting_ = exporting;
  bind();
}

void FinanceAppBarActions::bind() {
  const std::function<void()> handlers[4] = {handlers_.exportPdf, handlers_.exportExcel, handlers_.history,
                                             handlers_.reset};
  // An action the caller left empty stays disabled even when no export is running.
  for (int i = 0; i < 4; ++i) buttons_[i]->setHandler(exporting_ ? std::function<void()>() : handlers[i]);
  progress_->setVisible(exporting_);
}

void FinanceAppBarActions::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  buttons_[0]->setToolTip(l10n.pick(u"تصدير PDF", u"Export PDF"));
  buttons_[1]->setToolTip(l10n.pick(u"تصدير Excel", u"Export Excel"));
  buttons_[2]->setToolTip(l10n.pick(u"سجل المدفوعات", u"Payment History"));
  buttons_[3]->setToolTip(l10n.pick(u"تصفير البيانات المالية", u"Reset financial data"));
}

void FinanceAppBarActions::changeEvent(QEvent* event) {
  // Tooltips are the only text here, so a language change needs no new layout.
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void FinanceAppBarActions::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  paintFinancePanel(*this, 14, scheme.surfaceContainerLow, scheme.outlineVariant);
}

}  // namespace quorvi
