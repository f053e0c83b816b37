#pragma once

#include <cstdint>
#include <string>

#include "Classes/app/config/TextId.h"
#include "platform/engine/scene/Layer.h"
#include "velorasoft/core/files/StorageFault.h"
#include "velorasoft/ui/UIListeners.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

namespace velora {

class PackageDownloader;

/// The tags of a scene's two boxes about the storage. Either has one button, which quits.
struct StorageBoxes {
    int noRoom;
    int notWritable;
};

/// What the three scenes of the update share: they cover the whole screen with y pointing down, and ask their
/// questions in simple message boxes, because the game's dialogs may not have been downloaded yet.
class UpdateLayer : public engine::Layer, public ui::UECompTouchListener {
public:
    bool init() override;

    using UECompTouchListener::onTouchFromUEComp;
    void onTouchFromUEComp(ui::UESurfaceNode* box, vl_uiedit::UEComponent* component) override;

protected:
    enum class Button { Left, Right, Centre };

    /// The pictures on a box's buttons. A single button shows the first.
    struct Captions {
        const char* first;
        const char* second;
    };

    static constexpr const char* kOkPicture = "res://ui_edit/res/big_picture/btn_17.png";
    static constexpr const char* kCancelPicture = "res://ui_edit/res/big_picture/btn_16.png";
    static constexpr Captions kOkCancel{kOkPicture, kCancelPicture};

    static constexpr TextId kQuitQuestion{TextTable::LoadingRes, 17};
    static constexpr TextId kUnzipFailed{TextTable::LoadingRes, 19};

    /// Null for a null layer.
    static engine::Scene* sceneAround(UpdateLayer* layer);

    /// A box with one button, and one with two. Its tag tells `onAnswer` which it is.
    void tell(int tag, const std::string& text, Captions captions = kOkCancel);
    void ask(int tag, const std::string& text, Captions captions = kOkCancel);
    bool hasBox(int tag) const { return getChildByTag(tag) != nullptr; }
    /// The box is closed afterwards, unless it stays open for that button.
    virtual void onAnswer(int tag, Button button) = 0;
    virtual bool staysOpen(int /*tag*/, Button) const { return false; }

    /// Adds an engine node so that it stands upright in a y-down parent. Null is passed through.
    template <class T>
    static T* addUpright(engine::Node* parent, T* node, engine::Point position, int zOrder = 0) {
        if (node) {
            node->setScaleY(-1);
            node->setPosition(position);
            parent->addChild(node, zOrder);
        }
        return node;
    }
    static engine::Label* borderedLabel(const std::string& text, uint32_t color, const char* font = "fonts/123.ttf");

    /// The one place that decides whether a failure of the download or of the unpacking is the storage's, before it
    /// is told as a network fault or as damaged data. A lack of room (told by the failure, or because what is left no
    /// longer fits) shows the box of free space; any other refusal of the storage, that the game cannot write its data.
    /// Tells whether it showed one.
    bool tellIfStorageFails(PackageDownloader& downloader, StorageBoxes boxes,
                            vl::StorageFault fault = vl::StorageFault::None);
    /// In hours, minutes or seconds, whichever is the largest that is not 0.
    static std::string durationText(int64_t seconds);

private:
    void showBox(int tag, const std::string& text, uint16_t buttons, Captions captions);
};

}  // namespace velora
