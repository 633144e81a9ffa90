#pragma once

namespace sk {

// Whether a window can be opened at all. The graphics library aborts the process
// when it finds no X display, so the program asks first and can end with a clear
// message and a failure status instead.
//
// The probe's connection stays open while the probe lives: an X server may reset
// when its last client leaves, and a window opened during that reset fails.
class DisplayProbe {
public:
    DisplayProbe();
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    bool available() const { return display_ != nullptr; }

private:
    void* library_ = nullptr;
    void* display_ = nullptr;
};

} // namespace sk
