// Linked into each plug-in and into tarvik: the vtables of their abstract classes point here
// instead of at the runtime's copy, so loading the library or program resolves thousands fewer
// symbols (they become relative relocations). Like the runtime's own, a call is a fatal error.
#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("hidden"), noreturn)) void __cxa_pure_virtual() {
    std::fputs("pure virtual method called\n", stderr);
    std::abort();
}
