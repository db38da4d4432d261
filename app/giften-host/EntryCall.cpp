#include "EntryCall.h"

namespace EntryCall {

#if defined(_WIN32) && !defined(_WIN64)
#if !defined(__GNUC__)
#error "32-bit Windows: the host needs a register-convention call for this compiler"
#endif

// Role, taxpayer and window in EAX, EDX and ECX; the rectangle pushed first, then the result;
// the callee pops both, and keeps EBX, ESI, EDI and EBP.
void invoke(QFunctionPointer entry, std::int32_t role, std::int32_t taxpayerId,
            std::uintptr_t hostWindow, const std::int32_t *hostRect, std::int32_t *result)
{
    asm volatile("pushl %[rect]\n\t"
                 "pushl %[result]\n\t"
                 "call *%[entry]"
                 : "+a"(role), "+d"(taxpayerId), "+c"(hostWindow)
                 : [rect] "r"(hostRect), [result] "r"(result), [entry] "r"(entry)
                 : "memory", "cc");
}

#else

void invoke(QFunctionPointer entry, std::int32_t role, std::int32_t taxpayerId,
            std::uintptr_t hostWindow, const std::int32_t *hostRect, std::int32_t *result)
{
    using Entry = void (*)(std::int32_t, std::int32_t, std::uintptr_t, const std::int32_t *,
                           std::int32_t *);
    reinterpret_cast<Entry>(entry)(role, taxpayerId, hostWindow, hostRect, result);
}

#endif

} // namespace EntryCall
