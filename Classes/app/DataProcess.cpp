#include "Classes/app/DataProcess.h"

#include "Classes/app/MainController.h"
#include "Classes/net/NetHandler.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/SocketController.h"

namespace velora {

void DataProcess::processAllData(float seconds) {
    processAllSocketData(seconds);
    processAllHTTPData(seconds);
}

void DataProcess::processAllSocketData(float seconds) {
    NewSendHandler::checkNetMsgTimeout(seconds);
    while (const auto package = MainController::getInstance()->getSocketController()->getPackage()) {
        processPacket(package.get());
        if (!NetHandler::instance()->checkPackages(package.get())) {
            NewSendHandler::checkPackages(package.get(), seconds);
        }
        // TODO(gameui): if TopMessage::getInstance() exists, its checkNetProtocal(package)
    }
}

void DataProcess::processAllHTTPData(float /*seconds*/) {
    // TODO(login): for each HttpServiceController::getResponcePacket(): processHttpPacket, the controller's
    // checkPackages, then TopMessage::checkHTTPProtocal if the overlay exists
}

}  // namespace velora
