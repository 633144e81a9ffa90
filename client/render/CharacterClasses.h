/*
 * Binds the class ids 1 to 4, which CharacterModelFactory switches on, to concrete models. Each
 * class names only its id and the folder its sheets and masks are read from, and inherits the base
 * constructor.
 */
#pragma once

#include "client/render/BaseCharacterModel.h"

// The four classes differ only by their id and the folder of their sheets.

class Mage : public sk::BaseCharacterModel {
public:
    using BaseCharacterModel::BaseCharacterModel;
    int classId() const override { return 1; }
    std::string assetFolder() const override { return "./assets/Mage/"; }
};

class Archer : public sk::BaseCharacterModel {
public:
    using BaseCharacterModel::BaseCharacterModel;
    int classId() const override { return 2; }
    std::string assetFolder() const override { return "./assets/Archer/"; }
};

class Protecteur : public sk::BaseCharacterModel {
public:
    using BaseCharacterModel::BaseCharacterModel;
    int classId() const override { return 3; }
    std::string assetFolder() const override { return "./assets/Protecteur/"; }
};

class Guerrier : public sk::BaseCharacterModel {
public:
    using BaseCharacterModel::BaseCharacterModel;
    int classId() const override { return 4; }
    // The Guerrier sheets are read from the Warrior folder, not from one named after the class.
    std::string assetFolder() const override { return "./assets/Warrior/"; }
};
