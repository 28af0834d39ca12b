#pragma once

#include "features/students/presentation/widgets/form/student_form_pickers.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QWidget>

class QComboBox;
class QLabel;

namespace quorvi {

/// How the private billing start is chosen, in the order offered.
enum class PrivateBillingStartPreset { today, monthStart, custom };

/// The date from which private billing starts: today, the first of this
/// month or a chosen date. A choice is reported; the screen passes it back.
class PrivateBillingStartEditor final : public QWidget {
  Q_OBJECT
public:
  PrivateBillingStartEditor(QDate start, StudentFormClock clock,
                            StudentFormDatePicker pickDate = defaultStudentFormDatePicker(),
                            QWidget* parent = nullptr);

  void setStart(const QDate& start);
  [[nodiscard]] const QDate& start() const { return start_; }

  /// The item shown for a start (on the first of a month, `today`).
  [[nodiscard]] static PrivateBillingStartPreset presetFor(const QDate& start, const QDate& today);

  [[nodiscard]] QComboBox* presetBox() const { return preset_; }
  [[nodiscard]] QString startText() const;

Q_SIGNALS:
  void startChosen(const QDate& start);

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void refresh();
  void choosePreset(int index);
  [[nodiscard]] QDate today() const;

  QDate start_;
  StudentFormClock clock_;
  StudentFormDatePicker pickDate_;
  QLabel* label_ = nullptr;
  QComboBox* preset_ = nullptr;
  QLabel* startLabel_ = nullptr;
};

/// What the first month of a private plan costs from a start date; it only
/// informs.
class PrivateBillingStartPreview final : public QWidget {
  Q_OBJECT
public:
  struct Values {
    QDate start;
    QString plan;
    /// Whole units; 0 when the price text is not a whole number.
    qint64 price = 0;
    QString currency;
    bool operator==(const Values&) const = default;
  };

  explicit PrivateBillingStartPreview(Values values, QWidget* parent = nullptr);

  void setValues(const Values& values);
  [[nodiscard]] const Values& values() const { return values_; }

  /// The lines shown in a language ("ar" or "en"): none, one or two.
  [[nodiscard]] static QStringList lines(QStringView languageCode, const Values& values);
  /// The lines shown now.
  [[nodiscard]] QStringList shownLines() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  Values values_;
  QLabel* first_ = nullptr;
  QLabel* second_ = nullptr;
};

}  // namespace quorvi
