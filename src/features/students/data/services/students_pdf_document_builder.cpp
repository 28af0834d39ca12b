#include "features/students/data/services/students_pdf_document_builder.h"

#include "core/utils/arabic_pdf_font.h"
#include "core/utils/pdf_text_layer.h"
#include "core/utils/text_side.h"
#include "features/students/data/services/students_pdf_table.h"
#include "features/students/domain/student.h"
#include "l10n/app_localizations.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace quorvi {

namespace {

const QColor kStudentsPdfBrand(0x0D, 0x47, 0xA1);
const QColor kStudentsPdfMuted(0x61, 0x61, 0x61);

struct StudentsPdfHeaderLine {
  QString label;
  QString value;
};

// The report header at the top of a page; answers its height.
qreal studentsPdfReportHeader(QPainter* p, const ArabicPdfFont& regular, const ArabicPdfFont& bold, qreal left,
                              qreal top, qreal width, bool arabic, const QList<StudentsPdfHeaderLine>& lines) {
  qreal y = top;
  auto line = [&](const ArabicPdfFont& font, const QString& text, qreal size, const QColor& colour,
                  Qt::Alignment align, Qt::LayoutDirection direction) {
    const qreal h = font.lineSpacing(size);
    if (p) {
      p->setPen(colour);
      font.drawText(*p, QRectF(left, y, width, h), text, size, align, direction);
    }
    y += h;
  };
  const Qt::LayoutDirection direction = arabic ? Qt::RightToLeft : Qt::LeftToRight;
  line(bold, QStringLiteral("Quorvi"), 23, kStudentsPdfBrand, Qt::AlignCenter, Qt::LeftToRight);
  y += 2;
  line(bold, arabic ? QStringLiteral("كشف الطلاب") : QStringLiteral("Students Report"), 18, Qt::black,
       Qt::AlignCenter, direction);
  y += 9;
  const Qt::Alignment side = startSide(arabic) | Qt::AlignVCenter;
  for (const StudentsPdfHeaderLine& meta : lines) {
    line(regular, meta.label + QStringLiteral(": ") + meta.value, 11, kStudentsPdfMuted, side, direction);
  }
  y += 12;
  return y - top;
}

}  // namespace

std::optional<QString> StudentsPdfDocumentBuilder::sharedGroupName(const std::vector<Student>& students,
                                                                  const QHash<QString, QString>& groupNames) {
  if (students.empty()) return std::nullopt;
  std::optional<QString> shared;
  for (const Student& s : students) {
    const QString name = groupNames.value(s.id).trimmed();
    if (name.isEmpty()) return std::nullopt;
    if (!shared) {
      shared = name;
    } else if (*shared != name) {
      return std::nullopt;
    }
  }
  return shared;
}

std::expected<QByteArray, QString> StudentsPdfDocumentBuilder::build(const std::vector<Student>& students,
                                                                     const AppLocalizations& l10n,
                                                                     const QHash<QString, QString>& groupNames) const {
  const auto regular = ArabicPdfFont::bundled(ArabicPdfFont::Weight::regular);
  if (!regular) return std::unexpected(regular.error());
  const auto bold = ArabicPdfFont::bundled(ArabicPdfFont::Weight::bold);
  if (!bold) return std::unexpected(bold.error());

  const bool arabic = l10n.localeName() == u"ar";
  const QDateTime now = clock();
  const std::optional<QString> shared = sharedGroupName(students, groupNames);
  QList<StudentsPdfHeaderLine> meta{
      {arabic ? QStringLiteral("تاريخ التقرير") : QStringLiteral("Report date"), now.date().toString(u"dd/MM/yyyy")},
      {arabic ? QStringLiteral("إجمالي الطلاب") : QStringLiteral("Total students"), QString::number(students.size())},
  };
  if (shared) meta.append({arabic ? QStringLiteral("المجموعة") : QStringLiteral("Group"), *shared});

  StudentsPdfTable table({&*regular, &*bold, &groupNames, arabic, &l10n, !shared.has_value(), &students});

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(72);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                   QPageLayout::Point));
  writer.setTitle(arabic ? QStringLiteral("كشف الطلاب") : QStringLiteral("Students Report"));
  writer.setCreator(QStringLiteral("Quorvi"));
  QPainter painter;
  if (!painter.begin(&writer)) return std::unexpected(QStringLiteral("The students report could not be started"));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);

  const qreal pageWidth = writer.width();
  const qreal pageHeight = writer.height();
  const qreal left = kMargin;
  const qreal width = pageWidth - 2 * kMargin;
  const qreal bottom = pageHeight - kMargin;

  // Each page: the report header, the table's header row, then rows while
  // they fit; a row taller than a whole page still gets a page of its own.
  auto startPage = [&]() {
    qreal y = kMargin;
    y += studentsPdfReportHeader(&painter, *regular, *bold, left, y, width, arabic, meta);
    table.drawHeader(painter, left, y, width);
    return y + table.headerHeight(width);
  };
  qreal y = startPage();
  const qreal firstRowTop = y;
  for (int i = 0; i < table.rowCount(); ++i) {
    const qreal h = table.rowHeight(i, width);
    if (y + h > bottom && y > firstRowTop + 0.01) {
      writer.newPage();
      y = startPage();
    }
    table.drawRow(painter, i, left, y, width);
    y += h;
  }
  if (!painter.end()) return std::unexpected(QStringLiteral("The students report could not be written"));
  buffer.close();
  return PdfTextLayer::finished(bytes);
}

}  // namespace quorvi
