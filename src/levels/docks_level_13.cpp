/*
 * Supplies the data row for one boat fire and leaves the running of it to fire_event, which tests
 * the objective, sets off the blast and follows up.
 */
#include "levels/docks_level_13.h"

namespace hh {

// Entries stand in language index order, 0 English to 7 Japanese, because message_text picks by
// position.
const EventMessage Docks_level_13::message = {
    "There has been a massive explosion on board the boat. Douse the fire before its too late!!",
    "Houve uma enorme explosão a bordo do barco. Apagar o fogo antes que seja tarde demais !!",
    "No ha habido una explosión masiva a bordo del barco. Apagar el fuego antes de que sea demasiado tarde !!",
    "Es hat das Boot eine massive Explosion an Bord. Begießen das Feuer, bevor es zu spät ist !!",
    "Telah ada ledakan besar di papan perahu. Memadamkan api sebelum terlambat !!",
    "Там был мощный взрыв на борту лодки. Погасите огонь, прежде чем его слишком поздно !!",
    "배 위에서 거대한 폭발이 발생했습니다. 너무 늦기 전에 불을 진압해 주세요!!",
    "ボートに乗って大爆発があった。手遅れになる前に火を消してください。",
};

// With no last stage, follow_up goes straight to the success menu; as free hooks are not awaited,
// a load still hanging does not delay the blast.
Docks_level_13::Docks_level_13()
    : fire_event(Row{.waits_for_free_hooks = false,
                     .blast = Blast::wagon_of_level_objects,
                     .message = message,
                     .localised = true,
                     .last_stage = nullptr,
                     .follow_up_flag = "missionsuccessfuldisplayed"}) {}

HH_DEFINE_COMPONENT(Docks_level_13)
void Docks_level_13::describe(TypeBuilder<Docks_level_13>& t) { t.inherit<fire_event>(); }

}  // namespace hh
