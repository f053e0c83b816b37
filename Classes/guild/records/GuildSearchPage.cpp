/*
 * Writes a page request as three numbers and a text, and reads the two page numbers that precede a
 * reply's own rows.
 */
#include "Classes/guild/records/GuildSearchPage.h"

#include "Classes/net/NetPackage.h"

namespace velora {

void GuildSearchPage::write(NetPackage* package) {
    package->pushU16(first_);
    package->pushAnByte(second_);
    package->pushU16(third_);
    package->pushString(text_);
}

void GuildSearchPage::readPage(NetPackage* package) {
    totalPage_ = package->popU16();
    startPage_ = package->popU16();
}

}  // namespace velora
