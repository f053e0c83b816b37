/*
 * Runs work in a forked child and passes its figures back through a pipe, first a 64-bit count,
 * then that many raw doubles. The parent reads both before it waits for the child. A result cut
 * short becomes an empty optional, which the benchmark wrapper turns into a skip.
 */
#include "bench/support/Child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace bench {
namespace {

// A pipe may deliver fewer bytes than asked, so this loops until `size` is met; end of file before
// that is a failure.
bool readAll(int fd, void* into, size_t size) {
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = read(fd, bytes, size);
        if (got <= 0) {
            return false;
        }
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

void writeAll(int fd, const void* from, size_t size) {
    const auto* bytes = static_cast<const char*>(from);
    while (size > 0) {
        const ssize_t put = write(fd, bytes, size);
        if (put <= 0) {
            return;
        }
        bytes += put;
        size -= static_cast<size_t>(put);
    }
}

}  // namespace

std::optional<std::vector<double>> inChild(const std::function<std::vector<double>()>& work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const std::vector<double> figures = work();
        const uint64_t count = figures.size();
        writeAll(pipeEnds[1], &count, sizeof count);
        writeAll(pipeEnds[1], figures.data(), count * sizeof(double));
        // Nothing of the child's teardown is measured.
        _exit(0);
    }
    // While this copy of the write end stays open, the reads below would never see end of file if
    // the child died early.
    close(pipeEnds[1]);
    std::optional<std::vector<double>> figures;
    uint64_t count = 0;
    // The count is checked before it sizes the buffer.
    if (child > 0 && readAll(pipeEnds[0], &count, sizeof count) && count < 1024) {
        std::vector<double> read(count);
        if (readAll(pipeEnds[0], read.data(), count * sizeof(double))) {
            figures = std::move(read);
        }
    }
    close(pipeEnds[0]);
    // Waits only after reading, since a child blocked on a full pipe could not exit.
    if (child > 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    return figures;
}

double megabytesOf(const char* field, const char* file) {
    const std::string wanted = std::string(field) + ":";
    std::ifstream status(file);
    for (std::string line; std::getline(status, line);) {
        // The colon rules out longer field names. "VmHWM: 20480 kB" gives 20, as `stod` stops at
        // the unit.
        if (line.starts_with(wanted)) {
            return std::stod(line.substr(wanted.size())) / 1024;
        }
    }
    return -1;
}

void countersFromChild(benchmark::State& state, const std::function<std::vector<double>()>& work,
                       std::initializer_list<const char*> counters, const char* failure) {
    std::optional<std::vector<double>> figures;
    for (auto _ : state) {
        figures = inChild(work);
    }
    if (!figures || figures->size() != counters.size()) {
        state.SkipWithError(failure);
        return;
    }
    auto figure = figures->begin();
    for (const char* counter : counters) {
        state.counters[counter] = *figure++;
    }
}

}  // namespace bench
