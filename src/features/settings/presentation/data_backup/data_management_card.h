#pragma once

#include "core/widgets/cards/app_card.h"

#include <QFuture>

#include <functional>

namespace quorvi {

class BackupActionRow;

/// The two destructive data operations: the finance reset page, and
/// clearing all of the account's data on this device after two
/// confirmations, then pruning the certificate images nothing uses and
/// going to the dashboard.
class DataManagementCard final : public AppCard {
  Q_OBJECT
public:
  struct Dependencies {
    /// Empties the account's data tables in one transaction; throws on failure.
    std::function<void()> clearAllUserData;
    /// Removes the certificate images nothing refers to; empty while no
    /// certificate store exists (the step is then skipped and logged).
    std::function<void()> pruneUnusedAssets;
    /// Opens the finance reset page over the window of `context`.
    std::function<void(QWidget* context)> openFinanceReset;
    /// Replaces the page stack with `location`.
    std::function<void(const QString& location)> go;

    /// The open account's database and the finance reset screen.
    [[nodiscard]] static Dependencies defaults(std::function<void(const QString& location)> go);
  };

  explicit DataManagementCard(Dependencies deps, QWidget* parent = nullptr);

  void openFinanceReset();
  /// Asks twice, then clears all data; ignored while a clear runs.
  void requestClearAll();

  [[nodiscard]] bool isClearing() const { return clearing_; }
  [[nodiscard]] BackupActionRow* financeResetAction() const { return financeReset_; }
  [[nodiscard]] BackupActionRow* clearAllAction() const { return clearAll_; }

  /// The question before clearing; `final` is the second one, with "Delete".
  /// Answers true only from its confirm button.
  static QFuture<bool> askClearAll(QWidget* context, bool final);

protected:
  void changeEvent(QEvent* event) override;

private:
  void build();
  void runClear();
  void endClear();
  [[nodiscard]] bool stillShown() const;

  Dependencies deps_;
  bool clearing_ = false;
  BackupActionRow* financeReset_ = nullptr;
  BackupActionRow* clearAll_ = nullptr;
};

}  // namespace quorvi
