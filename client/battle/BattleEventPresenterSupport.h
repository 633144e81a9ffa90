#pragma once

// Readers and text helpers shared by the presenter's handler files.

#include "BattleEngineLib/data/JsonNumbers.h"
#include "BattleEngineLib/engine/RecordJsonReader.h"
#include "BattleEngineLib/model/Cell.h"
#include "client/shell/TextFunctions.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/String.hpp>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace sk::presenting {

using nlohmann::json;
namespace field = battle::jsonfield;

inline sf::String text(const std::string& utf8) { return toSfString(utf8); }
inline sf::String number(int value) { return toSfString(value); }

// A cell of two members that the event always carries; the JSON library's
// error when one is missing or not a number.
inline battle::Cell requiredCell(const json& event, std::string_view xKey, std::string_view yKey)
{
    return battle::Cell(battle::jsonToInt(field::require(event, xKey)), battle::jsonToInt(field::require(event, yKey)));
}

// A list member, empty when absent or null; the library's error for another type.
inline const json::array_t& listOr(const json& object, std::string_view key)
{
    static const json::array_t kEmpty;
    const json* value = field::find(object, key);
    if (value == nullptr || value->is_null()) {
        return kEmpty;
    }
    if (!value->is_array()) {
        battle::throwJsonTypeError(*value, "array");
    }
    return value->get_ref<const json::array_t&>();
}

} // namespace sk::presenting
