#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QGridLayout;

namespace quorvi {

class QuickActionCard;
class StyledText;

/// The dashboard's quick actions: the section title and the five shortcut
/// cards in a grid whose column count follows the available width.
class QuickActionsWidget final : public QWidget {
  Q_OBJECT

public:
  /// How the cards leave the dashboard: `push` keeps the dashboard beneath
  /// the page, `go` replaces the current location.
  struct Navigation {
    std::function<void(const QString& location)> push;
    std::function<void(const QString& location)> go;
  };

  /// The grid for one section width.
  struct Grid {
    int columns = 2;
    qreal cardWidth = 0;
    friend bool operator==(const Grid&, const Grid&) = default;
  };

  static constexpr int kSidePadding = 24;
  static constexpr int kGap = 16;
  static constexpr int kMinCardSpan = 206;

  /// Navigates through the application's router when `navigation` is empty.
  explicit QuickActionsWidget(Navigation navigation = {}, QWidget* parent = nullptr);
  ~QuickActionsWidget() override;

  /// Columns: (width − 48) ÷ 206 rounded down, clamped to 2..cardCount;
  /// card width: what is left after the padding and the gaps, shared out.
  [[nodiscard]] static Grid gridFor(qreal sectionWidth, int cardCount = 5);

  /// The cards in reading order.
  [[nodiscard]] const std::vector<QuickActionCard*>& cards() const { return cards_; }
  [[nodiscard]] Grid currentGrid() const { return grid_; }

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildCards(bool withEntry);
  void relayout(int width);
  void navigate(const QString& location, bool replace) const;

  Navigation navigation_;
  StyledText* title_ = nullptr;
  QWidget* gridHost_ = nullptr;
  std::vector<QuickActionCard*> cards_;
  Grid grid_;
  QString builtLanguage_;
  bool builtDark_ = false;
};

}  // namespace quorvi
