#pragma once
// Runs a batch of independent raster jobs side by side. A new screen shows a dozen
// pictures at once and the rasteriser is the slow part of showing it, so they are made on
// several threads; a build without threads (the browser's) runs them on the caller's.
#include <cstddef>
#include <functional>

namespace vzlom {

class RasterPool {
public:
    // `threads`: 0, one per core (at most 8); 1, the calling thread only, no thread is ever
    // started; N, at most N (the calling thread counts as one).
    explicit RasterPool(unsigned threads = 0);

    // Runs job(0) ... job(count - 1), each once, and returns when all are done. The calling
    // thread takes jobs too. Jobs may run at the same time, so each must touch only its own
    // data.
    void run(std::size_t count, const std::function<void(std::size_t)>& job) const;

    // The most threads a batch uses.
    unsigned threads() const { return threads_; }

private:
    unsigned threads_;
};

}  // namespace vzlom
