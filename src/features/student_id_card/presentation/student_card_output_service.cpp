/*
 * Sends a finished PDF to a printer or saves it under a chosen path, with both dialogs replaceable
 * through one process-wide Seams value. print() asks first and then passes the accepted printer to
 * printInto(), which turns each page into an image and draws it over the whole paper.
 * shareOrSave() completes the path and writes through a QSaveFile. Cancelling returns false, while
 * failures are thrown as std::runtime_error.
 */
#include "features/student_id_card/presentation/student_card_output_service.h"

#include "core/platform/share_service.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <stdexcept>

namespace quorvi {

namespace {

// Created on first use and shared by all callers, so a seam that was set stays until resetSeams().
StudentCardOutputService::Seams& cardOutputSeams() {
  static StudentCardOutputService::Seams seams;
  return seams;
}

bool cardOutputDefaultPrintDialog(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

// Memory bound of one rasterised page: an A4 page at 600 dpi is about 140 MB.
constexpr int kCardOutputMaxDpi = 600;

}  // namespace

void StudentCardOutputService::setSeams(Seams seams) { cardOutputSeams() = std::move(seams); }
void StudentCardOutputService::resetSeams() { cardOutputSeams() = {}; }

void StudentCardOutputService::printInto(QPrinter& printer, const QByteArray& pdf) {
  // QBuffer wants a non-const array. The array and the buffer are declared before the document
  // because it reads from them until it is destroyed, and locals go in reverse order.
  QByteArray copy = pdf;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument document;
  document.load(&buffer);
  // A document without pages is refused too, as the layout of page 0 is read before the loop.
  if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0) {
    throw std::runtime_error("The card PDF could not be read for printing.");
  }
  // Puts the painter's origin at the paper's corner instead of the printable area's.
  printer.setFullPage(true);
  const auto pageLayoutOf = [&](int page) {
    const QSizeF points = document.pagePointSize(page);
    // A page size is kept upright; a wide page is that size turned.
    const bool wide = points.width() > points.height();
    // A page of 300 x 200 points becomes the size 200 x 300 with Landscape. ExactMatch keeps a
    // size that is merely close to a standard one from being replaced by it.
    const QSizeF upright = wide ? points.transposed() : points;
    return QPageLayout(QPageSize(upright, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
  };
  // The first layout must be in place before the painter begins; each later one is set before
  // newPage() so that the new page takes it.
  printer.setPageLayout(pageLayoutOf(0));
  QPainter painter;
  if (!painter.begin(&printer)) throw std::runtime_error("The printer could not be started.");
  const int dpi = std::min(printer.resolution(), kCardOutputMaxDpi);
  for (int page = 0; page < document.pageCount(); ++page) {
    if (page > 0) {
      printer.setPageLayout(pageLayoutOf(page));
      if (!printer.newPage()) throw std::runtime_error("The printer did not take the next page.");
    }
    const QSizeF points = document.pagePointSize(page);
    // Points are 1/72 inch: a width of 595 on a 1200 dpi printer is capped to 600 dpi and gives
    // 4958 pixels. drawImage() below stretches the image to the paper's real device pixels.
    const QSize pixels(int(std::lround(points.width() / 72.0 * dpi)), int(std::lround(points.height() / 72.0 * dpi)));
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    const QImage image = document.render(page, pixels, options);
    if (image.isNull()) throw std::runtime_error("A page of the card PDF could not be drawn.");
    // The whole paper, the page's own size: nothing is laid out again.
    const QRectF target = printer.paperRect(QPrinter::DevicePixel);
    painter.drawImage(QRectF(0, 0, target.width(), target.height()), image);
  }
  // Ended by hand because the destructor could not report a failure.
  if (!painter.end()) throw std::runtime_error("Printing the cards failed.");
}

bool StudentCardOutputService::print(QWidget* parent, const QByteArray& pdf) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromLatin1(kFileName));
  // An empty seam means the real dialog.
  const auto dialog = cardOutputSeams().printDialog ? cardOutputSeams().printDialog : cardOutputDefaultPrintDialog;
  if (!dialog(parent, printer)) return false;
  printInto(printer, pdf);
  return true;
}

bool StudentCardOutputService::shareOrSave(QWidget* parent, const QByteArray& pdf) {
  // The layout direction stands for the language here: left to right, or no parent at all, gives
  // the English title.
  const bool english = parent ? parent->layoutDirection() == Qt::LeftToRight : true;
  std::optional<QString> picked;
  if (cardOutputSeams().pickSavePath) {
    picked = cardOutputSeams().pickSavePath(parent, QString::fromLatin1(kFileName));
  } else {
    picked = ShareService::pickSavePath(parent, QString::fromLatin1(kFileName),
                                        english ? QStringLiteral("Save cards PDF") : QStringLiteral("حفظ الكروت PDF"),
                                        QStringLiteral("PDF (*.pdf)"));
  }
  if (!picked || picked->trimmed().isEmpty()) return false;
  QString path = *picked;
  // "cards" becomes "cards.pdf" and "cards.v2" becomes "cards.v2.pdf", while "cards.PDF" stays as
  // it is.
  if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0) path += QStringLiteral(".pdf");
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    throw std::runtime_error(("Could not write " + path + ": " + file.errorString()).toStdString());
  }
  // The bytes go to a temporary file that replaces the target only in commit(). After a short
  // write commit() is skipped, and an existing file keeps its content.
  if (file.write(pdf) != pdf.size() || !file.commit()) {
    throw std::runtime_error(("Could not write " + path + ": " + file.errorString()).toStdString());
  }
  return true;
}

}  // namespace quorvi
