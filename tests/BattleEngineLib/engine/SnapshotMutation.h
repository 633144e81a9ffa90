#pragma once

// Random structural mutations of JSON documents, for the reader fuzz tests:
// replace a node by a value of another type or range, delete an object member,
// or duplicate a list element.

#include <nlohmann/json.hpp>

#include <random>
#include <string>
#include <vector>

namespace sk::battle::mutation {

using nlohmann::json;

inline void collectPointers(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& out)
{
    out.push_back(at);
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            collectPointers(member, at / key, out);
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            collectPointers(value[i], at / i, out);
        }
    }
}

inline json randomValue(std::mt19937& rng)
{
    switch (rng() % 14) {
    case 0: return nullptr;
    case 1: return true;
    case 2: return -1;
    case 3: return 9223372036854775807LL;
    case 4: return 18446744073709551615ULL;
    case 5: return -1e300;
    case 6: return 2.5;
    case 7: return "FIGHT";
    case 8: return json::array();
    case 9: return json::array({7});
    case 10: return json::array({64, 2000000000});
    case 11: return json::object();
    case 12: return json::parse(R"({"id":0,"team":3})");
    default: return std::string("\xC3\x28", 2);
    }
}

// One of: replace a node, delete an object member, or duplicate a list element.
inline void mutate(json& document, std::mt19937& rng)
{
    std::vector<json::json_pointer> pointers;
    collectPointers(document, json::json_pointer(), pointers);
    const json::json_pointer at = pointers[rng() % pointers.size()];
    if (at.empty()) {
        return;
    }
    json& parent = document[at.parent_pointer()];
    switch (rng() % 3) {
    case 0:
        document[at] = randomValue(rng);
        break;
    case 1:
        if (parent.is_object()) {
            parent.erase(at.back());
        }
        break;
    default:
        if (parent.is_array()) {
            parent.push_back(document[at]);
        }
        break;
    }
}

} // namespace sk::battle::mutation
