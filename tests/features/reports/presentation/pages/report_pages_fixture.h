/*
 * Puts a report page into a window that never reaches the screen, feeds it March rows from the
 * account database and turns its exports into names, text and pictures a test can compare. A test
 * inserts its rows, has the finance holder load them, then builds a page from deps() and hands it
 * to place(). The pages only borrow the finance holder, and their callbacks write into members of
 * the test object, so pages must go before both. Teardown therefore deletes the window, and the
 * pages in it, first.
 */
#pragma once

// The month report pages over a real finance state holder on an account
// database, writing their PDFs into a temporary documents folder.
#include "core/platform/app_directories.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "features/reports/presentation/pages/finance_report_page.h"
#include "features/reports/presentation/widgets/common/report_metric_card.h"
#include "features/reports/presentation/widgets/common/report_page_header.h"

#include "../../../finance/payments_screen/finance_screen_fixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace quorvi::testing {

class ReportPagesFixture : public FinanceScreenFixture {
protected:
  // The documents path is redirected before any page exists, so no export can land in the real
  // documents folder.
  void SetUp() override {
    FinanceScreenFixture::SetUp();
    AppDirectories::setDocumentsPathOverride(documents.path());
    window = new QWidget();
    // With this attribute show() still lays the window out and makes its children count as
    // visible, but nothing appears on the screen.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(520, 1000);
    layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    window->show();
    // English and light is the starting look that the tests' English texts rely on. Helpers that
    // switch the look put it back at the end.
    uikit::useTheme(true, false);
  }
  // Events are handled once more after the window is gone, while the temporary folder and the
  // finance holder are still in place for anything left in the queue.
  void TearDown() override {
    delete window;
    window = nullptr;
    processEvents();
    AppDirectories::setDocumentsPathOverride({});
    FinanceScreenFixture::TearDown();
  }

  /// The page's collaborators over the fixture's finance holder.
  FinanceReportPage::Dependencies deps(bool failingWriter = false) {
    // The finance pointer below uses the aliasing constructor over an empty owner, so its use
    // count is zero and dropping the last copy deletes nothing.
    FinanceReportPage::Dependencies d;
    // Borrowed: the fixture closes it.
    d.finance = std::shared_ptr<FinanceCubit>(std::shared_ptr<void>(), financeCubit.get());
    // The opener only records what it was asked to open and reports success. The second argument
    // makes a writer fail on purpose, by pointing it to a path in the temporary folder that
    // nothing here creates.
    d.pdf = std::make_shared<ReportPdfService>(
        [this](const QString& path) {
          // Only the file name is kept, because the temporary folder has a different path on each
          // run.
          opened << QFileInfo(path).fileName();
          return true;
        },
        failingWriter ? documents.filePath(QStringLiteral("no-fonts")) : QString());
    d.back = [this] { ++backs; };
    d.push = [this](const QString& location) { pushed << location; };
    // A fixed clock keeps the pages' idea of now the same on every run.
    d.clock = [] { return kFinanceScreenNow; };
    return d;
  }

  template <class Page>
  Page* place(Page* page) {
    // Adding the page to the layout makes it a child of the window, which then deletes it. A test
    // may also delete the page earlier, as Qt takes it out of its parent.
    layout->addWidget(page);
    window->layout()->activate();
    processEvents();
    return page;
  }

  /// Presses the export action and waits for the export to end.
  void exportAndWait(FinanceReportPage& page) {
    // A failed ASSERT leaves only this helper, and the calling test goes on with its next line.
    QAbstractButton* button = page.header()->exportButton();
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_TRUE(uikit::waitUntil([&] { return !page.isExporting(); }, 30000));
    // The last events of an export are handled here, so that a notice or a re-enabled button is in
    // place when the test looks.
    processEvents();
  }

  QStringList files() const { return QDir(documents.path()).entryList(QDir::Files, QDir::Name); }

  /// The text of a written PDF, shaped Arabic letters back to plain ones.
  QString pdfText(const QString& name) const {
    QProcess p;
    // The final "-" sends the text to standard output, so no extra file appears in the folder that
    // files() lists. If the tool can't be started, the text comes back empty.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), documents.filePath(name),
                                          QStringLiteral("-")});
    p.waitForFinished(60000);
    // A PDF can hold Arabic letters in their joined shapes, and this normal form folds them back.
    // Arabic text to search for should go through the same form.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
  }

  /// Draws the PDF's first page to the screenshot folder.
  void renderPdf(const QString& name, const QString& shot) const {
    QProcess p;
    const QString out = screenshotPath(shot);
    QDir().mkpath(QFileInfo(out).absolutePath());
    // The options limit the output to page 1 at 60 dots per inch. The tool adds the page number
    // and the extension to the given name itself.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), documents.filePath(name), out});
    p.waitForFinished(60000);
  }

  AppSnackBarNotice* notice() { return AppSnackBarHost::of(window).current(); }

  /// The figure of the metric card `name`, then its lines of other
  /// currencies, joined by " | ".
  static QString cardText(QWidget* page, const char* name) {
    // A missing card gives a readable marker, so the comparison fails with a clear text and not
    // with a null pointer.
    auto* c = page->findChild<ReportMetricCard*>(QString::fromLatin1(name));
    if (!c) return QStringLiteral("<none>");
    QStringList out{c->valueText()->text()};
    for (auto* extra : c->findChildren<StyledText*>(QStringLiteral("currency-line"))) out << extra->text();
    return out.join(QStringLiteral(" | "));
  }

  /// Exports in English and then in Arabic, drawing each first page.
  void exportInBothLanguages(FinanceReportPage& page, const QString& file, const QString& shot) {
    // Both exports write the same file, so the English one has to be drawn before the Arabic one
    // replaces it.
    uikit::useTheme(true, false);
    processEvents();
    exportAndWait(page);
    renderPdf(file, shot + QStringLiteral("_pdf_en"));
    uikit::useTheme(false, false);
    processEvents();
    exportAndWait(page);
    renderPdf(file, shot + QStringLiteral("_pdf_ar"));
    uikit::useTheme(true, false);
    processEvents();
  }

  /// Renders `page` in Arabic and English, light and dark.
  void renderLooks(QWidget& page, const QString& shot) {
    // Four pictures are drawn, one for each pair of language and brightness, with the look added
    // to the file name. The window's direction is set by hand along with the theme.
    for (bool english : {false, true}) {
      for (bool dark : {false, true}) {
        uikit::useTheme(english, dark);
        window->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
        processEvents();
        renderToPng(page, screenshotPath(shot + u'_' + QString::fromLatin1(lookName(english, dark)) + QStringLiteral(".png")));
      }
    }
    uikit::useTheme(true, false);
    window->setLayoutDirection(Qt::LeftToRight);
    processEvents();
  }

  /// A March expense.
  void marchExpense(const QString& id, const QString& category, const QString& description, qint64 amount,
                    const QDateTime& paidAt, const QString& currency = QStringLiteral("EGP"),
                    std::optional<qint64> inBase = std::nullopt) {
    // Month 3 and year 2026 are stored apart from the payment time, so paidAt should lie in March
    // 2026 to agree with them.
    auto row = ExpensesCompanion::insert(QStringLiteral("1"), category, description, amount, paidAt, 3, 2026);
    row.id = id;
    row.currency = currency;
    // Without a base amount the expense counts by its own amount, which is right for pounds only.
    // A dollar expense has to pass the converted figure.
    row.amountInBaseCurrency = inBase.value_or(amount);
    c().insert(ExpensesTable::instance(), row);
  }

  static Student member(const QString& id, const QString& name, QStringList groups) {
    Student s = student(id, name);
    s.groupIds = std::move(groups);
    return s;
  }

  // The folder and everything exported into it are removed when the test object is destroyed,
  // which is after TearDown.
  QTemporaryDir documents;
  QWidget* window = nullptr;
  QVBoxLayout* layout = nullptr;
  QStringList opened;
  QStringList pushed;
  int backs = 0;
};

}  // namespace quorvi::testing
