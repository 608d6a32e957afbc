#include "frontend/load_level.h"

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/prefs.h"
#include "engine/ui/text.h"
#include "frontend/front_end_time.h"
#include "localisation/language.h"
#include "missions/progressbar.h"

namespace hh {

namespace {

constexpr float kBarShare = 0.25f;      // the load's own share of the bar's x scale
constexpr float kReadyProgress = 0.9f;  // a held background load stops here when ready
constexpr float kHoldSeconds = 2.1f;    // the ready scene is held back this long

AudioSource* find_click(Scene& s) {
    Object* o = s.find("click");
    return o ? o->get<AudioSource>() : nullptr;
}

}  // namespace

HH_DEFINE_COMPONENT(Load_Level)
void Load_Level::describe(TypeBuilder<Load_Level>& t) {
    t.method("LoadLevel", &Load_Level::LoadLevel)
        .method("createloadingscene", &Load_Level::createloadingscene)
        .method("clicksound", &Load_Level::clicksound)
        .method("hidemessage", &Load_Level::hidemessage);
}

std::string Load_Level::missing_level_text() {
    static const std::array<std::string, language_count> texts = {
        "This level is coming soon!",
        "Esta fase chega em breve!",
        "¡Este nivel llegará pronto!",
        "Dieses Level kommt bald!",
        "Level ini segera hadir!",
        "Этот уровень скоро появится!",
        "이 레벨은 곧 나옵니다!",
        "このレベルは近日公開！",
    };
    return pick_language(texts).value_or(texts[0]);
}

void Load_Level::on_create() { reset_front_end_time(); }

void Load_Level::on_frame() {
    click = find_click(scene());
    if (click) click->set_mute(engine().prefs().get_int("soundstatus") != 0);
}

void Load_Level::LoadLevel(std::string level) {
    if (loadingstarted) return;
    if (!engine().scenes().exists(level)) {
        // Nothing is accepted, so the next tap on an existing level still loads it.
        clicksound();
        showmessage();
        return;
    }
    start_sequence(loadlevelsound(std::move(level)));
}

Sequence Load_Level::loadlevelsound(std::string level) {
    loadingstarted = true;
    clicksound();
    // The wait is the clip's length even when the click is muted.
    co_await wait_seconds(click ? click->clip_length() : 0.0f);
    engine().audio().set_paused(true);
    start_sequence(LevelCoroutine(std::move(level)));
}

Sequence Load_Level::LevelCoroutine(std::string level) {
    engine().audio().set_paused(true);
    createloadingscene();
    load = engine().scenes().load_async(level);
    load->allow_activation = false;
    Object* bar = loading ? loading->find("obj/white/green") : nullptr;
    while (!load->done()) {
        if (load->failed()) {
            abandon_load();
            co_return;
        }
        const float progress = load->progress();
        if (bar) bar->transform().set_local_scale({progress * kBarShare, 1, 1});
        if (progress >= kReadyProgress) {
            start_sequence(waitsec());
            if (bar)
                if (auto* pb = bar->get<progressbar>()) pb->start = true;
            break;
        }
        co_await next_frame();
    }
    // The switch to the level ends this script; a scene whose content fails on building
    // comes back here instead.
    co_await wait_until([this] { return load->done() || load->failed(); });
    if (load->failed()) abandon_load();
}

Sequence Load_Level::waitsec() {
    co_await wait_seconds(kHoldSeconds);
    if (load) load->allow_activation = true;
}

void Load_Level::abandon_load() {
    stop_all_sequences();
    load.reset();
    if (loading) scene().destroy(*loading);
    loading = nullptr;
    loadingstarted = false;
    loadingdisplayed = false;
    engine().audio().set_paused(false);
    showmessage();
}

void Load_Level::createloadingscene() {
    loadingdisplayed = true;
    Object* canvas = scene().find("Canvas");
    loading = scene().instantiate("loading");
    if (!loading) return;
    // Placed by the template relative to the canvas, not where it was built.
    loading->set_parent(canvas, false);
    if (Object* obj = loading->find("obj")) obj->transform().set_local_scale({1, 1, 1});
}

void Load_Level::clicksound() {
    click = find_click(scene());
    if (click) click->play();
}

void Load_Level::showmessage() {
    Object* canvas = scene().find("Canvas");
    Object* panel = canvas ? canvas->find(messagepanel) : nullptr;
    if (!panel) return;
    if (Object* t = panel->find("text"))
        if (auto* text = t->get<Text>()) text->text = missing_level_text();
    panel->set_active(true);
    // The message outlives a sequence stop of the loader, so it keeps its own timer.
    start_sequence(hide_message_later(++message_shown_));
}

Sequence Load_Level::hide_message_later(long long shown) {
    co_await wait_real_seconds(messageseconds);
    if (shown == message_shown_) hidemessage();
}

void Load_Level::hidemessage() {
    Object* canvas = scene().find("Canvas");
    if (Object* panel = canvas ? canvas->find(messagepanel) : nullptr) panel->set_active(false);
}

}  // namespace hh
