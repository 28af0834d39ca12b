#pragma once

#include "features/students/domain/student.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QHBoxLayout;

namespace quorvi {

/// The student's ID card section: the card as the teacher's card settings
/// draw it, a switch between its front and back, and sharing the shown side
/// as a PNG image.
class StudentDetailBarcodeCard final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kPortraitWidth = 220;
  static constexpr int kLandscapeWidth = 340;
  static constexpr double kCardRatio = 1.586;
  static constexpr double kCapturePixelRatio = 4;

  /// What the section needs of a loaded card context.
  struct LoadedCard {
    bool portrait = false;
    /// Draws one side of the student's card at a width, without its shadow.
    std::function<QWidget*(const Student& student, const QString& groupLabel, bool back, int width,
                           QWidget* parent)>
        drawSide;
  };
  using CardLoaded = std::function<void(std::optional<LoadedCard> card)>;

  struct Dependencies {
    /// Starts loading the card context for one student and answers once
    /// (nothing when the load failed). Without a loader the placeholder stays.
    std::function<void(const Student& student, CardLoaded done)> loadCardContext;
  };

  StudentDetailBarcodeCard(Student student, QString groupLabel, Dependencies deps = {}, QWidget* parent = nullptr);

  /// Shows another copy of the student: a student that differs in any field
  /// loads the card context again.
  void setStudent(const Student& student, const QString& groupLabel);

  void showBack(bool back);
  [[nodiscard]] bool showsBack() const { return showBack_; }
  [[nodiscard]] bool isSharing() const { return sharing_; }
  [[nodiscard]] bool isLoaded() const { return loaded_.has_value(); }
  [[nodiscard]] int loadCount() const { return loads_; }
  /// 220 for a portrait design, 340 otherwise (also while loading).
  [[nodiscard]] int displayWidth() const;
  /// The spinner box shown until the card context has loaded.
  [[nodiscard]] QSize placeholderSize() const;
  [[nodiscard]] QWidget* placeholder() const { return placeholder_; }
  /// The boundary around the drawn card; null until loaded.
  [[nodiscard]] QWidget* cardBoundary() const { return boundary_; }
  /// The header's share button; hidden while sharing.
  [[nodiscard]] QAbstractButton* shareButton() const { return shareButton_; }
  [[nodiscard]] QWidget* shareSpinner() const { return shareSpinner_; }
  [[nodiscard]] QAbstractButton* frontSegment() const { return front_; }
  [[nodiscard]] QAbstractButton* backSegment() const { return back_; }

  /// Renders the shown side, writes it to the documents folder and hands
  /// it to the share sheet; a second call while one runs does nothing.
  void shareCardImage();

  /// "student_card_" + the name without anything but ASCII letters, digits,
  /// "_" and blanks, its spaces turned into "_", + ".png".
  [[nodiscard]] static QString cardFileName(const QString& studentName);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void loadCard();
  void rebuildCardArea();
  void setSharing(bool sharing);
  void updateSegments();

  Student student_;
  QString groupLabel_;
  Dependencies deps_;
  std::optional<LoadedCard> loaded_;
  /// Tells a stale load's answer from the current one.
  std::shared_ptr<int> loadToken_;
  int loads_ = 0;
  bool showBack_ = false;
  bool sharing_ = false;
  int drawnWidth_ = 0;
  QHBoxLayout* cardRow_ = nullptr;
  QWidget* cardArea_ = nullptr;
  QWidget* placeholder_ = nullptr;
  QPointer<QWidget> boundary_;
  QAbstractButton* shareButton_ = nullptr;
  QWidget* shareSpinner_ = nullptr;
  QAbstractButton* front_ = nullptr;
  QAbstractButton* back_ = nullptr;
};

}  // namespace quorvi
