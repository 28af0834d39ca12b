#pragma once

#include "core/widgets/icons/material_icon.h"
#include "features/daily_followup/domain/follow_up_field_config.h"
#include "features/daily_followup/domain/follow_up_levels.h"

#include <QColor>
#include <QRgb>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class AppLocalizations;
class StyledText;

/// False for the report's two texts of a missing value, "غير مسجل" and
/// "لا يوجد", and for a text that is blank; true otherwise.
[[nodiscard]] bool isRecordedFollowUpText(const QString& text);

/// How an attendance value is shown: its label, colour and icon.
struct LessonAttendanceLook {
  QString label;
  QRgb colour = 0;
  MaterialIcon icon;
};
[[nodiscard]] LessonAttendanceLook lessonAttendanceLook(const AppLocalizations& localizations,
                                                        SessionFollowUpAttendance attendance);

/// The colour of a score's share: green from 0.85, amber from 0.5, red below.
[[nodiscard]] QRgb lessonScoreColour(double fraction);

/// An exam's result as the list shows it: "Not taken" when absent, else
/// "score / max" (a whole score without decimals), digits localised.
[[nodiscard]] QString lessonExamResultText(const DailyFollowUpExamEntry& entry, bool english);
/// score ÷ max, 0 when the maximum is not above 0 or there is no score.
[[nodiscard]] double lessonExamFraction(const DailyFollowUpExamEntry& entry);

/// A rounded box in the attendance's colour with its icon badge and label.
class LessonAttendanceBanner final : public QWidget {
  Q_OBJECT
public:
  explicit LessonAttendanceBanner(SessionFollowUpAttendance attendance, QWidget* parent = nullptr);
  [[nodiscard]] const LessonAttendanceLook& look() const { return look_; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  LessonAttendanceLook look_;
};

/// Five stars, the first `rating` filled amber.
class LessonRatingStars final : public QWidget {
  Q_OBJECT
public:
  explicit LessonRatingStars(int rating, int size = 16, QWidget* parent = nullptr);
  [[nodiscard]] int rating() const { return rating_; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int rating_;
  int size_;
};

/// A thin rounded bar of a share (clamped to 0..1) in its score colour.
class LessonScoreBar final : public QWidget {
  Q_OBJECT
public:
  explicit LessonScoreBar(double fraction, QWidget* parent = nullptr);
  [[nodiscard]] double fraction() const { return fraction_; }
  [[nodiscard]] QColor colour() const { return QColor::fromRgba(lessonScoreColour(fraction_)); }
  [[nodiscard]] QSize sizeHint() const override { return {120, 6}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double fraction_;
};

/// One fact of the lesson: an icon, the label, the value and an optional
/// extra (stars or a score bar) shown only while the value is recorded.
class LessonFactTile final : public QWidget {
  Q_OBJECT
public:
  LessonFactTile(MaterialIcon icon, const QString& label, const QString& value,
                 std::optional<QRgb> accent = std::nullopt, QWidget* extra = nullptr, QWidget* parent = nullptr);

  [[nodiscard]] bool isRecorded() const { return recorded_; }
  [[nodiscard]] const MaterialIcon& icon() const { return icon_; }
  [[nodiscard]] std::optional<QRgb> accent() const { return accent_; }
  /// The icon's colour: the accent (primary without one) when recorded, else the outline.
  [[nodiscard]] QColor iconColour() const;
  [[nodiscard]] StyledText* labelText() const { return label_; }
  [[nodiscard]] StyledText* valueText() const { return value_; }
  /// Null without an extra or when the value is not recorded.
  [[nodiscard]] QWidget* extra() const { return extra_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  MaterialIcon icon_;
  std::optional<QRgb> accent_;
  bool recorded_;
  StyledText* label_ = nullptr;
  StyledText* value_ = nullptr;
  QWidget* extra_ = nullptr;
};

/// The tiles in rows: two columns from 300 wide, one below; 10 apart.
class LessonFactGrid final : public QWidget {
  Q_OBJECT
public:
  explicit LessonFactGrid(std::vector<LessonFactTile*> tiles, QWidget* parent = nullptr);
  [[nodiscard]] const std::vector<LessonFactTile*>& tiles() const { return tiles_; }
  [[nodiscard]] static int columnsFor(int width) { return width >= 300 ? 2 : 1; }
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return {120, heightForWidth(120)}; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  int place(int width, bool apply) const;
  std::vector<LessonFactTile*> tiles_;
};

/// A low-surface box with a title row (icon and bold muted title) above its content.
class LessonSectionCard final : public QWidget {
  Q_OBJECT
public:
  LessonSectionCard(MaterialIcon icon, const QString& title, QWidget* content, QWidget* parent = nullptr);
  [[nodiscard]] StyledText* titleText() const { return title_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  StyledText* title_ = nullptr;
};

/// One block per exam entry: the name and the result, and under it a score
/// bar unless the student did not take it.
class LessonExamsList final : public QWidget {
  Q_OBJECT
public:
  explicit LessonExamsList(const std::vector<DailyFollowUpExamEntry>& entries, QWidget* parent = nullptr);
  /// The result texts and colours in order.
  [[nodiscard]] const QStringList& resultTexts() const { return results_; }
  [[nodiscard]] const std::vector<QColor>& resultColours() const { return colours_; }
  [[nodiscard]] std::vector<LessonScoreBar*> bars() const;

private:
  QStringList results_;
  std::vector<QColor> colours_;
};

}  // namespace quorvi
