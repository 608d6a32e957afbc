// The level controller's checkpoints, objective flags, hint arrows and checkpoint-free
// completion.
#include <algorithm>

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "missions/arrow.h"
#include "missions/checkpoint_script.h"
#include "missions/typewriter.h"

namespace hh {

namespace {

constexpr const char* kMissionBox = "Canvas/Mission Box";
constexpr const char* kMissionText = "Canvas/Mission Box/mission box/mission text";
constexpr const char* kCharacter = "Canvas/Mission Box/mission box/character";

// Null covers both a missing object and a missing component, so callers need one check.
template <class T>
T* component_at(Scene& scene, std::string_view path) {
    Object* o = scene.find_path(path);
    return o ? o->get<T>() : nullptr;
}

}  // namespace

void game_script::movetonextcheckpoint(int index) {
    // With three checkpoints, 0 to 2 pass; any other index leaves the running actions and the box
    // untouched.
    if (index < 0 || index >= static_cast<int>(checkpoints.size())) return;
    pausestopallactions();
    Scene& s = scene();
    Object* next = checkpoints[static_cast<size_t>(index)];
    if (next) next->set_active(true);
    if (Object* box = s.find_path(kMissionBox)) box->set_active(true);

    auto* checkpoint = next ? next->get<checkpoint_script>() : nullptr;
    if (auto* writer = component_at<Typewriter>(s, kMissionText)) {
        writer->i = 0;
        writer->displaymissionbox = true;
        // An empty slot or one without a checkpoint_script still opens the box, but with an empty
        // message and the portrait's previous sprite.
        writer->DisplayText = checkpoint ? checkpoint->missionstring : std::string();
    }
    if (auto* portrait = component_at<Image>(s, kCharacter)) {
        portrait->set_enabled(true);
        if (checkpoint) portrait->sprite = checkpoint->character;
    }
    if (auto* text = component_at<Text>(s, kMissionText)) text->alignment = "upper_left";
    // The x was saved by open_mission_box, which has to run first for the text to return to its
    // laid-out place.
    if (auto* rt = component_at<RectTransform>(s, kMissionText)) rt->set_anchored_position({anchoredtextxposition, 0});
}

// The three flags are worked out afresh on every call, so an object leaving its marker clears
// objectsplaced again. Each stays false in a level that does not use that objective.
void game_script::gamevictorycheckstate() {
    objectsplaced = useobjectspositioning && checkobjectstate();
    firedoused = usefire && firecount <= 0;
    objectsfilled = usegobjectsfilldetector && objectsfilledstate;
}

bool game_script::checkobjectstate() const {
    // An empty list counts as all placed, since all_of is true for no elements.
    return std::all_of(objectstate.begin(), objectstate.end(), [](bool b) { return b; });
}

void game_script::displayintermediatebox() {
    struct Reason {
        bool met;
        bool box;
        // A reference to the controller's own flag: setting it through the table is what keeps a
        // message from opening again on the next call.
        bool& box_displayed;
        const std::string& message;
        bool use_arrow;
        bool& arrow_displayed;
        bool direction;
    };
    const Reason reasons[] = {
        {firedoused, intermediatefirebox, fireboxdisplayed, intermediatefirestring, useintermediatefirearrow,
         firearrowdisplayed, firedirection},
        {objectsfilled, intermediatefillbox, fillboxdisplayed, intermediatefillstring, useintermediatefillarrow,
         fillarrowdisplayed, filldirection},
        {objectsplaced, intermediatearrangebox, arrangeboxdisplayed, intermediatearrangestring,
         useintermediatearrangearrow, arrangearrowdisplayed, arrangedirection},
    };
    // Rows run in order and share one box. If fire and fill are met in the same call, both are
    // marked as displayed and the fill message, written last, is the one that remains.
    for (const Reason& r : reasons) {
        if (!r.met || jointcount != 0) continue;
        if (r.box && !r.box_displayed) {
            intermediatebox(r.message);
            r.box_displayed = true;
        }
        if (r.use_arrow && !r.arrow_displayed) {
            start_hint_arrow(r.direction);
            r.arrow_displayed = true;
        }
    }
}

bool game_script::completion_condition_holds(int condition) const {
    // No condition holds while jointcount is nonzero, even with every objective flag set.
    if (jointcount != 0) return false;
    switch (condition) {
        case 0: return usenocheckpointarrangedetector && objectsplaced;
        case 1: return usenocheckpointAFdetector && objectsplaced && objectsfilled;
        case 2: return usenocheckpointfireplace && objectsplaced && firedoused;
        case 3: return usenocheckpointfire && firedoused;
        case 4: return usenocheckpointfilldetector && objectsfilled;
        default: return false;
    }
}

void game_script::run_completion_tests() {
    if (masterstop) return;
    // Two conditions holding at once start two sequences; the first to open the win menu raises
    // masterstop and stops the rest.
    for (int c = 0; c < 5; ++c)
        if (completion_condition_holds(c)) start_sequence(WaitAndsucceed());
}

Sequence game_script::WaitAndsucceed() {
    co_await wait_seconds(2);
    if (masterstop) co_return;
    for (int c = 0; c < 5; ++c) {
        // Tested again after the two seconds, so a state that held only briefly does not win. Any
        // of the five conditions will do, not just the one that started the wait.
        if (completion_condition_holds(c)) {
            createpmissionsuccessfulmenu();
            co_return;
        }
    }
}

void game_script::start_hint_arrow(bool direction) {
    if (auto* a = component_at<arrow>(scene(), "Canvas/arrow")) {
        // Back to zero so that a later reason's arrow does not inherit the count left by an
        // earlier one.
        a->count = 0;
        a->active = true;
        a->direction = direction;
    }
}

}  // namespace hh
