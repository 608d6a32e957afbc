/*
 * Publishes the level controller's fields and methods by name, finds the controller in the scene,
 * and works out which vehicle is current. find_game_script takes the component from the main
 * camera, current_vehicle reads the vehicles list at vehicleindex, and current_kind turns that
 * vehicle's name into its catalogue entry. The driving, joint and hook actions start from those
 * two results, so an index outside the list gives them no vehicle and the catch-all kind.
 * dump_state adds the progress flags to what the base class writes.
 */
#include "level/game_script.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "level/vehicle_catalogue.h"

namespace hh {

// Each line ties a text name to a member. The text is what outside data is matched against, so
// renaming a member in C++ does no harm while its string stays, but changing a string, even an
// oddly spelled one, cuts off whatever refers to it. A new member cannot be reached by name until
// it has a line here.
void game_script::describe(TypeBuilder<game_script>& t) {
    t.field("vehicles", &game_script::vehicles);
    // Zero-based position in vehicles. switchvehicle raises it by one and wraps to 0 at the end,
    // so with three vehicles it runs 0, 1, 2, 0.
    t.field("vehicleindex", &game_script::vehicleindex);
    t.field("followvehiclescript", &game_script::followvehiclescript);
    // switchvehicle sets this to true after it has stored the new vehicle in newtransform, so a
    // reader that sees the flag finds the target already in place.
    t.field("switchobj", &game_script::switchobj);
    t.field("newtransform", &game_script::newtransform);
    t.field("currentobjecttransform", &game_script::currentobjecttransform);
    t.field("xmin", &game_script::xmin);
    t.field("xmax", &game_script::xmax);
    // For vehicles that do not roll on wheels, movevehicle only stores its command here;
    // move_flying_or_floating later turns it, together with tempdirection2, into the velocity of
    // the moving part. Wheeled vehicles leave it untouched, since their command goes straight to
    // the wheel motors.
    t.field("tempdirection1", &game_script::tempdirection1);
    // Holds the climb command already multiplied by the joint row's speed, whereas tempdirection1
    // holds the raw direction. With a speed of 2 and a direction of -1 it becomes -2.
    t.field("tempdirection2", &game_script::tempdirection2);
    t.field("checkpoints", &game_script::checkpoints);
    t.field("objectcount", &game_script::objectcount);
    t.field("usefire", &game_script::usefire);
    t.field("usegobjectsfilldetector", &game_script::usegobjectsfilldetector);
    t.field("useobjectspositioning", &game_script::useobjectspositioning);
    t.field("usenocheckpointfire", &game_script::usenocheckpointfire);
    t.field("usenocheckpointfilldetector", &game_script::usenocheckpointfilldetector);
    t.field("usenocheckpointarrangedetector", &game_script::usenocheckpointarrangedetector);
    t.field("usenocheckpointAFdetector", &game_script::usenocheckpointAFdetector);
    t.field("usenocheckpointfireplace", &game_script::usenocheckpointfireplace);
    t.field("firecount", &game_script::firecount);
    t.field("firedoused", &game_script::firedoused);
    t.field("objectsfilled", &game_script::objectsfilled);
    t.field("objectsplaced", &game_script::objectsplaced);
    t.field("shiphooked", &game_script::shiphooked);
    t.field("objectsfilledstate", &game_script::objectsfilledstate);
    t.field("jointcount", &game_script::jointcount);
    // The fire, fill and arrange messages follow one pattern: a base field for each here, then one
    // text field per language for each of the three, 3 x 8 = 24 in all. A new language therefore
    // needs three more lines, and a new kind of message eight besides its base field.
    t.field("intermediatefirestring", &game_script::intermediatefirestring);
    t.field("intermediatefillstring", &game_script::intermediatefillstring);
    t.field("intermediatearrangestring", &game_script::intermediatearrangestring);
    t.field("intermediatefirestringenglishtext", &game_script::intermediatefirestringenglishtext);
    t.field("intermediatefirestringportugesetext", &game_script::intermediatefirestringportugesetext);
    t.field("intermediatefirestringspanishtext", &game_script::intermediatefirestringspanishtext);
    t.field("intermediatefirestringgermantext", &game_script::intermediatefirestringgermantext);
    t.field("intermediatefirestringindonesiantext", &game_script::intermediatefirestringindonesiantext);
    t.field("intermediatefirestringrussiantext", &game_script::intermediatefirestringrussiantext);
    t.field("intermediatefirestringkoreantext", &game_script::intermediatefirestringkoreantext);
    t.field("intermediatefirestringjapanesetext", &game_script::intermediatefirestringjapanesetext);
    t.field("intermediatefillstringenglishtext", &game_script::intermediatefillstringenglishtext);
    t.field("intermediatefillstringportugesetext", &game_script::intermediatefillstringportugesetext);
    t.field("intermediatefillstringspanishtext", &game_script::intermediatefillstringspanishtext);
    t.field("intermediatefillstringgermantext", &game_script::intermediatefillstringgermantext);
    t.field("intermediatefillstringindonesiantext", &game_script::intermediatefillstringindonesiantext);
    t.field("intermediatefillstringrussiantext", &game_script::intermediatefillstringrussiantext);
    t.field("intermediatefillstringkoreantext", &game_script::intermediatefillstringkoreantext);
    t.field("intermediatefillstringjapanesetext", &game_script::intermediatefillstringjapanesetext);
    t.field("intermediatearrangestringenglishtext", &game_script::intermediatearrangestringenglishtext);
    t.field("intermediatearrangestringportugesetext", &game_script::intermediatearrangestringportugesetext);
    t.field("intermediatearrangestringspanishtext", &game_script::intermediatearrangestringspanishtext);
    t.field("intermediatearrangestringgermantext", &game_script::intermediatearrangestringgermantext);
    t.field("intermediatearrangestringindonesiantext", &game_script::intermediatearrangestringindonesiantext);
    t.field("intermediatearrangestringrussiantext", &game_script::intermediatearrangestringrussiantext);
    t.field("intermediatearrangestringkoreantext", &game_script::intermediatearrangestringkoreantext);
    t.field("intermediatearrangestringjapanesetext", &game_script::intermediatearrangestringjapanesetext);
    t.field("intermediatefirebox", &game_script::intermediatefirebox);
    t.field("intermediatefillbox", &game_script::intermediatefillbox);
    t.field("intermediatearrangebox", &game_script::intermediatearrangebox);
    t.field("useintermediatefirearrow", &game_script::useintermediatefirearrow);
    t.field("useintermediatefillarrow", &game_script::useintermediatefillarrow);
    t.field("useintermediatearrangearrow", &game_script::useintermediatearrangearrow);
    t.field("useintermediateshiparrow", &game_script::useintermediateshiparrow);
    t.field("useintermediatepersonalarrow", &game_script::useintermediatepersonalarrow);
    t.field("firedirection", &game_script::firedirection);
    t.field("filldirection", &game_script::filldirection);
    t.field("arrangedirection", &game_script::arrangedirection);
    t.field("shipdirection", &game_script::shipdirection);
    t.field("personaldirection", &game_script::personaldirection);
    t.field("usegametimer", &game_script::usegametimer);
    t.field("gametime", &game_script::gametime);
    t.field("explosionoccured", &game_script::explosionoccured);
    t.field("pausestate", &game_script::pausestate);
    t.field("leveltoload", &game_script::leveltoload);
    t.field("cityreward", &game_script::cityreward);
    t.field("nuclearreward", &game_script::nuclearreward);
    t.field("dockreward", &game_script::dockreward);
    t.field("junglereward", &game_script::junglereward);
    t.field("desertreward", &game_script::desertreward);
    t.field("currentlevel", &game_script::currentlevel);
    t.field("rewardlevel", &game_script::rewardlevel);
    // From here on the entries are methods that can be called by name. Helpers such as
    // current_vehicle and move_flying_or_floating are not listed, so this table gives no access to
    // them.
    t.method("followcurrentobject", &game_script::followcurrentobject);
    t.method("pausestopallactions", &game_script::pausestopallactions);
    t.method("preserveaspect", &game_script::preserveaspect);
    t.method("resizeelements", &game_script::resizeelements);
    t.method("createbackbutton", &game_script::createbackbutton);
    t.method("movevehicle", &game_script::movevehicle);
    t.method("switchvehicle", &game_script::switchvehicle);
    t.method("vehiclesound", &game_script::vehiclesound);
    t.method("displaycontrols", &game_script::displaycontrols);
    t.method("joint1action", &game_script::joint1action);
    t.method("joint2action", &game_script::joint2action);
    t.method("joint3action", &game_script::joint3action);
    t.method("jointhookaction", &game_script::jointhookaction);
    t.method("changehookbuttonstate", &game_script::changehookbuttonstate);
    t.method("movetonextcheckpoint", &game_script::movetonextcheckpoint);
    t.method("gamevictorycheckstate", &game_script::gamevictorycheckstate);
    t.method("displayintermediatebox", &game_script::displayintermediatebox);
    t.method("intermediatebox", &game_script::intermediatebox);
    t.method("gametimerdecrement", &game_script::gametimerdecrement);
    t.method("creategameovermenu", &game_script::creategameovermenu);
    t.method("destroygameovermenu", &game_script::destroygameovermenu);
    t.method("createpausemenu", &game_script::createpausemenu);
    t.method("destroypausemenu", &game_script::destroypausemenu);
    // The name has an extra p after create, unlike its destroy counterpart, and callers by name
    // must use it as it stands.
    t.method("createpmissionsuccessfulmenu", &game_script::createpmissionsuccessfulmenu);
    t.method("destroymissionsuccessfulmenu", &game_script::destroymissionsuccessfulmenu);
    t.method("restartlevel", &game_script::restartlevel);
    t.method("back", &game_script::back);
    t.method("loadlevel", &game_script::loadlevel);
    t.method("loadlevelnextbutton", &game_script::loadlevelnextbutton);
    t.method("createloadingscene", &game_script::createloadingscene);
    t.method("clicksound", &game_script::clicksound);
    t.method("togglemusic", &game_script::togglemusic);
    t.method("togglesound", &game_script::togglesound);
    t.method("incrementgamecount", &game_script::incrementgamecount);
    t.method("nextlevel", &game_script::nextlevel);
    t.method("videorewardlevel", &game_script::videorewardlevel);
    t.method("LoadRewardedAd", &game_script::LoadRewardedAd);
    t.method("playvideo", &game_script::playvideo);
}

// Returns null when no engine exists, when the scene has no object called Main Camera, or when
// that object carries no game_script, so callers have to check. The search goes by name, so
// renaming the camera hides the controller.
game_script* find_game_script() {
    if (!Engine::exists()) return nullptr;
    Object* camera = engine().scene().find("Main Camera");
    return camera ? camera->get<game_script>() : nullptr;
}

// Gives null rather than reading outside the list. An empty list fails the test even at index 0,
// since 0 >= 0, and with three vehicles index 3 fails as well. The sign is tested before the cast
// to size_t, where -1 would turn into a huge number.
Object* game_script::current_vehicle() const {
    if (vehicleindex < 0 || vehicleindex >= static_cast<int>(vehicles.size())) return nullptr;
    return vehicles[static_cast<size_t>(vehicleindex)];
}

// Gives a reference in either case, so callers can read its rows without a null check; with no
// current vehicle they get the catch-all entry. The lookup goes by the object's name, so renaming
// a vehicle in the scene can change its kind.
const VehicleKind& game_script::current_kind() const {
    Object* v = current_vehicle();
    return v ? vehicle_kind(v->name()) : other_vehicle_kind();
}

// The base class writes first, so a key used by both ends up with the value set here.
void game_script::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    // Starting from an explicit array makes an empty objectstate come out as an empty list and not
    // as null.
    Json states = Json::array();
    for (bool s : objectstate) states.push_back(s);
    out["objectstate"] = states;
    out["fireboxdisplayed"] = fireboxdisplayed;
    out["fillboxdisplayed"] = fillboxdisplayed;
    out["arrangeboxdisplayed"] = arrangeboxdisplayed;
    out["firearrowdisplayed"] = firearrowdisplayed;
    out["fillarrowdisplayed"] = fillarrowdisplayed;
    out["arrangearrowdisplayed"] = arrangearrowdisplayed;
    out["shiparrowdisplayed"] = shiparrowdisplayed;
    out["personalarrowdisplayed"] = personalarrowdisplayed;
    out["anchoredtextxposition"] = anchoredtextxposition;
    out["masterstop"] = masterstop;
    out["displaypausewindow"] = displaypausewindow;
    out["displaygameoverwindow"] = displaygameoverwindow;
    out["displaymissionsuccessfulwindow"] = displaymissionsuccessfulwindow;
    out["loadingdisplayed"] = loadingdisplayed;
    out["gamecount"] = gamecount;
    // Only whether an ad object is held goes out, since a pointer's value can differ from run to
    // run.
    out["rewarded_ad_loaded"] = rewardedAd != nullptr;
    out["videoshown"] = videoshown;
}

void game_script::on_create() {}
void game_script::on_start() {}
void game_script::on_physics_step() {}
void game_script::on_frame() {}
void game_script::on_application_pause(bool) {}
void game_script::followcurrentobject() {}
void game_script::pausestopallactions() {}
void game_script::preserveaspect() {}
void game_script::resizeelements() {}
void game_script::createbackbutton() {}

}  // namespace hh
