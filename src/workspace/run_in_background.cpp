#include "workspace/run_in_background.h"

#include "table_input/huge_pages.h"

namespace tallyline {

namespace {

// A person starts a handful of loads and runs at most; with this many threads no job
// queues behind another. The pool is destroyed after main returns and waits for jobs
// still running, so none outlives the data it reads.
constexpr int maxWorkers = 16;

struct Workers {
    QThreadPool pool;
    Workers()
    {
        // A 20 MB file becomes tens of megabytes of allocations on the workers, each
        // touched once: in a worker's own arena, or mapped one by one, they would be
        // faulted in 4 KiB at a time, which on virtual machines costs more than the
        // reading. The workers allocate from the main heap instead.
        backHeapWithHugePages();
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
