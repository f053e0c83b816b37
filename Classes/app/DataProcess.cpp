#include "Classes/app/DataProcess.h"

#include "Classes/app/MainController.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/login/account/HttpServiceController.h"
#include "Classes/net/NetHandler.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/SocketController.h"
#include "platform/engine/base/Log.h"

namespace velora {

void DataProcess::processAllData(float seconds) {
    processAllSocketData(seconds);
    processAllHTTPData(seconds);
    // The overlay counts its waits down in every frame, and this runs less often: a wait whose time ran out meanwhile
    // ends only now, after the reply that may have come for it.
    if (TopMessage* overlay = TopMessage::existing()) {
        overlay->endRunOutWait();
    }
}

void DataProcess::processAllSocketData(float seconds) {
    while (const auto package = MainController::getInstance()->getSocketController()->getPackage()) {
        processPacket(package.get());
        if (!NetHandler::instance()->checkPackages(package.get())) {
            NewSendHandler::checkPackages(package.get(), seconds);
        }
        if (TopMessage* overlay = TopMessage::existing()) {
            overlay->checkNetProtocal(package.get());
        }
    }
    // After the packages, so that a request is never given up while its reply waits to be handed over.
    NewSendHandler::checkNetMsgTimeout(seconds);
    NetHandler::instance()->age(seconds);
}

void DataProcess::processAllHTTPData(float /*seconds*/) {
    // Asked for anew each time, since the scene may end the service while it handles a reply.
    while (HttpServiceController* service = HttpServiceController::existingInstance()) {
        const auto packet = service->getResponcePacket();
        if (!packet) {
            break;
        }
        engine::log("HTTP reply %d", packet->getDataType());
        processHttpPacket(packet.get());
        if (HttpServiceController* current = HttpServiceController::existingInstance()) {
            current->checkPackages(packet.get());
        }
        if (TopMessage* overlay = TopMessage::existing()) {
            overlay->checkHTTPProtocal(packet->getDataType());
        }
    }
}

}  // namespace velora
