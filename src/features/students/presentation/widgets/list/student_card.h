#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <Qt>

class QPainter;

namespace quorvi {

class AppLocalizations;
struct Student;

/// One student of the list, drawn by the list's delegate: avatar, name,
/// grade, badges and a chevron pointing in the reading direction. It shows
/// no money, status or group names.
class StudentCard final {
public:
  /// A badge's text and which colour of the scheme it is drawn in.
  struct Badge {
    enum class Tone { primary, secondary };
    QString label;
    Tone tone = Tone::secondary;
    friend bool operator==(const Badge&, const Badge&) = default;
  };

  StudentCard() = delete;

  /// The private badge (only for an "individual" student), then the
  /// billing badge.
  [[nodiscard]] static QList<Badge> badges(const Student& student, const AppLocalizations& l10n);
  /// The grade line: the grade, or "Grade not specified".
  [[nodiscard]] static QString gradeText(const Student& student, const AppLocalizations& l10n);

  static void paint(QPainter& painter, const QRectF& rect, const Student& student, const AppLocalizations& l10n,
                    Qt::LayoutDirection direction, bool hovered);

  static constexpr int kWideWidth = 380;
  static constexpr int kHeight = 112;
  static constexpr int kRadius = 16;
  static constexpr int kAvatarSize = 52;
};

}  // namespace quorvi
