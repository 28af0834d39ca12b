/*
 * Gathers what one payment receipt shows and draws it as a one-page PDF. Loading reads the
 * payment, its student, the teacher and the active allocations into plain data; building takes
 * that data with a set of labels, draws into memory and writes the finished bytes to a new file.
 * Drawing goes through a painter class that keeps a running y position, so the order of its calls
 * is the order on the page. Boxes are given for a right-to-left page and mirrored in one place for
 * the other direction.
 */
#include "features/finance/data/services/payment_receipt_service.h"

#include "core/database/daos/billing_dao.h"
#include "core/database/daos/payment_dao.h"
#include "core/database/daos/student_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/database_connection.h"
#include "core/error/repository_guard.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_pdf_font.h"
#include "core/utils/currency_formatter.h"
#include "core/utils/export_file_path.h"
#include "core/utils/pdf_text_layer.h"
#include "core/utils/text_side.h"
#include "features/finance/domain/mappers/billing_obligation_mappers.h"

#include <QBuffer>
#include <QColor>
#include <QFileInfo>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>


namespace quorvi {

namespace {

// The page, in points (the writer runs at 72 dpi).
constexpr qreal kReceiptMargin = 28;
constexpr qreal kReceiptLabelColumn = 90;
const QColor kReceiptBrandBlue(0x22, 0x51, 0xC7);
const QColor kReceiptMutedGrey(0x4A, 0x55, 0x6B);
const QColor kReceiptRuleGrey(0xDC, 0xE2, 0xEC);
const QColor kReceiptBandBlue(0xE3, 0xEB, 0xFF);

// A method without a label here is shown as it is stored, so a new stored value still prints
// something on the receipt.
QString receiptMethodLabel(const QString& method, bool arabic) {
  if (method == u"cash") return arabic ? QStringLiteral("نقدي") : QStringLiteral("Cash");
  if (method == u"instapay") return arabic ? QStringLiteral("إنستا باي") : QStringLiteral("InstaPay");
  if (method == u"vodafone_cash") return arabic ? QStringLiteral("فودافون كاش") : QStringLiteral("Vodafone Cash");
  if (method == u"bank_transfer") return arabic ? QStringLiteral("تحويل بنكي") : QStringLiteral("Bank transfer");
  return method;
}

// Draws the receipt's lines from the top down. The boxes below are placed
// for a right-to-left page: the start side, where labels and names stand, is
// the right; amounts stand at the left. A left-to-right page is its mirror
// image, made in text(): every box is flipped about the content's middle.
// Sides are logical (leading for the start, trailing for the end), so they
// follow the page. Each text keeps its own direction.
class ReceiptPainter {
public:
  // The painter and both fonts are kept by reference and must outlive this object. The running y
  // starts at the top of the content box.
  ReceiptPainter(QPainter& painter, const ArabicPdfFont& regular, const ArabicPdfFont& bold, QRectF content,
                 bool rightToLeft)
      : painter_(painter), regular_(regular), bold_(bold), content_(content), rtl_(rightToLeft), y_(content.top()) {}

  [[nodiscard]] qreal y() const { return y_; }
  void space(qreal points) { y_ += points; }

  // One line of text in `box` (placed as on a right-to-left page) at the
  // logical `side`, shortened with "…" when it does not fit.
  void text(QRectF box, const QString& value, qreal size, bool strong, const QColor& colour, Qt::Alignment side) {
    // The flip keeps the width and swaps the distances to the two edges. With content from 28 to
    // 392, a box from 34 to 100 moves to 28 + 392 - 100 = 320 and ends at 386: it stood 6 from the
    // left edge and now stands 6 from the right. The box is a copy, so the caller's own box stays
    // as it was.
    if (!rtl_) box.moveLeft(content_.left() + content_.right() - box.right());
    const ArabicPdfFont& font = strong ? bold_ : regular_;
    painter_.setPen(colour);
    // The logical side is turned into left or right here; AlignAbsolute then marks it as settled,
    // so the layout direction does not turn it round a second time.
    const Qt::Alignment shown = visualAlignment(rtl_ ? Qt::RightToLeft : Qt::LeftToRight, side);
    font.drawText(painter_, box, fitted(font, value, size, box.width()), size, shown | Qt::AlignAbsolute | Qt::AlignVCenter);
  }

  // A line of its own across the content at the start side (or `side`).
  void line(const QString& value, qreal size, bool strong, const QColor& colour,
            Qt::Alignment side = Qt::AlignLeading) {
    const qreal height = lineHeight(size);
    text(QRectF(content_.left(), y_, content_.width(), height), value, size, strong, colour, side);
    y_ += height;
  }

  // Draws at the running y without moving it; callers that want room around the rule add it with
  // space().
  void rule(qreal width = 1.0) {
    painter_.setPen(QPen(kReceiptRuleGrey, width));
    painter_.drawLine(QPointF(content_.left(), y_), QPointF(content_.right(), y_));
  }

  // Label in grey in the start column, the value filling the rest.
  void labelValue(const QString& label, const QString& value) {
    // One height serves both boxes, so the 10-point label and the 11-point value are centred on
    // the same middle. drawReceipt repeats this formula when it reserves room for the notes.
    const qreal height = lineHeight(11) + 4;
    const QRectF labelBox(content_.right() - kReceiptLabelColumn, y_, kReceiptLabelColumn, height);
    const QRectF valueBox(content_.left(), y_, content_.width() - kReceiptLabelColumn - 6, height);
    text(labelBox, label, 10, false, kReceiptMutedGrey, Qt::AlignLeading);
    text(valueBox, value, 11, false, Qt::black, Qt::AlignLeading);
    y_ += height;
  }

  // A table row: description at the start side, amount at the end side.
  void row(const QString& description, const QString& amount, qreal height, bool strong, qreal size = 10.5) {
    // The amount takes its measured width plus 8 points of slack, but at most 40% of the content,
    // and the description gets what is left. With a content width of 364 the limit is 145.6
    // points; a wider amount is shortened by text().
    const qreal amountWidth = std::min(content_.width() * 0.4, advance(amount, size, strong) + 8);
    const QRectF amountBox(content_.left() + 6, y_, amountWidth, height);
    const QRectF descriptionBox(amountBox.right() + 6, y_, content_.right() - 6 - amountBox.right() - 6, height);
    text(descriptionBox, description, size, strong, Qt::black, Qt::AlignLeading);
    text(amountBox, amount, size, strong, Qt::black, Qt::AlignTrailing);
    y_ += height;
  }

  // Both headings share one box and stand at its opposite sides. The inset of 6 points matches the
  // one in row(), so the headings line up with the columns below.
  void band(const QString& start, const QString& end, qreal height) {
    painter_.fillRect(QRectF(content_.left(), y_, content_.width(), height), kReceiptBandBlue);
    const QRectF box(content_.left() + 6, y_, content_.width() - 12, height);
    text(box, start, 10, true, Qt::black, Qt::AlignLeading);
    text(box, end, 10, true, Qt::black, Qt::AlignTrailing);
    y_ += height;
  }

  void totalBox(const QString& label, const QString& amount) {
    constexpr qreal height = 40;
    // The frame is drawn in by half the pen width of 1.2, so the stroke's outer edge stays on the
    // content's edge.
    const QRectF frame(content_.left() + 0.6, y_, content_.width() - 1.2, height);
    painter_.setPen(QPen(kReceiptBrandBlue, 1.2));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRoundedRect(frame, 6, 6);
    const QRectF inner = frame.adjusted(10, 0, -10, 0);
    text(inner, label, 12, true, Qt::black, Qt::AlignLeading);
    text(inner, amount, 16, true, kReceiptBrandBlue, Qt::AlignTrailing);
    y_ += height;
  }

  // Bold text uses the regular font's spacing too, so mixed weights of one size share a line
  // height.
  [[nodiscard]] qreal lineHeight(qreal size) const { return regular_.lineSpacing(size) + 2; }
  [[nodiscard]] qreal advance(const QString& value, qreal size, bool strong) const {
    return (strong ? bold_ : regular_).advanceWidth(value, size);
  }
  // Characters are cut from the end until the text fits together with its ellipsis, which is
  // measured along on each pass. If no character fits, the ellipsis stands alone; the empty text
  // ends the loop even when the box is narrower than that.
  [[nodiscard]] QString fitted(const ArabicPdfFont& font, const QString& value, qreal size, qreal width) const {
    if (font.advanceWidth(value, size) <= width) return value;
    QString cut = value;
    while (!cut.isEmpty() && font.advanceWidth(cut + u'…', size) > width) cut.chop(1);
    return cut.trimmed() + u'…';
  }

private:
  QPainter& painter_;
  const ArabicPdfFont& regular_;
  const ArabicPdfFont& bold_;
  QRectF content_;
  bool rtl_;
  qreal y_;
};

// The header: the business at the start side, the title and number at the end.
void drawReceiptHeader(ReceiptPainter& page, const PaymentReceiptData& data, const PaymentReceiptLabels& labels,
                       const QRectF& content) {
  const QString number = labels.numberPrefix + u' ' + data.shortId;
  // The end column is as wide as the wider of title and number, plus 2 points so rounding does not
  // shorten them. The business lines get the rest, less a gap of 12.
  const qreal titleWidth = std::max(page.advance(labels.title, 18, true), page.advance(number, 10, false)) + 2;
  const QRectF titleBox(content.left(), page.y(), titleWidth, page.lineHeight(18));
  const QRectF numberBox(content.left(), titleBox.bottom(), titleWidth, page.lineHeight(10));
  const qreal businessWidth = content.width() - titleWidth - 12;
  // The centre's name leads when there is one, and the teacher follows on a second line. Without a
  // centre the teacher's name takes the first line and the second is skipped, so it is not printed
  // twice.
  const QString business = data.centerName.isEmpty() ? data.teacherName : data.centerName;

  // The two columns start at the same height, so the business lines run on a y of their own and
  // leave the page's position alone until both columns are drawn.
  qreal y = page.y();
  const auto businessLine = [&](const QString& value, qreal size, bool strong, const QColor& colour) {
    const qreal height = page.lineHeight(size);
    page.text(QRectF(content.right() - businessWidth, y, businessWidth, height), value, size, strong, colour,
              Qt::AlignLeading);
    y += height;
  };
  businessLine(business, 16, true, kReceiptBrandBlue);
  if (!data.centerName.isEmpty()) businessLine(data.teacherName, 11, false, Qt::black);
  if (!data.teacherPhone.isEmpty()) businessLine(data.teacherPhone, 10, false, kReceiptMutedGrey);

  page.text(titleBox, labels.title, 18, true, Qt::black, Qt::AlignTrailing);
  page.text(numberBox, number, 10, false, kReceiptMutedGrey, Qt::AlignTrailing);
  // Moves below the taller column. space() takes a distance, hence the subtraction of the current
  // y.
  page.space(std::max(y, numberBox.bottom()) - page.y());
}

void drawReceipt(QPainter& painter, const ArabicPdfFont& regular, const ArabicPdfFont& bold, const QSizeF& pageSize,
                 const PaymentReceiptData& data, const PaymentReceiptLabels& labels) {
  const QRectF content(kReceiptMargin, kReceiptMargin, pageSize.width() - 2 * kReceiptMargin,
                       pageSize.height() - 2 * kReceiptMargin);
  ReceiptPainter page(painter, regular, bold, content, labels.rightToLeft);

  drawReceiptHeader(page, data, labels, content);
  page.space(12);
  page.rule();
  page.space(8);

  page.labelValue(labels.student, data.studentName);
  page.labelValue(labels.date, labels.formatDate(data.paidAt));
  if (!data.method.isEmpty()) page.labelValue(labels.method, labels.methodLabel(data.method));

  page.space(12);
  page.band(labels.descriptionColumn, labels.amountColumn, 24);

  // The rows share what the page has left above the total, the notes and
  // the footer: a long list gets lower rows, and what still does not fit is
  // summed on one last row, so the page never runs over.
  const qreal footerHeight = page.lineHeight(10);
  // Reserves exactly what is drawn after the rows: the gap of 8 and the total box of 40, the notes
  // with their gap of 10 when there are any, the footer and 8 points above it. A change to one of
  // those heights below has to be made here as well.
  const qreal below = 8 + 40 + (data.notes.isEmpty() ? 0 : 10 + page.lineHeight(11) + 4) + footerHeight + 8;
  const qreal room = content.bottom() - below - page.y();
  const std::size_t creditRows = data.credit > 0 ? 1 : 0;
  const std::size_t rowCount = data.allocations.size() + creditRows;
  constexpr qreal kRowHeight = 24;
  constexpr qreal kSmallestRowHeight = 13;
  // Rows get an equal share of the room, between 13 and 24 points. With 300 points of room, 10
  // rows would get 30 and are held at 24, 20 rows get 15, and 30 rows would get 10 and are held at
  // 13. The clamp also needs a row count above zero, which is why the empty case is taken first.
  const qreal rowHeight =
      rowCount == 0 ? kRowHeight : std::clamp(room / static_cast<qreal>(rowCount), kSmallestRowHeight, kRowHeight);
  // The text shrinks with low rows: at a height of 15 it is 8.25 points, and from about 19.1
  // upwards it stays at 10.5.
  const qreal rowText = std::min<qreal>(10.5, rowHeight * 0.55);
  const auto fitting = static_cast<std::size_t>(std::max<qreal>(1, std::floor(room / rowHeight)));
  // When the rows do not all fit, one place is kept for the summing row and one for the credit if
  // there is any. For 30 dues without credit in 300 points, 23 rows of 13 fit: 22 dues are shown
  // and the last row sums the other 8.
  const std::size_t shownDues = rowCount <= fitting ? data.allocations.size()
                                                    : std::min(data.allocations.size(), fitting - creditRows - 1);
  for (std::size_t i = 0; i < shownDues; ++i) {
    const auto& [due, amount] = data.allocations[i];
    page.row(labels.dueLabel(due), labels.formatMoney(amount, data.currency), rowHeight, false, rowText);
    page.rule(0.5);
  }
  if (shownDues < data.allocations.size()) {
    // The hidden dues keep their money on the page: the row shows how many there are, such as "…
    // (+8)", with their net amounts added up.
    qint64 rest = 0;
    for (std::size_t i = shownDues; i < data.allocations.size(); ++i) rest += data.allocations[i].second;
    page.row(QStringLiteral("… (+%1)").arg(data.allocations.size() - shownDues), labels.formatMoney(rest, data.currency),
             rowHeight, false, rowText);
    page.rule(0.5);
  }
  if (data.credit > 0) {
    page.row(labels.credit, labels.formatMoney(data.credit, data.currency), rowHeight, false, rowText);
    page.rule(0.5);
  }

  page.space(8);
  page.totalBox(labels.total, labels.formatMoney(data.amount, data.currency));
  if (!data.notes.isEmpty()) {
    page.space(10);
    page.labelValue(labels.notes, data.notes);
  }

  // The footer is placed from the bottom edge and not from the running y, so it stays put however
  // short the list is.
  page.text(QRectF(content.left(), content.bottom() - footerHeight, content.width(), footerHeight), labels.footer, 10,
            false, kReceiptMutedGrey, Qt::AlignHCenter);
}

}  // namespace

// The due label must be set before drawing, because drawReceipt calls it for the dues it shows and
// an empty std::function throws. The caller may replace single texts or formatters afterwards, as
// the gateway does.
PaymentReceiptLabels PaymentReceiptLabels::forLanguage(const QString& languageCode,
                                                       std::function<QString(const BillingObligation&)> dueLabel) {
  const bool arabic = languageCode != u"en";
  const auto pick = [arabic](const char16_t* ar, const char16_t* en) { return QString::fromUtf16(arabic ? ar : en); };
  PaymentReceiptLabels labels;
  labels.title = pick(u"إيصال دفع", u"Payment receipt");
  labels.numberPrefix = pick(u"رقم", u"No.");
  labels.date = pick(u"التاريخ", u"Date");
  labels.student = pick(u"الطالب", u"Student");
  labels.method = pick(u"طريقة الدفع", u"Method");
  labels.descriptionColumn = pick(u"البيان", u"Description");
  labels.amountColumn = pick(u"المبلغ", u"Amount");
  labels.total = pick(u"الإجمالي المدفوع", u"Total paid");
  labels.credit = pick(u"رصيد للطالب (لسه متخصمش)", u"Student credit (not applied yet)");
  labels.notes = pick(u"ملاحظات", u"Notes");
  labels.footer = pick(u"شكرًا لثقتكم", u"Thank you");
  labels.rightToLeft = arabic;
  labels.dueLabel = std::move(dueLabel);
  const QString code = arabic ? QStringLiteral("ar") : QStringLiteral("en");
  // The formatters capture the language by value, so the labels can be copied and used after this
  // call has returned.
  labels.formatMoney = [code](qint64 amount, const QString& currency) {
    return CurrencyFormatter::formatWhole(amount, currency, code);
  };
  labels.formatDate = [code](const QDateTime& date) { return AppDateFormatter::fullDate(code, date); };
  labels.methodLabel = [arabic](const QString& method) { return receiptMethodLabel(method, arabic); };
  return labels;
}

PaymentReceiptService::PaymentReceiptService(Dependencies dependencies) : deps_(std::move(dependencies)) {}

// Takes the first eight letters and digits, skipping the rest: "pay-12ab-cd34" gives "PAY12ABC". A
// shorter id gives a shorter text, and one without such characters an empty text. Applying it to
// its own result changes nothing.
QString PaymentReceiptService::shortIdOf(const QString& paymentId) {
  // Only ASCII letters and digits: the id becomes part of a file name.
  QString kept;
  for (const QChar c : paymentId) {
    if (kept.size() == 8) break;
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) kept += c;
  }
  return kept.toUpper();
}

Result<std::optional<PaymentReceiptData>> PaymentReceiptService::load(const QString& paymentId) {
  using Answer = std::optional<PaymentReceiptData>;
  // An empty answer from the body is a success without a receipt, which callers must tell apart
  // from a failure.
  return guardRepository<Answer>(FailureKind::Database, QString(), [&]() -> Answer {
    DatabaseConnection& db = *deps_.database;
    const auto payment = db.dao<PaymentDao>().getPaymentById(paymentId);
    // A deleted payment is no longer money received: no receipt for it.
    if (!payment || payment->isDeleted) return std::nullopt;
    const auto student = db.dao<StudentDao>().getStudentById(payment->studentId);
    const auto teacher = db.dao<TeacherDao>().getTeacher();

    BillingDao& billing = db.dao<BillingDao>();
    const auto allocations = billing.getActiveAllocationsForPayment(payment->id);
    QStringList dueIds;
    QStringList allocationIds;
    for (const auto& a : allocations) {
      dueIds << a.obligationId;
      allocationIds << a.id;
    }
    // Several allocations can point to one due, so the due ids are made unique for the query. The
    // allocation ids stay complete, because reversals are looked up by allocation.
    dueIds.removeDuplicates();
    QHash<QString, BillingObligation> dues;
    for (const auto& row : billing.getObligationsByIds(dueIds)) dues.insert(row.id, BillingObligationRowMapper::toDomain(row));
    const LedgerAmounts reversed = billing.allocationReversedAmounts(allocationIds);

    PaymentReceiptData data;
    data.shortId = shortIdOf(payment->id);
    // A missing student or teacher leaves the texts empty instead of failing, so the receipt can
    // still be made.
    data.studentName = student ? student->name : QString();
    data.teacherName = teacher ? teacher->name : QString();
    data.centerName = teacher ? teacher->centerName.value_or(QString()) : QString();
    data.teacherPhone = teacher ? teacher->phone.value_or(QString()) : QString();
    data.paidAt = payment->paidAt;
    data.amount = payment->amount;
    data.currency = payment->currency;
    data.method = payment->method.value_or(QString());
    data.notes = payment->notes.value_or(QString());
    for (const auto& a : allocations) {
      const auto due = dues.constFind(a.obligationId);
      // An allocation of 500 with 200 reversed shows 300; with all 500 reversed it is left out, as
      // is one whose due was not found. Allocations without a reversal count in full. Walking the
      // allocations, not the hash, keeps their order.
      const qint64 net = a.amount - reversed.value(a.id, 0);
      // What a refund or correction took back is no longer paid to the due.
      if (due == dues.constEnd() || net <= 0) continue;
      data.allocations.emplace_back(*due, net);
    }
    // A payment from before the ledger holds no credit.
    data.credit = payment->financeLedgerVersion ? billing.availableCreditForPayment(payment->id) : 0;
    return data;
  });
}

std::expected<QString, QString> PaymentReceiptService::buildPdf(const PaymentReceiptData& data,
                                                                const PaymentReceiptLabels& labels) const {
  const auto regular = ArabicPdfFont::bundled(ArabicPdfFont::Weight::regular);
  if (!regular) return std::unexpected(regular.error());
  const auto bold = ArabicPdfFont::bundled(ArabicPdfFont::Weight::bold);
  if (!bold) return std::unexpected(bold.error());

  // The short id is filtered again because the data is a plain struct that a caller may fill
  // without load(), and the text goes into a file name. For data from load() this changes nothing.
  const auto target = newDocumentFilePath(QStringLiteral("receipt_%1_").arg(shortIdOf(data.shortId)),
                                          deps_.now().toMSecsSinceEpoch(), QStringLiteral(".pdf"));
  if (!target) return std::unexpected(target.error());
  const QString& path = *target;

  QByteArray bytes;
  // The document is collected in memory, since PdfTextLayer::finished works on the whole of its
  // bytes before anything reaches the disk.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageSize(QPageSize(QPageSize::A5));
  // At 72 dpi one unit is one point, the unit of the sizes in this drawing code. With the margins
  // at zero, the writer's width and height cover the full page and drawReceipt applies its own
  // margin.
  writer.setResolution(72);
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setTitle(labels.title);
  writer.setCreator(QStringLiteral("Quorvi"));
  // Declared after the writer, so on an early return the painter is destroyed before the device it
  // paints on.
  QPainter painter;
  if (!painter.begin(&writer)) return std::unexpected(QStringLiteral("The receipt file could not be opened: %1").arg(path));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setLayoutDirection(labels.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  drawReceipt(painter, *regular, *bold, QSizeF(writer.width(), writer.height()), data, labels);
  // The writer completes the document when painting ends, so the bytes must not be read before
  // this.
  if (!painter.end()) return std::unexpected(QStringLiteral("The receipt could not be written: %1").arg(path));
  buffer.close();
  const QByteArray pdf = PdfTextLayer::finished(bytes);
  // QSaveFile puts the bytes at the path on commit(). A short write or failed commit returns the
  // error and leaves no half-written receipt there.
  QSaveFile file(path);
  if (pdf.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
    return std::unexpected(QStringLiteral("The receipt could not be written: %1").arg(path));
  return path;
}

}  // namespace quorvi
