#pragma once

#include "core/widgets/icons/material_icon.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image_style.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

/// The top of the report image: title and period, the student's name and
/// the identity chips. Inverted (on the deep accent) for the professional
/// design.
class ParentReportImageHeader final : public QWidget {
public:
  ParentReportImageHeader(const ParentReportImageStyle& style, const QString& title, const QString& periodLabel,
                          const QString& studentName, const std::vector<std::pair<MaterialIcon, QString>>& chips,
                          QWidget* parent = nullptr);
  [[nodiscard]] bool inverted() const { return inverted_; }
  [[nodiscard]] bool hasDivider() const { return !inverted_; }
  [[nodiscard]] QColor bandColor() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  ParentReportImageStyle style_;
  bool inverted_;
};

/// The foot of the report image: the sign-off, the teacher's phone, the
/// signature and the brand word.
class ParentReportFooter final : public QWidget {
public:
  /// `signaturePath` is drawn only when a file exists there (looked at now).
  ParentReportFooter(const ParentReportImageStyle& style, const QString& greeting, const QString& signOffName,
                     const std::optional<QString>& teacherPhone, const std::optional<QString>& signaturePath,
                     bool showBranding, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

/// A picture fitted whole into a fixed box; an empty box when it could not
/// be read.
class ParentReportSignature final : public QWidget {
public:
  ParentReportSignature(const QString& path, QSize box, QWidget* parent = nullptr);
  [[nodiscard]] bool hasPicture() const { return !picture_.isNull(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage picture_;
};

}  // namespace quorvi
