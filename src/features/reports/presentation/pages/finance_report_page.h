#pragma once

#include "core/bloc/cubit.h"
#include "core/services/report_pdf_service.h"
#include "features/finance/presentation/bloc/finance_state.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace quorvi {

class FinanceCubit;
class ReportPageHeader;

/// What the expenses, groups and students report pages share: the header
/// whose PDF action is offered while the month is loaded, a body that
/// follows the account's finance state holder (never owned: leaving the page
/// closes nothing), the month line with its navigator and refresh (F5), and
/// the export run (busy flag, built on a worker, nothing written once the
/// page is gone, a snack bar on any failure).
class FinanceReportPage : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    std::shared_ptr<FinanceCubit> finance;
    /// Null: every export fails with the export message.
    std::shared_ptr<const ReportPdfService> pdf;
    std::function<void()> back;
    /// Pushes a location (a student's report).
    std::function<void(const QString&)> push;
    /// Today, for the PDF's creation line.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  ~FinanceReportPage() override;

  [[nodiscard]] ReportPageHeader* header() const { return header_; }
  [[nodiscard]] bool isExporting() const { return exporting_; }
  /// Exports the shown month as the header's action does; the future ends
  /// when the file is written or the export failed (or did not start).
  QFuture<void> exportPdf();
  /// Reloads the shown month (F5 and the refresh button).
  void refresh();

  /// The month's texts of the PDFs: the month and year, and today.
  [[nodiscard]] static QString periodText(const FinanceLoaded& state, bool english);
  [[nodiscard]] static QString generatedText(const QDateTime& now, bool english);

Q_SIGNALS:
  /// A PDF was written (its path).
  void exported(const QString& path);

protected:
  struct Texts {
    QString titleEn;
    QString titleAr;
    QString subtitleEn;
    QString subtitleAr;
    /// The PDF's file name in the documents folder.
    QString fileName;
  };
  FinanceReportPage(Texts texts, Dependencies deps, QWidget* parent);

  /// The body of a loaded month, under the month line; null: the page shows
  /// the loading indicator in place of the whole body. A widget whose
  /// property `kFullPage` is true takes the whole body instead.
  [[nodiscard]] virtual QWidget* buildBody(const FinanceLoaded& state, QWidget* parent) = 0;
  /// The document of a loaded month, all texts in the page's language.
  [[nodiscard]] virtual ReportPdfRequest exportRequest(const FinanceLoaded& state) = 0;
  /// The view of a failed month read.
  [[nodiscard]] virtual QWidget* buildError(const QString& message, QWidget* parent);
  /// Builds the page again from the current states (call from subclasses
  /// when another state holder they read changed).
  void rebuild();

  [[nodiscard]] bool english() const;
  [[nodiscard]] QString language() const;
  [[nodiscard]] const Dependencies& deps() const { return deps_; }
  /// The month line: the refresh button at the start, the navigator at the end.
  [[nodiscard]] QWidget* monthLine(const FinanceLoaded& state, QWidget* parent);

  static constexpr const char* kFullPage = "reportFullPage";

  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void setExporting(bool exporting);

  Texts texts_;
  Dependencies deps_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Subscription financeChanges_;
  QVBoxLayout* column_ = nullptr;
  ReportPageHeader* header_ = nullptr;
  QWidget* body_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  bool exporting_ = false;
  bool rebuildQueued_ = false;
};

}  // namespace quorvi
