#pragma once

#include "client/admin/AdminOutbox.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/Font.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace admintest {

// Records every request line the panels write, instead of the server connection.
class Outbox {
public:
    Outbox() : saved_(sk::adminLineSink()) {
        sk::adminLineSink() = [this](const std::string& line) { lines.push_back(line); };
    }
    ~Outbox() { sk::adminLineSink() = saved_; }
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    std::string last() const { return lines.empty() ? std::string() : lines.back(); }
    std::vector<std::string> lines;

private:
    std::function<void(const std::string&)> saved_;
};

// A font that was never loaded: the panels' logic never measures text, so tests
// of it need no display.
inline const sf::Font& noFont() {
    static const sf::Font font;
    return font;
}

inline ui::Gui& headlessGui() {
    static ui::Gui gui;
    gui.setSize({1280, 720});
    return gui;
}

inline nlohmann::json parse(const std::string& text) {
    return nlohmann::json::parse(text);
}

} // namespace admintest
