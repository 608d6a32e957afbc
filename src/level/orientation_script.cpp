#include "level/orientation_script.h"

namespace hh {

HH_DEFINE_COMPONENT(Orientation_script)
void Orientation_script::describe(TypeBuilder<Orientation_script>& t) {
    t.field("orientation", &Orientation_script::orientation);
}

}  // namespace hh
