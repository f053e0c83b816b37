#include "desktop/host/GameLog.h"

#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "desktop/host/LogWriter.h"

namespace desktop {
namespace {

std::atomic<bool> everything = false;
/// Made once, before the game logs, and stopped at the normal end of the process.
std::atomic<LogWriter*> file = nullptr;

}  // namespace

void GameLog::write(std::string_view line, engine::LogLevel level) {
    if (LogWriter* kept = file.load()) {
        kept->write(line);
    }
    if (everything || level >= engine::LogLevel::kWarning) {
        LogWriter::standardError().write(line);
    }
}

bool GameLog::keepIn(const std::filesystem::path& path, std::string& error) {
    if (file.load()) {
        return true;
    }
    std::error_code ignored;
    std::filesystem::rename(path, path.string() + ".1", ignored);
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        error = "cannot keep the log in " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    file = new LogWriter(descriptor);
    // The process's end closes the file.
    std::atexit([] { file.load()->stop(); });
    return true;
}

void GameLog::showEverything(bool shown) {
    everything = shown;
}

void GameLog::flush() {
    if (LogWriter* kept = file.load()) {
        kept->flush();
    }
    LogWriter::standardError().flush();
}

}  // namespace desktop
