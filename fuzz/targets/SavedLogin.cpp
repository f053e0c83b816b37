// The saved login as it lies in the data folder, loaded into the account and checked for a quick login.

#include <cstdint>
#include <filesystem>

#include "Classes/login/account/AccountData.h"
#include "fuzz/support/Fuzz.h"
#include "platform/engine/services/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InputFile saved({data, size}, "userLogin.dat");
    engine::files::setWritableDirectory(std::filesystem::path(saved.path()).parent_path().string() + "/");
    velora::AccountData account;
    account.loadFromLocal();
    account.isFastLoginValid();
    return 0;
}
