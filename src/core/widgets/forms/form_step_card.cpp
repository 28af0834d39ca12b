/*
 * Supplies three form widgets: a numbered step card, a field label that passes focus to its field
 * when pressed, and a bar that shows a hint above a child widget. The painting code reads colours
 * from the current theme each time it runs, so a palette change needs a repaint and not a rebuild.
 * In the card, setDone moves one progress value that the badge's paint callback turns into a fade
 * from number to check mark. In the bar, setHint relies on the column order the constructor
 * builds.
 */
#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/cards/box_shadow.h"
#include "core/widgets/filters/kit_icon.h"
#include "core/widgets/filters/kit_motion.h"
#include "core/widgets/filters/kit_text_block.h"
#include "core/widgets/forms/form_kit.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace quorvi {

namespace {

constexpr int kStepBadgeMs = 200;

QColor stepBlend(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t),
                          float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// A widget drawn by a callback.
class Painted final : public QWidget {
public:
  Painted(QSize size, std::function<void(QPainter&, const QWidget&)> paint, QWidget* parent)
      : QWidget(parent), paint_(std::move(paint)) {
    // A default QSize is invalid, which leaves the widget to its layout and size hint (the tag
    // pill); the badge passes a real size and is fixed to it.
    if (size.isValid()) setFixedSize(size);
  }
  // Asked again on every sizeHint call, so a text measurement follows the current font. When
  // unset, QWidget's own hint applies.
  std::function<QSize()> hint;
  [[nodiscard]] QSize sizeHint() const override { return hint ? hint() : QWidget::sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint_(painter, *this);
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::PaletteChange) {
      // The theme's font may have changed along with its colours, so the layout has to ask for the
      // hint again before the repaint.
      updateGeometry();
      update();
    }
    QWidget::changeEvent(event);
  }

private:
  std::function<void(QPainter&, const QWidget&)> paint_;
};

// Shared by the pill's painting and its size hint; with two different fonts the text would not fit
// the measured pill.
QFont tagFont() { return AppTheme::current().textTheme.labelSmall.withSize(10.5).withWeight(600).font(); }

}  // namespace

// ---------------------------------------------------------------------------
// FormStepCard

FormStepCard::FormStepCard(Config config, QWidget* parent)
    : QWidget(parent), step_(config.step), done_(config.done), doneProgress_(config.done ? 1 : 0),
      child_(config.child) {
  setObjectName(QStringLiteral("form-step-card"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 14, 14, 16);
  column->setSpacing(0);
  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  // The callback captures the card itself, which is sound because the badge is the card's child
  // and goes with it. It reads doneProgress_ at each paint, so the animation only has to store a
  // value and call update().
  badge_ = new Painted(QSize(kBadgeSize, kBadgeSize), [this](QPainter& p, const QWidget& w) {
    const AppColorScheme& s = AppTheme::current().scheme;
    const QColor container = s.primaryContainer.isValid() ? s.primaryContainer : s.primary;
    const QRectF r(w.rect());
    p.setPen(Qt::NoPen);
    p.setBrush(stepBlend(container, s.primary, doneProgress_));
    p.drawEllipse(r);
    // Number and check mark cross-fade: at progress 0.25 the number is drawn at opacity 0.75 and
    // the check at 0.25. At either end only one of them is drawn.
    if (doneProgress_ < 1) {
      p.setOpacity(1 - doneProgress_);
      p.setFont(AppTheme::current().textTheme.labelMedium.withSize(12).withWeight(800).font());
      p.setPen(s.primary);
      p.drawText(r, Qt::AlignCenter, ArabicNumerals::localize(QString::number(step_), AppLocalizations::of(&w).localeName()));
    }
    if (doneProgress_ > 0) {
      p.setOpacity(doneProgress_);
      KitIcon(KitLine::check).paint(p, r, 15, s.onPrimary);
    }
    p.setOpacity(1);
  }, this);
  badge_->setObjectName(QStringLiteral("form-step-badge"));
  header->addWidget(badge_, 0, Qt::AlignTop);
  header->addSpacing(10);
  header->addWidget(new QuorviIcon(config.glyph, 26, std::nullopt, {}, this), 0, Qt::AlignTop);
  header->addSpacing(8);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(0);
  auto* title = new KitTextBlock(
      [](const AppTheme& t) { return t.textTheme.titleSmall.withSize(15).withWeight(800); }, this);
  title->setObjectName(QStringLiteral("form-step-title"));
  title->setMaxLines(1);
  title->setText(config.title);
  title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  titleRow->addWidget(title, 0, Qt::AlignVCenter);
  if (!config.tag.isEmpty()) {
    titleRow->addSpacing(6);
    const QString tag = config.tag;
    // The tag is captured by value because config is a constructor parameter and is gone by the
    // time the pill paints.
    auto* pill = new Painted(QSize(), [tag](QPainter& p, const QWidget& w) {
      const AppColorScheme& s = AppTheme::current().scheme;
      const QRectF r(w.rect());
      p.setPen(Qt::NoPen);
      p.setBrush(s.surfaceContainerHighest.isValid() ? s.surfaceContainerHighest : s.surface);
      p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
      p.setFont(tagFont());
      p.setPen(s.onSurfaceVariant);
      p.drawText(r, Qt::AlignCenter, tag);
    }, this);
    pill->hint = [tag] {
      const QFontMetricsF fm(tagFont());
      // Rounding up keeps a fractional text width from being cut: an advance of 30.2 becomes 31,
      // plus 14 for 7 pixels at each side, 45 in all.
      return QSize(int(std::ceil(fm.horizontalAdvance(tag))) + 14, int(std::ceil(fm.height())) + 2);
    };
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pill->setObjectName(QStringLiteral("form-step-tag"));
    pill->setAccessibleName(tag);
    titleRow->addWidget(pill, 0, Qt::AlignVCenter);
  }
  // Takes up the spare width, so the tag stays beside a short title and does not drift to the far
  // edge.
  titleRow->addStretch(1);
  texts->addLayout(titleRow);
  if (!config.subtitle.isEmpty()) {
    auto* subtitle = new KitTextBlock(
        [](const AppTheme& t) { return t.textTheme.bodySmall.withSize(12).withColor(t.scheme.onSurfaceVariant); },
        this);
    subtitle->setObjectName(QStringLiteral("form-step-subtitle"));
    subtitle->setMaxLines(2);
    subtitle->setText(config.subtitle);
    texts->addWidget(subtitle);
  }
  header->addLayout(texts, 1);
  column->addLayout(header);
  if (child_ != nullptr) {
    column->addSpacing(14);
    // Adding the child to the card's layout also makes the card its parent, and so its owner.
    column->addWidget(child_);
  }
  new BoxShadowCaster(this, kRadius, [] { return AppCard::restingShadow(AppTheme::current().scheme); });
}

void FormStepCard::setDone(bool done) {
  // A repeated call with the same state must not start the animation again.
  if (done_ == done) return;
  done_ = done;
  // Starts from the present progress, not from 0 or 1, so a change of mind halfway does not jump:
  // undone at 0.4, the badge fades from 0.4 back to 0.
  kitAnimate(animation_, this, doneProgress_, done ? 1.0 : 0.0, kStepBadgeMs, [this](double v) {
    doneProgress_ = v;
    badge_->update();
  });
  badge_->update();
}

QString FormStepCard::badgeText() const {
  // Follows the target state and not the animation: the text is empty as soon as the step is done,
  // while the painted number may still be fading out.
  return done_ ? QString() : ArabicNumerals::localize(QString::number(step_), AppLocalizations::of(this).localeName());
}

void FormStepCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& s = AppTheme::current().scheme;
  painter.setPen(QPen(s.outlineVariant, 1));
  painter.setBrush(QuorviSurfaces::card(s));
  // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the whole outline inside
  // the widget; on the bare rect its outer half would be clipped.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

void FormStepCard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------
// FormFieldLabel

FormFieldLabel::FormFieldLabel(const QString& text, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 8);
  text_ = new KitTextBlock(
      [](const AppTheme& t) {
        return t.textTheme.bodySmall.withSize(12.5).withWeight(700).withColor(t.scheme.onSurfaceVariant);
      },
      this);
  text_->setText(text);
  column->addWidget(text_);
}

QString FormFieldLabel::text() const { return text_->text(); }

void FormFieldLabel::setBuddy(QWidget* field) {
  buddy_ = field;
  // An accessible name the field already has is kept; otherwise the trimmed label text names it
  // for screen readers. A null field just clears the buddy.
  if (field && field->accessibleName().isEmpty()) field->setAccessibleName(text().trimmed());
}

void FormFieldLabel::mousePressEvent(QMouseEvent* event) {
  // A disabled field is left alone, and the press still goes on to QWidget.
  if (buddy_ && buddy_->isEnabled()) buddy_->setFocus(Qt::MouseFocusReason);
  QWidget::mousePressEvent(event);
}

// ---------------------------------------------------------------------------
// FormSaveBar

FormSaveBar::FormSaveBar(QWidget* child, const QString& hint, QWidget* parent) : QWidget(parent), child_(child) {
  setObjectName(QStringLiteral("form-save-bar"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* outer = new QHBoxLayout(this);
  // The 1-pixel top margin leaves room for the separator line drawn in paintEvent.
  outer->setContentsMargins(0, 1, 0, 0);
  auto* content = new QWidget(this);
  content->setMaximumWidth(kMaxContentWidth);
  content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 10, 16, 10);
  column->setSpacing(0);
  hint_ = new KitTextBlock(
      [](const AppTheme& t) {
        return t.textTheme.bodySmall.withSize(12).withWeight(600).withColor(t.scheme.onSurfaceVariant);
      },
      content);
  hint_->setObjectName(QStringLiteral("form-save-bar-hint"));
  hint_->setMaxLines(1);
  column->addWidget(hint_);
  // This spacer must stay directly after the hint, at index 1 of the column, because setHint looks
  // it up by that position to collapse it.
  column->addSpacing(8);
  if (child_ != nullptr) column->addWidget(child_);
  // The content grows first, up to its maximum width; past that, the two spacers share what is
  // left and centre it.
  outer->addStretch(0);
  outer->addWidget(content, 1);
  outer->addStretch(0);
  // Runs after the column is built, as it needs the spacer in place to remove the gap for an empty
  // hint.
  setHint(hint);
  new BoxShadowCaster(this, 0, [] {
    const AppColorScheme& s = AppTheme::current().scheme;
    return BoxShadows{BoxShadow{AppColorScheme::withOpacity(s.shadow.isValid() ? s.shadow : QColor(Qt::black), 0.05),
                                {0, -4}, 12}};
  });
}

void FormSaveBar::setHint(const QString& hint) {
  // A hint of spaces only counts as none; any other text is shown untrimmed.
  const bool shown = !hint.trimmed().isEmpty();
  hint_->setText(shown ? hint : QString());
  hint_->setVisible(shown);
  // The gap under the hint goes with it.
  if (auto* column = qobject_cast<QVBoxLayout*>(hint_->parentWidget()->layout())) {
    if (QLayoutItem* gap = column->itemAt(1); gap != nullptr && gap->spacerItem() != nullptr) {
      // QSpacerItem::changeSize does not notify the layout, hence the invalidate that follows;
      // without it the old gap could remain until something else triggers a new layout.
      gap->spacerItem()->changeSize(0, shown ? 8 : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
      column->invalidate();
    }
  }
}

// isVisibleTo asks whether the hint would show once the bar does, so the answer is also right
// before the bar is on screen. Callers get null when there is no hint.
QWidget* FormSaveBar::hintLabel() const { return hint_->isVisibleTo(this) ? hint_ : nullptr; }

void FormSaveBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const AppColorScheme& s = AppTheme::current().scheme;
  painter.fillRect(rect(), QuorviSurfaces::card(s));
  // Drawn after the background, which would otherwise cover it.
  painter.fillRect(QRect(0, 0, width(), 1), s.outlineVariant);
}

void FormSaveBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
