/*
 * Loads a sprite's animation data and can print it to the log. The file holds three sections in a
 * fixed order: modules, which are rectangles; frames, which are lists of cuts that place modules
 * at offsets; and acts, which are lists of frame numbers. No section is found by a position of its
 * own, so the loaders must run in that order on one shared reader.
 */
#include "velorasoft/graphics/sprite/AnimInfo.h"

#include "platform/engine/base/Log.h"
#include "velorasoft/core/files/FileControl.h"
#include "velorasoft/graphics/values/CheckedReader.h"
#include "velorasoft/graphics/values/Lookup.h"

namespace velora {

using engine::log;

namespace {

constexpr int16_t kStoredTrans[] = {0, 2, 1, 3, 5, 6, 7, 4};
constexpr int kSectionHeadSize = 4;

/// Every item of the file begins with a 16-bit value.
size_t readCount(vl::CheckedReader& in) {
    // The size passed is the least an item can take: an empty frame or act is just its own 16-bit
    // count, while a module takes eight bytes.
    return in.checkCount(in.s16(), sizeof(int16_t));
}

size_t beginSection(vl::CheckedReader& in) {
    in.bytes(kSectionHeadSize);
    return readCount(in);
}

// The log's %d expects an int, and a size_t passed through variable arguments would not match it.
template <class List>
int countOf(const List& list) {
    return static_cast<int>(list.size());
}

}  // namespace

AnimInfo* AnimInfo::animInfoWithFile(const std::string& path) {
    return engine::initialised(new AnimInfo, &AnimInfo::initWithFileName, path);
}

// The code from the file is an index into the table, so code 4 gives 5. The table holds 0 to 7
// once each, which keeps different codes different.
int16_t AnimInfo::getTransPara(int16_t code) {
    return vl::valueAt(kStoredTrans, code);
}

bool AnimInfo::initWithFileName(const std::string& path) {
    const auto file = vl::FileControl::createFileControl(path, "rb", vl::FileControl::kPackageOrWritable, true);
    const vl::FileData* data = file ? file->getFileData() : nullptr;
    if (!data) {
        return false;
    }
    vl::CheckedReader in(data->bytes());
    loadModules(in);
    loadFrames(in);
    loadActs(in);
    // Asked once for the whole file. The loaders do not stop at a failed read, so after false the
    // lists may be partly filled.
    return in.ok();
}

void AnimInfo::loadModules(vl::CheckedReader& in) {
    modules_.resize(beginSection(in));
    for (engine::Rect& module : modules_) {
        // Braces evaluate their items from left to right, so the four reads follow the order in
        // the file; as arguments in parentheses their order would not be guaranteed. The cuts
        // below rely on the same rule.
        module = {in.s16(), in.s16(), in.s16(), in.s16()};
    }
}

void AnimInfo::loadFrames(vl::CheckedReader& in) {
    frames_.resize(beginSection(in));
    for (Frame& frame : frames_) {
        frame.resize(readCount(in));
        for (Cut& cut : frame) {
            cut = {in.s16(), in.s16(), in.s16(), getTransPara(in.s16())};
        }
    }
}

void AnimInfo::loadActs(vl::CheckedReader& in) {
    acts_.resize(beginSection(in));
    for (Act& act : acts_) {
        act.resize(readCount(in));
        for (int16_t& frame : act) {
            frame = in.s16();
        }
    }
}

void AnimInfo::showInLog() const {
    log("modules: %d\nframes:%d\nacts: %d", countOf(modules_), countOf(frames_), countOf(acts_));

    log("####################show modules###################");
    for (int index = 0; const engine::Rect& module : modules_) {
        log("module index : %d", index++);
        log("moduls rect(%.0f,%.0f,%.0f,%.0f)", module.origin.x, module.origin.y, module.size.width,
            module.size.height);
    }
    log("####################end show modules###################");

    log("####################show frame###################");
    for (int index = 0; const Frame& frame : frames_) {
        log("frame index: %d", index++);
        log("cut num: %d", countOf(frame));
        for (const Cut& cut : frame) {
            log("cut attr(module index :%d, off_x: %d, off_y: %d, trans:%d )", cut.module, cut.offsetX, cut.offsetY,
                cut.trans);
        }
    }
    log("####################end show frame###################");

    log("####################show action###################");
    for (int index = 0; const Act& act : acts_) {
        log("action index: %d", index++);
        log("frame num: %d\nframe: ", countOf(act));
        for (const int16_t frame : act) {
            log("%d", frame);
        }
    }
    log("####################end show action###################");
}

}  // namespace velora
