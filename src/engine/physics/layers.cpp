/*
 * Builds the layer table from JSON and turns layer names into the 16-bit category and mask values
 * that Box2D filters by. A layer's index in names_ is also its row in matrix_ and its bit in a
 * mask, so names are only appended and "Default" stays at 0. Lookups for a collider fall back to
 * "Default" on an unknown name, while set_collides and mask_of skip it.
 */
#include "engine/physics/layers.h"

namespace hh {

PhysicsLayers::PhysicsLayers() : names_{"Default"} {
    // Rows without a name yet are filled too, so a layer added later collides with all others
    // until a pair is ignored.
    for (auto& row : matrix_) row = 0xFFFF;
}

PhysicsLayers PhysicsLayers::from_json(const nlohmann::json& j, std::vector<std::string>& problems) {
    PhysicsLayers out;
    if (!j.is_object()) {
        problems.push_back("expected an object with \"layers\" and \"ignore\"");
        return out;
    }
    if (j.contains("layers")) {
        const auto& list = j["layers"];
        if (!list.is_array()) problems.push_back("\"layers\" must be an array of names");
        else
            for (const auto& n : list) {
                if (!n.is_string()) {
                    problems.push_back("a layer name must be a string");
                    continue;
                }
                const std::string name = n.get<std::string>();
                if (out.has(name)) continue;  // "Default" listed explicitly, or a repeat
                // "Default" holds one of the 16 places, which leaves 15 for other names.
                if (static_cast<int>(out.names_.size()) == max_layers) {
                    problems.push_back("more than 16 layers; \"" + name + "\" is left out");
                    continue;
                }
                out.names_.push_back(name);
            }
    }
    // Read after "layers", because a pair can only name layers already added.
    if (j.contains("ignore")) {
        const auto& pairs = j["ignore"];
        if (!pairs.is_array()) problems.push_back("\"ignore\" must be an array of name pairs");
        else
            for (const auto& p : pairs) {
                if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) {
                    problems.push_back("each \"ignore\" entry must be a pair of layer names");
                    continue;
                }
                const std::string a = p[0].get<std::string>(), b = p[1].get<std::string>();
                if (!out.has(a) || !out.has(b)) {
                    problems.push_back("\"ignore\" names an unknown layer: " + (out.has(a) ? b : a));
                    continue;
                }
                out.set_collides(a, b, false);
            }
    }
    return out;
}

int PhysicsLayers::index_of(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

int PhysicsLayers::index_or_default(std::string_view name) const {
    const int i = index_of(name);
    return i < 0 ? 0 : i;
}

bool PhysicsLayers::collides(std::string_view a, std::string_view b) const {
    // With b at index 2, a row of 0xFFFB shifts to 0x3FFE, whose low bit is 0: no collision.
    return (matrix_[index_or_default(a)] >> index_or_default(b)) & 1u;
}

void PhysicsLayers::set_collides(std::string_view a, std::string_view b, bool on) {
    const int i = index_of(a), k = index_of(b);
    if (i < 0 || k < 0) return;
    const auto bit_i = static_cast<std::uint16_t>(1u << i), bit_k = static_cast<std::uint16_t>(1u << k);
    if (on) {
        matrix_[i] |= bit_k;
        matrix_[k] |= bit_i;
    } else {
        // Both rows change to keep the matrix symmetric: for indices 1 and 2, row 1 loses 0x0004
        // and row 2 loses 0x0002. The same layer twice clears its own bit.
        matrix_[i] &= static_cast<std::uint16_t>(~bit_k);
        matrix_[k] &= static_cast<std::uint16_t>(~bit_i);
    }
}

std::uint16_t PhysicsLayers::category_bits(std::string_view layer) const {
    return static_cast<std::uint16_t>(1u << index_or_default(layer));
}

std::uint16_t PhysicsLayers::mask_bits(std::string_view layer) const { return matrix_[index_or_default(layer)]; }

std::uint16_t PhysicsLayers::mask_of(std::initializer_list<std::string_view> layers) const {
    std::uint16_t bits = 0;
    for (std::string_view l : layers) {
        // No fallback here, or an unknown name would make a query find "Default" colliders; with
        // no known name the mask is 0 and matches nothing.
        const int i = index_of(l);
        if (i >= 0) bits = static_cast<std::uint16_t>(bits | (1u << i));
    }
    return bits;
}

}  // namespace hh
