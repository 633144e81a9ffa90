// The command line of one run: every option acts for this run only, except
// "--server", which changes the stored address that the next save writes.

#include "client/shell/ClientSettings.h"

#include "client/shell/DecimalText.h"

#include <functional>
#include <iostream>
#include <string_view>
#include <unordered_map>

namespace {

// Larger sizes are no window any screen can show; SFML would fail or exhaust video
// memory on them.
constexpr long long kMaxWindowSide = 16384;

// One command-line option: `takesValue` says whether the argument that follows is consumed as its
// value, and `apply` writes the effect into the settings (flags receive an empty string).
struct Option {
    bool takesValue;
    std::function<void(ClientSettings&, const std::string&)> apply;
};

// Sets both switches, unlike "--training-difficulty" and "--training-bonuses", which only turn
// `training` on and leave `trainingStart` as it was.
void startTraining(ClientSettings& s) {
    s.training = true;
    s.trainingStart = true;
}

// Clears any login given earlier, so the order matters: "--login bob --spectator" ends with no
// login, while "--spectator --login bob" keeps "bob"; either way `autoConnect` ends on.
void connectAsSpectator(ClientSettings& s) {
    s.login.clear();
    s.password.clear();
    s.autoConnect = true;
}

// Built once, on the first call, as a function-local static; its keys view string literals, so the
// views never dangle.
const std::unordered_map<std::string_view, Option>& options() {
    using S = ClientSettings;
    using V = const std::string&;
    static const std::unordered_map<std::string_view, Option> table{
        {"--server", {true, [](S& s, V v) {
             // On failure `parseServerAddress` changes nothing, so the stored address stays and
             // only the message is printed.
             if (!s.parseServerAddress(v)) {
                 std::cout << "Adresse de serveur invalide : " << v << std::endl;
             }
         }}},
        {"--login", {true, [](S& s, V v) { s.login = v; s.autoConnect = true; }}},
        {"--password", {true, [](S& s, V v) { s.password = v; }}},
        {"--window", {true, [](S& s, V v) {
             // "1280x720": the 'x' is at 4, width reads 1280 and height 720. Without an 'x' the
             // option is silently ignored. A side with no digits reads as 0 and passes the check.
             const auto x = v.find('x');
             if (x == std::string::npos) {
                 return;
             }
             const long long width = sk::leadingInteger(std::string_view(v).substr(0, x));
             const long long height = sk::leadingInteger(std::string_view(v).substr(x + 1));
             // `leadingInteger` clamps instead of overflowing, so a huge or negative side lands
             // here and is rejected; "-5x10" prints the message.
             if (width < 0 || height < 0 || width > kMaxWindowSide || height > kMaxWindowSide) {
                 std::cout << "Taille de fenêtre invalide : " << v << std::endl;
                 return;
             }
             // Both sides were checked to lie within 0..16384, so the casts to int keep their
             // values.
             s.windowWidth = static_cast<int>(width);
             s.windowHeight = static_cast<int>(height);
         }}},
        {"--screenshot", {true, [](S& s, V v) { s.screenshotPath = v; }}},
        {"--screenshot-after", {true, [](S& s, V v) {
             // "end" clears nothing else; any other text is read by `leadingNumber` ("2.5" gives
             // 2.5, "abc" gives 0.0) and turns `screenshotAtEnd` off again, so the last of several
             // such options wins.
             if (v == "end") {
                 s.screenshotAtEnd = true;
                 s.screenshotAfter = 1'000'000'000.0;
             } else {
                 s.screenshotAtEnd = false;
                 s.screenshotAfter = sk::leadingNumber(v);
             }
         }}},
        {"--no-sound", {false, [](S& s, V) { s.soundActive = false; }}},
        {"--windowed", {false, [](S& s, V) { s.fullscreenActive = false; }}},
        {"--frame-stats", {false, [](S& s, V) { s.frameStats = true; }}},
        {"--fx-gallery", {false, [](S& s, V) { s.fxGallery = true; }}},
        {"--fx-spell", {true, [](S& s, V v) { s.fxGallery = true; s.fxSpell = v; }}},
        {"--fx-map", {true, [](S& s, V v) { s.fxGallery = true; s.fxMap = sk::leadingInt(v); }}},
        {"--training", {false, [](S& s, V) { s.training = true; }}},
        {"--training-start", {false, [](S& s, V) { startTraining(s); }}},
        {"--training-class", {true, [](S& s, V v) { startTraining(s); s.trainingClass = sk::leadingInt(v); }}},
        {"--training-map", {true, [](S& s, V v) { startTraining(s); s.trainingMap = sk::leadingInt(v); }}},
        {"--training-duo-control", {false, [](S& s, V) { startTraining(s); s.trainingDuoControl = true; }}},
        {"--training-1v1", {false, [](S& s, V) { startTraining(s); s.training1v1 = true; }}},
        {"--training-talents", {true, [](S& s, V v) { startTraining(s); s.trainingTalents = sk::leadingInt(v); }}},
        {"--training-difficulty", {true, [](S& s, V v) { s.training = true; s.trainingDifficulty = v; }}},
        {"--training-bonuses", {false, [](S& s, V) { s.training = true; s.trainingBonuses = true; }}},
        {"--training-zone", {false, [](S& s, V) { startTraining(s); s.trainingZone = true; }}},
        {"--training-autoplay", {false, [](S& s, V) { startTraining(s); s.trainingAutoplay = true; }}},
        {"--class-screen", {true, [](S& s, V v) { s.classScreenTalents = sk::leadingInt(v); }}},
        {"--class-screen-ban", {true, [](S& s, V v) { s.classScreenBan = sk::leadingInt(v); }}},
        {"--class-screen-solo", {false, [](S& s, V) { s.classScreenSolo = true; }}},
        {"--class-screen-solo-done", {false, [](S& s, V) { s.classScreenSolo = true; s.classScreenSoloDone = true; }}},
        {"--class-screen-seconds", {true, [](S& s, V v) { s.classScreenSeconds = sk::leadingInt(v); }}},
        {"--class-screen-chosen-by", {false, [](S& s, V) { s.classScreenChosenBy = true; }}},
        {"--class-screen-alone", {true, [](S& s, V v) { s.classScreenAlone = sk::leadingInt(v); }}},
        {"--class-screen-mate", {true, [](S& s, V v) { s.classScreenMate = sk::leadingInt(v); }}},
        {"--class-screen-team", {true, [](S& s, V v) { s.classScreenTeam = sk::leadingInt(v); }}},
        {"--class-screen-forbidden", {true, [](S& s, V v) { s.classScreenForbidden = sk::leadingInt(v); }}},
        {"--puzzles", {false, [](S& s, V) { s.showPuzzleList = true; }}},
        {"--puzzle", {true, [](S& s, V v) { s.puzzle = sk::leadingInt(v); }}},
        {"--puzzle-demo", {false, [](S& s, V) { s.puzzleDemo = true; }}},
        {"--tutorial", {false, [](S& s, V) { s.tutorial = true; }}},
        {"--tutorial-step", {true, [](S& s, V v) { s.tutorial = true; s.tutorialStep = sk::leadingInt(v); }}},
        {"--admin-tab", {true, [](S& s, V v) { s.adminTab = sk::leadingInt(v); }}},
        {"--options", {false, [](S& s, V) { s.showOptions = true; }}},
        {"--help-panel", {false, [](S& s, V) { s.showHelpPanel = true; }}},
        {"--spectator", {false, [](S& s, V) { connectAsSpectator(s); }}},
        {"--director", {false, [](S& s, V) { connectAsSpectator(s); s.director = true; }}},
    };
    return table;
}

} // namespace

// Skips argv[0]; a null entry becomes an empty string, which matches no option.
void ClientSettings::parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
    parseCommandLine(arguments);
}

// Unknown arguments are skipped. A value option takes the next argument whatever it is ("--login
// --windowed" sets the login to "--windowed"), and one that comes last, with nothing after it, is
// dropped. Later options override earlier ones.
void ClientSettings::parseCommandLine(const std::vector<std::string>& arguments) {
    // Static, so flag handlers get a reference to an empty string that outlives the call.
    static const std::string noValue;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto it = options().find(arguments[i]);
        if (it == options().end()) {
            continue;
        }
        const Option& option = it->second;
        if (!option.takesValue) {
            option.apply(*this, noValue);
        } else if (i + 1 < arguments.size()) {
            ++i;
            option.apply(*this, arguments[i]);
        }
    }
}

// The last colon splits host and port: "host:8080" gives port 8080, and "host:80x" gives 80
// because trailing text is ignored. "host:" or "host:abc" reads port 0 and is refused; no colon
// keeps the default port.
bool ClientSettings::parseServerAddress(const std::string& text) {
    std::string host = text;
    long long port = kDefaultPort;
    if (const auto colon = text.rfind(':'); colon != std::string::npos) {
        host = text.substr(0, colon);
        port = sk::leadingInteger(std::string_view(text).substr(colon + 1));
    }
    if (host.empty() || port < 1 || port > 65535) {
        return false;
    }
    serverHost = host;
    serverPort = static_cast<std::uint16_t>(port);
    return true;
}

std::string ClientSettings::serverAddress() const {
    if (serverPort == kDefaultPort) {
        return serverHost;
    }
    return serverHost + ":" + std::to_string(serverPort);
}
