/*
 * Builds the form for one due type, checks what was typed and hands the result to the cubit. The
 * constructor lays out the widgets first and fills them last, from a private copy of the given
 * type or with EGP and blanks. submit() reads the widgets back, stops at the first failed check,
 * then either updates a changed copy of that type or creates one under a fresh UUID. submitting_
 * blocks a second save while one is under way. showAdditionalDueTypeFormSheet places the form in a
 * bottom sheet and turns the sheet's finished signal into a future.
 */
#include "features/finance/presentation/widgets/additional_due_types/additional_due_type_form_sheet.h"

#include "core/input/whole_amount_input_formatter.h"
#include "features/finance/domain/entities/additional_due_entities.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/material_icon.h"
#include "features/finance/presentation/bloc/additional_due_types/additional_due_types_cubit.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"
#include "core/widgets/forms/whole_amount_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QUuid>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The language is read from the widget at the moment of the call, so a label built in the
// constructor keeps the language it was built with. fromUtf16 gets no length here and reads up to
// the terminating zero, which a u"" literal has.
QString dueTypeFormText(const QWidget* w, const char16_t* ar, const char16_t* en) {
  return payments_tabs_ui::isEnglish(w) ? QString::fromUtf16(en) : QString::fromUtf16(ar);
}

QLabel* dueTypeFormFieldLabel(const QString& text, QWidget* parent) {
  return payments_tabs_ui::label(text, 13, true, false, parent);
}

}  // namespace

// With "GBP" the result has six codes, GBP last; with "USD" or an empty string it has the five
// listed ones.
QStringList AdditionalDueTypeFormSheet::currencyChoices(const QString& current) {
  QStringList codes{QStringLiteral("EGP"), QStringLiteral("USD"), QStringLiteral("SAR"), QStringLiteral("EUR"),
                    QStringLiteral("AED")};
  // A type saved in another currency keeps it: editing must not silently
  // move its price to the first listed code.
  if (!current.isEmpty() && !codes.contains(current)) codes << current;
  return codes;
}

// Defined here because the header only forward-declares AdditionalDueType, and unique_ptr needs
// the complete type to delete it.
AdditionalDueTypeFormSheet::~AdditionalDueTypeFormSheet() = default;

// `existing` is copied before the body runs, so the caller's object need not outlive this call,
// and isEditing() already answers correctly while the rows are being built.
AdditionalDueTypeFormSheet::AdditionalDueTypeFormSheet(AdditionalDueTypesCubit* cubit,
                                                       const AdditionalDueType* existing, QWidget* parent)
    : QWidget(parent),
      cubit_(cubit),
      existing_(existing ? std::make_unique<AdditionalDueType>(*existing) : nullptr) {
  setObjectName(QStringLiteral("additional-due-type-form-sheet"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  // Lets the body follow the viewport's width; without it the body would keep its own size and the
  // fields would not stretch with the sheet.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  body->setAutoFillBackground(false);
  scroll->setWidget(body);
  scroll->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll);

  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(20, 8, 20, 16);
  layout->setSpacing(10);

  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(payments_tabs_ui::label(isEditing() ? dueTypeFormText(this, u"تعديل", u"Edit")
                                                          : dueTypeFormText(this, u"إضافة مستحق جديد", u"Add New Due"),
                                              20, true, false, body),
                      1);
  // An icon button: the theme gives a flat push button a text button's
  // least width, wider than an icon's slot, and in Arabic the wider button
  // then runs from its slot into the title.
  auto* close = new AppIconButton(MaterialIcons::close, 20, dueTypeFormText(this, u"إغلاق", u"Close"),
                                  [this] { AppBottomSheet::closeEnclosing(this, false); }, body);
  close->setObjectName(QStringLiteral("additional-due-type-close-button"));
  titleRow->addWidget(close);
  layout->addLayout(titleRow);

  layout->addWidget(dueTypeFormFieldLabel(dueTypeFormText(this, u"اسم المستحق", u"Due Name"), body));
  name_ = new QLineEdit(body);
  name_->setObjectName(QStringLiteral("additional-due-type-name"));
  layout->addWidget(name_);

  auto* priceRow = new QHBoxLayout;
  auto* priceCol = new QVBoxLayout;
  priceCol->addWidget(dueTypeFormFieldLabel(dueTypeFormText(this, u"السعر الافتراضي", u"Default Price"), body));
  price_ = new QLineEdit(body);
  price_->setObjectName(QStringLiteral("additional-due-type-price"));
  price_->setPlaceholderText(QStringLiteral("0"));
  // Only a hint for on-screen keyboards. It does not stop other characters from a hardware
  // keyboard or a paste, so submit() still has to parse and check the text.
  price_->setInputMethodHints(Qt::ImhDigitsOnly);
  WholeAmountField::attach(price_);
  priceCol->addWidget(price_);
  auto* currencyCol = new QVBoxLayout;
  currencyCol->addWidget(dueTypeFormFieldLabel(dueTypeFormText(this, u"العملة", u"Currency"), body));
  currency_ = new QComboBox(body);
  currency_->setObjectName(QStringLiteral("additional-due-type-currency"));
  currencyCol->addWidget(currency_);
  priceRow->addLayout(priceCol, 2);
  priceRow->addLayout(currencyCol, 1);
  layout->addLayout(priceRow);

  layout->addWidget(dueTypeFormFieldLabel(dueTypeFormText(this, u"ملاحظات", u"Notes"), body));
  notes_ = new QLineEdit(body);
  notes_->setObjectName(QStringLiteral("additional-due-type-notes"));
  layout->addWidget(notes_);

  // The checkbox exists only while editing; for a new type active_ stays null. Code that touches
  // it must sit behind the same test on existing_, as the prefill below and submit() do.
  if (isEditing()) {
    auto* activeRow = new QHBoxLayout;
    activeRow->addWidget(dueTypeFormFieldLabel(dueTypeFormText(this, u"نشط", u"Active"), body), 1);
    active_ = new QCheckBox(body);
    active_->setObjectName(QStringLiteral("additional-due-type-active"));
    activeRow->addWidget(active_);
    layout->addLayout(activeRow);
  }

  errorRow_ = new QWidget(body);
  auto* errorLayout = new QHBoxLayout(errorRow_);
  errorLayout->setContentsMargins(0, 0, 0, 0);
  // A private-use character that shows as a picture only in the icon font set on the next line.
  auto* errorIcon = new QLabel(QString(QChar(0xe000)), errorRow_);
  errorIcon->setFont(MaterialIconPainter::font(18));
  errorLabel_ = payments_tabs_ui::label({}, 13, false, false, errorRow_);
  errorLabel_->setObjectName(QStringLiteral("additional-due-type-error"));
  errorLabel_->setWordWrap(true);
  ThemeApplier::followColor(errorLabel_, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.error); });
  ThemeApplier::followColor(errorIcon, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.error); });
  errorLayout->addWidget(errorIcon);
  errorLayout->addWidget(errorLabel_, 1);
  // A hidden widget takes no room in the layout, so the save button moves up until setError()
  // shows the row.
  errorRow_->hide();
  layout->addWidget(errorRow_);

  save_ = new AppButton(dueTypeFormText(this, u"حفظ", u"Save"), AppButtonVariant::primary, AppButtonSize::lg, body);
  save_->setObjectName(QStringLiteral("additional-due-type-save-button"));
  save_->setFullWidth(true);
  save_->setOnPressed([this] { submit(); });
  layout->addWidget(save_);
  layout->addStretch(1);

  // The codes go in before the selection because setCurrentText on a non-editable box can only
  // pick an entry already in the list. A type with an empty currency matches none, so the box
  // stays on the first entry, EGP.
  const QString currency = existing_ ? existing_->currency : QStringLiteral("EGP");
  currency_->addItems(currencyChoices(currency));
  currency_->setCurrentText(currency);
  if (existing_) {
    name_->setText(existing_->name);
    price_->setText(QString::number(existing_->defaultAmount));
    // Unset notes appear as a blank field, and submit() turns blank back into unset, so an
    // untouched field survives an edit unchanged.
    notes_->setText(existing_->notes.value_or(QString()));
    active_->setChecked(existing_->isActive);
  }
}

// An empty message clears the error and hides the whole row, icon included; the text is also kept
// in error_ for errorMessage().
void AdditionalDueTypeFormSheet::setError(const QString& message) {
  error_ = message;
  errorLabel_->setText(message);
  errorRow_->setVisible(!message.isEmpty());
}

// The name is checked before the price, so with both wrong only the name's message appears. A
// failed check returns before submitting_ is set, which leaves the form ready for another try.
void AdditionalDueTypeFormSheet::submit() {
  if (submitting_ || !cubit_) return;
  const QString name = name_->text().trimmed();
  if (name.isEmpty()) {
    setError(dueTypeFormText(this, u"اسم المستحق مطلوب", u"Due name is required"));
    return;
  }
  bool ok = false;
  const qint64 price = WholeAmountInputFormatter::normalize(price_->text().trimmed()).toLongLong(&ok);
  // Both tests are needed: toLongLong clears `ok` for blank text or a number beyond 64 bits, while
  // "0" parses well and is caught only by the comparison.
  if (!ok || price <= 0) {
    setError(dueTypeFormText(this, u"السعر يجب أن يكون أكبر من صفر", u"Price must be greater than zero"));
    return;
  }
  // From here on, a path that leaves the form open must undo this flag and the button's loading
  // and disabled states, as the end of the method does.
  submitting_ = true;
  setError({});
  save_->setLoading(true);
  save_->setEnabled(false);
  const QString notesText = notes_->text().trimmed();
  const std::optional<QString> notes = notesText.isEmpty() ? std::nullopt : std::optional<QString>(notesText);
  const QDateTime now = QDateTime::currentDateTime();
  // Taken before the cubit is called, because its listeners run code outside this form. If the
  // form is destroyed meanwhile, the pointer turns null and no member may be touched.
  QPointer<AdditionalDueTypeFormSheet> self(this);
  bool saved = false;
  if (existing_) {
    // Starting from a full copy keeps what the form does not show, such as the id and creation
    // time. existing_ itself stays unchanged, so a retry after a failure starts from the same
    // values.
    AdditionalDueType type = *existing_;
    type.name = name;
    type.defaultAmount = price;
    type.currency = currency_->currentText();
    type.notes = notes;
    type.isActive = active_->isChecked();
    type.updatedAt = now;
    saved = cubit_->updateType(type);
  } else {
    AdditionalDueType type;
    // The id is made anew on each attempt, so a retry after a failed create does not reuse the
    // earlier one.
    type.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    type.name = name;
    type.defaultAmount = price;
    type.currency = currency_->currentText();
    type.notes = notes;
    type.isActive = true;
    type.createdAt = now;
    type.updatedAt = now;
    type.isDeleted = false;
    saved = cubit_->createType(type);
  }
  if (!self) return;
  // On success submitting_ stays true, so a further press cannot save the same entry twice while
  // the sheet is closing.
  if (saved) {
    AppSnackBar::showSuccess(this, existing_
                                       ? dueTypeFormText(this, u"تم تحديث المستحق بنجاح", u"Due updated successfully")
                                       : dueTypeFormText(this, u"تم إضافة المستحق بنجاح", u"Due added successfully"));
    AppBottomSheet::closeEnclosing(this, true);
    return;
  }
  submitting_ = false;
  save_->setLoading(false);
  save_->setEnabled(true);
  setError(dueTypeFormText(this, u"حدث خطأ، حاول مرة أخرى", u"Something went wrong, please try again"));
}

// The promise is shared with the slot, which keeps it alive after this function returns.
// `existing` is needed only during the call, since the form copies it. The closing value maps
// directly: true gives true, false gives false, and an invalid QVariant gives nullopt, so callers
// can tell the close button from a dismissal.
QFuture<std::optional<bool>> showAdditionalDueTypeFormSheet(QWidget* context, AdditionalDueTypesCubit* cubit,
                                                            const AdditionalDueType* existing) {
  auto promise = std::make_shared<QPromise<std::optional<bool>>>();
  promise->start();
  auto* sheet = new AdditionalDueTypeFormSheet(cubit, existing);
  auto* bottom = AppBottomSheet::show(
      context, sheet, {.showDragHandle = true, .maxHeightFactor = 1.0});
  QObject::connect(bottom, &AppBottomSheet::finished, bottom, [promise](const QVariant& r) {
    promise->addResult(r.isValid() ? std::optional<bool>(r.toBool()) : std::nullopt);
    promise->finish();
  });
  return promise->future();
}

}  // namespace quorvi
