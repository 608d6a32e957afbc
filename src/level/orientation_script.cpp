#include "level/orientation_script.h"

namespace hh {

void Orientation_script::describe(TypeBuilder<Orientation_script>& t) {
    t.field("orientation", &Orientation_script::orientation);
}

}  // namespace hh
