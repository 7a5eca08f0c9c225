/*
 * Shares a batch out through one atomic counter: each thread takes the next index until none is
 * left, so a slow job does not hold up the others.
 */
#include "frontend/raster_pool.hpp"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace vzlom {

namespace {
constexpr unsigned max_threads = 8;
}  // namespace

RasterPool::RasterPool(unsigned threads) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    threads = 1;  // a browser build without threads could not start one
#endif
    // hardware_concurrency may return 0, which counts as one; 16 cores give 8. An explicit number
    // is not capped.
    if (threads == 0) threads = std::min(max_threads, std::max(1u, std::thread::hardware_concurrency()));
    threads_ = threads;
}

void RasterPool::run(std::size_t count, const std::function<void(std::size_t)>& job) const {
    if (count == 0) return;
    if (threads_ <= 1 || count == 1) {
        for (std::size_t i = 0; i < count; ++i) job(i);
        return;
    }
    // Three jobs on eight threads start only two helpers.
    const std::size_t workers = std::min<std::size_t>(count, threads_);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> helpers;
    helpers.reserve(workers - 1);
    for (std::size_t i = 1; i < workers; ++i) helpers.emplace_back(work);
    work();
    // The helpers use this call's locals by reference, so they must end before it returns.
    for (auto& t : helpers) t.join();
}

}  // namespace vzlom
