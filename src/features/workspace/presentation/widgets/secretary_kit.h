#pragma once

#include "core/access/workspace_context.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "core/widgets/icons/material_icon.h"
#include "features/workspace/domain/secretary_role_preset.h"
#include "features/workspace/domain/workspace_invite.h"
#include "features/workspace/domain/workspace_member.h"

#include <QColor>
#include <QDateTime>
#include <QFuture>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class AppIconButton;
class StyledText;

/// Icons of the team screens beyond the shared set.
namespace secretaryicons {
using enum MaterialIconStyle;
inline constexpr MaterialIcon refresh{0xe5d5, rounded};
inline constexpr MaterialIcon personAdd{0xe7fe, rounded};
inline constexpr MaterialIcon howToReg{0xe174, rounded};
inline constexpr MaterialIcon copy{0xe14d, rounded};
inline constexpr MaterialIcon block{0xe14b, rounded};
inline constexpr MaterialIcon checkCircle{0xe86c, filled};
inline constexpr MaterialIcon removeCircleOutline{0xe15d, outlined};
inline constexpr MaterialIcon lock{0xe897, rounded};
inline constexpr MaterialIcon person{0xe7fd, rounded};
inline constexpr MaterialIcon people{0xe7fb, rounded};
inline constexpr MaterialIcon share{0xe80d, rounded};
inline constexpr MaterialIcon chevronEnd{0xe5cc, rounded, true};
}  // namespace secretaryicons

/// A scrolling column of the team screens, centred and at most 760 wide.
/// With a refresh action, F5 and the refresh control run it; the control
/// stays busy until the action's future completes.
class SecretaryPage final : public QWidget {
  Q_OBJECT
public:
  explicit SecretaryPage(std::function<QFuture<void>()> onRefresh = {}, int bottomPadding = 24,
                         QWidget* parent = nullptr);
  [[nodiscard]] QVBoxLayout* column() const { return column_; }
  [[nodiscard]] QWidget* content() const { return content_; }
  [[nodiscard]] bool isRefreshing() const { return refreshing_; }
  /// Runs the refresh action once (none while one runs).
  void refresh();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  std::function<QFuture<void>()> onRefresh_;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  AppIconButton* refreshButton_ = nullptr;
  bool refreshing_ = false;
};

/// A rounded card with a thin border; tappable when given a tap action.
class SecretaryCard : public QWidget {
  Q_OBJECT
public:
  explicit SecretaryCard(QWidget* parent = nullptr, QMargins padding = QMargins(14, 14, 14, 14));
  [[nodiscard]] QVBoxLayout* column() const { return column_; }
  void setOnTap(std::function<void()> onTap);
  void setBorderColor(std::optional<QColor> color);
  void setBackgroundColor(std::optional<QColor> color);
  void setOverlayColor(std::optional<QColor> color);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QVBoxLayout* column_;
  std::function<void()> onTap_;
  std::optional<QColor> border_;
  std::optional<QColor> background_;
  std::optional<QColor> overlay_;
};

class SecretarySectionHeader final : public QWidget {
  Q_OBJECT
public:
  SecretarySectionHeader(const QString& title, std::optional<int> count = std::nullopt, QWidget* action = nullptr,
                         const QString& subtitle = {}, QWidget* parent = nullptr);
};

class SecretaryRow final : public QWidget {
  Q_OBJECT
public:
  SecretaryRow(const QString& title, QuorviGlyph glyph, const QString& subtitle = {}, QWidget* trailing = nullptr,
               std::function<void()> onTap = {}, std::optional<QColor> titleColor = std::nullopt,
               QWidget* parent = nullptr);

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  std::function<void()> onTap_;
};

class SecretaryDivider final : public QWidget {
  Q_OBJECT
public:
  explicit SecretaryDivider(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

/// A small rounded label on a light tint of its colour, with an optional dot.
class SecretaryPill : public QWidget {
  Q_OBJECT
public:
  SecretaryPill(const QString& label, QColor color, bool dot = false, QWidget* parent = nullptr);
  /// `color` is asked for on every paint, so a theme's role follows a switch.
  SecretaryPill(const QString& label, std::function<QColor()> color, bool dot = false, QWidget* parent = nullptr);
  [[nodiscard]] const QString& label() const { return label_; }
  [[nodiscard]] QColor color() const { return color_(); }
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString label_;
  std::function<QColor()> color_;
  bool dot_;
};

class SecretaryStatusChip final : public SecretaryPill {
  Q_OBJECT
public:
  explicit SecretaryStatusChip(WorkspaceMemberStatus status, QWidget* parent = nullptr);
  [[nodiscard]] static QString labelOf(WorkspaceMemberStatus status, bool english);
};

class SecretaryPermissionMeter final : public QWidget {
  Q_OBJECT
public:
  SecretaryPermissionMeter(int granted, int total, const QString& label = {}, QWidget* parent = nullptr);
  [[nodiscard]] double fraction() const { return fraction_; }
  [[nodiscard]] QString text() const;
  [[nodiscard]] QColor barColor() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int granted_;
  int total_;
  QString label_;
  double fraction_;
  StyledText* line_ = nullptr;
};

class SecretaryModuleStrip final : public QWidget {
  Q_OBJECT
public:
  explicit SecretaryModuleStrip(const WorkspacePermissionSet& permissions, QWidget* parent = nullptr);
};

class SecretaryMemberCard final : public SecretaryCard {
  Q_OBJECT
public:
  SecretaryMemberCard(const WorkspaceMember& member, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool disabled_;
};

class SecretaryRequestCard final : public SecretaryCard {
  Q_OBJECT
public:
  SecretaryRequestCard(const WorkspaceMember& member, bool busy, std::function<void()> onApprove,
                       std::function<void()> onReject, QWidget* parent = nullptr);
  [[nodiscard]] AppButton* approveButton() const { return approve_; }
  [[nodiscard]] AppButton* rejectButton() const { return reject_; }

private:
  AppButton* approve_;
  AppButton* reject_;
};

class SecretaryInviteTile final : public SecretaryCard {
  Q_OBJECT
public:
  SecretaryInviteTile(const WorkspaceInvite& invite, bool busy, std::function<void()> onCancel,
                      std::function<void()> onCopy = {}, QWidget* parent = nullptr,
                      const QDateTime& now = QDateTime::currentDateTime());
  [[nodiscard]] AppIconButton* copyButton() const { return copy_; }
  [[nodiscard]] AppIconButton* cancelButton() const { return cancel_; }

private:
  AppIconButton* copy_ = nullptr;
  AppIconButton* cancel_ = nullptr;
};

class SecretaryOwnerOnlyCard final : public SecretaryCard {
  Q_OBJECT
public:
  explicit SecretaryOwnerOnlyCard(QWidget* parent = nullptr);
};

/// Replaces the notice on screen with a floating one holding `message`.
void showSecretarySnack(QWidget* context, const QString& message);
/// Asks before a change: true only when the confirming button is pressed.
[[nodiscard]] QFuture<bool> confirmSecretaryAction(QWidget* context, const QString& title, const QString& message,
                                                   const QString& confirmLabel);

/// Starts a left-to-right detail (an e-mail, a code, a count) on the
/// screen's side, so it sits under the label it belongs to in both directions.
void alignLeftToRightDetail(StyledText* text, Qt::LayoutDirection screen);

/// One role preset as the invite, editor and settings pages offer it: its
/// glyph and a one-line summary in both languages, in the presets' order.
struct SecretaryPresetTile {
  SecretaryRolePreset preset;
  QuorviGlyph glyph;
  const char16_t* subtitleEn;
  const char16_t* subtitleAr;
};

const std::array<SecretaryPresetTile, 4>& secretaryPresetTiles();

}  // namespace quorvi
