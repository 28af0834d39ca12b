#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace quorvi {

/// The general report's header: the student's avatar, name, subtitle and
/// status, and the Export PDF and Share report buttons, each busy (a ring,
/// taps ignored) while its own flag is set.
class StudentReportHeaderCard final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    QString studentName;
    QString subtitle;
    bool isActive = true;
    bool isExporting = false;
    bool isSharing = false;
    std::function<void()> onExport;
    std::function<void()> onShare;
  };

  explicit StudentReportHeaderCard(Config config, QWidget* parent = nullptr);

  [[nodiscard]] QAbstractButton* exportButton() const { return export_; }
  [[nodiscard]] QAbstractButton* shareButton() const { return share_; }
  [[nodiscard]] bool hasSubtitle() const { return hasSubtitle_; }

private:
  QAbstractButton* export_ = nullptr;
  QAbstractButton* share_ = nullptr;
  bool hasSubtitle_ = false;
};

}  // namespace quorvi
