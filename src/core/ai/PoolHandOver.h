#pragma once

// Work handed to a thread pool goes through Qt's own locks, which the thread sanitizer
// cannot see (Qt is not built with it). The hand-over is told to it here, so that it
// still checks every access of ours on both sides: handOver() before the work is given
// to the pool (or a result given back), tookOver() where it is taken. Nothing in other
// builds.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);
namespace PoolHandOver {
inline char point;
inline void handOver()
{
    __tsan_release(&point);
}
inline void tookOver()
{
    __tsan_acquire(&point);
}
} // namespace PoolHandOver
#else
namespace PoolHandOver {
inline void handOver() {}
inline void tookOver() {}
} // namespace PoolHandOver
#endif
