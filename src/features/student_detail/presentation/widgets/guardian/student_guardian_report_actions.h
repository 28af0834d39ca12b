#pragma once

#include "core/error/result.h"
#include "features/groups/domain/student_group.h"
#include "features/parent_reports/domain/parent_report_period.h"
#include "features/parent_reports/domain/parent_report_settings.h"
#include "features/students/domain/student.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace quorvi {

class StudentDetailActionTile;

/// The guardian tab's card of the two quick ways to send the parent a
/// report: "Send report" (asks the report type, then opens the preview to
/// send from) and "PDF" (asks the type, then shares the report file). Both
/// use the student's first listed group, none without groups.
class StudentGuardianReportActions final : public QWidget {
  Q_OBJECT
public:
  struct Services {
    std::function<Result<ParentReportSettings>()> loadSettings;
    std::function<QFuture<std::optional<ParentReportPeriodType>>(QWidget*, ParentReportPeriodType initial)>
        pickPeriod;
    std::function<QFuture<void>(QWidget*, const Student&, const std::optional<QString>& groupId,
                                ParentReportPeriodType)>
        openFastSend;
    std::function<QFuture<void>(QWidget*, ParentReportPeriodType, const Student&, const std::optional<QString>& groupId)>
        sharePdf;

    /// The account's report settings, the period picker and the fast sends.
    [[nodiscard]] static Services defaults();
  };

  StudentGuardianReportActions(Student student, QList<StudentGroup> groups, Services services,
                               QWidget* parent = nullptr);

  void setData(const Student& student, const QList<StudentGroup>& groups);

  [[nodiscard]] StudentDetailActionTile* sendReportTile() const { return send_; }
  [[nodiscard]] StudentDetailActionTile* pdfTile() const { return pdf_; }
  /// The group a report goes out in: the first listed group's id.
  [[nodiscard]] std::optional<QString> reportGroupId() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  void pickPeriodType(std::function<void(ParentReportPeriodType)> chosen);
  void openDailyReport();
  void sendPdf();

  Student student_;
  QList<StudentGroup> groups_;
  Services services_;
  QWidget* content_ = nullptr;
  StudentDetailActionTile* send_ = nullptr;
  StudentDetailActionTile* pdf_ = nullptr;
};

}  // namespace quorvi
