#pragma once

#include "features/students/domain/student.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <any>
#include <functional>

namespace quorvi {

class AppButton;
class StudentDetailActionTile;
class StyledText;
class WorkspaceSessionService;

/// The parent's card of the guardian tab: the parent's name and phone with
/// WhatsApp and call actions, or, with no parent details stored, an empty
/// state that offers to add them to those allowed to edit students.
class ParentInfoCard final : public QWidget {
  Q_OBJECT
public:
  /// Opens a location above the page and is told its result.
  using Push = std::function<void(const QString& location, std::any extra, std::function<void(const std::any&)>)>;

  /// `session` null: no workspace, so the add button is always offered.
  ParentInfoCard(Student student, const WorkspaceSessionService* session, Push push, QWidget* parent = nullptr);

  void setStudent(const Student& student);
  [[nodiscard]] const Student& student() const { return student_; }

  /// A parent name or a parent phone is stored (absent counts as empty).
  [[nodiscard]] static bool hasParentData(const Student& student);
  /// The parent's name, or "ولي الأمر" in both languages when none is stored.
  [[nodiscard]] static QString displayName(const Student& student);
  /// "tel:" and the canonical parent phone; empty when it holds no digit.
  [[nodiscard]] static QUrl callUrl(const Student& student);
  /// The click-to-chat link of the parent phone, without a message; empty
  /// when it holds no digit.
  [[nodiscard]] static QUrl whatsAppUrl(const Student& student);

  /// Null when not shown.
  [[nodiscard]] StyledText* nameText() const { return name_; }
  [[nodiscard]] StyledText* phoneText() const { return phone_; }
  [[nodiscard]] StudentDetailActionTile* whatsAppTile() const { return whatsApp_; }
  [[nodiscard]] StudentDetailActionTile* callTile() const { return call_; }
  [[nodiscard]] QWidget* emptyState() const { return empty_; }
  [[nodiscard]] AppButton* addParentButton() const { return addParent_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  void refreshAddButton();
  void openWhatsApp();
  void call();
  void addParentDetails();
  [[nodiscard]] QWidget* buildParentPanel();
  [[nodiscard]] QWidget* buildEmptyState();

  Student student_;
  const WorkspaceSessionService* session_;
  Push push_;
  QWidget* content_ = nullptr;
  StyledText* name_ = nullptr;
  StyledText* phone_ = nullptr;
  StudentDetailActionTile* whatsApp_ = nullptr;
  StudentDetailActionTile* call_ = nullptr;
  QWidget* empty_ = nullptr;
  AppButton* addParent_ = nullptr;
};

}  // namespace quorvi
