// Step 7: the files that leave the app. The students list as PDF and as a
// spreadsheet from the students page, a payment's receipt from a student's
// page, and the month's payments as a spreadsheet and as PDF from the
// finance page.
// Each file is saved where the teacher picks in the save dialog (or handed
// to the desktop's opener), then read back by a tool of its own: pdftotext
// for the PDFs, each page also drawn to PNG with pdftoppm to look at, and
// unzip for the spreadsheet's XML.
#include "road.h"
#include "road_dialogs.h"
#include "road_pdf.h"
#include "road_plan.h"
#include "road_steps.h"

#include "features/finance/presentation/pages/finance_page.h"
#include "features/finance/presentation/pages/payments_management_screen.h"
#include "features/finance/presentation/widgets/finance_bar/finance_app_bar_actions.h"
#include "features/students/presentation/pages/students_list_screen.h"
#include "features/finance/presentation/widgets/payment_sheets/obligation_checkbox_tile.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_receipt_prompt.h"
#include "features/finance/presentation/widgets/payment_sheets/record_payment_sheet.h"
#include "features/finance/presentation/widgets/student_finance_section/student_finance_section.h"
#include "features/student_detail/presentation/widgets/student_detail_primary_tab_bar.h"
#include "features/students/presentation/widgets/list/students_list_view.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace quorvi::e2e {

namespace {

QByteArray exportsZipEntry(const QString& zip, const QString& entry) {
  const RoadToolRun run = roadRunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entry});
  return run.finished && run.exitCode == 0 ? run.out : QByteArray();
}

/// The first sheet of a workbook as rows of cell texts (numbers as they
/// are stored), read from the package's XML: the shared strings, then the
/// sheet's cells, inline strings included. `numeric`, when given, gets the
/// references of the cells stored as numbers ("A2").
QList<QStringList> exportsSheetRows(const QString& xlsx, QStringList* numeric = nullptr) {
  const RoadToolRun list = roadRunTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), xlsx});
  EXPECT_TRUE(list.finished && list.exitCode == 0) << "unzip " << xlsx.toStdString() << ": " << list.err.toStdString();
  const QStringList entries = QString::fromUtf8(list.out).split(u'\n', Qt::SkipEmptyParts);
  EXPECT_TRUE(entries.contains(QStringLiteral("xl/workbook.xml"))) << entries.join(u' ').toStdString();
  QStringList shared;
  {
    QXmlStreamReader xml(exportsZipEntry(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    bool inItem = false;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == u"si") {
        inItem = true;
        current.clear();
      } else if (xml.isStartElement() && xml.name() == u"t" && inItem) {
        current += xml.readElementText();
      } else if (xml.isEndElement() && xml.name() == u"si") {
        shared.append(current);
        inItem = false;
      }
    }
  }
  QList<QStringList> rows;
  QXmlStreamReader xml(exportsZipEntry(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
  QString ref;
  QString type;
  QString value;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == u"c") {
      ref = xml.attributes().value(QStringLiteral("r")).toString();
      type = xml.attributes().value(QStringLiteral("t")).toString();
      value.clear();
    } else if (xml.isStartElement() && (xml.name() == u"v" || xml.name() == u"t")) {
      value += xml.readElementText();
    } else if (xml.isEndElement() && xml.name() == u"c") {
      const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^([A-Z]+)(\\d+)$")).match(ref);
      if (!m.hasMatch()) continue;
      int column = 0;
      for (const QChar c : m.captured(1)) column = column * 26 + (c.unicode() - 'A' + 1);
      const int row = m.captured(2).toInt();
      while (rows.size() < row) rows.append(QStringList());
      QStringList& cells = rows[row - 1];
      while (cells.size() < column) cells.append(QString());
      cells[column - 1] = type == u"s" ? shared.value(value.toInt()) : value;
      if (numeric && (type.isEmpty() || type == u"n")) numeric->append(ref);
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return rows;
}

QString exportsRowsText(const QList<QStringList>& rows) {
  QStringList out;
  for (const QStringList& r : rows) out.append(r.join(QStringLiteral(" | ")));
  return out.join(u'\n');
}

/// Clicks `button`, answers the save dialog with `target` and the "open it
/// now?" question with Yes; answers the path the desktop was asked to open.
QString exportsSaveThrough(Road& road, OpenedFiles& opened, QWidget* button, const QString& target) {
  QFile::remove(target);
  const qsizetype before = opened.paths().size();
  DialogAnswers answers(road);
  answers.saveAs(target).press(QMessageBox::Yes);
  answers.start();
  EXPECT_TRUE(road.click(button)) << describe(road);
  EXPECT_TRUE(answers.waitDone()) << "unanswered: " << answers.pending().toStdString() << "\n" << describe(road);
  EXPECT_TRUE(road.waitUntil([&] { return opened.paths().size() > before; })) << describe(road);
  return opened.last();
}

struct ExportsStudent {
  QString name;
  QString phone;
  QString code;
};

QList<ExportsStudent> exportsStudents(const Road& road) {
  QList<ExportsStudent> out;
  for (const QVariantList& r :
       road.rows(QStringLiteral("SELECT name, COALESCE(phone, ''), COALESCE(code, '') FROM students WHERE is_deleted = 0")))
    out.append({r[0].toString(), r[1].toString(), r[2].toString()});
  return out;
}

void exportStudents(Road& road, OpenedFiles& opened) {
  const bool ar = road.arabic();
  ASSERT_TRUE(road.openFromSidebar(road.text(QStringLiteral(u"الطلاب"), QStringLiteral("Students")))) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/students"))) << describe(road);
  auto* screen = road.waitShown<StudentsListScreen>();
  ASSERT_NE(screen, nullptr) << describe(road);
  const QList<ExportsStudent> students = exportsStudents(road);
  ASSERT_FALSE(students.isEmpty());
  ASSERT_TRUE(road.waitUntil([&] { return screen->listView()->studentsModel()->rowCount() == students.size(); }))
      << describe(road);
  road.shot(QStringLiteral("07a_students"));

  // The PDF: a table of the students with their codes, groups and phones.
  const QString pdfTarget = road.outputPath(road.text(QStringLiteral("ar_students.pdf"), QStringLiteral("en_students.pdf")));
  const QString pdf = exportsSaveThrough(road, opened, screen->pdfButton(), pdfTarget);
  // What the desktop opens is the copy saved where the teacher picked.
  EXPECT_EQ(QFileInfo(pdf).absoluteFilePath().toStdString(), QFileInfo(pdfTarget).absoluteFilePath().toStdString());
  ASSERT_TRUE(QFileInfo(pdf).isFile()) << pdf.toStdString();
  const QString text = roadPdfText(pdf);
  EXPECT_GE(roadRenderPdfPages(road, pdf, QStringLiteral("07b_students_pdf")), 1);
  for (const ExportsStudent& s : students) {
    EXPECT_TRUE(roadPdfHas(text, s.name)) << s.name.toStdString() << " not in:\n" << text.toStdString();
    if (!s.phone.isEmpty()) {
      EXPECT_TRUE(roadPdfHasNumber(text, s.phone)) << s.phone.toStdString() << " not in:\n" << text.toStdString();
    }
  }
  for (const QString& group : {plan::groupA(ar), plan::groupB(ar)})
    EXPECT_TRUE(roadPdfHas(text, group)) << group.toStdString() << " not in:\n" << text.toStdString();
  EXPECT_TRUE(roadPdfHas(text, road.text(QStringLiteral(u"رقم الهاتف"), QStringLiteral("Phone number")))) << text.toStdString();

  // The spreadsheet: a header, then one row per student in the list's order.
  const QString xlsx = exportsSaveThrough(
      road, opened, screen->excelButton(),
      road.outputPath(road.text(QStringLiteral("ar_students.xlsx"), QStringLiteral("en_students.xlsx"))));
  ASSERT_TRUE(QFileInfo(xlsx).isFile()) << xlsx.toStdString();
  QStringList numeric;
  const QList<QStringList> rows = exportsSheetRows(xlsx, &numeric);
  ASSERT_EQ(rows.size(), students.size() + 1) << exportsRowsText(rows).toStdString();
  EXPECT_EQ(rows[0], (ar ? QStringList{QStringLiteral(u"الرقم المسلسل"), QStringLiteral(u"اسم الطالب"),
                                       QStringLiteral(u"الكود (الباركود)"), QStringLiteral(u"هاتف الطالب")}
                         : QStringList{QStringLiteral("Serial No."), QStringLiteral("Student Name"),
                                       QStringLiteral("Code (Barcode)"), QStringLiteral("Student Phone")}));
  // The serial is a number cell; the rest are text, phones unformatted.
  for (int i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].value(0), QString::number(i)) << exportsRowsText(rows).toStdString();
    EXPECT_TRUE(numeric.contains(QStringLiteral("A%1").arg(i + 1))) << numeric.join(u' ').toStdString();
  }
  EXPECT_EQ(numeric.size(), students.size()) << numeric.join(u' ').toStdString();
  for (const ExportsStudent& s : students) {
    const QStringList expected{s.name, s.code, s.phone};
    // An empty text leaves no cell behind.
    const bool found = std::any_of(rows.begin() + 1, rows.end(), [&](QStringList r) {
      while (r.size() < 4) r.append(QString());
      return r.mid(1, 3) == expected;
    });
    EXPECT_TRUE(found) << s.name.toStdString() << " not in:\n" << exportsRowsText(rows).toStdString();
  }
  road.shot(QStringLiteral("07c_students_exported"));
}

struct ExportsPayment {
  QString student;
  qint64 amount = 0;
  QString currency;
  /// In the base currency, less what was refunded or corrected away.
  qint64 net = 0;
  bool cancelled = false;
};

/// The payments of the month the finance page opens on (the clock's).
QList<ExportsPayment> exportsMonthPayments(const Road& road) {
  const QDate first(road.now().date().year(), road.now().date().month(), 1);
  const qint64 from = first.startOfDay().toSecsSinceEpoch();
  const qint64 to = first.addMonths(1).startOfDay().toSecsSinceEpoch();
  QList<ExportsPayment> out;
  for (const QVariantList& r : road.rows(
           QStringLiteral("SELECT s.name, p.amount, p.currency, p.amount_in_base_currency, "
                          "(SELECT COALESCE(SUM(v.amount), 0) FROM payment_reversals v WHERE v.payment_id = p.id AND v.is_deleted = 0) "
                          "FROM payments p JOIN students s ON s.id = p.student_id "
                          "WHERE p.is_deleted = 0 AND p.paid_at >= ? AND p.paid_at < ?"),
           {from, to})) {
    ExportsPayment p{r[0].toString(), r[1].toLongLong(), r[2].toString()};
    const qint64 base = r[3].toLongLong();
    const qint64 reversed = std::clamp<qint64>(r[4].toLongLong(), 0, p.amount);
    // Rounded half away from zero, as the payments page does.
    p.net = reversed == 0 || p.amount == 0 ? base : base - (reversed * base * 2 + p.amount) / (2 * p.amount);
    p.cancelled = reversed >= p.amount;
    out.append(p);
  }
  return out;
}

void exportPayments(Road& road, OpenedFiles& opened) {
  ASSERT_TRUE(road.openFromSidebar(road.text(QStringLiteral(u"المالية"), QStringLiteral("Finance")))) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/finance"))) << describe(road);
  auto* page = road.waitShown<FinancePage>();
  ASSERT_NE(page, nullptr) << describe(road);
  const QList<ExportsPayment> payments = exportsMonthPayments(road);
  ASSERT_FALSE(payments.isEmpty());
  ASSERT_TRUE(road.waitUntil([&] { return page->workspace() != nullptr && !page->workspace()->visibleRows().empty(); }))
      << describe(road);
  road.settle();
  EXPECT_EQ(page->workspace()->visibleRows().size(), std::size_t(payments.size())) << describe(road);
  road.shot(QStringLiteral("07i_finance"));

  // The spreadsheet through the save dialog.
  const QString xlsx = exportsSaveThrough(road, opened, page->actions()->exportExcelButton(),
                                          road.outputPath(road.text(QStringLiteral("ar_payments.xlsx"), QStringLiteral("en_payments.xlsx"))));
  ASSERT_TRUE(QFileInfo(xlsx).isFile()) << xlsx.toStdString();
  const QList<QStringList> rows = exportsSheetRows(xlsx);
  ASSERT_EQ(rows.size(), payments.size() + 1) << exportsRowsText(rows).toStdString();
  EXPECT_EQ(rows[0].value(0), road.text(QStringLiteral(u"الطالب"), QStringLiteral("Student")));
  EXPECT_EQ(rows[0].value(3), road.text(QStringLiteral(u"المبلغ"), QStringLiteral("Amount")));
  QList<QStringList> left = rows.mid(1);
  for (const ExportsPayment& p : payments) {
    const auto it = std::find_if(left.begin(), left.end(), [&](const QStringList& r) {
      return r.value(0) == p.student && r.value(3) == QString::number(p.amount);
    });
    EXPECT_NE(it, left.end()) << p.student.toStdString() << " " << p.amount << " not in:\n" << exportsRowsText(rows).toStdString();
    if (it != left.end()) {
      EXPECT_EQ(it->value(4), p.currency);
      EXPECT_EQ(it->value(7), p.cancelled ? road.text(QStringLiteral(u"ملغاة"), QStringLiteral("Cancelled"))
                                          : road.text(QStringLiteral(u"مدفوعة"), QStringLiteral("Paid")));
      left.erase(it);
    }
  }

  // The PDF report goes to the desktop's opener from the documents folder.
  const qsizetype before = opened.paths().size();
  ASSERT_TRUE(road.click(page->actions()->exportPdfButton())) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return opened.paths().size() > before; })) << describe(road);
  const QString pdf = road.outputPath(road.text(QStringLiteral("ar_payments.pdf"), QStringLiteral("en_payments.pdf")));
  QFile::remove(pdf);
  ASSERT_TRUE(QFile::copy(opened.last(), pdf)) << opened.last().toStdString();
  const QString text = roadPdfText(pdf);
  EXPECT_GE(roadRenderPdfPages(road, pdf, QStringLiteral("07j_payments_pdf")), 1);
  EXPECT_TRUE(roadPdfHas(text, road.text(QStringLiteral(u"تقرير المدفوعات"), QStringLiteral("Payments Report")))) << text.toStdString();
  qint64 total = 0;
  for (const ExportsPayment& p : payments) {
    total += p.net;
    EXPECT_TRUE(roadPdfHas(text, p.student)) << p.student.toStdString() << " not in:\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QString::number(p.amount))) << p.amount << " not in:\n" << text.toStdString();
  }
  // The total in the base currency.
  EXPECT_TRUE(text.contains(QString::number(total) + QStringLiteral(" EGP"))) << total << " not in:\n" << text.toStdString();
  road.shot(QStringLiteral("07k_payments_exported"));
}


/// The amount of the payment recorded for the receipt.
constexpr qint64 kExportsReceiptAmount = 120;

void exportReceipt(Road& road, OpenedFiles& opened) {
  const bool ar = road.arabic();
  // From the students list to the first student's page, its finance tab.
  auto* screen = road.waitShown<StudentsListScreen>();
  ASSERT_NE(screen, nullptr) << describe(road);
  // The first of the road's group students with a due still open by at
  // least the receipt's amount (the finance step settled some of them).
  QString name;
  for (int i = 0; i < plan::kStudentCount && name.isEmpty(); ++i) {
    const qint64 open = road.count(
        QStringLiteral("SELECT COUNT(*) FROM billing_obligations o JOIN students s ON s.id = o.student_id "
                       "WHERE s.name = ? AND s.is_deleted = 0 AND o.is_deleted = 0 AND o.lifecycle = 'due' "
                       "AND o.adjusted_amount - (SELECT COALESCE(SUM(a.amount), 0) FROM payment_allocations a "
                       "JOIN payments p ON p.id = a.payment_id WHERE a.obligation_id = o.id AND a.is_deleted = 0 "
                       "AND p.is_deleted = 0) >= ?"),
        {plan::studentName(i, ar), kExportsReceiptAmount});
    if (open > 0) name = plan::studentName(i, ar);
  }
  ASSERT_FALSE(name.isEmpty()) << "no student of the road has a due open by " << kExportsReceiptAmount;
  StudentsListView* list = screen->listView();
  int row = -1;
  for (int r = 0; r < list->studentsModel()->rowCount(); ++r)
    if (const Student* s = list->studentsModel()->studentAt(r); s && s->name == name) row = r;
  ASSERT_GE(row, 0) << name.toStdString();
  const QString studentId = list->studentsModel()->studentAt(row)->id;
  list->scrollTo(list->studentsModel()->index(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cardRectOf(row).center());
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/students/") + studentId)) << describe(road);
  auto* tabs = road.waitShown<StudentDetailPrimaryTabBar>(QStringLiteral("student-detail-primary-tabs"));
  ASSERT_NE(tabs, nullptr) << describe(road);
  road.settle();
  const QList<QRectF> rects = tabs->tabRects();
  ASSERT_EQ(rects.size(), 5);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, rects[3].center().toPoint());
  road.settle();
  QWidget* record = road.waitShown<QWidget>(QStringLiteral("student-finance-record-payment"));
  ASSERT_NE(record, nullptr) << describe(road);
  road.shot(QStringLiteral("07d_student_finance"));

  // A payment through the sheet; the receipt prompt follows.
  QStringList paymentsBefore;
  for (const QVariantList& r : road.rows(QStringLiteral("SELECT id FROM payments"))) paymentsBefore.append(r[0].toString());
  ASSERT_TRUE(road.click(record)) << describe(road);
  auto* amount = road.waitShown<QLineEdit>(QStringLiteral("record-payment-amount"));
  ASSERT_NE(amount, nullptr) << describe(road);
  // With more than one open due none is ticked: the oldest is the one paid.
  QList<ObligationCheckboxTile*> dues = road.allShown<ObligationCheckboxTile>();
  ASSERT_FALSE(dues.isEmpty()) << describe(road);
  if (std::none_of(dues.begin(), dues.end(), [](const ObligationCheckboxTile* t) { return t->isTicked(); })) {
    ASSERT_TRUE(road.click(dues.first())) << describe(road);
  }
  road.type(amount, QString::number(kExportsReceiptAmount));
  road.shot(QStringLiteral("07e_record_payment"));
  ASSERT_TRUE(road.click(road.waitShown<QWidget>(QStringLiteral("record-payment-confirm")))) << describe(road);
  auto* prompt = road.waitShown<PaymentReceiptPrompt>(QStringLiteral("PaymentReceiptPrompt"));
  ASSERT_NE(prompt, nullptr) << describe(road);
  road.settle();
  road.shot(QStringLiteral("07f_receipt_prompt"));
  const QList<QVariantList> added = road.rows(QStringLiteral("SELECT id, amount FROM payments"));
  QString paymentId;
  for (const QVariantList& r : added)
    if (!paymentsBefore.contains(r[0].toString())) paymentId = r[0].toString();
  ASSERT_FALSE(paymentId.isEmpty());
  EXPECT_EQ(road.count(QStringLiteral("SELECT amount FROM payments WHERE id = ? AND student_id = ? AND is_deleted = 0"),
                       {paymentId, studentId}),
            kExportsReceiptAmount);
  // What it paid goes to the student's dues, no more than the payment.
  EXPECT_LE(road.count(QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM payment_allocations WHERE payment_id = ?"),
                       {paymentId}),
            kExportsReceiptAmount);

  // The receipt: saved where the teacher picks, then opened.
  const QString target = road.outputPath(road.text(QStringLiteral("ar_receipt.pdf"), QStringLiteral("en_receipt.pdf")));
  const QString pdf = exportsSaveThrough(road, opened, road.waitShown<QWidget>(QStringLiteral("receipt-share")), target);
  EXPECT_EQ(QFileInfo(pdf).absoluteFilePath(), QFileInfo(target).absoluteFilePath());
  ASSERT_TRUE(QFileInfo(pdf).isFile()) << pdf.toStdString();
  const QString text = roadPdfText(pdf);
  EXPECT_EQ(roadRenderPdfPages(road, pdf, QStringLiteral("07g_receipt_pdf")), 1);
  EXPECT_TRUE(roadPdfHas(text, road.text(QStringLiteral(u"إيصال دفع"), QStringLiteral("Payment receipt")))) << text.toStdString();
  EXPECT_TRUE(roadPdfHas(text, name)) << name.toStdString() << " not in:\n" << text.toStdString();
  EXPECT_TRUE(roadPdfHas(text, plan::teacherName(ar))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::number(kExportsReceiptAmount))) << text.toStdString();
  const QString shortId = QString(paymentId).remove(u'-').left(8).toUpper();
  EXPECT_TRUE(text.contains(shortId)) << shortId.toStdString() << " not in:\n" << text.toStdString();
  road.shot(QStringLiteral("07h_receipt_shared"));
  // The receipt is out: the prompt closed by itself.
  ASSERT_TRUE(road.waitUntil([&] { return road.shown<PaymentReceiptPrompt>() == nullptr; })) << describe(road);
  // The student's page covers the shell; its back button leads out.
  ASSERT_TRUE(road.clickText(road.text(QStringLiteral(u"رجوع"), QStringLiteral("Back")))) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/students"))) << describe(road);
}

}  // namespace

void stepExports(Road& road) {
  // The lessons' horizon, the reminders and the push of the workspace
  // outbox to the backend are kept by the app's own timers, whatever a step
  // does.
  const QMap<QString, TableChange> kept = keptByTheAppsTimers();
  OpenedFiles opened;
  DatabaseSnapshot before = road.snapshot();
  exportStudents(road, opened);
  if (::testing::Test::HasFatalFailure()) return;
  // Exporting only reads: nothing of the account changed.
  QStringList changed = road.unexpectedChanges(before, kept);
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();

  // A payment and its receipt, from the students page; the payment is the
  // one write of the step, and the payments export below lists it.
  before = road.snapshot();
  exportReceipt(road, opened);
  if (::testing::Test::HasFatalFailure()) return;
  QMap<QString, TableChange> paid = kept;
  paid.insert(QStringLiteral("payments"), {1});
  paid.insert(QStringLiteral("payment_allocations"), {});
  paid.insert(QStringLiteral("student_credit_balances"), {});
  changed = road.unexpectedChanges(before, paid);
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();

  before = road.snapshot();
  exportPayments(road, opened);
  if (::testing::Test::HasFatalFailure()) return;
  changed = road.unexpectedChanges(before, kept);
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);
}

}  // namespace quorvi::e2e
