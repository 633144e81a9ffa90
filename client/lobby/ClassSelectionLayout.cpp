#include "client/lobby/ClassSelectionScreen.h"

#include "client/lobby/SpellPicker.h"
#include "client/lobby/TalentPicker.h"

#include <algorithm>

namespace sk {

void ClassSelectionScreen::layout(float W, float H) {
    layoutDirty_ = false;
    // A short window keeps its height for the choice rather than the title.
    const float T = H > 1000.f ? 110.f : (H < 700.f ? 56.f : 80.f);
    subtitle_.setCharacterSize(H < 700.f ? 22 : 28);
    brand_.setCharacterSize(static_cast<unsigned>(T));
    brand_.setPosition(W / 2.f - brand_.getLocalBounds().width / 2.f, 6.f);
    subtitle_.setPosition(W / 2.f - subtitle_.getLocalBounds().width / 2.f, T + 10.f);

    const float g = T + 64.f;
    const float m = 0.03f * W;
    const float d = H - 76.f;
    const float b = banLabel_->isVisible() ? d - 40.f : d;

    banLabel_->setSize(W - 2.f * m, 32.f);
    banLabel_->setPosition(m, d - 38.f);
    countdownLabel_->setPosition(W / 2.f + 214.f, d + 4.f);
    countdownLabel_->setMaximumTextWidth(std::max(W / 2.f - 214.f - m, 160.f));
    mainButton_->setSize(400.f, 54.f);
    mainButton_->setPosition(W / 2.f - 200.f, d);

    // Spells, on the left.
    const float G = 0.36f * W;
    const int visible = std::max(spellPicker_->visibleSlotCount(), 6);
    // 56 at least while the rows fit above the talents; a short window makes
    // them smaller rather than run under the main button.
    const float room = (b - 60.f - g - 30.f) / static_cast<float>(visible);
    const float slot = std::max(std::min(room, 82.f), std::min(56.f, std::max(room, 40.f)));
    spellPicker_->setSlotSize(G, slot);
    spellPicker_->group->setPosition(m, g);
    const float p = spellPicker_->height();
    spellFrame_->setPosition(m - 10.f, g - 8.f);
    spellFrame_->setSize(G + 20.f, p + 12.f);
    talentPicker_->button->setSize(std::min(380.f, G), 40.f);
    talentPicker_->button->setPosition(m, g + p + 8.f);

    // The class, in the centre.
    const float x0 = G + 2.f * m;
    const float N = 0.24f * W;
    const float s = std::min({(b - g - 230.f) / 450.f, N / 400.f, 1.f});
    const float Q = 400.f * s;
    const float S = 450.f * s;
    const float R = x0 + (N - Q) / 2.f;
    const float U = g + 36.f;
    className_->setSize(N, 34.f);
    className_->setPosition(x0, g);
    preview_->setSize(Q, S);
    preview_->setPosition(R, U);
    icon_->setSize(70.f * s, 75.f * s);
    icon_->setPosition(R, U);
    previous_->setSize(48.f, 64.f);
    previous_->setPosition(R - 56.f, U + S / 2.f - 32.f);
    next_->setSize(48.f, 64.f);
    next_->setPosition(R + Q + 8.f, U + S / 2.f - 32.f);
    character_->setPosition(x0 + N / 2.f - 40.f, U + S + 12.f);
    character_->maxHeight = std::max(b - 8.f - (U + S + 12.f), 40.f);

    const float Y = x0 + N + m;
    for (std::size_t i = 0; i < appearanceButtons_.size(); ++i) {
        appearanceButtons_[i]->setSize(28.f, 28.f);
        appearanceButtons_[i]->setPosition(x0 + N / 2.f + 8.f + static_cast<float>(i % 4) * 34.f,
                                           U + S + 22.f + static_cast<float>(i / 4) * 34.f);
    }
    // Below the last row of buttons, however many there are.
    const std::size_t rows = (appearanceButtons_.size() + 3) / 4;
    appearanceLabel_->setPosition(x0 + N / 2.f + 8.f, U + S + 22.f + static_cast<float>(std::max<std::size_t>(rows, 2)) * 34.f + 2.f);
    appearanceLabel_->setMaximumTextWidth(std::max(Y - (x0 + N / 2.f + 8.f) - 12.f, 120.f));

    // Stats, description and teammate, on the right.
    const float w = W - Y - m;
    const float h1 = stats_->getSize().y + 24.f;
    statsPanel_->setPosition(Y, g);
    statsPanel_->setSize(w, h1);
    description_->setMaximumTextWidth(w - 28.f);
    float reserved = 0.f;
    if (matePanel_->isVisible()) {
        mateHeader_->setMaximumTextWidth(w - 28.f);
        mateStatus_->setPosition(14.f, mateHeader_->getSize().y + 14.f);
        mateStatus_->setMaximumTextWidth(w - 28.f);
        combos_->setMaximumTextWidth(w - 28.f);
        const float statusBottom = mateStatus_->getPosition().y + mateStatus_->getSize().y;
        combos_->setPosition(14.f, statusBottom + 6.f);
        const float h2 = statusBottom + combos_->getSize().y + 18.f;
        matePanel_->setSize(w, h2);
        // Never over the stats: a narrow window lets the panel run lower.
        matePanel_->setPosition(Y, std::max(b - 16.f - h2, g + h1 + 12.f));
        reserved = h2 + 12.f;
    }
    const float top = g + h1 + 12.f;
    const float height = std::max(b - 16.f - reserved - top, 80.f);
    descriptionPanel_->setPosition(Y, top);
    descriptionPanel_->setSize(w, height);
    // No room left under the teammate panel: the description gives way.
    descriptionPanel_->setVisible(!matePanel_->isVisible() || height >= description_->getSize().y + 16.f);
    for (const unsigned size : {18u, 16u, 14u}) {
        description_->setTextSize(size);
        if (height >= description_->getSize().y + 16.f) {
            break;
        }
    }
}

} // namespace sk
