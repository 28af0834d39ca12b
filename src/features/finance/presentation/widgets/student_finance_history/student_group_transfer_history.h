#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace quorvi {

class StudentGroupTransferHistoryCubit;
struct StudentGroupTransferHistoryEntry;
class AppLocalizations;

/// The student's moves between groups with their money effect, under the
/// heading "Group transfer history". It reads the history once through its
/// own state holder, made when it is; without a transfer (or when the read
/// fails) it is hidden and takes no space.
class StudentGroupTransferHistory final : public QWidget {
  Q_OBJECT
public:
  /// Takes its state holder from the account scope.
  explicit StudentGroupTransferHistory(const QString& studentId, QWidget* parent = nullptr);
  StudentGroupTransferHistory(const QString& studentId, std::unique_ptr<StudentGroupTransferHistoryCubit> cubit,
                              QWidget* parent = nullptr);
  ~StudentGroupTransferHistory() override;

  [[nodiscard]] int tileCount() const { return tiles_; }

  [[nodiscard]] static QString tileTitle(const StudentGroupTransferHistoryEntry& entry, const AppLocalizations& l10n);
  [[nodiscard]] static QString tileSubtitle(const StudentGroupTransferHistoryEntry& entry,
                                            const AppLocalizations& l10n);

private:
  void onState();

  std::unique_ptr<StudentGroupTransferHistoryCubit> cubit_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
  int tiles_ = 0;
};

}  // namespace quorvi
