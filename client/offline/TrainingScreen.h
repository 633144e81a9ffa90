#pragma once

#include "client/offline/LocalBattleScreen.h"
#include "client/offline/TrainingSettings.h"

#include <memory>
#include <random>

namespace sk {

// A training fight against the computer, built from a copy of the training
// options: the computer plays every fighter but the player's (and his ally's
// when he commands both), the end panel offers "Rejouer", and leaving returns
// to the training setup. In autoplay the computer also plays the player's
// turns and a new fight starts eight seconds after each end.
class TrainingScreen : public LocalBattleScreen {
public:
    static constexpr float kRestartSeconds = 8.f;

    TrainingScreen(ui::Gui* gui, const TrainingSettings& trainingOptions);
    // Without a display (tests); the set-up draws from `seed`.
    TrainingScreen(ui::Gui* gui, const TrainingSettings& trainingOptions, unsigned int seed, Headless);
    ~TrainingScreen() override;

    void update(float seconds) override;
    void leave() override;
    void onBattleEnded() override;

    // One frame of the computer playing the player's turns, through the
    // battle screen's own commands.
    void autoplayTurn(float seconds);
    // "Rejouer" on the end panel.
    void onReplayClicked();

    TrainingSettings settings;
    bool restartRequested = false;
    // Seconds left before the automatic restart; 0: none counting.
    float restartCountdown = 0.f;
    float autoplayTimer = 0.f;
    int autoplayTurnKey = -1;
    int autoplayActionCount = 0;
    std::mt19937 autoplayRng;
    std::unique_ptr<AsyncBotDecision> autoplayDecision = std::make_unique<AsyncBotDecision>();

private:
    void build(unsigned int seed);
};

} // namespace sk
