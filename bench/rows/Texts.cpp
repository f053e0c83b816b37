// faces, faces-window, guild-alert, line-breaks, spans: what one text of another may expand to, against a text of
// letters as long. A chat line of a frame's length in typed faces, in the chat strip (0x8004), again with the chat
// window open, and as a guild's alert in its channel and a dialog (0x3826); a chat line of line breaks with the window
// open; and a description in spans of as many money and experience rewards, laid out with its icons as an item's detail
// lays it out. Each text shows at most so many pictures, lines and icons, so that none costs much more than its
// letters.
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/gameui/menus/ChildMenuUI.h"
#include "Classes/gameui/text/TextShowParse.h"
#include "bench/support/Hero.h"
#include "bench/support/Rows.h"

namespace bench {
namespace {

using rig::Wire;

/// A frame's length of text, as a string of the wire holds it.
constexpr size_t kFrameLength = 64'998;
constexpr double kLikeLetters = 1.5;

std::string filled(std::string_view piece) {
    std::string text;
    while (text.size() + piece.size() <= kFrameLength) {
        text += piece;
    }
    return text;
}

Wire chatLine(const std::string& content) {
    return Wire().u32(1).u32(900).u8(1).str("Bob").str(content).u8(1).str("").u8(2);
}

enum class Where : uint8_t { strip, window, alert };

/// The frame that shows the text, the chat window open or not; what it showed is taken away outside the time.
void showText(benchmark::State& state, Where where, std::string_view piece) {
    Field& field = bench::field();
    const std::string text = filled(piece);
    for (auto _ : state) {
        state.PauseTiming();
        if (where == Where::window) {
            field.gameScene().addUIComponent(
                velora::ChildMenuUI::createChildMenuUI(velora::ChildMenuUI::kSocialFrame, velora::ChildMenuUI::kChat));
            field.settle();
        }
        state.ResumeTiming();
        if (where == Where::alert) {
            field.show(0x3826, Wire().str(text).u8(2));
        } else {
            field.show(0x8004, chatLine(text));
        }
        state.PauseTiming();
        field.clearWithMessages();
        state.ResumeTiming();
    }
}

/// A description in spans laid out with its icons, as an item's detail lays its out.
void description(benchmark::State& state, std::string_view piece) {
    Field& field = bench::field();
    const std::string text = "Rewards:" + filled(piece);
    for (auto _ : state) {
        auto* shown = velora::TextShowParse::node(400);
        shown->parseTxt(text, 0xffffff);
        if (ui::UIComponent* icons = shown->createOtherData(nullptr)) {
            shown->addChild(icons);
        }
        field.gameScene().addUIComponent(shown);
        field.frames();
        state.PauseTiming();
        field.clearWithMessages();
        state.ResumeTiming();
    }
}

constexpr std::string_view kFace = "/05";
constexpr std::string_view kLetters = "many words ";
constexpr std::string_view kLineBreak = "<br/>";
constexpr std::string_view kSpans = "<money=50|g><exp=120|x>";

BENCHMARK_CAPTURE(showText, faces, Where::strip, kFace)->Name("faces/strip")->UseRealTime();
BENCHMARK_CAPTURE(showText, letters, Where::strip, kLetters)->Name("faces/letters")->UseRealTime();
BENCHMARK_CAPTURE(showText, faces, Where::window, kFace)->Name("faces-window/window")->UseRealTime();
BENCHMARK_CAPTURE(showText, letters, Where::window, kLetters)->Name("faces-window/letters")->UseRealTime();
BENCHMARK_CAPTURE(showText, faces, Where::alert, kFace)->Name("guild-alert/faces")->UseRealTime();
BENCHMARK_CAPTURE(showText, letters, Where::alert, kLetters)->Name("guild-alert/letters")->UseRealTime();
BENCHMARK_CAPTURE(showText, breaks, Where::window, kLineBreak)->Name("line-breaks/window")->UseRealTime();
BENCHMARK_CAPTURE(showText, letters, Where::window, kLetters)->Name("line-breaks/letters")->UseRealTime();
BENCHMARK_CAPTURE(description, spans, kSpans)->Name("spans/spans")->UseRealTime();
BENCHMARK_CAPTURE(description, letters, kLetters)->Name("spans/letters")->UseRealTime();

const bool facesRow = addRow({"faces", {timesOf("faces/strip", "faces/letters", kLikeLetters)}});
const bool facesWindowRow =
    addRow({"faces-window", {timesOf("faces-window/window", "faces-window/letters", kLikeLetters)}});
const bool alertRow = addRow({"guild-alert", {timesOf("guild-alert/faces", "guild-alert/letters", kLikeLetters)}});
const bool breaksRow = addRow({"line-breaks", {timesOf("line-breaks/window", "line-breaks/letters", kLikeLetters)}});
const bool spansRow = addRow({"spans", {timesOf("spans/spans", "spans/letters", kLikeLetters)}});

}  // namespace
}  // namespace bench
