#include "core/services/report_pdf_service.h"

#include "core/platform/app_directories.h"
#include "core/utils/arabic_pdf_font.h"
#include "core/utils/pdf_text_layer.h"

#include <QBuffer>
#include <QColor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <exception>

namespace quorvi {

namespace {

// Points; the writer runs at 72 dpi. 2 cm margins.
constexpr qreal kReportPdfMargin = 56.69;
constexpr qreal kReportPdfTitleSize = 18;
constexpr qreal kReportPdfMetaSize = 10;
constexpr qreal kReportPdfKpiLabelSize = 9;
constexpr qreal kReportPdfKpiValueSize = 14;
constexpr qreal kReportPdfTableTitleSize = 12;
constexpr qreal kReportPdfCellSize = 9;
constexpr qreal kReportPdfCellPadding = 5;
const QColor kReportPdfInk(0x1F, 0x29, 0x37);
const QColor kReportPdfMuted(0x4A, 0x55, 0x6B);
const QColor kReportPdfRule(0xDC, 0xE2, 0xEC);
const QColor kReportPdfHeaderBand(0xE3, 0xEB, 0xFF);
const QColor kReportPdfStripe(0xF6, 0xF8, 0xFB);
const QColor kReportPdfKpiBand(0xF1, 0xF4, 0xFA);

struct ReportPdfFonts {
  ArabicPdfFont regular;
  ArabicPdfFont bold;
};

// Lays the report out from the top of the page down, opening new pages as
// needed. Columns run from the start side: the right for a right-to-left
// report.
class ReportPdfPainter {
public:
  ReportPdfPainter(QPainter& painter, QPdfWriter& writer, const ReportPdfFonts& fonts, bool rightToLeft)
      : painter_(painter), writer_(writer), fonts_(fonts), rtl_(rightToLeft) {
    const QRectF page = writer.pageLayout().fullRectPoints();
    content_ = page.adjusted(kReportPdfMargin, kReportPdfMargin, -kReportPdfMargin, -kReportPdfMargin);
    y_ = content_.top();
  }

  void header(const ReportPdfRequest& r) {
    line(r.title, kReportPdfTitleSize, true, kReportPdfInk);
    y_ += 4;
    if (!r.periodLabel.isEmpty() || !r.periodValue.isEmpty())
      line(labelled(r.periodLabel, r.periodValue), kReportPdfMetaSize, false, kReportPdfMuted);
    if (!r.generationLabel.isEmpty() || !r.generationValue.isEmpty())
      line(labelled(r.generationLabel, r.generationValue), kReportPdfMetaSize, false, kReportPdfMuted);
    y_ += 10;
    painter_.setPen(QPen(kReportPdfRule, 1));
    painter_.drawLine(QPointF(content_.left(), y_), QPointF(content_.right(), y_));
    y_ += 12;
  }

  void kpis(const std::vector<PdfKpi>& figures) {
    if (figures.empty()) return;
    const qreal gap = 10;
    const int n = static_cast<int>(figures.size());
    const qreal width = (content_.width() - gap * (n - 1)) / n;
    const qreal height = 52;
    ensureRoom(height);
    for (int i = 0; i < n; ++i) {
      const QRectF box(columnLeft(i * (width + gap), width), y_, width, height);
      painter_.setPen(Qt::NoPen);
      painter_.setBrush(kReportPdfKpiBand);
      painter_.drawRoundedRect(box, 6, 6);
      const QRectF inner = box.adjusted(10, 6, -10, -6);
      text(QRectF(inner.left(), inner.top(), inner.width(), inner.height() / 2), figures[i].label,
           kReportPdfKpiLabelSize, false, kReportPdfMuted);
      text(QRectF(inner.left(), inner.center().y(), inner.width(), inner.height() / 2), figures[i].value,
           kReportPdfKpiValueSize, true, kReportPdfInk);
    }
    y_ += height + 18;
  }

  void table(const PdfTable& t) {
    const qsizetype columns = t.headers.size();
    if (columns == 0) return;
    const std::vector<qreal> widths = columnWidths(t);
    const qreal rowHeight = fonts_.regular.lineSpacing(kReportPdfCellSize, painter_.device()) + 2 * kReportPdfCellPadding;
    // Title, header and at least one row stay together.
    ensureRoom(fonts_.bold.lineSpacing(kReportPdfTableTitleSize, painter_.device()) + 6 + 2 * rowHeight);
    line(t.title, kReportPdfTableTitleSize, true, kReportPdfInk);
    y_ += 6;
    headerRow(t.headers, widths, rowHeight);
    int index = 0;
    for (const QStringList& row : t.rows) {
      if (y_ + rowHeight > content_.bottom()) {
        newPage();
        headerRow(t.headers, widths, rowHeight);
      }
      cells(row, widths, rowHeight, index++ % 2 == 1 ? kReportPdfStripe : QColor(Qt::white), false);
    }
    y_ += 16;
  }

private:
  static QString labelled(const QString& label, const QString& value) {
    if (label.isEmpty()) return value;
    return label + QStringLiteral(": ") + value;
  }

  // The absolute left of a span that starts `offset` points from the start side.
  [[nodiscard]] qreal columnLeft(qreal offset, qreal width) const {
    return rtl_ ? content_.right() - offset - width : content_.left() + offset;
  }

  [[nodiscard]] Qt::Alignment startSide() const { return rtl_ ? Qt::AlignRight : Qt::AlignLeft; }

  [[nodiscard]] QString fitted(const ArabicPdfFont& font, const QString& value, qreal size, qreal width) const {
    if (font.advanceWidth(value, size, painter_.device()) <= width) return value;
    const QString ellipsis = QStringLiteral("…");
    QString cut = value;
    while (!cut.isEmpty() && font.advanceWidth(cut + ellipsis, size, painter_.device()) > width) cut.chop(1);
    return cut + ellipsis;
  }

  void text(const QRectF& box, const QString& value, qreal size, bool strong, const QColor& colour) {
    const ArabicPdfFont& font = strong ? fonts_.bold : fonts_.regular;
    painter_.setPen(colour);
    font.drawText(painter_, box, fitted(font, value, size, box.width()), size,
                  startSide() | Qt::AlignAbsolute | Qt::AlignVCenter);
  }

  void line(const QString& value, qreal size, bool strong, const QColor& colour) {
    const qreal height = (strong ? fonts_.bold : fonts_.regular).lineSpacing(size, painter_.device());
    ensureRoom(height);
    text(QRectF(content_.left(), y_, content_.width(), height), value, size, strong, colour);
    y_ += height;
  }

  void ensureRoom(qreal height) {
    if (y_ + height > content_.bottom() && y_ > content_.top()) newPage();
  }

  void newPage() {
    writer_.newPage();
    y_ = content_.top();
  }

  // Natural widths (widest cell, capped), scaled to fill the content width.
  [[nodiscard]] std::vector<qreal> columnWidths(const PdfTable& t) const {
    const qsizetype columns = t.headers.size();
    std::vector<qreal> natural(columns, 0);
    const qreal cap = content_.width() * 0.4;
    for (qsizetype c = 0; c < columns; ++c) {
      natural[c] = fonts_.bold.advanceWidth(t.headers[c], kReportPdfCellSize, painter_.device());
      for (const QStringList& row : t.rows) {
        if (c < row.size()) natural[c] = std::max(natural[c], fonts_.regular.advanceWidth(row[c], kReportPdfCellSize, painter_.device()));
      }
      natural[c] = std::min(natural[c], cap) + 2 * kReportPdfCellPadding;
    }
    qreal sum = 0;
    for (qreal w : natural) sum += w;
    for (qreal& w : natural) w = w * content_.width() / sum;
    return natural;
  }

  void headerRow(const QStringList& headers, const std::vector<qreal>& widths, qreal height) {
    cells(headers, widths, height, kReportPdfHeaderBand, true);
  }

  void cells(const QStringList& values, const std::vector<qreal>& widths, qreal height, const QColor& band,
             bool strong) {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(band);
    painter_.drawRect(QRectF(content_.left(), y_, content_.width(), height));
    qreal offset = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
      const QRectF box(columnLeft(offset, widths[c]), y_, widths[c], height);
      const QString value = static_cast<qsizetype>(c) < values.size() ? values[static_cast<qsizetype>(c)] : QString();
      text(box.adjusted(kReportPdfCellPadding, 0, -kReportPdfCellPadding, 0), value, kReportPdfCellSize, strong,
           kReportPdfInk);
      offset += widths[c];
    }
    painter_.setPen(QPen(kReportPdfRule, 0.6));
    painter_.drawLine(QPointF(content_.left(), y_ + height), QPointF(content_.right(), y_ + height));
    y_ += height;
  }

  QPainter& painter_;
  QPdfWriter& writer_;
  const ReportPdfFonts& fonts_;
  bool rtl_;
  QRectF content_;
  qreal y_ = 0;
};

std::expected<ReportPdfFonts, QString> reportPdfBundledFonts() {
  auto regular = ArabicPdfFont::bundled(ArabicPdfFont::Weight::regular);
  if (!regular) return std::unexpected(regular.error());
  auto bold = ArabicPdfFont::bundled(ArabicPdfFont::Weight::bold);
  if (!bold) return std::unexpected(bold.error());
  return ReportPdfFonts{std::move(*regular), std::move(*bold)};
}

}  // namespace

ReportPdfService::ReportPdfService(FileOpener opener)
    : opener_(opener ? std::move(opener)
                     : FileOpener([](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); })) {}

std::expected<QByteArray, QString> ReportPdfService::buildReportPdf(const ReportPdfRequest& request) const {
  const auto fonts = reportPdfBundledFonts();
  if (!fonts) return std::unexpected(fonts.error());
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  writer.setResolution(72);
  writer.setTitle(request.title);
  writer.setCreator(QStringLiteral("Quorvi"));
  QPainter painter;
  if (!painter.begin(&writer)) return std::unexpected(QStringLiteral("The report document could not be started."));
  painter.setRenderHint(QPainter::Antialiasing);
  ReportPdfPainter layout(painter, writer, *fonts, request.rightToLeft);
  layout.header(request);
  layout.kpis(request.kpis);
  for (const PdfTable& table : request.tables) layout.table(table);
  if (!painter.end()) return std::unexpected(QStringLiteral("The report document could not be written."));
  buffer.close();
  return PdfTextLayer::finished(bytes);
}

std::expected<QString, QString> ReportPdfService::printOrShare(const QByteArray& bytes, const QString& fileName) const {
  QString folder;
  try {
    folder = QDir(AppDirectories::documentsPath()).absolutePath();
  } catch (const std::exception& e) {
    return std::unexpected(QString::fromUtf8(e.what()));
  }
  const QString path = QDir(folder).absoluteFilePath(fileName);
  const QFileInfo target(path);
  if (fileName.isEmpty() || target.fileName() != fileName || target.absolutePath() != folder)
    return std::unexpected(QStringLiteral("The report would be written outside the documents folder."));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return std::unexpected(QStringLiteral("The report could not be saved."));
  if (!opener_(path)) return std::unexpected(QStringLiteral("The report could not be opened."));
  return path;
}

}  // namespace quorvi
