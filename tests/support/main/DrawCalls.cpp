#include "tests/support/main/DrawCalls.h"

#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<int> calls;

/// The driver's own entry, which comes after the program's in the search order.
template <class Function>
Function driver(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static const auto draw = driver<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    ++calls;
    draw(mode, first, count);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    static const auto draw = driver<void (*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    ++calls;
    draw(mode, count, type, indices);
}

}  // extern "C"

namespace rig {

int drawCalls() {
    return calls;
}

}  // namespace rig
