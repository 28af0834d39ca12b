/*
 * Lays out one label, value and edit button in a row, choosing the value's form from the config.
 * The constructor stores the config and builds the children once; nothing here changes the config
 * afterwards, so shows() gives the same answer for the life of the row. Building, shownValues()
 * and the language refresh all rely on that answer. Theme colours are read at paint time or
 * through style functions, and the fixed texts are looked up again when the language changes.
 */
#include "features/teacher_profile/presentation/widgets/wizard_blocks/review_row.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/filters/kit_text_block.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace quorvi::wizard_blocks {

namespace {

constexpr int kReviewPillGap = 6;

QString reviewNotSetText() { return AppLocalizations::current().pick(u"مش محدد", u"Not set"); }

/// One entry of a list value: bold primary text on a faint primary pill.
class ReviewValuePill final : public QWidget {
public:
  ReviewValuePill(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
  }

  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetricsF fm(pillFont());
    // The 20 is the horizontal room for both sides together and the 8 the vertical: a 50.3 px text
    // gives a pill 71 px wide.
    return {int(std::ceil(fm.horizontalAdvance(text_) + 20)), int(std::ceil(fm.height() + 8))};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& s = AppTheme::current().scheme;
    const QRectF box = rect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColorScheme::withOpacity(s.primary, 0.08));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(pillFont());
    painter.setPen(s.primary);
    // Text may fill all but 16 px while sizeHint() reserves 20, so a pill at its natural width has
    // about 4 px to spare and is elided only when it is made narrower.
    const QString shown = painter.fontMetrics().elidedText(text_, Qt::ElideRight, width() - 16);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, shown);
  }

private:
  [[nodiscard]] static QFont pillFont() {
    return AppTheme::current().textTheme.labelMedium.withSize(12).withWeight(700).font();
  }

  QString text_;
};

}  // namespace

ReviewRow::ReviewRow(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  build();
}

// A non-empty list wins over a text, and empty counts as missing for both. With an empty list and
// the value "Cairo" the row shows the text; with an empty list and an empty value it shows "Not
// set".
ReviewRow::Shows ReviewRow::shows() const {
  if (config_.values && !config_.values->isEmpty()) return Shows::pills;
  if (config_.value && !config_.value->isEmpty()) return Shows::text;
  return Shows::notSet;
}

QStringList ReviewRow::shownValues() const {
  switch (shows()) {
    case Shows::pills: return *config_.values;
    case Shows::text: return {*config_.value};
    case Shows::notSet: return {reviewNotSetText()};
  }
  // Every enum value returns above; this only gives the function a result after the switch.
  return {};
}

void ReviewRow::build() {
  auto* row = new QHBoxLayout(this);
  // The line is painted in the lowest pixel, so 11 below leaves 10 clear pixels above it, equal to
  // the top margin. The last row has no line and needs less.
  row->setContentsMargins(0, 10, 0, config_.last ? 4 : 11);
  row->setSpacing(10);

  auto* label = new KitTextBlock(
      [](const AppTheme& theme) {
        return theme.textTheme.bodySmall.withSize(12.5).withColor(theme.scheme.onSurfaceVariant);
      },
      this);
  label->setText(config_.label);
  label->setFixedWidth(kLabelColumn);
  row->addWidget(label, 0, Qt::AlignVCenter);

  switch (shows()) {
    case Shows::pills: {
      valueArea_ = new QWidget(this);
      auto* flow = new KitFlowLayout(kReviewPillGap, kReviewPillGap, valueArea_);
      flow->setContentsMargins(0, 0, 0, 0);
      for (const QString& entry : *config_.values) flow->addWidget(new ReviewValuePill(entry, valueArea_));
      QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
      // Pills wrap, so the area's height depends on its width; without this flag the row would not
      // ask for the height of the wrapped lines.
      policy.setHeightForWidth(true);
      valueArea_->setSizePolicy(policy);
      break;
    }
    case Shows::text:
    case Shows::notSet: {
      // Captured by value below, because the style function outlives this call.
      const bool set = shows() == Shows::text;
      auto* value = new KitTextBlock(
          [set](const AppTheme& theme) {
            const AppTextStyle base = theme.textTheme.bodyMedium.withSize(14);
            return set ? base.withWeight(600).withColor(theme.scheme.onSurface)
                       : base.withColor(theme.scheme.onSurfaceVariant);
          },
          this);
      value->setText(set ? *config_.value : reviewNotSetText());
      valueArea_ = value;
      break;
    }
  }
  valueArea_->setObjectName(QStringLiteral("review-row-value"));
  // The value takes all spare width, which keeps the edit button at the end of the row.
  row->addWidget(valueArea_, 1, Qt::AlignVCenter);

  edit_ = new AppButton(AppLocalizations::current().pick(u"تعديل", u"Edit"), AppButtonVariant::text,
                        AppButtonSize::sm, this);
  edit_->setObjectName(QStringLiteral("review-row-edit"));
  edit_->setOnPressed([this] {
    if (config_.onEdit) config_.onEdit();
  });
  row->addWidget(edit_, 0, Qt::AlignVCenter);
}

void ReviewRow::paintEvent(QPaintEvent*) {
  if (config_.last) return;
  QPainter painter(this);
  painter.fillRect(QRect(0, height() - 1, width(), 1), AppTheme::current().scheme.outlineVariant);
}

void ReviewRow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    edit_->setLabel(AppLocalizations::current().pick(u"تعديل", u"Edit"));
    // The cast holds because build() makes a KitTextBlock for this case; with pills valueArea_ is
    // a plain QWidget. A text value comes from the config and is not translated.
    if (shows() == Shows::notSet) static_cast<KitTextBlock*>(valueArea_)->setText(reviewNotSetText());
  }
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

}  // namespace quorvi::wizard_blocks
