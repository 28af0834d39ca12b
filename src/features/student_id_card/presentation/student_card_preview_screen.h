#pragma once

// Offered for reuse by other features.

#include "features/student_id_card/domain/card_print_layout.h"
#include "features/student_id_card/domain/student_card_context.h"
#include "features/students/domain/student.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QListView>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QStackedWidget;

namespace quorvi {

class OutputActionButton;
class QuorviSegmentedTabBar;
class SettingsPageBar;
class StudentCardTileModel;

/// The grid of the preview: one painted tile per student, the card's scene
/// built and drawn only when its tile is first shown, then kept by student
/// and side until the tile width changes.
class StudentCardTileGrid final : public QListView {
  Q_OBJECT
public:
  static constexpr int kLandscapeMaxTile = 440;
  static constexpr int kPortraitMaxTile = 240;
  static constexpr int kGap = 16;

  StudentCardTileGrid(StudentCardContext context, QList<Student> students, QString groupName,
                      QWidget* parent = nullptr);
  ~StudentCardTileGrid() override;

  void setShowBack(bool back);
  [[nodiscard]] bool showsBack() const { return showBack_; }
  /// The tile width for the current viewport.
  [[nodiscard]] int tileWidth() const { return tileWidth_; }
  [[nodiscard]] QSize tileSize() const;
  /// How many scenes were drawn so far (tiles come from the cache after).
  [[nodiscard]] int drawnScenes() const { return drawn_; }
  /// The drawn card of one tile (drawing it now when needed).
  [[nodiscard]] QPixmap tilePixmap(int row);
  [[nodiscard]] const StudentCardContext& cardContext() const { return context_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  friend class StudentCardTileDelegate;
  void relayoutTiles();

  StudentCardContext context_;
  QList<Student> students_;
  QString groupName_;
  bool showBack_ = false;
  int tileWidth_ = 0;
  int drawn_ = 0;
  QHash<QString, QPixmap> cache_;
  StudentCardTileModel* model_ = nullptr;
};

/// The cards of a group's students with a front/back switch, printed or
/// saved as one PDF.
class StudentCardPreviewScreen final : public QWidget {
  Q_OBJECT
public:
  using ContextLoader = std::function<QFuture<StudentCardContext>(const QList<Student>&)>;
  using Renderer =
      std::function<QFuture<QByteArray>(const QList<Student>&, const std::optional<QString>&, CardPrintLayout)>;
  /// The dialogs and the PDF, replaceable by tests; empty members take the real ones.
  struct Services {
    ContextLoader loadContext;
    Renderer render;
    std::function<bool(QWidget*, const QByteArray&)> print;
    std::function<bool(QWidget*, const QByteArray&)> save;
    /// Sets the empty members to the app's own.
    void fillDefaults();
  };

  /// The screen for `students`, `name` (the group's) shown on every card.
  [[nodiscard]] static StudentCardPreviewScreen* batch(const QString& name, QList<Student> students,
                                                       std::function<void()> onBack = {}, Services services = {},
                                                       QWidget* parent = nullptr);

  [[nodiscard]] bool busy() const { return busy_; }
  [[nodiscard]] bool showBack() const { return showBack_; }
  void setShowBack(bool back);
  [[nodiscard]] const QList<Student>& students() const { return students_; }
  [[nodiscard]] QString summaryText() const;
  [[nodiscard]] StudentCardTileGrid* grid() const { return grid_; }
  [[nodiscard]] OutputActionButton* printButton() const { return print_; }
  [[nodiscard]] OutputActionButton* saveButton() const { return save_; }
  [[nodiscard]] QuorviSegmentedTabBar* sideSwitch() const { return side_; }
  [[nodiscard]] SettingsPageBar* bar() const { return bar_; }
  /// The error view while the context could not be loaded, else null.
  [[nodiscard]] QWidget* errorView() const { return error_; }
  [[nodiscard]] bool isLoaded() const { return context_.has_value(); }
  /// The layout of the last PDF asked for.
  [[nodiscard]] std::optional<CardPrintLayout> lastLayout() const { return lastLayout_; }

  /// One output: asks for the recipients, renders their PDF and prints or
  /// saves it. Nothing happens while one runs.
  QFuture<void> output(bool print);
  /// Loads the card context again (the error view's retry).
  void reload();

private:
  StudentCardPreviewScreen(QString name, QList<Student> students, std::function<void()> onBack, Services services,
                           QWidget* parent);
  void showBody();
  void showLoaded();
  void setBusy(bool busy);
  [[nodiscard]] QString t(QStringView arabic, QStringView english) const;

  QString name_;
  QList<Student> students_;
  std::function<void()> onBack_;
  Services services_;
  std::optional<StudentCardContext> context_;
  bool showBack_ = false;
  bool busy_ = false;
  std::optional<CardPrintLayout> lastLayout_;
  std::shared_ptr<int> loadToken_;
  SettingsPageBar* bar_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QWidget* error_ = nullptr;
  QLabel* summary_ = nullptr;
  QuorviSegmentedTabBar* side_ = nullptr;
  StudentCardTileGrid* grid_ = nullptr;
  QProgressBar* progress_ = nullptr;
  OutputActionButton* print_ = nullptr;
  OutputActionButton* save_ = nullptr;
};

}  // namespace quorvi
