#pragma once

#include <QtGlobal>
#include <array>

// The declarant role: 1 taxpayer, 2 partner; any other value is carried unchanged.
using AangeverRole = qint32;

// The call in progress, as the host handed it over. One for the whole module; each call
// overwrites it and it keeps the last call's values until the next.
struct HostCallContext
{
    AangeverRole Role = 0;
    qint32 TaxpayerId = 0;
    quintptr HostWindow = 0;
    std::array<qint32, 4> HostRect{}; // left, top, and two words that are carried only

    static HostCallContext &current();
    // Records a call; the rectangle's 16 bytes are copied, nothing keeps the caller's memory.
    static void record(AangeverRole role, qint32 taxpayerId, quintptr hostWindow,
                       const void *hostRect);
};
