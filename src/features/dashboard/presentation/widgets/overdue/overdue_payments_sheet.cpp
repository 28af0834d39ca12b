/*
 * Builds the list of late balances for a bottom sheet and paints each row by hand. The sheet makes
 * one row button per balance in the order given, with a thin divider between neighbours, and puts
 * them in a scroll area under the title. A row turns its balance into finished strings once, when
 * it is built, and painting only places those strings. A click travels from the row to the sheet,
 * which closes the enclosing bottom sheet and then hands the student id to the callback it was
 * given.
 */
#include "features/dashboard/presentation/widgets/overdue/overdue_payments_sheet.h"

#include "core/theme/app_semantic_colors.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/transparent_scroll_area.h"
#include "l10n/app_localizations.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr int kOverdueRowHeight = 68;
constexpr int kOverdueRowPadding = 20;

}  // namespace

OverduePaymentRow::OverduePaymentRow(const OverdueStudentBalance& balance, const QString& name,
                                     const QDateTime& now, QWidget* parent)
    : QAbstractButton(parent), studentId_(balance.studentId) {
  // The currency is part of the name, so two balances of one student in different currencies can
  // be told apart.
  setObjectName(QStringLiteral("overdue-row-") + balance.studentId + u'-' + balance.currency);
  setCursor(Qt::PointingHandCursor);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // The sheet passes an empty name when it finds none for the student; the dash keeps the title
  // line from being blank.
  title_ = name.isEmpty() ? QStringLiteral("—") : name;
  const QString date = AppDateFormatter::shortDate(l10n.localeName(), balance.oldestDueDate);
  // Only whole days count: a due date 2 days and 20 hours before `now` gives 2, and one after
  // `now` gives 0.
  const QString days = QString::number(overdueDaysLate(balance.oldestDueDate, now));
  subtitle_ = l10n.isEnglish() ? QStringLiteral("Due since %1 · %2 days late").arg(date, days)
                               : QStringLiteral("مستحق من %1 · متأخر %2 يوم").arg(date, days);
  amount_ = CurrencyFormatter::formatWhole(balance.amount, balance.currency, l10n.localeName());
  // The texts are painted and never set as the button's text, so assistive tools would find no
  // name without this line.
  setAccessibleName(title_ + QStringLiteral(", ") + amount_);
}

QString OverduePaymentRow::titleText() const { return title_; }
QString OverduePaymentRow::subtitleText() const { return subtitle_; }
QString OverduePaymentRow::amountText() const { return amount_; }

QSize OverduePaymentRow::sizeHint() const { return {360, kOverdueRowHeight}; }

void OverduePaymentRow::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void OverduePaymentRow::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

// The amount is measured first and keeps its full width; the title and subtitle share the rest and
// are cut with an ellipsis. In a 360 px wide row the inner area runs from x 20 to 339. An amount
// 80 px wide then takes 260 to 339, and the texts get 320 - 80 - 16 = 224 px, from 20 to 243.
void OverduePaymentRow::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (hovered_ || isDown()) p.fillRect(rect(), AppColorScheme::withOpacity(theme.scheme.onSurface, 0.05));
  const QRect inner = rect().adjusted(kOverdueRowPadding, 10, -kOverdueRowPadding, -10);
  const QFont amountFont = theme.textTheme.titleSmall.withWeight(QFont::Bold).font();
  const int amountWidth = QFontMetrics(amountFont).horizontalAdvance(amount_) + 2;
  // Logical rectangles, mirrored once for right to left.
  const QRect amountLogical(inner.right() - amountWidth + 1, inner.top(), amountWidth, inner.height());
  const QRect textLogical(inner.left(), inner.top(), inner.width() - amountWidth - 16, inner.height());
  const QRect amountRect = QStyle::visualRect(layoutDirection(), rect(), amountLogical);
  const QRect textRect = QStyle::visualRect(layoutDirection(), rect(), textLogical);
  // visualAlignment picks the real side and marks it as absolute, so the painter does not flip it
  // a second time in a right-to-left layout.
  const Qt::Alignment start = QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft);

  p.setFont(amountFont);
  p.setPen(AppSemanticColors::of(theme.scheme).overdue);
  p.drawText(amountRect, Qt::AlignVCenter | QStyle::visualAlignment(layoutDirection(), Qt::AlignRight), amount_);

  const QFont titleFont = theme.textTheme.titleSmall.font();
  const QFont subtitleFont = theme.textTheme.bodySmall.font();
  const int titleHeight = QFontMetrics(titleFont).height();
  const int subtitleHeight = QFontMetrics(subtitleFont).height();
  // Centres the two lines and the 2 px between them as one block: with 48 px of height and lines
  // of 20 and 16 px, 10 px are left over, so the title starts 5 px down.
  const int top = textRect.top() + (textRect.height() - titleHeight - subtitleHeight - 2) / 2;
  p.setFont(titleFont);
  p.setPen(theme.scheme.onSurface);
  p.drawText(QRect(textRect.left(), top, textRect.width(), titleHeight), start | Qt::AlignVCenter,
             QFontMetrics(titleFont).elidedText(title_, Qt::ElideRight, textRect.width()));
  p.setFont(subtitleFont);
  p.setPen(theme.scheme.onSurfaceVariant);
  p.drawText(QRect(textRect.left(), top + titleHeight + 2, textRect.width(), subtitleHeight), start | Qt::AlignVCenter,
             QFontMetrics(subtitleFont).elidedText(subtitle_, Qt::ElideRight, textRect.width()));
}

OverduePaymentsSheet::OverduePaymentsSheet(const std::vector<OverdueStudentBalance>& overdue,
                                           const OverdueStudentNames& names, const QDateTime& now,
                                           std::function<void(const QString& studentId)> onStudent, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("OverduePaymentsSheet"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // Child widgets inherit this direction, and the rows read it when they mirror their rectangles.
  setLayoutDirection(l10n.layoutDirection());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 16);
  column->setSpacing(8);
  auto* title = new StyledText(
      l10n.pick(u"المتأخرين في الدفع", u"Late payments"),
      [] { return AppTheme::current().textTheme.titleMedium.withWeight(QFont::Bold).font(); },
      [] { return AppTheme::current().scheme.onSurface; }, this);
  title->setObjectName(QStringLiteral("overdue-sheet-title"));
  auto* titleRow = new QHBoxLayout();
  titleRow->setContentsMargins(kOverdueRowPadding, 0, kOverdueRowPadding, 0);
  titleRow->addWidget(title);
  column->addLayout(titleRow);
  title_ = title;

  // Kept in a member because sizeHint asks it for the full height of the list, not the part the
  // scroll area shows.
  inner_ = new QWidget();
  auto* list = new QVBoxLayout(inner_);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(0);
  // All row handlers share this one callback. They also hold their own copy of the student id, so
  // the call made after closing reads nothing from the sheet.
  auto open = std::make_shared<std::function<void(const QString&)>>(std::move(onStudent));
  for (size_t i = 0; i < overdue.size(); ++i) {
    const OverdueStudentBalance& b = overdue[i];
    if (i > 0) {
      auto* divider = new QWidget(inner_);
      divider->setFixedHeight(1);
      divider->setAutoFillBackground(false);
      // HexArgb writes the alpha too; the plain colour name would turn a translucent divider
      // opaque.
      ThemeApplier::followStyleSheet(divider, [](const AppTheme& t) { return QString(QStringLiteral("background: %1;").arg(t.dividerColor.name(QColor::HexArgb))); });
      list->addWidget(divider);
    }
    const auto name = names.find(b.studentId);
    auto* row = new OverduePaymentRow(b, name == names.end() ? QString() : name->second, now, inner_);
    connect(row, &QAbstractButton::clicked, this, [this, open, id = b.studentId] {
      // The sheet goes first; the student opens over the dashboard.
      AppBottomSheet::closeEnclosing(this);
      if (*open) (*open)(id);
    });
    rows_.push_back(row);
    list->addWidget(row);
  }
  // The stretch of 1 gives the list all the height the title row leaves.
  column->addWidget(transparentScrollArea(inner_, this), 1);
}

QSize OverduePaymentsSheet::sizeHint() const {
  // The content's own height; the sheet caps it at 75 % of the window.
  const QMargins m = layout()->contentsMargins();
  // With a 24 px title and three rows (3 * 68 plus two dividers = 206) this asks for 8 + 16 + 24 +
  // 8 + 206 + 2 = 264 px.
  return {480, m.top() + m.bottom() + title_->sizeHint().height() + layout()->spacing() +
                  inner_->sizeHint().height() + 2};
}

}  // namespace quorvi
