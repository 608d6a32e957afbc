#include "level/joystick.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "controller/game_script.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"

namespace hh {

void FieldCodec<AxisOption>::read(AxisOption& v, const Json& j, LoadContext& c) {
    if (j.is_number_integer()) {
        int n = 0;
        FieldCodec<int>::read(n, j, c);
        if (n < 0 || n > 2) throw FieldError("expected 0 (Both), 1 (OnlyHorizontal) or 2 (OnlyVertical)");
        v = static_cast<AxisOption>(n);
        return;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "Both") { v = AxisOption::Both; return; }
        if (s == "OnlyHorizontal") { v = AxisOption::OnlyHorizontal; return; }
        if (s == "OnlyVertical") { v = AxisOption::OnlyVertical; return; }
    }
    throw FieldError("expected \"Both\", \"OnlyHorizontal\" or \"OnlyVertical\"");
}

void FieldCodec<AxisOption>::write(const AxisOption& v, Json& out) { out = static_cast<int>(v); }

HH_DEFINE_COMPONENT(Joystick)
void Joystick::describe(TypeBuilder<Joystick>& t) {
    t.method("resetjoystick", &Joystick::resetjoystick)
        .method("joystickfunctions", &Joystick::joystickfunctions)
        .method("stopjoystickfunctions", &Joystick::stopjoystickfunctions)
        .method("CreateVirtualAxes", &Joystick::CreateVirtualAxes);
}

Joystick::Joystick() {
    if (Engine::exists()) {
        screenwidth = static_cast<float>(engine().device().screen_width() / 20);
        screenheight = static_cast<float>(engine().device().screen_height() / 20);
        screen_.changed(engine().device());
    }
}

void Joystick::on_start() {
    // A screen under 20 pixels high gives a layout unit of 0; the range stays at least one
    // pixel so that the axes never divide by zero.
    MovementRange = std::max(1, static_cast<int>(2 * screenheight));
    const Vec3 home{screenwidth * 17.7f, screenheight * 4, transform().position().z};
    set_knob(home);
    m_StartPos = home;
    CreateVirtualAxes();
    started_ = true;
}

void Joystick::on_frame() {
    // A phone's screen keeps its size; a desktop window that takes a new one takes the
    // units anew, so the knob's home stays on its ring.
    if (screen_.changed(engine().device()) && started_) take_layout_units();
}

void Joystick::take_layout_units() {
    const Device& d = engine().device();
    const float old_range = static_cast<float>(std::max(1, MovementRange));
    const Vec3 offset = transform().position() - m_StartPos;
    screenwidth = static_cast<float>(d.screen_width() / 20);
    screenheight = static_cast<float>(d.screen_height() / 20);
    MovementRange = std::max(1, static_cast<int>(2 * screenheight));
    m_StartPos = {screenwidth * 17.7f, screenheight * 4, m_StartPos.z};
    // A knob held away from home keeps its share of the range, so the axes read the same.
    const float k = static_cast<float>(MovementRange) / old_range;
    const Vec3 knob{m_StartPos.x + std::trunc(offset.x * k), m_StartPos.y + std::trunc(offset.y * k), transform().position().z};
    set_knob(holding_ ? knob : Vec3{m_StartPos.x, m_StartPos.y, transform().position().z});
    UpdateVirtualAxes(transform().position());
}

void Joystick::CreateVirtualAxes() {
    m_UseX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
    m_UseY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
    Input& input = engine().input();
    if (m_UseX) {
        m_HorizontalVirtualAxis = horizontalAxisName;
        input.register_axis(m_HorizontalVirtualAxis);
    }
    if (m_UseY) {
        m_VerticalVirtualAxis = verticalAxisName;
        input.register_axis(m_VerticalVirtualAxis);
    }
}

void Joystick::UpdateVirtualAxes(Vec3 value) {
    const float range = static_cast<float>(std::max(1, MovementRange));
    Input& input = engine().input();
    if (m_UseX && !m_HorizontalVirtualAxis.empty())
        input.set_axis(m_HorizontalVirtualAxis, -((m_StartPos.x - value.x) / range));
    if (m_UseY && !m_VerticalVirtualAxis.empty())
        input.set_axis(m_VerticalVirtualAxis, (-(m_StartPos.y - value.y)) / range);
}

void Joystick::set_knob(Vec3 position) { transform().set_position(position); }

void Joystick::follow_pointer(Vec2 p) {
    Vec3 offset{0, 0, 0};
    if (m_UseX) offset.x = std::trunc(p.x - m_StartPos.x);
    if (m_UseY) offset.y = std::trunc(p.y - m_StartPos.y);
    const float length = offset.length();
    const float range = static_cast<float>(MovementRange);
    if (length > range) offset = offset * (range / length);
    const Vec3 knob = m_StartPos + offset;
    set_knob(knob);
    UpdateVirtualAxes(knob);
}

void Joystick::resetjoystick() {
    set_knob(m_StartPos);
    UpdateVirtualAxes(m_StartPos);
}

void Joystick::on_pointer_down(const PointerData& p) {
    if (holding_) return;
    holding_ = true;
    holding_press_ = p.press_position;
    follow_pointer(p.position);
}

void Joystick::on_drag(const PointerData& p) {
    if (holds(p)) follow_pointer(p.position);
}

void Joystick::on_pointer_up(const PointerData& p) {
    if (!holds(p)) return;
    holding_ = false;
    resetjoystick();
}

void Joystick::on_live_changed(bool live) {
    Behaviour::on_live_changed(live);
    // A hidden knob may never see the release of the finger that held it.
    if (!live) holding_ = false;
}

void Joystick::on_physics_step() {
    const Input& input = engine().input();
    const float v = input.axis("Vertical");
    const float h = input.axis("Horizontal");
    if ((10 * h) * (10 * h) + (10 * v) * (10 * v) > 36)
        joystickfunctions();
    else
        stopjoystickfunctions();
    angle = std::atan2(v, h) * kRadToDeg;
    if (angle < 0) angle += 360;
    angle_at_rest_ = h == 0 && v == 0;
}

void Joystick::joystickfunctions() {
    game_script* gs = find_game_script();
    if (!gs) return;
    // Every bound is exclusive except 0: a knob pushed straight right (a whole-pixel offset
    // with no vertical part) has an angle of exactly 0 and counts as right. The 0 of a knob at
    // home does not: the first step of a push from rest reads the angle stored at rest.
    const float a = angle;
    if (a > 60 && a < 120) {
        gs->joint1action(1);
        gs->joint2action(0);
    } else if (a > 240 && a < 300) {
        gs->joint1action(-1);
        gs->joint2action(0);
    } else if (a > 30 && a < 60) {
        gs->joint1action(1);
        gs->joint2action(1);
    } else if (a > 120 && a < 150) {
        gs->joint1action(1);
        gs->joint2action(-1);
    } else if (a > 210 && a < 240) {
        gs->joint1action(-1);
        gs->joint2action(-1);
    } else if (a > 300 && a < 330) {
        gs->joint1action(-1);
        gs->joint2action(1);
    } else if (a > 150 && a < 210) {
        gs->joint2action(-1);
        gs->joint1action(0);
    } else if ((a > 0 && a < 30) || (a == 0 && !angle_at_rest_) || (a > 330 && a < 360)) {
        gs->joint2action(1);
        gs->joint1action(0);
    }
}

void Joystick::stopjoystickfunctions() {
    game_script* gs = find_game_script();
    if (!gs) return;
    gs->joint1action(0);
    gs->joint2action(0);
}

void Joystick::on_destroy() {
    if (!Engine::exists()) return;
    Input& input = engine().input();
    if (m_UseX && !m_HorizontalVirtualAxis.empty()) input.remove_axis(m_HorizontalVirtualAxis);
    if (m_UseY && !m_VerticalVirtualAxis.empty()) input.remove_axis(m_VerticalVirtualAxis);
}

}  // namespace hh
