/*
 * Provides the pieces certificate screens are built from, and runs the export and print jobs
 * behind them. The preview and the field editor hold no logic about certificates: their owner
 * passes in a complete state, they redraw from it, and user actions go back through callbacks.
 * Export and print return a future at once and tell the user the outcome when the work finishes.
 * Since the page may close in the meantime, those continuations watch it through a QPointer and
 * share ownership of the export service.
 */
#include "features/certificates/presentation/widgets/certificate_widgets.h"

#include "core/di/async_support.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/output_action_button.h"
#include "core/widgets/print_recipients/print_recipient_selection_sheet.h"
#include "l10n/app_localizations.h"
#include "core/widgets/buttons/app_back_button.h"

#include <QDebug>
#include <QDesktopServices>
#include <QPromise>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

bool certWidgetsEnglish(QWidget* w) { return AppLocalizations::of(w).isEnglish(); }

// One process-wide slot, created on first use and returned by reference so the setter can assign
// to it. While it is empty, the real dialog runs.
CertificateExportModeSheet::Answer& certModeSheetAnswer() {
  static CertificateExportModeSheet::Answer answer;
  return answer;
}

// Same pattern for opening files: an empty slot means the desktop's own handler is used.
std::function<void(const QString&)>& certFileOpener() {
  static std::function<void(const QString&)> open;
  return open;
}

}  // namespace

// ---- section and notice ---------------------------------------------------------

CertificateSection::CertificateSection(const QString& title, QWidget* parent, const QString& description,
                                       QWidget* trailing)
    : QFrame(parent) {
  setObjectName(u"certificateSection"_s);
  setFrameShape(QFrame::StyledPanel);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 14, 16, 16);
  outer->setSpacing(8);
  auto* header = new QHBoxLayout;
  title_ = new QLabel(title, this);
  QFont f = title_->font();
  f.setBold(true);
  certificateScaleFont(f, 1.1);
  title_->setFont(f);
  header->addWidget(title_, 1);
  if (trailing) {
    // Reparenting makes the section the owner of the passed widget.
    trailing->setParent(this);
    header->addWidget(trailing);
  }
  outer->addLayout(header);
  description_ = new QLabel(description, this);
  description_->setWordWrap(true);
  description_->setForegroundRole(QPalette::PlaceholderText);
  // A hidden label takes no room in the layout, so a section without a description shows no gap.
  description_->setVisible(!description.isEmpty());
  outer->addWidget(description_);
  body_ = new QVBoxLayout;
  body_->setSpacing(8);
  outer->addLayout(body_);
}

void CertificateSection::setTitle(const QString& title) { title_->setText(title); }

void CertificateSection::setDescription(const QString& description) {
  description_->setText(description);
  description_->setVisible(!description.isEmpty());
}

// The tone is read only here, and picks both the object name and the colours. The error style sets
// its own text colour; the other keeps the inherited one.
CertificateNotice::CertificateNotice(const QString& text, Tone tone, QWidget* parent) : QLabel(text, parent) {
  setWordWrap(true);
  setMargin(10);
  setObjectName(tone == Tone::error ? u"certificateNoticeError"_s : u"certificateNotice"_s);
  setStyleSheet(tone == Tone::error ? u"QLabel{background:rgba(200,40,40,0.12);color:#b3261e;border-radius:8px;}"_s
                                    : u"QLabel{background:rgba(120,120,140,0.14);border-radius:8px;}"_s);
}

// ---- preview pane -----------------------------------------------------------------

CertificatePreviewPane::CertificatePreviewPane(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  frame_ = new QFrame(this);
  frame_->setObjectName(u"certificatePreviewFrame"_s);
  frame_->setStyleSheet(u"#certificatePreviewFrame{border:1px solid palette(mid);border-radius:12px;}"_s);
  auto* stack = new QVBoxLayout(frame_);
  stack->setContentsMargins(24, 24, 24, 24);
  picture_ = new QLabel(frame_);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setAccessibleName(AppLocalizations::of(this).pick(u"المعاينة", u"Preview"));
  // QLabel has no clicked signal, so taps on the picture are caught in eventFilter().
  picture_->installEventFilter(this);
  busy_ = new QLabel(u"⏳"_s, frame_);
  busy_->setAlignment(Qt::AlignCenter);
  message_ = new QLabel(frame_);
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  message_->setForegroundRole(QPalette::PlaceholderText);
  action_ = new QPushButton(frame_);
  action_->setFlat(true);
  // The callback is looked up in inputs_ at click time, so setInputs() can replace it without
  // reconnecting. The pager buttons work the same way.
  connect(action_, &QPushButton::clicked, this, [this] {
    if (inputs_.onRetry) inputs_.onRetry();
  });
  // Together with the stretch at the end, this centres whichever of the four widgets are visible.
  stack->addStretch();
  stack->addWidget(picture_);
  stack->addWidget(busy_);
  stack->addWidget(message_);
  stack->addWidget(action_, 0, Qt::AlignHCenter);
  stack->addStretch();
  column->addWidget(frame_);

  pager_ = new QWidget(this);
  auto* row = new QHBoxLayout(pager_);
  row->setContentsMargins(0, 0, 0, 0);
  previous_ = new QToolButton(pager_);
  next_ = new QToolButton(pager_);
  // Previous points to the reading start, next to its end; the row itself
  // follows the layout.
  const Qt::LayoutDirection direction = AppLocalizations::of(this).layoutDirection();
  previous_->setText(backChevronText(direction));
  next_->setText(forwardChevronText(direction));
  previous_->setToolTip(AppLocalizations::of(this).pick(u"السابق", u"Back"));
  next_->setToolTip(AppLocalizations::of(this).pick(u"التالي", u"Next"));
  position_ = new QLabel(pager_);
  row->addStretch();
  row->addWidget(previous_);
  row->addWidget(position_);
  row->addWidget(next_);
  row->addStretch();
  connect(previous_, &QToolButton::clicked, this, [this] {
    if (inputs_.onPrevious) inputs_.onPrevious();
  });
  connect(next_, &QToolButton::clicked, this, [this] {
    if (inputs_.onNext) inputs_.onNext();
  });
  column->addWidget(pager_);
  // Needs the widgets above to exist; it shows the state for default inputs until setInputs() is
  // called.
  rebuild();
}

// Replaces the whole state; nothing from the earlier inputs is kept, so a callback left out is
// gone.
void CertificatePreviewPane::setInputs(Inputs inputs) {
  inputs_ = std::move(inputs);
  rebuild();
}

void CertificatePreviewPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The height follows from the width: a pane 990 wide gets a frame 700 high.
  frame_->setFixedHeight(qRound(width() / 1.4142857142857144));
  // The current pixmap was scaled for the old size. Forgetting its bytes makes rebuild() decode
  // and scale again instead of treating the picture as up to date.
  shownBytes_.clear();
  rebuild();
}

bool CertificatePreviewPane::eventFilter(QObject* watched, QEvent* event) {
  // A release counts as a tap only when there is both an image and a handler, and is then
  // consumed. Other events go on to the base class.
  if (watched == picture_ && event->type() == QEvent::MouseButtonRelease && inputs_.image && inputs_.onTap) {
    inputs_.onTap();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Derives the whole view from inputs_, so it can be called at any time after construction. An
// image comes first, then an error, then the loading text, then the prompt to choose a student.
void CertificatePreviewPane::rebuild() {
  const AppLocalizations& l = AppLocalizations::of(this);
  // Present but empty bytes count as no image, so the message branch is used.
  const bool hasImage = inputs_.image.has_value() && !inputs_.image->isEmpty();
  picture_->setVisible(hasImage);
  // Loading can go on while an image is shown; the old picture then stays, with the busy mark
  // below it.
  busy_->setVisible(inputs_.isLoading);
  action_->setVisible(false);
  if (hasImage) {
    message_->hide();
    // Decoding and smooth scaling are costly, so they are skipped when only the pager or the
    // callbacks changed.
    if (shownBytes_ != *inputs_.image) {
      QPixmap pm;
      pm.loadFromData(*inputs_.image, "PNG");
      // Takes off the 24-pixel margins on both sides: a frame of 990 by 700 leaves 942 by 652 for
      // the picture.
      const QSize room = frame_->size() - QSize(48, 48);
      if (!pm.isNull() && room.isValid()) {
        picture_->setPixmap(pm.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // Recorded only once a pixmap is really set, so a failed decode or a frame without room is
        // tried again at the next rebuild.
        shownBytes_ = *inputs_.image;
      }
    }
    picture_->setGraphicsEffect(nullptr);
    picture_->setCursor(inputs_.onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
  } else {
    message_->show();
    if (inputs_.errorMessage) {
      message_->setText(u"⚠ "_s + *inputs_.errorMessage);
      // An error outranks loading, even if isLoading is still set.
      busy_->hide();
      if (inputs_.onRetry) {
        action_->setText(l.pick(u"إعادة المحاولة", u"Try again"));
        action_->show();
      }
    } else if (inputs_.isLoading) {
      message_->setText(l.pick(u"جارٍ تجهيز المعاينة", u"Preparing the preview"));
    } else {
      message_->setText(l.pick(u"اختر طالبًا لعرض المعاينة", u"Choose a student to see the preview"));
    }
  }
  // A single certificate needs no paging.
  pager_->setVisible(inputs_.total > 1);
  // The index counts from zero: index 0 with a total of 5 reads "1 of 5", before the digits are
  // adapted to the locale.
  position_->setText(ArabicNumerals::localize(QString::number(inputs_.index + 1) + l.pick(u" من ", u" of ") +
                                                 QString::number(inputs_.total),
                                             l.localeName()));
  // The owner marks the ends of the list by leaving out a callback, which disables that button.
  previous_->setEnabled(static_cast<bool>(inputs_.onPrevious));
  next_->setEnabled(static_cast<bool>(inputs_.onNext));
}

// isHidden() reports whether the widget itself was hidden, so these getters also work before the
// window is on screen, when isVisible() would be false for all of them.
QString CertificatePreviewPane::messageText() const { return message_->isHidden() ? QString() : message_->text(); }
QString CertificatePreviewPane::positionText() const { return position_->text(); }
bool CertificatePreviewPane::hasPager() const { return !pager_->isHidden(); }

// ---- full-screen preview --------------------------------------------------------------

CertificateFullScreenPreview::CertificateFullScreenPreview(const QByteArray& png, QWidget* parent) : QDialog(parent) {
  setWindowTitle(AppLocalizations::of(parent).pick(u"المعاينة", u"Preview"));
  // Kept at its original size as the source for every zoom step.
  pixmap_.loadFromData(png, "PNG");
  auto* layout = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setAlignment(Qt::AlignCenter);
  image_ = new QLabel;
  image_->setPixmap(pixmap_);
  scroll->setWidget(image_);
  scroll->setWidgetResizable(false);
  layout->addWidget(scroll);
  resize(1000, 720);
}

// Scales from the original pixmap rather than from the shown one, so repeated zooming does not add
// blur. The factor stays between 1 and 5.
void CertificateFullScreenPreview::setZoom(double zoom) {
  zoom_ = std::clamp(zoom, 1.0, 5.0);
  image_->setPixmap(pixmap_.scaled(pixmap_.size() * zoom_, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  // The scroll area was told not to resize its content, so the label has to take on the new pixmap
  // size itself for the scroll range to fit.
  image_->adjustSize();
}

void CertificateFullScreenPreview::wheelEvent(QWheelEvent* event) {
  // The two factors cancel out, since 1.25 times 0.8 is 1: one step in and one step out returns to
  // the same zoom. At the limit this no longer holds: 4.5 goes to 5, and the next step back gives
  // 4.
  setZoom(zoom_ * (event->angleDelta().y() > 0 ? 1.25 : 0.8));
  event->accept();
}

// Returns at once without waiting for the view, which therefore lives on the heap and deletes
// itself when closed. The context must not be null.
void CertificateFullScreenPreview::show(QWidget* context, const QByteArray& png) {
  auto* view = new CertificateFullScreenPreview(png, context->window());
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->showMaximized();
}

// ---- field editor ------------------------------------------------------------------------

CertificateFieldEditor::CertificateFieldEditor(const QString& label, std::function<void(const QString&)> onChanged,
                                               std::function<void()> onRestore, QWidget* parent, const QString& hint,
                                               Keyboard keyboard)
    : QWidget(parent), hint_(hint), onChanged_(std::move(onChanged)) {
  const AppLocalizations& l = AppLocalizations::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* header = new QHBoxLayout;
  auto* name = new QLabel(label, this);
  name->setForegroundRole(QPalette::PlaceholderText);
  badge_ = new QLabel(this);
  restore_ = new QPushButton(l.pick(u"استعادة القيمة التلقائية", u"Restore the automatic value"), this);
  restore_->setFlat(true);
  connect(restore_, &QPushButton::clicked, this, [onRestore = std::move(onRestore)] {
    if (onRestore) onRestore();
  });
  header->addWidget(name);
  header->addWidget(badge_);
  header->addWidget(restore_);
  header->addStretch();
  column->addLayout(header);
  field_ = new QLineEdit(this);
  // The validator filters characters only: Western, Arabic-Indic and Persian digits plus
  // separators. Text such as "1.,2" or an empty field passes, so parsing is left to the receiver
  // of onChanged.
  if (keyboard == Keyboard::number) {
    field_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9٠-٩۰-۹.,٫]*"_s), field_));
  }
  // textEdited fires for the user's typing and not for setText(); the syncing_ flag also holds
  // back the callback while setValue() writes.
  connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!syncing_ && onChanged_) onChanged_(text);
  });
  column->addWidget(field_);
}

void CertificateFieldEditor::setValue(const CertificateFieldValue& value) {
  // An override wins over the automatic value, and with neither the field is empty. With "90" over
  // an automatic "85" the field shows 90 and the badge says Edited. An override that is an empty
  // string still counts as one.
  const QString text = value.overrideValue.value_or(value.autoValue.value_or(QString()));
  // The owner may send back the very text being typed. Writing it again would move the cursor to
  // the end in the middle of an edit.
  if (text != field_->text()) {
    syncing_ = true;
    field_->setText(text);
    field_->setCursorPosition(text.size());
    syncing_ = false;
  }
  // Visible when the field is empty. Without a hint it shows the automatic value, so clearing an
  // override still reveals what it replaced.
  field_->setPlaceholderText(!hint_.isEmpty() ? hint_ : value.autoValue.value_or(QString()));
  const AppLocalizations& l = AppLocalizations::of(this);
  if (value.overrideValue) {
    badge_->setText(l.pick(u"معدّل", u"Edited"));
    badge_->setStyleSheet(u"font-weight:bold;color:palette(highlight);"_s);
  } else if (value.hasAutoValue()) {
    badge_->setText(l.pick(u"تلقائي", u"Automatic"));
    badge_->setStyleSheet(u"color:palette(mid);"_s);
  } else {
    badge_->clear();
  }
  badge_->setVisible(!badge_->text().isEmpty());
  restore_->setVisible(value.canResetToAuto());
}

QString CertificateFieldEditor::badgeText() const { return badge_->isHidden() ? QString() : badge_->text(); }
bool CertificateFieldEditor::canRestore() const { return !restore_->isHidden(); }

// ---- export mode sheet ------------------------------------------------------------------

void CertificateExportModeSheet::setTestAnswer(Answer answer) { certModeSheetAnswer() = std::move(answer); }

// Shows the choice as a modal dialog and returns the picked mode, or nothing when it is dismissed.
std::optional<CertificateExportMode> CertificateExportModeSheet::show(QWidget* context) {
  const AppLocalizations& l = AppLocalizations::of(context);
  QDialog sheet(context ? context->window() : nullptr);
  sheet.setObjectName(u"certificateExportModeSheet"_s);
  sheet.setLayoutDirection(l.layoutDirection());
  sheet.setWindowTitle(l.pick(u"تصدير الشهادات", u"Export certificates"));
  auto* column = new QVBoxLayout(&sheet);
  column->setContentsMargins(20, 20, 20, 20);
  auto* title = new QLabel(l.pick(u"تصدير الشهادات", u"Export certificates"), &sheet);
  QFont f = title->font();
  f.setBold(true);
  title->setFont(f);
  column->addWidget(title);
  column->addSpacing(16);
  // The click handlers write to this local by reference, which works because the dialog does not
  // outlive the function.
  std::optional<CertificateExportMode> chosen;
  const struct {
    CertificateExportMode mode;
    QString title;
    QString subtitle;
  } tiles[] = {
      {CertificateExportMode::singlePdf, l.pick(u"ملف PDF واحد", u"One PDF"),
       l.pick(u"كل الشهادات في ملف واحد، صفحة لكل طالب", u"Every certificate in one file, a page per student")},
      {CertificateExportMode::separatePdfs, l.pick(u"ملفات منفصلة", u"Separate files"),
       l.pick(u"ملف PDF لكل طالب", u"One PDF per student")},
      {CertificateExportMode::images, l.pick(u"صور", u"Images"),
       l.pick(u"صورة PNG لكل طالب، مناسبة للمشاركة", u"A PNG per student, ready to share")},
  };
  for (const auto& tile : tiles) {
    auto* button = new QPushButton(tile.title + u"\n"_s + tile.subtitle, &sheet);
    // The name is built from the enum's number, so reordering CertificateExportMode changes the
    // button names.
    button->setObjectName(u"mode_"_s + QString::number(static_cast<int>(tile.mode)));
    button->setStyleSheet(u"text-align:start;padding:10px;"_s);
    const CertificateExportMode mode = tile.mode;
    QObject::connect(button, &QPushButton::clicked, &sheet, [&sheet, &chosen, mode] {
      chosen = mode;
      sheet.accept();
    });
    column->addWidget(button);
  }
  // With an answer set, the finished dialog is handed to it without being run, and what it returns
  // becomes the result.
  if (certModeSheetAnswer()) return certModeSheetAnswer()(sheet);
  // Esc or closing the sheet answers no.
  if (sheet.exec() != QDialog::Accepted) return std::nullopt;
  return chosen;
}

// ---- export and print actions --------------------------------------------------------------

QString CertificateExportActions::message(CertificateExportFailure failure, bool english) {
  // Rendering and raster failures look the same to the user and share one text. A value outside
  // the enum falls through to an empty string.
  switch (failure) {
    case CertificateExportFailure::render:
    case CertificateExportFailure::raster:
      return english ? u"Could not prepare the certificate file"_s : u"تعذّر تجهيز ملف الشهادة"_s;
    case CertificateExportFailure::write:
      return english ? u"Could not save the file. Check that there is enough space."_s
                     : u"تعذّر حفظ الملف. تأكد من وجود مساحة كافية."_s;
    case CertificateExportFailure::handoff:
      return english ? u"Could not open the share sheet"_s : u"تعذّر فتح نافذة المشاركة"_s;
  }
  return {};
}

// Passing an empty function brings back the desktop handler in openFile().
void CertificateExportActions::setFileOpener(std::function<void(const QString&)> open) {
  certFileOpener() = std::move(open);
}

void CertificateExportActions::openFile(const QString& path) {
  if (certFileOpener()) certFileOpener()(path);
  else QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QFuture<void> CertificateExportActions::run(QWidget* context, std::shared_ptr<const CertificateExportService> exports,
                                           bool isArabic, const QDate& date, CertificateExportMode mode,
                                           const std::vector<CertificateRenderPayload>& payloads,
                                           const QString& batchScopeName, bool share) {
  // With nothing to export or no service the future is already finished, and the user gets no
  // notice.
  if (payloads.empty() || !exports) return readyFuture();
  // Becomes null when the page is destroyed, so each use in the continuation tests it first.
  QPointer<QWidget> page(context);
  // The language is read now, because the page may no longer exist when the export ends.
  const bool english = certWidgetsEnglish(context);
  const AppLocalizations* l10n = &AppLocalizations::of(context);  // lives for the process
  // QPromise can only be moved. The shared pointer lets the continuation hold it and keeps it
  // alive after this function returns.
  auto done = std::make_shared<QPromise<void>>();
  done->start();
  QFuture<void> result = done->future();
  whenFinished(exports->exportAsync(payloads, mode, isArabic, date, batchScopeName),
               [page, exports, english, l10n, share, done](QFuture<CertificateExportResult> finished) {
                 try {
                   // result() rethrows an exception raised during the export, so failures of the
                   // work arrive in the handlers below.
                   const CertificateExportResult written = finished.result();
                   // An export that wrote no files ends without a notice.
                   if (!written.files.isEmpty()) {
                     if (share) {
                       // The output stays in the export folder whatever the share sheet says.
                       const CertificateExportResult shared = exports->shareFiles(written.files);
                       // Sharing goes ahead even if the page has closed; only the notice depends
                       // on it.
                       if (page) {
                         AppSnackBar::showInfo(page, shared.cancelled ? (english ? u"Sharing was not completed"_s
                                                                                 : u"لم تكتمل المشاركة"_s)
                                                                      : (english ? u"Share sheet opened"_s
                                                                                 : u"تم فتح نافذة المشاركة"_s));
                       }
                     } else if (page) {
                       const int count = static_cast<int>(written.files.size());
                       // A single file has its own text. Larger counts need the plural picker,
                       // because Arabic has separate forms for two, few and many; the form for two
                       // carries no number.
                       const QString text = count == 1 ? (english ? u"File saved"_s : u"تم حفظ الملف"_s)
                                                       : l10n->pickPlural(
                                                             count,
                                                             {.one = u"تم حفظ الملف",
                                                              .two = u"تم حفظ ملفين",
                                                              .few = u"تم حفظ {count} ملفات",
                                                              .many = u"تم حفظ {count} ملفًا",
                                                              .other = u"تم حفظ {count} ملف"},
                                                             {.one = u"File saved", .other = u"{count} files saved"});
                       // The action opens only the first file, even when several were written.
                       if (auto first = written.first()) {
                         // The action may be clicked much later, so it holds its own copy of the
                         // path.
                         const QString path = *first;
                         AppSnackBar::showMessage(page, text, english ? u"Open file"_s : u"فتح الملف"_s,
                                                  [path] { openFile(path); });
                       } else {
                         AppSnackBar::showMessage(page, text);
                       }
                     }
                   }
                 } catch (const CertificateExportException& e) {
                   qDebug().noquote() << u"[CertificateExportActions] export failed: "_s + e.toString();
                   // A known export failure is told to the user, and the future still finishes
                   // normally. A caller waiting on it sees no error.
                   if (page) AppSnackBar::showError(page, message(e.failure(), english));
                 } catch (...) {
                   // Other exceptions are not shown here but handed to the caller through the
                   // future.
                   done->setException(std::current_exception());
                 }
                 // Reached after success and after either handler; without it a caller would wait
                 // forever.
                 done->finish();
               });
  return result;
}

// Asks which recipients to print, renders the chosen certificates into one PDF, then prints it.
// The returned future finishes after the last of these steps, or earlier when the selection is
// cancelled.
QFuture<void> printSelectedCertificates(QWidget* context, std::shared_ptr<const CertificateExportService> exports,
                                        const std::vector<CertificateRenderPayload>& payloads) {
  QPointer<QWidget> page(context);
  auto done = std::make_shared<QPromise<void>>();
  done->start();
  QFuture<void> result = done->future();
  const QList<CertificateRenderPayload> items(payloads.begin(), payloads.end());
  selectPrintRecipients<CertificateRenderPayload>(
      context, items, [](const CertificateRenderPayload& p) { return p.studentName; },
      [page, exports, done](std::optional<QList<CertificateRenderPayload>> chosen) {
        // A cancelled or empty selection, a closed page and a missing service all end quietly. The
        // promise must still be finished here, as no later step will do it.
        if (!chosen || chosen->isEmpty() || !page || !exports) {
          done->finish();
          return;
        }
        const bool english = certWidgetsEnglish(page);
        // Tests the page again when called, since rendering takes time and the page may close
        // during it.
        auto failed = [page, english] {
          if (page) AppSnackBar::showError(page, OutputActionButton::failureMessage(english));
        };
        // The first chosen certificate gives its title to the whole print job.
        const QString jobName = chosen->front().title;
        // The document is drawn on a worker; the print dialog then runs here.
        whenFinished(exports->renderAsync(std::vector<CertificateRenderPayload>(chosen->begin(), chosen->end())),
                     [page, exports, english, jobName, failed, done](QFuture<QByteArray> rendered) {
                       try {
                         const QByteArray pdf = rendered.result();
                         // A false result is reported as plain information, not as an error.
                         const bool sent = exports->printDocument(pdf, jobName);
                         if (page) {
                           AppSnackBar::showInfo(page, sent ? (english ? u"Sent to the printer"_s
                                                                       : u"تم إرسال الشهادة إلى الطباعة"_s)
                                                            : (english ? u"Nothing was printed"_s : u"لم تتم الطباعة"_s));
                         }
                       } catch (const std::exception& e) {
                         qDebug().noquote() << u"[CertificateExportActions] print failed: "_s + QString::fromUtf8(e.what());
                         failed();
                       } catch (...) {
                         failed();
                       }
                       done->finish();
                     });
      });
  return result;
}

QFuture<void> CertificateExportActions::print(QWidget* context, std::shared_ptr<const CertificateExportService> exports,
                                              const std::vector<CertificateRenderPayload>& payloads) {
  return printSelectedCertificates(context, std::move(exports), payloads);
}

}  // namespace quorvi
