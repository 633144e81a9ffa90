#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

// The player's stored preferences ("client.json" in the working directory) and the
// options of this run from the command line. One process-wide object, created on
// first use and never destroyed; screens change its members and then call save().
// Tests build their own instance on a file of their choice.
class ClientSettings {
public:
    static constexpr std::uint16_t kDefaultPort = 12345;

    // The one object; the first call builds it and loads "client.json".
    static ClientSettings& instance();

    // Builds the defaults and loads `path` at once (creating it when missing).
    explicit ClientSettings(std::string path = "client.json");

    // What a save did. A failed one leaves the previous file as it was.
    struct SaveResult {
        bool ok = true;
        // Why it failed, in French; empty when it succeeded.
        std::string reason;

        explicit operator bool() const { return ok; }
        // What every screen tells the player when a save failed.
        std::string failureText() const;
    };

    void load();
    // Writes the stored part to a temporary file flushed to the disk and renamed
    // over the settings file, so a crash or a power cut never leaves a
    // half-written or empty file. The callers that tell the player something
    // was saved report a failure themselves. The values stay here either way,
    // and the next save that succeeds writes them.
    SaveResult save();
    // The last save failed: the file lacks some of the values held here.
    bool lastSaveFailed() const { return lastSaveFailed_; }
    void parseCommandLine(int argc, const char* const* argv);
    void parseCommandLine(const std::vector<std::string>& arguments);

    // "host[:port]" into serverHost and serverPort; false (nothing changed) for an
    // empty host or a port outside 1-65535.
    bool parseServerAddress(const std::string& text);
    // The host alone when the port is the default one, else "host:port".
    std::string serverAddress() const;
    std::vector<int> spellsForClass(int classId) const;

    const std::string& path() const { return path_; }

    // Stored in "client.json".
    std::string serverHost = "127.0.0.1";
    std::uint16_t serverPort = kDefaultPort;
    bool sound = true;
    bool colorblind = false;
    int textScale = 100;
    bool turnAlert = true;
    bool fullscreen = false;
    bool seeThrough = true;
    std::vector<std::string> talents;
    std::set<std::string> puzzles;
    std::vector<std::string> appearances;
    std::string appearance;
    int preferredClass = 0;
    std::map<int, std::vector<int>> spells;

    // Switches of this run, copied from the stored values and cleared by options.
    bool soundActive = true;
    bool fullscreenActive = false;

    // This run only, never saved.
    std::string login;
    std::string password;
    bool autoConnect = false;
    bool director = false;
    int windowWidth = 0;
    int windowHeight = 0;
    std::string screenshotPath;
    double screenshotAfter = 3.0;
    bool screenshotAtEnd = false;
    bool frameStats = false;
    bool fxGallery = false;
    std::string fxSpell;
    int fxMap = 4;
    bool training = false;
    bool trainingStart = false;
    int trainingClass = 0;
    int trainingMap = 0;
    bool training1v1 = false;
    bool trainingDuoControl = false;
    bool trainingAutoplay = false;
    bool trainingZone = false;
    bool trainingBonuses = false;
    std::string trainingDifficulty;
    int trainingTalents = 0;
    bool showOptions = false;
    bool showHelpPanel = false;
    int classScreenTalents = -1;
    int classScreenBan = 0;
    int classScreenTeam = 1;
    int classScreenSeconds = -1;
    bool classScreenSolo = false;
    bool classScreenSoloDone = false;
    bool classScreenChosenBy = false;
    int classScreenAlone = 0;
    int classScreenMate = 0;
    int classScreenForbidden = 0;
    int puzzle = 0;
    bool puzzleDemo = false;
    bool showPuzzleList = false;
    bool tutorial = false;
    int tutorialStep = 1;
    int adminTab = -1;

private:
    void readStoredKeys(const nlohmann::json& object);

    std::string path_;
    // Set when the file on disk could not be read as settings: the first save
    // keeps it as "<file>.bak" before replacing it.
    bool keepInvalidFile_ = false;
    bool lastSaveFailed_ = false;
};

namespace sk {
using ::ClientSettings;
}
