#include "StateMessages.h"

#include "CheckTexts.h"

#include "client/admin/AdminScreen.h"
#include "client/admin/SpectatorModeScreen.h"
#include "client/battle/BattleHud.h"
#include "client/battle/BattleScreen.h"
#include "client/lobby/WaitMatchScreen.h"
#include "client/offline/TutorialScreen.h"

#include <nlohmann/json.hpp>

namespace sktest {

namespace {

// What an organiser or a server may answer, longer than any status line
// shows whole.
const std::string kLongAnswer =
    "Le tournoi " + longName("Coupe", 24) +
    " ne peut pas démarrer : il faut au moins deux équipes inscrites et une carte dans la liste choisie.";

std::string shortText(const std::string& text) { return text.size() > 40 ? text.substr(0, 37) + "..." : text; }

void add(std::vector<StateMessage>& all, const std::string& label, const std::string& text, std::function<void()> show)
{
    all.push_back({label, shortText(text), std::move(show)});
}

using Deliver = std::function<void(const std::string&)>;

// A server line delivered to the screen.
void addLine(std::vector<StateMessage>& all, const Deliver& deliver, const std::string& label, const std::string& line)
{
    add(all, label, line, [deliver, line] { deliver(line); });
}

// How a screen of type S receives a server line.
template <typename S>
Deliver deliverTo(S* screen)
{
    return [screen](const std::string& line) { screen->onMessage(line); };
}

void fightMessages(sk::BattleScreen& screen, std::vector<StateMessage>& all)
{
    if (screen.hud == nullptr) {
        return;
    }
    // The turn toasts of a teammate and of an opponent with the longest name,
    // the widest the toast takes, and the longest of the program's own, with
    // a sign that must not start a line; the others are shorter and break
    // the same way.
    const std::string name = longName("Ysolde", 24);
    for (const std::string& text : {"À vous de jouer " + name + " !", "Tour de " + name,
                                    std::string("Abandon annulé : pas de confirmation à temps.")}) {
        add(all, "toast", text, [&screen, text] { screen.toast(ui::fromUtf8(text), sf::Color::White, 2.f); });
    }
    // The hint line of each spell the player may choose, as the program words
    // it for the spell and the fight.
    if (screen.endShown) {
        return;
    }
    for (int slot = 0; slot < 4; ++slot) {
        add(all, "hint line", "spell " + std::to_string(slot + 1) + " chosen", [&screen, slot] {
            screen.selectSpell(slot);
        });
    }
    add(all, "hint line", "no spell chosen", [&screen] { screen.selectSpell(-1); });
}

void tutorialMessages(sk::TutorialScreen& screen, std::vector<StateMessage>& all)
{
    if (screen.script.finished()) {
        return;
    }
    const int at = screen.script.current;
    for (std::size_t step = 0; step < screen.script.steps.size(); ++step) {
        add(all, "step panel", "lesson " + std::to_string(step + 1) + " " + ui::toUtf8(screen.script.steps[step].title),
            [&screen, step] {
                screen.script.setCurrent(static_cast<int>(step));
                screen.refreshStepPanel();
            });
    }
    add(all, "step panel", "back to the lesson of the state", [&screen, at] {
        screen.script.setCurrent(at);
        screen.refreshStepPanel();
    });
}

void waitingRoomMessages(const Deliver& screen, std::vector<StateMessage>& all)
{
    const std::string team = longName("Les Loups", 20);
    const nlohmann::json teams = {{"teams",
                                   {{{"id", 7}, {"name", team}, {"online", {longName("loup", 24)}}, {"allowed", true}},
                                    {{"id", 8},
                                     {"name", longName("Orage", 20)},
                                     {"online", nlohmann::json::array()},
                                     {"allowed", false},
                                     {"reason", kLongAnswer}}}}};
    addLine(all, screen, "team list", "DL" + teams.dump());
    // The question's line breaks fall elsewhere with a short name and a long one.
    for (const std::string& challenger : {std::string("Les Loups"), team}) {
        addLine(all, screen, "challenge box",
                "DI" + nlohmann::json{{"from", 7}, {"name", challenger}, {"seconds", 30}}.dump());
    }
    addLine(all, screen, "status line",
            "DR" + nlohmann::json{{"ok", false}, {"from", 8}, {"message", kLongAnswer}}.dump());
    addLine(all, screen, "closed notice", "DL" + nlohmann::json{{"teams", nlohmann::json::array()}, {"closed", kLongAnswer}}.dump());
}

void administrationMessages(const Deliver& screen, std::vector<StateMessage>& all)
{
    addLine(all, screen, "status lines", "SK" + nlohmann::json{{"ok", false}, {"message", kLongAnswer}}.dump());
    addLine(all, screen, "tournament status", "UA" + nlohmann::json{{"ok", false}, {"message", kLongAnswer}}.dump());
    addLine(all, screen, "live fights status", "ER" + nlohmann::json{{"message", kLongAnswer}}.dump());
}

} // namespace

std::vector<StateMessage> stateMessages(sk::Screen* screen)
{
    std::vector<StateMessage> all;
    if (auto* tutorial = dynamic_cast<sk::TutorialScreen*>(screen)) {
        tutorialMessages(*tutorial, all);
    }
    if (auto* fight = dynamic_cast<sk::BattleScreen*>(screen)) {
        fightMessages(*fight, all);
    } else if (auto* room = dynamic_cast<sk::WaitMatchScreen*>(screen)) {
        waitingRoomMessages(deliverTo(room), all);
    } else if (auto* admin = dynamic_cast<sk::AdminScreen*>(screen)) {
        administrationMessages(deliverTo(admin), all);
    } else if (auto* spectator = dynamic_cast<sk::SpectatorModeScreen*>(screen)) {
        administrationMessages(deliverTo(spectator), all);
    }
    return all;
}

} // namespace sktest
