#pragma once

#include "client/offline/HudClearance.h"
#include "client/offline/LocalBattleScreen.h"
#include "client/offline/TutorialScript.h"
#include "client/ui/Button.h"
#include "client/ui/Label.h"
#include "client/ui/Panel.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/System/Vector2.hpp>

namespace sk {

// The scripted tutorial: the player's warrior against a dummy that never acts,
// on map 8, guided lesson by lesson by a panel at the top of the window; a
// final briefing leads to training, the puzzles or back. It can play its first
// lessons by itself (the demonstration).
class TutorialScreen : public LocalBattleScreen {
public:
    enum class Origin { Menu = 0, TrainingSetup = 1 };

    static constexpr int kMapId = 8;

    TutorialScreen(ui::Gui* gui, Origin origin, int autoSteps);
    // Without a display (tests).
    TutorialScreen(ui::Gui* gui, Origin origin, int autoSteps, Headless);
    ~TutorialScreen() override;

    // Frames the opening and places the step panels with the rest of the layout, so that the first frame
    // shows them in place.
    void handleEvents(sf::RenderWindow& window, ui::Gui& gui) override;
    void update(float seconds) override;
    void send(const std::string& code, const nlohmann::json& body) override;
    void leave() override;

    void onLeaveClicked();
    void onContinueClicked() { facts.specialSeen = true; }
    void onFreeTrainingClicked();
    void onPuzzlesClicked();
    void onBackClicked();

    void showFinal();
    void demonstrateStep(int step);
    void refreshStepPanel();
    void layoutPanels();
    // Where the fighters and the cells the current lesson asks for show in a view of that size.
    std::vector<sf::FloatRect> shownLesson(sf::Vector2f view) const;
    // Of each kind of special cell, a walkable one to keep in view: one already in sight in a view of that size,
    // else any; the nearest to `from` first.
    std::vector<battle::Cell> specialCellsInSight(sf::Vector2f view, battle::Cell from) const;
    // Where the signal lesson's demonstration opens the ping wheel: the middle of the window, unless the wheel
    // would lie there over the step panel.
    sf::Vector2f demoWheelCentre() const;
    TutorialContext context() const;

    TutorialScript script;
    Origin origin = Origin::Menu;
    int exitChoice = 0;
    int dummyId = 1;
    battle::Cell startCell{-1, -1};
    // What the player did that a lesson waits for; cleared as lessons are done.
    struct Facts {
        bool turnEnded = false;
        bool pinged = false;
        bool specialSeen = false;
        bool spellCast = false;
    };
    Facts facts;
    float dummyIdleSeconds = 0.f;
    bool zoomApplied = false;
    int demoLimit = 0;
    int lastDemonstrated = -1;
    float demoSeconds = 0.f;
    bool finalAfterEnd = false;
    sf::Vector2f lastLayoutSize;
    // The HUD as the last panel layout kept clear of it.
    HudKeepClear lastHud;
    // Whether the last panel layout knew where the camera shows the map.
    bool laidOutOverFramedMap = false;
    // Where the fighters stood at the last panel layout: the panel finds its place again once one has moved.
    std::vector<battle::Cell> laidOutFighters;
    sf::Font textFont;
    ui::Panel::Ptr stepPanel;
    ui::Label::Ptr stepTitle;
    ui::Label::Ptr stepText;
    ui::Button::Ptr continueButton;
    ui::Panel::Ptr finalPanel;

private:
    // A lesson is done: the facts it was taught with go. Those the player made since the last update stay
    // for the next lesson: the middle click that shows the dummy's reach also pings, in the same frame.
    void forgetFactsBefore(const Facts& before);
    // The current lesson, when the player did what it asks: true when it was done now.
    bool advanceLesson();
    // Once the fight is over the remaining lessons are skipped: true when this call skipped them.
    bool finishAtTheEnd();
    // The toast and the panel of a lesson just done (or of the whole tutorial).
    void lessonDone();

    void construct(int autoSteps);
    // The facts as they stood at the end of the last update.
    Facts factsAtLastUpdate_;
    bool withDisplay_ = true;
};

} // namespace sk
