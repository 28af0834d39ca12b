/*
 * Builds the page's widgets once and afterwards only redraws them from the cubit's state. The
 * constructor subscribes to the cubit, draws its current state and then gives it either a ready
 * record or an id to load. Every state goes through render, which picks one of three stacked
 * bodies and fills in the preview and the details. The buttons run the other way: they take
 * payloads from the cubit and hand them to CertificateExportActions, with exporting_ holding share
 * and save to one run at a time. makeCubit gathers the cubit's services from the service locator.
 */
#include "features/certificates/presentation/pages/certificate_detail_page.h"

#include "core/database/daos/certificates_dao.h"
#include "core/database/database_read_worker.h"
#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/output_action_button.h"
#include "features/certificates/certificate_screen_services.h"
#include "features/certificates/presentation/widgets/certificate_widgets.h"
#include "l10n/app_localizations.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/page_loading.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// The values are the indexes of the pages in body_, so they must follow the order of the addWidget
// calls in the constructor: loading 0, failed 1, content 2. A page inserted between them would
// shift both setCurrentIndex and shownBody.
enum DetailBody { kDetailLoading, kDetailFailed, kDetailContent };

QString detailPick(const QWidget* w, QStringView ar, QStringView en) { return AppLocalizations::of(w).pick(ar, en); }

// Issued values keep the language they were issued in; the page's direction
// mark in front lines them up with their labels on the page's start side.
QString detailDirected(const QWidget* w, const QString& text) {
  // U+200F is the right-to-left mark and U+200E the left-to-right one; neither is visible. An
  // empty text still comes back one character long, so a missing value has to be detected before
  // this call, as render does for the group name.
  return (w->layoutDirection() == Qt::RightToLeft ? QChar(0x200F) : QChar(0x200E)) + text;
}

/// A label above its value, as a detail row of the certificate.
QWidget* detailRow(QWidget* parent, const QString& label, QLabel** value) {
  // The row is the parent of both labels, so hiding the row hides label and value together, which
  // render relies on for the group. The value label goes back through the pointer to be filled
  // later.
  auto* row = new QWidget(parent);
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(3);
  auto* name = new QLabel(label, row);
  name->setForegroundRole(QPalette::PlaceholderText);
  QFont small = name->font();
  certificateScaleFont(small, 0.9);
  name->setFont(small);
  *value = new QLabel(row);
  (*value)->setWordWrap(true);
  (*value)->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(name);
  column->addWidget(*value);
  return row;
}

}  // namespace

std::shared_ptr<CertificateDetailCubit> CertificateDetailPage::makeCubit(bool english) {
  const QString language = english ? u"en"_s : u"ar"_s;
  CertificateDetailCubit::Dependencies deps;
  deps.certificates = sl().getShared<CertificatesRepository>();
  deps.settings = sl().getShared<CertificateSettingsRepository>();
  deps.exports = sl().getShared<CertificateExportService>();
  // The language is captured by value because the cubit keeps this function after makeCubit has
  // returned.
  deps.formatDate = [language](const QDateTime& d) { return AppDateFormatter::mediumDate(language, d); };
  deps.isArabic = !english;
  // One record by its id, beside the UI thread as every read of the account.
  if (sl().isRegistered<DatabaseReadWorker>()) {
    // The worker and its read function are set together or not at all; without a registered worker
    // both keep their defaults.
    deps.worker = sl().getShared<DatabaseReadWorker>();
    deps.readById = [](DatabaseConnection& db, const QString& id) {
      return CertificatesRepositoryImpl::readCertificateById(db.dao<CertificatesDao>(), id);
    };
  }
  return std::make_shared<CertificateDetailCubit>(std::move(deps));
}

CertificateDetailPage::CertificateDetailPage(std::shared_ptr<CertificateDetailCubit> cubit, const QString& id,
                                             std::optional<CertificateRecord> record, Navigation navigation,
                                             QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)), navigation_(std::move(navigation)) {
  setObjectName(u"certificateDetailPage"_s);
  // This direction is read again later: detailDirected chooses its mark by it, and exportWith
  // passes it on to the export.
  setLayoutDirection(AppLocalizations::of(this).layoutDirection());
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(16, 10, 16, 6);
  // Calling an empty std::function throws, so a page built without a back action ignores the press
  // instead.
  auto* back = new AppBackButton([this] {
    if (navigation_.back) navigation_.back();
  }, this);
  auto* title = new QLabel(detailPick(this, u"الشهادة", u"Certificate"), this);
  QFont tf = title->font();
  tf.setBold(true);
  certificateScaleFont(tf, 1.25);
  title->setFont(tf);
  bar->addWidget(back);
  bar->addWidget(title, 1);
  outer->addLayout(bar);

  body_ = new QStackedWidget(this);
  auto* loading = new QLabel(detailPick(this, u"جارٍ التحميل…", u"Loading…"), body_);
  loading->setAlignment(Qt::AlignCenter);
  body_->addWidget(loading);
  // Shown only while the page reads what it shows.
  setPageLoading(loading, true);
  auto* failed = new QLabel(detailPick(this, u"تعذّر تحميل سجل الشهادات", u"Could not load the certificate history"),
                            body_);
  failed->setAlignment(Qt::AlignCenter);
  failed->setWordWrap(true);
  body_->addWidget(failed);

  auto* scroll = new QScrollArea(body_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 16, 20, 32);
  column->setSpacing(0);
  // The notices and the group row are built for every certificate, and render shows or hides them
  // to suit the record, so the layout never has to be rebuilt.
  replaced_ = new CertificateNotice(
      detailPick(this, u"التصميم الأصلي لهذه الشهادة لم يعد متاحًا، وتُعرض بتصميم بديل.",
                 u"The original design of this certificate is no longer available, so a fallback design is shown."),
      CertificateNotice::Tone::error, content);
  column->addWidget(replaced_);
  column->addSpacing(16);
  pane_ = new CertificatePreviewPane(content);
  column->addWidget(pane_);
  column->addSpacing(16);
  section_ = new CertificateSection(QString(), content);
  section_->body()->addWidget(
      detailRow(section_, detailPick(this, u"نوع الشهادة", u"Certificate type"), &typeValue_));
  groupRow_ = detailRow(section_, detailPick(this, u"المجموعة", u"Group"), &groupValue_);
  section_->body()->addWidget(groupRow_);
  section_->body()->addWidget(detailRow(section_, detailPick(this, u"سبب التكريم", u"Reason"), &reasonValue_));
  studentGone_ = new CertificateNotice(
      detailPick(this, u"لم يعد هذا الطالب مسجلًا في Quorvi. بيانات الشهادة محفوظة كما صدرت.",
                 u"This student is no longer in Quorvi. The certificate's own details are preserved exactly as issued."),
      CertificateNotice::Tone::neutral, section_);
  section_->body()->addWidget(studentGone_);
  column->addWidget(section_);
  column->addSpacing(28);

  actions_ = new QWidget(content);
  auto* row = new QHBoxLayout(actions_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  share_ = new QPushButton(u"⇪ "_s + detailPick(this, u"مشاركة", u"Share"), actions_);
  share_->setDefault(true);
  savePdf_ = new QPushButton(u"📄 "_s + detailPick(this, u"حفظ PDF", u"Save PDF"), actions_);
  saveImage_ = new QPushButton(u"🖼 "_s + detailPick(this, u"حفظ كصورة", u"Save as image"), actions_);
  // The payloads are fetched at the press and not here, because while the page is being built the
  // cubit may not have a record yet.
  print_ = new OutputActionButton(
      detailPick(this, u"طباعة", u"Print"),
      [this]() -> QFuture<void> {
        const std::vector<CertificateRenderPayload> payloads = cubit_->payloads();
        return CertificateExportActions::print(this, cubit_->exports(), payloads);
      },
      actions_);
  // Sharing writes the same single PDF as saving does; only the share flag differs.
  connect(share_, &QPushButton::clicked, this, [this] { exportWith(CertificateExportMode::singlePdf, true); });
  connect(savePdf_, &QPushButton::clicked, this, [this] { exportWith(CertificateExportMode::singlePdf); });
  connect(saveImage_, &QPushButton::clicked, this, [this] { exportWith(CertificateExportMode::images); });
  row->addWidget(share_);
  row->addWidget(savePdf_);
  row->addWidget(saveImage_);
  row->addWidget(print_);
  row->addStretch();
  column->addWidget(actions_);
  column->addStretch();
  scroll->setWidget(content);
  body_->addWidget(scroll);
  outer->addWidget(body_, 1);

  // Subscribing comes before the record is rendered or loaded, so a state the cubit reports during
  // that call already reaches the page. The direct render call draws the state that was there
  // before the subscription.
  cubit_->listen(this, [this](const CertificateDetailState& s) { render(s); });
  render(cubit_->state());
  // The id is used only when there is no record; with one, no load is started.
  if (record) cubit_->render(*record);
  else cubit_->load(id);
}

// The cubit is held by a shared pointer, so letting go of this one may leave it alive. It is
// therefore closed explicitly when the page goes.
CertificateDetailPage::~CertificateDetailPage() { cubit_->close(); }

QString CertificateDetailPage::shownBody() const {
  switch (body_->currentIndex()) {
    case kDetailLoading: return u"loading"_s;
    case kDetailFailed: return u"failed"_s;
    default: return u"details"_s;
  }
}

// isHidden reflects what render last set on the widget itself. isVisible would also be false
// whenever the page or another ancestor is not on screen.
bool CertificateDetailPage::showsReplacedNotice() const { return !replaced_->isHidden(); }
bool CertificateDetailPage::showsStudentGoneNotice() const { return !studentGone_->isHidden(); }
bool CertificateDetailPage::showsGroupRow() const { return !groupRow_->isHidden(); }

void CertificateDetailPage::render(const CertificateDetailState& s) {
  // A state can be rendered several times with the same error, so the message is shown only when
  // it differs from the last one. Once a state arrives without an error lastError_ is emptied, and
  // the same text can be shown again.
  if (s.errorMessage && s.errorMessage != lastError_) {
    lastError_ = s.errorMessage;
    AppSnackBar::showError(this, *s.errorMessage);
    QPointer<CertificateDetailPage> self(this);
    // Clearing is queued so that the cubit is not changed from inside the render call it may have
    // triggered. The pointer guards against the page being gone by then.
    QMetaObject::invokeMethod(this, [self] {
      if (self) self->cubit_->clearError();
    }, Qt::QueuedConnection);
  } else if (!s.errorMessage) {
    lastError_.reset();
  }
  // Loading is tested first, so a record that is missing only because it is still being read does
  // not count as a failure.
  if (s.status == CertificateDetailStatus::loading) {
    body_->setCurrentIndex(kDetailLoading);
    return;
  }
  // Loading is over here, so no record means the read brought nothing. The content widgets keep
  // their old values behind the failure text.
  if (!s.record) {
    body_->setCurrentIndex(kDetailFailed);
    return;
  }
  const CertificateRecord& r = *s.record;
  body_->setCurrentIndex(kDetailContent);
  replaced_->setVisible(s.templateWasReplaced);
  // The pane gets either a picture with a tap action or an error text, never both. The details
  // below are filled in either way, so a failed preview still leaves a readable page.
  CertificatePreviewPane::Inputs in;
  in.image = s.image;
  if (!s.image) in.errorMessage = detailPick(this, u"تعذّر عرض المعاينة", u"Could not show the preview");
  if (s.image) {
    // The lambda holds its own copy of the bytes, so a tap opens the picture that was drawn even
    // if the state has moved on. QByteArray shares its data, which keeps the copy cheap.
    const QByteArray png = *s.image;
    in.onTap = [this, png] { CertificateFullScreenPreview::show(this, png); };
  }
  pane_->setInputs(std::move(in));
  section_->setTitle(detailDirected(this, r.studentNameSnapshot));
  const QString language = AppLocalizations::of(this).localeName();
  section_->setDescription(detailPick(this, u"أُصدرت في", u"Issued on") + u' ' +
                           AppDateFormatter::mediumDate(language, r.issueDate));
  typeValue_->setText(detailDirected(this, r.titleSnapshot));
  // A null and an empty group name are treated alike: both hide the row.
  const bool hasGroup = r.groupNameSnapshot && !r.groupNameSnapshot->isEmpty();
  groupRow_->setVisible(hasGroup);
  groupValue_->setText(detailDirected(this, r.groupNameSnapshot.value_or(QString())));
  reasonValue_->setText(detailDirected(this, r.reasonSnapshot));
  // A record without a student id still has its name and reason, since those come from the
  // snapshots stored in it.
  studentGone_->setVisible(!r.studentId.has_value());
  actions_->setVisible(true);
}

QFuture<void> CertificateDetailPage::exportWith(CertificateExportMode mode, bool share) {
  // One export at a time: a second press while files are written does nothing.
  if (exporting_ || !cubit_->state().record) return readyFuture();
  // The flag is set before the export starts and stays set until its future finishes. A press in
  // between gets a ready future, not the one of the running export.
  exporting_ = true;
  for (QPushButton* b : {share_, savePdf_, saveImage_}) b->setEnabled(false);
  const std::vector<CertificateRenderPayload> payloads = cubit_->payloads();
  QFuture<void> done = CertificateExportActions::run(this, cubit_->exports(), layoutDirection() == Qt::RightToLeft,
                                                     cubit_->state().record->issueDate.date(), mode, payloads, {},
                                                     share);
  // The user may leave the page while files are being written, so the flag and the buttons are
  // touched only if it still exists.
  QPointer<CertificateDetailPage> self(this);
  whenFinished(done, [self](QFuture<void>) {
    if (!self) return;
    self->exporting_ = false;
    for (QPushButton* b : {self->share_, self->savePdf_, self->saveImage_}) b->setEnabled(true);
  });
  return done;
}

}  // namespace quorvi
