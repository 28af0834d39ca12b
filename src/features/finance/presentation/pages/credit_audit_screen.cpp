/*
 * Reads the credit audit once and shows one card for each row, or a message when the read fails or
 * finds nothing. The constructor puts up a progress bar and queues the read, which start() runs
 * and turns into a result even if the loader throws. showData then swaps the bar for the final
 * content and records the outcome in mode_. That field and content_ must change together, because
 * cards() uses the first to decide whether to search the second.
 */
#include "features/finance/presentation/pages/credit_audit_screen.h"

#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/text_side.h"
#include "core/widgets/page_loading.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/finance/presentation/pages/finance_full_page.h"
#include "features/finance/presentation/pages/finance_panel_painter.h"
#include "features/finance/presentation/widgets/common/money_text.h"
#include "features/students/domain/students_repository.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The rounded, outlined card of one audit row.
class CreditAuditCard final : public QWidget {
public:
  // Lays out the name and credit, the classification, three amounts and the payment ids from one
  // row. The row is only read here and not kept, so new data needs a new card.
  CreditAuditCard(const StudentCreditAuditRow& row, const QString& name, QWidget* parent) : QWidget(parent) {
    // The currency is part of the name because one student can have a row per currency: student s1
    // with USD gives credit-audit-card-s1-USD. cards() finds the cards by this prefix, so the two
    // must change together.
    setObjectName(QStringLiteral("credit-audit-card-") + row.studentId + u'-' + row.currency);
    const AppLocalizations& l10n = AppLocalizations::of(this);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    const AppTextTheme& text = AppTheme::current().textTheme;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);

    auto* top = new QHBoxLayout();
    nameLabel = new QLabel(name, this);
    nameLabel->setFont(text.titleMedium.font());
    // A copy of the theme's style, so the primary colour applies to this amount alone.
    AppTextStyle creditStyle = text.titleMedium;
    creditStyle.color = scheme.primary;
    auto* credit = new MoneyText(row.credit, row.currency, creditStyle, this);
    // Maximum stops the amount from growing past its size hint, which leaves the spare width to
    // the name.
    credit->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // Labels align by their text's direction: a Latin name still starts at the page's start side.
    const Qt::Alignment start = Qt::AlignVCenter | startSide(l10n.layoutDirection());
    nameLabel->setAlignment(start);
    nameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    top->addWidget(nameLabel, 1);
    top->addWidget(credit);
    column->addLayout(top);

    classification =
        new QLabel(CreditAuditScreen::classificationLabel(row.classification, l10n.isEnglish()), this);
    classification->setFont(text.bodySmall.font());
    // Only an allocation inconsistency gets the error colour; the other classes stay in the muted
    // one.
    const bool alarming = row.classification == CreditClassification::suspiciousAllocationInconsistency;
    QPalette pal = classification->palette();
    pal.setColor(QPalette::WindowText, alarming ? scheme.error : scheme.onSurfaceVariant);
    classification->setPalette(pal);
    column->addWidget(classification);

    auto* stats = new QHBoxLayout();
    // The equal stretch of 1 on all three gives the amounts columns that share the width evenly.
    stats->addWidget(stat(l10n.pick(u"المستلم", u"Received"), row.paid, row.currency), 1);
    stats->addWidget(stat(l10n.pick(u"المخصص", u"Allocated"), row.allocated, row.currency), 1);
    stats->addWidget(stat(l10n.pick(u"المرتجع/المصحح", u"Refunded/Corrected"), row.reversed, row.currency), 1);
    column->addLayout(stats);

    auto* ids = new QLabel(row.contributingPaymentIds.join(QStringLiteral(", ")), this);
    ids->setFont(text.labelSmall.font());
    ids->setWordWrap(true);
    ids->setAlignment(start);
    // Caps the ids at two lines: with a line spacing of 14 the limit is 30 pixels, and further
    // lines are cut off. The font must be set before this line, since the height is measured from
    // it.
    ids->setMaximumHeight(QFontMetrics(ids->font()).lineSpacing() * 2 + 2);
    ThemeApplier::followColor(ids, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurfaceVariant); });
    column->addWidget(ids);
  }

  QLabel* nameLabel = nullptr;
  QLabel* classification = nullptr;

protected:
  // Reads the theme at each paint, so the panel takes on new colours with the next repaint.
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& scheme = AppTheme::current().scheme;
    paintFinancePanel(*this, 14, scheme.surfaceContainerLow, scheme.outlineVariant);
  }

private:
  // Stacks a caption over an amount. The margins are zero so that the card's own margins alone set
  // the edges.
  QWidget* stat(const QString& label, qint64 amount, const QString& currency) {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* caption = new QLabel(label, box);
    caption->setFont(AppTheme::current().textTheme.bodySmall.font());
    column->addWidget(caption);
    column->addWidget(new MoneyText(amount, currency, AppTheme::current().textTheme.bodyMedium, box));
    return box;
  }
};

}  // namespace

CreditAuditScreen::CreditAuditScreen(Loader loader, QWidget* parent)
    : QWidget(parent), loader_(loader ? std::move(loader) : containerLoader()) {
  setObjectName(QStringLiteral("CreditAuditScreen"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  auto* spinner = new QProgressBar(this);
  // Equal minimum and maximum put QProgressBar in its busy mode, which suits a read with no known
  // length.
  spinner->setRange(0, 0);
  spinner->setTextVisible(false);
  spinner->setFixedSize(120, 4);
  // Gone with the read's end; its endless bar is no animation that ends.
  setPageLoading(spinner, true);
  content_ = spinner;
  layout_->addWidget(spinner, 0, Qt::AlignCenter);
  // The read runs once, after the page is up.
  QPointer<CreditAuditScreen> self(this);
  // A zero timer fires once control is back in the event loop, so the constructor has finished and
  // the bar can be shown before the loader runs.
  QTimer::singleShot(0, this, [self] {
    if (self) self->start();
  });
}

// The title takes its language from the context, as the screen does not exist yet. The new screen
// has no parent and is handed to the page.
FinanceFullPage* CreditAuditScreen::push(QWidget* context, Loader loader) {
  const bool english = AppLocalizations::of(context).isEnglish();
  return FinanceFullPage::push(context, title(english), new CreditAuditScreen(std::move(loader)));
}

// The repositories are looked up when the loader runs and not when it is made. The students read
// is passed as a function, so it is not started here.
CreditAuditScreen::Loader CreditAuditScreen::containerLoader() {
  return [] {
    return loadCreditAuditData(sl().get<FinanceReadRepository>(),
                               [] { return sl().get<StudentsRepository>().getAllStudents(); });
  };
}

QString CreditAuditScreen::title(bool english) {
  return english ? QStringLiteral("Credit audit") : QStringLiteral("تدقيق الأرصدة الدائنة");
}

// Static, so a card can label its row without a screen. The switch has no default, which lets a
// compiler warn when a new class is added without a label.
QString CreditAuditScreen::classificationLabel(CreditClassification value, bool english) {
  switch (value) {
    case CreditClassification::legitimateOverpayment:
      return english ? QStringLiteral("Legitimate overpayment") : QStringLiteral("دفعة زائدة عن المستحق");
    case CreditClassification::advancePayment:
      return english ? QStringLiteral("Advance payment") : QStringLiteral("دفعة مقدمة");
    case CreditClassification::unallocatedHistoricalPayment:
      return english ? QStringLiteral("Old unallocated payment") : QStringLiteral("دفعة قديمة غير موزعة");
    case CreditClassification::incorrectPaymentEntry:
      return english ? QStringLiteral("Possibly a mistaken entry") : QStringLiteral("يُحتمل أنها دفعة مسجلة بالخطأ");
    case CreditClassification::suspiciousAllocationInconsistency:
      return english ? QStringLiteral("Allocation inconsistency — needs review")
                     : QStringLiteral("تعارض في التوزيع يستدعي المراجعة");
  }
  // Reached only by a value outside the listed cases; the label is then blank.
  return {};
}

void CreditAuditScreen::start() {
  // Result needs a value before the try block; this failure is replaced by the loader's answer or
  // by the caught exception.
  Result<CreditAuditData> data = std::unexpected(DatabaseFailure(QStringLiteral("No audit read.")));
  try {
    // The loader returns its data directly, so this call blocks until the read is done. An
    // exception derived from std::exception becomes a failure, and a returned failure takes the
    // same path to showData.
    data = loader_();
  } catch (const std::exception& e) {
    data = std::unexpected(DatabaseFailure(QString::fromUtf8(e.what())));
  }
  showData(data);
}

void CreditAuditScreen::showData(const Result<CreditAuditData>& data) {
  // content_ is whatever widget fills the page now, the progress bar on the first call. Each path
  // below must set it to the new widget, or a further call would remove one that is already going
  // away.
  layout_->removeWidget(content_);
  content_->deleteLater();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // The order matters: rows may be read only when the result holds data.
  if (!data || data->rows.empty()) {
    // A failed read shows its printable form; there is no retry on this page.
    mode_ = data ? QStringLiteral("empty") : QStringLiteral("error");
    auto* label = new QLabel(data ? l10n.pick(u"لا توجد مدفوعات مطابقة للبحث أو الفلاتر",
                                              u"No payments match the current search or filters")
                                  : QStringLiteral("Bad state: ") + data.error().message(),
                             this);
    label->setObjectName(QStringLiteral("credit-audit-message"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    content_ = label;
    layout_->addWidget(label, 1);
    return;
  }
  mode_ = QStringLiteral("list");
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* list = new QWidget(scroll);
  list->setObjectName(QStringLiteral("credit-audit-list"));
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(8);
  for (const StudentCreditAuditRow& row : data->rows) column->addWidget(new CreditAuditCard(row, data->nameOf(row.studentId), list));
  // The stretch takes the spare height, so a few cards stay at the top and are not spread out.
  column->addStretch();
  // The layout has to be on the list before this call, as QScrollArea requires for its widget to
  // show.
  scroll->setWidget(list);
  content_ = scroll;
  layout_->addWidget(scroll, 1);
}

QList<QWidget*> CreditAuditScreen::cards() const {
  QList<QWidget*> out;
  // In the other modes content_ is the progress bar or a message, so the answer is an empty list.
  if (mode_ != u"list") return out;
  // The search goes through all levels, because the cards sit below the scroll area's viewport and
  // list widget. The name prefix then drops the labels and boxes found along the way.
  for (QWidget* w : content_->findChildren<QWidget*>()) {
    if (w->objectName().startsWith(u"credit-audit-card-")) out.append(w);
  }
  return out;
}

}  // namespace quorvi
