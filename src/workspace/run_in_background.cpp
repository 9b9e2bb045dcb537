#include "workspace/run_in_background.h"

namespace tallyline {

namespace {

// A person starts a handful of loads and runs at most; with this many threads no job
// queues behind another. The pool is destroyed after main returns and waits for jobs
// still running, so none outlives the data it reads.
constexpr int maxWorkers = 16;

struct Workers {
    QThreadPool pool;
    Workers() { pool.setMaxThreadCount(maxWorkers); }
};

} // namespace

QThreadPool& backgroundWorkers()
{
    static Workers workers;
    return workers.pool;
}

} // namespace tallyline
