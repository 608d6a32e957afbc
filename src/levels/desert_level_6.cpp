/*
 * Configures the shared fire event for a crate explosion followed by an ambulance stage. The
 * constructor hands the base class its settings and both messages, and this class adds the removal
 * of the crate and a check that one is set. The rest of the event's course is left to the base
 * class.
 */
#include "levels/desert_level_6.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace hh {

// The texts are positional: English, Portuguese, Spanish, German, Indonesian, Russian, Korean,
// Japanese. Both messages must keep this order, or a player would read another language's text.
const EventMessage Desert_level_6::message = {
    "One of the Explosive Crates has exploded!! Douse the fire and save the driver in time!!!",
    "Uma das caixas explosivas explodiu !! Apagar o fogo e salvar o motorista em vez !!!",
    "Una de las cajas explosivas se ha disparado !! Apagar el fuego y salvar al conductor en tiempo !!!",
    "Einer der Sprengkörper Kisten explodiert !! das Feuer ablöschen und den Fahrer in der Zeit sparen !!!",
    "Salah satu krat peledak telah meledak !! Memadamkan api dan menyelamatkan pengemudi dalam waktu !!!",
    "Один из взрывоопасным Crates взорвалась !! Погасите огонь и спасти водителя во времени !!!",
    "폭발물 상자 중 하나가 폭발했습니다!! 불을 끄고 운전자를 구해주세요!!!",
    "爆発箱の一つが爆発しました！火を消し、時間内に運転手を救え！",
};

const EventMessage Desert_level_6::ambulance_message = {
    "Move Ambulance to the green spot and save the Truck Driver",
    "Mova ambulância para o ponto verde e salvar o motorista do caminhão",
    "Mover la ambulancia al lugar verde y guardar el conductor de camión",
    "Verschieben Krankenwagen auf dem grünen Punkt und speichern Sie die LKW-Fahrer",
    "Pindahkan Ambulance ke tempat hijau dan menyimpan Driver Truck",
    "Перемещение скорой медицинской помощи зеленого пятна и сохранить водителя грузовика",
    "구급차를 녹색 지점으로 옮기고 트럭 운전사 저장하기",
    "救急車を緑色の場所に移動してトラックドライバーを救い",
};

// The row holds the address of the ambulance message, which stays valid because that message is a
// static member and not a temporary.
Desert_level_6::Desert_level_6()
    : fire_event(Row{.waits_for_free_hooks = true,
                     .blast = Blast::wagon_anywhere,
                     .message = message,
                     .localised = true,
                     .last_stage = &ambulance_message,
                     .follow_up_flag = "ambulancebox"}) {}

// An unset crate is skipped here, so the event can still go ahead without one.
void Desert_level_6::before_event() {
    if (crate) scene().destroy(*crate);
}

// The crate is checked first, so the base class's own checks are reached only once it is set.
std::optional<Component::ContentProblem> Desert_level_6::check_content() const {
    if (!crate) return ContentProblem{"crate", "no object set for the crate that explodes"};
    return fire_event::check_content();
}

HH_DEFINE_COMPONENT(Desert_level_6)
void Desert_level_6::describe(TypeBuilder<Desert_level_6>& t) { t.inherit<fire_event>(); }

}  // namespace hh
