/*
 * Keeps for each thread the time spent in GL calls and the number underway, both updated as a
 * scope object is made and destroyed.
 */
#include "bench/support/GlTime.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace bench {
namespace {

thread_local std::chrono::steady_clock::duration inside{};
thread_local int callsUnderway = 0;

}  // namespace

double glSeconds() {
    return std::chrono::duration<double>(inside).count();
}

bool insideGl() {
    return callsUnderway > 0;
}

// `RTLD_NEXT` passes over the program's own function of that name, which would otherwise find
// itself.
void* nextGlFunction(const char* name) {
    void* next = dlsym(RTLD_NEXT, name);
    if (!next) {
        std::fprintf(stderr, "velora_bench: the driver has no %s\n", name);
        std::abort();
    }
    return next;
}

GlCall::GlCall() : start_(std::chrono::steady_clock::now()) {
    ++callsUnderway;
}

GlCall::~GlCall() {
    --callsUnderway;
    inside += std::chrono::steady_clock::now() - start_;
}

}  // namespace bench
