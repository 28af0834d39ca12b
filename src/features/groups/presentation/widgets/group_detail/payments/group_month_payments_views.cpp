/*
 * Builds the widgets of a group's monthly payments section and paints its student cards. The
 * summary, history and message widgets create their children once, in the constructor, and have no
 * method that takes new data, so another month or another set of payments needs a new widget.
 * Requests leave through the callbacks passed in: the summary reports the month asked for, and the
 * message state runs its action. `mergedTransactions` flattens snapshots into one entry per
 * payment id, in the form the history constructor accepts and then sorts. The student card is a
 * set of static functions, where `paint` takes its status colour, label and button place from the
 * other helpers.
 */
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_views.h"

#include "core/utils/arabic_numerals.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/percent_formatter.h"
#include "core/utils/text_side.h"
#include "features/finance/presentation/widgets/common/money_text.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_payments_texts.h"
#include "l10n/app_localizations.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace quorvi {

namespace ui = payments_tabs_ui;
namespace gpt = group_payments_texts;

namespace {

// These three colours are fixed and don't change with the theme. The summary and the student card
// share them, so an amount and a status of the same kind look alike: amber for what is still due,
// red for overdue or arrears, green for what was collected.
const QColor kGroupPayAmber(0xE0, 0x8E, 0x0B);
const QColor kGroupPayRed(0xD3, 0x3A, 0x3A);
const QColor kGroupPayGreen(0x1C, 0x9A, 0x66);

// The formatter takes a date with a time, so noon is filled in. Noon exists on the day even in
// time zones where a clock change skips midnight.
QString groupPayMonthTitle(const QWidget* w, const QDate& month) {
  return AppDateFormatter::monthYear(ui::languageCode(w), QDateTime(month, QTime(12, 0)));
}

// Changes one role in a copy of the label's own palette, so its other colours stay as they were.
// `WindowText` is the role a QLabel draws plain text with.
void groupPaySetColor(QLabel* label, const QColor& color) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, color);
  label->setPalette(p);
}

// A label over an amount with its currency, equally wide with its siblings.
QWidget* groupPayStat(const QString& label, qint64 amount, const QString& currency, const QColor& amountColor,
                      const QString& key, QWidget* context) {
  // The box starts without a parent and gets one when the caller adds it to a layout. `key` names
  // the box, and `key` plus "-amount" names the value label, so keys must differ between siblings
  // for a lookup by name to find the right one.
  auto* box = new QWidget;
  box->setObjectName(key);
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(2);
  auto* title = ui::label(label, 12, false, true);
  title->setWordWrap(true);
  // Caps the wrapped caption at two lines plus 2 pixels of slack, so a long month name can't push
  // the amount far below its neighbours.
  title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
  auto* value = ui::label(ui::money(amount, currency, context), 15, true);
  value->setObjectName(key + QStringLiteral("-amount"));
  groupPaySetColor(value, amountColor);
  col->addWidget(title);
  col->addWidget(value);
  // Takes up the spare height, which keeps caption and amount at the top when a sibling box is
  // taller.
  col->addStretch();
  return box;
}

// The card frame every view of the section uses.
class GroupPayCardFrame final : public QFrame {
public:
  using QFrame::QFrame;

protected:
  // Replaces the QFrame painting completely, so a frame shape set on this widget would not be
  // drawn.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    ui::paintCard(p, QRectF(rect()));
  }
};

}  // namespace

int GroupMonthPaymentsSummary::collectedPercent(qint64 paid, qint64 expected) {
  // Covers zero and negative dues before the division. The caller hides the percentage in that
  // case, so this 0 is not shown in the summary.
  if (expected <= 0) return 0;
  const double value = std::clamp(double(paid) / double(expected), 0.0, 1.0);
  // Rounds to the nearest whole number: 2 of 3 gives 67, and 1200 of 1000 is clamped to 100.
  // Because of the rounding, 996 of 1000 also reads 100 although 4 are still unpaid.
  return int(std::lround(value * 100));
}

// `figures` is moved into `figures_` before the body runs, so everything below has to read the
// member and not the parameter.
GroupMonthPaymentsSummary::GroupMonthPaymentsSummary(GroupPaymentSummaryFigures figures,
                                                     std::function<void(const QDate&)> onMonthChanged,
                                                     QWidget* parent)
    : QWidget(parent), figures_(std::move(figures)) {
  setObjectName(QStringLiteral("group-payments-summary"));
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new GroupPayCardFrame;
  outer->addWidget(card);
  auto* col = new QVBoxLayout(card);
  col->setContentsMargins(16, 12, 16, 14);
  col->setSpacing(10);

  // Month bar: the chevrons follow the reading direction.
  auto* bar = new QHBoxLayout;
  const QString monthText = groupPayMonthTitle(this, figures_.month);
  auto* monthTitle = ui::label(monthText, 16, true);
  monthTitle->setObjectName(QStringLiteral("group-summary-month"));
  monthTitle->setAlignment(Qt::AlignCenter);
  auto arrow = [&](int step) {
    auto* b = new QToolButton;
    const bool rtl = !l10n.isEnglish();
    // For the previous month (step -1) this is true in Arabic and false in English, so the arrow
    // points right in Arabic and left in English. Step +1 gives the opposite in both.
    const bool pointsRight = (step < 0) == rtl;
    b->setArrowType(pointsRight ? Qt::RightArrow : Qt::LeftArrow);
    b->setAutoRaise(true);
    b->setObjectName(step < 0 ? QStringLiteral("group-summary-previous-month")
                              : QStringLiteral("group-summary-next-month"));
    b->setToolTip(l10n.text(step < 0 ? gpt::previousMonth : gpt::nextMonth));
    // The target is worked out now and not at the click, so repeated clicks on one arrow ask for
    // the same month until the summary is built again with new figures. `addMonths` shortens the
    // day where needed: 31 January plus one month gives the last day of February.
    const QDate target = figures_.month.addMonths(step);
    // The callback and the date are captured by value because the click comes after this
    // constructor and its locals are gone.
    QObject::connect(b, &QToolButton::clicked, this, [onMonthChanged, target] { onMonthChanged(target); });
    return b;
  };
  // An empty callback leaves out both arrows, so no click can reach an empty `std::function`,
  // which would throw when called.
  if (onMonthChanged) bar->addWidget(arrow(-1));
  bar->addWidget(monthTitle, 1);
  if (onMonthChanged) bar->addWidget(arrow(+1));
  col->addLayout(bar);

  auto* paidRow = new QHBoxLayout;
  paidRow->setSpacing(6);
  auto* coins = ui::label(QStringLiteral("🪙"), 16);
  paidRow->addWidget(coins);
  paidRow->addWidget(ui::label(l10n.text(gpt::paid), 13, false, true));
  paidRow->addStretch();
  auto* paidAmount = ui::label(ui::money(figures_.paidAmount, figures_.currency, this), 18, true);
  paidAmount->setObjectName(QStringLiteral("group-summary-paid"));
  groupPaySetColor(paidAmount, kGroupPayGreen);
  auto* expected = ui::label(QStringLiteral("/ ") + ui::money(figures_.expectedAmount, figures_.currency, this), 14,
                             false, true);
  expected->setObjectName(QStringLiteral("group-summary-expected"));
  paidRow->addWidget(paidAmount);
  paidRow->addWidget(expected);
  col->addLayout(paidRow);

  // Without a positive expected amount there is no ratio to show, so both the bar and its text are
  // left out. This also keeps the division below from having a zero divisor.
  if (figures_.expectedAmount > 0) {
    const int percent = collectedPercent(figures_.paidAmount, figures_.expectedAmount);
    auto* progress = new QProgressBar;
    progress->setObjectName(QStringLiteral("group-summary-progress"));
    progress->setRange(0, 1000);
    // The bar works in thousandths, finer than the whole percent in the text: 1 paid of 3 sets the
    // bar to 333 while the text says 33. The clamp keeps an overpayment within the bar's range.
    progress->setValue(int(std::lround(
        std::clamp(double(figures_.paidAmount) / double(figures_.expectedAmount), 0.0, 1.0) * 1000)));
    progress->setTextVisible(false);
    progress->setFixedHeight(8);
    // The track colour comes from the theme passed to the function, while the filled part keeps
    // the fixed green.
    ThemeApplier::followStyleSheet(progress, [](const AppTheme& t) {
      return QStringLiteral("QProgressBar{border:none;border-radius:4px;background:%1;}"
                            "QProgressBar::chunk{border-radius:4px;background:%2;}")
          .arg(t.scheme.surfaceContainerHighest.name(), kGroupPayGreen.name());
    });
    col->addWidget(progress);
    QString text = l10n.text(gpt::collected);
    text.replace(QStringLiteral("{p}"), PercentFormatter::formatWhole(percent, l10n.localeName()));
    auto* percentText = ui::label(text, 12, false, true);
    percentText->setObjectName(QStringLiteral("group-summary-percent"));
    col->addWidget(percentText);
  }

  auto* stats = new QHBoxLayout;
  stats->setSpacing(12);
  QString due = l10n.text(gpt::monthDue);
  due.replace(QStringLiteral("{month}"), monthText);
  // The stretch factor of 1 on each of the three boxes shares the row equally. An amount of 0 or
  // less keeps the normal text colour, and the warning colour starts at 1.
  stats->addWidget(groupPayStat(due, figures_.periodDue, figures_.currency,
                                figures_.periodDue >= 1 ? kGroupPayAmber : ui::textColor(),
                                QStringLiteral("group-summary-period-due"), this),
                   1);
  stats->addWidget(groupPayStat(l10n.text(gpt::previousArrears), figures_.previousArrears, figures_.currency,
                                figures_.previousArrears >= 1 ? kGroupPayRed : ui::textColor(),
                                QStringLiteral("group-summary-previous-arrears"), this),
                   1);
  stats->addWidget(groupPayStat(l10n.text(gpt::totalOutstanding), figures_.totalOutstanding, figures_.currency,
                                ui::textColor(), QStringLiteral("group-summary-total-outstanding"), this),
                   1);
  col->addLayout(stats);
}

std::vector<FinanceTransaction>
GroupMonthPaymentsHistory::mergedTransactions(const std::vector<GroupFinanceSnapshot>& snapshots) {
  std::vector<FinanceTransaction> out;
  // Maps a payment id to its position in `out`. Positions stay valid when the vector grows, where
  // pointers or iterators into it would not.
  std::unordered_map<QString, std::size_t> at;
  for (const GroupFinanceSnapshot& snapshot : snapshots)
    for (const FinanceTransaction& t : snapshot.transactions) {
      if (auto found = at.find(t.paymentId); found != at.end()) {
        // The later copy wins but stays in the earlier place: A, B, then a newer A gives newer A,
        // B. The order of the snapshots therefore decides which version is kept.
        out[found->second] = t;
      } else {
        // `out.size()` is the position the new entry is about to take, so it must be read before
        // the `push_back`.
        at.emplace(t.paymentId, out.size());
        out.push_back(t);
      }
    }
  return out;
}

// Transactions are shown as given, without removing duplicates, so lists from several snapshots
// should be merged first. `students` is used only while the rows are built; names are copied into
// labels and no reference to the list is kept.
GroupMonthPaymentsHistory::GroupMonthPaymentsHistory(std::vector<FinanceTransaction> transactions,
                                                     const std::vector<Student>& students, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("group-payments-history"));
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(16, 8, 16, 16);
  col->setSpacing(6);

  auto* header = new QToolButton;
  header->setObjectName(QStringLiteral("group-payments-history-header"));
  header->setCheckable(true);
  // The header starts checked to match the rows, which start visible. It is set before the signal
  // is connected, so it triggers nothing.
  header->setChecked(true);
  header->setAutoRaise(true);
  header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  header->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  header->setText(l10n.text(gpt::history));
  header->setFont(ui::font(16, true));
  col->addWidget(header);
  QString subtitle;
  if (transactions.empty()) {
    subtitle = l10n.text(gpt::noTransactions);
  } else {
    subtitle = l10n.text(gpt::transactions);
    // The count is put in with the digits of the current locale. It counts transactions, not
    // students, so two payments by one student count as 2.
    subtitle.replace(QStringLiteral("{n}"), ArabicNumerals::localize(QString::number(transactions.size()), l10n.localeName()));
  }
  auto* sub = ui::label(subtitle, 13, false, true);
  sub->setObjectName(QStringLiteral("group-payments-history-subtitle"));
  sub->setWordWrap(true);
  col->addWidget(sub);

  auto* rows = new QWidget;
  rows->setObjectName(QStringLiteral("group-payments-history-rows"));
  auto* rowsCol = new QVBoxLayout(rows);
  rowsCol->setContentsMargins(0, 4, 0, 0);
  // The parameter is this constructor's own copy, so the caller's order is untouched. The sort is
  // stable: payments with an equal `paidAt` keep the order they came in.
  std::ranges::stable_sort(transactions, std::greater<>{}, &FinanceTransaction::paidAt);
  const QString lang = ui::languageCode(this);
  bool first = true;
  for (const FinanceTransaction& t : transactions) {
    // The separator goes before each row except the first, so no line is left at the top or the
    // bottom.
    if (!first) {
      auto* line = new QFrame;
      line->setFrameShape(QFrame::HLine);
      // Inside this lambda `t` is the theme and hides the loop's transaction of the same name.
      ThemeApplier::followStyleSheet(line, [](const AppTheme& t) { return QString(QStringLiteral("color:%1;").arg(t.scheme.outlineVariant.name())); });
      rowsCol->addWidget(line);
    }
    first = false;
    // A linear search runs for each transaction. A payment whose student is not in the list still
    // gets a row, with the unknown-student text in place of the name.
    const auto student = std::ranges::find(students, t.studentId, &Student::id);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("group-payments-history-row"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 4, 0, 4);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    auto* name = ui::label(student != students.end() ? student->name : l10n.text(gpt::unknownStudent), 14, true);
    name->setObjectName(QStringLiteral("group-payments-history-name"));
    // Names in either script start at the reading edge of the page.
    const Qt::Alignment edge = startSide(!l10n.isEnglish());
    name->setAlignment(edge | Qt::AlignVCenter);
    names->addWidget(name);
    auto* day = ui::label(AppDateFormatter::shortMonthDay(lang, t.paidAt), 12, false, true);
    day->setAlignment(edge | Qt::AlignVCenter);
    names->addWidget(day);
    h->addLayout(names, 1);
    auto* amount = ui::label(ui::money(t.amount, t.currency, this), 14, true);
    amount->setObjectName(QStringLiteral("group-payments-history-amount"));
    h->addWidget(amount);
    rowsCol->addWidget(row);
  }
  col->addWidget(rows);
  col->addStretch();
  // Only the rows are hidden, so the header and the subtitle with its count stay visible when
  // collapsed. The stretch above takes the freed height and keeps them at the top.
  QObject::connect(header, &QToolButton::toggled, rows, &QWidget::setVisible);
}

GroupPaymentsMessageState::GroupPaymentsMessageState(const QString& iconName, const QString& title,
                                                     const QString& message, const QString& actionLabel,
                                                     std::function<void()> onAction, QWidget* parent)
    : QWidget(parent) {
  // `iconName` is shown as label text, so it has to be something the font can draw, not a file or
  // resource name.
  setObjectName(QStringLiteral("group-payments-message"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the body grow to the viewport's size, which gives the two stretches around the content
  // room to centre it. When the content is taller than the viewport, it scrolls.
  scroll->setWidgetResizable(true);
  auto* body = new QWidget;
  body->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(24, 24, 24, 24);
  col->setSpacing(8);
  col->addStretch();
  auto* icon = ui::label(iconName, 40, false, true);
  icon->setAlignment(Qt::AlignCenter);
  col->addWidget(icon);
  auto* titleLabel = ui::label(title, 16, true);
  titleLabel->setObjectName(QStringLiteral("group-payments-message-title"));
  titleLabel->setAlignment(Qt::AlignCenter);
  titleLabel->setWordWrap(true);
  col->addWidget(titleLabel);
  if (!message.isEmpty()) {
    auto* m = ui::label(message, 13, false, true);
    m->setAlignment(Qt::AlignCenter);
    m->setWordWrap(true);
    col->addWidget(m);
  }
  // The button needs both a label and a handler; with either one missing it is left out, so no
  // dead button appears.
  if (!actionLabel.isEmpty() && onAction) {
    auto* button = new QPushButton(actionLabel);
    button->setObjectName(QStringLiteral("group-payments-message-action"));
    QObject::connect(button, &QPushButton::clicked, this, [onAction] { onAction(); });
    col->addWidget(button, 0, Qt::AlignCenter);
  }
  col->addStretch();
  scroll->setWidget(body);
  outer->addWidget(scroll);
}

// The switch has no default and lists the neutral statuses by name, so a compiler with enum
// warnings on can point out a new status here. The palette is not used; the neutral colour is read
// from the current theme at each call.
QColor GroupPaymentStudentCard::statusColor(PaymentStatus status, const QPalette&) {
  switch (status) {
    case PaymentStatus::pending:
    case PaymentStatus::partial: return kGroupPayAmber;
    case PaymentStatus::overdue: return kGroupPayRed;
    case PaymentStatus::paid:
    case PaymentStatus::credit: return kGroupPayGreen;
    case PaymentStatus::noDue:
    case PaymentStatus::exempt: break;
  }
  return AppTheme::current().scheme.outlineVariant;
}

// Pending and partial share one label as they share one colour, so a partly paid row can't be told
// from an unpaid one by its pill. A value outside the enum gives an empty string.
QString GroupPaymentStudentCard::statusLabel(PaymentStatus status) {
  const AppLocalizations& l10n = AppLocalizations::current();
  switch (status) {
    case PaymentStatus::pending:
    case PaymentStatus::partial: return l10n.text(gpt::statusDue);
    case PaymentStatus::overdue: return l10n.text(gpt::statusOverdue);
    case PaymentStatus::paid: return l10n.text(gpt::statusPaid);
    case PaymentStatus::credit: return l10n.text(gpt::statusCredit);
    case PaymentStatus::noDue: return l10n.text(gpt::statusNoDue);
    case PaymentStatus::exempt: return l10n.text(gpt::statusExempt);
  }
  return {};
}

// Credit and no-due rows keep the action, so a student who owes nothing now can still pay. `paint`
// both draws the button and reserves its space from this answer.
bool GroupPaymentStudentCard::hasPayAction(PaymentStatus status) {
  return status != PaymentStatus::paid && status != PaymentStatus::exempt;
}

// Gives the button's place in the same coordinates as `card`. Hit testing has to use this rect
// with the same card and direction as `paint`, or presses would miss the drawn button.
QRect GroupPaymentStudentCard::payRect(const QRect& card, Qt::LayoutDirection direction) {
  const int w = 84;
  const int h = 34;
  const int top = card.top() + 14;
  // `QRect::right()` is the last pixel inside, not the edge after it. For a card at x 0 and 400
  // wide, left to right gives 399 - 14 - 84 = 301, and right to left gives 14.
  const int x = direction == Qt::RightToLeft ? card.left() + 14 : card.right() - 14 - w;
  return QRect(x, top, w, h);
}

// Draws straight from its arguments and the current theme, keeping nothing between calls. All
// painter changes lie between `save` and `restore`, so an early return added in between would leak
// pens, fonts and brushes into the next item.
void GroupPaymentStudentCard::paint(QPainter& p, const QRect& card, const Student& student,
                                    const GroupStudentFinance& line, const QDate& month, const QPalette& palette,
                                    Qt::LayoutDirection direction) {
  const auto& scheme = AppTheme::current().scheme;
  const bool rtl = direction == Qt::RightToLeft;
  const QColor band = statusColor(line.status, palette);
  const bool neutral = line.status == PaymentStatus::noDue || line.status == PaymentStatus::exempt;
  // The neutral statuses use the outline colour for the band but the surface text colour for the
  // pill, so band and label differ only for them.
  const QColor labelColor = neutral ? scheme.onSurfaceVariant : band;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  ui::paintCard(p, QRectF(card));
  // The status band on the start edge.
  QPainterPath clip;
  // The clip follows the card's 16 pixel corners, so the straight band doesn't stick out of them.
  // Clipping goes off again right after the band.
  clip.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  p.setClipPath(clip);
  // Both bands are 6 pixels wide. The right one starts at `right() - 5` because `right()` itself
  // is the last pixel.
  p.fillRect(rtl ? QRect(card.right() - 5, card.top(), 6, card.height()) : QRect(card.left(), card.top(), 6, card.height()),
             band);
  p.setClipping(false);

  const QRect inner = card.adjusted(20, 12, -20, -12);
  const int avatar = 40;
  const QRect avatarRect = rtl ? QRect(inner.right() - avatar + 1, inner.top(), avatar, avatar)
                               : QRect(inner.left(), inner.top(), avatar, avatar);
  p.setPen(Qt::NoPen);
  p.setBrush(scheme.primaryContainer);
  p.drawEllipse(avatarRect);
  p.setPen(scheme.onPrimaryContainer);
  p.setFont(ui::font(16, true));
  // Draws the first character of the trimmed name; a blank name leaves an empty circle.
  p.drawText(avatarRect, Qt::AlignCenter, student.name.trimmed().left(1).toUpper());

  const bool pay = hasPayAction(line.status);
  const QRect payButton = payRect(card, direction);
  QRect text = inner.adjusted(rtl ? 0 : avatar + 12, 0, rtl ? -(avatar + 12) : 0, 0);
  // First the avatar and a 12 pixel gap are cut from the start side, then the button's width and
  // 12 more from the end side. On a 400 wide card at x 0, the text runs from 72 to 283 left to
  // right, clear of the button at 301; mirrored it runs from 116 to 327, clear of the button
  // ending at 97.
  if (pay) text = rtl ? text.adjusted(payButton.width() + 12, 0, 0, 0) : text.adjusted(0, 0, -(payButton.width() + 12), 0);
  // Rects are mirrored by hand, so the alignment must not be mirrored again.
  const Qt::Alignment start = startSide(rtl) | Qt::AlignVCenter;
  p.setPen(scheme.onSurface);
  p.setFont(ui::font(15, true));
  const QRect nameRect(text.left(), text.top(), text.width(), 20);
  // The metrics come from the painter's current font, so the font must be set before the name is
  // measured and shortened.
  p.drawText(nameRect, start, p.fontMetrics().elidedText(student.name, Qt::ElideRight, nameRect.width()));

  // Status pill with a dot, then the grade.
  p.setFont(ui::font(12, true));
  const QString label = statusLabel(line.status);
  // The extra 26 pixels hold the dot and the padding. The text rect below takes 18 on the dot's
  // side and 4 on the other, which leaves 4 pixels to spare around the label.
  const int pillW = p.fontMetrics().horizontalAdvance(label) + 26;
  const QRect pill = rtl ? QRect(text.right() - pillW + 1, text.top() + 24, pillW, 20)
                         : QRect(text.left(), text.top() + 24, pillW, 20);
  QColor tint = labelColor;
  tint.setAlphaF(0.14);
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawRoundedRect(pill, 10, 10);
  p.setBrush(labelColor);
  const QPoint dot = rtl ? QPoint(pill.right() - 10, pill.center().y()) : QPoint(pill.left() + 10, pill.center().y());
  p.drawEllipse(dot, 3, 3);
  p.setPen(labelColor);
  p.drawText(pill.adjusted(rtl ? 4 : 18, 0, rtl ? -18 : -4, 0), Qt::AlignCenter, label);
  const QString grade = student.grade.value_or(QString()).trimmed();
  if (!grade.isEmpty()) {
    p.setPen(scheme.onSurfaceVariant);
    p.setFont(ui::font(12));
    // The grade gets what is left of the text area beyond the pill and an 8 pixel gap, so a longer
    // status label leaves it less room.
    const QRect g = rtl ? QRect(text.left(), pill.top(), pill.left() - 8 - text.left(), 20)
                        : QRect(pill.right() + 8, pill.top(), text.right() - pill.right() - 8, 20);
    p.drawText(g, start, grade);
  }

  if (pay) {
    p.setPen(Qt::NoPen);
    p.setBrush(scheme.primary);
    p.drawRoundedRect(payButton, 17, 17);
    p.setPen(scheme.onPrimary);
    p.setFont(ui::font(13, true));
    p.drawText(payButton, Qt::AlignCenter, QStringLiteral("💳 ") + AppLocalizations::current().text(gpt::pay));
  }

  // The amounts box.
  const QRect box(inner.left(), inner.top() + avatar + 14, inner.width(), inner.bottom() - (inner.top() + avatar + 14));
  p.setPen(Qt::NoPen);
  p.setBrush(scheme.surfaceContainerHigh);
  // The box starts 14 pixels below the avatar and fills the rest of the inner height. With a card
  // of `kHeight` at y 0, the inner area is 12 to 119, so the box starts at 66 and is 53 high.
  p.drawRoundedRect(box, 10, 10);
  const bool arrears = line.previousArrears > 0;
  // Without earlier arrears the month's amount takes the whole box. With them, the second part
  // gets `box.width() - half`, so an odd width loses no pixel: 361 splits into 180 and 181.
  const int half = arrears ? box.width() / 2 : box.width();
  const AppLocalizations& l10n = AppLocalizations::current();
  const QString lang = l10n.isEnglish() ? QStringLiteral("en") : QStringLiteral("ar");
  // Draws the caption in the upper half and the amount in the lower half of `r`. A given colour
  // applies to both; without one, the caption uses the softer text colour and the amount the
  // normal one. The caption is shortened to fit, the amount is not.
  auto due = [&](const QRect& r, const QString& caption, qint64 amount, std::optional<QColor> color) {
    const QRect c = r.adjusted(12, 4, -12, -4);
    p.setFont(ui::font(11));
    p.setPen(color.value_or(scheme.onSurfaceVariant));
    const QRect top(c.left(), c.top(), c.width(), c.height() / 2);
    p.drawText(top, start, p.fontMetrics().elidedText(caption, Qt::ElideRight, top.width()));
    p.setFont(ui::font(14, true));
    p.setPen(color.value_or(scheme.onSurface));
    p.drawText(QRect(c.left(), c.top() + c.height() / 2, c.width(), c.height() / 2), start,
               MoneyText::textFor(amount, line.currency, lang));
  };
  QString caption = l10n.text(gpt::monthDue);
  caption.replace(QStringLiteral("{month}"), AppDateFormatter::monthYear(lang, QDateTime(month, QTime(12, 0))));
  const QRect first = rtl ? QRect(box.right() - half + 1, box.top(), half, box.height())
                          : QRect(box.left(), box.top(), half, box.height());
  due(first, caption, line.outstanding, std::nullopt);
  if (arrears) {
    const QRect second = rtl ? QRect(box.left(), box.top(), box.width() - half, box.height())
                             : QRect(box.left() + half, box.top(), box.width() - half, box.height());
    due(second, l10n.text(gpt::previousArrears), line.previousArrears, kGroupPayRed);
  }
  p.restore();
}

}  // namespace quorvi
