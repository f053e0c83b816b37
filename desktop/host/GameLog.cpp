#include "desktop/host/GameLog.h"

#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "desktop/host/LogWriter.h"
#include "platform/engine/services/DataFolder.h"

namespace desktop {
namespace {

std::atomic<bool> everything = false;
/// Made once, before the game logs, and stopped at the normal end of the process.
std::atomic<LogWriter*> file = nullptr;
/// Set before the file is.
size_t fileLimit = 0;
std::atomic<size_t> fileBytes = 0;

}  // namespace

void GameLog::write(std::string_view line, engine::LogLevel level) {
    if (LogWriter* kept = file.load()) {
        // With the line end. The line that crosses the limit is the last; the note after it says why.
        const size_t before = fileBytes.fetch_add(line.size() + 1);
        if (before < fileLimit) {
            kept->write(line);
            if (before + line.size() + 1 >= fileLimit) {
                kept->write("The log is full: the lines after this one are not kept.");
            }
        }
    }
    if (everything || level >= engine::LogLevel::kWarning) {
        LogWriter::standardError().write(line);
    }
}

bool GameLog::keepIn(const std::filesystem::path& folder, const std::string& name, std::string& error, size_t limit) {
    if (file.load()) {
        return true;
    }
    const std::string root = folder.string();
    // The log tells of the player's doings, their chat among them: it is theirs alone. Made afresh each run, it is
    // never one that another user could read before.
    // A first run has no log of a run before to keep. Looking does not follow a link; moving one moves the link.
    if (std::error_code missing;
        std::filesystem::symlink_status(folder / name, missing).type() != std::filesystem::file_type::not_found) {
        engine::files::moveWithin(root, name, name + ".1");
    }
    engine::files::WriteResult result;
    const engine::files::OwnFile opened =
        engine::files::openOwn(root, name, "wb", &result, engine::files::Access::OwnerOnly);
    const int descriptor = opened ? ::fcntl(::fileno(opened.get()), F_DUPFD_CLOEXEC, 0) : -1;
    if (descriptor < 0) {
        error =
            "cannot keep the log in " + (folder / name).string() + ": " + std::strerror(opened ? errno : result.error);
        return false;
    }
    fileLimit = limit;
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
