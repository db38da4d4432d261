#pragma once

#include <functional>

// The most memory the work kept resident above what the process held when it began, in
// bytes: the kernel's high-water mark, reset first (Linux; 0 where it cannot be read).
class PeakMemory
{
public:
    static double of(const std::function<void()> &work);

private:
    static double statusKilobytes(const char *field);
};
