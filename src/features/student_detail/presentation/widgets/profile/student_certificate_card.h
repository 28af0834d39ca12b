#pragma once

#include "features/students/domain/student.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace quorvi {

struct CertificateComposerArgs;
class StyledText;

/// Invites the teacher to design a certificate of appreciation for the
/// student; its button opens the composer with this student chosen.
class StudentCertificateCard final : public QWidget {
  Q_OBJECT
public:
  using OpenComposer = std::function<void(const CertificateComposerArgs& args)>;

  StudentCertificateCard(Student student, OpenComposer openComposer, QWidget* parent = nullptr);

  /// The composer's start: this student only, at its first step.
  [[nodiscard]] static CertificateComposerArgs composerArgs(const Student& student);

  [[nodiscard]] StyledText* messageText() const { return message_; }
  [[nodiscard]] QPushButton* createButton() const { return button_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Student student_;
  OpenComposer openComposer_;
  StyledText* message_ = nullptr;
  QPushButton* button_ = nullptr;
};

}  // namespace quorvi
