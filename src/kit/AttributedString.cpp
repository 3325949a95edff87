#include "kit/AttributedString.hpp"

namespace kit {

AttributedString::AttributedString(std::string text, TextAttributes attributes)
{
    if (!text.empty()) parts.push_back(AttributedRun{std::move(text), std::move(attributes), std::nullopt});
}

AttributedString AttributedString::image(std::string imageName, Rect bounds, TextAttributes attributes)
{
    AttributedString result;
    result.parts.push_back(AttributedRun{{}, std::move(attributes), TextAttachment{std::move(imageName), bounds}});
    return result;
}

void AttributedString::append(const AttributedString& other)
{
    for (const auto& run : other.parts) {
        // Neighbouring text runs with the same look become one, so equal texts compare equal
        // however they were put together.
        if (!run.attachment && !parts.empty() && !parts.back().attachment &&
            parts.back().attributes == run.attributes) {
            parts.back().text += run.text;
        } else {
            parts.push_back(run);
        }
    }
}

AttributedString& AttributedString::operator+=(const AttributedString& other)
{
    append(other);
    return *this;
}

AttributedString AttributedString::operator+(const AttributedString& other) const
{
    AttributedString result = *this;
    result.append(other);
    return result;
}

std::string AttributedString::string() const
{
    std::string text;
    for (const auto& run : parts) text += run.attachment ? std::string(objectReplacementCharacter) : run.text;
    return text;
}

}
