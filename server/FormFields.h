#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace accountd {

// A decoded form body (name=value pairs joined by '&', percent-encoded, '+' for space).
class FormFields {
public:
    // Nothing when the text is not a well-formed form: a bad escape, a field without '=', a name
    // given twice, or more than `maxFields` fields.
    static std::optional<FormFields> parse(const std::string& body, size_t maxFields = 64);

    bool has(const std::string& name) const;
    // The value, or "" when absent.
    const std::string& get(const std::string& name) const;
    size_t size() const { return fields_.size(); }

    static std::string encode(const std::string& value);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace accountd
