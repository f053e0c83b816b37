#pragma once

#include "velorasoft/ui/UILayerImage.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace vl_uiedit {

/// One picture, turned and scaled about the component's centre. It starts disabled, whatever the layout says.
class UEImageBox : public UEComponent {
public:
    vl::UILayerImage* getImage() const { return image_.get(); }
    /// Null leaves no picture.
    void setImage(std::unique_ptr<vl::UILayerImage> image) { image_ = std::move(image); }
    /// The picture's reference; empty without one.
    std::string getImagePath() const { return image_ ? image_->getImgName() : std::string(); }

    void onRead(UIEdit* reader, const vl::XMLNode* element) override;
    void copyTo(engine::Node* target) override;
    void render(vl::Graphics2D* g) override;

private:
    std::unique_ptr<vl::UILayerImage> image_;
    float imageRotation_ = 0;
    engine::Point imageScale_{1, 1};
};

}  // namespace vl_uiedit
