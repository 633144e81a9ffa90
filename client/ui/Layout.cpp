/*
 * Parses one layout coordinate after dropping spaces and tabs: one of five fixed centring
 * spellings, a number followed by "%" stored as a ratio, or a plain number of pixels; anything
 * else throws. evaluate turns the stored kind and value into pixels from the parent's extent and
 * the widget's own.
 */
#include "client/ui/Layout.h"

#include "client/ui/Exception.h"

#include <charconv>

namespace ui {

namespace {

std::string withoutSpaces(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t')
            out.push_back(c);
    }
    return out;
}

bool readNumber(const std::string& text, float& value)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Succeeds only when the whole text is one number: "12px" fails because parsing stops before
    // the end.
    return result.ec == std::errc() && result.ptr == end;
}

} // namespace

Layout::Layout(const char* expression) : Layout(std::string(expression != nullptr ? expression : ""))
{
}

Layout::Layout(const std::string& expression)
{
    const std::string text = withoutSpaces(expression);
    // Only these exact spellings are recognised as centring.
    if (text == "(&.size-size)/2" || text == "(&.width-width)/2" || text == "(&.height-height)/2" ||
        text == "(&.w-w)/2" || text == "(&.h-h)/2") {
        m_kind = Kind::Centred;
        return;
    }
    float number = 0;
    if (!text.empty() && text.back() == '%' && readNumber(text.substr(0, text.size() - 1), number)) {
        m_kind = Kind::Relative;
        // "50%" stores 0.5, so evaluate returns half the parent's extent.
        m_value = number / 100.f;
        return;
    }
    if (readNumber(text, number)) {
        m_value = number;
        return;
    }
    // The message quotes the expression as given, spaces included.
    throw Exception("Mise en page illisible : \"" + expression + "\"");
}

Layout Layout::relative(float ratio)
{
    Layout layout;
    layout.m_kind = Kind::Relative;
    layout.m_value = ratio;
    return layout;
}

Layout Layout::centred()
{
    Layout layout;
    layout.m_kind = Kind::Centred;
    return layout;
}

float Layout::evaluate(float parentExtent, float ownExtent) const
{
    switch (m_kind) {
    case Kind::Relative:
        return parentExtent * m_value;
    case Kind::Centred:
        // Example: parent 300 and widget 100 give 100.
        return (parentExtent - ownExtent) / 2.f;
    case Kind::Pixels:
        break;
    }
    return m_value;
}

} // namespace ui
