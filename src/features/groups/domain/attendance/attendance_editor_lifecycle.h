#pragma once

namespace quorvi {

/// Where the attendance editor of one lesson stands.
enum class AttendanceEditorLifecycle { loading, newDraft, editing, saving, updating, saved, error };

}  // namespace quorvi
