/*
 * Runs a unit's state machine: one action is current, and each step lets it name its successor by
 * place in the action list. Loading fills the action and condition lists from the graph of the
 * given id. The current action is a plain pointer into the action list, so it holds good only
 * while that list is left alone.
 */
#include "Classes/units/ai/SpriteAI.h"

#include "Classes/units/ai/AIActions.h"
#include "Classes/units/ai/AIConditions.h"
#include "platform/engine/base/FailureReport.h"
#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

constexpr const char* kFile = "newtxt/ai.xml";

/// Entries of an unknown kind are left out.
template <class Entry>
void readList(SpriteAI& ai, const vl::XMLNode* list, std::vector<std::unique_ptr<Entry>>& entries) {
    if (!list) {
        return;
    }
    for (const auto& element : list->children()) {
        if (std::unique_ptr<Entry> entry = Entry::read(ai, *element)) {
            entries.push_back(std::move(entry));
        }
    }
}

}  // namespace

SpriteAI::SpriteAI() = default;

SpriteAI::~SpriteAI() = default;

void SpriteAI::initAIData(uint8_t id) {
    aiId_ = id;
    readAIDataByXml(id);
    if (!actions_.empty()) {
        current_ = actions_.front().get();
        current_->doAction();
    }
}

void SpriteAI::readAIDataByXml(unsigned id) {
    const std::unique_ptr<vl::XMLNode> root = vl::XMLNode::parseFromFile(kFile);
    if (!root) {
        return;
    }
    const vl::XMLNode* graph = root->findChild(vl::stringFormat("AI{0%d}", id));
    if (!graph) {
        engine::tellFailure(vl::stringFormat("init AI{0%d} failed!", id), "ai data init");
        stopAI();
        return;
    }
    // The old graph goes only once the new one is found, since clearing also drops the running
    // action.
    releaseAIData();
    readList(*this, graph->findChild("actions"), actions_);
    readList(*this, graph->findChild("conditions"), conditions_);
}

void SpriteAI::releaseAIData() {
    current_ = nullptr;
    actions_.clear();
    conditions_.clear();
}

void SpriteAI::updateAI(float dt) {
    if (stopped_ || !current_) {
        return;
    }
    // With three entries and the action of identifier 0 running, a result of 1 switches to the
    // second entry, while 0 or 3 changes nothing. A result of -1 would become 65535 and fail the
    // range check.
    const auto next = static_cast<uint16_t>(current_->updateAction(dt));
    if (next < actions_.size() && next != current_->getIdentifier()) {
        current_ = actions_[next].get();
        current_->doAction();
    }
}

}  // namespace velora
