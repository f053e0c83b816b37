#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Object.h"

namespace vl {
class CheckedReader;
}

namespace velora {

/// A binary animation file: rectangles of a picture (modules), frames that place them, and acts that list frames. It
/// holds no picture and draws nothing.
class AnimInfo : public engine::Object {
public:
    /// A module placed in a frame.
    struct Cut {
        int16_t module = 0;
        int16_t offsetX = 0;
        int16_t offsetY = 0;
        int16_t trans = 0;

        bool operator==(const Cut&) const = default;
    };
    using Frame = std::vector<Cut>;
    using Act = std::vector<int16_t>;

    /// Null when the file is missing, short or has a negative count.
    static AnimInfo* animInfoWithFile(const std::string& path);

    /// From the file's transform code to the stored one.
    static int16_t getTransPara(int16_t code);

    /// Looks in the application package, and then under the writable root.
    bool initWithFileName(const std::string& path);

    const std::vector<engine::Rect>& getModules() const { return modules_; }
    const std::vector<Frame>& getFrames() const { return frames_; }
    const std::vector<Act>& getActs() const { return acts_; }

    void showInLog() const;

private:
    void loadModules(vl::CheckedReader& in);
    void loadFrames(vl::CheckedReader& in);
    void loadActs(vl::CheckedReader& in);

    std::vector<engine::Rect> modules_;
    std::vector<Frame> frames_;
    std::vector<Act> acts_;
};

}  // namespace velora
