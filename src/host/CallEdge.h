#pragma once

#include <functional>

// Where a call of the host ends: no error of any kind goes past it into the host's frames.
class CallEdge
{
public:
    // Runs the body of one call; an error that leaves it, whatever was thrown, is shown in an
    // error box, and run returns normally.
    static void run(const std::function<void()> &body);
};
