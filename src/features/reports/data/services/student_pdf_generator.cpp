/*
 * Builds a one-student report as PDF bytes and hands them over to be saved and opened. The work
 * runs in two passes: buildPdf first turns the input into a flat list of blocks with measured
 * heights and assigns them to pages, then paints header, blocks and footer page by page.
 * StudentPdfLayout supplies the blocks, whose paint closures hold its address, while the layout
 * itself refers to the loaded fonts; fonts, layout and blocks must therefore all stay alive until
 * painting ends. Failures travel back as error text in std::expected.
 */
#include "features/reports/data/services/student_pdf_generator.h"

#include "core/platform/app_directories.h"
#include "core/theme/app_fonts.h"
#include "core/utils/arabic_pdf_font.h"
#include "core/utils/pdf_text_layer.h"
#include "l10n/app_localizations.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>
#include <exception>

namespace quorvi {

namespace student_pdf_generator_detail {

// Lengths here are PDF points, because buildPdf sets the writer to 72 dpi. On A4, 595 by 842
// points, this margin leaves a content area of 531 by 778.
constexpr qreal kMargin = 32;
constexpr qreal kCellPad = 5;

const QColor kTitleInk(0x0D, 0x47, 0xA1);
const QColor kDateInk(0x61, 0x61, 0x61);
const QColor kFooterInk(0x9E, 0x9E, 0x9E);
const QColor kRule(0xE0, 0xE0, 0xE0);
const QColor kInfoFill(0xF5, 0xF5, 0xF5);
const QColor kLabelInk(0x61, 0x61, 0x61);

// Both faces are held by value. StudentPdfLayout keeps a reference to this struct, so it has to
// outlive the layout and the blocks made from it.
struct Fonts {
  ArabicPdfFont regular;
  ArabicPdfFont bold;
};

// Reads both files before parsing either, and stops at the first failure. The error text names the
// file or the face concerned, so the caller can pass it on unchanged.
std::expected<Fonts, QString> loadFonts(const QString& directory) {
  if (directory.isEmpty()) return std::unexpected(QStringLiteral("the font assets were not found"));
  QByteArray bytes[2];
  const char* files[2] = {ReportPdfService::kRegularFontFile, ReportPdfService::kBoldFontFile};
  for (int i = 0; i < 2; ++i) {
    QFile file(QDir(directory).filePath(QString::fromLatin1(files[i])));
    if (!file.open(QIODevice::ReadOnly))
      return std::unexpected(QStringLiteral("cannot read the font %1").arg(QDir::toNativeSeparators(file.fileName())));
    bytes[i] = file.readAll();
  }
  auto regular = ArabicPdfFont::fromBytes(bytes[0]);
  if (!regular) return std::unexpected(QStringLiteral("regular face: ") + regular.error());
  auto bold = ArabicPdfFont::fromBytes(bytes[1]);
  if (!bold) return std::unexpected(QStringLiteral("bold face: ") + bold.error());
  return Fonts{std::move(*regular), std::move(*bold)};
}

// QString::number ignores the system locale, so the point and the digits are the same in Arabic
// and English: 90 minutes / 60.0 gives "1.5".
QString oneDecimal(double value) { return QString::number(value, 'f', 1); }

// A real as decimal text with at least one digit after the point (8.0, 7.5).
QString decimalText(double value) {
  // The 'g' format drops trailing zeros, so 8.0 arrives here as "8" and gets ".0" back, while 7.5
  // is left alone. Text with an exponent, such as "1e+20", must not be extended, hence the test
  // for 'e'.
  QString text = QString::number(value, 'g', 15);
  if (!text.contains(u'.') && !text.contains(u'e')) text += QStringLiteral(".0");
  return text;
}

// The comparison is exact and case-sensitive. A status outside these four is shown as stored, so a
// new value still appears in the table, only untranslated.
QString statusLabel(const QString& status, const AppLocalizations& l) {
  if (status == u"attended") return l.pick(u"تم الحضور", u"Attended");
  if (status == u"absent") return l.pick(u"غائب", u"Absent");
  if (status == u"excused") return l.pick(u"مُعتذر", u"Excused");
  if (status == u"late") return l.pick(u"متأخر", u"Late");
  return status;
}

// One piece of the body: its height and how it paints at a top edge.
struct Block {
  // Page breaking relies on this value alone, so it must cover everything paint draws plus any gap
  // wanted beneath it.
  qreal height = 0;
  // Runs after all blocks have been placed, and not before. The closures capture copies of their
  // texts and sizes but the layout by pointer, so the layout must not be moved or destroyed before
  // painting.
  std::function<void(QPainter&, qreal top)> paint;
  // Space is dropped at the top of a page.
  bool isSpace = false;
  // A table's data row: on a new page the table's header row comes first.
  const Block* repeatHeader = nullptr;
};

// Lays the document out right to left on A4 and paints it.
class StudentPdfLayout {
public:
  // Stores the fonts by reference and the content rectangle by value; passing a temporary Fonts
  // would leave the reference dangling.
  StudentPdfLayout(const Fonts& fonts, const QRectF& content) : fonts_(fonts), content_(content) {}

  // Text from the start (right) edge of `box`.
  void text(QPainter& p, const QRectF& box, const QString& value, qreal size, bool bold, const QColor& ink,
            Qt::Alignment h = Qt::AlignRight) const {
    // Changes the painter's pen and does not restore it, so code that draws shapes afterwards has
    // to set its own pen. AlignAbsolute requests the physical side, so that right stays right
    // whatever the text direction.
    p.setPen(ink);
    (bold ? fonts_.bold : fonts_.regular).drawText(p, box, value, size, h | Qt::AlignAbsolute | Qt::AlignVCenter);
  }
  // Heights must be measured with the same size and face that are later drawn, or text and
  // reserved room drift apart.
  qreal line(qreal size, bool bold = false) const {
    return (bold ? fonts_.bold : fonts_.regular).lineSpacing(size);
  }
  const Fonts& fonts() const { return fonts_; }
  const QRectF& content() const { return content_; }

  // The closure paints nothing but must exist, since placed blocks are painted without a test for
  // an empty function. The trailing true sets isSpace.
  Block space(qreal h) const { return Block{h, [](QPainter&, qreal) {}, true}; }

  // The block is 12 points taller than the text it draws, which leaves the gap between a title and
  // the content below it.
  Block sectionTitle(const QString& title) const {
    const qreal h = line(18, true);
    return Block{h + 12, [this, title, h](QPainter& p, qreal top) {
                   text(p, QRectF(content_.left(), top, content_.width(), h), title, 18, true, Qt::black);
                 }};
  }

  // Needs at least one item, because the inner width is divided by their number. With three items
  // on A4: 531 - 24 = 507, so each gets 169 points, and the first spans x 382 to 551.
  Block infoBox(const std::vector<std::pair<QString, QString>>& items) const {
    const qreal labelH = line(12);
    const qreal valueH = line(16, true);
    // Top padding, label line, a gap of 4, value line, bottom padding; the offsets used when
    // painting below follow the same sum and must change with it.
    const qreal h = 12 + labelH + 4 + valueH + 12;
    return Block{h, [this, items, labelH, valueH, h](QPainter& p, qreal top) {
                   const QRectF box(content_.left(), top, content_.width(), h);
                   p.setPen(Qt::NoPen);
                   p.setBrush(kInfoFill);
                   p.drawRoundedRect(box, 8, 8);
                   const qreal inner = box.width() - 24;
                   const qreal w = inner / qreal(items.size());
                   for (std::size_t i = 0; i < items.size(); ++i) {
                     // The first item at the right edge.
                     const qreal right = box.right() - 12 - qreal(i) * w;
                     text(p, QRectF(right - w, top + 12, w, labelH), items[i].first, 12, false, kLabelInk);
                     text(p, QRectF(right - w, top + 12 + labelH + 4, w, valueH), items[i].second, 16, true, Qt::black);
                   }
                 }};
  }

  // The colour serves both the card's border and its value; the title stays black.
  struct Kpi {
    QString title;
    QString value;
    QColor colour;
  };
  // Needs at least one card. Three cards on A4 get slots of 177 points, and each card is drawn 8
  // narrower, shifted by 4, so neighbours stand 8 points apart. Values use the regular face,
  // matching the height measured for them.
  Block kpiRow(const std::vector<Kpi>& cards) const {
    const qreal titleH = line(12);
    const qreal valueH = line(20);
    const qreal h = 12 + titleH + 8 + valueH + 12;
    return Block{h, [this, cards, titleH, valueH, h](QPainter& p, qreal top) {
                   const qreal w = content_.width() / qreal(cards.size());
                   for (std::size_t i = 0; i < cards.size(); ++i) {
                     const qreal right = content_.right() - qreal(i) * w;
                     const QRectF card(right - w + 4, top, w - 8, h);
                     p.setPen(QPen(cards[i].colour, 1.5));
                     p.setBrush(Qt::NoBrush);
                     p.drawRoundedRect(card, 8, 8);
                     const QRectF inner = card.adjusted(12, 12, -12, -12);
                     text(p, QRectF(inner.left(), inner.top(), inner.width(), titleH), cards[i].title, 12, false,
                          Qt::black);
                     text(p, QRectF(inner.left(), inner.top() + titleH + 8, inner.width(), valueH), cards[i].value, 20,
                          false, cards[i].colour);
                   }
                 }};
  }

  // The header row and one block per data row; the rows point at the header.
  std::vector<Block> table(const QStringList& headers, const std::vector<QStringList>& rows, const QColor& colour,
                           std::vector<std::unique_ptr<Block>>& owned) const {
    // Equal columns, so headers must not be empty. Four headers on A4 give 132.75 points each, of
    // which 122.75 remain for text after the padding on both sides.
    const qreal colW = content_.width() / qreal(headers.size());
    // Wraps and measures a row now and paints it later from the saved lines, so the height used
    // for paging and the drawn text cannot disagree. The fill takes effect for header rows only.
    auto row = [this, colW](const QStringList& cells, bool header, const QColor& fill) {
      const ArabicPdfFont& font = header ? fonts_.bold : fonts_.regular;
      std::vector<QStringList> wrapped;
      int lines = 1;
      for (const QString& cell : cells) {
        // Wrapping uses the face the cell will be drawn in, because bold and regular text differ
        // in width. An empty cell becomes one empty line.
        wrapped.push_back(cell.isEmpty() ? QStringList{QString()} : font.wrapLines(cell, 12, colW - 2 * kCellPad));
        lines = std::max(lines, int(wrapped.back().size()));
      }
      const qreal lh = line(12, header);
      // The cell with the most lines sets the height for the whole row: if one cell wraps to two
      // lines, the row is 2 * lh + 10 high, and shorter cells start at the top.
      const qreal h = lines * lh + 2 * kCellPad;
      return Block{h, [this, wrapped, header, fill, colW, lh, h](QPainter& p, qreal top) {
                     const QRectF band(content_.left(), top, content_.width(), h);
                     if (header) {
                       p.setPen(Qt::NoPen);
                       p.setBrush(fill);
                       p.drawRect(band);
                     } else {
                       p.setPen(QPen(kRule, 1));
                       // Half a point above the bottom edge, so the one-point line lies fully
                       // inside this row and is not painted over by the next.
                       p.drawLine(QPointF(band.left(), band.bottom() - 0.5), QPointF(band.right(), band.bottom() - 0.5));
                     }
                     for (std::size_t c = 0; c < wrapped.size(); ++c) {
                       const qreal right = content_.right() - qreal(c) * colW;
                       qreal y = top + kCellPad;
                       for (const QString& part : wrapped[c]) {
                         text(p, QRectF(right - colW + kCellPad, y, colW - 2 * kCellPad, lh), part, 12, header,
                              header ? QColor(Qt::white) : QColor(Qt::black));
                         y += lh;
                       }
                     }
                   }};
    };
    // The header gets its own heap allocation because the rows keep its address. That address
    // stays valid while owned grows and while the row blocks are moved into the body.
    owned.push_back(std::make_unique<Block>(row(headers, true, colour)));
    const Block* header = owned.back().get();
    // The first entry is a copy of the header with repeatHeader left null, so a header that itself
    // moves to a new page is not drawn twice.
    std::vector<Block> out{*header};
    for (const QStringList& cells : rows) {
      Block b = row(cells, false, colour);
      b.repeatHeader = header;
      out.push_back(std::move(b));
    }
    return out;
  }

private:
  const Fonts& fonts_;
  QRectF content_;
};

}  // namespace student_pdf_generator_detail


// Members are initialised in declaration order, so pdf_ takes its copy of fontDirectory before the
// string is moved into fontDirectory_. Reordering the members in the class would hand pdf_ a
// moved-from string.
StudentPdfGenerator::StudentPdfGenerator(ReportPdfService::FileOpener opener, QString fontDirectory, Clock clock)
    : pdf_(std::move(opener), fontDirectory), fontDirectory_(std::move(fontDirectory)), clock_(std::move(clock)) {}

// The order matters: removing characters first can expose spaces at the ends or join runs, which
// the later steps clean up. " Ali / Omar " becomes "Ali_Omar". Tabs and line breaks count as
// control characters and vanish instead of turning into "_".
QString StudentPdfGenerator::fileNamePart(const QString& studentName) {
  using namespace student_pdf_generator_detail;
  static const QRegularExpression forbidden(QStringLiteral("[<>:\"/\\\\|?*\\x{0000}-\\x{001F}]"));
  static const QRegularExpression spaces(QStringLiteral("\\s+"));
  QString part = studentName;
  part.remove(forbidden);
  part = part.trimmed();
  part.replace(spaces, QStringLiteral("_"));
  return part.isEmpty() ? QStringLiteral("student") : part;
}

// Nothing is drawn until every block has a page and a top edge. Fonts are loaded first because all
// measuring depends on them.
std::expected<QByteArray, QString> StudentPdfGenerator::buildPdf(const StudentPdfInput& in,
                                                                 const AppLocalizations& l) const {
  using namespace student_pdf_generator_detail;
  const auto fonts = loadFonts(fontDirectory_.isEmpty() ? AppFonts::fontDirectory() : fontDirectory_);
  if (!fonts) return std::unexpected(fonts.error());

  // The page layout has zero margins so that painter coordinates start at the paper's corner; the
  // visible margin comes from kMargin alone.
  const QPageLayout pageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
  const QRectF page = pageLayout.fullRectPoints();
  const QRectF content = page.adjusted(kMargin, kMargin, -kMargin, -kMargin);
  StudentPdfLayout layout(*fonts, content);

  const QString title =
      in.title.isEmpty() ? l.pick(u"Quorvi - تقرير الطالب التفصيلي", u"Quorvi - Detailed Student Report") : in.title;
  const QString today = clock_().date().toString(QStringLiteral("yyyy/MM/dd"));
  const QString footerText =
      l.pick(u"تم إنشاء هذا التقرير بواسطة نظام Quorvi", u"This report was generated by Quorvi system");
  // Title and date share one row, centred vertically, so the taller of the two faces decides its
  // height. The 20 and 2 added next are the gap and the rule beneath.
  const qreal headerRow = std::max(layout.line(24, true), layout.line(14));
  const qreal headerH = headerRow + 20 + 2;
  const qreal footerH = 20 + layout.line(12);
  const qreal bodyTop = content.top() + headerH;
  const qreal bodyBottom = content.bottom() - footerH;
  const QString notSpecified = l.pick(u"غير مسجل", u"Not Specified");
  // Treats an absent value and an empty string alike.
  auto orNone = [&](const std::optional<QString>& v) { return v && !v->isEmpty() ? *v : notSpecified; };

  // Owns the table headers that rows point to, so it must live until the last page is painted.
  std::vector<std::unique_ptr<Block>> owned;
  std::vector<Block> body;
  auto add = [&](Block b) { body.push_back(std::move(b)); };
  auto addAll = [&](std::vector<Block> blocks) {
    for (Block& b : blocks) body.push_back(std::move(b));
  };

  add(layout.space(20));
  add(layout.sectionTitle(l.pick(u"معلومات الطالب", u"Student Information")));
  // The phones the student page shows: the student's own, else the guardian's.
  const QString ownPhone = in.student.phone.value_or(QString()).trimmed();
  const QString guardianPhone = in.student.parentPhone.value_or(QString()).trimmed();
  // The guardian's number is used only when the student's own is blank and the guardian's is not.
  // If both are blank, the student's label is kept with the "not specified" text. Label and number
  // are chosen together so they cannot mismatch.
  const std::pair<QString, QString> phone =
      !ownPhone.isEmpty() || guardianPhone.isEmpty()
          ? std::pair{l.pick(u"رقم الهاتف", u"Phone Number"), ownPhone.isEmpty() ? notSpecified : ownPhone}
          : std::pair{l.pick(u"رقم ولي الأمر", u"Parent's Phone"), guardianPhone};
  add(layout.infoBox({{l.pick(u"اسم الطالب", u"Student Name"), in.student.name},
                      phone,
                      {l.pick(u"الصف الدراسي", u"Grade"), orNone(in.student.grade)}}));
  add(layout.space(20));
  add(layout.sectionTitle(l.pick(u"حصص الطالب (Sessions)", u"Student Sessions")));
  const SessionsReportData& s = in.sessionsReport;
  // Dividing by 60.0 keeps fractions of an hour. The six-digit colours carry no alpha, which
  // QColor ignores in this form, so they are opaque.
  add(layout.kpiRow({{l.pick(u"إجمالي الحصص", u"Total Sessions"), QString::number(s.totalSessions), QColor(0x2196F3)},
                     {l.pick(u"الساعات المنجزة", u"Completed Hours"), oneDecimal(s.completedMinutes / 60.0),
                      QColor(0x009688)},
                     {l.pick(u"ساعات التدريس", u"Teaching Hours"), oneDecimal(s.totalMinutes / 60.0), QColor(0x9C27B0)}}));
  add(layout.space(20));
  add(layout.sectionTitle(l.pick(u"سجل الحضور (Attendance)", u"Attendance Log")));
  const AttendanceReportData& a = in.attendanceReport;
  // The rates are printed as they come with a percent sign added, so they must already be
  // percentages: 87.5 shows as "87.5%", 0.875 would show as "0.9%".
  add(layout.kpiRow(
      {{l.pick(u"نسبة الحضور", u"Attendance Rate"), oneDecimal(a.attendanceRate) + u'%', QColor(0x4CAF50)},
       {l.pick(u"أطول سلسلة حضور", u"Longest Attendance Streak"), QString::number(a.longestStreak), QColor(0xFF9800)},
       {l.pick(u"نسبة الغياب", u"Absence Rate"), oneDecimal(a.absenceRate) + u'%', QColor(0xF44336)}}));
  add(layout.space(20));

  const QString dateHeader = l.pick(u"التاريخ", u"Date");
  // An empty list leaves out title, table and trailing space together, so no bare heading remains.
  // The exam and session sections work the same way.
  if (!in.periodPayments.empty()) {
    add(layout.sectionTitle(l.pick(u"السجل المالي", u"Financial Record")));
    std::vector<QStringList> rows;
    for (const Payment& p : in.periodPayments)
      // With its currency, as the report screen shows it.
      rows.push_back({p.paidAt.toString(QStringLiteral("yyyy-MM-dd")),
                      p.currency.isEmpty() ? QString::number(p.amount) : QString::number(p.amount) + u' ' + p.currency,
                      p.method.value_or(QString()), p.notes.value_or(QString())});
    addAll(layout.table({dateHeader, l.pick(u"المبلغ", u"Amount"), l.pick(u"طريقة الدفع", u"Payment Method"),
                         l.pick(u"ملاحظات", u"Notes")},
                        rows, QColor(0x1565C0), owned));
    add(layout.space(30));
  }
  if (!in.examResults.empty()) {
    add(layout.sectionTitle(l.pick(u"نتائج الامتحانات", u"Exam Results")));
    std::vector<QStringList> rows;
    // A missing score shows as "-", which keeps it distinct from a real zero, shown as "0.0".
    for (const StudentExamResult& r : in.examResults)
      rows.push_back({r.exam.name, r.exam.date.toString(QStringLiteral("yyyy-MM-dd")),
                      r.score.score ? decimalText(*r.score.score) : QStringLiteral("-"),
                      QString::number(r.exam.maxScore)});
    addAll(layout.table({l.pick(u"الامتحان", u"Exam"), dateHeader, l.pick(u"الدرجة", u"Score"),
                         l.pick(u"الدرجة العظمى", u"Max Score")},
                        rows, QColor(0x00695C), owned));
    add(layout.space(30));
  }
  if (!in.periodSessions.empty()) {
    add(layout.sectionTitle(l.pick(u"تفاصيل الحضور", u"Attendance Details")));
    std::vector<QStringList> rows;
    // The session's notes act as its name in the first column, with a general label when they are
    // absent or empty.
    for (const SessionData& row : in.periodSessions)
      rows.push_back({row.notes && !row.notes->isEmpty() ? *row.notes : l.pick(u"حصة دراسية", u"Study session"),
                      row.scheduledAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")), statusLabel(row.status, l)});
    addAll(layout.table({l.pick(u"الحصة", u"Session"), dateHeader, l.pick(u"الحالة", u"Status")}, rows,
                        QColor(0x4527A0), owned));
  }

  // Flow the blocks over pages: a block that does not fit starts a page.
  struct Placed {
    const Block* block;
    qreal top;
  };
  // Starts with one page, so there is always a page to place blocks on.
  std::vector<std::vector<Placed>> pages(1);
  qreal y = bodyTop;
  for (const Block& b : body) {
    // Exact comparison works here because y is assigned bodyTop itself at each page start and
    // grows with every block placed.
    const bool atTop = y == bodyTop;
    // This also drops the space added first to the body, so the opening section title begins
    // directly at bodyTop.
    if (b.isSpace && atTop) continue;
    // With bodyBottom at 700, a block of 25 at y 690 would end at 715 and moves to a new page. The
    // atTop test keeps a block taller than a page from opening one empty page after another.
    if (!atTop && y + b.height > bodyBottom) {
      pages.emplace_back();
      y = bodyTop;
      if (b.isSpace) continue;
      // The header takes room on the new page, so y has to advance before the row itself is
      // placed.
      if (b.repeatHeader) {
        pages.back().push_back({b.repeatHeader, y});
        y += b.repeatHeader->height;
      }
    }
    // Stores the address of an element of body, so body must not grow or be reordered from here
    // on.
    pages.back().push_back({&b, y});
    y += b.height;
  }

  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageLayout(pageLayout);
  // One painter unit becomes one point, matching the measurements above. It has to be set before
  // the painter begins, as QPdfWriter otherwise uses a much finer resolution.
  writer.setResolution(72);
  QPainter painter;
  if (!painter.begin(&writer)) return std::unexpected(QStringLiteral("The report document could not be started."));
  painter.setRenderHint(QPainter::Antialiasing);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // The writer already starts on its first page; calling newPage there too would put a blank
    // sheet in front.
    if (i > 0) writer.newPage();
    // Header: the title at the start (right), today's date at the end.
    layout.text(painter, QRectF(content.left(), content.top(), content.width(), headerRow), title, 24, true, kTitleInk);
    layout.text(painter, QRectF(content.left(), content.top(), content.width(), headerRow), today, 14, false, kDateInk,
                Qt::AlignLeft);
    // The text calls left a pen behind, which would outline the rule. The rule is a filled
    // rectangle 2 points high whose lower edge is exactly bodyTop.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRule);
    painter.drawRect(QRectF(content.left(), content.top() + headerRow + 20, content.width(), 2));
    for (const Placed& placed : pages[i]) placed.block->paint(painter, placed.top);
    // The footer fills the lowest line of the content area; the 20 points above it, counted in
    // footerH, keep the body clear of it.
    layout.text(painter, QRectF(content.left(), content.bottom() - layout.line(12), content.width(), layout.line(12)),
                footerText, 12, false, kFooterInk, Qt::AlignHCenter);
  }
  // Ending the painter completes the PDF in the buffer, so it must come before the bytes are
  // passed on.
  if (!painter.end()) return std::unexpected(QStringLiteral("The report document could not be written."));
  buffer.close();
  return PdfTextLayer::finished(out);
}

// Builds the whole document before touching the exports folder, so a failed build leaves no file
// behind.
std::expected<QString, QString> StudentPdfGenerator::generateAndPrintPdf(const StudentPdfInput& input,
                                                                         const AppLocalizations& localizations) const {
  using namespace student_pdf_generator_detail;
  const auto bytes = buildPdf(input, localizations);
  if (!bytes) return std::unexpected(bytes.error());
  const QString stem = QStringLiteral("Report_") + fileNamePart(input.student.name) + u'_' +
                       QString::number(clock_().toMSecsSinceEpoch());
  // A second export in the same millisecond keeps the first file.
  QString folder;
  // exportsPath can report trouble by throwing; the exception is turned into error text here to
  // keep to the std::expected result.
  try {
    folder = AppDirectories::exportsPath();
  } catch (const std::exception& e) {
    return std::unexpected(QString::fromUtf8(e.what()));
  }
  QString name = stem + QStringLiteral(".pdf");
  // Numbering starts at 2 for the second file: with Report_Ali_5.pdf present the next is
  // Report_Ali_5_2.pdf, then Report_Ali_5_3.pdf.
  for (int n = 2; QFileInfo::exists(QDir(folder).filePath(name)); ++n)
    name = stem + u'_' + QString::number(n) + QStringLiteral(".pdf");
  return pdf_.printOrShare(*bytes, name);
}

}  // namespace quorvi
