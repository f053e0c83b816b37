#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Classes/app/config/TextId.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/mercenaries/records/MercenaryData.h"
#include "ui/decoder/NamedComponents.h"

namespace ui {
class SimpleAnimat;
}

namespace velora::mercenary {

// What the mercenary windows show alike, under the same component names. A missing component is skipped.

constexpr int kStars = 10;
/// Of a rich text among the children of its holder.
constexpr int kTextTag = 998;
constexpr int kTextBorder = 8;
constexpr int kOkIcon = 17;
constexpr int kCancelIcon = 16;

constexpr TextId text(int entry) {
    return TextId{TextTable::Mercenary, 0} + entry;
}
constexpr TextId skillText(int entry) {
    return TextId{TextTable{21}, 0} + entry;
}
constexpr TextId tradeText(int entry) {
    return TextId{TextTable{38}, 0} + entry;
}
constexpr TextId equipText(int entry) {
    return TextId{TextTable{47}, 0} + entry;
}
constexpr TextId kDeadText = text(1);
constexpr TextId kBusyText = text(2);
constexpr TextId kFreeText = text(3);
constexpr TextId kInBattleText = text(4);
constexpr TextId kLevelText = skillText(10);

constexpr int tierOf(int quality) {
    return static_cast<int>((int64_t{quality} - 1) / kStars);  // the least int, a quality of 2^31 sent, has no less
}
/// From 1 to 10.
constexpr int starsOf(int quality) {
    return quality % kStars == 0 ? kStars : quality % kStars;
}

/// Adds a picture upright at the holder's centre, and gives it. Either may be null.
engine::Node* addCentred(engine::Node* holder, engine::Node* picture);
void clear(engine::Node* holder);
engine::Node* framePicture(int tier);
engine::Node* headPicture(uint32_t head);
engine::Node* skillPicture(uint32_t icon);
/// Replaces the content of "tx", and gives the two pictures.
std::array<engine::Node*, 2> showPortrait(const ui::NamedComponents& panel, uint32_t head, int quality);

std::string starName(int star);
void showStar(engine::Node* slot, int quality, bool earned);
void showStars(const ui::NamedComponents& panel, int quality);

/// The holder's rich text, emptied; it is made when there is none. Null without a holder.
TextShow* emptyTextIn(engine::Node* holder, int tag = kTextTag, int border = kTextBorder, int widthFactor = 1);
/// Markup that may hold the server's names and descriptions, through the door of such.
void showMarkup(engine::Node* holder, const std::string& markup, vl::TextAnchor anchor = vl::TextAnchor::Left);
/// Replaces the rich text of a scroll pane, and scrolls to its top. The markup is the server's, as `showMarkup`'s.
void showScrolledMarkup(ui::UEPScrollPan* pane, int tag, int border, const std::string& markup);
/// A name in its quality's colour, as the letters it holds.
GameMarkup inQualityColor(OutsideText name, int fontSize, int quality);

/// Name, profession, level and gear score.
void showIdentity(const ui::NamedComponents& page, const MercenaryBaseInfo& base, const MercenaryAttribute& values);
void showExperience(const ui::NamedComponents& page, const MercenaryAttribute& values);
/// Without an element the name moves to the place of the icon; `home` remembers where it stood.
void showElement(const ui::NamedComponents& page, int element, std::optional<engine::Point>& home);
void showState(const ui::NamedComponents& page, const std::string& label, const MercenaryBaseInfo& base,
               const vl::Color& busyColor);
void showFigure(const ui::NamedComponents& page, const MercenaryBaseInfo& base, bool turnable = false);
/// A count below 1 hides the canvas.
void showBadge(const ui::NamedComponents& page, const std::string& canvas, const std::string& label, int count);
/// The looping light of a holder, made on first use. It may be null.
ui::SimpleAnimat* sunshineOn(engine::Node* holder);
void setCurrencyIcon(ui::UEPImageBox* box, bool diamonds);

uint32_t heroLevel();
uint32_t heroVipLevel();

}  // namespace velora::mercenary
