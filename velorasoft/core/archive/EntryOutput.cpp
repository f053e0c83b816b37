#include "velorasoft/core/archive/EntryOutput.h"

#include <unistd.h>

#include <cerrno>

namespace vl {

EntryOutput::EntryOutput(std::string path) : path_(std::move(path)) {
    errno = 0;
    if (path_.ends_with('/')) {
        isFolder_ = FileControl::createDirRecursion(path_);
    } else {
        file_ = FileControl::createFileControl(path_, "wb", FileControl::kWritable, true);
    }
    if (!isOpen()) {
        error_ = errno;
    }
}

EntryOutput::~EntryOutput() {
    if (file_) {
        file_.reset();
        FileControl::removeFile(path_);
    }
}

bool EntryOutput::write(const void* data, size_t count) {
    errno = 0;
    const bool written = file_ && file_->writeData(data, count) == count;
    error_ = written ? error_ : errno;
    return written;
}

bool EntryOutput::finish() {
    errno = 0;
    // On the disk before it counts as unpacked: a pack's record, written next and synced, must not outlive a power cut
    // that the pack's bytes do not.
    if (file_ && file_->refresh() && fdatasync(fileno(file_->getFileHandle())) == 0 && file_->finish()) {
        file_.reset();
        return true;
    }
    error_ = isFolder_ ? error_ : errno;
    return isFolder_;
}

}  // namespace vl
