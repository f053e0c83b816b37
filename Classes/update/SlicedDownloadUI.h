#pragma once

#include <cstdint>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

class SlicedDownloadUINetMsg;
struct SlicedDownloadDetail;

/// The number by which scripts name the window; it is also the window's node tag.
enum SlicedDownloadScreen : int32_t { kGameUISlicedDownloadMain = 2300 };

/// Invites the player to fetch the next part of the game, and hands out the rewards for having done so.
class SlicedDownloadUI : public MenuController, public ui::ActionListener {
public:
    static constexpr int kTag = kGameUISlicedDownloadMain;

    static SlicedDownloadUI* create() { return engine::create<SlicedDownloadUI>(); }

    bool init() override;
    void requestUI();
    void refreshContent(const SlicedDownloadUINetMsg& reply);
    /// Of that many cards; up to five are centred.
    std::vector<engine::Point> getItemPositon(int count) const;

    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override { itemAction(source, event); }

private:
    void addCard(const SlicedDownloadDetail& detail, int index, engine::Point position);

    /// Of the last claimable reward that any reply has had; -1 before that.
    int claimIndex_ = -1;
    int32_t claimAwardId_ = -1;
    /// The cards laid out for the last reply: its first entries, as far as the screen reaches.
    int shownCards_ = 0;
};

}  // namespace velora
