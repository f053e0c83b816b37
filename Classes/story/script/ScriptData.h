#pragma once

#include <cstdint>

#include "platform/engine/base/Object.h"

namespace velora {

class ScriptAPI;

/// The kinds of story script object.
enum ScriptDataType : int32_t {
    kScriptMap = 1,
    kScriptUser = 2,
    kScriptMonster = 3,
    kScriptNpc = 4,
    kScriptCamera = 5,
    kScriptTriggerZone = 6,
    kScriptSkill = 7,
    kScriptPlayer = 8,
    kScriptMercenary = 9,
    kScriptPet = 10,
};

/// The second base of every story script object. The story's script API that made it owns it from its construction
/// on, and all of them go with that API; without an API an object forwards nothing.
class ScriptData : public engine::Object {
public:
    explicit ScriptData(ScriptAPI* api);
    ~ScriptData() override;

    virtual ScriptDataType getDataType() const { return dataType_; }
    virtual void setDataType(ScriptDataType type) { dataType_ = type; }
    ScriptAPI* getApi() const { return api_; }

private:
    static inline uint16_t s_nScriptDataNum = 0;

    ScriptDataType dataType_{};
    ScriptAPI* api_;
};

}  // namespace velora
