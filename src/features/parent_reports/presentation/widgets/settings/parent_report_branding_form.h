#pragma once

#include "features/parent_reports/domain/parent_report_settings.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace quorvi {

class CircularSpinner;

/// The identity printed on parent reports (title, name, subject, centre,
/// phone), the custom footer and the brand switch, saved together by one
/// button. The fields are filled once from the settings it is created with;
/// a save hands the host a changed copy of the latest settings it was given.
class ParentReportBrandingForm final : public QWidget {
  Q_OBJECT
public:
  using OnSave = std::function<void(const ParentReportSettings&)>;

  ParentReportBrandingForm(const ParentReportSettings& settings, bool isSaving, OnSave onSave,
                           QWidget* parent = nullptr);

  /// The settings a save starts from; the fields keep what was typed.
  void setSettings(const ParentReportSettings& settings) { settings_ = settings; }
  void setSaving(bool saving);
  [[nodiscard]] bool isSaving() const { return saving_; }

  /// Validates the name and, when it holds, hands the changed settings on.
  void save();

  [[nodiscard]] QLineEdit* prefixField() const { return prefix_; }
  [[nodiscard]] QLineEdit* nameField() const { return name_; }
  [[nodiscard]] QLineEdit* subjectField() const { return subject_; }
  [[nodiscard]] QLineEdit* centerField() const { return center_; }
  [[nodiscard]] QLineEdit* phoneField() const { return phone_; }
  [[nodiscard]] QPlainTextEdit* footerField() const { return footer_; }
  [[nodiscard]] QCheckBox* brandingSwitch() const { return branding_; }
  [[nodiscard]] QPushButton* saveButton() const { return saveButton_; }
  /// The message under the name field; empty while the name has no error.
  [[nodiscard]] QString nameError() const;

private:
  QLineEdit* field(const QString& label, bool phone);
  void showNameError(const QString& message);
  [[nodiscard]] static std::optional<QString> emptyToNull(const QString& text);

  ParentReportSettings settings_;
  bool saving_ = false;
  OnSave onSave_;
  QVBoxLayout* column_ = nullptr;
  QLineEdit* prefix_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLabel* nameError_ = nullptr;
  QLineEdit* subject_ = nullptr;
  QLineEdit* center_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QPlainTextEdit* footer_ = nullptr;
  QCheckBox* branding_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  CircularSpinner* spinner_ = nullptr;
};

}  // namespace quorvi
