// Settings that the sanitizers read from every program that links the host. Other builds never call these.
extern "C" {

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

/// The GL driver is excused; and what a thread's thread-locals hold until it ends (the log's way to the host, the C
/// library's record of their destructors), unseen by the leak checker in a thread given an ended one's system id.
const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libEGL_mesa\nleak:libLLVM\n"
           "leak:engine::logText\nleak:__cxa_thread_atexit_impl\n";
}

/// Races among the GL driver's own threads, on its own barriers; nothing else is excused.
const char* __tsan_default_suppressions() {
    return "race:_dri.so\n";
}
}
