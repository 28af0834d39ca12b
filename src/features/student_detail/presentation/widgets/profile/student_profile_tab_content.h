#pragma once

#include "features/groups/domain/student_group.h"
#include "features/private_students/domain/month_lessons_ahead.h"
#include "features/sessions/domain/session.h"
#include "features/student_detail/presentation/widgets/profile/student_certificate_card.h"
#include "features/student_detail/presentation/widgets/profile/student_detail_barcode_card.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class LessonPeriodSummary;
class StudentBasicInfoCard;
class StudentDetailSectionHeader;

/// The Student tab of the student page: quick actions, this month, the basic
/// information with its billing lines, the certificate card and, for a
/// student with a code, the ID card section. `setData` may be called again
/// at any time; the sections are updated in place, so the ID card keeps its
/// side and the page keeps its scroll offset.
class StudentProfileTabContent final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    /// Builds the quick actions at the top for a student; none: no quick actions.
    std::function<QWidget*(const Student& student, QWidget* parent)> makeQuickActions;
    /// Opens the certificate composer (the page pushes "/certificates/new").
    StudentCertificateCard::OpenComposer openCertificateComposer;
    StudentDetailBarcodeCard::Dependencies barcode;
    /// The student's group lessons still "scheduled" in [from, to) with no
    /// attendance row of theirs yet, which the page's lesson list leaves
    /// out; this month's summary counts them as upcoming. None: the list alone.
    MonthLessonsAhead::Read scheduledGroupLessons;

    [[nodiscard]] static Dependencies fromServiceLocator();
  };

  explicit StudentProfileTabContent(Dependencies deps, QWidget* parent = nullptr);

  void setData(const Student& student, const QString& groupLabel, const QList<StudentGroup>& groups,
               const QList<Session>& sessions);

  /// The given sessions scheduled in the current calendar month.
  [[nodiscard]] const QList<Session>& monthSessions() const { return monthSessions_; }
  [[nodiscard]] StudentDetailSectionHeader* thisMonthHeader() const { return thisMonthHeader_; }
  /// The attendance ring and counts of this month's sessions, with the
  /// group lessons still to come that the given list leaves out.
  [[nodiscard]] LessonPeriodSummary* thisMonthSummary() const { return thisMonthSummary_; }
  [[nodiscard]] QWidget* quickActions() const { return quickActions_; }
  [[nodiscard]] StudentBasicInfoCard* basicInfoCard() const { return basicInfo_; }
  [[nodiscard]] StudentCertificateCard* certificateCard() const { return certificate_; }
  /// Null for a student without a code.
  [[nodiscard]] StudentDetailBarcodeCard* barcodeCard() const { return barcode_; }

  /// The session falls in the calendar month of `month`, in local time.
  [[nodiscard]] static bool inMonth(const Session& session, const QDateTime& month);

protected:
  void changeEvent(QEvent* event) override;

private:
  enum Section { quickActionsSection, thisMonthSection, basicInfoSection, certificateSection, barcodeSection };
  static constexpr int kSectionCount = 5;

  void rebuildStudentSections();
  void rebuildBasicInfo();
  void rebuildThisMonth();
  void syncBarcode();
  /// Puts `content` (or nothing) into a section's holder.
  void setSection(Section section, QWidget* content);
  void updateGaps();

  Dependencies deps_;
  std::optional<Student> student_;
  QString groupLabel_;
  QList<StudentGroup> groups_;
  QList<Session> sessions_;
  QList<Session> monthSessions_;
  QWidget* holders_[kSectionCount] = {};
  QWidget* gaps_[kSectionCount] = {};
  QWidget* quickActions_ = nullptr;
  StudentDetailSectionHeader* thisMonthHeader_ = nullptr;
  LessonPeriodSummary* thisMonthSummary_ = nullptr;
  StudentBasicInfoCard* basicInfo_ = nullptr;
  StudentCertificateCard* certificate_ = nullptr;
  StudentDetailBarcodeCard* barcode_ = nullptr;
};

}  // namespace quorvi
