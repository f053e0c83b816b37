#pragma once

#define SI_NO_CONVERSION  // documents are plain UTF-8 bytes
#include <SimpleIni.h>

#include <string>

#include "platform/engine/base/Watchable.h"
#include "platform/engine/services/DataFolder.h"

namespace vl {

/// A UTF-8 ini document whose section and key names ignore case. Loading adds to what it already holds.
class IniSimpleToolA : public CSimpleIniTempl<char, SI_GenericNoCase<char>, SI_ConvertA<char>>,
                       public engine::Watchable {
public:
    IniSimpleToolA() { SetUnicode(true); }

    /// `path` is a data path (DataLoader.h). SI_OK (0), or SI_FILE (-3) when it cannot be read.
    SI_Error LoadFile(const std::string& path);
    /// Saves under the writable root, whole; the signature is the UTF-8 byte-order mark.
    SI_Error SaveFile(const std::string& path, bool addSignature = true,
                      engine::files::Access access = engine::files::Access::Anyone) const;

    /// A missing key gives "[section-key]", so that the gap shows on the screen, and is told in the log as a missing
    /// text is.
    std::string GetString(const std::string& section, const std::string& key) const;
    /// A null default stands for an empty text.
    std::string GetString(const std::string& section, const std::string& key, const char* defaultValue) const;
};

/// A UTF-8 ini document whose names are case-sensitive.
class IniSimpleToolCaseA : public CSimpleIniTempl<char, SI_GenericCase<char>, SI_ConvertA<char>> {
public:
    IniSimpleToolCaseA() { SetUnicode(true); }

    /// `path` has no prefix: it is looked for in the package, then under the writable root.
    SI_Error LoadFile(const std::string& path);
    SI_Error SaveFile(const std::string& path, bool addSignature = true) const;

    /// A missing key gives a text that names the section and the key.
    std::string GetString(const std::string& section, const std::string& key) const;
};

}  // namespace vl
