#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace quorvi {

class AppIconButton;
class StyledText;

/// What the teacher card shows of the profile.
struct TeacherCardProfile {
  QString name;
  QString centerName;
};

/// The avatar of the teacher card: a disc on the primary container holding
/// the first character of the name, "?" for a blank name.
class TeacherAvatar : public QWidget {
  Q_OBJECT
public:
  explicit TeacherAvatar(QWidget* parent = nullptr);
  void setName(const QString& name);
  [[nodiscard]] const QString& initial() const { return initial_; }
  /// The first user-perceived character of the trimmed name, or "?".
  [[nodiscard]] static QString initialOf(const QString& name);
  static constexpr int kRadius = 16;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString initial_ = QStringLiteral("?");
};

/// The card at the bottom of the sidebar: the teacher's avatar, name and
/// centre, and the sign-out button. It reads the profile on every refresh and
/// shows nothing while there is no account database or no profile row. A tap
/// outside the sign-out button opens the profile.
class SidebarTeacherCard : public QWidget {
  Q_OBJECT
public:
  /// Reads the profile; none when no account database is open or there is
  /// no row.
  using ProfileReader = std::function<std::optional<TeacherCardProfile>()>;

  SidebarTeacherCard(ProfileReader reader, std::function<void()> onOpenProfile, std::function<void()> onSignOut,
                     QWidget* parent = nullptr);

  /// Reads the profile again and shows it (or hides the card).
  void refresh();
  [[nodiscard]] const std::optional<TeacherCardProfile>& profile() const { return profile_; }
  [[nodiscard]] TeacherAvatar* avatar() const { return avatar_; }
  [[nodiscard]] AppIconButton* signOutButton() const { return signOut_; }
  /// Puts `control` (the app's sign-out button) where the plain sign-out
  /// button was; the card owns it.
  void setSignOutControl(QWidget* control);
  [[nodiscard]] QWidget* signOutControl() const { return signOutControl_; }

  /// The reader of the account's profile: nothing unless the account database
  /// is registered in the container.
  [[nodiscard]] static ProfileReader accountProfileReader();

  /// Whether a profile is shown (the card takes no space otherwise).
  [[nodiscard]] bool isShowingProfile() const { return profile_.has_value(); }
  [[nodiscard]] StyledText* nameText() const { return name_; }
  [[nodiscard]] StyledText* centerText() const { return center_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  ProfileReader reader_;
  std::function<void()> onOpenProfile_;
  std::function<void()> onSignOut_;
  std::optional<TeacherCardProfile> profile_;
  TeacherAvatar* avatar_ = nullptr;
  QWidget* content_ = nullptr;
  StyledText* name_ = nullptr;
  StyledText* center_ = nullptr;
  AppIconButton* signOut_ = nullptr;
  QWidget* signOutControl_ = nullptr;
};

}  // namespace quorvi
