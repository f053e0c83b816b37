#include "bench/support/GlTime.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace bench {
namespace {

thread_local std::chrono::steady_clock::duration inside{};

}  // namespace

double glSeconds() {
    return std::chrono::duration<double>(inside).count();
}

void* nextGlFunction(const char* name) {
    void* next = dlsym(RTLD_NEXT, name);
    if (!next) {
        std::fprintf(stderr, "velora_bench: the driver has no %s\n", name);
        std::abort();
    }
    return next;
}

GlCall::~GlCall() {
    inside += std::chrono::steady_clock::now() - start_;
}

}  // namespace bench
