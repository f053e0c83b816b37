/*
 * Finds a voice clip by the last part of its path on the service, and starts a download when the
 * clip is not there. One lookup gives a file path, from the app package or the cache directory;
 * the other gives the bytes, from memory or that same directory, and keeps what it reads. Both
 * check the path first. The bytes live in a map that the login session holds.
 */
#include "Classes/social/voice/VoiceResManager.h"

#include <algorithm>

#include "Classes/app/Session.h"
#include "Classes/app/StorageNotice.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/social/voice/VoiceRequest.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/files/FileControl.h"
#include "velorasoft/core/text/StringUtil.h"

namespace velora {

using vl::FileControl;

bool VoiceResManager::checkClipPath(const std::string& path) {
    constexpr const char* kAllowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-/";
    const auto isDots = [](const std::string& part) { return part == "." || part == ".."; };
    // For example, room/12.amr passes, room/../12.amr fails for its dots, and room/ fails because
    // nothing follows the last slash.
    if (getFileNameFromPath(path).empty() || path.find_first_not_of(kAllowed) != std::string::npos ||
        std::ranges::any_of(vl::stringSplit(path, "/"), isDots)) {
        warn("data error!");
        return false;
    }
    return true;
}

std::map<std::string, VoiceResManager::Clip>& VoiceResManager::clips() {
    using Clips = std::map<std::string, Clip>;
    return *LoginSession::hold<Clips>(LoginStore::voiceClips, [] { return new Clips; });
}

void VoiceResManager::releaseAllVoiceData() {
    LoginSession::drop(LoginStore::voiceClips);
}

std::string VoiceResManager::getAbsoluteSavePath(const std::string& path) {
    return vl::own_files::pathOf(kPlace, getSavePath(path));
}

std::string VoiceResManager::getVoicePathWithName(const std::string& path) {
    if (!checkClipPath(path)) {
        return {};
    }
    const std::string saved = getSavePath(path);
    // A clip in the package wins over a downloaded one of the same name.
    std::string full = FileControl::isFileExistInAndroidZip(saved) ? engine::files::fullPath(saved)
                       : vl::own_files::exists(kPlace, saved)      ? vl::own_files::pathOf(kPlace, saved)
                                                                   : "";
    if (full.empty()) {
        VoiceRequest::getInstance()->downloadVoice(path);
    }
    return full;
}

const VoiceResManager::Clip* VoiceResManager::getVoiceDataWithName(const std::string& path) {
    const std::string name = getFileNameFromPath(path);
    // An empty name is turned away before the check, so it gives null without a warning.
    if (name.empty() || !checkClipPath(path)) {
        return nullptr;
    }
    if (!clips().contains(name)) {
        // A clip that is there but cannot be read whole is not missing: fetched, it would be written over, and kept in
        // memory, it would be a part. The player hears that the storage fails instead.
        const vl::own_files::ReadResult read = vl::own_files::read(kPlace, getSavePath(path));
        if (!read.ok()) {
            if (read.isAbsent()) {
                VoiceRequest::getInstance()->downloadVoice(path);
            } else {
                tellDataNotSaved(read.error);
            }
            return nullptr;
        }
        clips()[name] = Clip(read.bytes.begin(), read.bytes.end());
    }
    // Inserting other clips does not move this entry, so the pointer holds until
    // releaseAllVoiceData.
    return &clips()[name];
}

std::unique_ptr<FileControl> VoiceResManager::getVoiceFileHandle(const std::string& path) {
    return FileControl::createFileControl(getSavePath(path), "rb", FileControl::kWritable, false);
}

void VoiceResManager::addVoiceDataInMemoryCache(const std::string& path, Clip bytes) {
    // An empty clip is left out, since its entry would keep getVoiceDataWithName from reading the
    // file.
    if (const std::string name = getFileNameFromPath(path); !name.empty() && !bytes.empty()) {
        clips()[name] = std::move(bytes);
    }
}

}  // namespace velora
