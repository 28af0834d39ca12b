/*
 * Builds a form of text fields, a switch and a save button, and turns what was typed into a
 * changed copy of the settings for the host. The constructor fills the fields once and save()
 * reads them back, so typed text outlives a later setSettings(), which swaps only the copy that
 * save() builds on. A blank name stops the save and puts a message under its field. The form does
 * not enter the saving state by itself: the host reports start and end through setSaving().
 */
#include "features/parent_reports/presentation/widgets/settings/parent_report_branding_form.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/theme/theme_properties.h"
#include "core/widgets/forms/form_kit.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_settings_kit.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvi {

ParentReportBrandingForm::ParentReportBrandingForm(const ParentReportSettings& settings, bool isSaving, OnSave onSave,
                                                   QWidget* parent)
    : QWidget(parent), settings_(settings), onSave_(std::move(onSave)) {
  setObjectName(QStringLiteral("ParentReportBrandingForm"));
  const AppLocalizations& l = AppLocalizations::current();
  const AppTheme& theme = AppTheme::current();
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(12);

  const ParentReportTeacherIdentity& identity = settings.identity;
  prefix_ = field(l.pick(u"اللقب", u"Title"), false);
  prefix_->setText(identity.prefix.value_or(QString()));
  name_ = field(l.pick(u"اسم المعلم", u"Teacher name"), false);
  name_->setText(identity.name);
  // This part has to follow the name's field() call directly, because it takes the last item of
  // column_ as the name's group. With another field() in between, the message would end up under
  // that field. The cast relies on field() adding a QVBoxLayout.
  nameError_ = prsettings::text({}, theme.textTheme.bodySmall, &AppColorScheme::error, this);
  nameError_->setObjectName(QStringLiteral("NameError"));
  nameError_->hide();
  // Under the name field, in the name's group.
  static_cast<QVBoxLayout*>(column_->itemAt(column_->count() - 1)->layout())->addWidget(nameError_);
  subject_ = field(l.pick(u"المادة", u"Subject"), false);
  subject_->setText(identity.subject.value_or(QString()));
  center_ = field(l.pick(u"اسم السنتر", u"Center name"), false);
  center_->setText(identity.centerName.value_or(QString()));
  phone_ = field(l.pick(u"هاتف المعلم", u"Teacher phone"), true);
  phone_->setText(identity.phone.value_or(QString()));

  auto* footerGroup = new QVBoxLayout;
  footerGroup->setSpacing(6);
  auto* footerLabel = new FormFieldLabel(l.pick(u"تذييل مخصص", u"Custom footer"), this);
  footerGroup->addWidget(footerLabel);
  column_->addLayout(footerGroup);
  footer_ = new QPlainTextEdit(this);
  footerLabel->setBuddy(footer_);
  footer_->setObjectName(QStringLiteral("CustomFooter"));
  footer_->setPlainText(settings.customFooter.value_or(QString()));
  // Tab moves on to the next control instead of typing a tab character into the footer.
  footer_->setTabChangesFocus(true);
  // Three lines of the body font, plus the field's padding.
  footer_->setFixedHeight(footer_->fontMetrics().lineSpacing() * 3 + 28);
  footerGroup->addWidget(footer_);

  auto* brandRow = new QHBoxLayout;
  brandRow->setSpacing(12);
  QLabel* brandLabel = prsettings::text(l.pick(u"إظهار علامة Quorvi", u"Show Quorvi branding"),
                                        theme.textTheme.bodyLarge, &AppColorScheme::onSurface, this);
  branding_ = prsettings::makeSwitch(settings.showQuorviBranding, this);
  branding_->setObjectName(QStringLiteral("ShowBranding"));
  branding_->setAccessibleName(brandLabel->text());
  brandRow->addWidget(brandLabel, 1);
  brandRow->addWidget(branding_);
  column_->addLayout(brandRow);

  saveButton_ = new QPushButton(l.pick(u"حفظ الإعدادات", u"Save settings"), this);
  saveButton_->setObjectName(QStringLiteral("SaveSettings"));
  saveButton_->setProperty(themeprop::kButtonStyle, QString::fromLatin1(themeprop::button::kFilled));
  saveButton_->setCursor(Qt::PointingHandCursor);
  saveButton_->setMinimumHeight(48);
  spinner_ = new CircularSpinner(18, 2, saveButton_);
  spinner_->setColors(theme.scheme.onPrimary, QColor());
  spinner_->hide();
  connect(saveButton_, &QPushButton::clicked, this, &ParentReportBrandingForm::save);
  column_->addWidget(saveButton_);
  // Comes last because setSaving() uses branding_, saveButton_ and spinner_, which are null until
  // they are created above.
  setSaving(isSaving);
}

// Appends a label and its input to the end of column_, so the order of the calls is the order on
// screen.
QLineEdit* ParentReportBrandingForm::field(const QString& label, bool phone) {
  // The label sits close to its field; groups keep the column's spacing.
  auto* group = new QVBoxLayout;
  group->setSpacing(6);
  group->addWidget(new FormFieldLabel(label, this));
  column_->addLayout(group);
  auto* edit = new QLineEdit(this);
  edit->setAccessibleName(label);
  if (phone) {
    // A hint for input methods, not a filter: save() takes the number as typed, apart from
    // trimming it.
    edit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // Phone numbers read left to right in both languages.
    edit->setLayoutDirection(Qt::LeftToRight);
  }
  group->addWidget(edit);
  return edit;
}

// Locks the switch and the button but leaves the text fields editable; what is typed meanwhile
// stays for the next save.
void ParentReportBrandingForm::setSaving(bool saving) {
  saving_ = saving;
  branding_->setEnabled(!saving);
  saveButton_->setEnabled(!saving);
  const AppLocalizations& l = AppLocalizations::of(this);
  saveButton_->setText(saving ? QString() : l.pick(u"حفظ الإعدادات", u"Save settings"));
  spinner_->setVisible(saving);
  if (saving) {
    spinner_->move((saveButton_->width() - spinner_->width()) / 2, (saveButton_->height() - spinner_->height()) / 2);
    spinner_->raise();
  }
}

// Asks isHidden() and not isVisible(), since a label also counts as not visible while the form
// around it is not on screen, and a real error would then read as empty.
QString ParentReportBrandingForm::nameError() const { return nameError_->isHidden() ? QString() : nameError_->text(); }

void ParentReportBrandingForm::showNameError(const QString& message) {
  nameError_->setText(message);
  nameError_->setVisible(!message.isEmpty());
  // Qt does not restyle a widget when a dynamic property changes, so the field needs the repolish
  // to take on or lose its error look.
  name_->setProperty(themeprop::kHasError, !message.isEmpty());
  ThemeApplier::repolish(name_);
}

// Blank input becomes "no value": "  " gives nullopt, " Maths " gives "Maths".
std::optional<QString> ParentReportBrandingForm::emptyToNull(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

void ParentReportBrandingForm::save() {
  // The disabled button stops clicks, but save() is public and can also be called directly during
  // a save.
  if (saving_) return;
  const QString name = name_->text().trimmed();
  if (name.isEmpty()) {
    showNameError(AppLocalizations::of(this).pick(u"أدخل اسم المعلم", u"Enter the teacher name"));
    name_->setFocus();
    return;
  }
  // Removes the error of an earlier attempt; typing alone does not clear it.
  showNameError({});
  ParentReportTeacherIdentity identity;
  identity.prefix = emptyToNull(prefix_->text());
  identity.name = name;
  identity.subject = emptyToNull(subject_->text());
  identity.centerName = emptyToNull(center_->text());
  identity.phone = emptyToNull(phone_->text());
  // The identity is built from scratch and the form has no inputs for these two paths, so without
  // the copy a save would drop them.
  identity.logoPath = settings_.identity.logoPath;
  identity.signaturePath = settings_.identity.signaturePath;
  const std::optional<QString> footer = emptyToNull(footer_->toPlainText());
  ParentReportSettings::Changes changes;
  changes.identity = identity;
  changes.showQuorviBranding = branding_->isChecked();
  changes.customFooter = footer;
  // Set exactly when the footer is blank: "Thank you" goes out as text with the flag off, while a
  // footer of spaces has no text and the flag on.
  changes.clearCustomFooter = !footer.has_value();
  if (onSave_) onSave_(settings_.copyWith(changes));
}

}  // namespace quorvi
