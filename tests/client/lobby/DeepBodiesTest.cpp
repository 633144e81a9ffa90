// The readers of the login screen, the class selection and the waiting room
// given bodies nested to the limit and far past it: read as before, or refused
// with nothing changed.

#include "LobbyScreenFixture.h"
#include "client/lobby/ClassSelectionScreen.h"
#include "client/lobby/LoginScreen.h"
#include "client/lobby/WaitMatchScreen.h"
#include "client/ui/String.h"
#include "support/DeepJson.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using LobbyDeepBodies = sktest::LobbyScreenFixture;
using sktest::DeepBodyReader;

TEST_F(LobbyDeepBodies, EachReaderReadsTheDeepestBodyAndRefusesDeeperOnes) {
    // Wraps a screen factory into a reset. It deletes the current screen, clears it, empties the
    // gui and then makes a fresh screen, so each body a reader is tried with starts on a new
    // screen.
    const auto openWith = [this](std::function<sk::Screen*()> make) {
        return [this, make] {
            delete sk::currentScreen();
            sk::currentScreen() = nullptr;
            gui.removeAllWidgets();
            sk::currentScreen() = make();
        };
    };
    // The cast to a reference throws std::bad_cast if the current screen does not listen for
    // server messages.
    const auto deliver = [](const std::string& line) {
        dynamic_cast<ServerMessageListener&>(*sk::currentScreen()).onMessage(line);
    };
    const auto login = [this] { return new sk::LoginScreen(&gui); };
    // The ban reader needs a start body with a ban phase, while the other class selection readers
    // start from "{}".
    const auto classes = [this](const std::string& start) {
        return [this, start] { return new sk::ClassSelectionScreen(&gui, start); };
    };
    const auto flow = [] { return dynamic_cast<sk::ClassSelectionScreen&>(*sk::currentScreen()).flow(); };
    const auto room = [this] { return new WaitMatchScreen(&gui); };

    // Each reader pairs a line prefix with a body the screen reads, the way to open the screen and
    // deliver a line, and a probe that turns the state that body changes into a string. For PO,
    // the probe joins ownLocked and lockedClass with "|".
    const std::vector<DeepBodyReader> readers = {
        {"HV", R"({"client":8,"server":9})", openWith(login), deliver,
         [] {
             const auto& screen = dynamic_cast<sk::LoginScreen&>(*sk::currentScreen());
             return ui::toUtf8(screen.noticeLabel()->getText()) + "|" + screen.downloadAddress();
         }},
        {"BB", R"({"banned":2})", openWith(classes(R"({"ban":10,"seconds":40})")), deliver,
         [&] { return std::to_string(flow().ownTeamBan()); }},
        {"ER", R"({"op":"PB","message":"Trop tard"})", openWith(classes("{}")), deliver,
         [&] { return ui::toUtf8(flow().countdownText().text); }},
        {"PT", R"({"name":"Elowen","class":0,"viewing":0,"locked":false,"present":false})", openWith(classes("{}")),
         deliver, [&] { return std::to_string(flow().teammateSeen()) + ui::toUtf8(flow().teammateHeader()); }},
        {"PO", R"({"class":2,"spells":[3,4,5,6]})", openWith(classes("{}")), deliver,
         [&] { return std::to_string(flow().ownLocked()) + "|" + std::to_string(flow().lockedClass()); }},
        {"DL", R"({"teams":[{"id":4,"name":"Les Lames","allowed":true}]})", openWith(room), deliver,
         [] {
             const auto& screen = dynamic_cast<WaitMatchScreen&>(*sk::currentScreen());
             return std::to_string(screen.teamList()->getItemCount());
         }},
    };
    // Each reader is run separately, on screens its own opener makes.
    for (const DeepBodyReader& reader : readers) {
        sktest::expectDeepBodiesRefused(reader);
    }
}

} // namespace
