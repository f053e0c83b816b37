#pragma once

#include <memory>
#include <string>

#include "velorasoft/core/files/FileControl.h"

namespace vl {

/// Where one archive entry goes under the writable root. Unless it is finished, the file is removed again.
class EntryOutput {
public:
    /// A path that ends in "/" makes a folder, to which nothing can be written.
    explicit EntryOutput(std::string path);
    ~EntryOutput();

    bool isOpen() const { return file_ || isFolder_; }
    bool write(const void* data, size_t count);
    /// Keeps the file, if all of it reached the disk.
    bool finish();
    /// The errno of the last step that failed, or 0.
    int error() const { return error_; }

private:
    std::string path_;
    std::unique_ptr<FileControl> file_;
    bool isFolder_ = false;
    int error_ = 0;
};

}  // namespace vl
