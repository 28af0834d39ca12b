#pragma once

#include "core/platform/share_service.h"
#include "features/groups/domain/student_group.h"
#include "features/students/domain/student.h"
#include "features/students/presentation/bloc/students_state.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <any>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QToolButton;

namespace quorvi {

class AppLocalizations;
class GroupsCubit;
class StudentsCubit;

/// The top of the group page: back, the group's name, the help button, the
/// two exports of the group's students, the WhatsApp group button when the
/// group has a link, and the group menu; the given bottom (the page's tab
/// bar) under it.
class GroupDetailAppBar final : public QWidget {
  Q_OBJECT
public:
  struct Services {
    /// Writes the students report PDF; the file or the error.
    std::function<std::expected<QString, QString>(const std::vector<Student>& students, const AppLocalizations& l10n,
                                                  const QHash<QString, QString>& groupNames)>
        exportPdf;
    /// Hands one file to the share sheet; the platform's by default.
    std::function<std::expected<ShareService::Outcome, QString>(QWidget* parent, const QString& file,
                                                                const QString& text)>
        share;
    /// Opens the ID-card preview of these students, titled with the group's
    /// name; `done` runs when it closes.
    std::function<void(QWidget* context, const std::vector<Student>& students, const QString& title,
                       std::function<void()> done)>
        openCardsPreview;
    /// Pushes a route with its extra (the group form).
    std::function<void(const QString& to, std::any extra)> push;
    /// Closes the group page.
    std::function<void()> back;
  };

  GroupDetailAppBar(StudentGroup group, std::shared_ptr<GroupsCubit> groups, std::shared_ptr<StudentsCubit> students,
                    QWidget* bottom, Services services, QWidget* parent = nullptr);

  [[nodiscard]] const StudentGroup& group() const { return group_; }
  [[nodiscard]] QWidget* bottom() const { return bottom_; }
  /// The group menu's values in order ("edit", "copy_whatsapp", ...).
  [[nodiscard]] QStringList menuValues() const;
  /// The group menu's labels in order.
  [[nodiscard]] QStringList menuLabels() const;
  [[nodiscard]] QMenu* menu() const { return menu_; }
  /// Runs the menu entry of `value`, as a selection does.
  void selectMenuEntry(const QString& value);
  [[nodiscard]] bool hasWhatsAppButton() const;

  /// The current members among the loaded students, in the state's order;
  /// none unless the students are loaded.
  [[nodiscard]] static std::vector<Student> groupStudents(const StudentsState& state, const QString& groupId);
  /// The trimmed WhatsApp link, none when absent or blank.
  [[nodiscard]] static std::optional<QString> whatsappLink(const StudentGroup& group);

  void exportCards();
  void exportStudentsPdf();
  void confirmDelete();

private:
  [[nodiscard]] std::vector<Student> currentStudents() const;
  void buildMenu();

  StudentGroup group_;
  std::shared_ptr<GroupsCubit> groups_;
  std::shared_ptr<StudentsCubit> students_;
  QPointer<QWidget> bottom_;
  Services services_;
  QToolButton* more_ = nullptr;
  QMenu* menu_ = nullptr;
  QWidget* whatsapp_ = nullptr;
};

}  // namespace quorvi
