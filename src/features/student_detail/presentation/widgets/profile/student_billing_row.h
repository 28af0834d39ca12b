#pragma once

#include "features/students/domain/student.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace quorvi {

class AppLocalizations;
class StyledText;

/// One billing line of the basic information: the plan and price that apply
/// to the student (from a group or the student's own), the student's own
/// exemption or discount, and where the price comes from.
class StudentBillingRow final : public QWidget {
  Q_OBJECT
public:
  StudentBillingRow(Student student, QString billingMode, qint64 price, QString currency, QString caption,
                    QWidget* parent = nullptr);

  /// "Monthly", "Every N sessions" or, for any other mode, "Per Session".
  [[nodiscard]] static QString modeLabel(const QString& billingMode, const AppLocalizations& l10n);
  /// The exemption text, or the mode, " · " and the formatted price.
  [[nodiscard]] static QString mainLine(const Student& student, const QString& billingMode, qint64 price,
                                        const QString& currency, const AppLocalizations& l10n);
  /// "After discount: " and the adjusted price, only for a discounted student.
  [[nodiscard]] static std::optional<QString> discountLine(const Student& student, qint64 price, const QString& currency,
                                                           const AppLocalizations& l10n);

  [[nodiscard]] StyledText* mainText() const { return main_; }
  /// Null without a discount.
  [[nodiscard]] StyledText* discountText() const { return discount_; }
  [[nodiscard]] StyledText* captionText() const { return caption_; }

private:
  StyledText* main_ = nullptr;
  StyledText* discount_ = nullptr;
  StyledText* caption_ = nullptr;
};

}  // namespace quorvi
