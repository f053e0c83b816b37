/*
 * Hands each new script object to its API and counts the living ones, logging when the last is
 * gone.
 */
#include "Classes/story/script/ScriptData.h"

#include "Classes/story/script/ScriptAPI.h"
#include "platform/engine/base/Log.h"

namespace velora {

ScriptData::ScriptData(ScriptAPI* api) : api_(api) {
    ++s_nScriptDataNum;
    if (api_) {
        // The derived part is not built yet, so the type still reads 0 here and virtual calls stop
        // at this class.
        api_->adoptScriptData(this);
    }
}

ScriptData::~ScriptData() {
    if (--s_nScriptDataNum == 0) {
        engine::log("StoryMode ScriptData Num = %d", s_nScriptDataNum);
    }
}

}  // namespace velora
