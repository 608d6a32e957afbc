#pragma once
// What the level's sound scripts read each frame: the sound switch, the level controller's
// pause flag and current vehicle, and the camera-to-vehicle distance test.
namespace hh {

class Object;
class game_script;

// "soundstatus" is 0: sound on. Any other value is off.
bool sound_switch_on();

// Not paused, sound on, and `vehicle` is the level's current vehicle.
bool heard_as_current(const game_script* gs, const Object& vehicle);

// The camera ("Main Camera") is within 5 world units, horizontally, of the current
// vehicle's child "body", both x taken to the nearest tenth (halves to even).
bool camera_near_current_body(const game_script& gs);

// x to the nearest tenth, as a whole number of tenths; halves go to the even neighbour.
long tenths_half_even(float x);

}  // namespace hh
