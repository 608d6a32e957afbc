/*
 * Lowers the barge in small repeated steps, passing a negative height to the shared raise helper.
 */
#include "props/barge_sinking.h"

#include "controller/mission_box.h"
#include "engine/core/object.h"
#include "props/raise.h"

namespace hh {

HH_DEFINE_COMPONENT(barge_sinking)
void barge_sinking::describe(TypeBuilder<barge_sinking>& t) { t.method("sinkbarge", &barge_sinking::sinkbarge); }

void barge_sinking::on_start() { invoke_repeating(&barge_sinking::sinkbarge, 0, 1); }

void barge_sinking::sinkbarge() {
    if (mission_box_showing(scene())) return;
    // With the default 0.001, 60 calls lower it by 0.06.
    raise(object(), -decrementy);
}

}  // namespace hh
