#pragma once

#include "features/private_students/domain/private_lesson_payment_reads.h"
#include "features/private_students/domain/private_session_status.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/sessions/domain/session.h"

#include <QDateTime>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

namespace quorvi {

/// The follow-up hints of a lesson: its rating as five stars, the homework
/// and a note, laid out side by side and wrapped to the width given.
class LessonFollowUpHints final {
public:
  explicit LessonFollowUpHints(const Session& lesson);

  /// A rating above 0, homework "done" or "not_done", or a note with text.
  [[nodiscard]] static bool hasAny(const Session& lesson);

  /// The hints as read aloud and shown: "3/5", "Homework", "Note".
  [[nodiscard]] QStringList texts(bool english) const;
  /// The filled stars; 0 without a rating.
  [[nodiscard]] int filledStars() const { return stars_; }
  /// "done", "not_done" or empty.
  [[nodiscard]] const QString& homework() const { return homework_; }
  [[nodiscard]] bool hasNote() const { return note_; }

  [[nodiscard]] int heightForWidth(int width, bool english) const;
  void paint(QPainter& p, const QRectF& rect, bool english, Qt::LayoutDirection direction) const;

private:
  struct Item {
    enum Kind { stars, homework, note } kind;
    QString label;
    qreal width;
  };
  [[nodiscard]] std::vector<Item> items(bool english) const;

  int stars_ = 0;
  QString homework_;
  bool note_ = false;
};

/// The amount of a lesson's due over its status word, end-aligned.
class LessonPaymentLabel final {
public:
  explicit LessonPaymentLabel(const PrivateLessonPaymentState& state) : state_(state) {}

  [[nodiscard]] QString amountText(QStringView languageCode) const;
  [[nodiscard]] QString statusText(bool english) const;
  [[nodiscard]] QColor statusColour() const;
  [[nodiscard]] QSize sizeFor(QStringView languageCode) const;
  void paint(QPainter& p, const QRectF& rect, QStringView languageCode, Qt::LayoutDirection direction) const;

private:
  PrivateLessonPaymentState state_;
};

/// One lesson on one tappable row: its status glyph, start time, status
/// chip, group line, follow-up hints, payment label and a forward chevron.
/// Painted as one widget, so long lists stay cheap to build.
class LessonRow final : public QWidget {
public:
  using Clock = std::function<QDateTime()>;

  LessonRow(const Session& lesson, std::function<void()> onTap, std::optional<PrivateLessonPaymentState> payment,
            std::optional<QString> groupName, Clock now = {}, QWidget* parent = nullptr);

  [[nodiscard]] const Session& lesson() const { return lesson_; }
  [[nodiscard]] QString timeText() const;
  [[nodiscard]] QString statusText() const;
  /// The group line; empty for a private lesson.
  [[nodiscard]] QString groupText() const;
  /// Empty without hints.
  [[nodiscard]] QStringList hintTexts() const;
  /// The amount and the status word; empty without a payment state.
  [[nodiscard]] QStringList paymentTexts() const;
  [[nodiscard]] bool hasPayment() const { return payment_.has_value(); }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;

  /// The glyph of the status tile.
  [[nodiscard]] static QuorviGlyph statusGlyph(const QString& status);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  struct Geometry {
    QRectF tile, time, chip, group, hints, payment, chevron;
  };
  [[nodiscard]] Geometry geometryFor(int width) const;
  [[nodiscard]] bool english() const;
  [[nodiscard]] QString languageCode() const;
  [[nodiscard]] PrivateSessionStatusResolution resolution() const;
  void refreshAccessibleName();

  Session lesson_;
  std::function<void()> onTap_;
  std::optional<PrivateLessonPaymentState> payment_;
  std::optional<QString> groupName_;
  Clock now_;
  bool hovered_ = false;
};

}  // namespace quorvi
