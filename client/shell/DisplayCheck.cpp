#include "client/shell/DisplayCheck.h"

#include <dlfcn.h>

namespace sk {

namespace {
using OpenDisplay = void* (*)(const char*);
using CloseDisplay = int (*)(void*);
} // namespace

DisplayProbe::DisplayProbe() {
    // Loaded at run time so the program needs no link to X11 of its own; the
    // window module has loaded the library already.
    library_ = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (library_ == nullptr) {
        return;
    }
    if (const auto open = reinterpret_cast<OpenDisplay>(dlsym(library_, "XOpenDisplay"))) {
        display_ = open(nullptr);
    }
}

DisplayProbe::~DisplayProbe() {
    if (display_ != nullptr) {
        if (const auto close = reinterpret_cast<CloseDisplay>(dlsym(library_, "XCloseDisplay"))) {
            close(display_);
        }
    }
    if (library_ != nullptr) {
        dlclose(library_);
    }
}

} // namespace sk
