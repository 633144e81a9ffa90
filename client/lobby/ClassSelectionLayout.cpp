#include "client/lobby/ClassSelectionScreen.h"

#include "client/lobby/PlayerStatusView.h"
#include "client/lobby/SpellPicker.h"
#include "client/lobby/TalentPicker.h"

#include <algorithm>

namespace sk {

namespace {

// Drops words from the end of `full`, ending it with "...", until the label is
// no taller than `height`. Whether anything was dropped.
bool cutToHeight(ui::Label& label, const sf::String& full, float height) {
    if (label.getSize().y <= height) {
        return false;
    }
    sf::String text = full;
    while (!text.isEmpty() && label.getSize().y > height) {
        std::size_t end = text.getSize() - 1;
        while (end > 0 && text[end] != ' ' && text[end] != '\n') {
            --end;
        }
        text = text.substring(0, end);
        label.setText(text.isEmpty() ? sf::String() : text + "...");
    }
    return true;
}

} // namespace

void ClassSelectionScreen::layout(float W, float H) {
    layoutDirty_ = false;
    // A short window keeps its height for the choice rather than the title.
    const float T = H > 1000.f ? 110.f : (H < 700.f ? 56.f : 80.f);
    subtitle_.setCharacterSize(H < 700.f ? 22 : 28);
    brand_.setCharacterSize(static_cast<unsigned>(T));
    brand_.setPosition(W / 2.f - brand_.getLocalBounds().width / 2.f, 6.f);
    subtitle_.setPosition(W / 2.f - subtitle_.getLocalBounds().width / 2.f, T + 10.f);

    // The players' panel in the corner grows with its list, up to the title,
    // and the columns start below it.
    const auto status = PlayerStatusView::instance();
    const float titleHalf = std::max(brand_.getLocalBounds().width, subtitle_.getLocalBounds().width) / 2.f;
    status->setMaximumWidth(W / 2.f - titleHalf - 2.f * status->getPosition().x);
    statusSize_ = status->getSize();
    const float playersBottom = status->isVisible() ? status->getPosition().y + statusSize_.y : 0.f;
    const float g = std::max(T + 64.f, playersBottom + 16.f);
    const float m = 0.03f * W;
    const float d = H - 76.f;
    const float b = banLabel_->isVisible() ? d - 40.f : d;

    banLabel_->setSize(W - 2.f * m, 32.f);
    banLabel_->setPosition(m, d - 38.f);
    countdownLabel_->setPosition(W / 2.f + 214.f, d + 4.f);
    // Beside the main button a narrow window has little width: a smaller text
    // keeps the wrapped lines above the window's bottom.
    countdownLabel_->setTextSize(W < 1200.f ? 13 : 17);
    countdownLabel_->setMaximumTextWidth(std::max(W / 2.f - 214.f - m, 160.f));
    mainButton_->setSize(400.f, 54.f);
    mainButton_->setPosition(W / 2.f - 200.f, d);

    // Spells, on the left.
    const float G = 0.36f * W;
    const int visible = std::max(spellPicker_->visibleSlotCount(), 6);
    // 56 at least while the rows fit above the talents; a short window makes
    // them smaller rather than run under the main button.
    const float room = (b - 60.f - g - 30.f) / static_cast<float>(visible);
    const float slot = std::max(std::min(room, 82.f), std::min(56.f, std::max(room, 26.f)));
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
    // The arrows stand beside the picture inside the column: a narrow column
    // makes the picture smaller rather than push them over its neighbours.
    const float arrow = W < 1000.f ? 34.f : 48.f;
    const float s = std::max(std::min({(b - g - 230.f) / 450.f, (N - 2.f * (arrow + 8.f)) / 400.f, 1.f}), 0.15f);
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
    previous_->setSize(arrow, 64.f);
    previous_->setPosition(R - arrow - 8.f, U + S / 2.f - 32.f);
    next_->setSize(arrow, 64.f);
    next_->setPosition(R + Q + 8.f, U + S / 2.f - 32.f);
    character_->setPosition(x0 + N / 2.f - 40.f, U + S + 12.f);
    character_->maxHeight = std::max(b - 8.f - (U + S + 12.f), 40.f);

    const float Y = x0 + N + m;
    // Four to a row, 34 pixels apart, closer in a narrow window so that the
    // row never runs under the right column.
    const float step = std::max(std::min(34.f, (Y - 12.f - (x0 + N / 2.f + 8.f)) / 4.f), 20.f);
    for (std::size_t i = 0; i < appearanceButtons_.size(); ++i) {
        appearanceButtons_[i]->setSize(step - 6.f, step - 6.f);
        appearanceButtons_[i]->setPosition(x0 + N / 2.f + 8.f + static_cast<float>(i % 4) * step,
                                           U + S + 22.f + static_cast<float>(i / 4) * step);
    }
    // Below the last row of buttons, however many there are.
    const std::size_t rows = (appearanceButtons_.size() + 3) / 4;
    appearanceLabel_->setPosition(x0 + N / 2.f + 8.f,
                                  U + S + 22.f + static_cast<float>(std::max<std::size_t>(rows, 2)) * step + 2.f);
    appearanceLabel_->setMaximumTextWidth(std::max(Y - (x0 + N / 2.f + 8.f) - 12.f, 120.f));

    // Stats, description and teammate, on the right.
    const float w = W - Y - m;
    // A short window leaves the description more of the column.
    for (const unsigned size : {19u, 17u, 15u, 13u}) {
        if (H < 700.f && size > 16u) {
            continue;
        }
        stats_->setTextSize(size);
        if (stats_->getSize().x <= w - 28.f) {
            break;
        }
    }
    const float h1 = stats_->getSize().y + 24.f;
    statsPanel_->setPosition(Y, g);
    statsPanel_->setSize(w, h1);
    description_->setMaximumTextWidth(w - 28.f);
    float reserved = 0.f;
    if (matePanel_->isVisible()) {
        // Smaller texts until the panel fits under the stats.
        const float mateRoom = b - 16.f - (g + h1 + 12.f);
        float h2 = 0.f;
        for (const unsigned size : {18u, 16u, 14u, 12u}) {
            mateHeader_->setTextSize(size);
            mateStatus_->setTextSize(size - 2u);
            combos_->setTextSize(size - 3u);
            mateHeader_->setMaximumTextWidth(w - 28.f);
            mateStatus_->setPosition(14.f, mateHeader_->getSize().y + 14.f);
            mateStatus_->setMaximumTextWidth(w - 28.f);
            combos_->setMaximumTextWidth(w - 28.f);
            const float statusBottom = mateStatus_->getPosition().y + mateStatus_->getSize().y;
            combos_->setPosition(14.f, statusBottom + 6.f);
            h2 = statusBottom + combos_->getSize().y + 18.f;
            if (h2 <= mateRoom) {
                break;
            }
        }
        matePanel_->setSize(w, h2);
        // Never over the stats: a narrow window lets the panel run lower.
        matePanel_->setPosition(Y, std::max(b - 16.f - h2, g + h1 + 12.f));
        reserved = h2 + 12.f;
    }
    const float top = g + h1 + 12.f;
    // Above the teammate panel the description takes what is left, and gives
    // way when that is less than a few lines.
    const float left = b - 16.f - reserved - top;
    const float height = matePanel_->isVisible() ? std::max(left, 0.f) : std::max(left, 80.f);
    descriptionPanel_->setPosition(Y, top);
    descriptionPanel_->setSize(w, height);
    const sf::String fullDescription = flow_->descriptionText(flow_->shownClassId());
    description_->setText(fullDescription);
    for (const unsigned size : {18u, 16u, 14u, 13u, 12u}) {
        description_->setTextSize(size);
        if (height >= description_->getSize().y + 16.f) {
            break;
        }
    }
    // Still too long for a short window: the end gives way, whole in the tooltip.
    const bool cut = cutToHeight(*description_, fullDescription, height - 16.f);
    ui::Label::Ptr tip;
    if (cut) {
        tip = toolTip(textFont_, fullDescription);
        tip->setMaximumTextWidth(std::max(w, 240.f));
    }
    descriptionPanel_->setToolTip(tip);
    // No room left under the teammate panel: the description gives way.
    descriptionPanel_->setVisible(!matePanel_->isVisible() || height >= 56.f);
}

} // namespace sk
