#pragma once

#include <string>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "velorasoft/text/IMEListener.h"

namespace velora {

class TextInputUI;

/// A form of a few one-line inputs and an OK button. Its layout has the canvases "sr0", "sr1" ... for the rows, the
/// labels "nei1", "nei2" ... as their hints, and "b1" and "close". An input's tag is its row.
class SimpleInputUI : public MenuController, public vl::IMEListener {
public:
    /// False when the layout, or one of its rows, is missing.
    virtual bool initSelf(int rows);
    /// Collects the rows into `values_`, unless the latest check failed. Subclasses call this and then send.
    virtual bool ok();

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void attachWithIME(vl::UICompoment* input) override { showKeyboard(input); }
    void detachWithIME(vl::UICompoment* input) override { hideKeyboard(input); }
    virtual void showKeyboard(vl::UICompoment* input);
    virtual void hideKeyboard(vl::UICompoment* input);

protected:
    /// The layout's path.
    virtual std::string xml() = 0;
    /// Asked whenever a row gets or loses the keyboard.
    virtual bool checkOneInput(vl::UICompoment* /*input*/) { return false; }

    /// Shows dots in a row, for a password, or its text again. After `initSelf`.
    void setSecret(int row, bool secret = true);
    /// Empty for a row that does not exist.
    std::string getRowText(int row) const;

    int rowCount_ = 0;
    std::vector<engine::Ref<TextInputUI>> inputs_;
    std::vector<std::string> values_;
    bool inputValid_ = false;
    std::string okButtonName_ = "b1";
    int keyboardType_ = 1;

private:
    bool addRow(int row);
};

}  // namespace velora
