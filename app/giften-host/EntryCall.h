#pragma once

#include <QFunctionPointer>
#include <cstdint>

// Calls the library's GetPga_Giften, resolved by name, in the convention the library exports
// it with: a plain C call, except on 32-bit Windows, where it takes the register convention.
namespace EntryCall {

void invoke(QFunctionPointer entry, std::int32_t role, std::int32_t taxpayerId,
            std::uintptr_t hostWindow, const std::int32_t *hostRect, std::int32_t *result);

} // namespace EntryCall
