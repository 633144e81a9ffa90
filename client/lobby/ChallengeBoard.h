#pragma once

#include <SFML/Graphics/Color.hpp>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace sk {

// One team of the waiting room's list ("DL").
struct ChallengeTeamEntry {
    int id = 0;
    std::string name;
    std::vector<std::string> online;
    bool allowed = false;
    std::string reason;
};

// What the waiting room knows of friendly challenges and what each message or
// click does to it, apart from any widget. The lines it returns are for the
// server; texts are UTF-8.
class ChallengeBoard {
public:
    static constexpr std::size_t kMaxTeams = 500;
    static constexpr std::size_t kMaxOnline = 50;
    static constexpr const char* kDefaultExplanation =
        "Match amical en attendant le tournoi : l'équipe défiée a 30 s pour accepter.";

    struct Status {
        std::string text;
        sf::Color colour;
    };

    // The three cells of a team's row.
    static std::vector<std::string> rowOf(const ChallengeTeamEntry& team);
    // The question of the challenge box for a challenger and the whole seconds left.
    static std::string boxText(const std::string& name, int seconds);
    // The sentences of the room's own that the status line shows, with `name` as the team's name.
    static std::vector<std::string> statusTexts(const std::string& name);

    // "DL": replaces the list. Throws, changing nothing, when a member has the
    // wrong type. Returns the row to select afterwards (that of the team selected
    // before, -1 when it is gone or none was).
    int readTeamList(const nlohmann::json& body, int selectedRow);
    // "DI": shows the challenge (a new one replaces the one shown).
    void readIncoming(const nlohmann::json& body);
    // "DR": shows the verdict; returns the "DL" line to send.
    std::string readVerdict(const nlohmann::json& body);

    // "Défier" or a double-click with that row selected (-1: none); the "DD" line
    // when the team may be challenged.
    std::optional<std::string> challenge(int selectedRow);
    // "Accepter" or "Refuser": hides the box; the "DA" line.
    std::string answer(bool accept);
    // Counts the box's time down; hides it with a notice once it runs out.
    void tick(float seconds);
    // The box's text for the seconds left.
    std::string boxText() const;

    const std::vector<ChallengeTeamEntry>& teams() const { return teams_; }
    const std::string& closed() const { return closed_; }
    bool boxVisible() const { return boxVisible_; }
    int challengerId() const { return challengerId_; }
    float secondsLeft() const { return secondsLeft_; }
    const std::optional<Status>& status() const { return status_; }

private:
    std::vector<ChallengeTeamEntry> teams_;
    std::string closed_;
    bool boxVisible_ = false;
    int challengerId_ = 0;
    std::string challengerName_;
    float secondsLeft_ = 0.f;
    std::optional<Status> status_;
};

} // namespace sk
