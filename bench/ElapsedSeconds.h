#pragma once

#include <chrono>
#include <functional>

// The wall-clock seconds the work took.
inline double elapsedSeconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
