#pragma once
// How the front-end scenes keep one background music: the title screen and the region map
// call carry_music() on creation. A scene's own music object is "Music"; the one that has
// survived a scene change is "LoadedMusic".

namespace hh {

class Scene;

// The carrying rule: with no "LoadedMusic" yet, this scene's "Music" becomes "LoadedMusic"
// (it plays and survives the next scene changes); otherwise this scene's "Music" is removed,
// so the surviving music goes on without a restart.
void carry_music(Scene& scene);

}  // namespace hh
