#pragma once

#include <stdexcept>
#include <string>

namespace ui {

// Thrown for a layout expression the widget layer cannot read and for an image file that does not load.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

} // namespace ui
