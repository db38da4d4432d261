/*
 * Keeps the host's arguments for the current call in one static object that record fills and
 * current hands out.
 */
#include "data/HostCallContext.h"

#include <cstring>

HostCallContext &HostCallContext::current()
{
    static HostCallContext context;
    return context;
}

void HostCallContext::record(AangeverRole role, qint32 taxpayerId, quintptr hostWindow,
                             const void *hostRect)
{
    HostCallContext &c = current();
    c.Role = role;
    c.TaxpayerId = taxpayerId;
    c.HostWindow = hostWindow;
    // Cleared first, so a null rectangle gives four zeros instead of the previous call's values.
    c.HostRect = {};
    if (hostRect)
        std::memcpy(c.HostRect.data(), hostRect, sizeof(c.HostRect));
}
