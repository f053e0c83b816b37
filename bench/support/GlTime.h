#pragma once

#include <chrono>

namespace bench {

/// The real time this thread has spent inside GL calls, in seconds, since it began. The bench program stands in for
/// every function of the GL header (written by time_gl_calls.py): each times the call and goes on to the driver's
/// own. The library's calls come to these too, since the program's functions come first when the library's are bound.
double glSeconds();

/// Whether this thread is inside a GL call: what it allocates then is the driver's.
bool insideGl();

/// The driver's function of that name.
void* nextGlFunction(const char* name);

/// Adds the time until its end to the thread's time in GL.
class GlCall {
public:
    GlCall();
    ~GlCall();
    GlCall(const GlCall&) = delete;
    GlCall& operator=(const GlCall&) = delete;

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace bench
