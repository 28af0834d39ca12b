#pragma once

#include "core/widgets/icons/material_icon.h"

#include <QColor>
#include <QMargins>
#include <QUrl>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace quorvi {

class AppIconButton;
class StyledText;

/// Accent and brand colours of the help, about and privacy pages' tiles.
namespace infocolors {
inline constexpr QRgb amber = 0xF59E0B;
inline constexpr QRgb blue = 0x3B82F6;
inline constexpr QRgb green = 0x16A34A;
inline constexpr QRgb violet = 0x8B5CF6;
inline constexpr QRgb pink = 0xEC4899;
inline constexpr QRgb indigo = 0x6366F1;
inline constexpr QRgb skyBlue = 0x0EA5E9;
inline constexpr QRgb whatsappGreen = 0x25D366;
inline constexpr QRgb facebookBlue = 0x1877F2;
inline constexpr QRgb instagramPink = 0xE4405F;
inline constexpr QRgb heartRed = 0xE53935;
}  // namespace infocolors

/// Icons these pages name beyond the shared set.
namespace infoicons {
using enum MaterialIconStyle;
inline constexpr MaterialIcon arrowForwardSmall{0xe5e1, rounded, true};
inline constexpr MaterialIcon openInNew{0xe89e, rounded};
inline constexpr MaterialIcon expandMore{0xe5cf, rounded};
inline constexpr MaterialIcon expandLess{0xe5ce, rounded};
inline constexpr MaterialIcon language{0xe894, rounded};
inline constexpr MaterialIcon facebook{0xf234, rounded};
inline constexpr MaterialIcon cameraAlt{0xe3b0, rounded};
inline constexpr MaterialIcon chat{0xe0b7, rounded};
inline constexpr MaterialIcon lightbulb{0xe0f0, rounded};
inline constexpr MaterialIcon helpOutline{0xe8fd, rounded};
inline constexpr MaterialIcon favorite{0xe87d, rounded};
inline constexpr MaterialIcon school{0xe80c, rounded};
}  // namespace infoicons

/// The app bar of an information page: the surface colour without elevation,
/// a back button at the leading edge and the bold title.
class InfoPageAppBar final : public QWidget {
  Q_OBJECT
public:
  InfoPageAppBar(const QString& title, bool centredTitle, std::function<void()> onBack, QWidget* parent = nullptr);

  [[nodiscard]] AppIconButton* backButton() const { return back_; }
  [[nodiscard]] StyledText* title() const { return title_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  AppIconButton* back_;
  StyledText* title_;
};

/// The frame of an information page: the scaffold background, the app bar,
/// Escape going back, and a new build on a language change.
class InfoPage : public QWidget {
  Q_OBJECT
public:
  explicit InfoPage(std::function<void()> onBack, QWidget* parent = nullptr);

protected:
  /// Lays the page's texts out again in the current language.
  virtual void build() = 0;
  /// Clears the page, adds the app bar and a fresh scrolling body, and gives
  /// the body's column.
  QVBoxLayout* startPage(const QString& title, bool centredTitle);

  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

  std::function<void()> onBack_;

private:
  QVBoxLayout* root_;
};

/// The scrolling body of an information page: one column, centred and at
/// most `maxWidth` wide.
struct InfoPageBody {
  QScrollArea* scroll = nullptr;
  QVBoxLayout* column = nullptr;
};
[[nodiscard]] InfoPageBody makeInfoPageBody(QWidget* parent, int maxWidth = 720);

/// A bold section heading; `alignment` is Qt::AlignLeading unless a page asks
/// for a fixed edge.
[[nodiscard]] StyledText* infoSectionHeader(const QString& text, QWidget* parent,
                                            Qt::Alignment alignment = Qt::AlignLeading);

/// A bordered card whose children go into `column()`.
class InfoCard final : public QWidget {
  Q_OBJECT
public:
  enum class Look {
    /// The card surface with an outline-variant border.
    standard,
    /// White in light mode and dark grey in dark mode, with a light grey or
    /// faint outline-variant border.
    policy,
    /// The card surface tinted with the tint colour (the primary colour
    /// unless set), with a faint border of it.
    tinted,
  };

  explicit InfoCard(Look look = Look::standard, QMargins padding = QMargins(16, 16, 16, 16),
                    QWidget* parent = nullptr);

  [[nodiscard]] QVBoxLayout* column() const { return column_; }
  [[nodiscard]] Look look() const { return look_; }
  void setTint(QColor tint);

  static constexpr int kRadius = 16;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Look look_;
  QColor tint_;
  QVBoxLayout* column_;
};

/// A one-pixel line between the rows of a card.
class InfoDivider final : public QWidget {
  Q_OBJECT
public:
  explicit InfoDivider(int startIndent = 0, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int indent_;
};

/// An icon on a badge: round when `radius` is negative, else a rounded
/// square; tinted with the icon's colour, filled with it (a white icon), or
/// bare. An invalid colour is the theme's muted text colour.
class InfoIconBadge final : public QWidget {
  Q_OBJECT
public:
  enum class Fill { tinted, solid, none };

  InfoIconBadge(const MaterialIcon& icon, QColor color, int size, qreal iconSize, int radius = -1,
                Fill fill = Fill::tinted, QWidget* parent = nullptr);

  [[nodiscard]] const MaterialIcon& icon() const { return icon_; }
  void setIcon(const MaterialIcon& icon);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  MaterialIcon icon_;
  QColor color_;
  qreal iconSize_;
  int radius_;
  Fill fill_;
};

/// A row inside a card that can be tapped over its whole surface (mouse,
/// Enter, Space): a badge, the bold title, a second line and a trailing icon.
class InfoLinkTile final : public QWidget {
  Q_OBJECT
public:
  struct Content {
    MaterialIcon icon;
    QColor color;
    /// A filled badge with a white icon instead of a tinted one.
    bool solidBadge = false;
    QString title;
    QString subtitle;
    MaterialIcon trailing;
  };

  InfoLinkTile(Content content, std::function<void()> onTap, QWidget* parent = nullptr);

  [[nodiscard]] const QString& titleText() const { return content_.title; }
  [[nodiscard]] const QString& subtitleText() const { return content_.subtitle; }
  /// Runs the tile's action, as a tap does.
  void tap();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  Content content_;
  std::function<void()> onTap_;
  bool hovered_ = false;
  bool pressed_ = false;
};

/// The texts an information page shows when an address cannot be opened.
struct InfoLinkErrors {
  /// The platform answered that it did not open the address.
  QString notOpened;
  /// Opening the address failed.
  QString failed;
};

/// Opens `url` in an outside application. A refusal or a failure shows its
/// error snack bar on `page` while the page lives; an address this
/// deployment has not set up says so instead of trying.
void openInfoAddress(QWidget* page, const QUrl& url, const InfoLinkErrors& errors);

/// The snack bar of an action whose address this deployment has not set up.
void showInfoLinkNotSetUp(QWidget* page);

/// The second line of a link whose address is not set up.
[[nodiscard]] QString infoLinkNotSetUpLabel();

}  // namespace quorvi
