#pragma once

#include "client/shell/ServerMessageListener.h"
#include "client/ui/Label.h"
#include "client/ui/Panel.h"

#include <SFML/Graphics/Font.hpp>

#include <memory>
#include <string>

// The players' connection states as the server reports them ("PS"). One panel for
// the whole run, listening from start-up on, so that a screen that shows it shows
// the last list received whichever screen was current then. The class selection
// puts it in its GUI each time it opens; the panel keeps a font of its own, since
// it outlives every screen that shows it.
class PlayerStatusView : public ui::Panel, public ServerMessageListener {
public:
    static constexpr const char* kFont = "./assets/font/OpenSans-Regular.ttf";

    // Entries past this many are not listed: the panel is small and the list is
    // the server's to size.
    static constexpr std::size_t kMaxEntries = 64;

    PlayerStatusView();
    ~PlayerStatusView() override;

    // The one panel, made on the first call and never destroyed.
    static std::shared_ptr<PlayerStatusView> instance();

    void onMessage(std::string line) override;
    void onDisconnected() override {}

    // " - name (Connecté)\n" per complete entry of a "PS" line body; entries that
    // lack a name or a status are skipped.
    static std::string listText(const std::string& body);

    const ui::Label::Ptr& playerLabel() const { return players_; }

    // The widest the panel may grow, from its left edge, in the screen that
    // shows it; 0: no limit. Names too long for it wrap.
    void setMaximumWidth(float width);

private:
    // The panel's size for its list: never smaller than its first size, and
    // growing with its lines so that none is cut.
    void fit();

    sf::Font font_;
    ui::Label::Ptr title_;
    ui::Label::Ptr players_;
    float maximumWidth_ = 0.f;
};

namespace sk {
using ::PlayerStatusView;
}
