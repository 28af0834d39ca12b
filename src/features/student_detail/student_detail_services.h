#pragma once

// Offered for reuse by other features.

#include "features/private_students/presentation/lesson_actions.h"
#include "features/student_detail/presentation/pages/student_detail_screen.h"
#include "features/student_detail/presentation/widgets/profile/student_detail_barcode_card.h"

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

using StudentDetailPush =
    std::function<void(const QString& to, std::any extra, StudentDetailScreen::OnResult onResult)>;

/// The Student tab: the profile content with the quick actions on top.
[[nodiscard]] StudentDetailBody::TabContent studentDetailProfileTab(StudentDetailPush push);
/// The Guardian tab: the guardian content, its pushes through `push`.
[[nodiscard]] StudentDetailBody::TabContent studentDetailGuardianTab(StudentDetailPush push);

/// The Sessions tab: the student's lessons a month at a time, group lessons
/// included; a tapped lesson opens `showDetails`, whose edit action opens
/// the page's lesson editor.
[[nodiscard]] StudentDetailBody::TabContent studentDetailLessonsTab(LessonDetailsAction showDetails);

/// What a tap on a lesson of the lessons tab opens: the lesson's sheet.
[[nodiscard]] LessonDetailsAction studentDetailLessonDetails();

/// The student page's dependencies from the account scope: the scope's
/// students and groups state holders, a sessions state holder of its own,
/// the tab contents and the workspace context of the menu; a lesson tapped
/// in the lessons tab opens `showLessonDetails`.
[[nodiscard]] StudentDetailScreen::Dependencies studentDetailDependenciesFromContainer(
    std::function<void(const QString& to, std::any extra, StudentDetailScreen::OnResult onResult)> push,
    std::function<void()> back, LessonDetailsAction showLessonDetails = studentDetailLessonDetails());

/// Loads the student's ID card as the teacher's card settings draw it, for
/// the card's section wherever it shows.
void loadStudentIdCard(const Student& student, StudentDetailBarcodeCard::CardLoaded done);

/// The page of "/students/<id>"; a placeholder while the account has no
/// students or groups state holder.
[[nodiscard]] QWidget* studentDetailRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
