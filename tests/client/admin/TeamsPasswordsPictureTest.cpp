// An import that generates a dozen passwords, answered at the window sizes organisers use: the answer's
// every line, each login with its password, can be scrolled with the wheel into the status line's visible
// rectangle, and the picture shows it drawn there. The passwords are shown once and kept nowhere else, so a
// line that cannot be brought into view is a password lost.
#include "client/admin/AdminScreen.h"
#include "client/admin/TeamsAdminPanel.h"
#include "client/shell/ClientSettings.h"
#include "client/ui/TextBlock.h"
#include "tests/client/admin/AdminTestSupport.h"
#include "tests/client/ui/UiTestSupport.h"
#include "support/LayoutRects.h"
#include "support/PictureReading.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/RenderTexture.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using sktest::rectOf;

const sf::Color kOkText(120, 230, 120);

// The "TR" of an import of twelve teams, and the status text it gives.
struct Import {
    std::string line;
    std::string status;
    std::vector<std::string> logins;
};

Import twelvePasswords() {
    Import import;
    import.status = "12 équipes importées.\nMots de passe :";
    std::string passwords;
    for (int i = 1; i <= 12; ++i) {
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        const std::string login = "equipe" + number + "-joueur";
        const std::string password = "Mdp" + number + "xQ7w";
        import.logins.push_back(login);
        passwords += (passwords.empty() ? "" : ",") + ("\"" + login + "\":\"" + password + "\"");
        import.status += "\n  " + login + " : " + password;
    }
    import.line = R"(TR{"ok":true,"message":"12 équipes importées.","passwords":{)" + passwords + "}}";
    return import;
}

sf::FloatRect intersection(const sf::FloatRect& a, const sf::FloatRect& b) {
    sf::FloatRect out;
    a.intersects(b, out);
    return out;
}

class TeamsPasswords : public ::testing::Test {
protected:
    void SetUp() override {
        if (!uitest::hasDisplay()) {
            GTEST_SKIP() << "no display";
        }
        ClientSettings::instance().adminTab = 1; // "Équipes"
    }
    void TearDown() override {
        ClientSettings::instance().adminTab = savedTab_;
        AdminScreen::rememberedTab() = savedRemembered_;
    }

    admintest::Outbox outbox;

private:
    int savedTab_ = ClientSettings::instance().adminTab;
    sf::String savedRemembered_ = AdminScreen::rememberedTab();
};

TEST_F(TeamsPasswords, everyGeneratedPasswordCanBeScrolledIntoViewAndIsDrawnThere) {
    const Import import = twelvePasswords();
    // Below 1920x1080 the status line holds a few lines only: the answer needs its scroll bar there.
    const struct {
        sf::Vector2u size;
        bool scrolls;
    } windows[] = {{{800, 600}, true}, {{1024, 768}, true}, {{1280, 720}, true}, {{1600, 900}, true},
                   {{1920, 1080}, false}};
    for (const auto& [size, scrolls] : windows) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        sf::RenderTexture target;
        ASSERT_TRUE(target.create(size.x, size.y));
        ui::Gui gui(target);
        AdminScreen screen(&gui);
        ASSERT_FALSE(screen.font.getInfo().family.empty()) << "the program's font is missing: build the assets";
        screen.layout(size.x, size.y);
        screen.onMessage(import.line);
        TeamsAdminPanel& panel = *screen.teamsPanel;
        ASSERT_EQ(ui::toUtf8(panel.status->getText()), import.status);

        // What can be seen of the status: its scrolling holder's inside, within what holds it and the window.
        const ui::ScrollablePanel& scroll = *panel.statusScroll;
        sf::FloatRect view = rectOf(scroll);
        view.width -= scroll.getScrollbarWidth();
        view = intersection(view, rectOf(*scroll.getParent()));
        view = intersection(view, sf::FloatRect(0, 0, static_cast<float>(size.x), static_cast<float>(size.y)));
        ASSERT_GT(view.height, 0.f);

        // The lines as the label lays them out: the answer, the heading, then one per login.
        ui::TextBlock block;
        ui::TextStyle style;
        style.font = panel.status->getFont();
        style.size = panel.status->getTextSize();
        style.wrapWidth = panel.status->getMaximumTextWidth();
        block.update(panel.status->getText(), style);
        const std::size_t lines = 2 + import.logins.size();
        ASSERT_EQ(block.lineCount(), lines) << "a line wraps";
        const float spacing = block.lineSpacing();
        EXPECT_EQ(scroll.isVerticalScrollbarShown(), scrolls);

        std::vector<bool> seen(lines, false);
        const sf::Vector2i wheelAt(static_cast<int>(view.left + view.width / 2),
                                   static_cast<int>(view.top + view.height / 2));
        for (std::size_t turn = 0; turn <= 4 * lines; ++turn) {
            target.clear(sf::Color(12, 14, 24));
            gui.draw();
            target.display();
            const sf::Image picture = target.getTexture().copyToImage();
            const float labelTop = panel.status->getAbsolutePosition().y;
            for (std::size_t i = 0; i < lines; ++i) {
                const float top = labelTop + spacing * static_cast<float>(i);
                if (top < view.top - 0.5f || top + spacing > view.top + view.height + 0.5f) {
                    continue;
                }
                // The line's own band, clear of its neighbours' descenders and accents.
                const sf::IntRect band(static_cast<int>(view.left), static_cast<int>(top) + 5,
                                       static_cast<int>(view.width), static_cast<int>(spacing) - 9);
                const int green =
                    sktest::countIn(picture, band, [](sf::Color c) { return sktest::near(c, kOkText, 40); });
                EXPECT_GE(green, 60) << "line " << i << " is in view but not drawn there (turn " << turn << ")";
                seen[i] = seen[i] || green >= 60;
            }
            const float before = scroll.getVerticalScrollbarValue();
            gui.handleEvent(uitest::wheel(-1.f, wheelAt.x, wheelAt.y));
            if (scroll.getVerticalScrollbarValue() == before) {
                break;
            }
        }
        for (std::size_t i = 0; i < lines; ++i) {
            EXPECT_TRUE(seen[i]) << (i < 2 ? "the answer's line " + std::to_string(i) : import.logins[i - 2])
                                 << " never came into view";
        }
    }
}

} // namespace
