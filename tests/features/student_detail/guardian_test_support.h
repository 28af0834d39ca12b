/*
 * Builds a StudentsCubit from small use cases that read and write lists held by the fixture, so a
 * test steers it by changing roster or updateFailure and reads back updates. The two recorders
 * take the place of the portal upload and the link opener, note what they were asked for and can
 * be told to answer differently. SetUp must run before students is used, and TearDown removes the
 * window before the cubit is closed.
 */
#pragma once

// The notes card and the guardian tab over a students state holder whose
// roster behaves like the stored table (an update replaces the row), with
// the portal upload, pushes, opened links and notices recorded, in a themed
// offscreen window.
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "features/students/domain/bulk_student_add_result.h"
#include "features/students/domain/parent_portal_data_sync.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "../students/students_list/students_list_test_support.h"
#include "finance_reads_stub.h"
#include "test_support.h"

#include <QFuture>
#include <QUrl>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi::testing {

/// Records every upload asked for and answers with `answer` (done by default).
class RecordingPortalSync final : public ParentPortalDataSync {
public:
  QFuture<void> syncPortalData(const QString& studentId) override {
    // Noted before answer runs, so an upload that fails or never finishes is counted too.
    uploads << studentId;
    return answer ? answer() : QtFuture::makeReadyFuture();
  }
  QStringList uploads;
  std::function<QFuture<void>()> answer;
};

/// Records the links handed to the platform while it lives.
class RecordingUrlOpener {
public:
  // setUrlOpener hands back the opener it replaces, which the destructor puts back. Nested
  // recorders must therefore end in reverse order, as scopes do.
  RecordingUrlOpener()
      : previous_(WhatsAppHelper::setUrlOpener([this](const QUrl& url, WhatsAppHelper::LaunchMode) {
          opened << url.toString();
          return opens;
        })) {}
  ~RecordingUrlOpener() { WhatsAppHelper::setUrlOpener(previous_); }
  // The installed handler holds this object's address, and a copy would restore the previous
  // opener a second time.
  RecordingUrlOpener(const RecordingUrlOpener&) = delete;
  RecordingUrlOpener& operator=(const RecordingUrlOpener&) = delete;

  QStringList opened;
  // Read at each call, so it can be changed midway; false refuses the link but still records it.
  bool opens = true;

private:
  // Declared last so that opened and opens exist before the initialiser installs the handler that
  // uses them.
  WhatsAppHelper::UrlOpener previous_;
};

inline Student guardianStudent(const QString& id = QStringLiteral("s1")) {
  Student s = listStudent(id, QStringLiteral("Mariam Adel"));
  s.groupIds = {QStringLiteral("g1")};
  return s;
}

class GuardianFixture : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    StudentsCubit::Dependencies deps;
    // The lambda reads roster when the cubit asks, so a test may fill it after SetUp.
    deps.getAllStudents = std::make_shared<StudentsListUseCase<std::vector<Student>, NoParams>>(
        [this](const NoParams&) -> Result<std::vector<Student>> { return roster; });
    deps.updateStudent = std::make_shared<StudentsListUseCase<Unit, StudentParams>>(
        [this](const StudentParams& p) -> Result<Unit> {
          // Recorded before the failure check: a refused update shows in updates but leaves roster
          // as it was. An unknown id changes no row and still succeeds.
          updates.push_back(p.student);
          if (updateFailure) return failed<Unit>(*updateFailure);
          for (Student& s : roster)
            if (s.id == p.student.id) s = p.student;
          return Unit{};
        });
    deps.deleteStudent =
        std::make_shared<StudentsListUseCase<Unit, QString>>([](const QString&) -> Result<Unit> { return Unit{}; });
    deps.finance = std::make_shared<FinanceReadsStub>();
    students = std::make_shared<StudentsCubit>(std::move(deps));
  }
  void TearDown() override {
    // Widgets go first, while the cubit they may use is still open.
    delete window;
    window = nullptr;
    processEvents();
    // processEvents does not carry out deleteLater requests, so they are sent by hand before the
    // cubit closes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    students->close();
    UiKitTest::TearDown();
  }

  [[nodiscard]] AppSnackBarNotice* notice() const { return AppSnackBarHost::of(window).current(); }
  [[nodiscard]] QString noticeText() const { return notice() ? notice()->message() : QString(); }

  std::shared_ptr<StudentsCubit> students;
  std::vector<Student> roster;
  std::vector<Student> updates;
  std::optional<Failure> updateFailure;
  RecordingPortalSync portal;
};

// For example "card", true, false gives card_en_light.png.
inline QString guardianShot(const QString& what, bool english, bool dark) {
  return screenshotPath(QStringLiteral("%1_%2_%3.png")
                            .arg(what, english ? QStringLiteral("en") : QStringLiteral("ar"),
                                 dark ? QStringLiteral("dark") : QStringLiteral("light")));
}

}  // namespace quorvi::testing
