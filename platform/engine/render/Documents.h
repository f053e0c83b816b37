#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace engine {

/// A resource that is well-formed XML with the given root element; else null, and a log line.
std::unique_ptr<TiXmlDocument> loadXmlResource(const std::string& path, std::string_view rootName);

/// Nothing unless the whole text is one finite number.
std::optional<float> parseNumber(std::string_view text);

/// A dictionary of an XML property list. Reading a key that is absent changes nothing; reading one whose value has the
/// wrong shape is logged and marks the whole list as damaged.
class PropertyList {
public:
    static std::optional<PropertyList> load(const std::string& path);

    std::vector<std::string> keys() const;
    /// Here a key that is absent counts as damage too.
    std::optional<PropertyList> dictionary(std::string_view key) const;

    void read(std::string_view key, bool& value) const;
    void read(std::string_view key, float& value) const;
    /// An array of exactly as many numbers.
    void read(std::string_view key, std::initializer_list<float*> values) const;
    /// A file named relative to this one, or with a scheme of its own. Empty when absent.
    std::string path(std::string_view key) const;

    bool isDamaged() const;

private:
    struct File;

    PropertyList(std::shared_ptr<File> file, const TiXmlElement* dictionary);

    const TiXmlElement* find(std::string_view key) const;
    void reject(std::string_view key) const;

    std::shared_ptr<File> file_;
    const TiXmlElement* dictionary_;
};

}  // namespace engine
