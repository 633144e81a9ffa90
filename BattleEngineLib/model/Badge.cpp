/*
 * Holds the fixed badge table in static storage and exposes it as a read-only span and through a
 * lookup by id. The rows and the text their views point at are constants, so the returned span,
 * pointers and views stay valid for the whole program.
 */
#include "BattleEngineLib/model/Badge.h"

#include <array>

namespace sk::battle {

namespace {

// The row order here is the order that allBadges returns.
constexpr std::array<Badge, 9> badgeTable{{
    {"first_blood", "Premier sang", "Premier ennemi mis hors combat du combat."},
    {"double_ko", "Coup double", "Au moins 2 ennemis mis hors combat."},
    {"combo_master", "Maître des combos", "Au moins 2 combinaisons déclenchées."},
    {"demolisher", "Démolisseur", "Au moins 150 dégâts infligés."},
    {"guardian_angel", "Ange gardien", "Au moins 60 PV rendus ou protégés (soins et boucliers)."},
    {"untouchable", "Intouchable", "Aucun dégât subi, et debout à la fin du combat."},
    {"last_standing", "Dernier debout", "Seul survivant de l'équipe gagnante."},
    {"zone_keeper", "Gardien de la zone", "Dans la zone pour au moins 3 points marqués."},
    {"lightning", "Victoire éclair", "Victoire en 5 tours ou moins."},
}};

} // namespace

std::span<const Badge> allBadges() {
    return badgeTable;
}

const Badge* findBadge(std::string_view id) {
    // A linear scan that returns the first match, so if an id appeared twice, the later row would
    // never be found.
    for (const Badge& badge : badgeTable) {
        if (badge.id == id) {
            return &badge;
        }
    }
    return nullptr;
}

} // namespace sk::battle
