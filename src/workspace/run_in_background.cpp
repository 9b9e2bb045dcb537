#include "workspace/run_in_background.h"

#include "table_input/huge_pages.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tallyline {

namespace {

// A person starts a handful of loads and runs at most; with this many threads no job
// queues behind another. The pool is destroyed after main returns and waits for jobs
// still running, so none outlives the data it reads.
constexpr int maxWorkers = 16;

// A 20 MB file becomes tens of megabytes of allocations on the workers, each touched
// once. In a worker's own arena, or mapped one by one, they are faulted in 4 KiB at a
// time: tens of thousands of page faults, which on virtual machines cost more than the
// reading. So, as the command line does for its heap, the workers allocate from the
// main heap, reserved in large steps and marked for huge pages before it is written
// (only a hint: where transparent huge pages are off, nothing changes), and buffers up
// to 32 MiB stay on it. The heap keeps what it grew to for the next file.
void shareHugePageHeapWithWorkers()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
    backHeapWithHugePages();
}

struct Workers {
    QThreadPool pool;
    Workers()
    {
        shareHugePageHeapWithWorkers();
        pool.setMaxThreadCount(maxWorkers);
    }
};

} // namespace

QThreadPool& backgroundWorkers()
{
    static Workers workers;
    return workers.pool;
}

} // namespace tallyline
