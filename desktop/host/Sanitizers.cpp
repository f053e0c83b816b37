// Settings that the sanitizers read from every program that links the host. Other builds never call these.
extern "C" {

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

/// Only the GL driver is excused.
const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libEGL_mesa\nleak:libLLVM\n";
}

/// Races among the GL driver's own threads, on its own barriers; nothing else is excused.
const char* __tsan_default_suppressions() {
    return "race:_dri.so\n";
}
}
