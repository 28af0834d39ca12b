#pragma once

#include "core/widgets/icons/material_icon.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QVariantAnimation;

namespace quorvi {

class AppLocalizations;
class StyledText;

// The small pieces the private billing status card is drawn from.

/// Money in the student's currency for a language ("1,500 EGP", "١,٥٠٠ ج.م").
struct PrivateBillingMoney {
  QString currency;
  QString languageCode;
  [[nodiscard]] QString operator()(qint64 amount) const;
};

/// The digits of a text in a language's script.
struct PrivateBillingDigits {
  QString languageCode;
  [[nodiscard]] QString operator()(const QString& text) const;
};

/// The colours that carry meaning on the card.
struct PrivateBillingTones {
  PrivateBillingTones() = delete;
  [[nodiscard]] static QColor settled() { return QColor::fromRgba(0xFF1C9A66); }
  [[nodiscard]] static QColor unpaid() { return QColor::fromRgba(0xFFE08E0B); }
  [[nodiscard]] static QColor owed();
  [[nodiscard]] static QColor muted();
  [[nodiscard]] static QColor progress();
};

/// "No unpaid lessons", "1 unpaid lesson", "حصتان غير مدفوعتين", … by the
/// plural rules of the language, the count a plain integer.
[[nodiscard]] QString privateUnpaidLessonsPhrase(const AppLocalizations& l10n, qint64 count);

/// A value drawn on one line, its font scaled down until the text fits.
class PrivateFittedValue final : public QWidget {
  Q_OBJECT
public:
  PrivateFittedValue(QString text, std::optional<QColor> colour, QWidget* parent = nullptr);
  [[nodiscard]] const QString& text() const { return text_; }
  [[nodiscard]] QColor colour() const;
  /// The pixel size the text is drawn at for the current width.
  [[nodiscard]] qreal fittedPixelSize() const;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QFont baseFont() const;
  QString text_;
  std::optional<QColor> colour_;
};

/// Caption over a large value with an optional trailing note.
class PrivateBillingHeadline final : public QWidget {
  Q_OBJECT
public:
  PrivateBillingHeadline(const QString& caption, const QString& value, std::optional<QColor> valueColour,
                         const QString& note, const QString& languageCode, QWidget* parent = nullptr);
  [[nodiscard]] QString captionText() const;
  [[nodiscard]] PrivateFittedValue* value() const { return value_; }
  [[nodiscard]] QString noteText() const;

private:
  StyledText* caption_ = nullptr;
  PrivateFittedValue* value_ = nullptr;
  StyledText* note_ = nullptr;
};

/// A small icon in a colour with a semi-bold text beside it.
class PrivateBillingStatusLine final : public QWidget {
  Q_OBJECT
public:
  PrivateBillingStatusLine(const QString& text, QColor colour, MaterialIcon icon, const QString& languageCode,
                           QWidget* parent = nullptr);
  [[nodiscard]] QString text() const;
  [[nodiscard]] QColor iconColour() const { return colour_; }
  [[nodiscard]] MaterialIcon icon() const { return icon_; }

private:
  QColor colour_;
  MaterialIcon icon_;
  StyledText* text_ = nullptr;
};

/// A fully rounded pill: bold text in a colour on 10 % of it.
class PrivateBillingPill final : public QWidget {
  Q_OBJECT
public:
  explicit PrivateBillingPill(QString text, std::optional<QColor> colour = std::nullopt, QWidget* parent = nullptr);
  [[nodiscard]] const QString& text() const { return text_; }
  [[nodiscard]] QColor colour() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString text_;
  std::optional<QColor> colour_;
};

/// Label filling the row, then an optional pill, then the value in bold.
class PrivateBillingBalanceLine final : public QWidget {
  Q_OBJECT
public:
  PrivateBillingBalanceLine(const QString& label, const QString& value, std::optional<QColor> valueColour,
                            PrivateBillingPill* pill, const QString& languageCode, QWidget* parent = nullptr);
  [[nodiscard]] QString labelText() const;
  [[nodiscard]] QString valueText() const;
  [[nodiscard]] std::optional<QColor> valueColour() const { return valueColour_; }
  [[nodiscard]] PrivateBillingPill* pill() const { return pill_; }

private:
  StyledText* label_ = nullptr;
  StyledText* value_ = nullptr;
  std::optional<QColor> valueColour_;
  PrivateBillingPill* pill_ = nullptr;
};

/// A thin rounded bar that fills from `from` to the fraction (clamped to
/// 0..1) over 450 ms.
class PrivateBillingMeter final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kFillMs = 450;
  PrivateBillingMeter(double fraction, QColor colour, double from = 0.0, QWidget* parent = nullptr);
  [[nodiscard]] double fraction() const { return fraction_; }
  [[nodiscard]] double shownFraction() const { return shown_; }
  [[nodiscard]] QColor colour() const { return colour_; }
  [[nodiscard]] QSize sizeHint() const override { return {120, 8}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double fraction_;
  double shown_ = 0.0;
  QColor colour_;
  QVariantAnimation* animation_ = nullptr;
};

/// A cycle's lessons: one segment per lesson up to 16, a meter above that,
/// nothing for a cycle without lessons. Announced as one label.
class PrivateBillingCycleTrack final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kMostSegments = 16;
  /// `previousConsumed`: the lessons filled when the track was last drawn,
  /// so a redraw animates only what changed.
  PrivateBillingCycleTrack(qint64 consumed, qint64 count, const QString& label, qint64 previousConsumed = 0,
                           QWidget* parent = nullptr);
  [[nodiscard]] bool usesMeter() const { return meter_ != nullptr; }
  [[nodiscard]] PrivateBillingMeter* meter() const { return meter_; }
  [[nodiscard]] int segmentCount() const { return int(segments_.size()); }
  /// How far segment i has turned to the filled colour, 0..1.
  [[nodiscard]] double segmentFill(int i) const { return segments_.at(std::size_t(i)).shown; }
  [[nodiscard]] bool segmentFilled(int i) const { return segments_.at(std::size_t(i)).filled; }
  [[nodiscard]] static int segmentMs(int i) { return 180 + 30 * i; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  struct Segment {
    bool filled = false;
    double shown = 0.0;
    QVariantAnimation* animation = nullptr;
  };
  std::vector<Segment> segments_;
  PrivateBillingMeter* meter_ = nullptr;
};

/// Four placeholder bars: the pill, the caption, the headline and the meter.
class PrivateBillingSkeleton final : public QWidget {
  Q_OBJECT
public:
  explicit PrivateBillingSkeleton(QWidget* parent = nullptr);
  [[nodiscard]] QSize sizeHint() const override { return {280, 112}; }

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quorvi
