#pragma once

#include "core/error/result.h"
#include "features/finance/domain/entities/additional_due_entities.h"

#include <QFuture>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QLineEdit;
class QVBoxLayout;

namespace quorvi {

class ScrollFootRoom;

class StudentsCubit;
struct QuickPaymentDraft;

/// The totals of the additional-dues header, one per currency in the order
/// the dues come (never one sum over several currencies).
struct AdditionalDuesTotals {
  QString currency;
  qint64 owed = 0;
  qint64 total = 0;
  qint64 collected = 0;
  friend bool operator==(const AdditionalDuesTotals&, const AdditionalDuesTotals&) = default;
};

/// The additional dues tab of the dues page: what the students still owe on
/// additional dues, the dues left to pay with a search by student or due
/// name, and a quick payment per due.
class AdditionalDuesWorkspace final : public QWidget {
  Q_OBJECT
public:
  using Loader = std::function<Result<std::vector<StudentAdditionalDueView>>()>;
  struct Actions {
    /// Opens the quick payment sheet with one draft; true when it recorded.
    std::function<QFuture<bool>(QWidget* context, std::vector<QuickPaymentDraft> drafts)> pay;
    /// The add-due sheet, the due's detail, the history and the saved dues;
    /// each true when something changed.
    std::function<QFuture<bool>(QWidget* context)> addDue;
    std::function<QFuture<bool>(QWidget* context, const StudentAdditionalDueView& item, const QString& name)> openDetail;
    std::function<void(QWidget* context)> openHistory;
    std::function<void(QWidget* context)> manageSaved;
  };

  /// `loader` empty: the account's additional dues; `students` names them.
  AdditionalDuesWorkspace(Loader loader, StudentsCubit* students, Actions actions, QWidget* parent = nullptr);

  /// The account's reads and sheets.
  [[nodiscard]] static Loader containerLoader();
  [[nodiscard]] static Actions defaultActions();

  void load();
  void setQuery(const QString& query);
  void payDue(const StudentAdditionalDueView& item);

  /// Per currency over every loaded item (before search and the open filter).
  [[nodiscard]] static std::vector<AdditionalDuesTotals> totals(const std::vector<StudentAdditionalDueView>& items);
  /// The shown items: matching the query by student or due name, with
  /// something left to pay, in order.
  [[nodiscard]] std::vector<StudentAdditionalDueView> shownItems() const;
  [[nodiscard]] QString studentName(const QString& studentId) const;

  /// "loading", "error", "list" or "empty".
  [[nodiscard]] QString mode() const { return mode_; }
  [[nodiscard]] QLineEdit* searchField() const { return search_; }
  /// The floating button of the screen over the tab: the dues end with room
  /// to scroll the last one clear of it while they reach down to it.
  void keepClearOf(QWidget* floating);

private:
  void rebuild();

  Loader loader_;
  StudentsCubit* students_ = nullptr;
  ScrollFootRoom* footRoom_ = nullptr;
  Actions actions_;
  std::vector<StudentAdditionalDueView> items_;
  QString query_;
  bool failed_ = false;
  bool loaded_ = false;
  QLineEdit* search_ = nullptr;
  QWidget* column_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  QWidget* header_ = nullptr;
  QWidget* list_ = nullptr;
  QString mode_ = QStringLiteral("loading");
};

}  // namespace quorvi
