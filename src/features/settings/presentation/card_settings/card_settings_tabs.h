#pragma once

#include "features/student_id_card/domain/card_settings.h"
#include "features/student_id_card/domain/student_card_context.h"
#include "features/students/domain/student.h"

#include <QAbstractButton>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QScrollArea>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVariantAnimation;
class QVBoxLayout;

namespace quorvi {

class CardSceneView;
class CardSelectionMotion;
class CardSettingsGroup;
class CardSheetThumbnail;
class CardToggleTile;
class QuorviSegmentedTabBar;

using CardSettingsUpdate = std::function<void(const CardSettings&)>;

/// The fixed sample the settings page draws its cards with.
struct CardSettingsSamples {
  [[nodiscard]] static Student student();
  [[nodiscard]] static QString groupName();
  /// The content of the design thumbnails.
  [[nodiscard]] static CardContent thumbnailContent();
  /// The one-line tagline of a design in the app's language.
  [[nodiscard]] static QString tagline(CardDesign design, const QWidget* context);
};

/// One design to choose: its thumbnail, name and tagline.
class CardDesignTile final : public QAbstractButton {
  Q_OBJECT
public:
  CardDesignTile(CardDesign design, QPixmap thumbnail, QWidget* parent = nullptr);
  void setSelected(bool selected);
  [[nodiscard]] bool isSelected() const { return selected_; }
  [[nodiscard]] CardDesign design() const { return design_; }
  [[nodiscard]] QPixmap thumbnail() const { return thumbnail_; }
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override { return {160, heightForWidth(160)}; }
  /// The selection's tint and outline change over this.
  static constexpr int kSelectMs = 160;
  [[nodiscard]] CardSelectionMotion* selection() const { return selection_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  CardDesign design_;
  QPixmap thumbnail_;
  bool selected_ = false;
  CardSelectionMotion* selection_ = nullptr;
};

/// The swatches of the accent colour.
class CardColorRow final : public QWidget {
  Q_OBJECT
public:
  CardColorRow(CardSettingsUpdate update, QWidget* parent = nullptr);
  void setSettings(const CardSettings& settings);
  /// The swatch colours in order.
  [[nodiscard]] const QList<quint32>& swatches() const { return swatches_; }
  /// The marked swatch, or -1.
  [[nodiscard]] int markedIndex() const { return marked_; }
  [[nodiscard]] bool isDimmed() const { return !settings_.design.accentEditable(); }
  /// Taps the swatch at `index` (what a click does).
  void tapSwatch(int index);
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] static QList<quint32> swatchesFor(CardDesign design);
  /// The marked swatch's ring comes and goes over this.
  static constexpr int kRingMs = 150;
  /// How much of swatch `index`'s ring shows (0 to 1).
  [[nodiscard]] double ringLevel(int index) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QRectF swatchRect(int index) const;
  CardSettingsUpdate update_;
  CardSettings settings_;
  QList<quint32> swatches_;
  int marked_ = -1;
  QList<CardSelectionMotion*> rings_;
};

/// One font to choose (none: the design's own).
class CardFontTile final : public QAbstractButton {
  Q_OBJECT
public:
  CardFontTile(std::optional<CardFont> font, QWidget* parent = nullptr);
  void setSettings(const CardSettings& settings);
  [[nodiscard]] bool isSelected() const { return selected_; }
  [[nodiscard]] QString label() const { return label_; }
  [[nodiscard]] QSize sizeHint() const override { return {150, 78}; }
  static constexpr int kSelectMs = 150;
  [[nodiscard]] CardSelectionMotion* selection() const { return selection_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  CardSelectionMotion* selection_ = nullptr;
  std::optional<CardFont> font_;
  CardFont shown_ = CardFont::cairo;
  QString label_;
  bool selected_ = false;
};

/// Design, colour and font (and, narrow, the printing sheet).
class CardDesignTab final : public QScrollArea {
  Q_OBJECT
public:
  CardDesignTab(const CardSettings& settings, CardSettingsUpdate update, bool showPrinting, QWidget* parent = nullptr);
  void setSettings(const CardSettings& settings);
  [[nodiscard]] const QList<CardDesignTile*>& designTiles() const { return designTiles_; }
  [[nodiscard]] CardColorRow* colorRow() const { return colors_; }
  [[nodiscard]] const QList<CardFontTile*>& fontTiles() const { return fontTiles_; }
  [[nodiscard]] CardSheetThumbnail* sheet() const { return sheet_; }
  /// How many times the ten thumbnails were drawn.
  [[nodiscard]] int thumbnailBuilds() const { return thumbBuilds_; }
  [[nodiscard]] const QList<QPixmap>& thumbs() const { return thumbs_; }

private:
  void buildThumbs();
  CardSettings settings_;
  CardSettingsUpdate update_;
  QList<QPixmap> thumbs_;
  int thumbBuilds_ = 0;
  QList<CardDesignTile*> designTiles_;
  CardColorRow* colors_ = nullptr;
  CardSettingsGroup* colorGroup_ = nullptr;
  QList<CardFontTile*> fontTiles_;
  QWidget* sheetHolder_ = nullptr;
  CardSheetThumbnail* sheet_ = nullptr;
};

/// The student elements, QR codes and card language.
class CardContentTab final : public QScrollArea {
  Q_OBJECT
public:
  CardContentTab(const CardSettings& settings, CardSettingsUpdate update, QWidget* parent = nullptr);
  void setSettings(const CardSettings& settings);
  [[nodiscard]] const QList<CardToggleTile*>& toggles() const { return toggles_; }
  [[nodiscard]] QuorviSegmentedTabBar* language() const { return language_; }

private:
  CardSettings settings_;
  CardSettingsUpdate update_;
  QList<CardToggleTile*> toggles_;
  QuorviSegmentedTabBar* language_ = nullptr;
};

/// The teacher's texts and the logo.
class CardDetailsTab final : public QScrollArea {
  Q_OBJECT
public:
  /// `fields`: brand, subject, teacher phone, second phone, address, contact link, note.
  CardDetailsTab(const std::array<QWidget*, 7>& fields, std::function<void()> pickLogo,
                 std::function<void()> removeLogo, QWidget* parent = nullptr);
  void setLogo(const QImage& logo);
  [[nodiscard]] QPushButton* pickButton() const { return pick_; }
  [[nodiscard]] QPushButton* removeButton() const { return remove_; }
  [[nodiscard]] QLabel* logoBox() const { return logo_; }

private:
  QLabel* logo_ = nullptr;
  QPushButton* pick_ = nullptr;
  QPushButton* remove_ = nullptr;
};

/// The sample card of the page: tap flips it; a new design or side fades in.
class CardSettingsPreview final : public QWidget {
  Q_OBJECT
public:
  CardSettingsPreview(bool compact, std::function<void(bool back)> setSide, QWidget* parent = nullptr);
  void setState(const StudentCardContext& context, bool back);
  [[nodiscard]] CardSceneView* card() const { return card_; }
  /// The card width for `available` logical pixels.
  [[nodiscard]] static int cardWidthFor(const CardDesign& design, int available, bool compact);
  [[nodiscard]] int cardWidth() const;
  [[nodiscard]] QuorviSegmentedTabBar* sideSwitch() const { return side_; }
  /// Design name and size label of the shown design.
  [[nodiscard]] QString sizeLabel() const;
  [[nodiscard]] QVariantAnimation* animation() const { return animation_; }
  /// How many times the card was swapped in with the animation.
  [[nodiscard]] int swaps() const { return swaps_; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void rebuildFacts();
  void fitCard();
  bool compact_;
  std::function<void(bool)> setSide_;
  std::optional<StudentCardContext> context_;
  bool back_ = false;
  std::optional<QString> key_;
  int swaps_ = 0;
  QLabel* title_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* caption_ = nullptr;
  QWidget* cardHolder_ = nullptr;
  CardSceneView* card_ = nullptr;
  QuorviSegmentedTabBar* side_ = nullptr;
  QWidget* facts_ = nullptr;
  QVariantAnimation* animation_ = nullptr;
};

}  // namespace quorvi
