#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace quorvi {

/// One check-in as the list shows it.
struct RecentScanRow {
  QString studentName;
  QDateTime scannedAt;
};

/// The latest check-ins under the scanner: "Ready to scan" while there are
/// none, else a heading and the three newest (the list given newest first).
class RecentScansList final : public QWidget {
  Q_OBJECT
public:
  explicit RecentScansList(QWidget* parent = nullptr);

  void setScans(const std::vector<RecentScanRow>& scans);
  /// The names shown, in order (empty while "Ready to scan" shows).
  [[nodiscard]] QStringList shownNames() const;
  [[nodiscard]] bool isShowingReady() const { return ready_; }

  static constexpr int kShown = 3;

private:
  QVBoxLayout* column_ = nullptr;
  QStringList names_;
  bool ready_ = true;
};

}  // namespace quorvi
