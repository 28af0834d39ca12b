#pragma once

#include "features/students/domain/student.h"

#include <QWidget>

namespace quorvi {

class StudentDetailActionTile;

/// The two tiles at the top of the Student tab: a WhatsApp chat with the
/// student and a call, both always shown; with the student's phone as
/// their subtitle when there is one, and doing nothing without one. A link
/// that cannot be opened is logged, never shown.
class StudentDetailQuickActions final : public QWidget {
  Q_OBJECT
public:
  explicit StudentDetailQuickActions(Student student, QWidget* parent = nullptr);

  [[nodiscard]] StudentDetailActionTile* whatsAppTile() const { return whatsApp_; }
  [[nodiscard]] StudentDetailActionTile* callTile() const { return call_; }

  /// The student's own phone when present and not empty.
  [[nodiscard]] static std::optional<QString> phoneOf(const Student& student);

private:
  void openWhatsApp();
  void openCall();

  Student student_;
  StudentDetailActionTile* whatsApp_ = nullptr;
  StudentDetailActionTile* call_ = nullptr;
};

}  // namespace quorvi
