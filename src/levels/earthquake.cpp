/*
 * Runs a one-time timed scene from a trigger: the entry starts the WaitAndStop coroutine and sets
 * the shake flag on the camera's shake_screen, and on_frame holds the controls for as long as that
 * flag is set. WaitAndStop clears the flag, which ends both the shaking and the hold, and later
 * hands over to displaymissionbox. The shake flag is thus the link between the coroutine and the
 * frame step.
 */
#include "levels/earthquake.h"

#include <nlohmann/json.hpp>

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "levels/shake_screen.h"
#include "presentation/blackout.h"

namespace hh {

const EventMessage earthquake::message = {
    "Our City had just witnessed a major Earthquake. Please report to Headquarters for an Emergency briefing. Take the "
    "Police car to the Green Marker!!!",
    "Nossa cidade acabara de testemunhar um grande terremoto. Informe para a Sede para um briefing de emergência. "
    "Pegue o carro de polícia para o Green Marker !!!",
    "Nuestra ciudad acababa de presenciar un gran terremoto. Sírvanse informar a la Sede de una reunión informativa de "
    "emergencia. ¡Lleve el coche de policía al marcador verde!",
    "Unsere Stadt hatte gerade ein großes Erdbeben erlebt. Bitte melden Sie sich an die Zentrale für eine Notfallbrief. "
    "Nimm das Polizeiauto zum Green Marker !!!!",
    "Kota kita baru saja menyaksikan Gempa besar. Silakan melapor ke Markas Besar untuk briefing darurat. Bawa mobil "
    "Polisi ke Marker Hijau !!!",
    "Наш город только что стал свидетелем крупного землетрясения. Просьба сообщить в штаб-квартиру о срочном брифинге. "
    "Возьмите полицейскую машину на зеленый маркер !!!",
    "조금 전 도시에 큰 지진이 발생했습니다. 긴급 브리핑을 위해 현 상황을 본부에 보고해야 합니다. 경찰차를 녹색 지점으로 이동해주세요.",
    "私たちの街は大地震を目撃したばかりです。緊急説明会については本部に報告してください。グリーンマーカーに警察の車を持っていこう！",
};

HH_DEFINE_COMPONENT(earthquake)

void earthquake::on_trigger_enter(Collider& other) {
    const Object* parent = other.object().parent();
    // The start flag turns away the car's further colliders as well as later entries, so one
    // sequence runs at most.
    if (!parent || parent->name() != "Police Car" || start) return;
    start = true;
    start_sequence(WaitAndStop());
    level_.show("Main Camera/earthquake_audio");
    if (Object* camera = level_.named("Main Camera"))
        if (auto* shaker = level_.of<shake_screen>(*camera)) shaker->shake = true;
}

void earthquake::on_frame() {
    Object* camera = level_.named("Main Camera");
    auto* shaker = camera ? level_.of<shake_screen>(*camera) : nullptr;
    if (!shaker || !shaker->shake) return;
    if (auto* gs = level_.of<game_script>(*camera)) gs->pausestopallactions();
}

// Measured from its start, black comes at 5 s, the shake ends and "Canvas/minutes" shows at 6 s,
// the minutes go and the fade back begins at 9 s, and the message follows at 10 s.
Sequence earthquake::WaitAndStop() {
    start = true;
    co_await wait_seconds(5);
    level_.show("Canvas/black");
    co_await wait_seconds(1);
    // The camera is looked up again after the wait, since a pointer held across a suspension could
    // outlive its object.
    if (Object* camera = level_.named("Main Camera"))
        if (auto* shaker = level_.of<shake_screen>(*camera)) shaker->shake = false;
    level_.show("Canvas/minutes");
    co_await wait_seconds(3);
    if (Object* minutes = level_.path("Canvas/minutes")) minutes->set_active(false);
    if (auto* fade = level_.at<blackout>("Canvas/black")) fade->fadein = false;
    start_sequence(displaymissionbox(1));
}

Sequence earthquake::displaymissionbox(float waitTime) {
    co_await wait_seconds(waitTime);
    // This stops the vehicles again: the hold in on_frame ended four seconds earlier, when the
    // shake flag was cleared.
    if (game_script* gs = level_.controller()) gs->pausestopallactions();
    missionboxdisplayed = true;
    language = stored_language();
    show_event_message(level_, message_text(message, language), fireman);
}

std::optional<Component::ContentProblem> earthquake::check_content() const {
    if (fireman.empty()) return ContentProblem{"fireman", "no portrait set for the earthquake's message"};
    if (!has_trigger(object()))
        return ContentProblem{"components", "earthquake needs a trigger collider on its object for the police car to enter"};
    return std::nullopt;
}

void earthquake::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["start"] = start;
    out["missionboxdisplayed"] = missionboxdisplayed;
    out["language"] = language;
}

}  // namespace hh
