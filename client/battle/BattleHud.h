#pragma once

#include "client/battle/BattleHudRoom.h"
#include "client/ui/BitmapButton.h"
#include "client/ui/Button.h"
#include "client/ui/ChatBox.h"
#include "client/ui/Gui.h"
#include "client/ui/Label.h"
#include "client/ui/MessageBox.h"
#include "client/ui/Panel.h"
#include "client/ui/Picture.h"
#include "client/ui/Texture.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/String.hpp>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sk {
class HelpPanel;
class OptionsPanel;
namespace battle {
struct ActiveEffect;
struct BattleState;
struct Fighter;
struct GameData;
struct SpellDef;
} // namespace battle
} // namespace sk

// The heads-up display of a fight. It holds no rules and no battle state: its owner hands it the displayed state
// every frame and learns about clicks through the callbacks below. Offline screens reach it through their base
// screen, spectators and administrators see it in title mode.
class BattleHud {
public:
    // One row of the end-of-fight table.
    struct EndRow {
        sf::String name;
        int team = 1;
        bool best = false;
        int damage = 0;
        int heals = 0;
        int shields = 0;
        int knockOuts = 0;
        sf::String achievements;
        sf::String achievementDetails;
    };

    struct TurnCard {
        ui::Panel::Ptr card;
        ui::Label::Ptr name;
        ui::Label::Ptr symbol;
        ui::Label::Ptr hp;
        ui::Label::Ptr shield;
        ui::Label::Ptr points;
        ui::Label::Ptr status;
        ui::Panel::Ptr barBackground;
        ui::Panel::Ptr hpBar;
        ui::Panel::Ptr shieldBar;
    };

    struct SpellSlot {
        ui::Picture::Ptr picture;
        ui::Label::Ptr cost;
        ui::Label::Ptr cooldown;
        ui::Label::Ptr shortcut;
        ui::Label::Ptr tooltip;
        std::string spellId;
        // The cooldown number shown, -1 before the first update.
        int shownCooldown = -1;
    };

    // At most this many turn-order cards are made, whatever the size of the order a server sends: more would
    // run off the bottom of any window.
    static constexpr std::size_t kMaxTurnCards = 8;
    // Effects listed in a fighter description or on a turn card; the rest is summarised as "+N".
    static constexpr std::size_t kMaxListedEffects = 8;
    static constexpr std::size_t kMaxCardEffects = 4;
    // Rows of the end-of-fight table.
    static constexpr std::size_t kMaxEndRows = 8;
    static constexpr std::size_t kLogLines = 200;
    // Lines the combat log always has room for, whatever the window, the text size and the panels above it.
    static constexpr int kLogMinLines = 8;
    // A spell slot's tip wraps at this many characters of its text size: a readable line at every text size,
    // where a description left unwrapped runs across a wide window.
    static constexpr unsigned kSpellTipCharacters = 60;
    static constexpr float kPingWheelWidth = 320.f;
    static constexpr float kPingWheelHeight = 170.f;

    // Callbacks, assigned by the owner after construction; an unset one makes its button do nothing.
    std::function<void(int)> spellSlot;
    std::function<void()> endTurn;
    std::function<void(bool)> ready;
    std::function<void()> leave;
    std::function<void()> replay;
    std::function<void(int)> emote;
    std::function<void()> optionsChanged;
    std::function<void()> surrender;
    std::function<void(int)> ping;

    BattleHud(ui::Gui* gui, const sf::Font& font);
    BattleHud(const BattleHud&) = delete;
    BattleHud& operator=(const BattleHud&) = delete;
    // Removes nothing from the GUI: the owner empties it when it hands over.
    ~BattleHud();

    // Construction, layout, text scale.
    void layout(unsigned width, unsigned height);
    void applyTextScale();
    ui::Label::Ptr newLabel(unsigned size, sf::Color colour) const;
    static float turnOrderWidth();
    // The text scale factor of the settings (1 when the setting is outside 100 to 150).
    static float textScaleFactor();
    static unsigned scaledSize(unsigned base);

    // Per-frame update with the displayed state.
    void update(const sk::battle::BattleState& state, const sk::battle::GameData& gameData, int viewerId,
                int hoveredFighterId, int selectedSlot, bool myTurn, float secondsLeft);
    int turnAlertSeconds = 0;
    bool showTurnTimers = true;

    // End panel, leave button, match title.
    void showEnd(const sf::String& title, const sf::String& text, bool victory, const std::vector<EndRow>& rows);
    void setEndButtonText(const sf::String& text);
    void showLeaveButton(const sf::String& label);
    // The look of one who watches the fight (a spectator, an administrator, a replay, the director): the centred
    // "Quitter" and none of a player's controls. The screen knows its mode when it is made, so it calls this
    // before any state arrives; the match title follows once the state tells it.
    void enterTitleMode();
    void setMatchTitle(const sf::String& title);

    // Ping wheel, emotes, surrender, toasts, hint, log, overlays.
    void openPingWheel(float mouseX, float mouseY);
    void hidePingWheel();
    bool isPingWheelOpen() const;
    void setSurrenderEnabled(bool enabled);
    void setSurrenderBanner(const sf::String& text);
    void confirmSurrender();
    void showToast(const sf::String& text, sf::Color colour, float seconds);
    void tickToast(float dt);
    void setHint(const sf::String& text);
    void log(const sf::String& text, sf::Color colour);
    // Where the owning screen lays a panel of its own over the fight (a puzzle's goal, a tutorial step): the
    // combat log keeps below it where they share columns, and the texts that find their own place (header, toast,
    // zone line, banners, hint) keep clear of it. An empty rectangle: no such panel.
    void keepClearOfScreenPanel(const sf::FloatRect& panel);
    const sf::FloatRect& screenPanel() const { return screenPanel_; }
    // Where the fighters show in the window (bodies and name plates), as the owner draws them this frame: the
    // surrender banner, the toast and the hint line keep off them wherever the window has room.
    void keepOffFighters(const std::vector<sf::FloatRect>& fighters);
    // The passing texts (toast, hint) under the tool tip the GUI shows step out of sight while it shows: its
    // backing lets what lies beneath show through, and their letters would run between its lines.
    void giveWayToToolTip(const sf::FloatRect& tip);
    void toggleHelp();
    void hideOverlays();

    // True while a text field of the GUI has the keyboard: the battle screen then leaves key presses to it, so
    // that typing never triggers a shortcut.
    bool keyboardTaken() const;
    // True while the help or options overlay is shown.
    bool overlayShown() const;

    // Descriptions.
    static sf::String describeFighter(const sk::battle::BattleState& state, const sk::battle::GameData& gameData,
                                      const sk::battle::Fighter& fighter);
    static sf::String describeEffect(const sk::battle::ActiveEffect& effect);
    static sf::String durationText(const sk::battle::ActiveEffect& effect);
    static sf::String describeSpell(const sk::battle::SpellDef& spell);
    static ui::Texture& iconTexture(const std::string& path);

    // Read-only views for the owner and for checks of what is shown.
    const ui::Label::Ptr& headerLabel() const { return header_; }
    const ui::Label::Ptr& zoneLabel() const { return zoneLine_; }
    const ui::Label::Ptr& toastLabel() const { return toast_; }
    // The top of a toast in its usual place, in a window this high; it leaves it only when something is there.
    static float usualToastTop(float windowHeight) { return windowHeight / 2 - 140; }
    // The top of the hint line in its usual place, just above the spell bar.
    static float usualHintTop(float windowHeight) { return windowHeight - 132; }
    // The combat log's height when it shows its least number of lines.
    float combatLogLeastHeight() const;
    float toastSecondsLeft() const { return toastLeft_; }
    const ui::Label::Ptr& hintLabel() const { return hint_; }
    const ui::Label::Ptr& fighterLabel() const { return fighterLabel_; }
    const ui::Panel::Ptr& fighterPanel() const { return fighterPanel_; }
    const ui::Panel::Ptr& turnOrderPanel() const { return turnOrder_; }
    const std::vector<TurnCard>& turnCards() const { return cards_; }
    const ui::ChatBox::Ptr& combatLog() const { return log_; }
    const std::array<SpellSlot, 4>& spellSlots() const { return slots_; }
    const ui::Button::Ptr& endTurnButton() const { return endTurnButton_; }
    const ui::Button::Ptr& emotesButton() const { return emotesButton_; }
    const ui::Button::Ptr& helpButton() const { return helpButton_; }
    const ui::Panel::Ptr& emotePanel() const { return emotePanel_; }
    const ui::Button::Ptr& readyButton() const { return readyButton_; }
    const ui::Panel::Ptr& endPanel() const { return endPanel_; }
    const ui::Button::Ptr& endCloseButton() const { return endClose_; }
    const ui::Button::Ptr& endReplayButton() const { return endReplay_; }
    const ui::Panel::Ptr& pingWheel() const { return pingWheel_; }
    const ui::Label::Ptr& matchTitleLabel() const { return matchTitle_; }
    const ui::Button::Ptr& leaveButton() const { return leaveButton_; }
    const ui::Button::Ptr& surrenderButton() const { return surrenderButton_; }
    const ui::Label::Ptr& surrenderBannerLabel() const { return surrenderBanner_; }
    const ui::Label::Ptr& controlsHintLabel() const { return controlsHint_; }
    const ui::MessageBox::Ptr& surrenderBox() const { return surrenderBox_; }
    sk::HelpPanel& helpPanel() { return *help_; }
    sk::OptionsPanel& optionsPanel() { return *options_; }
    bool titleMode() const { return titleMode_; }
    bool surrenderEnabled() const { return surrenderEnabled_; }
    // Layouts run so far; a still frame must not add any.
    unsigned long layoutCount() const { return layoutCount_; }

private:
    // Button handlers.
    void onSpellSlotClicked(int slot);
    void onPingChosen(int kind);
    void onEndTurnClicked();
    void onEmotesClicked();
    void onHelpClicked();
    void onEmoteChosen(int id);
    void onReadyClicked();
    void onLeaveClicked();
    void onReplayClicked();
    void onSurrenderClicked();
    void onSurrenderAnswered(const sf::String& caption);
    void openOptions();
    void onOptionsChanged();

    void relayout();
    // Places the combat log below `ceiling` where it has to rise above the spell bar (see the definition).
    void placeCombatLog(float w, float h, float ceiling);
    void buildPingWheel();
    void buildEmotePanel();
    // One column of six emote buttons, or two of three where one is too high for the window.
    void arrangeEmotes(int columns);
    TurnCard makeCard();
    void updateCards(const sk::battle::BattleState& state, const sk::battle::GameData& gameData, int viewerId,
                     const std::vector<int>& order);
    void updateHeader(const sk::battle::BattleState& state, bool myTurn, float secondsLeft);
    void updateZoneLine(const sk::battle::BattleState& state, int viewerId);
    void updateFighterPanel(const sk::battle::BattleState& state, const sk::battle::GameData& gameData,
                            int viewerId, int hoveredFighterId);
    void updateSpellBar(const sk::battle::BattleState& state, const sk::battle::GameData& gameData, int viewerId,
                        int selectedSlot, bool myTurn);
    void updateButtons(const sk::battle::BattleState& state, int viewerId, bool myTurn);
    // How many turn-order cards fit in the window above the bottom controls.
    std::size_t visibleCardLimit() const;
    float wantedCardHeight(std::size_t n) const;
    static float statusBeside(const TurnCard& card);
    void updateCardsAt(const sk::battle::BattleState& state, const sk::battle::GameData& gameData, int viewerId,
                       const std::vector<int>& order, float U);
    void setCentredText(const ui::Label::Ptr& label, const sf::String& text);
    bool surrenderBoxOpen() const;

    ui::Gui* gui_ = nullptr;
    const sf::Font& font_;
    unsigned width_ = 0;
    unsigned height_ = 0;

    ui::Panel::Ptr turnOrder_;
    std::vector<TurnCard> cards_;
    ui::Label::Ptr header_;
    ui::Label::Ptr toast_;
    float toastLeft_ = 0;
    ui::Label::Ptr hint_;
    ui::Panel::Ptr fighterPanel_;
    ui::Label::Ptr fighterLabel_;
    ui::ChatBox::Ptr log_;
    std::array<SpellSlot, 4> slots_;
    std::string loadoutTag_;
    ui::Button::Ptr endTurnButton_;
    ui::Button::Ptr emotesButton_;
    ui::Button::Ptr helpButton_;
    std::unique_ptr<sk::HelpPanel> help_;
    std::unique_ptr<sk::OptionsPanel> options_;
    sf::Font symbolFont_;
    ui::Panel::Ptr emotePanel_;
    int emoteColumns_ = 0;
    ui::Button::Ptr readyButton_;
    bool readyShown_ = false;
    ui::Panel::Ptr endPanel_;
    float endWidth_ = 520;
    float endHeight_ = 220;
    ui::Button::Ptr endClose_;
    ui::Button::Ptr endReplay_;
    bool titleMode_ = false;
    ui::Panel::Ptr pingWheel_;
    std::map<int, sf::Texture> pingIcons_;
    ui::Label::Ptr matchTitle_;
    ui::Label::Ptr zoneLine_;
    ui::Button::Ptr leaveButton_;
    ui::Label::Ptr controlsHint_;
    bool surrenderEnabled_ = false;
    ui::Button::Ptr surrenderButton_;
    ui::Label::Ptr surrenderBanner_;
    ui::MessageBox::Ptr surrenderBox_;
    sf::FloatRect screenPanel_;
    std::vector<sf::FloatRect> fighters_;
    // Where the free texts were last placed, so that an unchanged frame measures nothing.
    HudRoom::Memo headerPlace_;
    HudRoom::Memo titlePlace_;
    HudRoom::Memo zonePlace_;
    HudRoom::Memo bannerPlace_;
    HudRoom::Memo toastPlace_;
    HudRoom::Memo hintPlace_;

    // What the widgets last showed, as raw keys: an unchanged frame builds no text and sets nothing.
    std::vector<std::string> cardKeys_;
    std::string headerKey_;
    std::string zoneKey_;
    std::string fighterKey_;
    std::string keyBuffer_;
    std::vector<int> order_;
    // The turn order's width and top as the last layout placed them (narrower and lower in small windows).
    float turnOrderUsedWidth_ = 380;
    float turnOrderTop_ = 15;
    // The turn-order cards' height as last placed (74 at the first text size).
    float cardHeight_ = 74;
    // The header's last size, so that an unchanged frame sets nothing.
    unsigned headerSize_ = 24;
    unsigned long layoutCount_ = 0;
    // The scale applied to the widgets, so that an update re-applies it only when it changed.
    float appliedScale_ = 0;
};

namespace sk {
using ::BattleHud;
}
