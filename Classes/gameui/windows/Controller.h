#pragma once

#include "platform/engine/base/Ref.h"

namespace velora {

class NetPackage;

/// A link in a chain of controllers, each of which can hand control back to its father.
class Controller : public engine::Watchable {
public:
    /// The father does not learn of this child; `setFather` links both ways.
    explicit Controller(Controller* father = nullptr) : father_(father) {}

    /// What a controller does on taking control and on giving it up is its own affair.
    virtual void activate() = 0;
    virtual void deactivate() = 0;

    /// Control has returned to this one.
    virtual void comeBack() {}
    virtual void goBack();

    virtual void setFather(Controller* father);
    Controller* getFather() const { return father_; }
    Controller* getChild() const { return child_; }
    /// The top of the chain.
    Controller* getBaseFather();
    /// Cuts every link to a father, from the top down to this one.
    virtual void removeLink();
    /// Cuts every link to a child, from the bottom up to this one.
    virtual void releaseMe();
    /// Is passed up the chain.
    virtual void closedRelease();

    /// Tells whether the package was handled.
    virtual bool processMess(NetPackage*) { return false; }

    void setClosed() { closed_ = true; }
    bool getClosed() const { return closed_; }

private:
    engine::Weak<Controller> father_;
    engine::Weak<Controller> child_;
    bool closed_ = false;
};

}  // namespace velora
