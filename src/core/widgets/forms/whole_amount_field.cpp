/*
 * Makes a line edit accept whole amounts and shows a message when its text is refused. attach
 * hangs a helper object on the field as a direct child, and of finds it again there, so the field
 * itself is the registry. Each text change runs refresh, which creates the message label on first
 * need and afterwards only updates it.
 */
#include "core/widgets/forms/whole_amount_field.h"

#include "core/input/whole_amount_input_formatter.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/forms/form_limits.h"
#include "l10n/app_localizations.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

namespace quorvi {

namespace {

// The box layout that holds `item` directly, searched from `layout` down.
QBoxLayout* wholeAmountBoxHolding(QLayout* layout, QWidget* item, int& index) {
  // Ends the recursion: an entry that is a widget or a spacer has no layout of its own.
  if (layout == nullptr) return nullptr;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* entry = layout->itemAt(i);
    if (entry->widget() == item) {
      // The cast gives null when the holder is a grid or another kind of layout; index is then set
      // all the same, so it only counts together with a non-null result.
      auto* box = qobject_cast<QBoxLayout*>(layout);
      index = i;
      return box;
    }
    if (QBoxLayout* found = wholeAmountBoxHolding(entry->layout(), item, index)) return found;
  }
  return nullptr;
}

}  // namespace

WholeAmountField* WholeAmountField::attach(QLineEdit* field) {
  // Attaching twice returns the first helper, so validator and signal connection are not doubled.
  if (WholeAmountField* existing = of(field)) return existing;
  return new WholeAmountField(field);
}

WholeAmountField* WholeAmountField::of(const QLineEdit* field) {
  return field ? field->findChild<WholeAmountField*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

WholeAmountField::WholeAmountField(QLineEdit* field) : QObject(field), field_(field) {
  field->setValidator(new WholeAmountInputFormatter(field));
  field->setInputMethodHints(Qt::ImhDigitsOnly);
  form_limits::alignNumberToStart(field);
  connect(field, &QLineEdit::textChanged, this, [this] { refresh(); });
}

QString WholeAmountField::message() const {
  const auto refusal = WholeAmountInputFormatter::refusalOf(field_->text());
  return refusal ? WholeAmountInputFormatter::refusalMessage(*refusal, AppLocalizations::of(field_).isEnglish())
                 : QString();
}

void WholeAmountField::refresh() {
  const QString text = message();
  // A field whose text is never refused gets no label at all. Once the label exists, an empty
  // message must go on, to hide it or clear the tooltip.
  if (text.isEmpty() && message_ == nullptr) return;
  placeMessage();
  message_->setText(text);
  if (placed_) {
    message_->setVisible(!text.isEmpty());
  } else {
    // No box layout to sit in: the field itself carries the message.
    field_->setToolTip(text);
  }
}

void WholeAmountField::placeMessage() {
  // The place is chosen once; later messages reuse the same label.
  if (message_ != nullptr) return;
  // Under the field in the layout that holds it (or the field's own
  // wrapper, when the field sits inside a composite widget).
  QWidget* item = field_;
  QBoxLayout* box = nullptr;
  int index = -1;
  while (item->parentWidget() != nullptr) {
    box = wholeAmountBoxHolding(item->parentWidget()->layout(), item, index);
    if (box != nullptr) break;
    // No box holds this widget, so its parent is tried next: a field inside a composite widget
    // gets its message after the whole composite.
    item = item->parentWidget();
  }
  message_ = new QLabel(box ? item->parentWidget() : field_);
  message_->setObjectName(QStringLiteral("whole-amount-message"));
  message_->setWordWrap(true);
  ThemeApplier::followStyleSheet(message_, [](const AppTheme& t) { return QString(QStringLiteral("color: %1;").arg(t.scheme.error.name())); });
  // A field at index 2 gets its label at 3. Without a box the label stays a hidden child of the
  // field, and refresh uses the tooltip.
  placed_ = box != nullptr;
  if (placed_)
    box->insertWidget(index + 1, message_);
  else
    message_->hide();
}

}  // namespace quorvi
