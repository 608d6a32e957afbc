/*
 * Looks a link up by name on the device and opens it unless its address is empty.
 */
#include "frontend/open_link.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/platform/device.h"

namespace hh {

void open_link(const char* name) {
    Device& d = engine().device();
    const std::string url = d.link(name);
    if (!url.empty()) d.open_url(url);
}

}  // namespace hh
