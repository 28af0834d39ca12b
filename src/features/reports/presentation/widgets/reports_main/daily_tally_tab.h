#pragma once

#include "core/bloc/cubit.h"
#include "features/reports/domain/daily_tally_reads.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QScrollArea;
class QVBoxLayout;

namespace quorvi {

class FinanceRevisionService;
class ReportListRowsView;

/// The daily tally tab of the reports screen: one calendar day's lessons
/// and attendance, and the money received that day. It loads both tallies
/// itself, again when the day changes, on F5 or its refresh button, and
/// silently on every finance change while it exists; each loaded tally (or
/// null after a failed load) goes back to the screen through its callback.
class DailyTallyTab final : public QWidget {
  Q_OBJECT
public:
  using PaymentsCallback = std::function<void(const DailyPaymentsTally*)>;
  using AttendanceCallback = std::function<void(const DailyAttendanceTally*)>;

  struct Dependencies {
    DailyTallyReads reads;
    /// May be null: no finance changes followed.
    FinanceRevisionService* revisions = nullptr;

    /// The account scope's reads and change feed.
    [[nodiscard]] static Dependencies defaults();
  };

  /// Amounts are labelled with `currency`, the base currency.
  DailyTallyTab(QDate day, QString currency, PaymentsCallback onPayments, AttendanceCallback onAttendance,
                Dependencies deps = Dependencies::defaults(), QWidget* parent = nullptr);
  ~DailyTallyTab() override;

  /// Another calendar day reloads; the same day only redraws.
  void setDay(QDate day);
  void setCurrency(QString currency);
  /// A visible reload of both tallies (the pull to refresh).
  void refresh();

  [[nodiscard]] QDate day() const { return day_; }
  [[nodiscard]] bool isLoading() const { return loading_; }
  [[nodiscard]] bool paymentsFailed() const { return paymentsFailed_; }
  [[nodiscard]] bool attendanceFailed() const { return attendanceFailed_; }
  /// The shown payments tally counts nothing as reversed because the
  /// reversed amounts could not be read.
  [[nodiscard]] bool reversalsUnknown() const { return reversalsUnknown_; }
  [[nodiscard]] int loadGeneration() const { return generation_; }
  [[nodiscard]] const std::optional<DailyPaymentsTally>& paymentsTally() const { return payments_; }
  [[nodiscard]] const std::optional<DailyAttendanceTally>& attendanceTally() const { return attendance_; }
  /// Null while only the loading indicator shows.
  [[nodiscard]] QAbstractButton* refreshButton() const { return refresh_; }
  /// The painted list of absent students; null while none is shown.
  [[nodiscard]] ReportListRowsView* absenteesList() const { return absentees_; }
  /// The painted list of the day's payments; null while none is shown.
  [[nodiscard]] ReportListRowsView* entriesList() const { return entries_; }

Q_SIGNALS:
  /// A load has ended and it was the latest.
  void loadFinished();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void load(bool silent);
  void loadPayments(const QDateTime& day, int generation, std::function<void()> ended);
  void loadAttendance(const QDateTime& day, int generation, std::function<void()> ended);
  void rebuild();
  void addAttendanceSection(QVBoxLayout* column);
  void addPaymentsSection(QVBoxLayout* column);

  QDate day_;
  QString currency_;
  PaymentsCallback onPayments_;
  AttendanceCallback onAttendance_;
  Dependencies deps_;

  std::optional<DailyPaymentsTally> payments_;
  std::optional<DailyAttendanceTally> attendance_;
  bool loading_ = true;
  bool paymentsFailed_ = false;
  bool attendanceFailed_ = false;
  bool reversalsUnknown_ = false;
  Subscription financeChanges_;
  int generation_ = 0;
  // Results that arrive after the tab has gone are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  QVBoxLayout* root_ = nullptr;
  QPointer<QWidget> shown_;
  QScrollArea* scroll_ = nullptr;
  QAbstractButton* refresh_ = nullptr;
  ReportListRowsView* absentees_ = nullptr;
  ReportListRowsView* entries_ = nullptr;
};

}  // namespace quorvi
