#pragma once

namespace velora {

/// How the attribute script hands its results to a window. Scripts call these names, spelling included. A kind or an
/// index outside its range is ignored.
class LuaAttributeChangeApiInterface {
public:
    virtual ~LuaAttributeChangeApiInterface() = default;

    /// Kinds 0 to 8.
    virtual void setIntVaule(int kind, int value) = 0;
    /// Kinds 9 to 14.
    virtual void setFloatVaule(int kind, float value) = 0;
    /// Rows 1 to 4 and columns 1 to 7 of a table that all windows share.
    virtual void setIntValue_1(int row, int column, int value) = 0;
    /// Texts 1 to 10, which stand beside the base attributes.
    virtual void setStringValue(int index, const char* text) = 0;
};

}  // namespace velora
