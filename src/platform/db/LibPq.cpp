#include "platform/db/LibPq.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

struct Functions
{
    decltype(&PQstatus) status = nullptr;
    decltype(&PQtransactionStatus) transactionStatus = nullptr;
};

// Looked up once a handle exists, so the driver has loaded libpq by then; never loads it.
template<class F>
F resolve(const char *name)
{
#ifdef _WIN32
    HMODULE library = GetModuleHandleW(L"libpq.dll");
    return library ? reinterpret_cast<F>(GetProcAddress(library, name)) : nullptr;
#else
    void *library = dlopen("libpq.so.5", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return nullptr;
    F function = reinterpret_cast<F>(dlsym(library, name));
    dlclose(library); // only the reference taken above; the driver keeps it loaded
    return function;
#endif
}

const Functions &functions()
{
    static const Functions found{resolve<decltype(&PQstatus)>("PQstatus"),
                                 resolve<decltype(&PQtransactionStatus)>("PQtransactionStatus")};
    return found;
}

} // namespace

ConnStatusType LibPq::status(const PGconn *connection)
{
    if (!connection || !functions().status)
        return CONNECTION_BAD;
    return functions().status(connection);
}

PGTransactionStatusType LibPq::transactionStatus(const PGconn *connection)
{
    if (!connection || !functions().transactionStatus)
        return PQTRANS_UNKNOWN;
    return functions().transactionStatus(connection);
}
