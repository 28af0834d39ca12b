#pragma once

#include "features/attendance/domain/attendance_scan_resolution.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <vector>

namespace quorvi {

/// A scanned student's sessions as the resolution saw them: today's with
/// their live or recorded status, the next five and the last ten. Reads
/// nothing; "now" is taken when the page is built.
class StudentSessionHubScreen final : public QWidget {
  Q_OBJECT
public:
  StudentSessionHubScreen(AttendanceScanResolution resolution, std::function<void()> onBack,
                          std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); },
                          QWidget* parent = nullptr);

  /// One section as built: its sessions and their status texts.
  struct Section {
    QString title;
    std::vector<AttendanceScanSession> sessions;
    QStringList statuses;
  };
  [[nodiscard]] const std::vector<Section>& sections() const { return sections_; }

  /// The three sections for `resolution` at `now` (Today, Upcoming, Previous).
  [[nodiscard]] std::vector<Section> buildSections(const AttendanceScanResolution& resolution,
                                                   const QDateTime& now) const;

private:
  std::vector<Section> sections_;
};

}  // namespace quorvi
