#pragma once

#include <cstdint>

#if defined(_WIN32)
#define GIFTEN_EXPORT // exported by name at ordinal 1 through Giften.def
#else
#define GIFTEN_EXPORT __attribute__((visibility("default")))
#endif

#if !defined(_WIN32) || defined(_WIN64)
// The module's one exported function. Shows the gifts window for the taxpayer with the given
// ID, modally, and returns when it has been closed; writes the role through result.
// hostRect: the address of four 32-bit integers (left, top, and two carried words).
extern "C" GIFTEN_EXPORT void GetPga_Giften(std::int32_t role, std::int32_t taxpayerId,
                                            std::uintptr_t hostWindow, const std::int32_t *hostRect,
                                            std::int32_t *result);
#endif
// On 32-bit Windows the export takes the host compiler's register convention, which C++ cannot
// declare: role, taxpayer and window in EAX, EDX and ECX, the rectangle's and the result's
// addresses pushed in that order, both popped by the callee.
