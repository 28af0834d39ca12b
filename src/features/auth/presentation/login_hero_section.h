#pragma once

#include <QWidget>

class QLabel;

namespace quorvi {

class QuorviIllustration;
class StyledText;

/// The brand logo, the welcome illustration, the title and the subtitle of
/// the login screen; smaller when compact.
class LoginHeroSection final : public QWidget {
  Q_OBJECT
public:
  explicit LoginHeroSection(bool compact, QWidget* parent = nullptr);

  void setCompact(bool compact);
  [[nodiscard]] bool isCompact() const { return compact_; }
  /// The brand logo; hidden when its file cannot be read.
  [[nodiscard]] QLabel* logo() const { return logo_; }
  [[nodiscard]] StyledText* title() const { return title_; }
  [[nodiscard]] StyledText* subtitle() const { return subtitle_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  void refreshLogo();

  bool compact_;
  QLabel* logo_;
  QuorviIllustration* illustration_ = nullptr;
  StyledText* title_;
  StyledText* subtitle_;
};

}  // namespace quorvi
