#pragma once
// Fire and water, concrete and rising water: the burning objects a water cannon puts out,
// the drops it throws, the concrete a mixer pours into a pit, and water that rises to a mark.
#include "engine/core/behaviour.h"

namespace hh {

class ParticleEmitter;

// A fire whose strength is the emission rate of the emitter on its object (or its nearest
// ancestor). Weakened, it grows back towards the rate it started with; below 100 particles
// per second it goes out, removes the burning object (its parent) and lowers the level's
// fire counter.
class fire : public Behaviour {
    HH_COMPONENT(fire)
public:
    static constexpr float min_rate = 100;       // below this the fire is out
    static constexpr float rate_step = 5;        // per growth step or weakening
    static constexpr float lifetime_step = 0.15f;
    static constexpr float size_step = 0.05f;
    static constexpr int sorting = 5;

    void increaseflame();

    void on_start() override;
    void on_frame() override;

    static void describe(TypeBuilder<fire>& t);

    // Read by tests and dumps: the strength the fire started with.
    float full_rate() const { return emissionRate; }

private:
    HH_FIELD(float, startLifetime, 0);
    HH_FIELD(float, startSize, 0);
    HH_FIELD(float, emissionRate, 0);
    HH_FIELD(bool, increaseflametruth, false);
    bool out = false;  // counted down once, even if the removal waits for the frame's end
};

// The water cannon on a vehicle's "body"/"water": while `emmission`, a visible spray and up
// to ten drops a second that put out fires.
class watercannon_script : public Behaviour {
    HH_COMPONENT(watercannon_script)
public:
    HH_FIELD(bool, emmission, false);

    static constexpr float spray_rate = 1000;
    static constexpr float drop_period = 0.1f;
    static constexpr int sorting = 6;

    void createdrop();

    void on_start() override;
    void on_frame() override;

    static void describe(TypeBuilder<watercannon_script>& t);
};

// A water drop: thrown at 8 units per second along the -x axis of the cannon's vehicle
// body, removed 2 seconds later.
class Water_particle : public Behaviour {
public:
    static constexpr float speed = 8;
    static constexpr float life = 2;

    void on_start() override;

    HH_COMPONENT(Water_particle)
    static void describe(TypeBuilder<Water_particle>& t);

private:
    void expire();
};

// A fire's trigger: every fourth water drop that enters it weakens the fire.
class collission : public Behaviour {
    HH_COMPONENT(collission)
public:
    void on_trigger_enter(Collider& other) override;

    int hits() const { return hitcount; }

private:
    HH_FIELD(int, hitcount, 0);
};

// The concrete chute of the "Cement Truck": 500 particles a second while `pour`.
class cement_mixer_script : public Behaviour {
    HH_COMPONENT(cement_mixer_script)
public:
    HH_FIELD(bool, pour, false);
    HH_FIELD(bool, defaultstate, true);  // draw the concrete behind the truck

    static constexpr float pour_rate = 500;
    static constexpr int sorting = -6;

    void on_frame() override;
};

// The pit's collider: every concrete particle that hits it raises the concrete surface,
// until the stopper says the pit is full.
class concrete_pit : public Behaviour {
    HH_COMPONENT(concrete_pit)
public:
    HH_FIELD(float, incrementy, 0.001f);
    HH_FIELD(Object*, concrete, nullptr);
    HH_FIELD(Object*, concrete_stopper, nullptr);

    void on_particle_collision(Object& other) override;
};

// The fill mark of a pit: full once `detector` enters its trigger.
class concrete_pit_stopper : public Behaviour {
    HH_COMPONENT(concrete_pit_stopper)
public:
    HH_FIELD(bool, stop, false);
    HH_FIELD(Object*, detector, nullptr);

    void on_trigger_enter(Collider& other) override;
};

// Water that rises by `incrementy` every second, except while the mission box shows,
// until it touches an object named "stopper".
class water_rising : public Behaviour {
    HH_COMPONENT(water_rising)
public:
    HH_FIELD(float, incrementy, 0.001f);

    void risewater();

    void on_start() override;
    void on_trigger_enter(Collider& other) override;
    void on_collision_enter(const Collision& c) override;

    static void describe(TypeBuilder<water_rising>& t);

    bool stopped() const { return collided; }

private:
    HH_FIELD(bool, collided, false);
};

}  // namespace hh
