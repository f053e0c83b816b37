#include "velorasoft/core/archive/EntryOutput.h"

namespace vl {

EntryOutput::EntryOutput(std::string path) : path_(std::move(path)) {
    if (path_.ends_with('/')) {
        isFolder_ = FileControl::createDirRecursion(path_);
    } else {
        file_ = FileControl::createFileControl(path_, "wb", FileControl::kWritable, true);
    }
}

EntryOutput::~EntryOutput() {
    if (file_) {
        file_.reset();
        FileControl::removeFile(path_);
    }
}

bool EntryOutput::write(const void* data, size_t count) {
    return file_ && file_->writeData(data, count) == count;
}

bool EntryOutput::finish() {
    if (file_ && file_->refresh()) {
        file_.reset();
        return true;
    }
    return isFolder_;
}

}  // namespace vl
