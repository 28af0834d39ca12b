#pragma once

#include "core/widgets/icons/material_icon.h"
#include "features/parent_reports/domain/image/parent_report_image_data.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image_style.h"

#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QVBoxLayout;

namespace quorvi {

/// One metric tile or one detail row of the report image.
struct ParentReportMetric {
  MaterialIcon icon;
  QString label;
  QString value;
  /// Drawn in red under the value.
  std::optional<QString> subValue;
  QColor color;
  bool operator==(const ParentReportMetric&) const = default;
};

/// A rounded, filled and bordered box with a vertical layout inside; a pill
/// when its radius is -1. Optionally a stripe of colour on its start side.
class ParentReportCard : public QWidget {
public:
  ParentReportCard(ParentReportCardDecoration decoration, QWidget* parent = nullptr);

  [[nodiscard]] QVBoxLayout* column() const { return column_; }
  [[nodiscard]] const ParentReportCardDecoration& decoration() const { return decoration_; }
  void setStartStripe(QColor color, qreal width);

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void applyStripeMargin();

  ParentReportCardDecoration decoration_;
  QVBoxLayout* column_;
  QMargins baseMargins_;
  QColor stripe_;
  qreal stripeWidth_ = 0;
};

/// The strip of a period report's headline figures, side by side.
class ParentReportSummaryStrip final : public ParentReportCard {
public:
  ParentReportSummaryStrip(const ParentReportImageStyle& style, const std::vector<std::pair<QString, QString>>& items,
                           QWidget* parent = nullptr);
};

struct ParentReportAttendanceContent {
  QString heading;
  QString languageCode;
  /// Both only for a daily report.
  std::optional<ParentReportImageAttendanceStatus> status;
  std::optional<QString> statusLabel;
  std::optional<QString> sessionTimeLine;
  QString presentLabel;
  int presentCount = 0;
  QString lateLabel;
  int lateCount = 0;
  QString absentLabel;
  int absentCount = 0;
  std::optional<QString> sessionsLine;
  QString rateLabel;
  bool showRate = true;
};

/// The attendance card: the day's status, or the period's three counters
/// with the attendance rate.
class ParentReportAttendanceSection final : public ParentReportCard {
public:
  ParentReportAttendanceSection(const ParentReportImageStyle& style, const ParentReportAttendanceContent& content,
                                QWidget* parent = nullptr);

  /// The colour and glyph of a daily status.
  [[nodiscard]] static QColor statusColor(ParentReportImageAttendanceStatus status);
  [[nodiscard]] static MaterialIcon statusIcon(ParentReportImageAttendanceStatus status);
};

enum class ParentReportScoreCardLayout { horizontal, stacked };

/// The ring of a score, its percentage in the middle.
class ParentReportScoreRing final : public QWidget {
public:
  ParentReportScoreRing(double progress, QColor color, int side, QString label, QWidget* parent = nullptr);
  [[nodiscard]] double progress() const { return progress_; }
  [[nodiscard]] const QColor& color() const { return color_; }
  [[nodiscard]] const QString& label() const { return label_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double progress_;
  QColor color_;
  QString label_;
};

/// The overall score: a ring and an optional rating pill.
class ParentReportScoreCard final : public ParentReportCard {
public:
  ParentReportScoreCard(const ParentReportImageStyle& style, const QString& title, double score,
                        const QString& languageCode, const std::optional<QString>& ratingLabel,
                        ParentReportScoreCardLayout layout, QWidget* parent = nullptr);
  [[nodiscard]] ParentReportScoreCardLayout layoutKind() const { return layout_; }

private:
  ParentReportScoreCardLayout layout_;
};

/// The grid of metric tiles: rows of two for exactly 2 or 4 tiles, else of
/// three; a shorter last row shares the width.
class ParentReportAcademicSection final : public QWidget {
public:
  ParentReportAcademicSection(const ParentReportImageStyle& style, const std::vector<ParentReportMetric>& metrics,
                              QWidget* parent = nullptr);
  [[nodiscard]] static int tilesPerRow(int tiles) { return tiles == 2 || tiles == 4 ? 2 : 3; }
  /// How many tiles each row holds, top to bottom.
  [[nodiscard]] const std::vector<int>& rows() const { return rows_; }

private:
  std::vector<int> rows_;
};

/// Label and value rows under one another, hairlines between them.
class ParentReportDetailsList final : public ParentReportCard {
public:
  ParentReportDetailsList(const ParentReportImageStyle& style, const std::vector<ParentReportMetric>& metrics,
                          QWidget* parent = nullptr);
};

/// The exams: the first `rowLimit` with their bars, then how many more.
class ParentReportExamSection final : public ParentReportCard {
public:
  ParentReportExamSection(const ParentReportImageStyle& style, const QString& heading,
                          const std::vector<ParentReportImageExamEntry>& exams,
                          const std::function<QString(int hidden)>& overflowText, int rowLimit = 4,
                          QWidget* parent = nullptr);
  /// The colour of one exam's row.
  [[nodiscard]] static QColor rowColor(const ParentReportImageExamEntry& exam);
};

/// A note from the teacher, or to the parent.
class ParentReportTeacherNoteSection final : public ParentReportCard {
public:
  ParentReportTeacherNoteSection(const ParentReportImageStyle& style, const QString& heading, const QString& note,
                                 const std::optional<QString>& dateLabel, const MaterialIcon& icon, int maxLines,
                                 QWidget* parent = nullptr);
};

}  // namespace quorvi
