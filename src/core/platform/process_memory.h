#pragma once

namespace quorvi {

/// Sets how the process's allocator gives memory back, once at the start,
/// before any worker thread: large buffers (a month's rows, a report's
/// lists) are mapped on their own and returned to the system when freed,
/// instead of being kept, free, in the arena of the thread that used them.
void configureProcessMemory();

/// Gives the system back the free pages the allocator still holds, after
/// a large computation let go of what it built. Takes a few milliseconds:
/// called on a worker, never on the UI thread.
void releaseFreedMemory();

}  // namespace quorvi
