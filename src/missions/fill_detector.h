#pragma once
// A fill zone: a trigger that reports to the level controller whether every one of its
// objects lies inside it.
#include <vector>

#include "engine/core/behaviour.h"

namespace hh {

class fill_detector : public Behaviour {
    HH_COMPONENT(fill_detector)
public:
    HH_FIELD(std::vector<Object*>, objects, {});  // each carries the collider that enters the zone
    HH_FIELD(std::vector<bool>, collstate, {});   // one entry per object: in the zone now
    HH_FIELD(bool, targetacheived, false);        // the latest verdict

    // The verdict, passed on to game_script.objectsfilledstate (repeating, every 0.2 s).
    void updatecheckstate();
    // Every entry of collstate is true (also for no objects at all).
    bool checkalltrue() const;

    void on_start() override;
    void on_trigger_stay(Collider& other) override;
    void on_trigger_exit(Collider& other) override;

    static void describe(TypeBuilder<fill_detector>& t);

private:
    void mark(const Object& o, bool inside);
};

}  // namespace hh
