#pragma once
// The on-screen joystick of the control panel, on the knob "head". The knob follows the
// finger that went down on it inside a circle around its home; its deflection is written
// to the named axes "Horizontal" and "Vertical", and every physics step the direction of
// a strong enough deflection becomes joint commands of the level controller (joint 1 up
// and down, joint 2 left and right) in 30-degree sectors.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/platform/device.h"
#include "engine/ui/pointer.h"

namespace hh {

enum class AxisOption : int { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

// Scenes write the option as its number (0, 1, 2) or its name ("Both", "OnlyHorizontal",
// "OnlyVertical").
template <>
struct FieldCodec<AxisOption> {
    static void read(AxisOption& v, const Json& j, LoadContext& c);
    static void write(const AxisOption& v, Json& out);
};

class Joystick : public Behaviour, public PointerHandler {
    HH_COMPONENT(Joystick)
public:
    Joystick();

    // --- layout units and range
    HH_FIELD(float, screenwidth, 0);   // screen width div 20, in pixels
    HH_FIELD(float, screenheight, 0);  // screen height div 20, in pixels
    HH_FIELD(float, angle, 0);         // direction of the deflection at the last physics step, [0, 360)
    HH_FIELD(int, MovementRange, 0);   // pixels the knob may leave its home

    // --- axes
    HH_FIELD(AxisOption, axesToUse, AxisOption::Both);
    HH_FIELD(std::string, horizontalAxisName, "Horizontal");
    HH_FIELD(std::string, verticalAxisName, "Vertical");

    HH_FIELD(Vec3, m_StartPos, {});  // the knob's home
    HH_FIELD(bool, m_UseX, false);
    HH_FIELD(bool, m_UseY, false);
    // Names of the axes this joystick registered (empty: none).
    HH_FIELD(std::string, m_HorizontalVirtualAxis, {});
    HH_FIELD(std::string, m_VerticalVirtualAxis, {});

    // Knob home, axes 0 (what a release does).
    void resetjoystick();
    // The sector commands for `angle`.
    void joystickfunctions();
    // Joints 1 and 2 told 0.
    void stopjoystickfunctions();
    void CreateVirtualAxes();
    // Sets the used axes from a knob position in screen pixels.
    void UpdateVirtualAxes(Vec3 value);

    void on_start() override;
    void on_frame() override;
    void on_physics_step() override;
    void on_destroy() override;
    void on_pointer_down(const PointerData& p) override;
    void on_drag(const PointerData& p) override;
    void on_pointer_up(const PointerData& p) override;
    void on_live_changed(bool live) override;

    static void describe(TypeBuilder<Joystick>& t);

private:
    // The layout units, the range and the home from the screen size as it is now.
    void take_layout_units();
    void follow_pointer(Vec2 p);
    void set_knob(Vec3 position);
    // The press that holds the knob, known by where it began: a second finger put on the
    // knob does not take it over.
    bool holding_ = false;
    Vec2 holding_press_;
    bool holds(const PointerData& p) const { return holding_ && p.press_position == holding_press_; }
    // The stored angle came from a knob at home (atan2 of 0, 0), not from a push to the right.
    bool angle_at_rest_ = true;
    bool started_ = false;
    ScreenWatch screen_;
};

}  // namespace hh
