/*
 * Registers the pushed feature gates and reminders, and decodes one gate or a whole batch of
 * reminders.
 */
#include "Classes/net/notices/SettingsMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<GameFunctionLimitNetMsg, NotificationDataNetMsg> kPushed;

}  // namespace

void FuncionLimitInfo::read(NetPackage* package) {
    id_ = package->popU32();
    level_ = package->popU32();
    taskState_ = package->popAnByte();
    taskName_ = package->popString();
    vipLevel_ = package->popAnByte();
}

void NotificationDataNetMsg::read(NetPackage* package) {
    // The count is one byte, so a message brings at most 255 records; zero leaves data_ as it was.
    for (auto left = package->popCount<uint8_t>(); left > 0; --left) {
        NotificationData record;
        record.setType(package->popAnByte());
        record.setKey(package->popAnByte());
        record.setId(package->popU32());
        record.setTime(package->popU32());
        record.setDesc(package->popString());
        // Filed by key, then id: a later record with the same pair replaces the earlier one.
        data_[record.getKey()][record.getId()] = record;
    }
}

}  // namespace velora
