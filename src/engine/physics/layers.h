#pragma once
// Named physics layers and the matrix of which layers collide with which.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace hh {

class PhysicsLayers {
public:
    static constexpr int max_layers = 16;

    // Only "Default", which collides with itself.
    PhysicsLayers();

    // From `{"layers": [names...], "ignore": [[a, b], ...]}`. "Default" is added in front
    // when the list lacks it. Problems (too many layers, unknown names in "ignore") are
    // appended to `problems` and the offending entries skipped.
    static PhysicsLayers from_json(const nlohmann::json& j, std::vector<std::string>& problems);

    // -1 for a name that is not a layer.
    int index_of(std::string_view name) const;
    bool has(std::string_view name) const { return index_of(name) >= 0; }

    bool collides(std::string_view a, std::string_view b) const;
    void set_collides(std::string_view a, std::string_view b, bool on);

    // Filter bits for a collider on the named layer; an unknown name counts as "Default".
    std::uint16_t category_bits(std::string_view layer) const;
    std::uint16_t mask_bits(std::string_view layer) const;
    // Bits of the named layers, for queries; unknown names add nothing.
    std::uint16_t mask_of(std::initializer_list<std::string_view> layers) const;

private:
    int index_or_default(std::string_view name) const;
    std::vector<std::string> names_;
    std::uint16_t matrix_[max_layers];  // bit j of row i: layer i collides with layer j
};

}  // namespace hh
