/*
 * Hands control and clean-up along a chain of weakly held controllers. `removeLink` recurses to
 * the top father and `releaseMe` to the last child before either drops its own link, since the
 * recursion needs that link.
 */
#include "Classes/gameui/windows/Controller.h"

namespace velora {

void Controller::goBack() {
    if (father_) {
        father_->comeBack();
    }
}

void Controller::setFather(Controller* father) {
    father_ = father;
    if (father) {
        father->child_ = this;
    }
}

Controller* Controller::getBaseFather() {
    return father_ ? father_->getBaseFather() : this;
}

void Controller::removeLink() {
    if (father_) {
        father_->removeLink();
    }
    father_.reset();
}

void Controller::releaseMe() {
    if (child_) {
        child_->releaseMe();
    }
    child_.reset();
}

void Controller::closedRelease() {
    if (father_) {
        father_->closedRelease();
    }
}

}  // namespace velora
