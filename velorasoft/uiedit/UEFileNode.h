#pragma once

#include "velorasoft/uiedit/UEComponent.h"

namespace vl_uiedit {

/// Embeds another layout and takes its size. It has no frame, does not clip and takes no touches itself.
class UEFileNode : public UEComponent {
public:
    /// The root of the embedded layout; null when that could not be read, or embeds itself.
    UERoot* getContent() const { return content_; }
    /// Reads a layout without adding it.
    engine::Node* createContent(UIEdit* reader, const std::string& fileName);

    void onRead(UIEdit* reader, const vl::XMLNode* element) override;

protected:
    /// What `onRead` embeds, for a subclass that reads the file in its own way.
    virtual engine::Node* readContent(UIEdit* reader, const std::string& fileName) {
        return createContent(reader, fileName);
    }

private:
    engine::Weak<UERoot> content_;
};

}  // namespace vl_uiedit
