#include "velorasoft/core/documents/IniSimpleTool.h"

#include "platform/engine/base/Log.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/files/FileControl.h"

namespace vl {
namespace {

template <typename Document>
SI_Error save(const Document& document, const std::string& path, bool addSignature,
              engine::files::Access access = engine::files::Access::Anyone) {
    std::string text;
    if (const SI_Error error = document.Save(text, addSignature); error < SI_OK) {
        return error;
    }
    return FileControl::saveDataToFile(path, text.data(), text.size(), false, access) == text.size() ? SI_OK : SI_FILE;
}

}  // namespace

SI_Error IniSimpleToolA::LoadFile(const std::string& path) {
    const FileData file = loadData(path);
    return file ? LoadData(file.text().data(), file.size()) : SI_FILE;
}

SI_Error IniSimpleToolA::SaveFile(const std::string& path, bool addSignature, engine::files::Access access) const {
    return save(*this, path, addSignature, access);
}

std::string IniSimpleToolA::GetString(const std::string& section, const std::string& key) const {
    if (const char* value = GetValue(section.c_str(), key.c_str())) {
        return value;
    }
    // Told in the words of the text tables' own gap, which a watch for missing texts looks for in the log.
    std::string gap = "[" + section + "-" + key + "]";
    engine::log("not found string %s", gap.c_str());
    return gap;
}

std::string IniSimpleToolA::GetString(const std::string& section, const std::string& key,
                                      const char* defaultValue) const {
    return GetValue(section.c_str(), key.c_str(), defaultValue ? defaultValue : "");
}

SI_Error IniSimpleToolCaseA::LoadFile(const std::string& path) {
    const auto file = FileControl::createFileControl(path, "rb", FileControl::kPackageOrWritable);
    return file ? LoadData(std::string(file->takeFileData().text())) : SI_FILE;
}

SI_Error IniSimpleToolCaseA::SaveFile(const std::string& path, bool addSignature) const {
    return save(*this, path, addSignature);
}

std::string IniSimpleToolCaseA::GetString(const std::string& section, const std::string& key) const {
    const char* value = GetValue(section.c_str(), key.c_str());
    // Put together by hand: the indexed formatter would pair the brace before "Section" with the one that closes the
    // section's placeholder, take the whole for plain text and show "{0%s}" in place of the section's name.
    return value ? value : "{Section: " + section + ", Key: " + key + " Not Find";
}

}  // namespace vl
