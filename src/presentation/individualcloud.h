#pragma once
// One cloud of a row (cloud.h): every physics step its body drifts at `xvelocity`; when its
// trigger meets the scene's "cloudbuster" it jumps to the far end of its row. The cloud
// needs a 2D rigid body (dynamic, no gravity) and a trigger collider on a layer that meets
// the cloudbuster's and nothing of the play.
#include "engine/core/behaviour.h"

namespace hh {

class RigidBody;
class cloud;

class individualcloud : public Behaviour {
    HH_COMPONENT(individualcloud)
public:
    HH_FIELD(float, xvelocity, -1);  // world units per second; negative drifts left

    void on_start() override;
    void on_physics_step() override;
    void on_trigger_enter(Collider& other) override;
    std::optional<ContentProblem> check_content() const override;

private:
    // The row this cloud belongs to: its parent's, else the scene's "Cloud".
    cloud* row() const;
    RigidBody* body_ = nullptr;
};

}  // namespace hh
