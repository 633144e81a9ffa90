// Kept out of the headers: Xlib's macros (None, Status, Bool...) would clash
// with the names of the files that include them.
#include "support/WindowPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdint>

namespace sktest {

namespace {

// One 8-bit channel of a pixel, from its mask in the visual.
std::uint8_t channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long top = mask >> shift;
    return static_cast<std::uint8_t>(value * 255 / top);
}

// Xlib's own handler ends the process: a window that closed while it was being
// read (the program ended) would end the test with it.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

sf::Image windowPicture(unsigned long windowId)
{
    sf::Image image;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return image;
    }
    const XErrorHandler previousHandler = XSetErrorHandler(ignoreError);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, windowId, &attributes) != 0 && attributes.width > 0 && attributes.height > 0) {
        XImage* picture = XGetImage(display, windowId, 0, 0, static_cast<unsigned>(attributes.width),
                                    static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (picture != nullptr) {
            image.create(static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height));
            for (int y = 0; y < attributes.height; ++y) {
                for (int x = 0; x < attributes.width; ++x) {
                    const unsigned long pixel = XGetPixel(picture, x, y);
                    image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                                   sf::Color(channel(pixel, picture->red_mask), channel(pixel, picture->green_mask),
                                             channel(pixel, picture->blue_mask)));
                }
            }
            XDestroyImage(picture);
        }
    }
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    XCloseDisplay(display);
    return image;
}

bool saveWindowPicture(unsigned long windowId, const std::string& path)
{
    const sf::Image image = windowPicture(windowId);
    return image.getSize().x > 0 && image.saveToFile(path);
}

} // namespace sktest
