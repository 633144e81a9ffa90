#pragma once

#include "BattleEngineLib/bots/CastPreview.h"
#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"
#include "BattleEngineLib/model/Cell.h"
#include "client/battle/CastPreviewLabels.h"
#include "client/render/BattleFx.h"
#include "client/render/Camera.h"
#include "client/render/CharacterEventListener.h"
#include "client/render/RendererEventListener.h"
#include "client/shell/Screen.h"
#include "client/shell/ServerMessageListener.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BattleHud;

namespace sk {

class BaseCharacterModel;
class BattleColorator;
class BattleEventPresenter;
class IsometricRenderer;
class Map;

// The screen that shows one fight and lets the local player take part in it:
// the server's snapshot and event batches kept in two copies of the battle
// state (the authoritative one that every event reaches at once, and the
// displayed one that the paced playback advances), the player's input turned
// into battle commands, and the drawing of the map, the fighters and what
// floats over them.
//
// One class spread over files by theme: construction and hand-over
// (BattleScreen.cpp, BattleScreenHandOver.cpp), server messages
// (BattleScreenMessages.cpp), playback and frame update
// (BattleScreenPlayback.cpp), input and commands (BattleScreenInput.cpp),
// drawing (BattleScreenDrawing.cpp), end of the fight (BattleScreenEnd.cpp),
// targeting and tooltips (BattleScreenTargeting.cpp) and the director mode of
// spectators (BattleScreenDirector.cpp).
//
// Offline screens derive from it: they replace send() to answer the commands
// themselves, may replace update() (ending with this class's update) and
// leave(), and read the members below directly.
class BattleScreen : public Screen,
                     public RendererEventListener,
                     public ServerMessageListener,
                     public MoveActionAnimationEventListener {
public:
    // 0 player (every offline screen too), 1 spectator, 2 administrator watching.
    using Mode = int;
    static constexpr Mode kPlayer = 0;
    static constexpr Mode kSpectator = 1;
    static constexpr Mode kAdministrator = 2;

    // Pacing of the playback.
    static constexpr float kLongestWalkWait = 6.0f;
    static constexpr std::size_t kFastQueueLength = 25;
    static constexpr float kFastSpeed = 3.0f;
    static constexpr std::size_t kDrainQueueLength = 60;
    static constexpr float kHighlightPollSeconds = 10.0f;
    static constexpr float kFloatingTextSeconds = 1.4f;
    static constexpr float kFloatingTextStagger = 0.3f;
    static constexpr float kEmoteBubbleSeconds = 2.6f;
    static constexpr float kPingMarkSeconds = 3.0f;
    static constexpr std::size_t kVoiceCount = 8;
    static constexpr const char* kTickSound = "./assets/sound/ui/tick.ogg";
    static constexpr const char* kFontFile = "./assets/font/neuropol_x_rg.ttf";
    static constexpr const char* kEffectsCatalogue = "./assets/spellsprites/effects.json";

    // Bounds on what a server may make the screen hold or do in one frame.
    // A batch or snapshot past them is refused like a malformed one.
    static constexpr std::size_t kMaxBatchEvents = 1000;
    // Events waiting for playback at most: a batch that would pass it is
    // refused and the state asked for, so a flooding server cannot grow the
    // queue faster than the playback empties it.
    static constexpr std::size_t kMaxQueuedEvents = 2000;
    static constexpr std::size_t kMaxFighters = 64;
    static constexpr std::size_t kMaxTurnOrder = 256;
    // Floating texts held at most; past it the oldest goes. A burst of
    // events on one fighter would otherwise stagger texts for many seconds.
    static constexpr std::size_t kMaxFloatingTexts = 32;
    // Ping marks held at most; past it the oldest goes.
    static constexpr std::size_t kMaxPingMarks = 16;
    // Events presented in one frame at most, even while draining a backlog.
    static constexpr std::size_t kMaxEventsPerFrame = 240;
    // A full snapshot asked for ("BR") and not received is asked for again
    // after this long, never sooner.
    static constexpr float kResyncRetrySeconds = 5.0f;

    // What a screen built for a test without a display leaves out: the
    // renderer, every picture and effect sheet, the sound voices, the music,
    // the heads-up display and the server connection.
    struct Headless {};

    struct FloatingText {
        sf::String text;
        sf::Color colour;
        float x = 0.0f;
        float y = 0.0f;
        float age = 0.0f;
    };
    struct EmoteBubble {
        int fighterId = -1;
        sf::String text;
        float age = 0.0f;
    };
    struct PingMark {
        int x = 0;
        int y = 0;
        int kind = 0;
        float age = 0.0f;
    };
    // The last cast preview with what it was computed for.
    struct CastPreviewCache {
        std::vector<battle::CastPreviewEntry> entries;
        battle::Cell cell{-1, -1};
        int slot = -1;
        std::uint64_t seq = 0;
        // Set when the entries answer (cell, slot, seq); an empty answer is
        // an answer too.
        bool valid = false;
    };

    BattleScreen(ui::Gui* gui, int mapId, Mode mode);
    BattleScreen(ui::Gui* gui, int mapId, Mode mode, Headless);
    ~BattleScreen() override;

    // --- Screen -------------------------------------------------------------
    void handleEvents(sf::RenderWindow& window, ui::Gui& gui) override;
    void update(float seconds) override;
    void draw(sf::RenderWindow& window) override;

    // Sends one battle command: code + compact JSON of the body as one line.
    virtual void send(const std::string& code, const nlohmann::json& body);
    // Returns to the screen that the mode names.
    virtual void leave();

    // --- RendererEventListener ------------------------------------------------
    void onCellClicked(int x, int y) override;
    void onCellHovered(int x, int y) override;
    void onNoCellHovered() override;
    void onCellMiddleClicked(int x, int y) override;
    void onCellPressed(int x, int y) override;
    void onEvent(const sf::Event& event) override;

    // --- ServerMessageListener ------------------------------------------------
    void onMessage(std::string line) override;
    void onDisconnected() override;

    // --- MoveActionAnimationEventListener ----------------------------------------
    void onMoveAnimationFinished() override;

    // --- Messages and the two state copies ---------------------------------------
    void onBattleInfo(const nlohmann::json& snapshot);
    int controlledFighter() const;
    bool canControl(int fighterId) const;

    // --- Playback -----------------------------------------------------------------
    void playEvents(float seconds);
    void addFloatingText(int fighterId, const sf::String& text, sf::Color colour);
    void addFloatingTextAt(battle::Cell cell, const sf::String& text, sf::Color colour);
    void playSound(const std::string& path);
    // The shared hit sound, when sound is on.
    void playHitSound();
    std::string effectSpellId(const battle::Fighter& fighter, int casterId, int effectKind) const;
    // Whether the playback shows everything received: empty queue, no pause,
    // no walk.
    bool playbackIdle() const;

    // --- Input and commands ---------------------------------------------------------
    // Under the pending rule: nothing when a command awaits its answer.
    void sendAction(const std::string& code, const nlohmann::json& body);
    void selectSpell(int slot);
    // The heads-up display's spell button: arms that slot, or disarms it when it is the armed one.
    void spellSlotClicked(int slot);
    void sendEmote(int id);
    void sendPing(battle::Cell cell, int kind);
    void voteSurrender();
    void setReady(bool ready);
    void endTurn();
    bool canActNow() const;
    bool isMyTurnOnScreen() const;
    bool isOverGui(sf::Vector2f point) const;
    // Whether the pointer rests on a part of the display that takes clicks, which then never reach the map, nor
    // does the pointer's hover.
    bool pointerOverGui() const;
    // Whether the hovered cell follows the pointer now; a screen that aims for the player (the effects gallery)
    // says no while it does.
    virtual bool pointerLeadsHover() const { return true; }
    void updateCastPreview(const battle::Fighter& caster, battle::Cell target);
    static std::vector<battle::Cell> spellAreaCells(const battle::BattleMap& map, battle::Cell caster,
                                                    battle::Cell target, const battle::SpellDef& spell);
    // The HUD's leave button: in spectator mode the director mode goes off.
    void onLeaveClicked();

    // --- Drawing, pings, surrender banner, models ----------------------------------
    void drawEmotes(sf::RenderWindow& window);
    void drawPings(sf::RenderWindow& window);
    // The texts of the map (plates, the aimed cast's preview, pings' captions) where a window of that size shows
    // them, each moved as the drawing moves it to stay in the window and off the HUD.
    std::vector<MapText> mapTextsInWindow(sf::Vector2u windowSize);
    // One boxed text of the map as it is drawn, in map pixels.
    struct MapTextBox {
        sf::String text;
        unsigned size = 19;
        sf::Color colour;
        sf::FloatRect back;
        sf::Vector2f textAt;
        int fighterId = -1;
    };
    std::vector<MapTextBox> castPreviewBoxes(sf::Vector2u windowSize) const;
    // Each ping's box, which holds its icon and its caption, in the order of the marks.
    std::vector<MapTextBox> pingCaptionBoxes(sf::Vector2u windowSize) const;
    static constexpr unsigned kPingCaptionSize = 20;
    void moveClearOfHud(std::vector<MapTextBox>& block, sf::Vector2u windowSize, float outline, int ownFighter,
                        const std::vector<MapTextBox>& placed) const;
    // The living fighters' name plates where a window of that size shows them.
    std::vector<MapText> platesInWindow(sf::Vector2u windowSize) const;
    // What the player looks at of each living fighter in such a window: its name plate and its body.
    std::vector<sf::FloatRect> fightersInWindow(sf::Vector2u windowSize) const;
    void onTeammatePing(int senderId, battle::Cell cell, int kind);
    void updateSurrenderBanner();
    void syncModel(const battle::Fighter& fighter);
    BaseCharacterModel* findModel(int fighterId) const;
    const sf::Texture* blockTexture(const std::string& spellId);

    // --- End of the fight -------------------------------------------------------------
    void showEnd();

    // --- Targeting, previews and tooltips ------------------------------------------------
    void refreshTargeting();
    sf::String cellTooltip(battle::Cell cell) const;
    sf::String orbLabel(const std::string& kind) const;
    sf::String tileName(battle::Cell cell) const;
    sf::String fighterName(int fighterId) const;
    sf::String teamName(int team) const;
    void playAction(int fighterId, BaseCharacterModel& model, int action);
    void drawCastPreview(sf::RenderWindow& window);
    // The hint line the last targeting refresh chose (also shown by the HUD when there is one).
    sf::String targetingHint;

    // --- Director mode of spectators -----------------------------------------------------
    // The camera follows the active fighter from the start.
    bool directorFollowsCamera() const;
    // The highlight poll of the frame update.
    void updateDirector(float seconds);
    // "HL" and "RE"; true when the line was the director's.
    bool handleDirectorMessage(const std::string& code, const std::string& body);
    // The end-of-fight summary was just shown.
    void onDirectorEndShown();
    // A spectator leaves by the leave button.
    void onDirectorLeave();

    // --- Log and notices -----------------------------------------------------------------
    // Every combat-log line and toast of the screen and its presenter goes
    // through these two, to the heads-up display when there is one.
    virtual void logLine(const sf::String& text, sf::Color colour);
    virtual void toast(const sf::String& text, sf::Color colour, float seconds);

    // Hands the heads-up display what the displayed state shows now; nothing
    // before the first snapshot.
    void refreshHud();

    // The game data every rule and text of the screen reads.
    const battle::GameData& gameData() const;
    // Seconds of the screen's clock.
    float clockSeconds() const;

    // --- Members --------------------------------------------------------------------------
    std::map<std::string, sf::Texture> blockTextures;
    std::map<std::string, float> blockTextureTops;
    std::map<std::string, sf::Texture> orbTextures;
    int lastTickSecond = 0;
    ui::Gui* gui = nullptr;
    sf::RenderWindow* window = nullptr;
    std::unique_ptr<IsometricRenderer> renderer;
    std::unique_ptr<Map> map;
    std::unique_ptr<BattleColorator> colorator;
    Camera camera;
    Mode mode = kPlayer;
    std::array<sf::String, 2> teamNames;
    bool forbiddenShown = false;
    float backToListSeconds = -1.0f;
    bool cameraFitted = false;
    std::unique_ptr<BattleHud> hud;
    sf::Font font;
    battle::BattleMap battleMap;
    battle::BattleState authoritative;
    battle::BattleState displayed;
    int myFighterId = -1;
    std::uint64_t lastSeq = 0;
    bool hasState = false;
    bool actionPending = false;
    // The code of the command that awaits its answer ("Cm", "CL" or "Ct").
    std::string pendingCode;
    std::deque<nlohmann::json> eventQueue;
    std::unique_ptr<BattleEventPresenter> presenter;
    float playbackDelay = 0.0f;
    bool walkBlocking = false;
    float walkBlockedSeconds = 0.0f;
    std::map<int, float> dyingTimers;
    std::map<int, float> actionTimers;
    std::map<int, std::unique_ptr<BaseCharacterModel>> models;
    std::list<FloatingText> floatingTexts;
    std::list<EmoteBubble> emoteBubbles;
    std::list<PingMark> pingMarks;
    // The four ping icons by kind; none in a screen without a display (a
    // texture, even an empty one, needs the display).
    std::vector<sf::Texture> pingTextures;
    battle::Cell pingCell{-1, -1};
    // The cell under the middle press being handed over, told by the renderer just before the press; none for a
    // press off the map, which pings nothing.
    battle::Cell middlePressCell{-1, -1};
    float emoteCooldown = 0.0f;
    float pingCooldown = 0.0f;
    CastPreviewCache castPreview;
    BattleFx fx;
    std::map<std::string, sf::SoundBuffer> soundCache;
    std::vector<std::unique_ptr<sf::Sound>> voices;
    sf::Clock clock;
    float turnDeadline = 0.0f;
    int selectedSlot = -1;
    battle::Cell hoveredCell{-1, -1};
    int hoveredFighterId = -1;
    // Where the pointer was when it last reported, and the map cell it then pointed at ((-1, -1): none, off the
    // map or over the display). A demonstration may set the hovered cell itself (the tutorial, a puzzle's
    // solution): a pointer that points at no cell takes that back only once it moves or its answer changes.
    struct PointerReport {
        sf::Vector2i pixel{std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
        battle::Cell cell{-1, -1};
    };
    PointerReport lastPointer;
    bool leaveRequested = false;
    bool endShown = false;
    float highlightPollSeconds = 0.0f;
    float surrenderSeconds = 0.0f;
    bool surrenderVoted = false;
    sf::String surrenderFrom;

    // A full snapshot was asked for and has not come yet; the retry timer.
    bool resyncRequested = false;
    float resyncWaitSeconds = 0.0f;
    // Built without a display (tests).
    bool headless = false;
    // The map of the given id could not be loaded: the screen returns to
    // the login screen at its first update.
    bool mapMissing = false;
    int mapId = 0;
    // Replaces the screen's clock (tests); seconds.
    std::function<float()> clockSource;
    // The game data read instead of the process-wide one (tests).
    const battle::GameData* gameDataOverride = nullptr;

protected:
    // The hand-overs; each ends with this screen retired.
    void openClassSelection(const std::string& body);
    void openLoginScreen(const sf::String& notice);
    // Leaves the camera's view for the window's own rectangle, which the menu screens draw in.
    void resetWindowView();

private:
    // The heads-up display has been handed a state.
    bool hudFilled_ = false;

    void construct(bool withDisplay);
    void wireHud();
    void applyViewOptions();
    void handleBatch(const nlohmann::json& body);
    void handleSurrenderVote(const nlohmann::json& body);
    void handlePendingRefusal(const nlohmann::json* body);
    void requestResync();
    void updateTimers(float seconds);
    void createVoices();
    // The hovered cell and fighter as the pointer points at `cell` ((-1, -1): no cell).
    void followPointer(battle::Cell cell);
};

// Armour and hair colours of an appearance on a model, marked as having one.
void applyAppearance(BaseCharacterModel& model, const battle::Rgb& armour, const battle::Rgb& hair);

// Puts a model on a cell at once, dropping what was left of a walk or slide,
// so that it never goes on from a cell that is no longer its own.
void placeModel(BaseCharacterModel& model, battle::Cell cell);

// code + the compact JSON text of the body, keys in alphabetical order.
std::string commandLine(const std::string& code, const nlohmann::json& body);

} // namespace sk
