/*
 * Edits the identity, logo, signature and preferred design used for certificates. The constructor
 * builds the sections, subscribes to the cubit and starts loading; from then on user actions call
 * the cubit, and its states come back through render. Text fields are the exception to redrawing:
 * they are filled once and afterwards belong to the user, with commits_ pairing each field with
 * the function that saves it. The image picker and signature pad are replaceable through the
 * dependencies, and gaps are filled with the desktop ones.
 */
#include "features/certificates/presentation/pages/certificate_settings_page.h"

#include "core/di/service_locator.h"
#include "core/platform/image_picker.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "features/certificates/certificate_screen_services.h"
#include "features/certificates/presentation/widgets/certificate_widgets.h"
#include "l10n/app_localizations.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/page_loading.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

QString settingsPick(const QWidget* w, QStringView ar, QStringView en) { return AppLocalizations::of(w).pick(ar, en); }

constexpr int kSettingsImageHeight = 96;

// Missing bytes and bytes that do not decode both leave the pixmap null, which hides the label.
void showPicture(QLabel* label, const std::optional<QByteArray>& bytes) {
  QPixmap pm;
  if (bytes) pm.loadFromData(*bytes);
  label->setVisible(!pm.isNull());
  if (!pm.isNull()) {
    // The 24 pixels are the label's margin of 12 above and below, so the picture is 72 high inside
    // a 96 high frame. The width follows in proportion: an image of 800 by 400 becomes 144 by 72.
    label->setPixmap(pm.scaledToHeight(kSettingsImageHeight - 24, Qt::SmoothTransformation));
  }
}

}  // namespace

// The back action and the signature pad stay unset here; the route supplies the first, and the
// constructor fills in the second.
CertificateSettingsPage::Dependencies CertificateSettingsPage::Dependencies::defaults() {
  Dependencies d;
  d.cubit = std::shared_ptr<CertificateSettingsCubit>(sl().create<CertificateSettingsCubit>());
  d.imagePicker = std::make_shared<DesktopImagePicker>();
  return d;
}

CertificateSettingsPage::CertificateSettingsPage(Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  // The picker and the signature pad may be left out by the caller, but the cubit may not, since
  // it is used below without a check.
  if (!deps_.imagePicker) deps_.imagePicker = std::make_shared<DesktopImagePicker>();
  if (!deps_.drawSignature) {
    deps_.drawSignature = [](QWidget* context) { return CertificateSignaturePad::show(context, false); };
  }
  setObjectName(u"certificateSettingsPage"_s);
  setLayoutDirection(AppLocalizations::of(this).layoutDirection());
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(16, 10, 16, 6);
  auto* back = new AppBackButton([this] {
    if (deps_.back) deps_.back();
  }, this);
  auto* title = new QLabel(settingsPick(this, u"إعدادات الشهادات", u"Certificate settings"), this);
  QFont tf = title->font();
  tf.setBold(true);
  certificateScaleFont(tf, 1.25);
  title->setFont(tf);
  bar->addWidget(back);
  bar->addWidget(title, 1);
  outer->addLayout(bar);

  loading_ = new QLabel(settingsPick(this, u"جارٍ التحميل…", u"Loading…"), this);
  loading_->setAlignment(Qt::AlignCenter);
  // Shown only while the page reads what it shows.
  setPageLoading(loading_, true);
  outer->addWidget(loading_, 1);

  auto* scroll = new QScrollArea(this);
  scroll_ = scroll;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // All sections share this one parent, so render can disable every control with a single call
  // when the settings could not be read.
  sections_ = new QWidget(scroll);
  auto* column = new QVBoxLayout(sections_);
  column->setContentsMargins(20, 16, 20, 40);
  column->setSpacing(32);

  // Identity.
  auto* identity = new CertificateSection(
      settingsPick(this, u"الهوية", u"Identity"), sections_,
      settingsPick(this, u"تظهر هذه البيانات على كل شهادة جديدة، ولا تتغير الشهادات الصادرة سابقًا.",
                   u"These appear on every new certificate. Certificates already issued do not change."));
  identity->body()->setSpacing(16);
  teacher_ = addField(identity->body(), settingsPick(this, u"اسم المعلم", u"Teacher name"), QString(),
                      [this](const QString& t) { deps_.cubit->setTeacherName(t); });
  center_ = addField(identity->body(), settingsPick(this, u"اسم المركز", u"Centre name"),
                     settingsPick(this, u"اختياري", u"Optional"),
                     [this](const QString& t) { deps_.cubit->setCenterName(t); });
  signedAs_ = addField(identity->body(), settingsPick(this, u"صفة الموقّع", u"Signed as"),
                       settingsPick(this, u"المعلم", u"Teacher"),
                       [this](const QString& t) { deps_.cubit->setSignatureLabel(t); });
  column->addWidget(identity);

  // Logo.
  auto* logo = new CertificateSection(settingsPick(this, u"الشعار", u"Logo"), sections_);
  logoImage_ = new QLabel(logo);
  // The style sheet below selects by this object name, so the two must be changed together. The
  // selector keeps the border on this label alone.
  logoImage_->setObjectName(u"certificateSettingsLogo"_s);
  logoImage_->setFixedHeight(kSettingsImageHeight);
  logoImage_->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
  logoImage_->setMargin(12);
  logoImage_->setStyleSheet(u"#certificateSettingsLogo{border:1px solid palette(mid);border-radius:10px;}"_s);
  logo->body()->addWidget(logoImage_, 0, Qt::AlignLeading);
  auto* logoRow = new QHBoxLayout;
  logoRow->setSpacing(10);
  logoButton_ = new QPushButton(logo);
  removeLogo_ = new QPushButton(settingsPick(this, u"حذف الشعار", u"Remove logo"), logo);
  removeLogo_->setFlat(true);
  connect(logoButton_, &QPushButton::clicked, this, [this] { pickLogo(); });
  connect(removeLogo_, &QPushButton::clicked, this, [this] { deps_.cubit->removeLogo(); });
  logoRow->addWidget(logoButton_);
  logoRow->addWidget(removeLogo_);
  logoRow->addStretch();
  logo->body()->addLayout(logoRow);
  column->addWidget(logo);

  // Signature.
  auto* signature = new CertificateSection(settingsPick(this, u"التوقيع", u"Signature"), sections_);
  noSignature_ = new QLabel(settingsPick(this, u"لا يوجد توقيع محفوظ بعد", u"No signature saved yet"), signature);
  noSignature_->setForegroundRole(QPalette::PlaceholderText);
  signatureImage_ = new QLabel(signature);
  signatureImage_->setObjectName(u"certificateSettingsSignature"_s);
  signatureImage_->setFixedHeight(kSettingsImageHeight);
  signatureImage_->setAlignment(Qt::AlignCenter);
  signatureImage_->setMargin(12);
  // White like paper, so the ink shows as it prints in either theme.
  signatureImage_->setStyleSheet(
      u"#certificateSettingsSignature{background:white;border:1px solid palette(mid);border-radius:10px;}"_s);
  signature->body()->addWidget(noSignature_);
  signature->body()->addWidget(signatureImage_);
  auto* signatureRow = new QHBoxLayout;
  signatureRow->setSpacing(10);
  draw_ = new QPushButton(u"✎ "_s + settingsPick(this, u"رسم توقيع الآن", u"Draw a signature now"), signature);
  clearSignature_ = new QPushButton(settingsPick(this, u"مسح", u"Clear"), signature);
  clearSignature_->setFlat(true);
  connect(draw_, &QPushButton::clicked, this, [this] { drawSignature(); });
  connect(clearSignature_, &QPushButton::clicked, this, [this] { deps_.cubit->removeSignature(); });
  signatureRow->addWidget(draw_);
  signatureRow->addWidget(clearSignature_);
  signatureRow->addStretch();
  signature->body()->addSpacing(12);
  signature->body()->addLayout(signatureRow);
  column->addWidget(signature);

  // Preferred design.
  auto* design = new CertificateSection(settingsPick(this, u"التصميم المفضل", u"Preferred design"), sections_);
  auto* chips = new QWidget(design);
  auto* chipFlow = new KitFlowLayout(8, 8, chips);
  for (const CertificateTemplateDescriptor& d : CertificateTemplateRegistry::descriptors()) {
    auto* chip = new QPushButton(d.name(rtl), chips);
    chip->setCheckable(true);
    // render compares this property with the preferred template id to decide which chip is
    // checked.
    chip->setProperty("templateId", d.id);
    // Each click handler needs its own copy of the id, because the loop variable is gone by the
    // time a chip is pressed.
    const QString id = d.id;
    connect(chip, &QPushButton::clicked, this, [this, id] { deps_.cubit->setPreferredTemplate(id); });
    chipFlow->addWidget(chip);
    templateChips_.push_back(chip);
  }
  design->body()->addWidget(chips);
  column->addWidget(design);
  column->addStretch();
  scroll->setWidget(sections_);
  outer->addWidget(scroll, 1);

  // Listening starts before load, so a state reported during the load is not missed. The render
  // call then draws the current state even if load has not reported one yet.
  deps_.cubit->listen(this, [this](const CertificateSettingsState& s) { render(s); });
  deps_.cubit->load();
  render(deps_.cubit->state());
}

// The fields are deleted by the QWidget destructor, which runs after commits_ has been destroyed,
// so they must stop reporting to this page while the list still exists.
CertificateSettingsPage::~CertificateSettingsPage() {
  // Leaving the page must not commit the fields again.
  for (auto& [field, commit] : commits_) field->removeEventFilter(this);
  deps_.cubit->close();
}

// Adds a labelled line edit to the column and registers how its text is saved. The hint is shown
// only while the field is empty, and the label doubles as the accessible name.
QLineEdit* CertificateSettingsPage::addField(QVBoxLayout* column, const QString& label, const QString& hint,
                                             std::function<void(const QString&)> commit) {
  // The widgets are created without a parent; adding the box to the column hands them to the
  // widget that the column lays out.
  auto* box = new QVBoxLayout;
  box->setSpacing(6);
  auto* name = new QLabel(label);
  name->setForegroundRole(QPalette::PlaceholderText);
  auto* field = new QLineEdit;
  field->setPlaceholderText(hint);
  name->setBuddy(field);
  field->setAccessibleName(label);
  box->addWidget(name);
  box->addWidget(field);
  column->addLayout(box);
  // The done key commits; so does every loss of focus, changed or not.
  connect(field, &QLineEdit::returnPressed, this, [field, commit] { commit(field->text()); });
  field->installEventFilter(this);
  commits_.emplace_back(field, std::move(commit));
  return field;
}

// Watches the fields registered by addField and saves one when it loses focus. The event is passed
// on in the end, so the line edit still handles the focus change itself.
bool CertificateSettingsPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    for (auto& [field, commit] : commits_) {
      // A disabled field is skipped, so settings that could not be read are not overwritten with
      // what the field happens to hold.
      if (field == watched && field->isEnabled()) {
        // Posted: the save redraws the page, which must not happen while
        // focus is still moving.
        QPointer<QLineEdit> f(field);
        // The commit runs after this function has returned, so it gets a copy of the function and
        // a guarded pointer to the field. The text is read at that later moment, not when focus
        // left.
        auto run = commit;
        QMetaObject::invokeMethod(this, [f, run] {
          if (f) run(f->text());
        }, Qt::QueuedConnection);
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// These checks read each widget's own hidden flag, so they give the same answer when the page
// itself is not on screen.
bool CertificateSettingsPage::isLoadingShown() const { return !loading_->isHidden(); }
bool CertificateSettingsPage::showsLogo() const { return !logoImage_->isHidden(); }
bool CertificateSettingsPage::showsSignature() const { return !signatureImage_->isHidden(); }

void CertificateSettingsPage::render(const CertificateSettingsState& s) {
  // The same error in consecutive states is shown once; a state without an error resets the memory
  // so that it can appear again. clearError is queued to keep it from running inside this render.
  if (s.errorMessage && s.errorMessage != lastError_) {
    lastError_ = s.errorMessage;
    AppSnackBar::showError(this, *s.errorMessage);
    QPointer<CertificateSettingsPage> self(this);
    QMetaObject::invokeMethod(this, [self] {
      if (self) self->deps_.cubit->clearError();
    }, Qt::QueuedConnection);
  } else if (!s.errorMessage) {
    lastError_.reset();
  }
  // Until loading ends, only the loading label is touched. This matters for the fields below,
  // which take their text just once and would otherwise be filled before the stored values are
  // there.
  const bool loading = s.status == CertificateSettingsStatus::loading;
  loading_->setVisible(loading);
  scroll_->setVisible(!loading);
  if (loading) return;
  // Nothing can be changed over settings that could not be read.
  sections_->setEnabled(!s.loadFailed());
  if (!fieldsFilled_) {
    // The fields start from the loaded values and keep what is typed after.
    fieldsFilled_ = true;
    // Later renders skip this block. If saving the teacher name causes a redraw while the centre
    // name is half typed, the typed text stays.
    teacher_->setText(s.settings.teacherDisplayName.value_or(QString()));
    center_->setText(s.settings.centerName.value_or(QString()));
    signedAs_->setText(s.settings.signatureLabel.value_or(QString()));
  }
  // The buttons follow the stored settings while the picture follows the loaded bytes. A logo that
  // is set but cannot be decoded therefore shows no picture, yet can still be changed or removed.
  logoButton_->setText(u"🖼 "_s + (s.settings.hasLogo() ? settingsPick(this, u"تغيير الشعار", u"Change logo")
                                                         : settingsPick(this, u"إضافة شعار", u"Add a logo")));
  removeLogo_->setVisible(s.settings.hasLogo());
  showPicture(logoImage_, s.logoBytes);
  // The empty text depends on the bytes being absent, whereas the clear button depends on the
  // settings having a signature.
  noSignature_->setVisible(!s.signatureBytes);
  showPicture(signatureImage_, s.signatureBytes);
  clearSignature_->setVisible(s.settings.hasSignature());
  // Without a stored preference the chip of "quorvi_modern_v1" is checked. A stored id that
  // matches no chip leaves them all unchecked.
  const QString preferred = s.settings.preferredTemplateId.value_or(u"quorvi_modern_v1"_s);
  for (QPushButton* chip : templateChips_) chip->setChecked(chip->property("templateId").toString() == preferred);
}

// Lets the user choose an image and hands its path to the cubit. An exception from the picker or
// from setLogoFromFile ends in the same message, with the details going only to the debug log.
void CertificateSettingsPage::pickLogo() {
  QPointer<CertificateSettingsPage> self(this);
  try {
    const std::optional<QString> path = deps_.imagePicker->pickImage(this, 92, 1600);
    // No path means nothing was chosen, and the logo stays as it is. The page is tested too,
    // because it may have been closed while the picker was open.
    if (!path || !self) return;
    deps_.cubit->setLogoFromFile(*path);
  } catch (const std::exception& e) {
    qDebug().noquote() << u"[CertificateSettingsPage] logo pick failed: "_s + QString::fromUtf8(e.what());
    // The message needs the page both as its parent and for the language, so it is dropped when
    // the page is gone.
    if (self) AppSnackBar::showError(self, settingsPick(self, u"تعذّر استخدام هذه الصورة كشعار",
                                                       u"That image cannot be used as a logo"));
  }
}

void CertificateSettingsPage::drawSignature() {
  const std::optional<SignatureResult> drawn = deps_.drawSignature(this);
  // An empty result leaves the saved signature untouched; removing it is left to the clear button.
  if (drawn) deps_.cubit->setSignatureFromBytes(drawn->bytes);
}

}  // namespace quorvi
