/*
 * Turns a report request into a paginated A4 PDF and saves, shares or opens the bytes.
 * ReportLayout first records drawing steps page by page; buildWith then paints them and adds
 * footers, which need the page total. The direct build does all of this on the calling thread,
 * while the background build loads the fonts there and leaves layout and painting to a worker.
 * Failures come back as the error text of std::expected.
 */
#include "core/services/report_pdf_service.h"

#include "core/di/async_support.h"
#include "core/platform/app_directories.h"
#include "core/platform/share_service.h"
#include "core/theme/app_fonts.h"
#include "core/utils/arabic_pdf_font.h"
#include "core/utils/pdf_text_layer.h"
#include "core/utils/text_side.h"

#include <QBuffer>
#include <QColor>
#include <QDebug>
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
#include <optional>

namespace quorvi {

namespace {

// Points: the writer runs at 72 dpi, so one device pixel is one point.
constexpr qreal kMargin = 56.69;  // 2 cm
constexpr qreal kTitleSize = 20;
constexpr qreal kPeriodSize = 11;
constexpr qreal kGeneratedSize = 10;
constexpr qreal kKpiWidth = 150;
constexpr qreal kKpiGap = 10;
constexpr qreal kKpiPadding = 10;
constexpr qreal kKpiRadius = 8;
constexpr qreal kKpiValueSize = 15;
constexpr qreal kKpiLabelSize = 9;
constexpr qreal kTableGap = 16;
constexpr qreal kTableTitleSize = 13;
constexpr qreal kTableTitleGap = 6;
constexpr qreal kCellSize = 9;
constexpr qreal kCellPadX = 6;
constexpr qreal kCellPadY = 5;
constexpr qreal kBorderWidth = 0.5;
constexpr qreal kFooterSize = 9;
constexpr qreal kFooterGap = 8;
// Room between the header's divider and the body.
constexpr qreal kAfterDivider = 10;

const QColor kPeriodInk(0x61, 0x61, 0x61);
const QColor kGeneratedInk(0x75, 0x75, 0x75);
const QColor kRule(0xE0, 0xE0, 0xE0);
const QColor kKpiFill(0xF5, 0xF5, 0xF5);
const QColor kKpiLabelInk(0x61, 0x61, 0x61);
const QColor kHeaderFill(0x45, 0x5A, 0x64);
const QColor kFooterInk(0x9E, 0x9E, 0x9E);

struct ReportFonts {
  ArabicPdfFont regular;
  ArabicPdfFont bold;
};

// The raw font files. They can be handed to a worker, which makes its own ArabicPdfFont objects
// from them.
struct FontBytes {
  QByteArray regular;
  QByteArray bold;
};

// One drawing step of a laid-out page.
struct PageOp {
  // Steps are painted in the order they were added, so a background box has to be added before the
  // text that lies on it.
  enum class Kind { text, box };
  Kind kind = Kind::text;
  QRectF rect;
  // text
  QString text;
  bool bold = false;
  qreal size = 0;
  QColor ink = Qt::black;
  Qt::Alignment alignment;
  // box
  std::optional<QColor> fill;
  qreal radius = 0;
  std::optional<QColor> border;
};

using Page = std::vector<PageOp>;

// Lays the whole report out, page by page, without painting: the number of
// pages is known before the first footer is drawn.
class ReportLayout {
public:
  ReportLayout(const ReportFonts& fonts, bool rightToLeft, QRectF content)
      : fonts_(fonts), rtl_(rightToLeft), content_(content) {
    // Keeps the footer and its gap free: body content is tested against this edge, not against the
    // bottom of the content area.
    bodyBottom_ = content_.bottom() - footerHeight() - kFooterGap;
    // There is at least one page from the start; page() relies on it, and an otherwise empty
    // report still gets its footer.
    pages_.emplace_back();
    y_ = content_.top();
  }

  [[nodiscard]] qreal footerHeight() const { return fonts_.regular.lineSpacing(kFooterSize); }

  void header(const ReportPdfRequest& r) {
    lines(r.title, kTitleSize, true, Qt::black);
    y_ += 4;
    lines(r.periodLabel + QStringLiteral(": ") + r.periodValue, kPeriodSize, false, kPeriodInk);
    lines(r.generatedLabel + QStringLiteral(": ") + r.generatedValue, kGeneratedSize, false, kGeneratedInk);
    y_ += 12;
    // The divider is a filled box one point high, drawn without an outline.
    page().push_back(boxOp(QRectF(content_.left(), y_, content_.width(), 1), kRule, 0, std::nullopt));
    y_ += 1 + kAfterDivider;
  }

  void kpis(const std::vector<PdfKpi>& figures) {
    // Leaves y_ untouched, so a report without figures has no gap in their place.
    if (figures.empty()) return;
    // 150 - 2 * 10 leaves 130 points for the text of a card.
    const qreal inner = kKpiWidth - 2 * kKpiPadding;
    struct Card {
      QStringList value, label;
      qreal height;
    };
    std::vector<Card> cards;
    cards.reserve(figures.size());
    for (const PdfKpi& k : figures) {
      Card c{fonts_.bold.wrapLines(k.value, kKpiValueSize, inner), fonts_.regular.wrapLines(k.label, kKpiLabelSize, inner),
             0};
      // Has to match the drawing below: padding above and below, the value lines, a gap of 2
      // points, then the label lines.
      c.height = 2 * kKpiPadding + qreal(c.value.size()) * fonts_.bold.lineSpacing(kKpiValueSize) + 2 +
                 qreal(c.label.size()) * fonts_.regular.lineSpacing(kKpiLabelSize);
      cards.push_back(std::move(c));
    }
    // n cards need n * 150 + (n - 1) * 10 points, hence the extra gap in the dividend. A4 leaves
    // 595 - 2 * 56.69 = 481.62 points, and 491.62 / 160 gives 3 cards. The minimum of 1 keeps the
    // loop below advancing on a narrow page.
    const int perRow = std::max(1, int((content_.width() + kKpiGap) / (kKpiWidth + kKpiGap)));
    for (std::size_t first = 0; first < cards.size(); first += std::size_t(perRow)) {
      const std::size_t last = std::min(cards.size(), first + std::size_t(perRow));
      qreal rowHeight = 0;
      for (std::size_t i = first; i < last; ++i) rowHeight = std::max(rowHeight, cards[i].height);
      // Added before the room test, so a row that moves to a new page starts at its top without
      // the gap.
      if (first > 0) y_ += kKpiGap;
      ensureRoom(rowHeight);
      for (std::size_t i = first; i < last; ++i) {
        const Card& c = cards[i];
        // The second card starts 160 points from the start side. Cards keep their own height, so a
        // short one ends above its taller neighbours.
        const QRectF box(columnLeft(qreal(i - first) * (kKpiWidth + kKpiGap), kKpiWidth), y_, kKpiWidth, c.height);
        page().push_back(boxOp(box, kKpiFill, kKpiRadius, std::nullopt));
        qreal y = box.top() + kKpiPadding;
        const qreal valueLine = fonts_.bold.lineSpacing(kKpiValueSize);
        for (const QString& line : c.value) {
          page().push_back(textOp(QRectF(box.left() + kKpiPadding, y, inner, valueLine), line, true, kKpiValueSize,
                                  Qt::black, startSide()));
          y += valueLine;
        }
        // The same 2 points that the card height includes.
        y += 2;
        const qreal labelLine = fonts_.regular.lineSpacing(kKpiLabelSize);
        for (const QString& line : c.label) {
          page().push_back(textOp(QRectF(box.left() + kKpiPadding, y, inner, labelLine), line, false, kKpiLabelSize,
                                  kKpiLabelInk, startSide()));
          y += labelLine;
        }
      }
      // Advances by the tallest card, so that the next row clears the whole of this one.
      y_ += rowHeight;
    }
  }

  void table(const PdfTable& t) {
    y_ += kTableGap;
    const qsizetype columns = t.headers.size();
    const std::vector<qreal> widths = columnWidths(t);
    const Row header = row(t.headers, widths, true);
    // All rows are measured before anything is drawn, because the room test below needs the height
    // of the first one.
    std::vector<Row> rows;
    rows.reserve(t.rows.size());
    for (const QStringList& cells : t.rows) rows.push_back(row(cells, widths, false));
    // The title, the header row and the first row stay together.
    const QStringList title = fonts_.bold.wrapLines(t.title, kTableTitleSize, content_.width());
    const qreal titleHeight = qreal(title.size()) * fonts_.bold.lineSpacing(kTableTitleSize);
    ensureRoom(titleHeight + kTableTitleGap + header.height + (rows.empty() ? 0 : rows.front().height));
    // Wraps the title again with the same font, size and width, so it takes the titleHeight
    // reserved above.
    lines(t.title, kTableTitleSize, true, Qt::black);
    y_ += kTableTitleGap;
    // A table without headers has no columns to place, so it ends after its title.
    if (columns == 0) return;
    place(header, widths, true);
    for (const Row& r : rows) {
      // Rows are not split: one that does not fit moves to the next page as a whole, below a
      // repeated header row.
      if (y_ + r.height > bodyBottom_ && y_ > content_.top()) {
        newPage();
        place(header, widths, true);
      }
      place(r, widths, false);
    }
  }

  [[nodiscard]] std::vector<Page>& pages() { return pages_; }

private:
  // The wrapped lines of each cell. There is one entry per column width, however many values the
  // data row had; place indexes by that rule.
  struct Row {
    std::vector<QStringList> cells;
    qreal height = 0;
  };

  // Fetch it anew for each step: newPage can move the vector's storage, which would leave an older
  // reference dangling.
  [[nodiscard]] Page& page() { return pages_.back(); }
  [[nodiscard]] Qt::Alignment startSide() const { return quorvi::startSide(rtl_); }

  // The absolute left of a span that starts `offset` points from the start side.
  [[nodiscard]] qreal columnLeft(qreal offset, qreal width) const {
    // A span of width 100 at offset 160 starts at left + 160, or at right - 260 in a right-to-left
    // report.
    return rtl_ ? content_.right() - offset - width : content_.left() + offset;
  }

  static PageOp textOp(const QRectF& rect, const QString& text, bool bold, qreal size, const QColor& ink,
                       Qt::Alignment side) {
    PageOp op;
    op.kind = PageOp::Kind::text;
    op.rect = rect;
    op.text = text;
    op.bold = bold;
    op.size = size;
    op.ink = ink;
    // With AlignAbsolute, Qt takes left and right literally and does not mirror them, so side must
    // already be the physical side.
    op.alignment = side | Qt::AlignAbsolute | Qt::AlignVCenter;
    return op;
  }

  static PageOp boxOp(const QRectF& rect, std::optional<QColor> fill, qreal radius, std::optional<QColor> border) {
    PageOp op;
    op.kind = PageOp::Kind::box;
    op.rect = rect;
    op.fill = fill;
    op.radius = radius;
    op.border = border;
    return op;
  }

  // A text over the content width, wrapped, one op per line.
  void lines(const QString& text, qreal size, bool bold, const QColor& ink) {
    const ArabicPdfFont& font = bold ? fonts_.bold : fonts_.regular;
    const qreal height = font.lineSpacing(size);
    for (const QString& line : font.wrapLines(text, size, content_.width())) {
      // Tested line by line, so a long text can continue on the next page.
      ensureRoom(height);
      page().push_back(textOp(QRectF(content_.left(), y_, content_.width(), height), line, bold, size, ink, startSide()));
      y_ += height;
    }
  }

  void ensureRoom(qreal height) {
    // An exact fit stays on the page. At the top of a page nothing is gained by moving on, so an
    // oversized item is placed there and no blank page comes before it.
    if (y_ + height > bodyBottom_ && y_ > content_.top()) newPage();
  }

  void newPage() {
    // Adds a bare page; what has to be repeated, such as a table's header row, is up to the
    // caller.
    pages_.emplace_back();
    y_ = content_.top();
  }

  // Each column as wide as its widest text, the widest capped, then all
  // scaled to fill the content width; longer cells wrap.
  [[nodiscard]] std::vector<qreal> columnWidths(const PdfTable& t) const {
    const qsizetype columns = t.headers.size();
    std::vector<qreal> natural(std::size_t(columns), 0);
    // On A4 the cap is 0.4 * 481.62, about 193 points, so one long text cannot squeeze the other
    // columns out.
    const qreal cap = content_.width() * 0.4;
    for (qsizetype c = 0; c < columns; ++c) {
      // Measured in bold because row and place use the bold face for headers.
      qreal widest = fonts_.bold.advanceWidth(t.headers[c], kCellSize);
      for (const QStringList& cells : t.rows) {
        // A data row may be shorter than the header. Values beyond the last header are ignored.
        if (c < cells.size()) widest = std::max(widest, fonts_.regular.advanceWidth(cells[c], kCellSize));
      }
      // The padding is added after the cap, so it does not reduce the width allowed for text.
      natural[std::size_t(c)] = std::min(widest, cap) + 2 * kCellPadX;
    }
    qreal sum = 0;
    for (qreal w : natural) sum += w;
    if (sum > 0) {
      // Stretches as well as shrinks: natural widths of 60 and 180 on 480 points become 120 and
      // 360. The test above avoids a division by zero when there are no columns.
      for (qreal& w : natural) w = w * content_.width() / sum;
    }
    return natural;
  }

  [[nodiscard]] Row row(const QStringList& values, const std::vector<qreal>& widths, bool header) const {
    const ArabicPdfFont& font = header ? fonts_.bold : fonts_.regular;
    Row r;
    r.cells.reserve(widths.size());
    int most = 1;
    for (std::size_t c = 0; c < widths.size(); ++c) {
      const qsizetype i = qsizetype(c);
      // Missing values become empty cells, so the row still has a box in each column.
      const QString value = i < values.size() ? values[i] : QString();
      // With many columns, scaling can make one narrower than its 12 points of padding; the wrap
      // width is therefore held at 1 or more.
      QStringList wrapped = font.wrapLines(value, kCellSize, std::max<qreal>(1, widths[c] - 2 * kCellPadX));
      if (wrapped.isEmpty()) wrapped << QString();
      most = std::max(most, int(wrapped.size()));
      r.cells.push_back(std::move(wrapped));
    }
    // A cell taller than a page is cut to what one page holds.
    const qreal line = font.lineSpacing(kCellSize);
    // A body of 600 points and lines of 12 give (600 - 10) / 12, so 49 lines. At least one line is
    // kept.
    const int fits = std::max(1, int((bodyBottom_ - content_.top() - 2 * kCellPadY) / line));
    if (most > fits) {
      most = fits;
      for (QStringList& cell : r.cells) {
        if (cell.size() > fits) cell = cell.mid(0, fits);
      }
    }
    // Uses the count after the cut, so the row height agrees with the lines that remain.
    r.height = qreal(most) * line + 2 * kCellPadY;
    return r;
  }

  // Draws at y_ without a room test; table makes sure of the space beforehand.
  void place(const Row& r, const std::vector<qreal>& widths, bool header) {
    const ArabicPdfFont& font = header ? fonts_.bold : fonts_.regular;
    const qreal line = font.lineSpacing(kCellSize);
    qreal offset = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
      const QRectF cell(columnLeft(offset, widths[c]), y_, widths[c], r.height);
      page().push_back(boxOp(cell, header ? std::optional<QColor>(kHeaderFill) : std::nullopt, 0, kRule));
      // In a row of three 12-point lines, 46 points high, a single line starts (46 - 12) / 2 = 17
      // points down, which is the middle line.
      const QStringList& text = r.cells[c];
      // Vertically centred as a block.
      qreal y = cell.top() + (r.height - qreal(text.size()) * line) / 2;
      for (const QString& part : text) {
        // An empty line adds no drawing step but still takes its height.
        if (!part.isEmpty()) {
          page().push_back(textOp(QRectF(cell.left() + kCellPadX, y, cell.width() - 2 * kCellPadX, line), part, header,
                                  kCellSize, header ? QColor(Qt::white) : QColor(Qt::black), startSide()));
        }
        y += line;
      }
      offset += widths[c];
    }
    // Moves on once, after the last cell, because the cells of a row share the same top.
    y_ += r.height;
  }

  // Held by reference, so the fonts have to outlive the layout.
  const ReportFonts& fonts_;
  bool rtl_;
  QRectF content_;
  qreal bodyBottom_ = 0;
  // The top of the next free space on the last page. Each drawing method moves it past what it has
  // added.
  qreal y_ = 0;
  std::vector<Page> pages_;
};

void paintOp(QPainter& painter, const ReportFonts& fonts, const PageOp& op) {
  if (op.kind == PageOp::Kind::box) {
    // Pen and brush are both set for each box, since the painter keeps those of the previous step.
    // NoPen stops an outline around boxes without a border.
    painter.setPen(op.border ? QPen(*op.border, kBorderWidth) : QPen(Qt::NoPen));
    painter.setBrush(op.fill ? QBrush(*op.fill) : QBrush(Qt::NoBrush));
    if (op.radius > 0) painter.drawRoundedRect(op.rect, op.radius, op.radius);
    else painter.drawRect(op.rect);
    return;
  }
  painter.setPen(op.ink);
  (op.bold ? fonts.bold : fonts.regular).drawText(painter, op.rect, op.text, op.size, op.alignment);
}

std::expected<FontBytes, QString> readFontBytes(const QString& directory) {
  // QDir takes an empty path as the current working directory, so the fonts would be looked for
  // there.
  if (directory.isEmpty()) return std::unexpected(QStringLiteral("the font assets were not found"));
  FontBytes bytes;
  const std::pair<const char*, QByteArray*> files[] = {{ReportPdfService::kRegularFontFile, &bytes.regular},
                                                       {ReportPdfService::kBoldFontFile, &bytes.bold}};
  for (const auto& [name, target] : files) {
    QFile file(QDir(directory).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly)) {
      return std::unexpected(QStringLiteral("cannot read the font %1").arg(QDir::toNativeSeparators(file.fileName())));
    }
    *target = file.readAll();
  }
  return bytes;
}

std::expected<ReportFonts, QString> fontsFrom(const FontBytes& bytes) {
  auto regular = ArabicPdfFont::fromBytes(bytes.regular);
  // The prefix tells which of the two files was rejected.
  if (!regular) return std::unexpected(QStringLiteral("regular face: ") + regular.error());
  auto bold = ArabicPdfFont::fromBytes(bytes.bold);
  if (!bold) return std::unexpected(QStringLiteral("bold face: ") + bold.error());
  return ReportFonts{std::move(*regular), std::move(*bold)};
}

std::expected<QByteArray, QString> buildWith(const FontBytes& bytes, const ReportPdfRequest& request) {
  const auto fonts = fontsFrom(bytes);
  if (!fonts) return std::unexpected(fonts.error());
  // The page itself has no margins, so painter coordinates start at the corner of the sheet; the
  // margins are taken off by hand in the next step.
  const QPageLayout pageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
  const QRectF content = pageLayout.fullRectPoints().adjusted(kMargin, kMargin, -kMargin, -kMargin);

  ReportLayout layout(*fonts, request.isArabic, content);
  // The calls run in reading order, because the layout fills pages from top to bottom and does not
  // go back.
  layout.header(request);
  layout.kpis(request.kpis);
  for (const PdfTable& table : request.tables) layout.table(table);
  const std::vector<Page>& pages = layout.pages();

  // Declared in order of dependence. Destruction runs in reverse, so on an early return the
  // painter goes before the writer, and the buffer before the bytes it writes to.
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  // Layout and resolution are set before the painter begins, because beginning opens the first
  // page with them.
  writer.setPageLayout(pageLayout);
  writer.setResolution(72);
  QPainter painter;
  if (!painter.begin(&writer)) return std::unexpected(QStringLiteral("The report document could not be started."));
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal footer = layout.footerHeight();
  const QString count = QString::number(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // The first page is already open after begin; another newPage there would leave a blank sheet
    // in front.
    if (i > 0) writer.newPage();
    for (const PageOp& op : pages[i]) paintOp(painter, *fonts, op);
    painter.setPen(kFooterInk);
    // Sits in the strip below bodyBottom_. The direction is fixed, so page 1 of 3 reads "1 / 3" in
    // an Arabic report too.
    fonts->regular.drawText(painter, QRectF(content.left(), content.bottom() - footer, content.width(), footer),
                            QString::number(i + 1) + QStringLiteral(" / ") + count, kFooterSize,
                            Qt::AlignHCenter | Qt::AlignVCenter, Qt::LeftToRight);
  }
  // Ending the painter writes the closing part of the PDF, so the bytes are complete only after
  // this and must not be passed on earlier.
  if (!painter.end()) return std::unexpected(QStringLiteral("The report document could not be written."));
  buffer.close();
  return PdfTextLayer::finished(out);
}

QString fontFolder(const QString& configured) {
  return configured.isEmpty() ? AppFonts::fontDirectory() : configured;
}

}  // namespace

// An empty opener is replaced by the desktop's default handler, so printOrShare can call opener_
// without testing it.
ReportPdfService::ReportPdfService(FileOpener opener, QString fontDirectory)
    : opener_(opener ? std::move(opener)
                     : FileOpener([](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); })),
      fontDirectory_(std::move(fontDirectory)) {}

// Reads the font files again on each call and keeps nothing between reports.
std::expected<QByteArray, QString> ReportPdfService::buildReportPdf(const ReportPdfRequest& request) const {
  const auto bytes = readFontBytes(fontFolder(fontDirectory_));
  if (!bytes) return std::unexpected(bytes.error());
  return buildWith(*bytes, request);
}

QFuture<std::expected<QByteArray, QString>> ReportPdfService::buildReportPdfInBackground(ReportPdfRequest request) const {
  using Built = std::expected<QByteArray, QString>;
  auto bytes = readFontBytes(fontFolder(fontDirectory_));
  // Font problems come back as an already finished future, and no worker is started.
  if (!bytes) return readyFuture<Built>(std::unexpected(bytes.error()));
  // The faces and the fallback family meet the font database here, on the
  // UI thread; the worker's fonts of the same bytes find them registered.
  if (const auto fonts = fontsFrom(*bytes); !fonts) return readyFuture<Built>(std::unexpected(fonts.error()));
  (void)ArabicPdfFont::fallbackFamily();
  // The worker owns the bytes and the request, so it does not depend on this service or the caller
  // staying alive.
  return runOnWorkerThread([bytes = std::move(*bytes), request = std::move(request)]() -> Built {
    try {
      return buildWith(bytes, request);
    } catch (const std::exception& e) {
      // Turned into the error value, so the caller handles it like other build failures.
      return std::unexpected(QString::fromUtf8(e.what()));
    }
  });
}

std::expected<QString, QString> ReportPdfService::saveToFile(const QByteArray& bytes, const QString& fileName) const {
  // A plain name only: nothing may land outside the documents folder.
  if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\') || fileName == u"." ||
      fileName == u"..") {
    return std::unexpected(QStringLiteral("The report file name must be a plain file name."));
  }
  QString folder;
  try {
    // Made absolute so that it can be compared with the target's folder below.
    folder = QDir(AppDirectories::exportsPath()).absolutePath();
  } catch (const std::exception& e) {
    return std::unexpected(QString::fromUtf8(e.what()));
  }
  const QString path = folder + u'/' + fileName;
  const QFileInfo target(path);
  // A second test on the composed path: the name read back has to equal the one given, and its
  // parent has to be the folder itself.
  if (target.fileName() != fileName || QDir(target.absolutePath()).absolutePath() != folder)
    return std::unexpected(QStringLiteral("The report would be written outside the documents folder."));
  if (!QDir().mkpath(folder)) return std::unexpected(QStringLiteral("The documents folder could not be created."));
  // QSaveFile writes to a temporary file that replaces the target at commit, so a failed write
  // leaves an earlier report of that name as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return std::unexpected(QStringLiteral("The report could not be saved."));
  return path;
}

// Three results are possible: an error text, an empty optional when the user cancelled, or the
// path reported by the share service.
std::expected<std::optional<QString>, QString> ReportPdfService::shareNew(QWidget* parent, const QByteArray& bytes,
                                                                        const QString& suggestedName,
                                                                        const QString& title) {
  const QString folder = ShareService::stagingFolder();
  // The staged file may get a different name to avoid a clash in the folder; the suggested name is
  // still passed on separately.
  const QString staged = QDir(folder).filePath(ShareService::freeNameIn(folder, suggestedName));
  QSaveFile file(staged);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return std::unexpected(QStringLiteral("The report could not be saved."));
  QString saved;
  const auto outcome = ShareService::shareNewFile(parent, staged, title, suggestedName, &saved);
  if (!outcome) return std::unexpected(outcome.error());
  // Cancelling is a success without a path, so callers can tell it from a failure.
  if (*outcome == ShareService::Outcome::cancelled) return std::optional<QString>();
  return std::optional<QString>(saved);
}

std::expected<QString, QString> ReportPdfService::printOrShare(const QByteArray& bytes, const QString& fileName) const {
  auto path = saveToFile(bytes, fileName);
  if (!path) return path;
  // The report is already saved here, so a failed open is logged and the path is still returned.
  if (!opener_(*path)) qWarning().noquote() << "[ReportPdf] open_failed file=" + fileName;
  return path;
}

}  // namespace quorvi
