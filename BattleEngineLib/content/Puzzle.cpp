/*
 * Reads puzzle files into PuzzleDef records and judges a running battle against a puzzle's goal.
 * parsePuzzle parses the text with comments allowed and fills the record through small helpers.
 * These helpers throw the JSON library's errors on a missing required key or a wrong type, and the
 * handler turns those errors into the error text. A parsed puzzle must also have at least one
 * fighter in team 2 and one in any other team. isPuzzleSolved and isPuzzleFailed only read a
 * BattleState, and failure is defined as not being solved once the player's opening turns are
 * over.
 */
#include "BattleEngineLib/content/Puzzle.h"

#include "BattleEngineLib/content/JsonRead.h"
#include "BattleEngineLib/content/JsonText.h"
#include "BattleEngineLib/data/JsonNumbers.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace sk {

namespace {

using Json = nlohmann::json;

// Numbers of a puzzle file are clamped to the 32-bit range like every other
// reader's, so an out-of-range "order" cannot wrap around to the front of the list.
std::int32_t puzzleInt(const Json& value)
{
    return battle::jsonToInt(value);
}

// A missing key throws the library's out_of_range error.
std::int32_t requiredInt(const Json& object, const char* key)
{
    return puzzleInt(object.at(key));
}

// When the key is absent the field keeps its default, so callers set defaults before calling this.
void optionalInt(const Json& object, const char* key, std::int32_t& field)
{
    if (object.contains(key)) {
        field = puzzleInt(object.at(key));
    }
}

void optionalString(const Json& object, const char* key, std::string& field)
{
    if (object.contains(key)) {
        field = object.at(key).get<std::string>();
    }
}

const Json::array_t& arrayOf(const Json& value)
{
    return jsonArray(value);
}

// A step or fighter given as anything but an object is refused like any other
// value of the wrong type.
const Json& objectOf(const Json& value)
{
    if (!value.is_object()) {
        throwJsonTypeError("object", value);
    }
    return value;
}

// "class", "x" and "y" are required. Every other field keeps the PuzzleFighter default when
// absent, for example team 1, hp 0, and ap and mp -1.
PuzzleFighter readFighter(const Json& value)
{
    const Json& object = objectOf(value);
    PuzzleFighter fighter;
    optionalInt(object, "team", fighter.team);
    fighter.classId = requiredInt(object, "class");
    optionalString(object, "name", fighter.name);
    fighter.x = requiredInt(object, "x");
    fighter.y = requiredInt(object, "y");
    optionalInt(object, "hp", fighter.hp);
    if (object.contains("spells")) {
        for (const Json& slot : arrayOf(object.at("spells"))) {
            fighter.spells.push_back(puzzleInt(slot));
        }
    }
    if (object.contains("marks")) {
        for (const Json& mark : arrayOf(object.at("marks"))) {
            fighter.marks.push_back(mark.get<std::string>());
        }
    }
    optionalInt(object, "ap", fighter.ap);
    optionalInt(object, "mp", fighter.mp);
    return fighter;
}

// When both "move" and "cast" are present, "move" wins. A step with neither is still returned,
// with kind NONE.
PuzzleAction readAction(const Json& value)
{
    const Json& object = objectOf(value);
    PuzzleAction action;
    optionalInt(object, "fighter", action.fighter);
    if (object.contains("move")) {
        action.kind = PuzzleAction::MOVE;
        for (const Json& cell : arrayOf(object.at("move"))) {
            // Each path cell must be an array of at least two numbers, and a shorter one throws.
            action.path.emplace_back(puzzleInt(cell.at(0)), puzzleInt(cell.at(1)));
        }
    } else if (object.contains("cast")) {
        action.kind = PuzzleAction::CAST;
        action.spell = puzzleInt(object.at("cast"));
        action.x = requiredInt(object, "x");
        action.y = requiredInt(object, "y");
    }
    return action;
}

} // namespace

// An object's members are visited in key order as strings, so a step object with the keys "1",
// "10" and "2" gives the steps in the order 1, 10, 2.
std::vector<PuzzleAction> parsePuzzleActions(const Json& value)
{
    std::vector<PuzzleAction> actions;
    if (value.is_object()) {
        for (const auto& [key, step] : value.items()) {
            static_cast<void>(key);
            actions.push_back(readAction(step));
        }
        return actions;
    }
    for (const Json& step : arrayOf(value)) {
        actions.push_back(readAction(step));
    }
    return actions;
}

bool parsePuzzle(const std::string& text, PuzzleDef& def, std::string& error)
{
    // The second argument allows comments, which map files do not allow.
    const Json root = parseJsonText(text, true);
    if (root.is_discarded() || !root.is_object()) {
        error = "JSON invalide";
        return false;
    }
    // The record is reset only once the text is a JSON object, so "JSON invalide" leaves the
    // caller's record untouched.
    def = PuzzleDef();
    try {
        def.id = root.at("id").get<std::string>();
        optionalInt(root, "order", def.order);
        // The title falls back to the id when the file gives no "title".
        def.title = def.id;
        optionalString(root, "title", def.title);
        optionalString(root, "goal", def.goal);
        optionalString(root, "hint", def.hint);
        def.map = requiredInt(root, "map");
        for (const Json& fighter : arrayOf(root.at("fighters"))) {
            def.fighters.push_back(readFighter(fighter));
        }
        if (root.contains("solution")) {
            def.solution = parsePuzzleActions(root.at("solution"));
        }
        if (root.contains("trap")) {
            def.trap = parsePuzzleActions(root.at("trap"));
        }
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }

    // Only team 2 counts as the enemy. For example, teams [1, 3, 2] give two allies and one enemy,
    // which passes the check.
    int enemies = 0;
    int allies = 0;
    for (const PuzzleFighter& fighter : def.fighters) {
        (fighter.team == 2 ? enemies : allies) += 1;
    }
    if (enemies == 0 || allies == 0) {
        error = "il faut au moins un combattant dans chaque équipe";
        return false;
    }
    return true;
}

// Returns false at the first living team-2 fighter. With no team-2 fighter at all, anyEnemy stays
// false and the puzzle is not solved.
bool isPuzzleSolved(const battle::BattleState& state)
{
    bool anyEnemy = false;
    for (const battle::Fighter& fighter : state.fighters) {
        if (fighter.team != 2) {
            continue;
        }
        if (fighter.alive) {
            return false;
        }
        anyEnemy = true;
    }
    return anyEnemy;
}

// A solved state is never failed. Otherwise the puzzle is still open only during FIGHT in round 0
// or 1 while a team-1 fighter has the turn. For example, round 2 with enemies alive counts as
// failed.
bool isPuzzleFailed(const battle::BattleState& state)
{
    if (isPuzzleSolved(state)) {
        return false;
    }
    if (state.phase == battle::Phase::FIGHT && state.round <= 1) {
        // A current id that matches no fighter falls through to failure.
        const battle::Fighter* current = state.findFighter(state.currentFighterId());
        if (current != nullptr && current->team == 1) {
            return false;
        }
    }
    return true;
}

} // namespace sk
