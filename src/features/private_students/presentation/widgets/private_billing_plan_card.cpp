/*
 * Builds the card that explains how one private student is billed, working only from the stored
 * student and the injected dependencies. The constructor, setStudent() and a locale change lead to
 * rebuild(), which makes a fresh content widget, fills it from top to bottom and hands it to the
 * card at the end. The same pass refreshes the row texts, the plan label and the start note, so
 * the accessors describe what was last drawn. Nothing is patched in place: a change to the student
 * shows only after another rebuild().
 */
#include "features/private_students/presentation/widgets/private_billing_plan_card.h"

#include "core/theme/app_theme.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/cards/theme_text.h"
#include "features/private_students/domain/private_plan_price.h"
#include "features/private_students/presentation/widgets/private_student_kit.h"
#include "features/schedule/session_cycle_round_services.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {

/// The plan's name in the primary colour on a 10 % tint.
class PrivatePlanPill final : public QWidget {
public:
  PrivatePlanPill(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
    // Fixed both ways, so the layout keeps the pill at sizeHint() and the title beside it takes
    // the spare width.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override {
    const QFontMetrics m(pillFont());
    // Leaves 10 px on either side of the text and 4 px above and below. A name 50 px wide in a
    // font 16 px high gives 70 by 24, which paintEvent() rounds with a radius of 12.
    return {m.horizontalAdvance(text_) + 20, m.height() + 8};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = AppTheme::current().scheme.primary;
    QColor tint = primary;
    tint.setAlphaF(0.10f);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.setFont(pillFont());
    p.setPen(primary);
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

private:
  // Shared by sizeHint() and paintEvent(); measuring in one font and drawing in another would cut
  // the name off or leave it loose.
  static QFont pillFont() {
    QFont f = AppTheme::current().textTheme.labelMedium.font();
    f.setWeight(QFont::DemiBold);
    return f;
  }
  QString text_;
};

}  // namespace

PrivateBillingPlanCard::Dependencies PrivateBillingPlanCard::Dependencies::fromContainer() {
  Dependencies d;
  d.rounds = sessionCycleRoundPanelServicesFromContainer();
  return d;
}

PrivateBillingPlanCard::PrivateBillingPlanCard(Student student, Dependencies dependencies, QWidget* parent)
    : AppCard(nullptr, QMargins(16, 16, 16, 16), {}, parent), student_(std::move(student)),
      deps_(std::move(dependencies)) {
  setObjectName(QStringLiteral("private-billing-plan"));
  // Comes last because it reads both the student and the dependencies.
  rebuild();
}

void PrivateBillingPlanCard::setStudent(const Student& student) {
  student_ = student;
  rebuild();
}

void PrivateBillingPlanCard::changeEvent(QEvent* event) {
  AppCard::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) rebuild();
}

void PrivateBillingPlanCard::rebuild() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString lang = l10n.isEnglish() ? QStringLiteral("en") : QStringLiteral("ar");
  const PrivatePlanPrice price = PrivatePlanPrice::of(lang, student_);
  planLabel_ = price.planLabel;
  // addRow appends, so without this a second rebuild would list the rows twice.
  rows_.clear();

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* title = new QHBoxLayout;
  title->addWidget(PrivateText::make(l10n.pick(u"نظام الدفع", u"Billing mode"), PrivateText::sectionTitle(), content), 1);
  title->addWidget(new PrivatePlanPill(price.planLabel, content));
  column->addLayout(title);

  // Writes the row's text and its widgets together, which keeps rows_ in the order shown on the
  // card.
  const auto addRow = [&](const QString& label, const QString& value) {
    rows_ << label + QStringLiteral(" → ") + value;
    auto* line = new QHBoxLayout;
    line->addWidget(PrivateText::make(label, PrivateText::caption(), content), 1);
    auto* shown = PrivateText::make(value, PrivateText::value(), content);
    shown->setHorizontalAlignment(Qt::AlignTrailing);
    line->addWidget(shown);
    column->addLayout(line);
  };
  if (price.hasAdjustment) addRow(l10n.pick(u"السعر الأساسي", u"Base price"), price.basePrice);
  addRow(l10n.pick(u"السعر المطلوب", u"Price charged"), price.chargedPrice);
  if (price.adjustmentLabel) {
    addRow(l10n.pick(u"طريقة احتساب الرسوم", u"Fee calculation method"), *price.adjustmentLabel);
    // The reason is looked at only when there is an adjustment label, and one made of spaces alone
    // trims to nothing and adds no row.
    const QString reason = student_.billingAdjustmentReason.value_or(QString()).trimmed();
    if (!reason.isEmpty()) addRow(l10n.pick(u"السبب", u"Reason"), reason);
  }
  // Only this plan has a cycle. A missing cycle size is shown as 0, and any timing other than
  // before reads as payment after the lessons.
  if (price.plan == PrivateBillingPlan::course) {
    addRow(l10n.pick(u"عدد الحصص في دورة الدفع", u"Sessions in billing cycle"),
           ArabicNumerals::localize(QString::number(student_.sessionsPerBillingCycle.value_or(0)), lang));
    addRow(l10n.pick(u"موعد الاستحقاق", u"Collection timing"),
           student_.sessionCycleCollectionTiming == SessionCycleCollectionTiming::before
               ? l10n.pick(u"قبل بداية الدورة", u"Before the cycle starts")
               : l10n.pick(u"بعد اكتمال عدد الحصص", u"After all sessions are completed"));
    if (deps_.rounds) column->addWidget(new SessionCycleRoundPanel(std::nullopt, student_.id, *deps_.rounds, {}, content));
  }
  // An empty clock function falls back to the system time. When there is no start text the result
  // becomes an empty string, and the note below is left out.
  appliesFrom_ = PrivatePlanPrice::appliesFrom(lang, student_, deps_.clock ? deps_.clock() : QDateTime::currentDateTime())
                     .value_or(QString());
  if (!appliesFrom_.isEmpty()) {
    auto* note = new StyledText(appliesFrom_, themetext::font(&AppTextTheme::bodySmall, std::nullopt, 600),
                                themetext::color(&AppColorScheme::onSurfaceVariant), content);
    column->addWidget(note);
  }
  setChild(content);
}

}  // namespace quorvi
