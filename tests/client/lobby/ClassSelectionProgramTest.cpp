// The class selection through the real skarnel program against the scripted
// server: the player logs in, the server opens the class selection and drives it
// with its ban, teammate and lock lines, and checks byte for byte every line the
// client sends back.

#include "support/ProgramJourney.h"
#include "tools/FakeServerProcess.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using sktest::FakeServerProcess;
using sktest::ProgramJourney;

class ClassSelectionProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ProgramJourney::possible()) {
            GTEST_SKIP() << "no display or no xdotool";
        }
    }

    // Starts the program logged in as "bob" on the scripted server.
    FakeServerProcess& start(const std::string& script, const std::string& settings, double timeout) {
        journey.writeSettings(settings);
        FakeServerProcess& server = journey.serve(script, timeout);
        if (server.port() != 0) {
            journey.start({"--login", "bob", "--password", "pw"});
        }
        return server;
    }

    // Plays the script against the program; true when the server saw every
    // line it expected.
    bool play(const std::string& script, const std::string& settings, std::string& report) {
        FakeServerProcess& server = start(script, settings, 3 * ProgramJourney::kPatience);
        if (server.port() == 0) {
            report = "fake server did not start";
            return false;
        }
        const int status = server.wait(3 * ProgramJourney::kPatience);
        report = journey.report();
        return status == 0;
    }

    // First member: the screen exists before the fixture starts anything on it.
    ProgramJourney journey;
};

const char* const kSettings = R"({"preferredClass": 2, "talents": ["garde", "vigueur", "puissance"],
    "appearance": "classique", "spells": {"3": [6, 5, 4, 3]}})";

TEST_F(ClassSelectionProgram, BanPhaseThenForbiddenPreferredClassThenLockedByTheServer) {
    const std::string script = R"(expect HGbob;pw;v8
send HC{"ban":10,"talents":3,"seconds":40,"team":2}
expect PV{"appearance":"classique","class":1,"spells":[0,1,2,3],"talents":["garde","vigueur","puissance"]}
send BB{"banned":4}
send BB{"banned":4,"done":true,"forbidden":2,"seconds":40}
expect PV{"appearance":"classique","class":2,"spells":[0,1,2,3],"talents":["garde","vigueur","puissance"]}
expect PV{"appearance":"classique","class":3,"spells":[6,5,4,3],"talents":["garde","vigueur","puissance"]}
send PT{"name":"Elowen","class":0,"viewing":1,"locked":false,"present":true}
send PO{"class":3,"spells":[6,5,4,3],"talents":["garde","vigueur","puissance"],"appearance":"classique"}
send PT{"name":"Elowen","class":1,"viewing":1,"locked":true,"present":true,"appearance":"classique"}
send ER{"op":"PV","message":"Trop tard"}
send PA{"unlocked":["classique"]}
# A line of the wrong shape is refused alone: the screen stays and answers.
send PT{"name":7}
send BB{"done":true,"forbidden":3}
send ZP
expect ZQ
# The fight starts: the battle screen takes over and the client still answers.
send HG1
send ZP
expect ZQ
close
)";
    std::string report;
    EXPECT_TRUE(play(script, kSettings, report)) << report;
}

TEST_F(ClassSelectionProgram, AbsentTeammateIsChosenForAfterTheOwnLockSkippingTheForbiddenClass) {
    const std::string script = R"(expect HGbob;pw;v8
send HC{"talents":0,"seconds":40}
expect PV{"appearance":"classique","class":2,"spells":[0,1,2,3],"talents":[]}
send BB{"done":true,"forbidden":4}
send PT{"name":"Elowen","class":0,"viewing":0,"locked":false,"present":false}
send PO{"class":3,"spells":[6,5,4,3],"talents":[],"appearance":"classique"}
# The class after the own one is shown first, then, being forbidden, the next.
expect PV{"appearance":"classique","class":4,"spells":[0,1,2,3],"talents":[],"teammate":true}
expect PV{"appearance":"classique","class":1,"spells":[0,1,2,3],"talents":[],"teammate":true}
send PT{"name":"Elowen","class":1,"viewing":1,"locked":true,"present":false}
send PT{"name":"Elowen","class":0,"viewing":0,"locked":false,"present":false}
expect PV{"appearance":"classique","class":4,"spells":[0,1,2,3],"talents":[],"teammate":true}
expect PV{"appearance":"classique","class":1,"spells":[0,1,2,3],"talents":[],"teammate":true}
send HW
# The waiting room asks for the list of teams as it opens.
expect DL{}
send ZP
expect ZQ
close
)";
    std::string report;
    EXPECT_TRUE(play(script, kSettings, report)) << report;
}

// Lines of under 1 MiB whose bodies nest far deeper than any message: each is
// refused like a malformed body, and the program carries on and answers.
TEST_F(ClassSelectionProgram, DeeplyNestedLinesAreRefusedAndTheKeepaliveIsStillAnswered) {
    const std::string script = R"(expect HGbob;pw;v8
sendraw HV{"client":8,"server":9,"page":
sendrepeat 500000 [
sendrepeat 500000 ]
sendraw }\n
send ZP
expect ZQ
send HC{"talents":0,"seconds":40}
expect PV{"appearance":"classique","class":2,"spells":[0,1,2,3],"talents":[]}
sendraw BB{"banned":4,"deep":
sendrepeat 170000 {"a":
sendraw 1
sendrepeat 170000 }
sendraw }\n
send ZP
expect ZQ
close
)";
    std::string report;
    EXPECT_TRUE(play(script, kSettings, report)) << report;
}

// The mouse alone, in a match with a ban phase: the next class, the ban, then
// after the ban phase the next class again, one spell out, another in, the lock.
// Points of the 1280x720 layout with the ban label shown: the ">" arrow, the
// rows of the spell list, the main button. Each click waits for the exact line
// the click before it sends; the click after the ban also waits for the answer
// to the keepalive sent after the line that ends the ban phase, which changes
// what ">" and the main button do.
TEST_F(ClassSelectionProgram, MouseBansThenChoosesAClassAndFourSpellsAndLocks) {
    const std::string shownClass1 = R"(PV{"appearance":"classique","class":1,"spells":[0,1,2,3],"talents":[]})";
    const std::string shownClass2 = R"(PV{"appearance":"classique","class":2,"spells":[0,1,2,3],"talents":[]})";
    const std::string banned = R"(PB{"class":2})";
    const std::string shownClass3 = R"(PV{"appearance":"classique","class":3,"spells":[6,5,4,3],"talents":[]})";
    const std::string spellOut = R"(PV{"appearance":"classique","class":3,"spells":[3,4,5],"talents":[]})";
    const std::string spellIn = R"(PV{"appearance":"classique","class":3,"spells":[0,3,4,5],"talents":[]})";
    const std::string locked = R"(PC{"appearance":"classique","class":3,"spells":[0,3,4,5],"talents":[]})";
    const std::string script = "expect HGbob;pw;v8\n"
                               R"(send HC{"ban":10,"talents":0,"seconds":40,"team":2})" "\n"
                               "expect " + shownClass1 + "\n"
                               "expect " + shownClass2 + "\n"
                               "expect " + banned + "\n"
                               R"(send BB{"banned":2,"done":true,"forbidden":1,"seconds":40})" "\n"
                               "send ZP\n"
                               "expect ZQ\n"
                               "expect " + shownClass3 + "\n"
                               "expect " + spellOut + "\n"
                               "expect " + spellIn + "\n"
                               "expect " + locked + "\n"
                               R"(send PO{"class":3,"spells":[0,3,4,5],"talents":[],"appearance":"classique"})" "\n"
                               "send ZP\n"
                               "expect ZQ\n"
                               "close\n";
    FakeServerProcess& server = start(script, kSettings, 3 * ProgramJourney::kPatience);
    ASSERT_NE(server.port(), 0);
    const int nextX = 825;
    const int nextY = 295;
    const int spellX = 60;
    const auto spellY = [](int row) { return 166 + row * 53; };
    const int mainX = 640;
    const int mainY = 671;
    ASSERT_TRUE(journey.serverGot(shownClass1)) << "the class selection never came up\n" << journey.report();
    EXPECT_TRUE(journey.click(nextX, nextY));
    ASSERT_TRUE(journey.serverGot(shownClass2)) << "\">\" never showed the next class\n" << journey.report();
    EXPECT_TRUE(journey.click(mainX, mainY));
    ASSERT_TRUE(journey.serverGot(banned)) << "the main button never banned the shown class\n" << journey.report();
    ASSERT_TRUE(journey.keepaliveAnswered(1)) << "the end of the ban phase was never handled\n" << journey.report();
    EXPECT_TRUE(journey.click(nextX, nextY));
    ASSERT_TRUE(journey.serverGot(shownClass3)) << "\">\" never showed the class after the ban phase\n"
                                                << journey.report();
    EXPECT_TRUE(journey.click(spellX, spellY(6)));
    ASSERT_TRUE(journey.serverGot(spellOut)) << "the spell list never took a spell out\n" << journey.report();
    EXPECT_TRUE(journey.click(spellX, spellY(0)));
    ASSERT_TRUE(journey.serverGot(spellIn)) << "the spell list never put a spell in\n" << journey.report();
    EXPECT_TRUE(journey.click(mainX, mainY));
    EXPECT_TRUE(journey.serverGot(locked)) << "the main button never locked the choice\n" << journey.report();
    EXPECT_EQ(server.wait(3 * ProgramJourney::kPatience), 0) << journey.report();
    // The lock saved the spells of the class.
    const auto saved = nlohmann::json::parse(journey.settings(), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["spells"]["3"], nlohmann::json({0, 3, 4, 5})) << saved.dump();
}

} // namespace
