// ParallelWork.h - the pieces of one big job (a large cell block made present, digested or copied) run at
// once on a few helper threads besides the caller's.
//
// The helpers are started for the job and joined before it returns, whatever happens: a piece that throws
// has its exception rethrown on the caller's thread once every piece has ended. They run with the signals
// that end the program blocked, so a handler (TemporaryItems.h) runs on the thread that holds the items. A
// piece touches raw bytes only, never a handle's master pointer (the handle table is the main thread's).
#pragma once

#include <cstddef>
#include <functional>

namespace QVIO {

// The helper threads a job may take besides the caller's: one less than the processors this process may
// run on, at most 3 (0 on a single processor).
unsigned ParallelHelpers();

// Calls work(i) once for each i in [0, pieces), on the caller's thread and up to ParallelHelpers() others,
// and returns when all are done. A helper that cannot be started leaves its pieces to the others.
void RunPieces(size_t pieces, const std::function<void(size_t)>& work);

}  // namespace QVIO
