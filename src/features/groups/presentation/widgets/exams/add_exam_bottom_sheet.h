#pragma once

#include "core/database/tables/exam_tables.h"
#include "core/database/tables/scheduling_tables.h"
#include "features/sessions/presentation/widgets/add_edit_session/session_date_time_step.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace quorvi {

class AppBottomSheet;
class ExamsCubit;
class StyledText;

/// The sheet that adds an exam to a group: name, total, date and an
/// optional link to one of the group's lessons that has no exam yet. It
/// checks what was typed, starts the creation and closes at once; the exams
/// screen reports the outcome.
class AddExamBottomSheet final : public QWidget {
  Q_OBJECT
public:
  struct Sources {
    /// The group's live lessons (any status, past and future).
    std::function<std::vector<SessionData>(const QString& groupId)> lessonsOf;
    /// The group's live exams.
    std::function<std::vector<ExamData>(const QString& groupId)> examsOf;
    SessionDatePicker pickDate = openSessionDatePicker;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    /// The account's lesson and exam reads.
    [[nodiscard]] static Sources fromContainer();
  };

  AddExamBottomSheet(QString groupId, std::shared_ptr<ExamsCubit> exams, Sources sources, QWidget* parent = nullptr);
  ~AddExamBottomSheet() override;

  /// Opens the sheet over `context`'s window (full height allowed).
  static AppBottomSheet* open(QWidget* context, const QString& groupId, std::shared_ptr<ExamsCubit> exams,
                              Sources sources);

  /// Lessons not linked to a live exam, latest start first.
  [[nodiscard]] static std::vector<SessionData> linkableLessons(std::vector<SessionData> lessons,
                                                                const std::vector<ExamData>& exams);
  /// The entry text of a lesson: weekday date " · " time.
  [[nodiscard]] static QString lessonLabel(const SessionData& lesson, QStringView languageCode);

  [[nodiscard]] QLineEdit* nameField() const { return name_; }
  [[nodiscard]] QLineEdit* totalField() const { return total_; }
  [[nodiscard]] QCheckBox* linkSwitch() const { return link_; }
  [[nodiscard]] QComboBox* lessonList() const { return lessons_; }
  [[nodiscard]] QPushButton* dateBox() const { return dateBox_; }
  [[nodiscard]] QString linkSubtitle() const;
  [[nodiscard]] const QDateTime& date() const { return date_; }
  [[nodiscard]] bool isLoadingLessons() const { return loading_; }
  [[nodiscard]] const std::vector<SessionData>& linkable() const { return linkable_; }

  /// Reads the linkable lessons (started on construction, after the event loop turns).
  void loadEligibleSessions();
  void pickDate();
  /// The "Save exam" button.
  void submit();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void refreshLinkField();
  void close();

  QString groupId_;
  std::shared_ptr<ExamsCubit> exams_;
  Sources sources_;
  QDateTime date_;
  bool loading_ = true;
  std::vector<SessionData> linkable_;
  bool linkOn_ = false;
  std::optional<QString> chosen_;
  QLineEdit* name_ = nullptr;
  QLineEdit* total_ = nullptr;
  QPushButton* dateBox_ = nullptr;
  QCheckBox* link_ = nullptr;
  StyledText* linkSubtitle_ = nullptr;
  QComboBox* lessons_ = nullptr;
  bool closing_ = false;
};

}  // namespace quorvi
